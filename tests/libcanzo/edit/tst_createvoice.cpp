/*
 * Checks that createVoice fills an empty voice with a rest of the measure's own length, and adds
 * nothing if the voice already starts there or the measure has no first position.
 */
#include <gtest/gtest.h>

#include "libcanzo/measurecmdfixture.h"

namespace tst_createvoice {

using namespace CvTest;

class CreateVoice : public MeasureCmdFixture
{
protected:
    // One undo step per call, so a single undo() takes the new rest away.
    void create(Measure* m, int track)
    {
        begin();
        m->createVoice(track);
        end();
    }
};

TEST_F(CreateVoice, EmptyVoiceGetsAMeasureRest)
{
    build(1, { { 3, 4 }, { 4, 4 } });
    create(measure(0), 1);
    EXPECT_EQ(voice(measure(0), 1), "0:R 3/4m");
    EXPECT_EQ(voice(measure(1), 1), "");
    undo();
    EXPECT_EQ(voice(measure(0), 1), "");
}

TEST_F(CreateVoice, NothingWhenTheFirstPositionHoldsTheVoiceOrThereIsNone)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    putRest(score.get(), Fraction(0, 1), 1, DT::V_HALF);
    create(measure(0), 1);
    EXPECT_EQ(voice(measure(0), 1), "0:R 1/2");

    Measure* empty = appendMeasure();
    create(empty, 0);
    EXPECT_EQ(voice(empty, 0), "");
}

}  // namespace tst_createvoice
