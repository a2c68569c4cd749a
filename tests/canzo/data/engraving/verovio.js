// Draws a MusicXML file with Verovio on one system and writes its SVG and
// the MEI it was drawn from, whose ids the SVG's groups carry.
// usage: node verovio.js NODE_MODULES FILE.musicxml OUT.svg OUT.mei
const path = require('path');
const fs = require('fs');
const [modules, input, svgOut, meiOut] = process.argv.slice(2);
const verovio = require(path.join(modules, 'verovio'));

verovio.module.onRuntimeInitialized = () => {
    const tk = new verovio.toolkit();
    tk.setOptions({ breaks: 'none', adjustPageHeight: true, header: 'none', footer: 'none' });
    if (!tk.loadData(fs.readFileSync(input, 'utf8'))) {
        console.error('verovio could not read ' + input);
        process.exit(1);
    }
    fs.writeFileSync(svgOut, tk.renderToSVG(1));
    fs.writeFileSync(meiOut, tk.getMEI());
};
