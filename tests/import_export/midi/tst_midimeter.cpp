/*
 * Checks how a bar is divided into metric levels and how notes and rests are cut along them, by
 * calling the Meter functions directly, without a file or score. The whole bar has level 0 and
 * finer divisions have lower numbers, so a cut goes to the place with the highest level inside a
 * span. The division lists tested first are what the later level and duration tests rest on.
 * Helpers turn the results into short strings for comparison.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "meter.h"

using namespace Cv;

namespace {

using RF = ReducedFraction;

// Prints each division as length(level), so "3/8(-1)" is a division into dotted quarters one level
// below the bar.
QString divisions(const Meter::DivisionInfo& info)
{
    QStringList parts;
    for (const Meter::DivLengthInfo& d : info.divLengths) {
        const RF len = d.len.reduced();
        parts << QString("%1/%2(%3)").arg(len.numerator()).arg(len.denominator()).arg(d.level);
    }
    return parts.join(' ');
}

// The first of each pair is a tuplet ratio. 2/2 means a plain value and is not printed, while
// "1/8@3/2" is an eighth written inside a triplet.
QString values(const QList<std::pair<RF, TDuration> >& list)
{
    QStringList parts;
    for (const auto& v : list) {
        // Dots are part of this fraction: a dotted half prints as 3/4.
        const Fraction f = v.second.fraction().reduced();
        QString s = f.toString();
        if (v.first != RF(2, 2)) {
            const RF r = v.first.reduced();
            s += QString("@%1/%2").arg(r.numerator()).arg(r.denominator());
        }
        parts << s;
    }
    return parts.join(' ');
}

MidiTuplet::TupletData tuplet(const RF& onTime, const RF& len, int number)
{
    MidiTuplet::TupletData t;
    t.onTime = onTime;
    t.len = len;
    t.tupletNumber = number;
    return t;
}

// Where a dotted beat splits into three eighths, one level is skipped: 6/8 goes from 3/8 at -1 to
// 1/8 at -3. 7/8 has no regular beat group and drops from the bar straight to eighths. The lists
// end at 1/128.
TEST(MidiMeter, DivisionsOfBars)
{
    const struct {
        RF bar;
        const char* expected;
    } rows[] = {
        { RF(2, 4), "1/2(0) 1/4(-1) 1/8(-2) 1/16(-3) 1/32(-4) 1/64(-5) 1/128(-6)" },
        { RF(3, 4), "3/4(0) 1/4(-1) 1/8(-2) 1/16(-3) 1/32(-4) 1/64(-5) 1/128(-6)" },
        { RF(4, 4), "1/1(0) 1/2(-1) 1/4(-2) 1/8(-3) 1/16(-4) 1/32(-5) 1/64(-6) 1/128(-7)" },
        { RF(6, 8), "3/4(0) 3/8(-1) 1/8(-3) 1/16(-4) 1/32(-5) 1/64(-6) 1/128(-7)" },
        { RF(9, 8), "9/8(0) 3/8(-1) 1/8(-3) 1/16(-4) 1/32(-5) 1/64(-6) 1/128(-7)" },
        { RF(12, 8), "3/2(0) 3/4(-1) 3/8(-2) 1/8(-4) 1/16(-5) 1/32(-6) 1/64(-7) 1/128(-8)" },
        { RF(7, 8), "7/8(0) 1/8(-1) 1/16(-2) 1/32(-3) 1/64(-4) 1/128(-5)" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.expected);
        EXPECT_EQ(divisions(Meter::metricDivisionsOfBar(row.bar)), QString(row.expected));
    }
}

// Bars of 6, 9 and 12 eighths are counted in dotted quarters, while 5/8 and 7/8 are counted in
// single eighths.
TEST(MidiMeter, BeatLengths)
{
    const struct {
        RF bar;
        RF beat;
    } rows[] = {
        { RF(2, 4), RF(1, 4) }, { RF(3, 4), RF(1, 4) }, { RF(4, 4), RF(1, 4) }, { RF(6, 8), RF(3, 8) },
        { RF(9, 8), RF(3, 8) }, { RF(12, 8), RF(3, 8) }, { RF(5, 8), RF(1, 8) }, { RF(7, 8), RF(1, 8) },
    };
    for (const auto& row : rows) {
        EXPECT_EQ(Meter::beatLength(row.bar), row.beat) << row.bar.numerator() << "/" << row.bar.denominator();
    }
}

// Rests are cut more strictly than notes. From 1/4 to 3/4 of a 4/4 bar, a rest becomes two
// quarters, but a note stays a half. A note from 3/8 to 5/8 is still cut at the middle of the bar,
// into two eighths.
TEST(MidiMeter, NotesAndRestsFollowTheMeter)
{
    const struct {
        RF bar;
        RF start;
        RF end;
        Meter::DurationType type;
        const char* expected;
    } rows[] = {
        { RF(4, 4), RF(1, 4), RF(3, 4), Meter::DurationType::REST, "1/4 1/4" },
        { RF(4, 4), RF(1, 4), RF(3, 4), Meter::DurationType::NOTE, "1/2" },
        { RF(4, 4), RF(0, 1), RF(1, 2), Meter::DurationType::NOTE, "1/2" },
        { RF(4, 4), RF(0, 1), RF(1, 2), Meter::DurationType::REST, "1/2" },
        { RF(3, 4), RF(0, 1), RF(2, 4), Meter::DurationType::REST, "1/4 1/4" },
        { RF(3, 4), RF(0, 1), RF(2, 4), Meter::DurationType::NOTE, "1/2" },
        { RF(6, 8), RF(1, 8), RF(3, 8), Meter::DurationType::REST, "1/8 1/8" },
        { RF(6, 8), RF(1, 8), RF(3, 8), Meter::DurationType::NOTE, "1/4" },
        { RF(4, 4), RF(3, 8), RF(5, 8), Meter::DurationType::NOTE, "1/8 1/8" },
        { RF(4, 4), RF(0, 1), RF(3, 4), Meter::DurationType::NOTE, "3/4" },
        // out of the bar or empty
        { RF(4, 4), RF(1, 2), RF(5, 4), Meter::DurationType::NOTE, "" },
        { RF(4, 4), RF(1, 2), RF(1, 2), Meter::DurationType::REST, "" },
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(QString("%1/%2 from %3/%4 to %5/%6 %7")
                         .arg(row.bar.numerator()).arg(row.bar.denominator())
                         .arg(row.start.numerator()).arg(row.start.denominator())
                         .arg(row.end.numerator()).arg(row.end.denominator())
                         .arg(row.type == Meter::DurationType::NOTE ? "note" : "rest").toStdString());
        // An end beyond the bar, or a span of no length, gives an empty list and so an empty
        // string.
        EXPECT_EQ(values(Meter::toDurationList(row.start, row.end, row.bar, {}, row.type, true)),
                  QString(row.expected));
    }
}

// The last third of the triplet runs from 5/12 to 1/2, which is 1/12; times 3/2 that is a written
// eighth. The rest of the span, 1/2 to 3/4, is a plain quarter.
TEST(MidiMeter, TupletsInTheBar)
{
    // a triplet of eighths on the second beat of 4/4
    const std::vector<MidiTuplet::TupletData> triplet { tuplet(RF(1, 4), RF(1, 4), 3) };
    // a span over the tuplet's end is split there first
    const Meter::MaxLevel split = Meter::findMaxLevelBetween(RF(1, 3), RF(3, 4), Meter::divisionInfo(RF(4, 4), triplet));
    // The triplet lasts from 1/4 to 1/2, so its end lies inside the span. That boundary outranks
    // the bar's own level for the same tick, which would be -1.
    EXPECT_EQ(split.level, Meter::TUPLET_BOUNDARY_LEVEL);
    EXPECT_EQ(split.pos, RF(1, 2));
    // the note inside the triplet is written as an eighth of ratio 3/2, the rest plainly
    EXPECT_EQ(values(Meter::toDurationList(RF(5, 12), RF(3, 4), RF(4, 4), triplet, Meter::DurationType::NOTE, true)),
              QString("1/8@3/2 1/4"));

    // a tuplet of a bar division starts its inner levels one below that division
    EXPECT_EQ(Meter::divisionInfo(RF(4, 4), triplet).front().divLengths[1].level, -3);
    // one of a length the bar does not divide into starts at -1
    const std::vector<MidiTuplet::TupletData> odd { tuplet(RF(0, 1), RF(3, 8), 3) };
    const auto divs = Meter::divisionInfo(RF(4, 4), odd);
    // One entry for the tuplet, then one for the whole bar. The checks below index the first, so
    // its presence is asserted.
    ASSERT_EQ(divs.size(), 2u);
    EXPECT_EQ(divs.front().divLengths[0].level, Meter::TUPLET_BOUNDARY_LEVEL);
    EXPECT_EQ(divs.front().divLengths[1].level, -1);
    // 3/8 is where this tuplet ends; by the bar's divisions alone it would be an eighth position
    // at level -3.
    EXPECT_EQ(Meter::levelOfTick(RF(3, 8), divs), Meter::TUPLET_BOUNDARY_LEVEL);
}

// A tick takes the level of the longest division it is a multiple of: 3/4 is a multiple of 1/4,
// level -2, and 3/16 only of 1/16, level -4.
TEST(MidiMeter, LevelsOfTicks)
{
    const auto divs = Meter::divisionInfo(RF(4, 4), {});
    EXPECT_EQ(Meter::levelOfTick(RF(0, 1), divs), 0);
    EXPECT_EQ(Meter::levelOfTick(RF(1, 1), divs), 0);   // the bar's end
    EXPECT_EQ(Meter::levelOfTick(RF(1, 2), divs), -1);
    EXPECT_EQ(Meter::levelOfTick(RF(3, 4), divs), -2);
    EXPECT_EQ(Meter::levelOfTick(RF(3, 16), divs), -4);
    const Meter::MaxLevel m = Meter::maxLevelBetween(RF(1, 8), RF(7, 8), divs.back());
    EXPECT_EQ(m.level, -1);
    EXPECT_EQ(m.levelCount, 1);
    EXPECT_EQ(m.pos, RF(1, 2));
    // The ends of the span do not count. 1/2 would have level -1 but is the end here, which leaves
    // the quarter at 1/4 as the highest place.
    const Meter::MaxLevel quarters = Meter::maxLevelBetween(RF(1, 8), RF(1, 2), divs.back());
    EXPECT_EQ(quarters.level, -2);
    EXPECT_EQ(quarters.levelCount, 1);
    EXPECT_EQ(quarters.pos, RF(1, 4));
}

}  // namespace
