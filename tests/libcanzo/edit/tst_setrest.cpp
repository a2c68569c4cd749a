#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "libcanzo/measurecmdfixture.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"

namespace tst_setrest {

using namespace CvTest;

// Measures of an empty staff (voice 1 filled by the command under test).
class SetRest : public MeasureCmdFixture
{
protected:
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        addPart(1);
    }

    void measures(std::initializer_list<Fraction> lens, std::initializer_list<Fraction> sigs = {})
    {
        auto sig = sigs.begin();
        for (const Fraction& l : lens) {
            appendMeasure(l, sig != sigs.end() ? *sig++ : Fraction(0, 1));
        }
        score->fixTicks();
    }
};

TEST_F(SetRest, SplitsByBarLinesAndBeats)
{
    struct Case {
        const char* name;
        Fraction first;       // length of the first measure (nominal 4/4)
        Fraction tick;
        Fraction len;
        bool dots;
        const char* m1;
        const char* m2;
    };
    const Case cases[] = {
        { "whole ordinary measure", { 4, 4 }, { 0, 1 }, { 4, 4 }, false, "0:R 1m", "" },
        { "crosses into a full measure", { 4, 4 }, { 1, 4 }, { 7, 4 }, false, "1/4:R 1/4, 1/2:R 1/2", "0:R 1m" },
        { "crosses into part of a measure", { 4, 4 }, { 3, 4 }, { 2, 4 }, false, "3/4:R 1/4", "0:R 1/4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        measures({ c.first, { 4, 4 } }, { { 4, 4 }, { 4, 4 } });
        begin();
        Rest* r = score->setRest(c.tick, 0, c.len, c.dots, nullptr, true);
        end();
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->tick(), c.tick);
        EXPECT_EQ(voice(measure(0), 0), c.m1);
        EXPECT_EQ(voice(measure(1), 0), c.m2);
        undo();
        EXPECT_EQ(voice(measure(0), 0), "");
        EXPECT_EQ(voice(measure(1), 0), "");
        redo();
        EXPECT_EQ(voice(measure(0), 0), c.m1);
    }
}

TEST_F(SetRest, PickupFollowsTheBeats)
{
    measures({ { 3, 4 }, { 4, 4 } }, { { 4, 4 }, { 4, 4 } });
    measure(0)->setIrregular(true);
    begin();
    score->setRest(Fraction(0, 1), 0, Fraction(3, 4), false, nullptr, true);
    end();
    // the pickup is the end of a 4/4 bar: beats 2 to 4
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/2");
}

TEST_F(SetRest, EmptyUpperVoiceIsSkippedAtAMeasureStart)
{
    measures({ { 4, 4 }, { 4, 4 } });
    putChord(score.get(), Fraction(3, 2), 1, DT::V_QUARTER, { 60 });
    begin();
    // voice 2 holds nothing in the first measure: its share stays empty
    Rest* r = score->setRest(Fraction(0, 1), 1, Fraction(3, 2), false, nullptr, true);
    end();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(voice(measure(0), 1), "");
    EXPECT_EQ(voice(measure(1), 1), "0:R 1/2, 1/2:C 1/4");
}

TEST_F(SetRest, TupletRoomIsFilledShortestFirst)
{
    measures({ { 4, 4 } });
    Tuplet* t = triplet();
    begin();
    // three eighths of room; more is asked for
    Rest* r = score->setRest(Fraction(0, 1), 0, Fraction(1, 1), false, t, true);
    end();
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->tuplet(), t);
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/8, 1/12:R 1/4");
    EXPECT_EQ(t->elements().size(), 2u);
    undo();
    EXPECT_EQ(voice(measure(0), 0), "");
    // the undone step owns the emptied tuplet
    EXPECT_TRUE(t->elements().empty());
}

TEST_F(SetRest, LocalTimeSignatureFillsInStaffTime)
{
    measures({ { 4, 4 } });
    Segment* s = measure(0)->getSegment(SegmentType::TimeSig, Fraction(0, 1));
    TimeSig* ts = new TimeSig(score.get());
    ts->setSig(Fraction(2, 4));
    ts->setStretch(Fraction(1, 2));
    ts->setTrack(0);
    s->add(ts);
    begin();
    // three eighths of staff time from the second quarter of the measure
    score->setRest(Fraction(1, 4), 0, Fraction(3, 8), false, nullptr, true);
    end();
    EXPECT_EQ(voice(measure(0), 0), "1/4:R 1/8, 1/2:R 1/4");
}

// Two 4/4 measures with end bar line segments: rests of a quarter, a quarter
// and a half in the first, a quarter chord and rests in the second.
class FullMeasureRest : public MeasureCmdFixture
{
protected:
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
        putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER);
        putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
        putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
        putChord(score.get(), Fraction(1, 1), 0, DT::V_QUARTER, { 60 });
        putRest(score.get(), Fraction(5, 4), 0, DT::V_QUARTER);
        putRest(score.get(), Fraction(3, 2), 0, DT::V_HALF);
        for (int m = 0; m < 2; ++m) {
            measure(m)->getSegmentR(SegmentType::EndBarLine, measure(m)->ticks());
        }
    }

    Segment* seg(int m, const Fraction& rtick) { return measure(m)->findSegmentR(SegmentType::ChordRest, rtick); }

    static constexpr const char* first = "0:R 1/4, 1/4:R 1/4, 1/2:R 1/2";
    static constexpr const char* second = "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2";
};

TEST_F(FullMeasureRest, RangeMakesOnlyMeasuresOfRestsWholeMeasureRests)
{
    struct Case {
        const char* name;
        int startMeasure;
        Fraction startRtick;
        const char* m0;
    };
    const Case cases[] = {
        { "from a measure start", 0, { 0, 1 }, "0:R 1m" },
        { "from inside a measure", 0, { 1, 4 }, first },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        score->selection().setRange(seg(c.startMeasure, c.startRtick), nullptr, 0, 1);
        begin();
        score->cmdFullMeasureRest();
        end();
        EXPECT_EQ(voice(measure(0), 0), c.m0);
        EXPECT_EQ(voice(measure(1), 0), second);
        undo();
        EXPECT_EQ(voice(measure(0), 0), first);
    }
}

TEST_F(FullMeasureRest, SelectedRestOrInputPositionGivesItsMeasure)
{
    // a rest at the measure's start stands for the measure; the new rest is
    // selected (through the named command, which brackets itself)
    score->select(measure(0)->findChordRest(Fraction(0, 1), 0));
    EditData ed;
    score->cmd("full-measure-rest", ed);
    EXPECT_EQ(voice(measure(0), 0), "0:R 1m");
    EXPECT_EQ(score->selection().element(), measure(0)->findChordRest(Fraction(0, 1), 0));

    // a rest off the measure's start does nothing
    score->select(measure(1)->findChordRest(Fraction(5, 4), 0));
    begin();
    score->cmdFullMeasureRest();
    end();
    EXPECT_EQ(voice(measure(1), 0), second);

    // in note entry an empty second voice gets its rest too
    score->inputState().setNoteEntryMode(true);
    score->inputState().setTrack(1);
    score->inputState().setSegment(seg(1, Fraction(0, 1)));
    begin();
    score->cmdFullMeasureRest();
    end();
    EXPECT_EQ(voice(measure(1), 1), "0:R 1m");
    EXPECT_EQ(voice(measure(1), 0), second);
}

}  // namespace tst_setrest
