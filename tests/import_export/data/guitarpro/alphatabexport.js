// Writes Guitar Pro 7 files with alphaTab's exporter into a folder: a score
// of three bars and one of a hundred, made from alphaTex, and each file named
// read by alphaTab and written again; prints the paths written, one a line,
// as JSON objects with their "file".
// With --tree ROOT, only the files named are written, each as its path below
// ROOT with ".gp" added, in the same folders below OUTDIR; a file alphaTab
// cannot read or write is printed with its "error".
// usage: node alphatabexport.js NODE_MODULES OUTDIR [--tree ROOT] FILE...
const path = require('path');
const fs = require('fs');
const [modules, outDir, ...args] = process.argv.slice(2);
const tree = args[0] === '--tree' ? args[1] : null;
const inputs = tree === null ? args : args.slice(2);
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

if (tree !== null) {
    for (const input of inputs) {
        const file = path.join(outDir, path.relative(tree, input) + '.gp');
        try {
            const score = at.importer.ScoreLoader.loadScoreFromBytes(new Uint8Array(fs.readFileSync(input)), settings);
            fs.mkdirSync(path.dirname(file), { recursive: true });
            fs.writeFileSync(file, new at.exporter.Gp7Exporter().export(score, settings));
            console.log(JSON.stringify({ file, from: input }));
        } catch (e) {
            console.log(JSON.stringify({ from: input, error: String(e && e.message || e) }));
        }
    }
    process.exit(0);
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
