// The document into a score: parts and staves, then system by system and
// voice by voice, measures made by time signature as positions are reached.

#include "convertcapella.h"

#include <algorithm>

#include <QtDebug>

#include "frames/vbox.h"
#include "file/importlimits.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "notes/durationlist.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "signatures/sigevent.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "style/style.h"
#include "text/text.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"
#include "core/utils.h"

namespace Cv {

namespace {

// Positions beyond this many whole notes, and beyond this many whole notes
// times staves, are refused rather than filled with measures and rests.
constexpr int maxWholeNotes = 20000;
constexpr int maxStaffWholeNotes = 400000;
// The staff line distances taken, in millimetres.
constexpr double minLineDist = 0.1;
constexpr double maxLineDist = 100.0;

// Diatonic steps to add to a written note for its clef, with the plain treble clef as 0. An octave
// is 7 steps, so the F clef at -14 lies two octaves lower and F8_VB one more, at -21. chord() uses
// the result only for pitches that do not come from XML.
int clefStepOffset(ClefType t)
{
    switch (t) {
    case ClefType::G8_VB:
    case ClefType::C1:
    case ClefType::C2:
    case ClefType::C3:
    case ClefType::C4:
    case ClefType::C5:
    case ClefType::F8_VA:
        return -7;
    case ClefType::G8_VA:
        return 7;
    case ClefType::G15_MA:
        return 14;
    case ClefType::F:
    case ClefType::F3:
    case ClefType::F5:
        return -14;
    case ClefType::F15_MB:
        return -28;
    case ClefType::F8_VB:
        return -21;
    default:
        return 0;
    }
}

// Steps from C up to the tonic, indexed by the number of sharps or flats: one sharp, G, is at
// index 8 and gives 4; one flat, F, is at index 6 and gives 3. The bound keeps the index within 0
// to 14.
int keyStepOffset(int key)
{
    static const int offsets[15] = { 7, 4, 1, 5, 2, 6, 3, 0, 4, 1, 5, 2, 6, 3, 0 };
    return offsets[qBound(-7, key, 7) + 7];
}

// Turns a chromatic transposition into diatonic steps. The remainder keeps the sign of t, from -11
// to 11, so adding 11 gives an index from 0 to 22. For -14 the remainder -2 gives -1 and the
// quotient -1 gives -7, together -8.
int transposeDiatonic(int t)
{
    static const int steps[23] = { -6, -6, -5, -5, -4, -3, -3, -2, -2, -1, -1, 0,
                                   1,  1,  2,  2,  3,  4,  4,  5,  5,  6,  6 };
    return steps[(t % 12) + 11] + 7 * (t / 12);
}

void checkPosition(const Score* score, const Fraction& tick)
{
    // Up to 20 staves the limit is 20000 whole notes; with 40 staves it falls to 10000, since
    // rests are later made for each staff in each measure. The qMax prevents a division by zero
    // before staves exist.
    const int limit = qMin(maxWholeNotes, maxStaffWholeNotes / qMax(1, score->nstaves()));
    if (tick > Fraction(limit, 1)) {
        CapellaError e;
        e.code = Capella::BAD_DATA;
        e.message = QString("music longer than %1 whole notes").arg(limit);
        throw e;
    }
}

// The measure holding tick, searched back from the last one: the reader
// works near the end of the score. Null past the end.
Measure* measureNearEnd(Score* score, const Fraction& tick)
{
    // A null result covers both an empty score and a tick at or past the end, and createMeasure
    // takes it as the sign to append. A tick before the first measure gives the first measure.
    Measure* last = score->lastMeasure();
    if (!last || tick >= last->endTick()) {
        return nullptr;
    }
    for (Measure* m = last; m; m = m->prevMeasure()) {
        if (m->tick() <= tick) {
            return m;
        }
    }
    return score->firstMeasure();
}

// The way the voices get a measure: an existing one if tick falls inside, otherwise the score is
// extended up to tick. It throws instead of returning null, so callers use the result without a
// test.
Measure* createMeasure(Score* score, const Fraction& tick)
{
    // Comes before the search and the extension, so that a position far out is refused before
    // measures are made to reach it.
    checkPosition(score, tick);
    if (Measure* m = measureNearEnd(score, tick)) {
        return m;
    }
    const QString tooMany = ImportLimits::appending(score, tick);
    if (!tooMany.isEmpty()) {
        CapellaError e;
        e.code = Capella::BAD_DATA;
        e.message = tooMany;
        throw e;
    }
    Measure* m = score->getCreateMeasure(tick);
    if (!m) {
        CapellaError e;
        e.code = Capella::BAD_DATA;
        e.message = QString("no measure at %1").arg(tick.toString());
        throw e;
    }
    return m;
}

// Puts e into s in place of what its track holds there: a later clef, key or
// meter at the same place (a system that begins where an empty one did) is
// the one that counts.
void replaceAt(Segment* s, Element* e)
{
    // The held element has to leave the segment before it is deleted, or the segment would keep a
    // pointer to freed memory. Afterwards s owns e.
    if (Element* held = s->element(e->track())) {
        s->remove(held);
        delete held;
    }
    s->add(e);
}

Segment* addTimeSigAt(Score* score, Measure* m, const Fraction& f, int track, const Fraction& tick)
{
    TimeSig* ts = new TimeSig(score);
    ts->setSig(f, TimeSigType::NORMAL);
    // The track has to be set before replaceAt, which uses it to find the element to replace.
    ts->setTrack(track);
    Segment* s = m->getSegment(SegmentType::TimeSig, tick);
    replaceAt(s, ts);
    return s;
}

// The duration type of a length; lengths shorter than any type take the shortest.
TDuration durationType(const Fraction& d)
{
    TDuration dt;
    dt.setVal(d.ticks());
    // A measure type would stand for a whole measure and not for this length, so it is replaced
    // along with invalid results. A length of zero passes through unchanged; chord() treats it as
    // a grace chord and does not use the type for it.
    if (!d.isZero() && (!dt.isValid() || dt.type() == TDuration::DurationType::V_MEASURE)) {
        dt = TDuration(TDuration::DurationType::V_256TH);
    }
    return dt;
}

struct GraceKind {
    TDuration::DurationType type;
    NoteType noteType;
};

// The base code alone gives the type, because a grace chord has no length to derive it from.
// Quarter, 16th and 32nd have note types of their own, so graceStyle makes no difference for them.
// Codes outside 0 to 9 become an eighth.
GraceKind graceKind(const ChordObj* o)
{
    const NoteType byStyle = o->graceStyle == 0 ? NoteType::APPOGGIATURA : NoteType::ACCIACCATURA;
    using DT = TDuration::DurationType;
    switch (o->base) {
    case 0: return { DT::V_WHOLE, byStyle };
    case 1: return { DT::V_HALF, byStyle };
    case 2: return { DT::V_QUARTER, NoteType::GRACE4 };
    case 3: return { DT::V_EIGHTH, byStyle };
    case 4: return { DT::V_16TH, NoteType::GRACE16 };
    case 5: return { DT::V_32ND, NoteType::GRACE32 };
    case 6: return { DT::V_64TH, byStyle };
    case 7: return { DT::V_128TH, byStyle };
    case 8: return { DT::V_256TH, byStyle };
    case 9: return { DT::V_BREVE, byStyle };
    default: return { DT::V_EIGHTH, byStyle };
    }
}

// The voice's state of the first pass.
class VoiceConverter
{
public:
    // voiceNo must be below VOICES, or the track would belong to the next staff; convertCapella
    // checks this before it comes here.
    VoiceConverter(Score* score, const CapVoice* voice, int staffIdx, const Fraction& start, bool xmlSource)
        : _score(score), _voice(voice), _staffIdx(staffIdx), _track(staffIdx * VOICES + voice->voiceNo),
          _tick(start), _xmlSource(xmlSource) {}
    // Grace chords still waiting for a main chord when the voice ends belong to no segment, so
    // they are freed here.
    ~VoiceConverter() { qDeleteAll(_graces); }

    Fraction run();

private:
    void openTuplet(const BasicDurationalObj* o, const TDuration& dt, const Fraction& d, Measure* m);
    void advance(const Fraction& d, ChordRest* cr);
    void rest(const RestObj* o);
    void chord(const ChordObj* o);
    // A rest of o's visibility and text objects at the current tick.
    void addRest(const BasicDurationalObj* o, Measure* m, const TDuration& dt);
    void clef(const CapClef* o);
    void key(const CapKey* o);
    void meter(const CapMeter* o);
    void barline(const CapExplicitBarline* o);

    Score* _score;
    const CapVoice* _voice;
    int _staffIdx;
    int _track;
    Fraction _tick;
    bool _xmlSource;
    Tuplet* _tuplet = nullptr;
    int _tupletCount = 0;
    int _tupletMembers = 0;
    Fraction _tupletStart;
    Fraction _tupletRatio;
    QList<Chord*> _graces;
};

// Called for each object before it is placed, but acts only on the first member: while a tuplet is
// open, the counts on later members are ignored. advance() closes the tuplet.
void VoiceConverter::openTuplet(const BasicDurationalObj* o, const TDuration& dt, const Fraction& d, Measure* m)
{
    if (o->tupletCount == 0 || _tuplet) {
        return;
    }
    _tupletRatio = TupletFractionCap(o->tupletCount, o->tripartite, o->prolong);
    _tuplet = new Tuplet(_score);
    _tuplet->setRatio(_tupletRatio);
    _tuplet->setBaseLen(dt);
    _tuplet->setTrack(_track);
    _tuplet->setParent(m);
    _tuplet->setTick(_tick);
    // The whole tuplet's length, taken from its first member: three eighths at a ratio of 3/2 give
    // 1/8 * 3 / (3/2) = 1/4.
    _tuplet->setTicks((d * o->tupletCount / _tupletRatio).reduced());
    _tupletCount = o->tupletCount;
    _tupletMembers = 0;
    _tupletStart = _tick;
}

// Moves the position on by one object. Call it once per object and after the object has been
// linked to its tuplet, because the last member closes the tuplet here.
void VoiceConverter::advance(const Fraction& d, ChordRest* cr)
{
    if (_tuplet && cr) {
        cr->setTuplet(_tuplet);
        _tuplet->add(cr);
    }
    if (!_tuplet) {
        _tick += d;
        return;
    }
    ++_tupletMembers;
    if (_tupletMembers < _tupletCount) {
        // A member takes its written length divided by the ratio: an eighth at 3/2 moves the
        // position on by 1/12.
        _tick += d / _tupletRatio;
        _tick.reduce();
        return;
    }
    // The last member goes to the tuplet's computed end instead of adding its own share, so the
    // position stays right even when the members were not of equal length.
    _tick = _tupletStart + _tuplet->actualTicks();
    // This happens when no member left an element behind, such as invisible rests in a voice other
    // than the first. Nobody else owns the tuplet then.
    if (_tuplet->elements().empty()) {
        delete _tuplet;
    }
    _tuplet = nullptr;
}

void VoiceConverter::rest(const RestObj* o)
{
    Measure* m = createMeasure(_score, _tick);
    Fraction d = o->ticks();
    // a rest of no length has nothing to show (codes past 9 give no length)
    if (d.isZero() && (o->invisible || o->fullMeasures == 0)) {
        return;
    }
    const TDuration dt = durationType(d);
    openTuplet(o, dt, d, m);
    const int f = o->fullMeasures;
    if (f != 0) {
        // A count of 3 in 3/4 time makes d 9/4. The end is checked before the loop, so a huge
        // count is refused before it creates measures.
        d = m->ticks() * f;
        checkPosition(_score, _tick + d);
        if (!o->invisible) {
            // Starts at 1 because the rest of the first measure comes from addRest below, together
            // with o's text objects. An invisible rest only moves the position on.
            for (int j = 1; j < f; ++j) {
                const Fraction t = _tick + m->ticks() * j;
                Measure* mm = createMeasure(_score, t);
                Rest* r = new Rest(_score);
                r->setDurationType(TDuration::DurationType::V_MEASURE);
                r->setTicks(mm->ticks());
                r->setTrack(_track);
                mm->getSegment(SegmentType::ChordRest, t)->add(r);
            }
        }
    }
    // The first voice gets a rest even when it is invisible, so its track has no hole there; the
    // other voices may have gaps.
    if (_voice->voiceNo == 0 || !o->invisible) {
        addRest(o, m, f != 0 ? TDuration(TDuration::DurationType::V_MEASURE) : dt);
    }
    advance(d, nullptr);
}

void VoiceConverter::addRest(const BasicDurationalObj* o, Measure* m, const TDuration& dt)
{
    Rest* r = new Rest(_score);
    r->setDurationType(dt);
    // A measure rest has no length in its type, so it takes the length of its measure.
    r->setTicks(dt.isMeasure() ? m->ticks() : dt.fraction());
    r->setTrack(_track);
    r->setVisible(!o->invisible);
    Segment* s = m->getSegment(SegmentType::ChordRest, _tick);
    s->add(r);
    if (_tuplet) {
        r->setTuplet(_tuplet);
        _tuplet->add(r);
    }
    convertTextObjects(_score, o->objects, s, _track, r);
}

void VoiceConverter::chord(const ChordObj* o)
{
    const Fraction d = o->ticks();
    // A chord without length is a grace chord, and an invisible one of these has neither time nor
    // looks to keep, so it is dropped before it can create a measure or open a tuplet.
    if (o->invisible && d.isZero()) {
        return;
    }
    const TDuration dt = durationType(d);
    Measure* m = createMeasure(_score, _tick);
    const bool grace = d.isZero();
    // Opened before the test for heads, so that a rest put in place of a headless chord also joins
    // the tuplet.
    openTuplet(o, dt, d, m);
    if (o->notes.isEmpty()) {
        // a chord without heads keeps its time as a rest; a grace one is dropped
        if (!grace) {
            addRest(o, m, dt);
        }
        advance(grace ? Fraction(0, 1) : d, nullptr);
        return;
    }

    Chord* chord = new Chord(_score);
    if (grace) {
        const GraceKind kind = graceKind(o);
        chord->setDurationType(kind.type);
        chord->setNoteType(kind.noteType);
        chord->setTicks(chord->durationType().fraction());
    } else {
        chord->setDurationType(dt);
        chord->setTicks(dt.fraction());
    }
    chord->setTrack(_track);
    if (o->stemDir == 1) {
        chord->setStemDirection(Direction::UP);
    } else if (o->stemDir == -1) {
        chord->setStemDirection(Direction::DOWN);
    } else if (o->stemDir == 3) {
        chord->setNoStem(true);
    }
    Segment* s = m->getSegment(SegmentType::ChordRest, _tick);
    if (grace) {
        // A grace chord goes into no segment of its own. It waits in _graces until the next chord
        // with heads and length takes it; rests in between do not clear the list.
        _graces.append(chord);
    } else {
        s->add(chord);
        for (int i = _graces.size() - 1; i >= 0; --i) {
            Chord* g = _graces.at(i);
            if (g->voice() == chord->voice()) {
                chord->add(g);
            } else {
                delete g;
            }
        }
        // The main chord owns them now. Without the clear, the destructor would delete them a
        // second time.
        _graces.clear();
    }
    // grace chords count as members but take no place among the tuplet's elements
    if (_tuplet && !grace) {
        chord->setTuplet(_tuplet);
        _tuplet->add(chord);
    }

    Staff* staff = _score->staff(_staffIdx);
    // Key and clef are looked up at the current position, so changes must have been converted
    // before the notes they govern. They are stored per staff, so those set by an earlier voice
    // count for this one too.
    const Key key = staff->keySigEvent(_tick).key();
    const int off = clefStepOffset(staff->clef(_tick)) + keyStepOffset(int(key));
    const Instrument* instrument = staff->part()->instrument();
    const int transpose = instrument ? instrument->transpose().chromatic : 0;
    for (const CNote& n : o->notes) {
        int p = 0;
        if (_xmlSource) {
            p = n.pitch;
        } else {
            // Here pitch is a step relative to the tonic. With treble clef and one sharp, pitch 0
            // gives 0 + 4 + 42 = 46, which is octave 6 and step 4, the G.
            int l = n.pitch + off + 42;
            int octave = 0;
            // Division and remainder round toward zero, which would give a negative step below
            // octave 0. So -3 is first raised to 4 and the octave lowered to -1.
            while (l < 0) {
                l += 7;
                --octave;
            }
            octave += l / 7;
            p = pitchKeyAdjust(l % 7, key) + 12 * octave;
        }
        // In XML, C5 with an alteration of -1 on an instrument transposing by -2 becomes 60 - 1 -
        // 2 = 57. The bound comes after the sum, so only the final pitch has to lie within 0 to
        // 127.
        p = qBound(0, p + n.alteration + transpose, 127);
        Note* note = new Note(_score);
        note->setTrack(_track);
        note->setPitch(p);
        note->setTpcFromPitch();
        chord->add(note);
        if (o->tieBegin) {
            Tie* tie = new Tie(_score);
            // Only the start is known here, as the following chord has not been read yet.
            // connectTies, at the end of convertCapella, looks for the other note.
            tie->setStartNote(note);
            tie->setTrack(_track);
            note->setTieFor(tie);
        }
    }
    for (const Verse& v : o->verses) {
        Lyrics* l = new Lyrics(_score);
        l->setTrack(_track);
        // setXmlText takes markup, so the plain text is escaped first; otherwise a "<" or "&" in a
        // syllable would be read as part of a tag or entity.
        l->setXmlText(v.text.toHtmlEscaped());
        if (v.hyphen) {
            l->setSyllabic(Lyrics::Syllabic::BEGIN);
        }
        l->setNo(qBound(0, v.index, 99));
        chord->add(l);
    }
    convertTextObjects(_score, o->objects, s, _track, chord);
    advance(grace ? Fraction(0, 1) : d, nullptr);
}

void VoiceConverter::clef(const CapClef* o)
{
    const ClefType ct = o->clef();
    if (ct == ClefType::INVALID) {
        return;
    }
    Measure* m = createMeasure(_score, _tick);
    Clef* clef = new Clef(_score);
    clef->setClefType(ct);
    // A clef holds for the staff, so it goes to the staff's first track whichever voice brought
    // it.
    clef->setTrack(_staffIdx * VOICES);
    // At the start of a measure the clef belongs to the header; further in it is a change within
    // the measure and needs the other segment type.
    const SegmentType st = m->tick() == _tick ? SegmentType::HeaderClef : SegmentType::Clef;
    replaceAt(m->getSegment(st, _tick), clef);
}

void VoiceConverter::key(const CapKey* o)
{
    KeySigEvent ke;
    ke.setKey(Key(qBound(-7, o->signature, 7)));
    Staff* staff = _score->staff(_staffIdx);
    // Each voice of a staff may repeat the key. The first one sets it, the others find it in force
    // and add nothing. The same goes for a key equal to the one already valid.
    if (staff->keySigEvent(_tick) == ke) {
        return;
    }
    staff->setKey(_tick, ke);
    Measure* m = createMeasure(_score, _tick);
    KeySig* ks = new KeySig(_score);
    ks->setKeySigEvent(ke);
    ks->setTrack(_staffIdx * VOICES);
    replaceAt(m->getSegment(SegmentType::KeySig, _tick), ks);
}

void VoiceConverter::meter(const CapMeter* o)
{
    // Keeps the shift below within 1 to 128 and refuses a meter of no length.
    if (o->log2Denom < 0 || o->log2Denom > 7 || o->numerator == 0) {
        return;
    }
    const Fraction f(o->numerator, 1 << o->log2Denom);
    const SigEvent ev(f, f);
    // The sigmap is changed before createMeasure, so that a measure made at this position already
    // has the new meter.
    if (_score->sigmap()->timesig(_tick.ticks()) != ev) {
        _score->sigmap()->add(_tick.ticks(), ev);
    }
    Measure* m = createMeasure(_score, _tick);
    const int staffTrack = _staffIdx * VOICES;
    Segment* s = m->findSegment(SegmentType::TimeSig, _tick);
    if (s) {
        const Element* e = s->element(staffTrack);
        if (e && static_cast<const TimeSig*>(e)->sig() == f) {
            return;
        }
    }
    s = addTimeSigAt(_score, m, f, _track, _tick);
    // The top staff's first track gets the same time signature if it has none here, so a change
    // found only in a lower staff also appears at the top.
    if (!s->element(0)) {
        addTimeSigAt(_score, m, f, 0, _tick);
    }
    // The measure may already exist from an earlier voice or staff, made under the old meter, so
    // its length and meter are set directly.
    m->setTicks(f);
    m->setTimesig(f);
}

void VoiceConverter::barline(const CapExplicitBarline* o)
{
    Measure* pm = nullptr;
    if (_tick > Fraction(0, 1)) {
        // The measure that ends at this barline is found one tick earlier, because _tick itself
        // already belongs to the next one. At position 0 there is no such measure, and a repeat
        // end there has no effect.
        pm = createMeasure(_score, _tick - Fraction::fromTicks(1));
        const Fraction len = _tick - pm->tick();
        if (len > Fraction(0, 1) && len != pm->ticks()) {
            // A barline that comes early cuts the measure: one at 1/4 in a 4/4 measure leaves it
            // 1/4 long, while its time signature stays 4/4. Such a difference between ticks and
            // timesig is what convertCapella checks when it fills in rests.
            pm->setTicks(len);
        }
    }
    if (o->type == 4 || o->type == 64) {
        createMeasure(_score, _tick)->setRepeatStart(true);
    }
    if ((o->type == 8 || o->type == 64) && pm) {
        pm->setRepeatEnd(true);
    }
}

// Converts the objects in order; each handler reads or moves _tick, so the order cannot change.
// The result is the voice's end, from which the start of the next system is found.
Fraction VoiceConverter::run()
{
    for (const auto& obj : _voice->objects) {
        switch (obj->type) {
        case NoteObjType::REST:
            rest(static_cast<const RestObj*>(obj.get()));
            break;
        case NoteObjType::CHORD:
            chord(static_cast<const ChordObj*>(obj.get()));
            break;
        case NoteObjType::CLEF:
            clef(static_cast<const CapClef*>(obj.get()));
            break;
        case NoteObjType::KEY:
            key(static_cast<const CapKey*>(obj.get()));
            break;
        case NoteObjType::METER:
            meter(static_cast<const CapMeter*>(obj.get()));
            break;
        case NoteObjType::EXPL_BARLINE:
            barline(static_cast<const CapExplicitBarline*>(obj.get()));
            break;
        }
    }
    // A tuplet still open here had fewer members than announced. If it has elements, it stays with
    // them and only the pointer is dropped.
    if (_tuplet && _tuplet->elements().empty()) {
        delete _tuplet;
    }
    _tuplet = nullptr;
    return _tick;
}

// The time an object takes in the second pass and in the span search.
Fraction objectLength(Score* score, const BasicDurationalObj* o, const NoteObj* n, const Fraction& tick)
{
    // The length of such a rest depends on the meter where it stands, so the measures must already
    // exist. This therefore works only after the first pass; without a measure at tick the length
    // is 0.
    if (n->type == NoteObjType::REST && static_cast<const RestObj*>(n)->fullMeasures != 0) {
        const Measure* m = score->tick2measure(tick);
        return m ? m->ticks() * static_cast<const RestObj*>(n)->fullMeasures : Fraction(0, 1);
    }
    return o->actualTicks();
}

// Two passes over the same objects. The first places notes and rests, the second adds the spans,
// which may reach objects later in the voice and so need them in the score already. The second
// pass follows the positions again from start.
Fraction convertVoice(Score* score, const CapVoice* voice, int staffIdx, const Fraction& start, bool xmlSource)
{
    const Fraction end = VoiceConverter(score, voice, staffIdx, start, xmlSource).run();
    const int track = staffIdx * VOICES + voice->voiceNo;
    Fraction tick = start;
    for (const auto& obj : voice->objects) {
        const BasicDurationalObj* d = durational(obj.get());
        if (!d) {
            continue;
        }
        for (const auto& o : d->objects) {
            convertSpanObject(o.get(), score, track, tick, obj.get(), voice->objects);
        }
        tick += objectLength(score, d, obj.get(), tick);
        tick.reduce();
    }
    return end;
}

VBox* titleFrame(Score* score)
{
    // The frame is shared: an existing one at the top is reused, so title texts and text from
    // elsewhere end up in the same place. Otherwise a new one goes in front of whatever the score
    // begins with.
    MeasureBase* first = score->first();
    if (first && first->type() == ElementType::VBOX) {
        return static_cast<VBox*>(first);
    }
    VBox* box = new VBox(score);
    box->setTick(Fraction(0, 1));
    score->addMeasure(box, first);
    return box;
}

// Counts the heads in the document, including those of voices that the conversion leaves out, to
// compare with what arrived in the score.
int fileNoteCount(const Capella& cap)
{
    int count = 0;
    for (const auto& sys : cap.systems) {
        for (const auto& st : sys->staves) {
            for (const auto& v : st->voices) {
                for (const auto& o : v->objects) {
                    if (o->type == NoteObjType::CHORD) {
                        count += static_cast<const ChordObj*>(o.get())->notes.size();
                    }
                }
            }
        }
    }
    return count;
}

bool hasChord(Score* score)
{
    for (Segment* seg = score->firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        for (Element* el : seg->elist()) {
            if (el && el->type() == ElementType::CHORD) {
                return true;
            }
        }
    }
    return false;
}

}  // namespace

// Objects without a duration, such as clefs and keys, take no time and give 0, so a caller can add
// up a whole list without sorting them out.
Fraction capellaObjectLength(Score* score, const NoteObj* n, const Fraction& tick)
{
    const BasicDurationalObj* d = durational(n);
    return d ? objectLength(score, d, n, tick) : Fraction(0, 1);
}

VBox* capellaTitleFrame(Score* score)
{
    return titleFrame(score);
}

// The order of the steps matters: the document is checked, then come style, staves and frames,
// then the systems one after another, then the rests that fill gaps, and ties last. The voices
// rely on the staves, instruments and first meter being in place.
void convertCapella(Score* score, const Capella& cap, bool xmlSource)
{
    // every file has a system: one without any is damaged and would open empty
    if (cap.systems.empty()) {
        CapellaError e;
        e.code = Capella::BAD_DATA;
        e.message = QString("the file holds no systems");
        throw e;
    }
    // All systems are checked before the score is touched. layoutIndex serves as the staff number
    // later, and there is one staff per layout, so an index beyond the layouts would name a staff
    // that does not exist.
    const size_t layouts = cap.staffLayouts.size();
    for (size_t i = 0; i < cap.systems.size(); ++i) {
        const CapSystem* sys = cap.systems[i].get();
        bool bad = sys->staves.size() > layouts;
        for (const auto& st : sys->staves) {
            bad = bad || st->layoutIndex >= layouts;
        }
        if (bad) {
            CapellaError e;
            e.code = Capella::BAD_DATA;
            e.message = QString("system %1 has a staff without a staff layout").arg(i + 1);
            throw e;
        }
    }

    CvStyle& style = score->style();
    style.set(Sid::measureSpacing, 1.0);
    // the layout divides by the staff space: one of no size, or of none a
    // page can show, keeps the default, as a score file's would
    if (cap.normalLineDist >= minLineDist && cap.normalLineDist <= maxLineDist) {
        style.set(Sid::spatium, cap.normalLineDist * DPMM);
        style.setSpatiumFromFile(true);
        // 1.2 over 1.76 gives about 0.68. The division cannot meet a zero, because normalLineDist
        // has passed its lower limit.
        const double smallMag = cap.smallLineDist / cap.normalLineDist;
        if (smallMag >= 0.1 && smallMag <= 10.0) {
            style.set(Sid::smallStaffMag, smallMag);
        } else {
            qWarning("Capella: small staff line distance %g mm ignored", cap.smallLineDist);
        }
    } else {
        qWarning("Capella: staff line distance %g mm ignored, the default staff space is used", cap.normalLineDist);
    }
    style.set(Sid::minSystemDistance, QVariant::fromValue(Spatium(8.0)));
    style.set(Sid::maxSystemDistance, QVariant::fromValue(Spatium(12.0)));

    const int nstaves = int(layouts);
    const CapStaff* firstStaff = cap.systems.front()->staves.empty() ? nullptr
                                                                      : cap.systems.front()->staves.front().get();
    // The opening meter has to be in the sigmap before the first voice makes a measure. The range
    // test keeps the shift valid; a meter that fails it leaves the sigmap as it is.
    if (firstStaff && firstStaff->log2Denom >= 0 && firstStaff->log2Denom < 8 && firstStaff->numerator > 0) {
        score->sigmap()->add(0, Fraction(firstStaff->numerator, 1 << firstStaff->log2Denom));
    }

    Part* part = nullptr;
    int prevSound = -1;
    Staff* groupStart = nullptr;
    for (int i = 0; i < nstaves; ++i) {
        const CapStaffLayout* cl = cap.staffLayouts[size_t(i)].get();
        bool join = false;
        for (const CapBracket& b : cap.brackets) {
            // A staff joins the part above it when a curly bracket covers both and they have the
            // same sound. from < i leaves out the bracket's first staff, which opens the part: a
            // brace from 1 to 2 joins only staff 2.
            if (b.curly && b.from < i && i <= b.to && cl->sound == prevSound) {
                join = true;
            }
        }
        if (!join || !part) {
            part = new Part(score);
            score->appendPart(part);
        }
        prevSound = cl->sound;
        Staff* staff = new Staff(score);
        staff->setPart(part);
        staff->initFromStaffType(nullptr);
        if (cl->percussion) {
            part->setMidiProgram(0, 128);
        } else {
            part->setMidiProgram(qBound(0, cl->sound, 127), 0);
        }
        part->setPartName(cl->description);
        part->setPlainLongName(cl->name);
        part->setPlainShortName(cl->abbrev);
        staff->setBarLineSpan(0);
        if (!groupStart) {
            groupStart = staff;
        }
        if (cl->barlineMode == 1) {
            groupStart->setBarLineSpan(1);
            groupStart = nullptr;
        }
        staff->staffType(Fraction(0, 1))->setSmall(cl->smallStaff);
        part->insertStaff(staff, -1);
        // Set while the staves are built, since chord() adds the chromatic part to each note. The
        // bound limits the values that go into the interval and into transposeDiatonic.
        const int t = qBound(-127, cl->transpose, 127);
        if (Instrument* instrument = part->instrument()) {
            instrument->setTranspose(Interval(transposeDiatonic(t), t));
        }
        score->staves().push_back(staff);
    }
    if (groupStart) {
        groupStart->setBarLineSpan(1);
    }

    for (const CapBracket& b : cap.brackets) {
        if (b.from < 0 || b.from >= nstaves) {
            continue;
        }
        Staff* staff = score->staff(b.from);
        staff->setBracketType(0, b.curly ? BracketType::BRACE : BracketType::NORMAL);
        // With 4 staves, a bracket from 2 to 9 would span 8 and is cut to 2. One whose end lies
        // before its start still spans its first staff.
        staff->setBracketSpan(0, qBound(1, b.to - b.from + 1, nstaves - b.from));
    }

    VBox* frame = nullptr;
    for (const auto& o : cap.backgroundChord->objects) {
        if (o->type != DrawObjType::SIMPLE_TEXT) {
            continue;
        }
        const SimpleTextObj* st = static_cast<const SimpleTextObj*>(o.get());
        const Tid tid = st->align == 0 ? Tid::POET : st->align == 1 ? Tid::TITLE : st->align == 2 ? Tid::COMPOSER
                                                                                                    : Tid::DEFAULT;
        Text* text = new Text(score, tid);
        setCapellaTextFont(text, st->font);
        text->setXmlText(st->text.toHtmlEscaped());
        // The frame is made at the first text only, so a page without texts gets no frame from
        // this loop.
        if (!frame) {
            frame = titleFrame(score);
        }
        frame->add(text);
    }
    if (cap.topDist != 0) {
        VBox* box = nullptr;
        if (score->first() && score->first()->type() == ElementType::VBOX) {
            box = static_cast<VBox*>(score->first());
        } else {
            box = new VBox(score);
            box->setTick(Fraction(0, 1));
            // No measures exist yet at this point, so adding at the end puts the box at the top.
            // This must stay ahead of the loop over the systems.
            score->measures()->add(box);
        }
        box->setBoxHeight(Spatium(cap.topDist));
    }

    Fraction systemStart(0, 1);
    for (const auto& sys : cap.systems) {
        // The system ends where its longest voice does, and the next one starts there in all
        // staves. A system without objects keeps its start, so the next begins at the same place.
        Fraction end = systemStart;
        for (const auto& st : sys->staves) {
            for (const auto& voice : st->voices) {
                // A staff has VOICES tracks; a higher number would write into the tracks of the
                // staff below.
                if (voice->voiceNo >= VOICES) {
                    continue;
                }
                const Fraction r = convertVoice(score, voice.get(), st->layoutIndex, systemStart, xmlSource);
                if (r > end) {
                    end = r;
                }
            }
        }
        // One tick before the end lies in the system's last measure, while end itself already
        // belongs to the next. The test for an existing break matters for a system of no length,
        // which finds the same measure again.
        if (Measure* m = measureNearEnd(score, end - Fraction::fromTicks(1))) {
            if (!m->lineBreak()) {
                LayoutBreak* lb = new LayoutBreak(score);
                lb->setLayoutBreakType(LayoutBreak::LINE);
                lb->setTrack(-1);
                m->add(lb);
            }
        }
        systemStart = end;
    }

    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        for (int k = 0; k < nstaves; ++k) {
            // Only the first voice of each staff is completed with rests; gaps in the others stay
            // as they are.
            const int track = k * VOICES;
            bool found = false;
            Fraction end = m->tick();
            for (Segment* s = m->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
                if (Element* e = s->element(track)) {
                    const ChordRest* cr = static_cast<const ChordRest*>(e);
                    found = true;
                    // The maximum is taken so that the latest end counts. In a 4/4 measure whose
                    // voice stops after 3/4, the loop below adds a rest of 1/4.
                    end = std::max(end, cr->tick() + cr->actualTicks());
                }
            }
            if (found) {
                // time the voice leaves at the measure's end is rest, as a reopened file has it
                for (const TDuration& d : toDurationList(m->endTick() - end, true, 4)) {
                    if (end >= m->endTick()) {
                        break;
                    }
                    Rest* r = new Rest(score);
                    r->setDurationType(d);
                    r->setTicks(d.fraction());
                    r->setTrack(track);
                    m->getSegment(SegmentType::ChordRest, end)->add(r);
                    end += d.fraction();
                }
                continue;
            }
            // A measure of regular length gets a single measure rest. One cut short by a barline,
            // say 1/4 long in 4/4 time, gets rests of real durations below that add up to its
            // length.
            if (m->ticks() == m->timesig()) {
                Rest* r = new Rest(score);
                r->setDurationType(TDuration::DurationType::V_MEASURE);
                r->setTicks(m->ticks());
                r->setTrack(track);
                m->getSegment(SegmentType::ChordRest, m->tick())->add(r);
                continue;
            }
            Fraction t = m->tick();
            for (const TDuration& d : toDurationList(m->ticks(), true, 4)) {
                Rest* r = new Rest(score);
                r->setDurationType(d);
                r->setTicks(d.fraction());
                r->setTrack(track);
                m->getSegment(SegmentType::ChordRest, t)->add(r);
                t += Fraction::fromTicks(d.fraction().ticks());
            }
        }
    }

    // a staff's meter without a meter object of its own is shown at the start
    // (a reopened score would otherwise count 4/4)
    if (Measure* first = score->firstMeasure()) {
        const Fraction sig = first->timesig();
        if (sig != Fraction(4, 4)) {
            for (int k = 0; k < nstaves; ++k) {
                // Looked up again for each staff, because addTimeSigAt may create the segment
                // during an earlier round.
                const Segment* s = first->findSegment(SegmentType::TimeSig, first->tick());
                if (!s || !s->element(k * VOICES)) {
                    addTimeSigAt(score, first, sig, k * VOICES, first->tick());
                }
            }
        }
    }

    // a file whose notes all went astray is refused, not opened empty
    const int notes = fileNoteCount(cap);
    if (notes > 0 && !hasChord(score)) {
        CapellaError e;
        e.code = Capella::BAD_DATA;
        e.message = QString("none of the %1 notes of the file could be placed").arg(notes);
        throw e;
    }

    // Ties may lead from one system into the next, so they are connected only after the last
    // system is converted. fixTicks comes after the changes to measure lengths made by meter() and
    // barline().
    score->connectTies(false);
    score->fixTicks();
    score->setPlaylistDirty();
    score->masterScore()->setLayoutAll(-1, nullptr);
}

}  // namespace Cv
