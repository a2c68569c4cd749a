// One staff's "Measure" element of a 1.14 file: chords, rests and marks in
// time order, old bar line and clef numbers, spanner ends by id, and
// tuplets whose nesting the file did not record.

#include <functional>
#include <iterator>
#include <vector>

#include "marks/barline.h"
#include "marks/breath.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "marks/dynamic.h"
#include "marks/fermata.h"
#include "file/read114.h"
#include "file/oldmeasurereader.h"
#include "file/read206.h"
#include "text/harmony.h"
#include "marks/image.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "text/lyrics.h"
#include "text/marker.h"
#include "model/measure.h"
#include "text/measurenumber.h"
#include "notes/note.h"
#include "notes/repeatmeasure.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "symbols/symbol.h"
#include "text/tempotext.h"
#include "spanners/textlinebase.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "notes/tremolo.h"
#include "spanners/trill.h"
#include "notes/tuplet.h"
#include "spanners/volta.h"
#include "xmlreader.h"

namespace Cv {

// The number is an index into the table, so the order of its rows is the file format: "4" gives F,
// while "21" and "abc" give G.
ClefType oldClefType114(const QString& s)
{
    static const ClefType clefs[] = {
        ClefType::G,     ClefType::G8_VA, ClefType::G15_MA, ClefType::G8_VB, ClefType::F,     // 0-4
        ClefType::F8_VB, ClefType::F15_MB, ClefType::F3,    ClefType::F5,    ClefType::C1,    // 5-9
        ClefType::C2,    ClefType::C3,    ClefType::C4,     ClefType::TAB,   ClefType::PERC,  // 10-14
        ClefType::C5,    ClefType::G_1,   ClefType::F8_VA,  ClefType::F15_MA, ClefType::PERC, // 15-19
        ClefType::TAB2,                                                                       // 20
    };
    bool ok = false;
    const int n = s.toInt(&ok);
    return ok && n >= 0 && n < int(std::size(clefs)) ? clefs[n] : ClefType::G;
}

namespace {

// Number 0 and unknown numbers give a normal bar line.
BarLineType oldBarLineType114(int n)
{
    switch (n) {
    case 1: return BarLineType::DOUBLE;
    case 2: return BarLineType::START_REPEAT;
    case 3: return BarLineType::END_REPEAT;
    case 4: return BarLineType::DASHED;
    case 5: return BarLineType::END;
    case 6: return BarLineType::END_START_REPEAT;
    default: return BarLineType::NORMAL;
    }
}

// A measure of a 1.14 file.
class MeasureReader114 : public OldMeasureReader
{
public:
    using OldMeasureReader::OldMeasureReader;

    // The segment of that type at the reader's tick becomes the current one.
    // Outside chord/rest segments, a second element of a track at one place
    // replaces the first.
    void place(SegmentType st, Element* el)
    {
        // Besides receiving the element, the segment is remembered: readBarLine and readClef test
        // it to learn whether something already stands in the measure.
        segment = m->getSegment(st, e.tick());
        if (st != SegmentType::ChordRest) {
            addReplacing206(segment, el);
        } else {
            segment->add(el);
        }
    }
    // A fermata of a chord or rest goes to its segment.
    void addMark(ChordRest* cr, Element* mark)
    {
        // readArticulation can return a fermata as well as an articulation, so the target is
        // chosen by the element's real type.
        if (mark->type() == ElementType::FERMATA) {
            Segment* s = cr->segment();
            mark->setParent(s);
            s->add(mark);
        } else {
            cr->add(mark);
        }
    }

    void readTremolo(Chord* ch);
    void readRestChildren(ChordRest* cr) override;
    void readLyrics();
    void nestTuplets();
    // A tuplet starts with its first member (a damaged file may hold a chord
    // of another tuplet, or none, between the tuplet's tag and its members).
    void startTupletsAtTheirMembers();

protected:
    void readChord() override;
    void readRepeatMeasure() override;
    void readBarLine() override;
    void readBreath() override;
    void readLine() override;
    void readClef() override;
    void readTimeSig() override;
    void readKeySig() override;
    void readStaffText(bool plainText) override;
    void readTempo() override;
    void readDynamic() override;
    void readJump() override;
    void readMarker() override;
    void readTuplet() override;
    void readMeasureNumberText(MeasureNumber* mn) override { readTextElement114(e, mn); }
    bool readSegmentWithoutCurrent() override;
    bool readFormatChild() override;
};

// The tremolo takes its duration from the chord as read so far, so the chord's duration must stand
// before the "Tremolo" tag.
void MeasureReader114::readTremolo(Chord* ch)
{
    // a second tremolo of the chord is read into the first
    Tremolo* tr = ch->tremolo();
    if (!tr) {
        tr = new Tremolo(score);
        ch->setTremolo(tr);
        tr->setParent(ch);
    }
    tr->setDurationType(ch->crossMeasure() == CrossMeasure::FIRST ? ch->crossMeasureDurationType()
                                                                  : ch->durationType());
    tr->setTrack(ch->track());
    while (e.readNextStartElement()) {
        if (e.name() == "subtype") {
            tr->setTremoloType(oldTremoloType114(e.readInt()));
        } else if (!tr->Element::readProperties(e)) {
            e.unknown();
        }
    }
}

// Reads the chord whole before putting it into its segment, since its kind, its notes and its
// tremolo decide what happens next. A normal chord moves the reader's tick on; a grace chord does
// not.
void MeasureReader114::readChord()
{
    Chord* ch = new Chord(score);
    ch->setTrack(e.track());
    Segment* s = m->getSegment(SegmentType::ChordRest, e.tick());
    // The parent is set before the children are read, so that notes and marks can reach the
    // segment through the chord; addMark depends on it for fermatas.
    ch->setParent(s);
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Note") {
            Note* n = new Note(score);
            n->setTrack(ch->track());
            n->setParent(ch);
            readNote114(n, e);
            ch->add(n);
        } else if (tag == "Attribute" || tag == "Articulation") {
            addMark(ch, readArticulation(ch, e));
        } else if (tag == "Tremolo") {
            readTremolo(ch);
        } else if (!readChordProperties206(e, ch)) {
            e.unknown();
        }
    }
    // layout places a chord by its notes
    if (ch->notes().empty()) {
        e.refuseFault(QObject::tr("A chord without notes"));
    }
    segment = s;
    // Grace chords stand before their main chord in the file and take no time. They wait in
    // graceNotes until a normal chord is accepted.
    if (ch->noteType() != NoteType::NORMAL) {
        graceNotes.push_back(ch);
        return;
    }
    // When the chord is not accepted, the tick stays and the waiting grace notes are kept for a
    // later chord.
    if (!addChordRest(s, ch)) {
        return;
    }
    // The index follows file order: the first waiting grace chord gets 0, the next 1.
    for (size_t i = 0; i < graceNotes.size(); ++i) {
        graceNotes[i]->setGraceIndex(int(i));
        ch->add(graceNotes[i]);
    }
    // The chord holds them now; left in the list, they would be deleted by the qDeleteAll at the
    // end of readMeasure114.
    graceNotes.clear();

    // Taken before the tremolo code below changes the chord's length.
    Fraction ticks = ch->actualTicks();
    Tremolo* tr = ch->tremolo();
    if (tr && tr->twoNotes()) {
        // the old file keeps a two-chord tremolo on the second chord
        Chord* first = nullptr;
        // Looks back for the nearest element in the same track, passing segments where the track
        // is empty. If that element is a rest, no first chord is found and the tremolo stays where
        // it is.
        for (Segment* ps = s->prev(SegmentType::ChordRest); ps; ps = ps->prev(SegmentType::ChordRest)) {
            if (Element* el = ps->element(ch->track())) {
                first = el->type() == ElementType::CHORD ? static_cast<Chord*>(el) : nullptr;
                break;
            }
        }
        if (first) {
            // The second chord lets go first, so that the tremolo never belongs to two chords.
            ch->setTremolo(nullptr);
            // a tremolo of the first chord's own gives way
            Tremolo* own = first->tremolo();
            first->setTremolo(tr);
            delete own;
            tr->setParent(first);
            // Both chords sound for half of their length. A second chord of 1/2 gets 1/4, and the
            // reader then moves on by 1/4 as well. The first chord's half is computed from its
            // global length times the staff's time stretch.
            first->setTicks((timeStretch * first->globalTicks()) / 2);
            ch->setTicks(ticks / 2);
            ticks = ticks / 2;
        }
    }
    // Holds the start of the chord just read, so it must be set before the tick moves on;
    // readBreath passes it to readOldBreath.
    lastTick = e.tick();
    e.incTick(ticks);
}

// Serves repeat measures too, through readRepeatMeasure; the parent segment must be set before, as
// addMark uses it.
void MeasureReader114::readRestChildren(ChordRest* cr)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Attribute" || tag == "Articulation") {
            addMark(cr, readArticulation(cr, e));
        } else if (!readChordRestProperties206(e, cr)) {
            e.unknown();
        }
    }
}

void MeasureReader114::readRepeatMeasure()
{
    RepeatMeasure* rm = new RepeatMeasure(score);
    rm->setTrack(e.track());
    Segment* s = crSegment();
    rm->setParent(s);
    readRestChildren(rm);
    segment = s;
    if (!addChordRest(s, rm)) {
        return;
    }
    // A missing length means the whole measure. The reader moves on by the measure's length in
    // both cases.
    if (rm->ticks().isZero()) {
        rm->setTicks(m->ticks());
    }
    lastTick = e.tick();
    e.incTick(m->ticks());
}

// The segment type is not in the file; it is worked out below from the tick, the bar line type and
// whether something already stands in the measure.
void MeasureReader114::readBarLine()
{
    BarLine* bl = new BarLine(score);
    bl->setTrack(e.track());
    // These start from their property defaults, and the loop below does not read old span values
    // into them itself.
    for (Pid pid : { Pid::SPAN, Pid::SPAN_FROM_OFFSET, Pid::SPAN_TO_OFFSET }) {
        bl->resetProperty(pid);
    }
    while (e.readNextStartElement()) {
        if (e.name() == "subtype") {
            bl->setBarLineType(oldBarLineType114(e.readInt()));
        } else if (!bl->Element::readProperties(e)) {
            e.unknown();
        }
    }
    const Fraction t = e.tick();
    SegmentType st;
    // Strictly inside the measure: in a 4/4 measure starting at 0, a bar line at 1/2 comes here,
    // one at 1/1 does not.
    if (t != m->tick() && t != m->endTick()) {
        st = SegmentType::BarLine;
    } else if (bl->barLineType() == BarLineType::START_REPEAT && t == m->tick()) {
        st = SegmentType::StartRepeatBarLine;
    } else if (t != m->tick() || segment) {
        // The end of the measure, or its start when a segment is already current. A start repeat
        // at the end tick comes here too, since the branch above asks for the start tick.
        st = SegmentType::EndBarLine;
    } else {
        // At the start tick with nothing placed yet.
        st = SegmentType::BeginBarLine;
    }
    place(st, bl);
}

void MeasureReader114::readBreath()
{
    Breath* breath = new Breath(score);
    breath->setTrack(e.track());
    // The helper gets the start of the last chord as well as the reader, and the segment it
    // returns becomes the current one.
    segment = readOldBreath(e, m, breath, lastTick);
}

// A line inside a measure: voltas by the 1.14 reader, the others as text lines.
void readMeasureLine114(XmlReader& e, Spanner* sp)
{
    // The casts rely on the element type; a spanner that is neither volta nor trill has to be a
    // TextLineBase.
    if (sp->type() == ElementType::VOLTA) {
        readVoltaLine114(e, static_cast<Volta*>(sp));
    } else if (sp->type() == ElementType::TRILL) {
        readTrill206(e, static_cast<Trill*>(sp));
    } else {
        readTextLine206(e, static_cast<TextLineBase*>(sp));
    }
}

void MeasureReader114::readLine()
{
    // The shared reader calls readMeasureLine114 for the contents of the line.
    readOldMeasureSpanner(e, score, readMeasureLine114);
}

void MeasureReader114::readClef()
{
    Clef* clef = new Clef(score);
    clef->setTrack(e.track());
    while (e.readNextStartElement()) {
        if (e.name() == "subtype") {
            clef->setClefType(oldClefType114(e.readElementText()));
        } else if (!clef->readProperties(e)) {
            e.unknown();
        }
    }
    // Sets the concert and the transposing clef together, so that the clef is treble whichever way
    // the score is shown.
    auto makeTreble = [clef]() {
        clef->setConcertClef(ClefType::G);
        clef->setTransposingClef(ClefType::G);
    };
    if (clef->clefType() == ClefType::INVALID) {
        makeTreble();
    }
    clef->setGenerated(false);
    // Without a staff the clef is judged as for a pitched staff, so a percussion clef turns into
    // treble.
    const bool drumStaff = staff && staff->isDrumStaff(e.tick());
    const bool perc = clef->clefType() == ClefType::PERC;
    // Percussion clefs go with drum staves and others with pitched ones: a mismatch either way
    // becomes treble, and so does TAB. TAB2 on a pitched staff passes.
    if (clef->clefType() == ClefType::TAB || perc != drumStaff) {
        makeTreble();
        if (staff) {
            // The staff's own clef list gets the same correction at this tick; otherwise the staff
            // and the clef element would disagree.
            staff->clefList()[e.tick().ticks()] = ClefTypeList(ClefType::G);
        }
    }
    SegmentType st = SegmentType::Clef;
    if (e.tick() == m->tick()) {
        st = SegmentType::HeaderClef;
        // A clef at the start is a header clef unless a key or time signature already stands
        // there; then it is an ordinary clef after them. The walk stops at the first segment past
        // the start of the measure.
        if (segment) {
            for (Segment* s = m->first(); s && s->rtick().isZero(); s = s->next()) {
                if (s->segmentType() == SegmentType::KeySig || s->segmentType() == SegmentType::TimeSig) {
                    st = SegmentType::Clef;
                    break;
                }
            }
        }
    }
    place(st, clef);
}

void MeasureReader114::readTimeSig()
{
    TimeSig* ts = new TimeSig(score);
    ts->setTrack(e.track());
    ts->read(e);
    // A signature past the start announces the one to come, so it must not change this measure's
    // time signature or stretch.
    if (e.tick() > m->tick()) {
        place(SegmentType::TimeSigAnnounce, ts);
        return;
    }
    place(SegmentType::TimeSig, ts);
    timeStretch = ts->stretch().reduced();
    // The stretch is used as a divisor just below and as a factor for tremolos, so a zero or
    // negative one is replaced by 1/1.
    if (timeStretch.numerator() <= 0) {
        timeStretch = Fraction(1, 1);
    }
    m->setTimesig((ts->sig() / timeStretch).reduced());
}

void MeasureReader114::readKeySig()
{
    KeySig* ks = new KeySig(score);
    ks->setTrack(e.track());
    ks->read(e);
    // C major at the very start is the same as no signature. The custom and atonal tests come
    // first, because such signatures are kept whatever their key says.
    if (!ks->isCustom() && !ks->isAtonal() && ks->key() == Key::C && e.tick().isZero()) {
        deleteReadElement206(e, ks);
        return;
    }
    // An announced key is shown at the end of this measure, and the staff's key is left alone
    // here.
    if (e.tick() == m->endTick()) {
        place(SegmentType::KeySigAnnounce, ks);
        return;
    }
    place(SegmentType::KeySig, ks);
    if (staff) {
        staff->setKey(e.tick(), ks->keySigEvent());
    }
}

// A syllable joins a chord or rest that has already been read at the reader's tick. If there is
// none, the syllable is dropped.
void MeasureReader114::readLyrics()
{
    Lyrics* l = new Lyrics(score);
    l->setTrack(e.track());
    readLyrics114(e, l);
    // Looked up after the syllable is read, and not created when missing: an empty segment would
    // have no owner to offer.
    Segment* s = m->findSegment(SegmentType::ChordRest, e.tick());
    Element* owner = s ? s->element(l->track()) : nullptr;
    if (!owner && s) {
        // The syllable's own track is tried first, then the reader's track.
        owner = s->element(e.track());
    }
    if (owner && owner->isChordRest()) {
        static_cast<ChordRest*>(owner)->add(l);
    } else {
        // Nothing has taken the syllable, so it is still owned here.
        delete l;
    }
}

void MeasureReader114::readJump()
{
    Jump* j = new Jump(score);
    j->setTrack(e.track());
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "jumpTo") {
            j->setJumpTo(e.readElementText());
        } else if (tag == "playUntil") {
            j->setPlayUntil(e.readElementText());
        } else if (tag == "continueAt") {
            j->setContinueAt(e.readElementText());
        } else if (tag == "playRepeats") {
            j->setPlayRepeats(e.readBool());
        } else if (tag == "subtype") {
            // The old subtype is consumed and not used; the targets come from the other children.
            e.readInt();
        } else if (!j->TextBase::readProperties(e)) {
            e.unknown();
        }
    }
    m->add(j);
}

void MeasureReader114::readMarker()
{
    Marker* mk = new Marker(score);
    mk->setTrack(e.track());
    // A marker without a subtype counts as a segno.
    Marker::Type mt = Marker::Type::SEGNO;
    while (e.readNextStartElement()) {
        if (e.name() == "subtype") {
            const QString label = e.readElementText();
            mk->setLabel(label);
            mt = Marker::markerType(label);
        } else if (!mk->TextBase::readProperties(e)) {
            e.unknown();
        }
    }
    // The type is set after the loop, so that it does not depend on where the subtype stands among
    // the children.
    mk->setMarkerType(mt);
    // these show their symbol, not the old text
    if (mt == Marker::Type::SEGNO || mt == Marker::Type::CODA || mt == Marker::Type::VARCODA
        || mt == Marker::Type::CODETTA) {
        mk->setXmlText(QString());
        // Set again once the text is empty, so that the symbol can take the place of the text that
        // was just cleared.
        mk->setMarkerType(mt);
    }
    m->add(mk);
}

// Works out the tuplet's length after all children are read, since ratio and base length may come
// in either order. The tuplet is then registered with the reader, where nestTuplets and the final
// checks find it.
void MeasureReader114::readTuplet()
{
    Tuplet* t = new Tuplet(score);
    t->setTrack(e.track());
    t->setTick(e.tick());
    t->setParent(m);
    t->setId(e.intAttribute("id", 0));
    int baseLen = 0;
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "subtype") {
            e.skipCurrentElement();
        } else if (tag == "hasNumber") {
            t->setNumberType(e.readInt() ? Tuplet::NumberType::SHOW_NUMBER : Tuplet::NumberType::NO_TEXT);
        } else if (tag == "hasLine") {
            t->setHasBracket(e.readInt() != 0);
            t->setBracketType(Tuplet::BracketType::AUTO_BRACKET);
        } else if (tag == "baseLen") {
            const int len = e.readInt();
            // A length outside the range leaves baseLen at 0, and then the length from the ratio
            // below stands.
            if (e.inBounds("Tuplet baseLen", len, 1, 4 * Canzo::division)) {
                baseLen = len;
            }
        } else if (tag == "tick") {
            // Replaces the reader's tick, which was just a first guess.
            t->setTick(Fraction::fromTicks(e.readInt()));
        } else if (!readTupletProperties206(e, t)) {
            e.unknown();
        }
    }
    Fraction r = t->ratio();
    if (r != Fraction(1, 1)) {
        r = r.reduced();
    }
    const int baseDenominator = t->baseLen().fraction().denominator();
    if (r.denominator() > 0 && baseDenominator > 0) {
        // Ratio 6/4 reduces to 3/2; with an eighth as base this gives 2/8, reduced to 1/4.
        t->setTicks(Fraction(r.denominator(), baseDenominator).reduced());
    }
    // A length given in ticks overrides both the base length and the total computed above. The
    // total is the base times the ratio's denominator: for 3/2, two base notes.
    if (baseLen > 0) {
        TDuration d;
        d.setVal(baseLen);
        t->setBaseLen(d);
        TDuration full;
        full.setVal(baseLen * t->ratio().denominator());
        t->setTicks(full.fraction());
    }
    e.addTuplet(t);
}

// The file does not say which tuplets hold others: one that fits inside
// another of its voice becomes its child. A ratio numerator of 1 holds none.
void MeasureReader114::nestTuplets()
{
    // A copy of the list, so the loops do not depend on the reader's container.
    const QList<Tuplet*> tuplets = e.tuplets().values();
    for (Tuplet* outer : tuplets) {
        const int num = outer->ratio().numerator();
        // Also protects the division below, where num - 1 would be 0.
        if (num <= 1) {
            continue;
        }
        // The end is drawn in by 1/1920, so a tuplet that begins right where the outer one ends
        // does not count as inside it.
        const Fraction end = outer->tick() + outer->actualTicks() - Fraction(1, 1920);
        // Weighs the inner length by denominator / (numerator - 1); for 3/2 this is 2/2 = 1.
        const Fraction scale(outer->ratio().denominator(), num - 1);
        for (Tuplet* inner : tuplets) {
            // A tuplet that already has a parent is left with it, so none gets two.
            if (inner == outer || inner->tuplet() || inner->voice() != outer->voice()) {
                continue;
            }
            // Walks up from the outer tuplet. If the inner one is among its ancestors, nesting it
            // would close a circle, and walks like this one would not end.
            bool holdsOuter = false;
            for (const Tuplet* o = outer->tuplet(); o; o = o->tuplet()) {
                holdsOuter = holdsOuter || o == inner;
            }
            if (holdsOuter) {
                continue;
            }
            const auto& members = outer->elements();
            if (std::find(members.begin(), members.end(), inner) != members.end()) {
                continue;
            }
            // With an outer 3/2 tuplet from 0 lasting 1/2, the end is 959/1920. An inner one at 0
            // with ticks 1/4 ends at 1/4 and is nested; one starting at 1/2 is not.
            if (inner->tick() >= outer->tick() && inner->tick() < end
                && inner->tick() + inner->ticks() * scale < end) {
                inner->setTuplet(outer);
                outer->add(inner);
            }
        }
    }
}

// Must run after nestTuplets, because nested tuplets count as members here.
void MeasureReader114::startTupletsAtTheirMembers()
{
    // A std::function, since the lambda calls itself for nested tuplets. The result is the
    // earliest member's tick: a tuplet tagged at 0 with members at 1/4 and 1/3 starts at 1/4.
    // Without members it keeps its own tick.
    std::function<Fraction(Tuplet*)> start = [&start](Tuplet* t) {
        Fraction first = t->tick();
        bool any = false;
        for (DurationElement* member : t->elements()) {
            const Fraction at = member->type() == ElementType::TUPLET ? start(static_cast<Tuplet*>(member)) : member->tick();
            if (!any || at < first) {
                first = at;
                any = true;
            }
        }
        t->setTick(first);
        return first;
    };
    for (Tuplet* t : e.tuplets()) {
        // Starts from the outermost tuplets; nested ones are reached through the recursion.
        if (!t->tuplet()) {
            start(t);
        }
    }
}

void MeasureReader114::readStaffText(bool plainText)
{
    StaffText* t = new StaffText(score, Tid::STAFF);
    t->setTrack(e.track());
    // Cv:: is needed, as the member function of the same name hides the free one.
    Cv::readStaffText(t, e);
    // An empty plain text is discarded, while an empty staff text of the other kind is kept.
    if (plainText && t->empty()) {
        deleteReadElement206(e, t);
    } else {
        place(SegmentType::ChordRest, t);
    }
}

void MeasureReader114::readTempo()
{
    TempoText* tt = new TempoText(score);
    tt->setTrack(e.track());
    readTempoText(tt, e);
    place(SegmentType::ChordRest, tt);
}

void MeasureReader114::readDynamic()
{
    Dynamic* d = new Dynamic(score);
    d->setTrack(e.track());
    d->read(e);
    // The dynamic's type comes from its text, so this has to follow the read.
    d->setDynamicType(d->xmlText());
    place(SegmentType::ChordRest, d);
}

// Consumes the element without moving the current segment; returning true reports it as handled.
bool MeasureReader114::readSegmentWithoutCurrent()
{
    while (e.readNextStartElement()) {
        if (e.name() == "off1") {
            e.readDouble();
        } else {
            e.unknown();
        }
    }
    return true;
}

// Returning false leaves the element unread, so that the caller can still treat it as unknown.
bool MeasureReader114::readFormatChild()
{
    const QStringRef tag(e.name());
    if (tag == "Lyrics") {
        readLyrics();
    } else if (tag == "Harmony") {
        Harmony* h = new Harmony(score);
        h->setTrack(e.track());
        readHarmony114(e, h);
        place(SegmentType::ChordRest, h);
    } else if (tag == "FretDiagram" || tag == "TremoloBar" || tag == "Symbol"
               || tag == "RehearsalMark" || tag == "InstrumentChange" || tag == "StaffState") {
        Element* el = Element::name2Element(tag, score);
        if (!el) {
            return false;
        }
        if (el->type() == ElementType::SYMBOL) {
            // A symbol has the measure as its parent while it is read; place() then adds it to the
            // segment.
            el->setParent(m);
        }
        el->setTrack(e.track());
        el->read(e);
        place(SegmentType::ChordRest, el);
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Prepares the reader for this measure, reads the children, then runs repairs that need the whole
// measure. An unreadable "len" ends the call before the signature map is touched.
void readMeasure114(Measure* m, int staffIdx, XmlReader& e)
{
    Score* score = m->score();
    // The reader still holds tuplets from the previous measure. They are put in order before being
    // forgotten, so that ids in this measure do not meet old ones.
    for (Tuplet* t : e.tuplets()) {
        t->sortElements();
    }
    e.clearTuplets();
    e.setTrack(staffIdx * VOICES);
    m->createStaves(staffIdx);

    if (e.hasAttribute("tick")) {
        // File ticks are converted by the score first; the reader's offset is taken off
        // afterwards.
        e.setTick(score->fileTickToFraction(e.intAttribute("tick"), e) - e.tickOffset());
    }
    if (e.hasAttribute("len")) {
        Fraction len = m->ticks();
        if (!readOldMeasureLen(e, &len)) {
            return;
        }
        m->setTicks(len);
    }
    // The first entry holds the real length beside the nominal signature, the second returns to
    // the nominal one after the measure. A pickup of 1/4 in 4/4 gives (1/4, 4/4) at its start and
    // 4/4 at its end.
    score->sigmap()->add(m->tick().ticks(), SigEvent(m->ticks(), m->timesig(), 0));
    score->sigmap()->add(m->endTick().ticks(), SigEvent(m->timesig()));

    MeasureReader114 r(m, staffIdx, e);
    // Gives a breath that stands before the first chord a valid tick.
    r.lastTick = e.tick();
    while (e.readNextStartElement()) {
        if (!r.readChild()) {
            e.unknown();
        }
        if (e.error() != QXmlStreamReader::NoError) {
            // Leaves the loop on a reader error, but the steps below still run, so waiting grace
            // chords are deleted.
            break;
        }
    }
    // The order matters: nesting first, then start ticks taken from the members, then the check of
    // the finished tuplets.
    r.nestTuplets();
    r.startTupletsAtTheirMembers();
    e.checkTuplets();
    m->connectTremolo();
    // Grace chords still waiting have no main chord in this measure and no owner.
    qDeleteAll(r.graceNotes);
    reportOldMeasureRepairs(m, staffIdx, e);
}

}  // namespace Cv
