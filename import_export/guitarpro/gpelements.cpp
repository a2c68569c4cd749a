// The Guitar Pro reader's builders of note and beat effects: lines kept open
// from chord to chord, slides, texts on notes, dynamics and beat effects;
// and the markers and jumps of the bars' directions.

#include "guitarpro.h"

#include <cmath>

#include "marks/articulation.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "marks/dynamic.h"
#include "spanners/glissando.h"
#include "spanners/hairpin.h"
#include "text/jump.h"
#include "spanners/letring.h"
#include "text/marker.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "spanners/ottava.h"
#include "spanners/palmmute.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "text/text.h"
#include "marks/tremolobar.h"
#include "spanners/vibrato.h"

namespace Cv {

namespace {

// the deepest dive or highest pull of a whammy bar kept, twelve tones
constexpr int maxWhammy = 1200;

// The slot of track in v, grown as needed.
template<class T>
T*& trackSlot(std::vector<T*>& v, int track)
{
    if (track >= int(v.size())) {
        // New slots are null, which stands for no open line. With two slots and track 5 the vector
        // grows to six. The returned reference holds only until the same vector grows again, so
        // callers use it at once.
        v.resize(size_t(track) + 1, nullptr);
    }
    return v[size_t(track)];
}

// The chord-rest segment a chord sounds in: a grace chord's is its main chord's.
Segment* soundingSegment(Chord* chord)
{
    Element* p = chord->parent();
    if (p && p->type() == ElementType::CHORD) {
        return static_cast<Chord*>(p)->segment();
    }
    return chord->segment();
}

// Starts or extends the line of type L in slot for note's chord.
template<class L>
L* extendOrStart(std::vector<L*>& lines, Note* note, Score* score, bool (*usable)(L*, void*), void* arg)
{
    // The new line is returned only when one was started; null means the chord was covered already
    // or the open line was extended. addVibrato relies on this to set the type just once.
    Chord* chord = note->chord();
    L*& slot = trackSlot(lines, note->track());
    if (slot) {
        // Another note of the same chord has already brought the line here.
        if (slot->endElement() == chord) {
            return nullptr;
        }
        // A line that ends where the chord begins is carried on, but one that ended earlier is
        // left as it is and a new one starts. A line up to tick 1/2 is extended by a chord at 1/2,
        // not by one at 3/4. Clearing the slot only forgets the line; it stays in the score.
        if (!usable(slot, arg) || slot->tick2() < chord->segment()->tick()) {
            slot = nullptr;
        } else {
            slot->setTick2(chord->tick() + chord->actualTicks());
            slot->setEndElement(chord);
            return nullptr;
        }
    }
    L* line = new L(score);
    // The slot remembers the line so that the track's next chord can extend it. Its end is already
    // valid for a single chord, so nothing has to close it later.
    slot = line;
    line->setTick(chord->segment()->tick());
    line->setTick2(chord->segment()->tick() + chord->actualTicks());
    line->setTrack(note->track());
    line->setTrack2(note->track());
    line->setStartElement(chord);
    line->setEndElement(chord);
    score->addElement(line);
    return line;
}

// The test for lines without kinds, such as palm mutes and let ring, where only a gap in time
// starts a new line.
template<class L>
bool anyLine(L*, void*)
{
    return true;
}

// type points to the caller's argument, which has to live until extendOrStart returns. A change of
// type makes the open line unusable, so a new one begins.
bool sameVibrato(Vibrato* v, void* type)
{
    return v->vibratoType() == *static_cast<Vibrato::Type*>(type);
}

}  // namespace

// Opens or closes the one ottava a track can have open. Opening while one is open does nothing, so
// applyOttava may call this for note after note. On closing, type is ignored and the line ends at
// the start of cr.
void GuitarPro::createOttava(bool on, int track, ChordRest* cr, const QString& type)
{
    Ottava*& slot = trackSlot(ottavas, track);
    if (on) {
        if (slot) {
            return;
        }
        Ottava* ottava = new Ottava(score);
        ottava->setTrack(track);
        if (type == "8va") {
            ottava->setOttavaType(OttavaType::OTTAVA_8VA);
        } else if (type == "8vb") {
            ottava->setOttavaType(OttavaType::OTTAVA_8VB);
        } else if (type == "15ma") {
            ottava->setOttavaType(OttavaType::OTTAVA_15MA);
        } else if (type == "15mb") {
            ottava->setOttavaType(OttavaType::OTTAVA_15MB);
        }
        // the texts and placement of its kind, before the part scores copy it
        ottava->styleChanged();
        // Start and end are equal until the closing call moves the end.
        ottava->setTick(cr->tick());
        ottava->setTick2(cr->tick());
        slot = ottava;
        score->addElement(ottava);
    } else if (slot) {
        Ottava* ottava = slot;
        slot = nullptr;
        ottava->setTick2(cr->tick());
    }
}

// Records that an ottava of this kind was met on the track. The state is 0 for none, 1 for one in
// force and 2 for a change of kind that applyOttava has yet to carry out. After "8va", another
// "8va" keeps 1, while "15ma" gives 2. The vectors are not grown here, so they must already cover
// track.
void GuitarPro::markOttava(int track, const QString& kind)
{
    int& found = ottavaFound[size_t(track)];
    // The comparison needs the previous kind, so the new one is stored only afterwards.
    found = found == 1 && kind != ottavaValue[size_t(track)] ? 2 : 1;
    ottavaValue[size_t(track)] = kind;
}

// Carries out what markOttava recorded, then lowers or raises the note by the octaves of the line.
// State 2 closes the old line and opens the new one at the same chord; state 1 goes on while notes
// have hasOttavia, and the first without it closes the line and returns the state to 0. That note
// keeps its pitch.
void GuitarPro::applyOttava(Note* note, int track, bool hasOttavia)
{
    int& state = ottavaFound[size_t(track)];
    const QString& kind = ottavaValue[size_t(track)];
    bool start = false;
    if (state == 2) {
        createOttava(false, track, note->chord(), kind);
        state = 1;
        start = true;
    } else if (state == 1 && hasOttavia) {
        start = true;
    } else if (state == 1) {
        createOttava(false, track, note->chord(), kind);
        state = 0;
    }
    if (!start) {
        return;
    }
    // Opens a line if none is open; further notes under the line pass through here just for the
    // pitch shift below.
    createOttava(true, track, note->chord(), kind);
    // The limits keep the pitch within 0 to 127, falling back to a smaller shift or none. For
    // "15ma" a pitch of 72 becomes 48, 20 becomes 8, and 10 stays. For "15mb" 110 becomes 122 and
    // 120 stays.
    int p = note->pitch();
    if (kind == "8va" && p > 12) {
        p -= 12;
    } else if (kind == "8vb" && p < 115) {
        p += 12;
    } else if (kind == "15ma") {
        p = p >= 25 ? p - 24 : p > 12 ? p - 12 : p;
    } else if (kind == "15mb") {
        p = p <= 102 ? p + 24 : p < 115 ? p + 12 : p;
    }
    // Only real shifts are stored, so a missing entry means 0 to pitchBeforeOttava.
    if (p != note->pitch()) {
        ottavaShifts[note] = p - note->pitch();
    }
    note->setPitch(p);
}

// Undoes the shift of applyOttava: a note moved from 72 to 60 has the entry -12, and 60 - (-12)
// gives 72 again.
int GuitarPro::pitchBeforeOttava(const Note* note) const
{
    const auto shift = ottavaShifts.find(note);
    return note->pitch() - (shift == ottavaShifts.end() ? 0 : shift->second);
}

// The slot is chosen by staff, not by track, and holds only the newest hairpin of the staff. The
// hairpin starts with no length, as its end equals its start.
void GuitarPro::createCrecDim(int staffIdx, int track, const Fraction& tick, bool crescendo)
{
    Hairpin*& slot = trackSlot(hairpins, staffIdx);
    Hairpin* hairpin = new Hairpin(score);
    hairpin->setHairpinType(crescendo ? HairpinType::CRESC_HAIRPIN : HairpinType::DECRESC_HAIRPIN);
    hairpin->setTrack(track);
    hairpin->setTrack2(track);
    hairpin->setTick(tick);
    hairpin->setTick2(tick);
    slot = hairpin;
    score->undoAddElement(hairpin);
}

// Works as a switch on the slot: the first call with hasSlur opens a slur at cr, the next without
// it closes the slur at cr. Repeated calls with the same value change nothing, so chords in
// between need no special care. The end may lie on another track than the start.
void GuitarPro::createSlur(bool hasSlur, int index, ChordRest* cr)
{
    Slur*& slot = trackSlot(slurs, index);
    if (hasSlur && !slot) {
        Slur* slur = new Slur(score);
        slur->setParent(nullptr);
        slur->setTrack(cr->track());
        slur->setTrack2(cr->track());
        slur->setTick(cr->tick());
        slur->setTick2(cr->tick());
        slot = slur;
        score->addElement(slur);
    } else if (!hasSlur && slot) {
        Slur* slur = slot;
        slot = nullptr;
        slur->setTick2(cr->tick());
        slur->setTrack2(cr->track());
    }
}

void GuitarPro::addPalmMute(Note* note)
{
    extendOrStart<PalmMute>(palmMutes, note, score, anyLine<PalmMute>, nullptr);
}

void GuitarPro::addLetRing(Note* note)
{
    extendOrStart<LetRing>(letRings, note, score, anyLine<LetRing>, nullptr);
}

// A fresh line gets its type here; an extended one already has the same type, as sameVibrato made
// sure.
void GuitarPro::addVibrato(Note* note, Vibrato::Type type)
{
    if (Vibrato* v = extendOrStart<Vibrato>(vibratos, note, score, sameVibrato, &type)) {
        v->setVibratoType(type);
    }
}

// sl is read in two ways. A value of exactly 1 or 2 connects the chord to the one before it, with
// a slur as well for 2; the values 4, 8, 16 and 32 are bits that combine, so 12 adds both a fall
// and a doit.
void GuitarPro::createSlide(int sl, ChordRest* cr, int track, Note*)
{
    if ((sl == 1 || sl == 2) && cr->type() == ElementType::CHORD) {
        Chord* chord = static_cast<Chord*>(cr);
        Segment* prevSeg = cr->segment()->prev1(SegmentType::ChordRest);
        Element* prev = prevSeg ? prevSeg->element(track) : nullptr;
        // a glissando needs a note to start from: without one only the slur ends
        if (prev && prev->type() == ElementType::CHORD && !static_cast<Chord*>(prev)->notes().empty()
            && chord->upNote()) {
            Chord* prevChord = static_cast<Chord*>(prev);
            Note* start = prevChord->upNote();
            Glissando* s = new Glissando(score);
            // The glissando runs from note to note, so its start, end and parent are notes, not
            // chords. The top notes of both chords are used.
            s->setAnchor(Spanner::Anchor::NOTE);
            s->setStartElement(start);
            s->setTick(prevSeg->tick());
            s->setTrack(track);
            s->setParent(start);
            s->setOwnText("");
            if (sl == 2) {
                // Opens the slur at the previous chord; the call after this block closes it at cr.
                // If one is already open on the track, this does nothing and that slur is the one
                // closed.
                createSlur(true, track, prevChord);
            }
            s->setEndElement(chord->upNote());
            s->setTick2(chord->segment()->tick());
            s->setTrack2(track);
            score->addElement(s);
        }
        if (sl == 2) {
            createSlur(false, track, cr);
        }
    }
    const struct {
        int bit;
        ChordLineType type;
    } lines[] = {
        { 4, ChordLineType::FALL },
        { 8, ChordLineType::DOIT },
        { 32, ChordLineType::PLOP },
        { 16, ChordLineType::SCOOP },
    };
    // Each set bit adds its own line, so a chord can get several.
    for (const auto& l : lines) {
        if (sl & l.bit) {
            ChordLine* cl = new ChordLine(score);
            cl->setChordLineType(l.type);
            cl->setStraight(true);
            cl->setTrack(cr->track());
            cr->add(cl);
        }
    }
}

Text* GuitarPro::addTextToNote(QString string, Align a, Note* note)
{
    Text* text = new Text(score, Tid::DEFAULT);
    text->setAlign(a);
    // One trailing backslash is dropped, so a text ending in two keeps one. The string is passed
    // by value, and the caller's copy stays unchanged.
    if (string.endsWith('\\')) {
        string.chop(1);
    }
    text->setPlainText(string);
    note->add(text);
    return text;
}

void GuitarPro::addTap(Note* note)
{
    addTextToNote("T", Align::CENTER, note);
}

void GuitarPro::addSlap(Note* note)
{
    addTextToNote("S", Align::CENTER, note);
}

void GuitarPro::addPop(Note* note)
{
    addTextToNote("P", Align::CENTER, note);
}

// Adds at most one dynamic per staff and segment: the first note to arrive decides, and later
// ones, also from other voices, add nothing.
void GuitarPro::addDynamic(Note* note, int velocity)
{
    if (velocity < 0 || !note->chord()) {
        return;
    }
    // velocity is the index, so 1 gives ppp and 8 gives fff, while 0 gives f just as 6 does.
    // Values from 9 up are ignored.
    static const char* const map[] = { "f", "ppp", "pp", "p", "mp", "mf", "f", "ff", "fff" };
    if (velocity >= int(sizeof(map) / sizeof(map[0]))) {
        return;
    }
    Segment* s = soundingSegment(note->chord());
    if (!s) {
        return;
    }
    // The staff's voices occupy VOICES consecutive tracks; with four voices, staff 1 has tracks 4
    // to 7.
    const int first = note->staffIdx() * VOICES;
    for (const Element* e : s->annotations()) {
        if (e->type() == ElementType::DYNAMIC && e->track() >= first && e->track() < first + VOICES) {
            return;
        }
    }
    Dynamic* dyn = new Dynamic(score);
    dyn->setDynamicType(QString(map[velocity]));
    dyn->setTrack(note->track());
    s->add(dyn);
}

void GuitarPro::addTremoloBar(Segment* segment, int track, const QList<PitchValue>& points)
{
    if (points.isEmpty()) {
        return;
    }
    // a point past the beat, or deeper than the file format reaches, is held at its limit
    QList<PitchValue> held;
    // The points keep their order and number. One at time 75 with pitch -1500 becomes time 60 with
    // pitch -1200.
    for (const PitchValue& p : points) {
        held.append(PitchValue(qBound(0, p.time, 60), qBound(-maxWhammy, p.pitch, maxWhammy), p.vibrato));
    }
    TremoloBar* bar = new TremoloBar(score);
    bar->setPoints(held);
    bar->setTrack(track);
    segment->add(bar);
}

// Translates one beat effect code into marks on the chord or its top note. Two codes depend on the
// file version: 1 is a tap only above 300 and a vibrato otherwise, and 4 adds a fade in only from
// 400 on. A chord without notes gets nothing, even for the codes that mark the chord itself, and
// unknown codes are ignored.
void GuitarPro::applyBeatEffects(Chord* chord, int beatEffect)
{
    Note* note = chord->upNote();
    if (!note) {
        return;
    }
    switch (beatEffect) {
    case 1:
        if (version > 300) {
            addTap(note);
        } else {
            addVibrato(note, Vibrato::Type::GUITAR_VIBRATO);
        }
        break;
    case 2: addSlap(note); break;
    case 3: addPop(note); break;
    case 4:
        if (version >= 400) {
            Articulation* a = new Articulation(score);
            a->setSymId(SymId::guitarFadeIn);
            a->setAnchor(ArticulationAnchor::TOP_STAFF);
            // Flags the anchor as set apart from the style, so that the style's own value does not
            // replace it.
            a->setPropertyFlags(Pid::ARTICULATION_ANCHOR, PropertyFlags::UNSTYLED);
            chord->add(a);
        }
        break;
    case 5:
    case 6: {
        Articulation* a = new Articulation(score);
        a->setSymId(beatEffect == 5 ? SymId::stringsUpBow : SymId::stringsDownBow);
        chord->add(a);
        break;
    }
    case 7: addVibrato(note, Vibrato::Type::VIBRATO_SAWTOOTH); break;
    default: break;
    }
}

// Adds one entry to tunings per call, with the note names in the order of the strings and a space
// after each, the last included. Pitches 64 and 59 give "E B ".
void GuitarPro::createTuningString(int strings, const int tuning[])
{
    static const char* const names[] = { "C", "C#", "D", "D#", "E", "F", "F#", "G", "G#", "A", "A#", "B" };
    QByteArray text;
    for (int i = 0; i < strings; ++i) {
        // The remainder of a negative number is negative in C++, so 12 is added before the second
        // remainder: -1 becomes 11, a B, where a single remainder would index before the array.
        text += names[((tuning[i] % 12) + 12) % 12];
        text += ' ';
    }
    tunings.push_back(text);
}

// Returns how many semitones above the open string a harmonic touched at fret sounds, or 0 when no
// node is near. The table is asked first, with a tight tolerance, and overrides the computed
// nodes.
int GuitarPro::harmonicOffset(double fret)
{
    static const struct {
        double fret;
        int offset;
    } nodes[] = {
        { 12, 12 }, { 7, 19 }, { 19, 19 }, { 5, 24 }, { 24, 24 }, { 3.9, 28 }, { 4, 28 }, { 9, 28 }, { 16, 28 },
        { 3.2, 31 }, { 2.7, 34 }, { 2.3, 36 }, { 2.4, 36 }, { 2, 38 }, { 1.8, 40 },
    };
    for (const auto& n : nodes) {
        if (std::abs(fret - n.fret) < 0.05) {
            return n.offset;
        }
    }
    // another node: touched at k / n of the string (from the fret), it
    // sounds the n-th partial, as 5.8 (2/7) sounds the seventh. Files name
    // a node by its fret to a tenth, not always the nearest (9.6 for 3/7 at
    // 9.69, 8.2 for 3/8 at 8.14): the nearest node within a tenth of a fret
    // counts
    double nearest = 0.1;
    int offset = 0;
    // For 5.8, n = 7 and k = 2 give 12 * log2(7 / 5), about 5.83, which is close enough. The
    // seventh partial lies 12 * log2(7), about 33.7, above the open string, so 34 is returned.
    for (int n = 2; n <= 12; ++n) {
        for (int k = 1; k < n; ++k) {
            const double distance = std::abs(fret - 12.0 * std::log2(double(n) / (n - k)));
            // The strict comparison keeps the lowest partial among equal nodes: 2/4 lies where 1/2
            // does, so a fret of 12.08 gives 12 and not 24.
            if (distance < nearest) {
                nearest = distance;
                offset = int(std::lround(12.0 * std::log2(double(n))));
            }
        }
    }
    return offset;
}

int GuitarPro::naturalHarmonicOffset(int fret)
{
    // whole frets stand for the nodes near them
    if (fret == 2) {
        // Gives 36; passing 2 itself would match the table's entry for 2 and give 38.
        return harmonicOffset(2.4);
    }
    if (fret == 3) {
        // Gives 31; 3 itself is near no node and would give 0.
        return harmonicOffset(3.2);
    }
    return harmonicOffset(fret);
}

void GuitarPro::addHarmonic(Note* note, GpHarmonic kind, int above)
{
    // a tied note goes on sounding the note it is tied to
    const int fret = note->fret();
    // Fret and pitch are read before setHarmonic changes them, for the tied case at the end.
    const int pitch = note->pitch();
    switch (kind) {
    case GpHarmonic::NATURAL:
        // Pitch minus fret is the open string. On a string tuned to 40, fret 7 has pitch 47, and
        // 47 - 7 + 19 gives 59. The argument above is used only by the other kinds, which count
        // from the fretted note.
        setHarmonic(note, note->pitch() - note->fret() + naturalHarmonicOffset(note->fret()), QString());
        break;
    case GpHarmonic::ARTIFICIAL: setHarmonic(note, note->pitch() + above, "A.H."); break;
    case GpHarmonic::TAPPED: setHarmonic(note, note->pitch() + above, "T.H."); break;
    case GpHarmonic::PINCH: setHarmonic(note, note->pitch() + above, "P.H."); break;
    case GpHarmonic::SEMI: setHarmonic(note, note->pitch() + above, "S.H."); break;
    }
    // Only fret, pitch and spelling go back; the diamond head and the label stay. The spelling is
    // derived from the pitch, so it has to be set last.
    if (note->tieBack()) {
        note->setFret(fret);
        note->setPitch(pitch);
        note->setTpcFromPitch();
    }
}

void GuitarPro::setHarmonic(Note* note, int pitch, const QString& label)
{
    // the tablature keeps the fret the file gives: where the string is touched
    // or fretted; past the top the pitch stays at 127 on the open string, as
    // the readers cap fretted notes
    if (pitch > 127) {
        note->setFret(0);
    }
    note->setHeadGroup(NoteHead::Group::HEAD_DIAMOND);
    // Pitches below 0 are held at 0 as well. The spelling in the next line is taken from the
    // limited pitch.
    note->setPitch(qBound(0, pitch, 127));
    note->setTpcFromPitch();
    if (!label.isEmpty()) {
        addTextToNote(label, Align::CENTER, note);
    }
}

namespace {

// The directions of Guitar Pro bars: targets become markers that jumps find
// by label, jumps name where they go, where playback stops and goes on.
struct GpDirection {
    // addDirection compares this exactly, case included, so each name may occur only once to be
    // reached.
    const char* name;
    const char* text;
    // a marker: its type and label
    bool marker;
    Marker::Type markerType;
    // Jumps find their places by this text, so it has to match the jumpTo, playUntil or continueAt
    // of the entries that refer to it.
    const char* label;
    // a jump: its three labels
    const char* jumpTo;
    // Where playback leaves the repeated passage; continueAt names where it resumes, and is empty
    // when it does not.
    const char* playUntil;
    const char* continueAt;
};

// Example: "DaCapoAlCoda" goes to "start", plays until the marker labelled "coda", which is the
// "DaCoda" entry, and continues at "codab", the "Coda" entry. Entries for markers leave the three
// jump texts empty; in entries for jumps the marker type and label are fillers that addDirection
// does not read.
const GpDirection gpDirections[] = {
    { "Segno", "<sym>segno</sym>", true, Marker::Type::SEGNO, "segno", "", "", "" },
    { "SegnoSegno", "<sym>segnoSerpent2</sym>", true, Marker::Type::VARSEGNO, "varsegno", "", "", "" },
    { "Coda", "<sym>coda</sym>", true, Marker::Type::CODA, "codab", "", "", "" },
    { "DoubleCoda", "<sym>codaSquare</sym>", true, Marker::Type::VARCODA, "varcoda", "", "", "" },
    { "Fine", "Fine", true, Marker::Type::FINE, "fine", "", "", "" },
    { "DaCoda", "Da Coda", true, Marker::Type::TOCODA, "coda", "", "", "" },
    { "DaDoubleCoda", "Da Double Coda", true, Marker::Type::USER, "doublecoda", "", "", "" },
    { "DaCapo", "Da Capo", false, Marker::Type::USER, "", "start", "end", "" },
    { "DaCapoAlCoda", "D.C. al Coda", false, Marker::Type::USER, "", "start", "coda", "codab" },
    { "DaCapoAlDoubleCoda", "D.C. al Double Coda", false, Marker::Type::USER, "", "start", "doublecoda", "varcoda" },
    { "DaCapoAlFine", "D.C. al Fine", false, Marker::Type::USER, "", "start", "fine", "" },
    { "DaSegno", "Da Segno", false, Marker::Type::USER, "", "segno", "end", "" },
    { "DaSegnoAlCoda", "D.S. al Coda", false, Marker::Type::USER, "", "segno", "coda", "codab" },
    { "DaSegnoAlDoubleCoda", "D.S. al Double Coda", false, Marker::Type::USER, "", "segno", "doublecoda", "varcoda" },
    { "DaSegnoAlFine", "D.S. al Fine", false, Marker::Type::USER, "", "segno", "fine", "" },
    { "DaSegnoSegno", "Da Segno Segno", false, Marker::Type::USER, "", "varsegno", "end", "" },
    { "DaSegnoSegnoAlCoda", "D.S.S. al Coda", false, Marker::Type::USER, "", "varsegno", "coda", "codab" },
    { "DaSegnoSegnoAlDoubleCoda", "D.S.S. al Double Coda", false, Marker::Type::USER, "", "varsegno", "doublecoda",
      "varcoda" },
    { "DaSegnoSegnoAlFine", "D.S.S. al Fine", false, Marker::Type::USER, "", "varsegno", "fine", "" },
};

}  // namespace

// Adds the marker or jump for name to the measure. An unknown name returns false and leaves the
// measure as it was.
bool GuitarPro::addDirection(Measure* measure, const QString& name)
{
    for (const GpDirection& d : gpDirections) {
        if (name != QLatin1String(d.name)) {
            continue;
        }
        if (d.marker) {
            // Markers where playback leaves or stops take the right-hand text style, those it
            // jumps to the left-hand one. USER counts as right because the only marker with it is
            // "DaDoubleCoda".
            const bool right = d.markerType == Marker::Type::FINE || d.markerType == Marker::Type::TOCODA
                               || d.markerType == Marker::Type::USER;
            Marker* marker = new Marker(score, right ? Tid::REPEAT_RIGHT : Tid::REPEAT_LEFT);
            marker->setXmlText(d.text);
            marker->setMarkerType(d.markerType);
            marker->setLabel(d.label);
            marker->setTrack(0);
            measure->add(marker);
        } else {
            Jump* jump = new Jump(score);
            jump->setXmlText(d.text);
            jump->setJumpTo(d.jumpTo);
            jump->setPlayUntil(d.playUntil);
            jump->setContinueAt(d.continueAt);
            jump->setTrack(0);
            measure->add(jump);
        }
        return true;
    }
    return false;
}

// Writes the capo as a staff text at the start of the measure. Without sounds the text is only
// shown and carries no capo value.
void GuitarPro::addCapoText(Measure* first, int track, int capo, bool sounds)
{
    StaffText* text = new StaffText(score);
    text->setPlainText(QString("Capo. fret ") + QString::number(capo));
    if (sounds) {
        // The stored value is one more than the fret shown, so a text for fret 2 stores 3.
        text->setCapo(capo + 1);
    }
    text->setTrack(track);
    first->getSegment(SegmentType::ChordRest, first->tick())->add(text);
}

}  // namespace Cv
