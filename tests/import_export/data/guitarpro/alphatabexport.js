// Writes Guitar Pro 7 files with alphaTab's exporter into a folder: a score
// of three bars and one of a hundred, made from alphaTex, and each file named
// read by alphaTab and written again; prints the paths written, one a line,
// as JSON objects with their "file".
// usage: node alphatabexport.js NODE_MODULES OUTDIR FILE...
const path = require('path');
const fs = require('fs');
const [modules, outDir, ...inputs] = process.argv.slice(2);
const at = require(path.join(modules, '@coderline/alphatab'));

const settings = new at.Settings();
settings.core.logLevel = at.LogLevel.None;
at.Logger.logLevel = at.LogLevel.None;

function fromTex(tex) {
    const importer = new at.importer.AlphaTexImporter();
    importer.initFromString(tex, settings);
    return importer.readScore();
}

function write(score, name) {
    const file = path.join(outDir, name);
    fs.writeFileSync(file, new at.exporter.Gp7Exporter().export(score, settings));
    console.log(JSON.stringify({ file }));
}

// every bar its own frets, so that a bar lost or moved shows
write(fromTex('\\title "Three" . 3.3.4 5.3.4 7.2.4 8.1.4 | 5.3.2 0.2.2 | 7.3.1'), 'three.gp');
const bars = [];
for (let i = 0; i < 100; ++i)
    bars.push(`${i % 20}.${1 + i % 6}.4 ${(i + 3) % 20}.${1 + (i + 2) % 6}.4 (${i % 12}.1 ${(i + 5) % 12}.2).2`);
write(fromTex('\\title "Hundred" . ' + bars.join(' | ')), 'hundred.gp');
for (const input of inputs) {
    const score = at.importer.ScoreLoader.loadScoreFromBytes(new Uint8Array(fs.readFileSync(input)), settings);
    write(score, path.basename(input, path.extname(input)) + '-again.gp');
}
