// Writes Verovio's MIDI of each MusicXML file (plain or compressed) into a
// folder, named after the file with the suffix ".mid".
// usage: node verovio_midi.js NODE_MODULES OUT_FOLDER FILE...
const path = require('path');
const fs = require('fs');
const [modules, outFolder, ...inputs] = process.argv.slice(2);
const verovio = require(path.resolve(modules, 'verovio'));

verovio.module.onRuntimeInitialized = () => {
    const tk = new verovio.toolkit();
    let failed = 0;
    for (const input of inputs) {
        const data = fs.readFileSync(input);
        const ok = input.endsWith('.mxl')
            ? tk.loadZipDataBuffer(data.buffer.slice(data.byteOffset, data.byteOffset + data.length))
            : tk.loadData(data.toString('utf8'));
        if (!ok) {
            console.error('verovio could not read ' + input);
            ++failed;
            continue;
        }
        const name = path.basename(input).replace(/\.[^.]*$/, '.mid');
        fs.writeFileSync(path.join(outFolder, name), Buffer.from(tk.renderToMIDI(), 'base64'));
    }
    process.exit(failed ? 1 : 0);
};
