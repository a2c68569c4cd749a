// Reads Guitar Pro or PowerTab files with alphaTab and prints, one line per
// file, what it holds as a JSON object: title, tempo, tracks with their staves,
// notes and grace notes, bars, every note as [bar, grace, pitch, string, fret,
// harmonic type, octaves of its ottava, pitch written at concert pitch]
// (string 0 the highest, -1 with the fret on a drum staff; the harmonic type
// 0 none, 1 natural, 2 artificial, 3 pinch, 4 tapped, 5 semi, 6 feedback; the
// octaves 1 for 8va, -1 for 8vb, 2 and -2 for 15ma and 15mb), every note
// again as [bar, grace, onset in its bar, length (both 0 for a grace note),
// pitch, string, fret, tied from the note before], and the notes its
// MIDI generator plays (track, pitch, onset in ticks of 960 to the quarter),
// repeats unwound (a trilled note once, where it starts), the chords of the
// beats (track, onset as written, name, whether a diagram shows, bar, onset
// in the bar, the diagram's first fret, its frets from the highest string,
// -1 where one is not played) and per staff its whammy bars as [bar, onset in the bar,
// [[offset 0 to 60, value in quarter tones] ...]] and its slides from a note
// to the next as [bar, onset in the bar as played, string, fret] of the one
// and [bar, onset, fret] of the other (grace notes left out).
// usage: node alphatab.js NODE_MODULES FILE...
const path = require('path');
const fs = require('fs');
const [modules, ...inputs] = process.argv.slice(2);
const at = require(path.join(modules, '@coderline/alphatab'));

const settings = new at.Settings();
settings.core.logLevel = at.LogLevel.None;
at.Logger.logLevel = at.LogLevel.None;

// a note of a drum kit plays the key its articulation names
function notePitch(track, staff, note) {
    const kit = track.percussionArticulations;
    if (staff.isPercussion && note.percussionArticulation >= 0 && note.percussionArticulation < kit.length)
        return kit[note.percussionArticulation].outputMidiNumber;
    return note.realValue;
}

function octaves(ottava) {
    switch (ottava) {
    case at.model.Ottavia._15ma: return 2;
    case at.model.Ottavia._8va: return 1;
    case at.model.Ottavia._8vb: return -1;
    case at.model.Ottavia._15mb: return -2;
    default: return 0;
    }
}

function staffCounts(track, staff) {
    let notes = 0, graces = 0;
    const fretted = [];
    const rhythm = [];
    const whammy = [];
    const slides = [];
    staff.bars.forEach((bar, index) => {
        for (const voice of bar.voices)
            for (const beat of voice.beats) {
                if (beat.isEmpty)
                    continue;
                if (beat.hasWhammyBar)
                    whammy.push([index, beat.playbackStart, beat.whammyBarPoints.map(p => [p.offset, p.value])]);
                const grace = beat.graceType !== at.model.GraceType.None;
                if (grace)
                    graces += beat.notes.length;
                else
                    notes += beat.notes.length;
                for (const n of beat.notes) {
                    // a staff without strings (a voice) has none for its notes
                    const string = staff.isPercussion || staff.tuning.length === 0 ? -1 : staff.tuning.length - n.string;
                    fretted.push([index, grace ? 1 : 0, notePitch(track, staff, n), string,
                                  staff.isPercussion ? -1 : n.fret, n.harmonicType, octaves(beat.ottava),
                                  n.displayValue + staff.displayTranspositionPitch]);
                    // where it stands in its bar and for how long, as written
                    rhythm.push([index, grace ? 1 : 0, grace ? 0 : beat.displayStart, grace ? 0 : beat.displayDuration,
                                 notePitch(track, staff, n), string, staff.isPercussion ? -1 : n.fret,
                                 n.isTieDestination ? 1 : 0]);
                    const to = n.slideTarget;
                    if (!grace && to && to.beat.graceType === at.model.GraceType.None
                        && (n.slideOutType === at.model.SlideOutType.Shift
                            || n.slideOutType === at.model.SlideOutType.Legato))
                        slides.push([index, beat.playbackStart, string, n.fret, to.beat.voice.bar.index,
                                     to.beat.playbackStart, to.fret]);
                }
            }
    });
    return { notes, graces, bars: staff.bars.length, strings: staff.tuning.slice(), fretted, rhythm, whammy, slides };
}

function describe(input) {
    let score;
    try {
        score = at.importer.ScoreLoader.loadScoreFromBytes(new Uint8Array(fs.readFileSync(input)), settings);
    } catch (e) {
        return { file: input, error: String(e && e.message || e) };
    }
    const tracks = score.tracks.map(t => ({
        name: t.name,
        percussion: t.staves.length > 0 && t.staves[0].isPercussion,
        staves: t.staves.map(s => staffCounts(t, s)),
    }));

    // a trilled note plays once, as the comparison counts it: the pitches and
    // speed of a trill are the renderer's
    for (const t of score.tracks)
        for (const staff of t.staves)
            for (const bar of staff.bars)
                for (const voice of bar.voices)
                    for (const beat of voice.beats)
                        for (const n of beat.notes)
                            n.trillValue = -1;

    const played = [];
    const tempos = [];
    const handler = {
        addTickShift() {}, addTimeSignature() {}, addRest() {},
        addNote(track, start, length, key) { played.push([track, key, start]); },
        addControlChange() {}, addProgramChange() {},
        addTempo(tick, tempo) { tempos.push([tick, tempo]); },
        addBend() {}, addNoteBend() {}, finishTrack() {},
    };
    let midiError = null;
    try {
        new at.midi.MidiFileGenerator(score, settings, handler).generate();
    } catch (e) {
        midiError = String(e && e.message || e);
    }
    const chords = [];
    for (const t of score.tracks)
        for (const staff of t.staves)
            staff.bars.forEach((bar, index) => {
                for (const voice of bar.voices)
                    for (const beat of voice.beats)
                        if (beat.chord)
                            chords.push([t.index, beat.absolutePlaybackStart, beat.chord.name,
                                         beat.chord.showDiagram && beat.chord.strings.length > 0, index,
                                         beat.playbackStart, beat.chord.firstFret, beat.chord.strings]);
            });
    const repeats = score.masterBars.some(mb => mb.isRepeatStart || mb.repeatCount > 0 || mb.alternateEndings
                                                || mb.directions && mb.directions.size > 0);
    return { file: input, title: score.title, tempo: score.tempo, bars: score.masterBars.length, repeats,
             tracks, played, tempos, chords, midiError };
}

for (const input of inputs)
    console.log(JSON.stringify(describe(input)));
