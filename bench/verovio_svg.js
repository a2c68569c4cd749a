// Reads a MusicXML file with Verovio and writes every page as SVG; prints
// the CPU milliseconds of the reading and of the drawing, and the pages.
// usage: node verovio_svg.js NODE_MODULES FILE.musicxml OUT_FOLDER
const path = require('path');
const fs = require('fs');
const [modules, input, outFolder] = process.argv.slice(2);
const verovio = require(path.join(modules, 'verovio'));

const cpuMs = (since) => {
    const u = process.cpuUsage(since);
    return (u.user + u.system) / 1000;
};

verovio.module.onRuntimeInitialized = () => {
    const tk = new verovio.toolkit();
    const data = fs.readFileSync(input, 'utf8');
    const start = process.cpuUsage();
    if (!tk.loadData(data)) {
        console.error('verovio could not read ' + input);
        process.exit(1);
    }
    const loadMs = cpuMs(start);
    const pages = tk.getPageCount();
    const drawStart = process.cpuUsage();
    for (let p = 1; p <= pages; ++p) {
        fs.writeFileSync(path.join(outFolder, 'verovio-' + p + '.svg'), tk.renderToSVG(p));
    }
    const drawMs = cpuMs(drawStart);
    console.log(JSON.stringify({ loadMs, drawMs, pages }));
};
