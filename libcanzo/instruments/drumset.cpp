/*
 * Keeps one drum entry per MIDI pitch from 0 to 127, where an entry counts as defined only while
 * its name is not empty. Stepping through pitches, comparing and saving go by that rule, so
 * clearing the name is enough to remove a drum. initDrumset() fills the shared standard set from a
 * table and must run before anything relies on smDrumset. Reading with load() changes single
 * entries in place, so a caller who wants a fresh set has to call clear() before the first
 * element. Lines, voices and stem directions survive that clearing.
 */
#include "drumset.h"

#include "notes/accidentalstate.h"
#include "notes/notehead.h"
#include "symbols/sym.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

Drumset* smDrumset = nullptr;

bool DrumInstrument::operator==(const DrumInstrument& d) const
{
    // The heads sit in a plain array, and == on two arrays would compare addresses, so the four
    // are compared one by one.
    for (int i = 0; i < 4; ++i) {
        if (noteheads[i] != d.noteheads[i]) {
            return false;
        }
    }
    return name == d.name && notehead == d.notehead && line == d.line && stemDirection == d.stemDirection
           && voice == d.voice && shortcut == d.shortcut && variants == d.variants;
}

bool Drumset::operator==(const Drumset& ds) const
{
    // what is left in undefined entries does not count
    for (int i = 0; i < DRUM_INSTRUMENTS; ++i) {
        // A pitch defined on one side only always makes the sets unequal, because a filled name
        // then meets an empty one.
        if ((isValid(i) || ds.isValid(i)) && _drum[i] != ds._drum[i]) {
            return false;
        }
    }
    return true;
}

int Drumset::nextPitch(int pitch) const
{
    // Counting to 128 rather than 127 brings the search back to the starting pitch last, so the
    // only drum of a set is its own successor.
    for (int i = 1; i <= DRUM_INSTRUMENTS; ++i) {
        // Any negative pitch counts as -1, which makes 0 the first candidate. The remainder wraps
        // at the top: from 127 the first step gives 128 % 128 = 0.
        const int p = ((pitch < 0 ? -1 : pitch) + i) % DRUM_INSTRUMENTS;
        if (isValid(p)) {
            return p;
        }
    }
    return -1;
}

int Drumset::prevPitch(int pitch) const
{
    // A negative pitch starts one past the end, so the first candidate is 127 and the highest
    // defined drum is found.
    const int start = pitch < 0 ? DRUM_INSTRUMENTS : pitch;
    for (int i = 1; i <= DRUM_INSTRUMENTS; ++i) {
        // In C++ the remainder of a negative number is negative, so 128 is added and the remainder
        // taken again. From pitch 0 the first step gives -1, which becomes 127.
        const int p = ((start - i) % DRUM_INSTRUMENTS + DRUM_INSTRUMENTS) % DRUM_INSTRUMENTS;
        if (isValid(p)) {
            return p;
        }
    }
    return -1;
}

// Leaves line, stem direction, voice and the custom head symbols as they are. A pitch read back
// later starts from these remaining values, so an element missing in the file leaves the old line
// or voice in force.
void Drumset::clear()
{
    for (DrumInstrument& d : _drum) {
        d.name.clear();
        d.notehead = -1;
        d.shortcut = 0;
        d.variants.clear();
    }
}

// The variants are tried in stored order and the first match wins. For pitch 42 of the standard
// set, the list "open" with tremolo 0 gives the variant with pitch 46, while an empty list gives
// none.
DrumInstrumentVariant Drumset::findVariant(int pitch, const QStringList& articulationNames, int tremolo) const
{
    if (inRange(pitch)) {
        for (const DrumInstrumentVariant& v : _drum[pitch].variants) {
            if (v.tremolo != tremolo) {
                continue;
            }
            // An unnamed variant stands for the plain stroke; without this case its empty name
            // would be looked up in the list and not be found.
            const bool match = v.articulationName.isEmpty() ? articulationNames.isEmpty()
                                                            : articulationNames.contains(v.articulationName);
            if (match) {
                return v;
            }
        }
    }
    return DrumInstrumentVariant();
}

namespace {

// Head groups used below.
constexpr signed char NORMAL = 0;
constexpr signed char CROSS = 1;
constexpr signed char XCIRCLE = 3;
constexpr signed char TRIANGLE_UP = 5;
constexpr signed char DIAMOND = 9;
constexpr signed char SLASH = 15;

struct DrumRow {
    int pitch;
    const char* name;     // General MIDI percussion name
    signed char head;
    // 0 is the top line and 8 the bottom one, so odd values are spaces and negative ones lie above
    // the staff: -1 is the space right over the top line.
    int line;             // half spaces below the top line of five
    Direction stem;
    int voice;
    char shortcut;
};

// The General MIDI percussion sounds 27-87. Hands up in voice 1, feet down
// in voice 2; drums in the spaces and on the lines they usually take,
// cymbals with cross heads above the staff.
const DrumRow standardDrums[] = {
    { 27, "High Q",             CROSS,       4, Direction::UP,   0, 0 },
    { 28, "Slap",               SLASH,       2, Direction::UP,   0, 0 },
    { 29, "Scratch Push",       SLASH,       4, Direction::UP,   0, 0 },
    { 30, "Scratch Pull",       SLASH,       5, Direction::UP,   0, 0 },
    { 31, "Sticks",             CROSS,       2, Direction::UP,   0, 0 },
    { 32, "Square Click",       CROSS,       1, Direction::UP,   0, 0 },
    { 33, "Metronome Click",    CROSS,       0, Direction::UP,   0, 0 },
    { 34, "Metronome Bell",     TRIANGLE_UP, 0, Direction::UP,   0, 0 },
    { 35, "Acoustic Bass Drum", NORMAL,      7, Direction::DOWN, 1, 0 },
    { 36, "Bass Drum 1",        NORMAL,      7, Direction::DOWN, 1, 'B' },
    { 37, "Side Stick",         CROSS,       3, Direction::UP,   0, 0 },
    { 38, "Acoustic Snare",     NORMAL,      3, Direction::UP,   0, 'A' },
    { 39, "Hand Clap",          SLASH,       1, Direction::UP,   0, 0 },
    { 40, "Electric Snare",     NORMAL,      3, Direction::UP,   0, 0 },
    { 41, "Low Floor Tom",      NORMAL,      6, Direction::UP,   0, 0 },
    { 42, "Closed Hi-Hat",      CROSS,      -1, Direction::UP,   0, 'G' },
    { 43, "High Floor Tom",     NORMAL,      5, Direction::UP,   0, 0 },
    { 44, "Pedal Hi-Hat",       CROSS,       9, Direction::DOWN, 1, 'F' },
    { 45, "Low Tom",            NORMAL,      2, Direction::UP,   0, 0 },
    { 46, "Open Hi-Hat",        XCIRCLE,    -1, Direction::UP,   0, 0 },
    { 47, "Low-Mid Tom",        NORMAL,      1, Direction::UP,   0, 0 },
    { 48, "Hi-Mid Tom",         NORMAL,      0, Direction::UP,   0, 0 },
    { 49, "Crash Cymbal 1",     CROSS,      -2, Direction::UP,   0, 'C' },
    { 50, "High Tom",           NORMAL,     -1, Direction::UP,   0, 0 },
    { 51, "Ride Cymbal 1",      CROSS,       0, Direction::UP,   0, 'D' },
    { 52, "Chinese Cymbal",     CROSS,      -3, Direction::UP,   0, 0 },
    { 53, "Ride Bell",          DIAMOND,     0, Direction::UP,   0, 0 },
    { 54, "Tambourine",         DIAMOND,     2, Direction::UP,   0, 0 },
    { 55, "Splash Cymbal",      CROSS,      -3, Direction::UP,   0, 0 },
    { 56, "Cowbell",            TRIANGLE_UP, 1, Direction::UP,   0, 'E' },
    { 57, "Crash Cymbal 2",     CROSS,      -3, Direction::UP,   0, 0 },
    { 58, "Vibraslap",          NORMAL,      1, Direction::UP,   0, 0 },
    { 59, "Ride Cymbal 2",      CROSS,       2, Direction::UP,   0, 0 },
    { 60, "Hi Bongo",           NORMAL,      8, Direction::UP,   0, 0 },
    { 61, "Low Bongo",          NORMAL,      9, Direction::UP,   0, 0 },
    { 62, "Mute Hi Conga",      CROSS,       5, Direction::UP,   0, 0 },
    { 63, "Open Hi Conga",      NORMAL,      4, Direction::UP,   0, 0 },
    { 64, "Low Conga",          NORMAL,      6, Direction::UP,   0, 0 },
    { 65, "High Timbale",       NORMAL,      8, Direction::UP,   0, 0 },
    { 66, "Low Timbale",        NORMAL,      9, Direction::UP,   0, 0 },
    { 67, "High Agogo",         TRIANGLE_UP, 0, Direction::UP,   0, 0 },
    { 68, "Low Agogo",          TRIANGLE_UP, 1, Direction::UP,   0, 0 },
    { 69, "Cabasa",             DIAMOND,     4, Direction::UP,   0, 0 },
    { 70, "Maracas",            DIAMOND,     5, Direction::UP,   0, 0 },
    { 71, "Short Whistle",      NORMAL,     -2, Direction::UP,   0, 0 },
    { 72, "Long Whistle",       NORMAL,     -3, Direction::UP,   0, 0 },
    { 73, "Short Guiro",        SLASH,       4, Direction::UP,   0, 0 },
    { 74, "Long Guiro",         SLASH,       5, Direction::UP,   0, 0 },
    { 75, "Claves",             TRIANGLE_UP, 3, Direction::UP,   0, 0 },
    { 76, "Hi Wood Block",      NORMAL,      -1, Direction::UP,  0, 0 },
    { 77, "Low Wood Block",     NORMAL,      0, Direction::UP,   0, 0 },
    { 78, "Mute Cuica",         CROSS,       2, Direction::UP,   0, 0 },
    { 79, "Open Cuica",         NORMAL,      2, Direction::UP,   0, 0 },
    { 80, "Mute Triangle",      CROSS,      -1, Direction::UP,   0, 0 },
    { 81, "Open Triangle",      TRIANGLE_UP, -1, Direction::UP,  0, 0 },
    { 82, "Shaker",             DIAMOND,     3, Direction::UP,   0, 0 },
    { 83, "Jingle Bell",        TRIANGLE_UP, -2, Direction::UP,  0, 0 },
    { 84, "Bell Tree",          DIAMOND,     -2, Direction::UP,  0, 0 },
    { 85, "Castanets",          SLASH,       3, Direction::UP,   0, 0 },
    { 86, "Mute Surdo",         CROSS,       8, Direction::DOWN, 1, 0 },
    { 87, "Open Surdo",         NORMAL,      8, Direction::DOWN, 1, 0 },
};

}  // namespace

void initDrumset()
{
    if (!smDrumset) {
        smDrumset = new Drumset;
    }
    // Besides dropping other drums this empties the variant lists; without it a second call would
    // add the "open" variant to pitch 42 again.
    smDrumset->clear();
    for (const DrumRow& r : standardDrums) {
        DrumInstrument& d = smDrumset->drum(r.pitch);
        d.name = QString::fromLatin1(r.name);
        d.notehead = r.head;
        d.line = r.line;
        d.stemDirection = r.stem;
        d.voice = r.voice;
        d.shortcut = r.shortcut;
    }
    // the open hi-hat is the closed one with the "open" articulation
    smDrumset->drum(42).variants.append({ 46, QStringLiteral("open"), 0 });
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

namespace {

// The order has to match DrumInstrument::noteheads, since saving and reading both use the position
// here as the index there. "quarter" at position 2 therefore belongs to the head that is
// noteheadBlack by default.
const char* const customHeadTags[] = { "whole", "half", "quarter", "breve" };

}  // namespace

// Writes pitches in rising order and opens a "Drum" element only for defined ones, so a reader has
// to clear its set first to lose drums that are absent from the file.
void Drumset::save(XmlWriter& xml) const
{
    for (int pitch = 0; pitch < DRUM_INSTRUMENTS; ++pitch) {
        if (!isValid(pitch)) {
            continue;
        }
        const DrumInstrument& d = _drum[pitch];
        xml.stag(QString("Drum pitch=\"%1\"").arg(pitch));
        if (d.notehead >= 0) {
            xml.tag("head", NoteHead::group2name(NoteHead::Group(d.notehead)));
        }
        if (d.notehead == HEAD_CUSTOM) {
            xml.stag("noteheads");
            for (int i = 0; i < 4; ++i) {
                xml.tag(customHeadTags[i], Sym::id2name(d.noteheads[i]));
            }
            xml.etag();
        }
        // all of them: a reader fills a cleared standard set, which keeps these
        xml.tag("line", d.line);
        xml.tag("voice", d.voice);
        xml.tag("name", d.name);
        xml.tag("stem", int(d.stemDirection));
        if (d.shortcut) {
            xml.tag("shortcut", QString(QChar::fromLatin1(d.shortcut)));
        }
        if (!d.variants.isEmpty()) {
            xml.stag("variants");
            for (const DrumInstrumentVariant& v : d.variants) {
                xml.stag(QString("variant pitch=\"%1\"").arg(v.pitch));
                if (!v.articulationName.isEmpty()) {
                    xml.tag("articulation", v.articulationName);
                }
                xml.tag("tremolo", v.tremolo, 0);
                xml.etag();
            }
            xml.etag();
        }
        xml.etag();
    }
}

// Expects the reader to stand on the "Drum" element. Children overwrite the entry of that pitch
// one by one and variants are added to those present, so nothing is reset here.
void Drumset::load(XmlReader& e)
{
    const int pitch = e.intAttribute("pitch", -1);
    if (!inRange(pitch)) {
        e.skipCurrentElement();
        return;
    }
    while (e.readNextStartElement()) {
        if (!readProperties(e, pitch)) {
            e.unknown();
        }
    }
}

// Consumes the child when it returns true. For a tag it does not know it returns false with the
// element still unread, so that load() can hand it to unknown().
bool Drumset::readProperties(XmlReader& e, int pitch)
{
    if (!inRange(pitch)) {
        return false;
    }
    DrumInstrument& d = _drum[pitch];
    const QStringRef tag(e.name());
    if (tag == "head") {
        d.notehead = static_cast<signed char>(NoteHead::name2group(e.readElementText()));
    } else if (tag == "noteheads") {
        while (e.readNextStartElement()) {
            // Stops at the matching tag, or at 4 when none matches: "half" gives 1, an unfamiliar
            // tag 4, which would lie outside the array.
            int i = 0;
            while (i < 4 && e.name() != QLatin1String(customHeadTags[i])) {
                ++i;
            }
            if (i < 4) {
                d.noteheads[i] = Sym::name2id(e.readElementText());
            } else {
                e.unknown();
            }
        }
    } else if (tag == "line") {
        // as a note's line
        d.line = int(e.clamped("Drum line", e.readInt(), -AccidentalState::steps, AccidentalState::steps));
    } else if (tag == "voice") {
        d.voice = qBound(0, e.readInt(), 3);
    } else if (tag == "name") {
        d.name = e.readElementText();
    } else if (tag == "stem") {
        // Bounding before the cast keeps a stray number from becoming a Direction beyond DOWN.
        d.stemDirection = Direction(qBound(0, e.readInt(), int(Direction::DOWN)));
    } else if (tag == "shortcut") {
        const QString s = e.readElementText();
        bool isNumber = false;
        const int n = s.toInt(&isNumber);
        d.shortcut = isNumber ? char(n) : (s.isEmpty() ? 0 : s.at(0).toLatin1());
    } else if (tag == "variants") {
        while (e.readNextStartElement()) {
            if (e.name() != "variant") {
                e.unknown();
                continue;
            }
            DrumInstrumentVariant v;
            v.pitch = e.intAttribute("pitch", -1);
            while (e.readNextStartElement()) {
                if (e.name() == "articulation") {
                    v.articulationName = e.readElementText();
                } else if (e.name() == "tremolo") {
                    v.tremolo = e.readInt();
                } else {
                    e.unknown();
                }
            }
            // Appending keeps the order of the file, which decides when two variants match.
            d.variants.append(v);
        }
    } else {
        return false;
    }
    return true;
}

}  // namespace Cv
