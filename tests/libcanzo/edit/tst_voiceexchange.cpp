#include <gtest/gtest.h>

#include "core/canzo.h"
#include "edit/editdata.h"
#include "libcanzo/linkedscorefixture.h"

namespace tst_voiceexchange {

using namespace CvTest;

class VoiceExchange : public LinkedScoreFixture
{
protected:
    // Two 4/4 measures on one staff: voice 1 holds a half chord and a half
    // rest in the first, a measure rest in the second.
    void SetUp() override
    {
        LinkedScoreFixture::SetUp();
        build(1, { Fraction(1, 1), Fraction(1, 1) }, {}, false);
        putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
        putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
        putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    }

    // A range over measure m (staff 0) only.
    void selectMeasure(int m)
    {
        Segment* s = measure(m)->first(SegmentType::ChordRest);
        Measure* next = measure(m)->nextMeasure();
        score->selection().setRange(s, next ? next->first(SegmentType::ChordRest) : nullptr, 0, 1);
    }

    // The chord at the start of the first measure in track.
    Chord* chordAt(int track) const
    {
        return static_cast<Chord*>(measure(0)->findChordRest(Fraction(0, 1), track));
    }

    void run(const char* name)
    {
        EditData ed;
        score->cmd(QString(name), ed);
    }

    void TearDown() override
    {
        Canzo::_error = 0;
        LinkedScoreFixture::TearDown();
    }
};

TEST_F(VoiceExchange, EmptySecondVoiceLeavesRestsInTheFirst)
{
    selectMeasure(0);
    const int steps = score->undoStack()->count();
    run("voice-x12");
    EXPECT_EQ(voice(measure(0), 1), "0:C 1/2, 1/2:R 1/2");
    EXPECT_EQ(voice(measure(0), 0), "0:R 1m");
    // the range ends at the bar line: the next measure is untouched
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    EXPECT_EQ(voice(measure(1), 1), "");
    EXPECT_EQ(score->undoStack()->count(), steps + 1);

    undo();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/2, 1/2:R 1/2");
    EXPECT_EQ(voice(measure(0), 1), "");
    redo();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1m");
}

// Voice 2 with a gap rest: exchanged into voice 1 the gap becomes a
// visible rest, and voice 1's holes are filled.
TEST_F(VoiceExchange, GapRestsBecomeVisibleInVoiceOne)
{
    putChord(score.get(), Fraction(1, 4), 1, DT::V_QUARTER, { 67 });
    putRest(score.get(), Fraction(1, 2), 1, DT::V_QUARTER)->setGap(true);
    selectMeasure(0);
    run("voice-x12");
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:C 1/4, 1/2:R 1/4, 3/4:R 1/4");
    for (const Fraction& t : { Fraction(1, 2), Fraction(3, 4) }) {
        Element* r = measure(0)->findChordRest(t, 0);
        ASSERT_NE(r, nullptr);
        EXPECT_FALSE(static_cast<Rest*>(r)->isGap());
    }
    EXPECT_EQ(voice(measure(0), 1), "0:C 1/2, 1/2:R 1/2");
}

TEST_F(VoiceExchange, WithoutARangeNothingChanges)
{
    score->select(measure(0)->findChordRest(Fraction(0, 1), 0));
    const int steps = score->undoStack()->count();
    run("voice-x12");
    EXPECT_EQ(Canzo::_error, 6);
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/2, 1/2:R 1/2");
    EXPECT_EQ(score->undoStack()->count(), steps);
}

// A part score carrying only voice 1 of the staff gets a copy of the
// exchanged voice instead of an exchange; a full part follows the master.
TEST_F(VoiceExchange, PartScoresFollow)
{
    putChord(score.get(), Fraction(0, 1), 1, DT::V_WHOLE, { 72 });
    Score* full = addPartScore({ 0 }, false);
    linkedChord(full, Fraction(0, 1), 0, DT::V_HALF, { 60 }, chordAt(0));
    putRest(full, Fraction(1, 2), 0, DT::V_HALF)->linkTo(measure(0)->findChordRest(Fraction(1, 2), 0));
    linkedChord(full, Fraction(0, 1), 1, DT::V_WHOLE, { 72 }, chordAt(1));
    putRest(full, Fraction(1, 1), 0, DT::V_MEASURE)->linkTo(measure(1)->findChordRest(Fraction(1, 1), 0));

    Score* voiceOne = addPartScore({ 0 }, false);
    QMultiMap<int, int> only;
    only.insert(0, 0);
    voiceOne->excerpt()->setTracks(only);
    linkedChord(voiceOne, Fraction(0, 1), 0, DT::V_HALF, { 60 }, chordAt(0));
    putRest(voiceOne, Fraction(1, 2), 0, DT::V_HALF)->linkTo(measure(0)->findChordRest(Fraction(1, 2), 0));
    putRest(voiceOne, Fraction(1, 1), 0, DT::V_MEASURE)->linkTo(measure(1)->findChordRest(Fraction(1, 1), 0));

    selectMeasure(0);
    run("voice-x12");
    EXPECT_EQ(voice(measure(0), 0), "0:C 1");
    EXPECT_EQ(voice(full->firstMeasure(), 0), "0:C 1");
    EXPECT_EQ(voice(full->firstMeasure(), 1), "0:C 1/2, 1/2:R 1/2");
    EXPECT_EQ(voice(voiceOne->firstMeasure(), 0), "0:C 1");
    EXPECT_EQ(voice(voiceOne->firstMeasure(), 1), "");
    Chord* shown = static_cast<Chord*>(voiceOne->firstMeasure()->findChordRest(Fraction(0, 1), 0));
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->notes()[0]->pitch(), 72);

    undo();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/2, 1/2:R 1/2");
    EXPECT_EQ(voice(full->firstMeasure(), 0), "0:C 1/2, 1/2:R 1/2");
    EXPECT_EQ(voice(voiceOne->firstMeasure(), 0), "0:C 1/2, 1/2:R 1/2");
    shown = static_cast<Chord*>(voiceOne->firstMeasure()->findChordRest(Fraction(0, 1), 0));
    EXPECT_EQ(shown->notes()[0]->pitch(), 60);
}

// In a part score the command does nothing.
TEST_F(VoiceExchange, IgnoredInAPartScore)
{
    Score* ps = addPartScore({ 0 });
    Segment* s = ps->firstMeasure()->first(SegmentType::ChordRest);
    ps->selection().setRange(s, nullptr, 0, 1);
    ps->startCmd();
    ps->cmdExchangeVoice(0, 1);
    ps->endCmd();
    EXPECT_EQ(Canzo::_error, 0);
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/2, 1/2:R 1/2");
}

}  // namespace tst_voiceexchange
