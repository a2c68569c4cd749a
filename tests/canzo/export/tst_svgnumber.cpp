/*
 * Holds the number writer of the SVG export to the exact text that a default QTextStream gives,
 * first for chosen edge cases and then for random values. A last test checks which values the fast
 * path accepts and which it declines.
 */
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include <QTextStream>

#include "export/svgnumber.h"

namespace tst_svgnumber {

using namespace Cv;

// What a text stream in its default state writes for v.
QString streamText(double v)
{
    QString s;
    QTextStream(&s) << v;
    return s;
}

TEST(SvgNumber, WritesWhatTheTextStreamWrites)
{
    const double inf = std::numeric_limits<double>::infinity();
    // The stream keeps six significant digits and changes to an exponent outside a middle range:
    // 999999.4 gives 999999, 999999.5 rounds up to 1e+06, and 0.00001 gives 1e-05. Comparing texts
    // also covers nan, which is not equal to itself as a number.
    const double rows[] = {
        0.0, -0.0, 1.0, -1.0, 12.5, 2977.2, -3.25, 0.5, 2.5, 1.0 / 3.0, 2.0 / 3.0, 3.14159265358979,
        1234567.0, 1.23457e+06, 999999.0, 999999.4, 999999.5, 999999.6, 1e6, 99999.95, 9.999995, 9.9999951,
        0.99999949, 0.99999951, 1.0000005, 0.0001, 0.00010000049, 0.000099999951, 0.00001, 1e-300, 5e-324,
        1e300, -1e300, inf, -inf, std::nan(""), 100000.0, 123456.5, 0.1 + 0.2, 1e-4 * (1.0 - 1e-16),
        // halves of the last digit, exact in binary: glyph outlines in 1/64 pixels
        4.703125, -4.703125, 10.796875, 0.00015625, 999.9995, 99999.95,
    };
    for (double v : rows) {
        EXPECT_EQ(SvgNumber::toString(v), streamText(v)) << v;
    }
}

TEST(SvgNumber, RandomNumbersOfEveryRangeAsTheStream)
{
    // The fixed seed repeats the same numbers on every run, so a failure can be reproduced.
    std::mt19937_64 rng(20260217);
    std::uniform_real_distribution<double> page(-5000.0, 5000.0);
    std::uniform_real_distribution<double> exponent(-7.0, 8.0);
    std::uniform_int_distribution<int> steps(-400000, 400000);
    std::uniform_int_distribution<int> decimals(0, 9);
    std::uniform_int_distribution<int> ulps(-3, 3);
    for (int i = 0; i < 400000; ++i) {
        const double scale = std::pow(10.0, decimals(rng));
        const double values[] = {
            page(rng),
            std::pow(10.0, exponent(rng)) * (i % 2 ? -1.0 : 1.0),
            steps(rng) / 64.0,
            steps(rng) / 1024.0 / scale,
            steps(rng) / 1000.0,
            // near the half of a last digit, as a rounding decides between two texts
            std::nextafter((steps(rng) + 0.5) / scale, ulps(rng) > 0 ? 1e9 : -1e9),
        };
        for (double v : values) {
            // ASSERT ends the test at the first difference instead of reporting up to 2.4 million.
            ASSERT_EQ(SvgNumber::toString(v), streamText(v)) << v;
        }
    }
}

TEST(SvgNumber, PageCoordinatesTakeTheFastPath)
{
    char buf[16];
    for (double v : { 0.0, 1.0, 12.5, -2977.2, 4209.71, 0.25, 123456.0, 4.703125 }) {
        EXPECT_GT(SvgNumber::fastDigits(v, buf), 0) << v;
    }
    // exponent notation is the stream's
    for (double v : { 1e6, 1e-5, -0.0 }) {
        // A result of 0 means that the value is declined. -0.0 compares equal to the accepted 0.0,
        // so only its sign can tell them apart.
        EXPECT_EQ(SvgNumber::fastDigits(v, buf), 0) << v;
    }
}

}  // namespace tst_svgnumber
