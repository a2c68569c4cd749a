/*
 * Tests fractions for their exact numerator and denominator as well as their value. Comparing with
 * == goes by value, so 2/4 equals 1/2; toString() and identical() are used where the
 * representation matters.
 */
#include <gtest/gtest.h>

#include <numeric>

#include "core/fraction.h"

namespace tst_fraction {

using Cv::Fraction;

// Sums are not reduced: 1/4 + 1/4 stays 2/4. Products and quotients are, as 6/12 gives 1/2, except
// in the cases with a denominator of 1, where 6/4 and 2/4 stay.
TEST(Fraction, ArithmeticKeepsRepresentationAndComparesByValue)
{
    const Fraction sum = Fraction(1, 4) + Fraction(1, 4);
    EXPECT_EQ(sum.toString(), "2/4");
    EXPECT_EQ(sum, Fraction(1, 2));
    EXPECT_EQ((Fraction(1, 4) + Fraction(1, 6)).toString(), "5/12");
    EXPECT_EQ((Fraction(1, 6) - Fraction(1, 4)).toString(), "-1/12");
    EXPECT_EQ((Fraction(3, 4) * Fraction(2, 1)).toString(), "6/4");
    EXPECT_EQ((Fraction(3, 4) * Fraction(2, 3)).toString(), "1/2");
    EXPECT_EQ((Fraction(1, 2) / Fraction(2, 3)).toString(), "3/4");
    EXPECT_EQ((Fraction(1, 2) / Fraction(-1, 3)).toString(), "-3/2");
    EXPECT_EQ((Fraction(2, 4) / Fraction(1, 1)).toString(), "2/4");
    EXPECT_EQ((Fraction(3, 4) / 3).toString(), "1/4");
}

// A sum keeps the representation the common divisor of the denominators
// gives, also where one denominator is a multiple of the other (a tick in a
// bar added to the bar's tick).
TEST(Fraction, SumsTakeTheDenominatorsCommonDivisor)
{
    EXPECT_EQ((Fraction(1, 1) + Fraction(3, 8)).toString(), "11/8");
    EXPECT_EQ((Fraction(3, 8) + Fraction(1, 1)).toString(), "11/8");
    EXPECT_EQ((Fraction(5, 4) + Fraction(1, 2)).toString(), "7/4");
    EXPECT_EQ((Fraction(-1, 8) + Fraction(2, 1)).toString(), "15/8");
    for (int d1 = 1; d1 <= 24; ++d1) {
        for (int d2 = 1; d2 <= 24; ++d2) {
            for (int n1 = -5; n1 <= 5; ++n1) {
                for (int n2 = -5; n2 <= 5; n2 += 2) {
                    const int g = std::gcd(d1, d2);
                    // The denominator is the least common multiple. For 1/6 + 3/8, g is 2, which
                    // gives (1 * 4 + 3 * 3) / (6 * 4) = 13/24.
                    const Fraction expected(n1 * (d2 / g) + n2 * (d1 / g), d1 * (d2 / g));
                    Fraction sum(n1, d1);
                    sum += Fraction(n2, d2);
                    // With == an unreduced 26/48 would pass for 13/24.
                    ASSERT_TRUE(sum.identical(expected)) << n1 << "/" << d1 << " + " << n2 << "/" << d2 << " = "
                                                         << sum.toString().toStdString();
                }
            }
        }
    }
}

// A negative denominator passes its sign to the numerator, and zero reduces to 0/1.
TEST(Fraction, ConstructionAndReduction)
{
    EXPECT_EQ(Fraction(1, -3).toString(), "-1/3");
    EXPECT_EQ(Fraction(-4, 6).reduced().toString(), "-2/3");
    EXPECT_EQ(Fraction(0, 7).reduced().toString(), "0/1");
    EXPECT_EQ(Fraction().toString(), "0/1");
    // 0/0 has no common divisor to divide by: it stays as it is.
    EXPECT_EQ(Fraction(0, 0).reduced().toString(), "0/0");
}

TEST(Fraction, Ordering)
{
    EXPECT_EQ(Fraction(-1, 1), Fraction(-2, 2));
    EXPECT_LT(Fraction(-1, 1), Fraction(0, 1));
    EXPECT_GT(Fraction(3, 8), Fraction(1, 4));
    EXPECT_LE(Fraction(2, 4), Fraction(1, 2));
    EXPECT_NE(Fraction(1, 3), Fraction(1, 4));
}

// A whole note has 1920 ticks, and conversion rounds to the nearest: 1920 / 7 = 274.28 gives 274,
// and 1920 / 3840 = 0.5 gives 1. The pair -1/1 is special and gives -1, while -2/2, equal to it by
// value, gives -1920.
TEST(Fraction, Ticks)
{
    struct Case { Fraction f; int ticks; };
    const Case cases[] = {
        { Fraction(1, 3), 640 }, { Fraction(1, 7), 274 }, { Fraction(-1, 7), -274 },
        { Fraction(1, 3840), 1 }, { Fraction(-1, 1), -1 }, { Fraction(-2, 2), -1920 },
        { Fraction(1, 4), 480 }, { Fraction(3, 8), 720 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.f.ticks(), c.ticks) << c.f.toString().toStdString();
    }
    EXPECT_EQ(Fraction::fromTicks(720).toString(), "3/8");
    EXPECT_EQ(Fraction::fromTicks(480).toString(), "1/4");
    EXPECT_EQ(Fraction::fromTicks(0).toString(), "0/1");
    EXPECT_EQ(Fraction::fromTicks(-480).toString(), "-1/4");
    // Tick -1 comes back as the special pair and not as -1/1920, so it survives both conversions.
    EXPECT_EQ(Fraction::fromTicks(-1).toString(), "-1/1");
    EXPECT_EQ(Fraction::fromTicks(1).toString(), "1/1920");
}

}  // namespace tst_fraction
