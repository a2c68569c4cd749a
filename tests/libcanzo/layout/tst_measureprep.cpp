// Preparing measures for spacing: beams formed from beam modes and groups,
// stems of two-chord tremolos, start-repeat bar lines, and ties joined to
// their end notes.

#include <gtest/gtest.h>

#include <cmath>

#include "marks/barline.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "signatures/groups.h"
#include "layout/measureprep.h"
#include "libcanzo/layoutfixture.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "notes/stem.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "undo/undo.h"
#include "undo/undocommands.h"

namespace tst_measureprep {

using namespace Cv;
using namespace CvTest;
using DT = TDuration::DurationType;
using Mode = Beam::Mode;

using MeasurePrepTest = LayoutFixture;

TEST_F(MeasurePrepTest, RestsBeamOnlyWhenAskedAndQuartersEndTheBeam)
{
    struct Case {
        const char* name;
        Mode restMode;   // for the rest in third place; Mode::INVALID: a quarter chord there
        const char* expected;
    };
    const Case cases[] = {
        { "rest auto", Mode::AUTO, "AA----" },
        { "rest mid", Mode::MID, "AAAA--" },
        { "quarter", Mode::INVALID, "AA-BB-" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        build();
        chord(DT::V_EIGHTH);
        chord(DT::V_EIGHTH);
        if (c.restMode == Mode::INVALID) {
            chord(DT::V_QUARTER);
            chord(DT::V_EIGHTH);
            chord(DT::V_EIGHTH);
        } else {
            rest(DT::V_EIGHTH, c.restMode);
            chord(DT::V_EIGHTH);
            chord(DT::V_QUARTER);
        }
        chord(DT::V_QUARTER);
        prepare();
        EXPECT_EQ(beams(), c.expected);
    }
}

TEST_F(MeasurePrepTest, ABeatIsTestedWithTheShortestValueAroundIt)
{
    // groups that break sixteenths on every beat and eighths nowhere
    const Groups everyBeatFor16ths { { 4, 0x200 }, { 8, 0x110 }, { 12, 0x200 }, { 16, 0x110 },
                                     { 20, 0x200 }, { 24, 0x110 }, { 28, 0x200 } };
    struct Case {
        const char* name;
        bool custom;
        std::vector<DT> values;
        const char* expected;
    };
    const std::vector<DT> eighthsAroundSixteenths { DT::V_EIGHTH, DT::V_EIGHTH, DT::V_16TH, DT::V_16TH,
                                                    DT::V_16TH, DT::V_16TH, DT::V_EIGHTH, DT::V_EIGHTH,
                                                    DT::V_QUARTER };
    const std::vector<DT> eighthsOnly { DT::V_EIGHTH, DT::V_EIGHTH, DT::V_EIGHTH, DT::V_EIGHTH,
                                        DT::V_EIGHTH, DT::V_EIGHTH, DT::V_QUARTER };
    const Case cases[] = {
        // beat 3 follows sixteenths: tested as a sixteenth, so a new beam
        { "eighths after sixteenths", true, eighthsAroundSixteenths, "AABBBBCC-" },
        { "eighths after eighths", true, eighthsOnly, "AAAAAA-" },
        // default 4/4: eighths on beat 2 after sixteenths on beat 1
        { "default grouping", false, { DT::V_16TH, DT::V_16TH, DT::V_16TH, DT::V_16TH, DT::V_EIGHTH, DT::V_EIGHTH,
                                       DT::V_QUARTER, DT::V_QUARTER }, "AAAABB--" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        build();
        if (c.custom) {
            timeSig->setGroups(everyBeatFor16ths);
        }
        for (DT d : c.values) {
            chord(d);
        }
        prepare();
        EXPECT_EQ(beams(), c.expected);
    }
}

TEST_F(MeasurePrepTest, AMeasureStartingMidBeamContinuesThePreviousBeam)
{
    struct Case {
        const char* name;
        bool endsWithQuarter;
        bool lineBreak;
        const char* expected;
    };
    const Case cases[] = {
        { "continued", false, false, "---AA|AA---" },
        { "after a line break", false, true, "---AA|BB---" },
        { "after a quarter", true, false, "----|AA---" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        build();
        chord(DT::V_QUARTER);
        chord(DT::V_QUARTER);
        chord(DT::V_QUARTER);
        if (c.endsWithQuarter) {
            chord(DT::V_QUARTER);
        } else {
            chord(DT::V_EIGHTH);
            chord(DT::V_EIGHTH);
        }
        chord(DT::V_EIGHTH, Mode::MID);
        chord(DT::V_EIGHTH);
        chord(DT::V_QUARTER);
        chord(DT::V_QUARTER);
        chord(DT::V_QUARTER);
        score->firstMeasure()->setLineBreak(c.lineBreak);
        prepare();
        EXPECT_EQ(beams(), c.expected);
    }
}

// A measure rest marked to go on with the beam around it is not beamed, and
// the next measure's beam does not reach back over it.
TEST_F(MeasurePrepTest, AMeasureRestIsNeverBeamed)
{
    build();
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_EIGHTH);
    chord(DT::V_EIGHTH);
    Chord* whole = chord(DT::V_WHOLE);
    chord(DT::V_EIGHTH, Mode::MID);
    chord(DT::V_EIGHTH);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    Segment* s = whole->segment();
    s->remove(whole);
    delete whole;
    Rest* r = new Rest(score.get(), TDuration(DT::V_MEASURE));
    r->setTicks(Fraction(4, 4));
    r->setTrack(0);
    r->setBeamMode(Mode::MID);
    s->add(r);
    prepare();
    EXPECT_EQ(beams(), "---AA|-|BB---");
    EXPECT_EQ(r->beam(), nullptr);
}

TEST_F(MeasurePrepTest, ABeamReachingTheMeasureEndSurvivesTheNextPass)
{
    // the last eighth of a measure begins a beam that the next measure goes on with
    build();
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_EIGHTH);
    Chord* last = chord(DT::V_EIGHTH, Mode::BEGIN);
    chord(DT::V_EIGHTH, Mode::MID);
    chord(DT::V_EIGHTH);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    prepare();
    EXPECT_EQ(beams(), "----A|AA---");
    const Beam* b = last->beam();
    ASSERT_TRUE(b);
    ASSERT_EQ(b->elements().front(), last);
    // laid out again, the measure's end keeps the beam for the next measure
    prepare();
    EXPECT_EQ(beams(), "----A|AA---");
    EXPECT_EQ(last->beam(), b);
}

// Without a time signature on the staff, the beam groups of a short bar come
// from the signature map: the first pass beams it as every later one does.
TEST_F(MeasurePrepTest, AShortBarWithoutTimeSignatureIsBeamedAlikeOnEveryPass)
{
    build();
    static_cast<Segment*>(timeSig->parent())->remove(timeSig);
    delete timeSig;
    timeSig = nullptr;
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    chord(DT::V_QUARTER);
    for (int i = 0; i < 6; ++i) {
        chord(DT::V_EIGHTH);
    }
    Measure* shortBar = score->lastMeasure();
    ASSERT_NE(shortBar, score->firstMeasure());
    shortBar->setTicks(Fraction(3, 4));
    ASSERT_EQ(score->staff(0)->timeSig(shortBar->tick()), nullptr);

    prepare();
    const std::string first = beams();
    prepare();
    EXPECT_EQ(beams(), first);
    EXPECT_EQ(first.substr(5).find('-'), std::string::npos) << first;
}

// Stems of a two-chord tremolo: chords built by hand, stems laid out.
class TremoloStemTest : public MeasurePrepTest
{
protected:
    Tremolo* pair(bool up1, bool up2, int move2 = 0)
    {
        build(2);
        Chord* c1 = chord(DT::V_QUARTER, Mode::AUTO, 64);
        Chord* c2 = chord(DT::V_QUARTER, Mode::AUTO, 64);
        c1->setStemDirection(up1 ? Direction::UP : Direction::DOWN);
        c2->setStemDirection(up2 ? Direction::UP : Direction::DOWN);
        c2->setStaffMove(move2);
        for (Chord* c : { c1, c2 }) {
            c->computeUp();
            c->layoutStem1();
            c->layoutStem();
        }
        Tremolo* tr = new Tremolo(score.get());
        tr->setTremoloType(TremoloType::C8);
        tr->setDurationType(TDuration(DT::V_QUARTER));
        tr->setChords(c1, c2);
        c1->add(tr);
        c2->setTremolo(tr);
        return tr;
    }
};

TEST_F(TremoloStemTest, TheStemEndingNearerItsNotesIsLengthened)
{
    struct Case {
        const char* name;
        bool up1;
        bool up2;
        int move2;
        double y1;   // stem ends in sp, negative for stems up
        double y2;
        double out1;
        double out2;
    };
    const Case cases[] = {
        { "up, second higher", true, true, 0, -3.5, -5.0, -4.0, -5.0 },
        { "up, first higher", true, true, 0, -5.0, -3.5, -5.0, -4.0 },
        { "down, second lower", false, false, 0, 3.5, 5.0, 4.0, 5.0 },
        { "down, first lower", false, false, 0, 5.0, 3.5, 5.0, 4.0 },
        { "within a space", true, true, 0, -3.5, -4.3, -3.5, -4.3 },
        { "opposite stems", true, false, 0, -3.5, 5.0, -3.5, 5.0 },
        { "moved to another staff", true, true, 1, -3.5, -5.0, -3.5, -5.0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fresh();
        Tremolo* tr = pair(c.up1, c.up2, c.move2);
        if (c.up1 == c.up2 && !c.move2) {
            // both stems at the same page y, so only the ends differ
            ASSERT_DOUBLE_EQ(tr->chord1()->stem()->pagePos().y(), tr->chord2()->stem()->pagePos().y());
        }
        const auto len = extendedStemLenWithTwoNoteTremolo(tr, c.y1 * sp, c.y2 * sp);
        EXPECT_NEAR(len.first, c.out1 * sp, 1e-9);
        EXPECT_NEAR(len.second, c.out2 * sp, 1e-9);
    }
}

TEST_F(TremoloStemTest, PreparationBringsTheStemEndsWithinOneSpace)
{
    // E4 and A4 with stems up: their natural ends lie 1.5 spaces apart
    build();
    Chord* c1 = chord(DT::V_QUARTER, Mode::AUTO, 64);
    Chord* c2 = chord(DT::V_QUARTER, Mode::AUTO, 69);
    chord(DT::V_HALF);
    Tremolo* tr = new Tremolo(score.get());
    tr->setTremoloType(TremoloType::C8);
    tr->setDurationType(TDuration(DT::V_QUARTER));
    c1->add(tr);
    prepare();
    ASSERT_EQ(tr->chord2(), c2);
    ASSERT_TRUE(c1->up() && c2->up());
    const double end1 = c1->stem()->pagePos().y() + c1->stem()->stemLen();
    const double end2 = c2->stem()->pagePos().y() + c2->stem()->stemLen();
    EXPECT_LE(std::abs(end1 - end2), sp + 1e-6);
    EXPECT_GT(c1->stem()->len(), c2->stem()->len());
}

TEST_F(TremoloStemTest, OpposedStemsHaveTheSameLengthOnEveryPass)
{
    // A4 up and C5 down: three strokes would need a longer stem on A4 only
    // if both stems went the same way
    build();
    Chord* c1 = chord(DT::V_QUARTER, Mode::AUTO, 69);
    Chord* c2 = chord(DT::V_QUARTER, Mode::AUTO, 72);
    chord(DT::V_HALF);
    Tremolo* tr = new Tremolo(score.get());
    tr->setTremoloType(TremoloType::C32);
    tr->setDurationType(TDuration(DT::V_QUARTER));
    c1->add(tr);
    prepare();
    ASSERT_EQ(tr->chord2(), c2);
    ASSERT_TRUE(c1->up());
    ASSERT_FALSE(c2->up());
    const double len1 = c1->stem()->len();
    const double len2 = c2->stem()->len();
    EXPECT_NEAR(len1, 3.5 * sp, 1e-9);
    prepare();
    EXPECT_DOUBLE_EQ(c1->stem()->len(), len1);
    EXPECT_DOUBLE_EQ(c2->stem()->len(), len2);
}

TEST_F(MeasurePrepTest, ARepeatStartGetsItsBarLineOnEveryStaff)
{
    build(2);
    for (int i = 0; i < 8; ++i) {
        chord(DT::V_QUARTER);
    }
    Measure* m2 = score->firstMeasure()->nextMeasure();
    m2->setRepeatStart(true);
    prepare();
    Segment* seg = m2->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1));
    ASSERT_TRUE(seg);
    for (int staffIdx = 0; staffIdx < 2; ++staffIdx) {
        const Element* e = seg->element(staffIdx * 4);
        ASSERT_TRUE(e && e->type() == ElementType::BAR_LINE) << staffIdx;
        EXPECT_EQ(static_cast<const BarLine*>(e)->barLineType(), BarLineType::START_REPEAT);
        EXPECT_GT(e->width(), 0.0);
    }
    EXPECT_FALSE(score->firstMeasure()->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1)));

    m2->setRepeatStart(false);
    prepare();
    EXPECT_FALSE(m2->findSegmentR(SegmentType::StartRepeatBarLine, Fraction(0, 1)));
}

TEST_F(MeasurePrepTest, ConnectTiesJoinsOrDropsTiesWithoutEnd)
{
    struct Case {
        int nextPitch;
        bool silent;
        bool kept;
        bool joined;
    };
    const Case cases[] = {
        { 71, false, true, true },
        { 72, true, true, false },
        { 72, false, false, false },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.nextPitch << " silent " << c.silent);
        fresh();
        build();
        Chord* c1 = chord(DT::V_QUARTER);
        Chord* c2 = chord(DT::V_QUARTER, Mode::AUTO, c.nextPitch);
        Note* n1 = c1->notes()[0];
        Tie* tie = new Tie(score.get());
        n1->add(tie);
        ASSERT_EQ(n1->tieFor(), tie);
        ASSERT_EQ(tie->endNote(), nullptr);
        score->connectTies(c.silent);
        EXPECT_EQ(n1->tieFor() != nullptr, c.kept);
        if (c.joined) {
            EXPECT_EQ(tie->endNote(), c2->notes()[0]);
            EXPECT_EQ(c2->notes()[0]->tieBack(), tie);
        } else if (c.kept) {
            EXPECT_EQ(tie->endNote(), nullptr);
        }
        EXPECT_EQ(c2->notes()[0]->tieBack() != nullptr, c.joined);
    }
}

// A tie that an undo step holds, left without an end inside a later
// command: it is dropped through undo, so undo gives it back and the step
// that added it still undoes and redoes.
TEST_F(MeasurePrepTest, ATieDroppedInsideACommandComesBackWithUndo)
{
    fresh();
    build();
    Chord* c1 = chord(DT::V_QUARTER);
    chord(DT::V_QUARTER, Mode::AUTO, 72);
    Note* n1 = c1->notes()[0];
    Tie* tie = new Tie(score.get());
    tie->setStartNote(n1);
    tie->setTrack(n1->track());
    UndoStack* stack = score->undoStack();
    stack->beginMacro(score.get());
    score->undo(new AddElement(tie));
    stack->endMacro(false);
    ASSERT_EQ(n1->tieFor(), tie);

    stack->beginMacro(score.get());
    score->connectTies(false);
    stack->endMacro(false);
    EXPECT_EQ(n1->tieFor(), nullptr);

    struct Step {
        bool undo;
        bool tied;
    };
    const Step steps[] = { { true, true }, { true, false }, { false, true }, { false, false } };
    for (const Step& st : steps) {
        if (st.undo) {
            stack->undo(nullptr);
        } else {
            stack->redo(nullptr);
        }
        ASSERT_EQ(n1->tieFor(), st.tied ? tie : nullptr) << (st.undo ? "undo" : "redo");
    }
}

}  // namespace tst_measureprep
