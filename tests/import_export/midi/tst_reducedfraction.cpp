/*
 * Checks the exact time values of the MIDI import, fractions of a whole note with 1920 engine
 * ticks to it. The tests cover comparison by value, the point at which sums are reduced,
 * conversion from and to ticks and the engine's Fraction, and the overlap of time intervals. The
 * last ones use terms too large for 32 or even 64 bits, where results must stay exact or throw.
 */
#include <gtest/gtest.h>

#include <map>
#include <stdexcept>

#include "core/fraction.h"
#include "midituplet.h"
#include "reducedfraction.h"

using Cv::ReducedFraction;

namespace {

using R = ReducedFraction;

TEST(MidiExactTime, ComparesByValueWhateverTheStoredTerms)
{
    EXPECT_TRUE(R(2, 4) == R(1, 2));
    EXPECT_TRUE(R(1, 3) < R(1, 2));
    EXPECT_FALSE(R(2, 4) < R(1, 2));
    EXPECT_TRUE(R(-1, 3) < R(0, 1));
    // the same key of an ordered map
    std::map<R, int> m { { R(1, 2), 1 } };
    // 2/4 finds the entry stored under 1/2 and overwrites its value, so no second key appears.
    m[R(2, 4)] = 2;
    EXPECT_EQ(m.size(), 1u);
    EXPECT_EQ(m.begin()->second, 2);
}

TEST(MidiExactTime, SumsStayUnreducedUntilATermPasses9999)
{
    const R sum = R(1, 4) + R(1, 4);
    EXPECT_EQ(sum.numerator(), 2);
    EXPECT_EQ(sum.denominator(), 4);
    const R guarded = R(10000, 20000) + R(0, 1);
    EXPECT_EQ(guarded.numerator(), 1);
    EXPECT_EQ(guarded.denominator(), 2);
    EXPECT_EQ(R(0, 5).reduced().denominator(), 1);
    EXPECT_EQ(R::fromTicks(0).denominator(), 1);
    EXPECT_EQ(R::fromTicks(720), R(3, 8));
}

TEST(MidiExactTime, TicksRoundToTheNearest)
{
    const struct {
        R value;
        // One tick is 1/1920, so 1/7 is about 274.29 ticks and gives 274.
        int ticks;
    } rows[] = {
        { R(1, 4), 480 }, { R(1, 3), 640 }, { R(-1, 3), -639 }, { R(1, 7), 274 }, { R(20000, 1), 38400000 },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(r.value.ticks(), r.ticks) << r.value.numerator() << "/" << r.value.denominator();
    }
}

TEST(MidiExactTime, FileTicksBecomeWholeNotes)
{
    EXPECT_EQ(Cv::toCantoviaTicks(100, 96, false), R(25, 96));
    // With true the 96 plays no part and the 100 count as engine ticks: 100 / 1920 = 5/96. With
    // false the result is 100 / (4 * 96) = 25/96.
    EXPECT_EQ(Cv::toCantoviaTicks(100, 96, true), R(5, 96));
    EXPECT_EQ(Cv::toCantoviaTicks(480, 480, false), R(1, 4));
    // far past 2^31 engine ticks: rescaled in 64 bits, no wrap
    const R late = Cv::toCantoviaTicks(0x7fffffff, 96, false);
    // 2147483647 * 480 / 96 = 10737418235 ticks, which is about 5592405.3 whole notes.
    EXPECT_EQ(late, R::fromTicks(10737418235LL));
    EXPECT_GT(late, R(5592405, 1));
}

TEST(MidiExactTime, ConvertsToTheEngineFraction)
{
    EXPECT_EQ(R(2, 4).fraction(), Cv::Fraction(1, 2));
    EXPECT_EQ(R(1, -4).fraction(), Cv::Fraction(-1, 4));
    EXPECT_EQ(R(Cv::Fraction(3, 8)), R(3, 8));
}

TEST(MidiExactTime, IntervalsMeetAtTheirEndsOnlyWhenNotStrict)
{
    const std::pair<R, R> a { R(0, 1), R(1, 1) };
    const std::pair<R, R> b { R(1, 1), R(2, 1) };
    EXPECT_FALSE(Cv::MidiTuplet::haveIntersection(a, b, true));
    EXPECT_TRUE(Cv::MidiTuplet::haveIntersection(a, b, false));
    EXPECT_TRUE(Cv::MidiTuplet::haveIntersection(a, { { R(1, 2), R(3, 1) } }, true));
    // b only touches a at 1/1 and the other interval starts long after it, so nothing in the list
    // overlaps.
    EXPECT_FALSE(Cv::MidiTuplet::haveIntersection(a, { b, { R(5, 1), R(6, 1) } }, true));
}

// Times up to the import limit with denominators holding 1920 x 3 x 5 x 7
// (ticks, triplets, quintuplets, septuplets) need more than 32 bits.
TEST(MidiExactTime, ArithmeticNearTheImportLimitStaysExact)
{
    const int64_t den = 1920LL * 3 * 5 * 7;
    // den is 201600, so the numerator is 4031999999, more than a signed 32-bit integer holds.
    const R late(20000 * den - 1, den);     // just before 20,000 whole notes
    const R step(1, den);
    EXPECT_EQ(late + step, R(20000, 1));
    EXPECT_EQ((late + step) - late, step);
    EXPECT_LT(late, R(20000, 1));
    EXPECT_GT(late, R(19999, 1));
    EXPECT_EQ(late * R(3, 2) / R(3, 2), late);
    EXPECT_EQ((late * 7) / 7, late);
    EXPECT_EQ(R(20000, 1).ticks(), 38400000);
    // a mixed sum over the common denominator of two such values
    const R a(39999, 1920 * 7);
    const R b(19999, 1920 * 5);
    EXPECT_EQ(a + b - a, b);
}

TEST(MidiExactTime, ResultsPastSixtyFourBitsAreReportedNotWrapped)
{
    const R huge(int64_t(1) << 40, 3);
    // 2^40 and 3 share no factor, so nothing cancels and the first product already needs a
    // numerator of 2^80. In the second case the numerators stay 1 and the denominators outgrow 64
    // bits.
    EXPECT_THROW(huge * huge * huge, std::overflow_error);
    const R tiny(1, (int64_t(1) << 40) + 1);
    const R other(1, (int64_t(1) << 40) + 3);
    EXPECT_THROW(tiny * other * other, std::overflow_error);
}

}  // namespace
