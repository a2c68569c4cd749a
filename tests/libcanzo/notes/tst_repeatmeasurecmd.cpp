/*
 * Turns a filled 3/4 measure into a repeat sign and compares its voices as text after the command,
 * after undo and after redo. Voices 0 and 1 are read into strings before begin(), since undo has
 * to bring back exactly that text.
 */
#include <gtest/gtest.h>

#include "libcanzo/measurecmdfixture.h"
#include "notes/repeatmeasure.h"

namespace tst_repeatmeasurecmd {

using namespace CvTest;

class RepeatMeasureCmd : public MeasureCmdFixture
{
};

TEST_F(RepeatMeasureCmd, SignReplacesTheStaffsVoicesAndUndoBringsThemBack)
{
    build(2, { { 3, 4 } }, {}, false);
    Measure* m = measure(0);
    for (int i = 0; i < 3; ++i) {
        putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { 60 + i });
    }
    putChord(score.get(), Fraction(0, 1), 1, DT::V_HALF, { 48 });
    putRest(score.get(), Fraction(1, 2), 1, DT::V_QUARTER);
    // Track 4 lies on the next staff, so this rest must outlive the command.
    putRest(score.get(), Fraction(0, 1), 4, DT::V_MEASURE);
    const std::string v0 = voice(m, 0);
    const std::string v1 = voice(m, 1);

    begin();
    RepeatMeasure* rm = m->cmdInsertRepeatMeasure(0);
    end();
    ASSERT_NE(rm, nullptr);
    EXPECT_EQ(rm->segment(), m->first(SegmentType::ChordRest));
    EXPECT_EQ(voice(m, 0), "0:M 3/4m");
    EXPECT_EQ(voice(m, 1), "");
    EXPECT_EQ(voice(m, 4), "0:R 3/4m");

    undo();
    EXPECT_EQ(voice(m, 0), v0);
    EXPECT_EQ(voice(m, 1), v1);
    redo();
    EXPECT_EQ(voice(m, 0), "0:M 3/4m");
}

}  // namespace tst_repeatmeasurecmd
