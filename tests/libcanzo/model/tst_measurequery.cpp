// Read-only questions about a measure: empty staves, rests, voices, shown
// staves, the end bar line and the accidental in force at a position.

#include <gtest/gtest.h>

#include <memory>
#include <random>

#include "notes/accidental.h"
#include "marks/barline.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "model/mstaff.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "notes/rest.h"
#include "libcanzo/scorefixture.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "spanners/tie.h"
#include "core/utils.h"

namespace tst_measurequery {

using namespace Cv;

using DT = TDuration::DurationType;

// Scores of one part whose first measure, m[0], is filled by the helpers below. A track number is
// staff * 4 + voice, so track 4 is the first voice of the second staff.
class MeasureQuery : public CvTest::ScoreFixture
{
protected:
    void build(int staves, int measures = 1)
    {
        addPart(staves);
        for (int i = 0; i < measures; ++i) {
            m.push_back(appendMeasure());
        }
    }

    // Adds a rest to the chord-rest segment at t in the first measure. A V_MEASURE rest has no
    // length of its own and takes that of the measure, so build() must have run before.
    Rest* rest(const Fraction& t, int track, DT d = DT::V_QUARTER, bool gap = false)
    {
        Rest* r = new Rest(score.get());
        r->setTrack(track);
        r->setDurationType(d);
        r->setTicks(d == DT::V_MEASURE ? m[0]->ticks() : TDuration(d).fraction());
        // A gap rest is what isOnlyDeletedRests() counts as deleted content.
        r->setGap(gap);
        m[0]->getSegment(SegmentType::ChordRest, t)->add(r);
        return r;
    }

    // The chord is a quarter with one note. t is a score tick, which equals the position in the
    // measure because m[0] starts at 0.
    Chord* chord(const Fraction& t, int track, int pitch = 60, int tpc = 14)
    {
        Chord* c = new Chord(score.get());
        c->setTrack(track);
        c->setDurationType(DT::V_QUARTER);
        c->setTicks(Fraction(1, 4));
        Note* n = new Note(score.get());
        n->setTrack(track);
        n->setPitch(pitch, tpc, tpc);
        c->add(n);
        m[0]->getSegment(SegmentType::ChordRest, t)->add(c);
        return c;
    }

    // An element made with just a type and a track is enough here, as emptiness is judged by type,
    // track, visibility and the system flag. It always goes to the segment at the start of the
    // measure.
    Element* annotation(ElementType t, int track)
    {
        Element* e = new CvTest::TestElement(score.get(), t);
        e->setTrack(track);
        m[0]->getSegment(SegmentType::ChordRest, Fraction(0, 1))->add(e);
        return e;
    }

    // Measures in score order, filled by build(); the helpers write to index 0 only.
    std::vector<Measure*> m;
};

TEST_F(MeasureQuery, StaffIsEmptyWithRestsAndNoVisibleAnnotation)
{
    build(2);
    rest(Fraction(0, 1), 0, DT::V_MEASURE);
    EXPECT_TRUE(m[0]->isEmpty(0));
    // Track 1 is the second voice of staff 0, so an annotation in any voice of the staff counts,
    // not just one in the first.
    Element* text = annotation(ElementType::STAFF_TEXT, 1);
    EXPECT_FALSE(m[0]->isEmpty(0));
    text->setVisible(false);
    EXPECT_TRUE(m[0]->isEmpty(0));
    // Neither a fermata nor a text flagged as belonging to the system makes the staff non-empty,
    // though both are visible and on its track.
    annotation(ElementType::FERMATA, 0);
    annotation(ElementType::SYSTEM_TEXT, 0)->setSystemFlag(true);
    EXPECT_TRUE(m[0]->isEmpty(0));
    // the other staff's text
    annotation(ElementType::STAFF_TEXT, 4);
    EXPECT_TRUE(m[0]->isEmpty(0));
    chord(Fraction(1, 4), 2);
    EXPECT_FALSE(m[0]->isEmpty(0));
}

// Notes of the lower staff of a piano part moved up make the upper one non-empty.
TEST_F(MeasureQuery, CrossStaffChordFillsTheStaffItIsMovedTo)
{
    build(2);
    Chord* c = chord(Fraction(0, 1), 4);
    EXPECT_TRUE(m[0]->isEmpty(0));
    // The chord keeps track 4, but a move of -1 shows it on staff 0, and that is where it must
    // count.
    c->setStaffMove(-1);
    EXPECT_FALSE(m[0]->isEmpty(0));
}

TEST_F(MeasureQuery, EmptyMeasureHoldsRestsAtOnePositionAtMost)
{
    build(2);
    rest(Fraction(0, 1), 0, DT::V_MEASURE);
    // Both measure rests share the one segment at position 0, so the measure still has rests at a
    // single position.
    rest(Fraction(0, 1), 4, DT::V_MEASURE);
    EXPECT_TRUE(m[0]->empty());
    EXPECT_TRUE(m[0]->isFullMeasureRest());
    // The irregular flag alone is enough to make empty() false, with the same rests in place.
    m[0]->setIrregular(true);
    EXPECT_FALSE(m[0]->empty());
    m[0]->setIrregular(false);
    // This rest opens a second position at 2/4, which ends the emptiness even though no note was
    // added.
    rest(Fraction(2, 4), 5);
    EXPECT_FALSE(m[0]->empty());
}

TEST_F(MeasureQuery, FullMeasureRestNeedsMeasureRestsEverywhere)
{
    build(2);
    rest(Fraction(0, 1), 0, DT::V_MEASURE);
    EXPECT_TRUE(m[0]->isFullMeasureRest());
    // The rest sits at the same position as the other one, so only its duration type makes the
    // answer change.
    rest(Fraction(0, 1), 4, DT::V_QUARTER);
    EXPECT_FALSE(m[0]->isFullMeasureRest());
}

TEST_F(MeasureQuery, RestsVoicesAndDeletedContentByTrack)
{
    build(2);
    rest(Fraction(0, 1), 0);
    chord(Fraction(1, 4), 0);
    rest(Fraction(0, 1), 1, DT::V_QUARTER, true);
    rest(Fraction(1, 4), 1, DT::V_QUARTER, true);
    rest(Fraction(0, 1), 2, DT::V_QUARTER, true);
    rest(Fraction(1, 4), 2);
    // Track 0 has a chord, track 1 only gap rests, track 2 one gap and one ordinary rest. Track 3
    // holds nothing, so both rest questions are true for lack of a counterexample while hasVoice()
    // is false. Two staves end at track 7, and track 8 beyond them answers like an empty one.
    const struct { int track; bool onlyRests; bool onlyDeleted; bool voice; } rows[] = {
        { 0, false, false, true },
        { 1, true, true, true },
        { 2, true, false, true },
        { 3, true, true, false },
        { 8, true, true, false },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(m[0]->isOnlyRests(r.track), r.onlyRests) << r.track;
        EXPECT_EQ(m[0]->isOnlyDeletedRests(r.track), r.onlyDeleted) << r.track;
        EXPECT_EQ(m[0]->hasVoice(r.track), r.voice) << r.track;
    }
}

TEST_F(MeasureQuery, VisibleAndStemless)
{
    build(2);
    EXPECT_TRUE(m[0]->visible(1));
    // Index 2 is past the last of the two staves and gives false.
    EXPECT_FALSE(m[0]->visible(2));
    m[0]->setStaffVisible(1, false);
    EXPECT_FALSE(m[0]->visible(1));
    m[0]->setStaffVisible(1, true);
    // a cutaway staff is hidden in a measure without music
    score->staff(1)->setCutaway(true);
    EXPECT_FALSE(m[0]->visible(1));
    // The chord on track 4 is music on staff 1, which brings the cutaway staff back.
    chord(Fraction(0, 1), 4);
    EXPECT_TRUE(m[0]->visible(1));

    // a system hides a staff it does not show
    System system(score.get());
    system.addStaves(2);
    system.appendMeasure(m[0]);
    system.staff(0)->setShow(false);
    EXPECT_FALSE(m[0]->visible(0));
    // The system is a local object and the measure outlives it, so the parent link must go before
    // the test ends.
    m[0]->setParent(nullptr);

    EXPECT_FALSE(m[0]->stemless(0));
    // A staff is stemless by the measure's own flag, or, as for staff 1 below, by the staff type
    // in force there.
    m[0]->setStaffStemless(0, true);
    EXPECT_TRUE(m[0]->stemless(0));
    score->staff(1)->staffType(Fraction(0, 1))->setStemless(true);
    EXPECT_TRUE(m[0]->stemless(1));
}

TEST_F(MeasureQuery, EndBarLineQueries)
{
    build(1);
    // With no end bar line at all, the type falls back to NORMAL and the visibility to true.
    EXPECT_FALSE(m[0]->endBarLine());
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::NORMAL);
    EXPECT_TRUE(m[0]->endBarLineVisible());
    BarLine* bl = new BarLine(score.get());
    bl->setTrack(0);
    bl->setBarLineType(BarLineType::END);
    bl->setVisible(false);
    // The R variant takes a position relative to the measure, here 4/4, its end.
    m[0]->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4))->add(bl);
    EXPECT_EQ(m[0]->endBarLine(), bl);
    EXPECT_EQ(m[0]->endBarLineType(), BarLineType::END);
    EXPECT_FALSE(m[0]->endBarLineVisible());
}

// The lookups by position against a walk from the first segment, for a
// seeded run of questions at every position, between which segments of
// every kind are added (several chord-rest segments at one position among
// them) and taken out, some of them into the next measure.
TEST_F(MeasureQuery, SegmentLookupsAgreeWithAWalkFromTheStart)
{
    // The second measure starts without added chords and receives the segments taken out of the
    // first.
    build(1, 2);
    // The first eight kinds are used for adding segments. The last two appear only in questions;
    // the combined HeaderClef | Clef value must find a segment of either kind.
    const SegmentType kinds[] = { SegmentType::BeginBarLine, SegmentType::HeaderClef, SegmentType::KeySig,
                                  SegmentType::TimeSig, SegmentType::Clef, SegmentType::Breath,
                                  SegmentType::ChordRest, SegmentType::EndBarLine,
                                  SegmentType::HeaderClef | SegmentType::Clef, SegmentType::BarLineType };
    // Reference answer for the segment lookups: the first match in list order, which decides
    // between several segments at one position.
    const auto walkFind = [](const Measure* ms, SegmentType st, const Fraction& rt) -> Segment* {
        for (Segment* s = ms->first(); s; s = s->next()) {
            if (s->rtick() == rt && s->isType(st)) {
                return s;
            }
        }
        return nullptr;
    };
    // the first chord or rest of the track at rt, and the last chord
    const auto walkChordRest = [](const Measure* ms, const Fraction& rt, int track, bool lastChord) -> Element* {
        Element* found = nullptr;
        for (Segment* s = ms->first(); s; s = s->next()) {
            Element* e = s->rtick() == rt ? s->element(track) : nullptr;
            // Without lastChord a rest or a chord ends the walk at once. With it rests are passed
            // over and the walk goes on, so a later chord at the same position replaces an earlier
            // one.
            if (e && (e->type() == ElementType::CHORD || (!lastChord && e->type() == ElementType::REST))) {
                found = e;
                if (!lastChord) {
                    break;
                }
            }
        }
        return found;
    };
    // The fixed seed makes each run ask the same questions, so a step number reported by a failure
    // can be reproduced.
    std::mt19937 random(20240611);
    // Gives -6/128 to 133/128, thus also positions before the start and past the end at 128/128.
    // Odd numerators fall between the 64ths on which segments are placed: a draw of 7 gives 1/128,
    // where nothing may be found.
    const auto position = [&random]() { return Fraction(int(random() % 140) - 6, 128); };
    for (int i = 0; i < 64; ++i) {
        // Every third 64th is left out, so lookups meet holes as well as hits from the start;
        // position 0 is one of the holes.
        if (i % 3) {
            chord(Fraction(i, 64), int(random() % 2));
        }
    }
    m[0]->getSegmentR(SegmentType::EndBarLine, m[0]->ticks());
    int moved = 0;
    for (int step = 0; step < 6000; ++step) {
        SCOPED_TRACE(step);
        // 0 adds a segment and 1 moves one out; the other eight values ask. A 1 also becomes a
        // question when the first measure has eight segments or fewer, so it never runs empty.
        const unsigned op = random() % 10;
        if (op == 0) {
            const Fraction rt = Fraction(int(random() % 65), 64);
            const SegmentType st = kinds[random() % 8];
            if (st == SegmentType::ChordRest && random() % 2) {
                // Constructing the segment directly puts another one at rt even if a chord-rest
                // segment is already there, which getSegmentR() would not do.
                Segment* s = new Segment(m[0], st, rt);
                m[0]->add(s);
                // About half of these segments stay without an element, so a lookup by track has
                // to go past them to a later segment at the same position.
                if (random() % 2) {
                    Rest* r = new Rest(score.get());
                    r->setTrack(int(random() % 2));
                    r->setDurationType(DT::V_QUARTER);
                    r->setTicks(Fraction(1, 4));
                    s->add(r);
                }
            } else {
                m[0]->getSegmentR(st, rt);
            }
        } else if (op == 1 && m[0]->segments().size() > 8) {
            // The index is below the segment count, so the walk below stops on a segment before
            // the end of the list.
            int at = int(random() % unsigned(m[0]->segments().size()));
            Segment* s = m[0]->first();
            while (at--) {
                s = s->next();
            }
            // The segment leaves the first measure before it gets its new parent and joins the
            // second. It keeps its relative position and its elements, so the second measure
            // gathers segments in random order.
            m[0]->remove(s);
            s->setParent(m[1]);
            m[1]->add(s);
            ++moved;
        } else {
            const Fraction rt = position();
            const SegmentType st = kinds[random() % 10];
            // Four of five questions go to the first measure, the rest to the second.
            Measure* ms = m[random() % 5 ? 0 : 1];
            ASSERT_EQ(ms->findSegmentR(st, rt), walkFind(ms, st, rt)) << rt.print().toStdString();
            // tick2segment() and the two chord lookups take score ticks, hence the added measure
            // start; it matters for the second measure, which does not start at 0.
            ASSERT_EQ(ms->tick2segment(ms->tick() + rt, st), walkFind(ms, st, rt)) << rt.print().toStdString();
            const int track = int(random() % 2);
            ASSERT_EQ(ms->findChordRest(ms->tick() + rt, track), walkChordRest(ms, rt, track, false));
            ASSERT_EQ(ms->findChord(ms->tick() + rt, track), walkChordRest(ms, rt, track, true));
        }
    }
    // Guards the test itself: about 600 of the 6000 steps draw a move, and without enough of them
    // the second measure would hardly be tested.
    EXPECT_GT(moved, 100);
    for (const Measure* ms : m) {
        for (const Segment* s = ms->first(); s && s->next(); s = s->next()) {
            // Equal positions are allowed, since several segments may share one.
            ASSERT_LE(s->rtick(), s->next()->rtick());
            ASSERT_EQ(s->next()->prev(), s);
        }
    }
}

TEST_F(MeasureQuery, MultiMeasureRestOfACoveredMeasure)
{
    build(1, 3);
    // The test owns this measure, so the score's link to it is cleared at the end to prevent a
    // second deletion.
    std::unique_ptr<Measure> mm(new Measure(score.get()));
    m[0]->setMMRest(mm.get());
    // A count of -1 marks a measure as covered by an earlier multi-measure rest. Only m[0] holds
    // the pointer, so the answer for m[2] has to come from there.
    m[1]->setMMRestCount(-1);
    m[2]->setMMRestCount(-1);
    EXPECT_EQ(m[2]->mmRest1(), mm.get());
    EXPECT_EQ(m[0]->mmRest1(), mm.get());
    // With a count of 0 the measure is not covered and stands for itself.
    m[2]->setMMRestCount(0);
    EXPECT_EQ(m[2]->mmRest1(), m[2]);
    // the score deletes the multi-measure rests of its measures
    m[0]->setMMRest(nullptr);
}

TEST_F(MeasureQuery, StaffBoxInPageCoordinates)
{
    build(2);
    Page page(score.get());
    System system(score.get());
    system.setParent(&page);
    system.addStaves(2);
    system.staff(1)->setbbox(QRectF(0.0, 200.0, 1000.0, 99.0));
    system.setPos(30.0, 500.0);
    system.appendMeasure(m[0]);
    m[0]->setPos(100.0, 0.0);
    m[0]->setbbox(QRectF(0.0, 0.0, 250.0, 400.0));
    // Horizontally the measure decides: x = 30 + 100 = 130 and width 250. Vertically the staff
    // does: y = 500 + 200 = 700 and height 99, not the measure's 400.
    EXPECT_EQ(m[0]->staffabbox(1), QRectF(130.0, 700.0, 250.0, 99.0));
    // Unlinks the measure from the local system before that is destroyed.
    m[0]->setParent(nullptr);
}

// F# then F: the second F carries the sharp of the first one, unless the
// first is tied over the bar line without showing an accidental.
TEST_F(MeasureQuery, AccidentalInForceBeforeANote)
{
    build(1);
    const int fSharpTpc = 20;
    Chord* first = chord(Fraction(0, 1), 0, 66, fSharpTpc);
    Chord* second = chord(Fraction(1, 4), 0, 66, fSharpTpc);
    Note* n1 = first->notes().front();
    Note* n2 = second->notes().front();
    // The answer is the state before the note, so the note's own sharp does not count.
    EXPECT_EQ(m[0]->findAccidental(n1), AccidentalVal::NATURAL);
    EXPECT_EQ(m[0]->findAccidental(n2), AccidentalVal::SHARP);

    Tie tie(score.get());
    // Now the first note is tied back and shows no accidental, so its sharp no longer carries to
    // the second.
    n1->setTieBack(&tie);
    EXPECT_EQ(m[0]->findAccidental(n2), AccidentalVal::NATURAL);
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::SHARP);
    // A shown accidental counts even on a tied note.
    n1->add(a);
    EXPECT_EQ(m[0]->findAccidental(n2), AccidentalVal::SHARP);
    // The tie is a local object, so the note must not keep pointing to it.
    n1->setTieBack(nullptr);

    // by staff line: the line of the F in a treble staff
    const int line = relStep(66, fSharpTpc, ClefType::G);
    bool error = false;
    Segment* s2 = m[0]->findSegmentR(SegmentType::ChordRest, Fraction(1, 4));
    EXPECT_EQ(m[0]->findAccidental(s2, 0, line, error), AccidentalVal::SHARP);
    EXPECT_FALSE(error);
    // The neighbouring line has no altered note before this segment and stays natural.
    EXPECT_EQ(m[0]->findAccidental(s2, 0, line - 1, error), AccidentalVal::NATURAL);
    Segment* s1 = m[0]->findSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    // The chord in the given segment is not counted, only what comes before it.
    EXPECT_EQ(m[0]->findAccidental(s1, 0, line, error), AccidentalVal::NATURAL);
}

}  // namespace tst_measurequery
