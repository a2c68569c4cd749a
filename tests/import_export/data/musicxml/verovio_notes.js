// Prints Verovio's reading of each MusicXML file as one JSON line:
// {"file": ..., "notes": [[staff, pitch, onset, duration], ...]}, sorted,
// with onset and tied duration in quarter notes from its timemap, the pitch
// as a MIDI number and the staff as its MEI number (counted over all parts).
// usage: node verovio_notes.js NODE_MODULES FILE...
const path = require('path');
const fs = require('fs');
const [modules, ...inputs] = process.argv.slice(2);
const verovio = require(path.resolve(modules, 'verovio'));

// The staff number of every note id, from the MEI's nesting: a staff's
// number, unless an element within it (a cross-staff chord or note) names
// another.
function staffOfNotes(mei) {
    const staffs = {};
    const stack = [];
    const tag = /<(\/?)([A-Za-z]+)([^>]*?)(\/?)>/g;
    let m;
    while ((m = tag.exec(mei)) !== null) {
        const [, closing, name, attrs, empty] = m;
        if (closing) {
            stack.pop();
            continue;
        }
        const n = /\bn="([^"]*)"/.exec(attrs);
        const own = /\bstaff="([^"]*)"/.exec(attrs);
        const inherited = stack.length ? stack[stack.length - 1] : '0';
        const staff = own ? own[1] : name === 'staff' && n ? n[1] : inherited;
        if (name === 'note') {
            const id = /xml:id="([^"]*)"/.exec(attrs);
            if (id) {
                staffs[id[1]] = staff;
            }
        }
        if (!empty) {
            stack.push(staff);
        }
    }
    return staffs;
}

// The note each tie leads to, by the id of the note it starts at.
function tiesOf(mei) {
    const ties = {};
    const tie = /<tie\b[^>]*>/g;
    let m;
    while ((m = tie.exec(mei)) !== null) {
        const start = /\bstartid="#([^"]*)"/.exec(m[0]);
        const end = /\bendid="#([^"]*)"/.exec(m[0]);
        if (start && end) {
            ties[start[1]] = end[1];
        }
    }
    return ties;
}

function round(x) {
    return Math.round(x * 10000) / 10000;
}

verovio.module.onRuntimeInitialized = () => {
    const tk = new verovio.toolkit();
    let failed = 0;
    for (const input of inputs) {
        if (!tk.loadData(fs.readFileSync(input, 'utf8'))) {
            console.error('verovio could not read ' + input);
            ++failed;
            continue;
        }
        const mei = tk.getMEI();
        const staffs = staffOfNotes(mei);
        const tiedTo = tiesOf(mei);
        const onsets = {};
        const spans = {};
        for (const event of tk.renderToTimemap()) {
            for (const id of event.on || []) {
                onsets[id] = event.qstamp;
            }
            for (const id of event.off || []) {
                if (id in onsets) {
                    spans[id] = [onsets[id], event.qstamp];
                    delete onsets[id];
                }
            }
        }
        // a tied note that starts where its tie's first note ends lengthens
        // it; a repeat played again names its notes "ID-rendN"
        const written = (id) => id.replace(/-rend\d+$/, '');
        const tiedNext = (id) => {
            const next = tiedTo[written(id)];
            const again = next && next + id.slice(written(id).length);
            return again in spans ? again : next;
        };
        const joined = new Set();
        for (const id of Object.keys(spans)) {
            let next = tiedNext(id);
            while (next in spans && !joined.has(next) && Math.abs(spans[next][0] - spans[id][1]) < 1e-6) {
                spans[id][1] = spans[next][1];
                joined.add(next);
                next = tiedNext(next);
            }
        }
        const notes = [];
        for (const [id, [on, off]] of Object.entries(spans)) {
            if (!joined.has(id)) {
                notes.push([Number(staffs[written(id)] || 0), tk.getMIDIValuesForElement(written(id)).pitch,
                            round(on), round(off - on)]);
            }
        }
        notes.sort((a, b) => a[0] - b[0] || a[2] - b[2] || a[1] - b[1] || a[3] - b[3]);
        console.log(JSON.stringify({ file: input, notes: notes }));
    }
    process.exit(failed ? 1 : 0);
};
