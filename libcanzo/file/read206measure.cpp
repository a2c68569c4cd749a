// One staff's "Measure" element of an older file: a flat list of chords,
// rests, signatures, bar lines, texts and spanners in time order, placed
// into segments at the reader's running position.

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "marks/ambitus.h"
#include "marks/articulation.h"
#include "marks/barline.h"
#include "notes/beam.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "marks/dynamic.h"
#include "marks/fermata.h"
#include "file/importlimits.h"
#include "file/oldmeasurereader.h"
#include "file/read206.h"
#include "file/textreadercontext206.h"
#include "marks/image.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "model/linkedelements.h"
#include "text/marker.h"
#include "model/measure.h"
#include "text/measurenumber.h"
#include "notes/note.h"
#include "text/rehearsalmark.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "notes/stem.h"
#include "marks/systemdivider.h"
#include "text/systemtext.h"
#include "text/tempotext.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "notes/tuplet.h"
#include "xmlreader.h"

namespace Cv {

void deleteReadElement206(XmlReader& e, Element* el)
{
    LinkedElements* le = el->links();
    // Elements read with the same link id share one list. When el is its last member, the reader's
    // entry for the list goes first, so that an element read later cannot join a list whose member
    // is gone. With other members left the entry stays.
    if (le && le->size() == 1) {
        for (auto i = e.linkIds().begin(); i != e.linkIds().end(); ++i) {
            if (i.value() == le) {
                e.linkIds().erase(i);
                // erase makes the iterator invalid, so the loop has to end here.
                break;
            }
        }
    }
    delete el;
}

void addReplacing206(Segment* s, Element* el)
{
    // The place is the one of el's track, so the track has to be set before this call. An element
    // already there is taken out and deleted, and the segment takes el.
    if (Element* old = s->element(el->track())) {
        s->remove(old);
        delete old;
    }
    s->add(el);
}

bool readOldMeasureLen(XmlReader& e, Fraction* len)
{
    const QStringList sl = e.attribute("len").split('/');
    // A result of false means that an error was raised. A missing or malformed length and one that
    // is too short return true and leave len as it was; readMeasure206 passes in 0/1 and so sees
    // that there is nothing to use.
    if (sl.size() != 2) {
        return true;
    }
    Fraction f(sl[0].toInt(), sl[1].toInt());
    // The sign moves to the numerator: -3/-4 becomes 3/4, while 3/-4 becomes -3/4 and is refused
    // below. INT_MIN has no positive counterpart in int and is not negated.
    if (f.denominator() < 0 && f.denominator() != INT_MIN && f.numerator() != INT_MIN) {
        f = Fraction(-f.numerator(), -f.denominator());
    }
    // Compared in 64 bits, since maxFileLength times a large denominator might not fit an int.
    // Text that is no number reads as 0 and is refused here too.
    if (f.numerator() < 1 || f.denominator() < 1
        || qint64(f.numerator()) > qint64(Measure::maxFileLength) * f.denominator()) {
        e.raiseError(QObject::tr("CVCX error at line %1: invalid measure length: %2")
                     .arg(e.lineNumber()).arg(e.attribute("len")));
        return false;
    }
    if (!Measure::fileLengthTooShort(e, f)) {
        *len = f;
    }
    return true;
}

void readOldMeasureStretch(XmlReader& e, Measure* m)
{
    // a stretch of 0 would divide the spacing by zero
    const double val = std::max(e.readDouble(), 0.0);
    if (val == 0.0) {
        e.raiseError(QObject::tr("CVCX error at line %1: invalid measure stretch: %2")
                     .arg(e.lineNumber()).arg(val));
        return;
    }
    m->setUserStretch(val);
}

Segment* readOldBreath(XmlReader& e, Measure* m, Breath* breath, const Fraction& lastTick)
{
    const Fraction t0 = e.tick();
    breath->read(e);
    // after the chord or rest the reader stepped back to, else the last one
    const Fraction p = e.tick() < t0 ? e.tick() : lastTick;
    Fraction at = t0;
    if (Segment* s = m->findSegment(SegmentType::ChordRest, p)) {
        Element* el = s->element(e.track());
        if (el && el->isChordRest()) {
            // The breath goes to the end of that chord or rest: a quarter at 1/4 puts it at 1/2.
            // With nothing found there it stays at the position the reader had before the breath
            // was read.
            at = p + static_cast<ChordRest*>(el)->actualTicks();
        }
    }
    Segment* segment = m->getSegment(SegmentType::Breath, at);
    addReplacing206(segment, breath);
    return segment;
}

void readOldMeasureSpanner(XmlReader& e, Score* score, void (*readLine)(XmlReader&, Spanner*))
{
    Spanner* sp = newScoreSpanner(e, score);
    if (!sp) {
        return;
    }
    sp->setTrack(e.track());
    sp->setTick(e.tick());
    const int id = e.intAttribute("id", -1);
    if (sp->type() == ElementType::SLUR) {
        readSlur206(e, static_cast<Slur*>(sp));
    } else {
        sp->eraseSpannerSegments();
        e.addSpanner(id, sp);
        readLine(e, sp);
    }
    score->addSpanner(sp);
    // An end met before its line was kept by readSlurReference206 or by the endSpanner branch of
    // readOldMeasureTag. It is set last, so it replaces an end track that readSlur206 filled in.
    if (const SpannerValues* sv = e.spannerValues(id)) {
        sp->setTick2(sv->tick2);
        sp->setTrack2(sv->track2);
    }
}

bool readOldMeasureTag(XmlReader& e, Measure* m, int staffIdx)
{
    const QStringRef tag(e.name());
    if (tag == "stretch") {
        readOldMeasureStretch(e, m);
    } else if (tag == "noOffset") {
        m->setNoOffset(e.readInt());
    } else if (tag == "measureNumberMode") {
        m->setMeasureNumberMode(e.readInt());
    } else if (tag == "irregular") {
        m->setIrregular(e.readBool());
    } else if (tag == "breakMultiMeasureRest") {
        m->setBreakMultiMeasureRest(e.readBool());
    } else if (tag == "startRepeat") {
        m->setRepeatStart(true);
        e.skipCurrentElement();
    } else if (tag == "endRepeat") {
        const qint64 count = ImportLimits::askedCount(e.readElementText(QXmlStreamReader::SkipChildElements), 0);
        m->setRepeatCount(int(e.clamped("Measure endRepeat", count, Measure::minRepeatCount, Measure::maxRepeatCount)));
        m->setRepeatEnd(true);
    } else if (tag == "vspacer" || tag == "vspacerDown" || tag == "vspacerUp") {
        const Spacer::Type type = tag == "vspacerUp" ? Spacer::Type::UP : Spacer::Type::DOWN;
        Spacer* sp = type == Spacer::Type::UP ? m->vspacerUp(staffIdx) : m->vspacerDown(staffIdx);
        if (!sp) {
            sp = new Spacer(m->score());
            sp->setSpacerType(type);
            sp->setTrack(staffIdx * VOICES);
            m->add(sp);
        }
        sp->setGap(e.readDouble() * m->spatium());
    } else if (tag == "visible") {
        m->setStaffVisible(staffIdx, e.readInt() != 0);
    } else if (tag == "slashStyle") {
        m->setStaffStemless(staffIdx, e.readInt() != 0);
    } else if (tag == "Beam") {
        Beam* beam = new Beam(m->score());
        beam->setTrack(e.track());
        beam->read(e);
        // The beam has no parent yet; chords and rests join it later through their Beam reference,
        // which finds it by the id the reader keeps.
        beam->setParent(nullptr);
        e.addBeam(beam);
    } else if (tag == "endSpanner") {
        const int id = e.intAttribute("id");
        if (Spanner* sp = e.findSpanner(id)) {
            // The line started earlier, so its length is the reader's tick less its start: 5/4
            // less 1/2 gives 3/4. An end track of -1 is filled from the start track, or from the
            // reader's track when the start track is 0.
            sp->setTicks(e.tick() - sp->tick());
            if (sp->track2() == -1) {
                sp->setTrack2(sp->track() ? sp->track() : e.track());
            }
        } else {
            e.addSpannerValues({ id, e.tick(), e.track() });
        }
        e.skipCurrentElement();
    } else if (tag == "multiMeasureRest") {
        m->setMMRestCount(e.readInt());
        // A multimeasure rest stands for measures that are read already, so it takes the tick of
        // the last one and the reader goes back there. The reader's offset is taken off a score
        // position before setTick, here and in the functions below.
        if (Measure* lm = e.lastMeasure()) {
            m->setTick(lm->tick());
            e.setTick(lm->tick() - e.tickOffset());
        }
    } else {
        return false;
    }
    return true;
}

namespace {

// A measure of a file of versions 1.15 to 2.07.
class MeasureReader206 : public OldMeasureReader
{
public:
    using OldMeasureReader::OldMeasureReader;

    // Set by readMeasure206 when the len attribute gave the measure a length of its own;
    // readTimeSig then leaves that length alone.
    bool irregular = false;

protected:

    void readBarLine() override;
    void readChord() override;
    void readRestChildren(ChordRest* cr) override { readRest206(cr, e); }
    void readRepeatMeasure() override;
    void readBreath() override;
    void readLine() override { readOldMeasureSpanner(e, score, readSpanner206); }
    void readClef() override;
    void readTimeSig() override;
    void readKeySig() override;
    void readStaffText(bool plainText) override;
    void readTempo() override;
    void readDynamic() override;
    void readJump() override;
    void readMarker() override;
    void readTuplet() override;
    void readMeasureNumberText(MeasureNumber* mn) override { readText206(e, mn, m); }
    bool readSegmentWithoutCurrent() override { return false; }
    bool readFormatChild() override;
    void readAmbitus();
};

// The fermata a bar line holds for its segment, one per placement.
void keepBarLineFermata206(std::vector<Element*>& fermatas, Element* f)
{
    for (Element*& kept : fermatas) {
        // At most one fermata above and one below are kept; a later one on the same side takes the
        // slot and the earlier one is deleted.
        if (kept->placeBelow() == f->placeBelow()) {
            delete kept;
            kept = f;
            return;
        }
    }
    fermatas.push_back(f);
}

void MeasureReader206::readBarLine()
{
    BarLine* bl = new BarLine(score);
    bl->setTrack(e.track());
    // Fermatas wait here because their segment depends on the bar line's type, which may come
    // later in the element.
    std::vector<Element*> fermatas;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            bl->setBarLineType(e.readElementText());
        } else if (tag == "customSubtype") {
            e.readInt();
        } else if (tag == "span") {
            const int span = e.readInt();
            // The file counts the bar line's own staff, spanStaff the staves beyond it: 3 becomes
            // 2, while 1 and lower numbers become 0.
            bl->setSpanStaff(span > 0 ? span - 1 : 0);
        } else if (tag == "spanFromOffset") {
            bl->setSpanFrom(e.readInt());
        } else if (tag == "spanToOffset") {
            bl->setSpanTo(e.readInt());
        } else if (tag == "Articulation") {
            Element* a = readArticulation(bl, e);
            if (a->type() == ElementType::FERMATA) {
                if (a->placeBelow()) {
                    // A fermata below goes to the first voice of the lowest staff the line
                    // reaches: from staff 1 with spanStaff 2 to track 3 * VOICES. This uses the
                    // span read so far, so span has to come before the fermata.
                    a->setTrack((a->track() / VOICES + bl->spanStaff()) * VOICES);
                }
                keepBarLineFermata206(fermatas, a);
            } else {
                bl->add(a);
            }
        } else if (!bl->Element::readProperties(e)) {
            e.unknown();
        }
    }
    // The position in the measure picks the segment type. In a 4/4 measure 1/2 gives BarLine and
    // 1/1 gives EndBarLine. At 0 a start repeat has its own type, and another bar line begins the
    // measure if there is no current segment yet; otherwise it counts as an end bar line.
    const Fraction rt = e.tick() - m->tick();
    SegmentType st;
    if (rt.isNotZero() && rt != m->ticks()) {
        st = SegmentType::BarLine;
    } else if (bl->barLineType() == BarLineType::START_REPEAT && rt.isZero()) {
        st = SegmentType::StartRepeatBarLine;
    } else if (rt.isZero() && !segment) {
        st = SegmentType::BeginBarLine;
    } else {
        st = SegmentType::EndBarLine;
    }
    segment = m->getSegmentR(st, rt);
    addReplacing206(segment, bl);
    bl->layout();
    for (Element* f : fermatas) {
        segment->add(f);
    }
}

// Two articulations the current symbols draw as one.
SymId combinedArticulation206(const Articulation* a, const Articulation* b)
{
    // The staccato or tenuto has to be a, so the caller tries both orders. Accent with marcato
    // gives noSym.
    if (a->isStaccato() && b->isAccent()) {
        return SymId::articAccentStaccatoAbove;
    }
    if (a->isStaccato() && b->isMarcato()) {
        return SymId::articMarcatoStaccatoAbove;
    }
    if (a->isStaccato() && b->isTenuto()) {
        return SymId::articTenutoStaccatoAbove;
    }
    if (a->isTenuto() && b->isAccent()) {
        return SymId::articTenutoAccentAbove;
    }
    if (a->isTenuto() && b->isMarcato()) {
        return SymId::articMarcatoTenutoAbove;
    }
    return SymId::noSym;
}

void combineArticulations206(XmlReader& e, Chord* ch)
{
    // The candidates are gathered first, because the chord's own list changes below. One mark, or
    // three and more, are left as they are.
    std::vector<Articulation*> pair;
    for (Articulation* a : ch->articulations()) {
        if (a->isStaccato() || a->isTenuto() || a->isAccent() || a->isMarcato()) {
            pair.push_back(a);
        }
    }
    if (pair.size() != 2) {
        return;
    }
    for (int i = 0; i < 2; ++i) {
        Articulation* a = pair[size_t(i)];
        Articulation* b = pair[size_t(1 - i)];
        const SymId id = combinedArticulation206(a, b);
        if (id == SymId::noSym) {
            continue;
        }
        // Both leave the chord before anything changes. b is deleted together with its link entry,
        // and a carries the joined symbol. The anchor is saved and set again, so the change of
        // symbol leaves it as it was.
        ch->remove(a);
        ch->remove(b);
        deleteReadElement206(e, b);
        const ArticulationAnchor anchor = a->anchor();
        a->setSymId(id);
        a->setAnchor(anchor);
        ch->add(a);
        return;
    }
}

// A tie read into a note of another pitch ends at the note of its start's pitch.
void repairTieEnds206(Chord* ch)
{
    for (Note* n : ch->notes()) {
        Tie* tie = n->tieBack();
        if (!tie || !tie->startNote() || tie->startNote()->pitch() == n->pitch()) {
            continue;
        }
        // A tie from pitch 60 read into a note of pitch 64 is taken off the 64 and given to the
        // chord's note of pitch 60. Without such a note the tie has no end. The chord's notes have
        // to be read by now.
        n->setTieBack(nullptr);
        Note* end = ch->findNote(tie->startNote()->pitch());
        tie->setEndNote(end);
        if (end) {
            end->setTieBack(tie);
        }
    }
}

void MeasureReader206::readChord()
{
    Chord* ch = new Chord(score);
    ch->setTrack(e.track());
    Segment* s = crSegment();
    // The parent is set before the children are read: a fermata goes to the chord's segment and a
    // glissando asks for the chord's tick.
    ch->setParent(s);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Stem") {
            Stem* stem = new Stem(score);
            while (e.readNextStartElement()) {
                if (e.name() == "subtype") {
                    e.skipCurrentElement();
                } else if (!stem->readProperties(e)) {
                    e.unknown();
                }
            }
            ch->add(stem);
        } else if (!readChordProperties206(e, ch)) {
            e.unknown();
        }
    }
    combineArticulations206(e, ch);
    repairTieEnds206(ch);
    // layout places a chord by its notes
    if (ch->notes().empty()) {
        e.refuseFault(QObject::tr("A chord without notes"));
    }
    segment = s;
    if (ch->noteType() == NoteType::NORMAL) {
        if (!addChordRest(s, ch)) {
            return;
        }
        for (size_t i = 0; i < graceNotes.size(); ++i) {
            // The index follows the order in which the grace chords were read. Once added they
            // belong to the chord, so the list has to be emptied: readMeasure206 deletes what is
            // left in it.
            graceNotes[i]->setGraceIndex(int(i));
            ch->add(graceNotes[i]);
        }
        graceNotes.clear();
        // lastTick keeps the start of this chord for readOldBreath, so it is set before the reader
        // moves on. actualTicks counts tuplets: a quarter in a triplet moves the reader by 1/6,
        // not 1/4.
        lastTick = e.tick();
        e.incTick(ch->actualTicks());
    } else {
        graceNotes.push_back(ch);
    }
}

void MeasureReader206::readBreath()
{
    Breath* breath = new Breath(score);
    breath->setTrack(e.track());
    breath->setPlacement(Placement::ABOVE);
    segment = readOldBreath(e, m, breath, lastTick);
}

void MeasureReader206::readClef()
{
    Clef* clef = new Clef(score);
    clef->setTrack(e.track());
    clef->read(e);
    clef->setGenerated(false);
    const Fraction pos = e.tick();
    if (pos.isZero()) {
        // the score's first clef is the staff's own
        if (staff && clef->clefType() != staff->clef(Fraction(0, 1))) {
            staff->setDefaultClefType(ClefTypeList(clef->clefType()));
        }
        deleteReadElement206(e, clef);
        return;
    }
    bool afterRepeatOrClef = false;
    for (Segment* s = m->first(); s && s->tick() <= pos; s = s->next()) {
        if (s->tick() == pos && (s->segmentType() == SegmentType::StartRepeatBarLine
                                 || s->segmentType() == SegmentType::Clef)) {
            afterRepeatOrClef = true;
        }
    }
    Segment* target = nullptr;
    // After a start repeat or another clef at the same tick, getSegment, which is asked just for
    // type and tick, could return a place before the current segment. So the search starts behind
    // it: a clef segment at this tick is used, else a new one is inserted before next.
    if (segment && afterRepeatOrClef) {
        Segment* next = segment->next();
        while (next && next->tick() < pos) {
            next = next->next();
        }
        for (Segment* s = next; s && s->tick() == pos; s = s->next()) {
            if (s->segmentType() == SegmentType::Clef) {
                target = s;
                break;
            }
        }
        if (!target) {
            target = new Segment(m, SegmentType::Clef, pos - m->tick());
            m->segments().insert(target, next);
        }
    } else {
        target = m->getSegment(SegmentType::Clef, pos);
    }
    clef->setSmall(pos != m->tick());
    segment = target;
    addReplacing206(segment, clef);
}

void MeasureReader206::readTimeSig()
{
    TimeSig* ts = new TimeSig(score);
    ts->setTrack(e.track());
    ts->read(e);
    if (e.tick() > m->tick()) {
        segment = m->getSegment(SegmentType::TimeSigAnnounce, e.tick());
        addReplacing206(segment, ts);
        return;
    }
    segment = m->getSegment(SegmentType::TimeSig, e.tick());
    addReplacing206(segment, ts);
    // The measure's own signature is the written one divided by the staff's stretch: 3/4 stays 3/4
    // with a stretch of 1/1 and becomes 1/2 with 3/2.
    timeStretch = ts->stretch().reduced();
    m->setTimesig((ts->sig() / timeStretch).reduced());
    if (irregular) {
        // An irregular measure keeps its length: a pickup of 1/4 in 3/4 enters the map as 1/4 with
        // the signature 3/4, and plain 3/4 starts again at its end. A regular measure takes its
        // length from the signature.
        score->sigmap()->add(m->tick().ticks(), SigEvent(m->ticks(), m->timesig()));
        score->sigmap()->add(m->endTick().ticks(), SigEvent(m->timesig()));
    } else {
        m->setTicks(m->timesig());
        score->sigmap()->add(m->tick().ticks(), SigEvent(m->timesig()));
    }
}

void MeasureReader206::readKeySig()
{
    KeySig* ks = new KeySig(score);
    ks->setTrack(e.track());
    ks->read(e);
    const Fraction pos = e.tick();
    if (pos.isZero() && !ks->isCustom() && ks->key() == Key::C && ks->mode() != KeyMode::NONE) {
        // C major at the start is the default
        deleteReadElement206(e, ks);
        return;
    }
    // At the end of the measure the signature is an announcement, and the staff's key is not
    // changed here.
    if (pos == m->endTick()) {
        segment = m->getSegment(SegmentType::KeySigAnnounce, pos);
        addReplacing206(segment, ks);
    } else {
        segment = m->getSegment(SegmentType::KeySig, pos);
        addReplacing206(segment, ks);
        if (staff) {
            staff->setKey(pos, ks->keySigEvent());
        }
    }
}

// Reads the children of a text after its style, in the context's reader.
void readTextChildren206(TextReaderContext206& ctx, TextBase* t)
{
    XmlReader& r = ctx.reader();
    while (r.readNextStartElement()) {
        if (!readTextProperties206(r, t)) {
            r.unknown();
        }
    }
}

void MeasureReader206::readStaffText(bool)
{
    TextReaderContext206 ctx(e);
    static const char* const systemStyles[] = { "System", "Tempo", "Marker", "Jump", "Volta" };
    // The class depends on the style name, so the name has to be found before the element is
    // created and before ctx.reader() reads the children. The bool argument is not used.
    const QString style = oldTextStyleName206(ctx.xml());
    bool system = false;
    for (const char* s : systemStyles) {
        system = system || style == QLatin1String(s);
    }
    TextBase* t = system ? static_cast<TextBase*>(new SystemText(score, Tid::SYSTEM))
                         : static_cast<TextBase*>(new StaffText(score, Tid::STAFF));
    t->setTrack(e.track());
    // the old style names the kind; system texts keep the system style
    if (!system) {
        applyTextStyle206(ctx.xml(), e, t, nullptr);
    }
    readTextChildren206(ctx, t);
    if (t->xmlText().isEmpty()) {
        deleteReadElement206(e, t);
    } else {
        addToCrSegment(t);
    }
}

void MeasureReader206::readDynamic()
{
    Dynamic* d = new Dynamic(score);
    d->setTrack(e.track());
    TextReaderContext206 ctx(e);
    applyTextStyle206(ctx.xml(), e, d, nullptr);
    XmlReader& r = ctx.reader();
    while (r.readNextStartElement()) {
        const QStringRef tag(r.name());
        if (tag == "subtype") {
            d->setDynamicType(r.readElementText());
        } else if (tag == "velocity") {
            d->setVelocity(r.readInt());
        } else if (tag == "dynType") {
            const int range = r.readInt();
            if (range >= int(Dynamic::Range::STAFF) && range <= int(Dynamic::Range::SYSTEM)) {
                d->setDynRange(Dynamic::Range(range));
            }
        } else if (!readTextProperties206(r, d)) {
            r.unknown();
        }
    }
    addToCrSegment(d);
}

void MeasureReader206::readTempo()
{
    TempoText* tt = new TempoText(score);
    tt->setTrack(e.track());
    TextReaderContext206 ctx(e);
    applyTextStyle206(ctx.xml(), e, tt, nullptr);
    XmlReader& r = ctx.reader();
    while (r.readNextStartElement()) {
        const QStringRef tag(r.name());
        if (tag == "tempo") {
            tt->setTempo(r.readDouble());
        } else if (tag == "followText") {
            tt->setFollowText(r.readInt() != 0);
        } else if (!readTextProperties206(r, tt)) {
            r.unknown();
        }
    }
    if (tt->xmlText().isEmpty()) {
        // halves go to the even neighbour
        const int bpm = int(std::nearbyint(tt->tempo() * 60.0));
        tt->setXmlText(QString("<sym>metNoteQuarterUp</sym> = %1").arg(bpm));
        tt->setVisible(false);
    } else {
        tt->setXmlText(tt->xmlText().replace("<sym>unicode", "<sym>met"));
    }
    addToCrSegment(tt);
}

void MeasureReader206::readMarker()
{
    Marker* mk = new Marker(score);
    mk->setTrack(e.track());
    TextReaderContext206 ctx(e);
    applyTextStyle206(ctx.xml(), e, mk, nullptr);
    XmlReader& r = ctx.reader();
    Marker::Type mt = Marker::Type(0);
    while (r.readNextStartElement()) {
        if (r.name() == "label") {
            const QString label = r.readElementText();
            mk->setLabel(label);
            mt = Marker::markerType(label);
        } else if (!readTextProperties206(r, mk)) {
            r.unknown();
        }
    }
    mk->setMarkerType(mt);
    m->add(mk);
}

void MeasureReader206::readTuplet()
{
    Tuplet* t = new Tuplet(score);
    t->setTrack(e.track());
    t->setTick(e.tick());
    t->setParent(m);
    t->setId(e.intAttribute("id", 0));
    while (e.readNextStartElement()) {
        // the number is made by layout
        if (e.name() == "Number" || !readTupletProperties206(e, t)) {
            e.unknown();
        }
    }
    const Fraction r = t->ratio().reduced();
    const int baseDenominator = t->baseLen().fraction().denominator();
    if (r.denominator() > 0 && baseDenominator > 0) {
        t->setTicks(Fraction(r.denominator(), baseDenominator).reduced());
    }
    // Chords, rests and inner tuplets read later in this measure find it by its id. readMeasure206
    // clears the reader's tuplets at the start, so an id holds for one measure of one staff.
    e.addTuplet(t);
}

void MeasureReader206::readAmbitus()
{
    Ambitus* a = new Ambitus(score);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "head") {
            a->setProperty(Pid::HEAD_GROUP, int(convertHeadGroup206(e.readInt())));
        } else if (tag == "headType") {
            a->setProperty(Pid::HEAD_TYPE, int(convertHeadType206(e.readInt())));
        } else if (!a->readProperties(e)) {
            e.unknown();
        }
    }
    a->setTrack((e.track() / VOICES) * VOICES);
    segment = m->getSegment(SegmentType::Ambitus, e.tick());
    segment->add(a);
}

void MeasureReader206::readRepeatMeasure()
{
    RepeatMeasure* rm = new RepeatMeasure(score);
    rm->setTrack(e.track());
    readRest206(rm, e);
    segment = crSegment();
    if (!addChordRest(segment, rm)) {
        return;
    }
    // The element stands for a whole measure, so the reader moves on by the measure's length, not
    // by one of its own.
    lastTick = e.tick();
    e.incTick(m->ticks());
}

void MeasureReader206::readJump()
{
    Jump* j = new Jump(score);
    j->setTrack(e.track());
    j->read(e);
    m->add(j);
}

bool MeasureReader206::readFormatChild()
{
    const QStringRef tag(e.name());
    if (tag == "RehearsalMark") {
        RehearsalMark* rm = new RehearsalMark(score);
        rm->setTrack(e.track());
        readText206(e, rm, nullptr);
        addToCrSegment(rm);
    } else if (tag == "Harmony" || tag == "FretDiagram" || tag == "TremoloBar" || tag == "Symbol"
               || tag == "InstrumentChange" || tag == "StaffState" || tag == "FiguredBass") {
        Element* el = Element::name2Element(tag, score);
        if (!el) {
            return false;
        }
        el->setTrack(e.track());
        el->read(e);
        const ElementType t = el->type();
        if ((t == ElementType::HARMONY || t == ElementType::FRET_DIAGRAM || t == ElementType::INSTRUMENT_CHANGE)
            && el->staff()) {
            convertPlacement206(el);
        }
        addToCrSegment(el);
    } else if (tag == "SystemDivider") {
        SystemDivider* sd = new SystemDivider(score);
        sd->read(e);
        m->add(sd);
    } else if (tag == "Ambitus") {
        readAmbitus();
    } else {
        return false;
    }
    return true;
}

}  // namespace

void readMeasure206(Measure* m, int staffIdx, XmlReader& e)
{
    MeasureReader206 r(m, staffIdx, e);
    Score* score = m->score();
    e.clearTuplets();
    e.setTrack(staffIdx * VOICES);
    m->createStaves(staffIdx);

    if (e.hasAttribute("tick")) {
        e.setTick(score->fileTickToFraction(e.intAttribute("tick"), e) - e.tickOffset());
    }
    if (e.hasAttribute("len")) {
        Fraction len(0, 1);
        if (!readOldMeasureLen(e, &len)) {
            return;
        }
        if (len.isNotZero()) {
            r.irregular = true;
            m->setTicks(len);
            // The given length holds for this measure alone; from its end on the map has the plain
            // signature again. A time signature read at the start of the measure writes both
            // entries anew.
            score->sigmap()->add(m->tick().ticks(), SigEvent(len, m->timesig(), 0));
            score->sigmap()->add(m->endTick().ticks(), SigEvent(m->timesig()));
        }
    }
    r.lastTick = e.tick();

    while (e.readNextStartElement()) {
        if (!r.readChild()) {
            e.unknown();
        }
    }
    // These steps need the complete measure. Grace chords still in the list found no chord to join
    // and have no other owner.
    e.checkTuplets();
    m->connectTremolo();
    qDeleteAll(r.graceNotes);
    reportOldMeasureRepairs(m, staffIdx, e);
}

bool readOldFirstStaffMeasure(Score* score, XmlReader& e, Measure* m, ReadOldMeasure read)
{
    // Staff 0 supplies the measures. A result of true means that a normal measure was added and
    // the reader stands at its end.
    read(m, 0, e);
    if (e.error() != QXmlStreamReader::NoError) {
        // Even after an error the measure goes to the score, which then owns it.
        score->measures()->add(m);
        return false;
    }
    m->checkMeasure(0);
    if (m->mmRestCount() < 1) {
        score->measures()->add(m);
        e.setLastMeasure(m);
        e.setTick(m->endTick() - e.tickOffset());
        return true;
    }
    // A multimeasure rest does not join the list of measures: it hangs on the last measure read
    // and shares its tick. Without such a measure nothing can hold it, and it is deleted.
    if (Measure* last = e.lastMeasure()) {
        last->setMMRest(m);
        m->setTick(last->tick());
    } else {
        delete m;
    }
    return false;
}

Measure* readOldLaterStaffMeasure(Score* score, int staffIdx, XmlReader& e, Measure* current, ReadOldMeasure read)
{
    // A later staff may have more measures than the score holds so far; a new one is then added at
    // the reader's tick.
    if (!current) {
        current = new Measure(score);
        current->setTick(e.tick());
        score->measures()->add(current);
    }
    e.setTick(current->tick() - e.tickOffset());
    read(current, staffIdx, e);
    if (e.error() != QXmlStreamReader::NoError) {
        return nullptr;
    }
    current->checkMeasure(staffIdx);
    if (current->mmRestCount() > 0) {
        // After a multimeasure rest the reading goes on behind the measure it hangs on. That one
        // is still the reader's last measure, since a multimeasure rest is not entered as such.
        Measure* lm = e.lastMeasure();
        return lm ? lm->nextMeasure() : nullptr;
    }
    e.setLastMeasure(current);
    // The multimeasure rest of a measure comes right after it in reading order, so it is returned
    // first if there is one. A null result means there is no further measure, or that reading
    // failed.
    return current->mmRest() ? current->mmRest() : current->nextMeasure();
}

}  // namespace Cv
