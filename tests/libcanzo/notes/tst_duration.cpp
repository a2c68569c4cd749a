/*
 * Pins down how a duration turns a type and a dot count into a fraction, a tick length, a name and
 * a note head, and how it is built back from a name, an integer tick count or a fraction. Tables
 * of inputs and expected results drive the loops, so a new case is usually one more row. A length
 * that matches no single value is truncated, rounded up within a small margin or made invalid,
 * depending on the way in.
 */
#include <gtest/gtest.h>

#include "notes/durationtype.h"

namespace tst_duration {

using Cv::Fraction;
using Cv::TDuration;
using DT = Cv::TDuration::DurationType;
using HeadType = Cv::NoteHead::Type;

// The type is set before the dots, since setting a type can clear them. The count passes through
// setDots and its clamp, so callers stay within 0 to 4.
TDuration dur(DT t, int dots = 0)
{
    TDuration d(t);
    d.setDots(dots);
    return d;
}

TEST(TDuration, TypeTable)
{
    struct Row {
        DT type;
        const char* name;
        const char* userName;
        Fraction fraction;
        int hooks;
        HeadType head;
        bool stem;
    };
    const Row rows[] = {
        { DT::V_LONG, "long", "Longa", { 4, 1 }, 0, HeadType::HEAD_BREVIS, true },
        { DT::V_BREVE, "breve", "Breve", { 2, 1 }, 0, HeadType::HEAD_BREVIS, false },
        { DT::V_WHOLE, "whole", "Whole", { 1, 1 }, 0, HeadType::HEAD_WHOLE, false },
        { DT::V_HALF, "half", "Half", { 1, 2 }, 0, HeadType::HEAD_HALF, true },
        { DT::V_QUARTER, "quarter", "Quarter", { 1, 4 }, 0, HeadType::HEAD_QUARTER, true },
        { DT::V_EIGHTH, "eighth", "Eighth", { 1, 8 }, 1, HeadType::HEAD_QUARTER, true },
        { DT::V_32ND, "32nd", "32nd", { 1, 32 }, 3, HeadType::HEAD_QUARTER, true },
        { DT::V_1024TH, "1024th", "1024th", { 1, 1024 }, 8, HeadType::HEAD_QUARTER, true },
        { DT::V_ZERO, "", "Zero", { 0, 1 }, 0, HeadType::HEAD_QUARTER, false },
        { DT::V_MEASURE, "measure", "Measure", { 0, 0 }, 0, HeadType::HEAD_WHOLE, false },
        { DT::V_INVALID, "", "Invalid", { 0, 0 }, 0, HeadType::HEAD_QUARTER, false },
    };
    for (const Row& r : rows) {
        const TDuration d(r.type);
        // The user name labels a failure because the plain name is empty for two of the rows.
        SCOPED_TRACE(r.userName);
        EXPECT_EQ(d.name(), QString(r.name));
        EXPECT_EQ(d.durationTypeUserName(), QString(r.userName));
        // Numerator and denominator are compared one by one, which keeps the 0/0 of measure and
        // invalid apart from the 0/1 of zero.
        EXPECT_EQ(d.fraction().numerator(), r.fraction.numerator());
        EXPECT_EQ(d.fraction().denominator(), r.fraction.denominator());
        EXPECT_EQ(d.hooks(), r.hooks);
        EXPECT_EQ(d.headType(), r.head);
        EXPECT_EQ(d.hasStem(), r.stem);
        EXPECT_EQ(d.dots(), 0);
    }

    // A raw value with no row above takes the fallbacks: a quarter head, no stem, an empty name
    // and -1/1 as its ticks, the same as an invalid duration gives.
    const TDuration custom(static_cast<DT>(20));
    EXPECT_EQ(custom.durationTypeUserName(), "Custom");
    EXPECT_EQ(custom.name(), "");
    EXPECT_EQ(custom.headType(), HeadType::HEAD_QUARTER);
    EXPECT_FALSE(custom.hasStem());
    EXPECT_EQ(custom.ticks(), Fraction(-1, 1));

    EXPECT_FALSE(TDuration().isValid());
    EXPECT_EQ(TDuration().dots(), 0);
}

TEST(TDuration, DottedLengths)
{
    // Not reduced: the numerator is (2^(d+1) - 1) times the type's.
    EXPECT_EQ(dur(DT::V_LONG, 1).fraction().toString(), "12/2");
    // Every dot also doubles the denominator: 1/2 with one dot is (3 * 1)/(2 * 2) = 3/4, and 1/8
    // with two dots is (7 * 1)/(8 * 4) = 7/32.
    EXPECT_EQ(dur(DT::V_HALF, 1).fraction().toString(), "3/4");
    EXPECT_EQ(dur(DT::V_EIGHTH, 2).fraction().toString(), "7/32");
    EXPECT_EQ(dur(DT::V_ZERO, 2).fraction().toString(), "0/4");

    // A whole plus 1/2, 1/4 and 1/8 makes 15/8. Measure and zero both give 0/1 here, even when
    // dotted or when their own fraction is 0/0.
    EXPECT_EQ(dur(DT::V_WHOLE, 3).ticks().toString(), "15/8");
    EXPECT_EQ(dur(DT::V_1024TH).ticks().toString(), "1/1024");
    EXPECT_EQ(dur(DT::V_MEASURE).ticks().toString(), "0/1");
    EXPECT_EQ(dur(DT::V_ZERO, 1).ticks().toString(), "0/1");
    EXPECT_EQ(TDuration().ticks().toString(), "-1/1");

    TDuration d(DT::V_QUARTER);
    // The count is clamped to the range 0 to 4, not refused.
    d.setDots(7);
    EXPECT_EQ(d.dots(), 4);
    d.setDots(-1);
    EXPECT_EQ(d.dots(), 0);
}

TEST(TDuration, SetTypeByName)
{
    const struct {
        const char* text;
        DT type;
    } rows[] = {
        { "quarter", DT::V_QUARTER }, { "eighth", DT::V_EIGHTH }, { "1024th", DT::V_1024TH },
        { "16th", DT::V_16TH }, { "half", DT::V_HALF }, { "long", DT::V_LONG },
        { "measure", DT::V_MEASURE },
        // Case-sensitive; unknown texts and the names of zero and invalid give a quarter.
        { "Quarter", DT::V_QUARTER }, { "foo", DT::V_QUARTER }, { "", DT::V_QUARTER },
        { "Zero", DT::V_QUARTER }, { "invalid", DT::V_QUARTER },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TDuration(QString(r.text)).type(), r.type) << r.text;
    }

    TDuration d = dur(DT::V_HALF, 2);
    // A measure carries no dots, so this change drops the two; a change from half to eighth keeps
    // them.
    d.setType(DT::V_MEASURE);
    EXPECT_EQ(d.dots(), 0);
    d = dur(DT::V_HALF, 2);
    d.setType(DT::V_EIGHTH);
    EXPECT_EQ(d.dots(), 2);
}

TEST(TDuration, SetVal)
{
    // A quarter is 480 ticks, so four dots make 480 + 240 + 120 + 60 + 30 = 930. For 600 the rest
    // of 120 is a quarter of 480 and earns a dot. For 1900 the whole of 1920 is less than a
    // sixteenth (120) away, so it rounds up.
    const struct {
        int ticks;
        DT type;
        int dots;
    } rows[] = {
        { 480, DT::V_QUARTER, 0 },
        { 720, DT::V_QUARTER, 1 },
        { 840, DT::V_QUARTER, 2 },
        { 900, DT::V_QUARTER, 3 },
        { 930, DT::V_QUARTER, 4 },
        { 600, DT::V_QUARTER, 1 },   // a quarter of the type alone gives a dot
        { 470, DT::V_QUARTER, 0 },   // within a sixteenth below 480
        { 0, DT::V_MEASURE, 0 },
        { 1, DT::V_QUARTER, 0 },     // shorter than every type
        { 2, DT::V_1024TH, 0 },
        { 15, DT::V_128TH, 0 },
        { 22, DT::V_128TH, 0 },      // types under 16 ticks count no dots
        { 1900, DT::V_WHOLE, 0 },
        { 2880, DT::V_WHOLE, 1 },
        { 7680, DT::V_LONG, 0 },
        { 11520, DT::V_LONG, 1 },
        { 15300, DT::V_LONG, 0 },    // nothing is longer than the longa
    };
    for (const auto& r : rows) {
        // A fresh object per row starts at zero dots; some paths through setVal do not write the
        // dots, so a reused one would carry them over from the row before.
        TDuration d;
        d.setVal(r.ticks);
        EXPECT_EQ(d.type(), r.type) << r.ticks;
        EXPECT_EQ(d.dots(), r.dots) << r.ticks;
    }

    // Rounding up and the shortest types leave the dots as they were.
    TDuration d = dur(DT::V_EIGHTH, 2);
    d.setVal(470);
    EXPECT_EQ(d, dur(DT::V_QUARTER, 2));
    d.setVal(8);
    EXPECT_EQ(d, dur(DT::V_256TH, 2));
}

TEST(TDuration, ShiftType)
{
    // Positive steps lead to shorter types. With half set, a step goes between dotted and plain
    // values: from a quarter, one step back gives a dotted quarter, and one more gives a half.
    const struct {
        TDuration from;
        int steps;
        bool half;
        TDuration to;
    } rows[] = {
        { dur(DT::V_QUARTER), 1, false, dur(DT::V_EIGHTH) },
        { dur(DT::V_QUARTER, 2), -2, false, dur(DT::V_WHOLE, 2) },
        { dur(DT::V_512TH, 1), 1, false, TDuration() },
        { dur(DT::V_128TH, 3), 1, false, TDuration() },
        { dur(DT::V_128TH, 2), 1, false, dur(DT::V_256TH, 2) },
        { dur(DT::V_256TH, 1), 1, false, dur(DT::V_512TH, 1) },
        { dur(DT::V_1024TH), 1, false, TDuration() },
        { dur(DT::V_LONG), -1, false, TDuration() },
        { dur(DT::V_QUARTER), 1, true, dur(DT::V_EIGHTH, 1) },
        { dur(DT::V_QUARTER), -1, true, dur(DT::V_QUARTER, 1) },
        { dur(DT::V_QUARTER, 1), -1, true, dur(DT::V_HALF) },
        { dur(DT::V_QUARTER, 3), 1, true, dur(DT::V_QUARTER) },  // several dots count as one
        { dur(DT::V_LONG), -1, true, TDuration() },
        { dur(DT::V_ZERO), 1, false, TDuration() },
        { dur(DT::V_MEASURE), -1, false, TDuration() },
        { TDuration(), 1, false, TDuration() },
    };
    for (const auto& r : rows) {
        TDuration d = r.from;
        // The last dot may not add less than a 1024th. A 256th with two dots ends in 1/1024 and is
        // kept; a 128th with three dots would become a 256th ending in 1/2048, so the result is
        // invalid.
        d.shiftType(r.steps, r.half);
        EXPECT_EQ(d.type(), r.to.type()) << r.from.name().toStdString() << " " << r.from.dots() << " by " << r.steps;
        // Dots are compared for valid results only; the rows leave open what an invalid one holds.
        if (d.isValid()) {
            EXPECT_EQ(d.dots(), r.to.dots()) << r.from.name().toStdString() << " by " << r.steps;
        }
    }
}

TEST(TDuration, FromLength)
{
    const struct {
        Fraction l;
        int maxDots;
        DT maxType;
        TDuration expected;
    } rows[] = {
        { { 5, 8 }, 1, DT::V_LONG, dur(DT::V_HALF) },
        { { 3, 8 }, 1, DT::V_LONG, dur(DT::V_QUARTER, 1) },
        { { 7, 16 }, 1, DT::V_LONG, dur(DT::V_QUARTER, 1) },
        { { 7, 16 }, 2, DT::V_LONG, dur(DT::V_QUARTER, 2) },
        { { 1, 1 }, 4, DT::V_QUARTER, dur(DT::V_QUARTER, 4) },
        { { 6, 1 }, 4, DT::V_LONG, dur(DT::V_LONG, 1) },
        { { 1, 2048 }, 4, DT::V_LONG, TDuration() },
        { { 0, 1 }, 4, DT::V_LONG, TDuration() },
        { { -1, 4 }, 4, DT::V_LONG, TDuration() },
    };
    for (const auto& r : rows) {
        // The result is the longest value within the length, the dot limit and the type limit. For
        // 7/16 with one dot a half is too long, so a dotted quarter (3/8) is left; a second dot
        // reaches 7/16 exactly.
        const TDuration d(r.l, r.maxDots, r.maxType);
        EXPECT_EQ(d.type(), r.expected.type()) << r.l.toString().toStdString();
        if (d.isValid()) {
            EXPECT_EQ(d.dots(), r.expected.dots()) << r.l.toString().toStdString();
        }
    }

    TDuration d = dur(DT::V_HALF, 2);
    // The two failures differ: a negative dot limit leaves the duration untouched, while a base
    // type longer than the fraction (1/2 against 1/4) clears the dots.
    EXPECT_FALSE(d.setDotsToFitFraction(Fraction(1, 1), -1));
    EXPECT_EQ(d, dur(DT::V_HALF, 2));
    EXPECT_FALSE(d.setDotsToFitFraction(Fraction(1, 4), 3));
    EXPECT_EQ(d.dots(), 0);
}

TEST(TDuration, IsValidLength)
{
    // Valid means one type with up to four dots: 31/32 is a half with four, while 63/64 would need
    // a fifth.
    const struct {
        Fraction l;
        bool valid;
    } rows[] = {
        { { 7, 16 }, true }, { { 5, 16 }, false }, { { 31, 32 }, true }, { { 63, 64 }, false },
        { { 1, 1024 }, true }, { { 1, 2048 }, false }, { { 8, 1 }, false }, { { 0, 1 }, false },
        { { 3, 12 }, true },  // 1/4, not reduced
    };
    for (const auto& r : rows) {
        EXPECT_EQ(TDuration::isValid(r.l), r.valid) << r.l.toString().toStdString();
    }
}

TEST(TDuration, ArithmeticAndOrder)
{
    TDuration d(DT::V_QUARTER);
    // The sum is turned back into a type and dots: 1/4 + 1/8 = 3/8, a dotted quarter. Likewise 1/2
    // - 1/16 = 7/16 below gives two dots.
    d += TDuration(DT::V_EIGHTH);
    EXPECT_EQ(d, dur(DT::V_QUARTER, 1));
    d = TDuration(DT::V_HALF);
    d -= TDuration(DT::V_16TH);
    EXPECT_EQ(d, dur(DT::V_QUARTER, 2));
    // A sum that is no single value truncates.
    d = TDuration(DT::V_HALF);
    d += TDuration(DT::V_EIGHTH);
    EXPECT_EQ(d, dur(DT::V_HALF));

    EXPECT_LT(dur(DT::V_EIGHTH), dur(DT::V_QUARTER));
    EXPECT_LT(dur(DT::V_QUARTER), dur(DT::V_QUARTER, 1));
    // Dots never reach the next longer type: a quarter with three is 15/32, still below 1/2, and a
    // breve with four is 31/8, still below the longa's 4.
    EXPECT_GT(dur(DT::V_HALF), dur(DT::V_QUARTER, 3));
    EXPECT_LE(dur(DT::V_HALF), dur(DT::V_HALF));
    EXPECT_GE(dur(DT::V_LONG), dur(DT::V_BREVE, 4));
    EXPECT_FALSE(dur(DT::V_HALF) < dur(DT::V_HALF));
}

}  // namespace tst_duration
