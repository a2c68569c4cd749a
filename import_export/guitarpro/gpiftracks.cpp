// The tracks of a Guitar Pro 6 score document: parts with their instrument
// from the instrument list, MIDI program and channel, transposition,
// tuning and chord diagrams.

#include "guitarpro6.h"

#include <QDomElement>
#include <QObject>

#include "marks/bracketitem.h"
#include "instruments/channel.h"
#include "marks/fretdiagram.h"
#include "gpdrumset.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "core/interval.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "instruments/stringdata.h"
#include "file/xmlwriter.h"

namespace Cv {

// Maps the instrument ref of a track to the id of a template in the instrument list. The table is
// built on the first call and shared by later ones. Keys match exactly, case included. Several
// refs may share one template: "e-bass4" and "e-bass6" both give "bass-guitar", and the strings
// then come from the track's Tuning property.
const std::map<QString, QString>& GuitarPro6::instrumentMapping()
{
    static const std::map<QString, QString> mapping {
        { "2Mrcs", "maracas" },
        { "Tambourine", "tambourine" },
        { "Tambourine-Perc", "tambourine" },
        { "Triangle-Percu", "triangle" },
        { "a-bass4", "acoustic-bass" },
        { "a-bass5", "acoustic-bass" },
        { "a-bass6", "acoustic-bass" },
        { "a-piano-gs", "piano" },
        { "a-piano-ss", "piano" },
        { "alt-c", "alto" },
        { "alt-s", "alto" },
        { "bass-c", "bass" },
        { "bass-flt-c", "bass-flute" },
        { "bass-s", "bass" },
        { "bassn", "bassoon" },
        { "basstuba-eb", "bass-eb-tuba" },
        { "bnj4", "banjo" },
        { "bnj5", "banjo" },
        { "bnj6", "banjo" },
        { "bongo", "bongos" },
        { "brthns", "baritone-horn" },
        { "brtn-c", "baritone" },
        { "brtn-s", "baritone" },
        { "cbs", "cabasa" },
        { "cello", "violoncello" },
        { "china", "chinese-tom-toms" },
        { "clrnt", "clarinet" },
        { "clrnt-a", "a-clarinet" },
        { "clrnt-bb", "bb-clarinet" },
        { "clrnt-bb-bass", "bass-clarinet" },
        { "clrnt-c", "c-clarinet" },
        { "clrnt-d", "d-clarinet" },
        { "clrnt-eb", "eb-clarinet" },
        { "clst-gs", "celesta" },
        { "clst-ss", "celesta" },
        { "clvs", "claves" },
        { "cngKit", "congas" },
        { "conga", "congas" },
        { "cowbell", "cowbell" },
        { "crash", "crash-cymbal" },
        { "cstnt", "castanets" },
        { "ctbass", "contrabass" },
        { "ctbassn", "contrabassoon" },
        { "cuica", "cuica" },
        { "cuicaKit", "cuica" },
        { "drmkt", "drumset" },
        { "e-bass4", "bass-guitar" },
        { "e-bass5", "bass-guitar" },
        { "e-bass6", "bass-guitar" },
        { "e-gtr12", "electric-guitar-treble-clef" },
        { "e-gtr6", "electric-guitar-treble-clef" },
        { "e-gtr7", "electric-guitar-treble-clef" },
        { "e-gtr8", "electric-guitar-treble-clef" },
        { "e-piano-gs", "electric-piano" },
        { "e-piano-ss", "electric-piano" },
        { "em-organ-gs", "organ" },
        { "em-organ-ss", "organ" },
        { "en-horn", "english-horn" },
        { "flt-c", "flute" },
        { "flt-g", "alto-flute" },
        { "flt-whstl", "tin-whistle" },
        { "fr-horn", "horn" },
        { "grcss", "bass-drum" },
        { "guiro", "guiro" },
        { "harp-gs", "harp" },
        { "harp-ss", "harp" },
        { "hclap", "hand-clap" },
        { "hihat", "hi-hat" },
        { "hrpch-gs", "harpsichord" },
        { "hrpch-ss", "harpsichord" },
        { "jngl-bell", "sleigh-bells" },
        { "klmb", "kalimba" },
        { "mrcs", "maracas" },
        { "n-gtr6", "guitar-nylon-treble-clef" },
        { "n-gtr7", "guitar-nylon-treble-clef" },
        { "n-gtr8", "guitar-nylon-treble-clef" },
        { "oboe", "oboe" },
        { "ocrn", "ocarina" },
        { "pccl", "piccolo" },
        { "pedalhihat", "hi-hat" },
        { "pnflt", "pan-flute" },
        { "ptt", "cymbal" },
        { "rec", "recorder" },
        { "ride", "ride-cymbal" },
        { "rvs-cymb", "cymbal" },
        { "s-bass4", "electric-bass" },
        { "s-bass5", "5-string-electric-bass" },
        { "s-gtr12", "guitar-steel-treble-clef" },
        { "s-gtr6", "guitar-steel-treble-clef" },
        { "s-gtr7", "guitar-steel-treble-clef" },
        { "s-gtr8", "guitar-steel-treble-clef" },
        { "sax-alt-eb", "alto-saxophone" },
        { "sax-bar-eb", "baritone-saxophone" },
        { "sax-bass-eb", "bass-saxophone" },
        { "sax-ms-f", "mezzo-soprano-saxophone" },
        { "sax-sop-bb", "soprano-saxophone" },
        { "sax-ten-bb", "tenor-saxophone" },
        { "sax-ten-c", "melody-saxophone" },
        { "shkr", "percussion" },
        { "shmsn", "shamisen" },
        { "shn", "sheng" },
        { "snare", "snare-drum" },
        { "snr", "snare-drum" },
        { "snt-brass-gs", "brass-synthesizer" },
        { "snt-brass-ss", "brass-synthesizer" },
        { "snt-lead-gs", "poly-synth" },
        { "snt-lead-ss", "poly-synth" },
        { "snt-pad", "pad-synth" },
        { "snt-pad-gs", "pad-synth" },
        { "snt-pad-ss", "pad-synth" },
        { "splash", "splash-cymbal" },
        { "sprn-c", "soprano" },
        { "sprn-s", "soprano" },
        { "tmbl", "timbales" },
        { "tmblKit", "timbales" },
        { "tmbrn", "tambourine" },
        { "tmpn", "timpani" },
        { "tnklbll", "tubular-bells" },
        { "tnr-c", "tenor" },
        { "tnr-s", "tenor" },
        { "trmbn-bb", "tenor-trombone" },
        { "trmbn-bb-bass", "bass-trombone" },
        { "trmbn-bb-treble", "trombone-treble" },
        { "trmbn-eb", "alto-trombone" },
        { "trmpt-a", "a-trumpet" },
        { "trmpt-bb", "bb-trumpet" },
        { "trmpt-c", "c-trumpet" },
        { "trmpt-c-bass", "c-bass-trumpet" },
        { "trmpt-d", "d-trumpet" },
        { "trmpt-e", "e-trumpet" },
        { "trmpt-eb", "eb-trumpet" },
        { "trmpt-eb-bass", "eb-bass-trumpet" },
        { "trmpt-f", "f-trumpet" },
        { "trmpt-flgh", "flugelhorn" },
        { "trngl", "triangle" },
        { "ukll4", "ukulele" },
        { "vbrphn", "vibraphone" },
        { "vbrslp", "vibraslap" },
        { "vla", "viola" },
        { "vln", "violin" },
        { "wdblck", "wood-blocks" },
        { "wdblckKit", "wood-blocks" },
        { "whstl", "tin-whistle" },
        { "whstlKit", "slide-whistle" },
        { "xlphn", "xylophone" },
    };
    return mapping;
}

// Gives the part the instrument its ref stands for, then the second staff some refs ask for. A ref
// missing from the table, or a template id the instrument list doesn't have, leaves the part with
// the instrument it already had, without a warning.
void GuitarPro6::readInstrumentRef(const QString& ref, Part* part)
{
    const auto i = instrumentMapping().find(ref);
    if (i != instrumentMapping().end()) {
        if (const InstrumentTemplate* t = searchTemplate(i->second)) {
            part->setInstrument(Instrument::fromTemplate(t));
        }
    }
    // This looks at the ref itself, not at the template: "a-piano-gs" and "a-piano-ss" both become
    // "piano", but the first gets two staves and the second stays at one. It therefore also works
    // for a ref the table doesn't list.
    if (ref.endsWith("-gs") || ref.startsWith("2")) {
        addStaves(part, 2);
    }
}

// Grows the part to count staves and joins them with a brace and common bar lines. It doesn't
// remove staves: a count at or below the present one changes nothing, so a repeated call with the
// same count adds no second brace. The part must already have its first staff.
void GuitarPro6::addStaves(Part* part, int count)
{
    // Taken before the loop, because the loop changes nstaves() and the brace below depends on how
    // many staves there were at the start.
    const int before = part->nstaves();
    if (count <= before) {
        return;
    }
    while (part->nstaves() < count) {
        Staff* staff = new Staff(score);
        staff->setPart(part);
        part->insertStaff(staff, part->staves().size());
        // The new staff goes to the end of the score's list, so the part has to be the last one in
        // the score for its staves to stay next to each other. readTracks keeps to this by
        // finishing one track before it starts the next.
        score->staves().push_back(staff);
    }
    Staff* first = part->staves().front();
    // A part that had a single staff gets a new brace. One that already had several has its
    // existing brace stretched instead, so that two braces don't overlap.
    if (before == 1) {
        BracketItem* brace = new BracketItem(score, BracketType::BRACE, count);
        brace->setColumn(0);
        first->addBracket(brace);
    } else {
        for (BracketItem* b : first->brackets()) {
            if (b->bracketType() == BracketType::BRACE) {
                b->setBracketSpan(count);
            }
        }
    }
    first->setBarLineSpan(count);
}

// Sets the program on the first channel of the part's instrument. Values outside the MIDI range
// are pulled to its nearest end without a warning: 130 becomes 127 and -1 becomes 0.
void GuitarPro6::setPartProgram(Part* part, int program)
{
    program = qBound(0, program, 127);
    if (Channel* c = part->instrument()->channel(0)) {
        c->setProgram(program);
    } else {
        part->setMidiProgram(program, 0);
    }
}

// Puts the part on a MIDI channel, counted from 0. On the percussion channel the part also becomes
// a drum part, with drumset and percussion staff. This changes part->instrument(), so the
// instrument from the list must be in place before.
void GuitarPro6::setPartChannel(Part* part, int channel)
{
    // a part without a channel has none to map
    if (!part->instrument()->channel(0)) {
        part->setMidiProgram(0, 0);
    }
    // a channel no port has is left to the score's own allocation
    if (channel < 0 || channel > 15) {
        warn(QObject::tr("track \"%1\": MIDI channel %2 does not exist, the track gets a free one")
                 .arg(part->partName()).arg(channel));
        channel = -1;
    }
    part->setMidiChannel(channel);
    if (channel == GP_DEFAULT_PERCUSSION_CHANNEL) {
        part->instrument()->setDrumset(gpDrumset);
        // The preset is looked up by name and may be missing; the staff then keeps its type while
        // the drumset still applies. The type holds from the start of the score and is set on the
        // part's first staff.
        if (const StaffType* perc = StaffType::presetFromXmlName("perc5Line")) {
            part->staves().front()->setStaffType(Fraction(0, 1), *perc);
        }
    }
}

// Builds one part per child of the tracks node, starting from a single staff that the instrument
// ref may extend. Children are handled in file order, and an Instrument node replaces the part's
// instrument. Program, channel, transposition and tuning are stored in that instrument, so their
// nodes need to follow it.
void GuitarPro6::readTracks(const QDomNode& tracks)
{
    for (QDomNode track = tracks.firstChild(); !track.isNull(); track = track.nextSibling()) {
        Part* part = new Part(score);
        Staff* staff = new Staff(score);
        staff->setPart(part);
        part->insertStaff(staff, part->staves().size());
        score->staves().push_back(staff);
        // Passed by reference down to readTrackProperties, which sets it once a Tuning property
        // has been read.
        bool hasTuning = false;
        // appended first, so that a refusal leaves nothing the score does not own
        score->appendPart(part);
        for (QDomNode c = track.firstChild(); !c.isNull(); c = c.nextSibling()) {
            const QString name = c.nodeName();
            if (name == "Name") {
                // The messages of the nodes read later quote this name to tell the user which
                // track they are about.
                part->setPartName(c.toElement().text());
                part->setPlainLongName(c.toElement().text());
            } else if (name == "Instrument") {
                readInstrumentRef(c.toElement().attribute("ref"), part);
            } else if (!readTrackNode(c, part, staff, hasTuning)) {
                unhandledNode(name);
            }
        }
        // A track without a tuning still adds an entry, an empty one, so that the tracks after it
        // keep their place in the list.
        if (!hasTuning) {
            tunings.push_back(QByteArray());
        }
        // an instrument from the list brings its own names
        part->setPlainLongName(part->partName());
    }
    // Sized after the loop, because addStaves may have given a track a second staff. There is one
    // slot per voice of each staff: two tracks, one of them with two staves, need 3 * VOICES
    // slots, all starting at 0.
    lastDynamics.assign(size_t(score->nstaves()) * VOICES, 0);
    staves = score->nstaves();
}

// Handles the track nodes that carry sound and string settings. False means that the node name is
// unknown here, which makes readTracks report it; a known node returns true even when it holds
// nothing to apply.
bool GuitarPro6::readTrackNode(const QDomNode& c, Part* part, Staff* staff, bool& hasTuning)
{
    const QString name = c.nodeName();
    if (name == "GeneralMidi") {
        // An empty node counts as handled and leaves the instrument's own program and channel as
        // they are.
        if (!c.hasChildNodes()) {
            return true;
        }
        const QDomElement program = c.firstChildElement("Program");
        // Without this test a missing Program would read as 0 and overwrite the program that came
        // with the instrument.
        if (!program.isNull()) {
            setPartProgram(part, program.text().toInt());
        }
        setPartChannel(part, c.firstChildElement("PrimaryChannel").text().toInt());
    } else if (name == "PartSounding") {
        const int n = c.firstChildElement("TranspositionPitch").text().toInt();
        // The pitch is in semitones, so the limit is four octaves either way: -12 passes and 49 is
        // refused. A missing element reads as 0, which means no transposition.
        if (n < -48 || n > 48) {
            fail(QObject::tr("track \"%1\": transposition %2").arg(part->partName()).arg(n));
        }
        part->instrument()->setTranspose(Interval(n));
    } else if (name == "Properties") {
        // The index is that of the first voice on the track's first staff: the third staff of the
        // score gives 2 * VOICES. Chord names and diagrams are filed under it, also for a track
        // with two staves.
        readTrackProperties(c, part, staff->idx() * VOICES, hasTuning);
    } else {
        return false;
    }
    return true;
}

// Reads strings, frets, capo and chords of a track. Properties may come in any order, which is why
// the fret count is held back until the loop is done.
void GuitarPro6::readTrackProperties(const QDomNode& properties, Part* part, int trackIdx, bool& hasTuning)
{
    int fretCount = 0;
    for (QDomNode p = properties.firstChild(); !p.isNull(); p = p.nextSibling()) {
        const QString name = p.toElement().attribute("name");
        if (name == "FretCount") {
            const QString text = p.firstChild().toElement().text();
            fretCount = text.toInt();
            // Text that isn't a number reads as 0 and is turned down here as well. Resetting to 0
            // marks the count as not given, so the tuning's default of 24 frets stays.
            if (fretCount < 1 || fretCount > maxFret) {
                warn(QObject::tr("track \"%1\": fret count %2 ignored").arg(part->partName()).arg(text));
                fretCount = 0;
            }
        } else if (name == "Tuning") {
            const std::vector<int> pitches = readTuning(p, part);
            Instrument* instr = part->instrument();
            // 24 frets are a starting value: with a FretCount of 22 the string data begins at 24
            // here and is set to 22 after the loop.
            instr->setStringData(StringData(24, int(pitches.size()), pitches.data()));
            instr->setSingleNoteDynamics(false);
            hasTuning = true;
            createTuningString(int(pitches.size()), pitches.data());
        } else if (name == "CapoFret") {
            const int capo = p.firstChild().toElement().text().toInt();
            // A capo at 0 or beyond maxFret gets no entry in capos, so a part missing from that
            // map is one without a capo.
            if (capo > 0 && capo <= maxFret) {
                capos[part] = capo;
            }
        } else if (name == "ChordCollection") {
            // The items sit two levels below the property. A null node has null children in Qt's
            // DOM, so an empty collection simply ends the loop at once.
            for (QDomNode item = p.firstChild().firstChild(); !item.isNull(); item = item.nextSibling()) {
                const QDomElement e = item.toElement();
                // The id is trimmed in the same way as in readChord, so both maps use equal keys
                // for a chord. The track index belongs to the key because two tracks may use the
                // same id.
                chordNames.insert({ trackIdx, e.attribute("id").trimmed() }, e.attribute("name"));
            }
        } else if (name == "DiagramCollection") {
            for (QDomNode item = p.firstChild().firstChild(); !item.isNull(); item = item.nextSibling()) {
                readChord(item, trackIdx);
            }
        } else {
            unhandledNode(name);
        }
    }
    // the frets of the track's own neck; notes above them grow it after the bars are read
    if (fretCount && hasTuning) {
        // Works on a copy of the string data and sets it back whole, which keeps the pitches and
        // changes just the number of frets.
        StringData sd = *part->instrument()->stringData();
        sd.setFrets(fretCount);
        part->instrument()->setStringData(sd);
    }
}

// Turns the tuning text into MIDI pitches in the order of the file: "40 45 50 55 59 64" gives six
// strings. More than maxStrings fields, or a pitch outside 0 to 127, refuses the score.
std::vector<int> GuitarPro6::readTuning(const QDomNode& property, const Part* part)
{
    const QStringList fields = property.firstChild().toElement().text().split(' ');
    if (fields.size() > maxStrings) {
        fail(QObject::tr("track \"%1\": %2 strings").arg(part->partName()).arg(fields.size()));
    }
    std::vector<int> pitches;
    for (const QString& f : fields) {
        const int pitch = f.toInt();
        if (pitch < 0 || pitch > 127) {
            fail(QObject::tr("track \"%1\": tuning pitch %2").arg(part->partName()).arg(f));
        }
        pitches.push_back(pitch);
    }
    return pitches;
}

// Builds a fret diagram from one item of the collection and files it under track and id. Strings
// the item doesn't mention are marked with a cross. The gap filling counts upwards, so it relies
// on Fret entries sorted by string number.
void GuitarPro6::readChord(const QDomNode& diagram, int track)
{
    const QString key = diagram.toElement().attribute("id").trimmed();
    const QDomElement d = diagram.firstChild().toElement();
    const int strings = d.attribute("stringCount").toInt();
    // Checked before the diagram is allocated, so that a refusal has nothing to release.
    if (strings < 0 || strings > FretDiagram::maxFileValue) {
        fail(QObject::tr("chord diagram %1: %2 strings").arg(key, QString::number(strings)));
    }
    FretDiagram* fd = new FretDiagram(score);
    fd->setTrack(track);
    fd->setStrings(strings);
    fd->setFretOffset(d.attribute("baseFret").toInt());
    const int n = fd->strings();
    // The first string not yet dealt with. With six strings and entries for 0, 1 and 3, string 2
    // is crossed when entry 3 arrives, next becomes 4, and the loop after this one crosses 4 and
    // 5.
    int next = 0;
    for (QDomNode c = d.firstChild(); !c.isNull(); c = c.nextSibling()) {
        if (c.nodeName() != "Fret") {
            continue;
        }
        const QDomElement f = c.toElement();
        // a string below the diagram's is not placed
        const int s = qMin(f.attribute("string").toInt(), n);
        if (s < 0) {
            continue;
        }
        const int fret = f.attribute("fret").toInt();
        // Since s is at most n, this stops at the diagram's last string even if the file gives a
        // far larger string number.
        for (int k = next; k < s; ++k) {
            fd->setMarker(k, FretMarkerType::CROSS);
        }
        if (s < n) {
            // Fret 0 is an open string and gets a circle, a higher one a dot. A fret outside the
            // accepted range leaves the string with neither, and without a cross too, because next
            // moves past it.
            if (fret == 0) {
                fd->setMarker(s, FretMarkerType::CIRCLE);
            } else if (fret > 0 && fret <= FretDiagram::maxFileValue) {
                fd->setDot(s, fret);
            }
        }
        next = qMax(next, s) + 1;
    }
    for (int k = next; k < n; ++k) {
        fd->setMarker(k, FretMarkerType::CROSS);
    }
    // the chord's name above the diagram
    const QString name = diagram.toElement().attribute("name");
    if (!name.isEmpty()) {
        Harmony* harmony = new Harmony(score);
        harmony->setHarmony(name);
        harmony->setTrack(track);
        fd->add(harmony);
    }
    // When an id appears twice on a track the later diagram wins. The earlier one is deleted
    // first, because insert would overwrite the pointer and leak it; for a new key this deletes a
    // null pointer, which does nothing.
    delete chordDiagrams.value({ track, key }, nullptr);
    chordDiagrams.insert({ track, key }, fd);
}

}  // namespace Cv
