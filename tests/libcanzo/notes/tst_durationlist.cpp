/*
 * Checks how a length is written as a sequence of durations, either greedily by size or along the
 * beats of a meter. Results are compared as text or by their exact sum. The rhythmic cases pass
 * the measure as well as the time signature, because the measure decides on measure rests and on
 * the shift of a pickup. The last test calls the split rule directly, with beat types in place of
 * positions.
 */
#include <gtest/gtest.h>

#include "notes/durationlist.h"
#include "model/measure.h"

#include <QStringList>

namespace tst_durationlist {

using Cv::Fraction;
using Cv::Measure;
using Cv::TDuration;
using Cv::TimeSigFrac;

// "quarter.", "eighth" ...: one name per value, a dot per augmentation dot.
std::string str(const std::vector<TDuration>& list)
{
    QStringList out;
    for (const TDuration& d : list) {
        // Zero dots append an empty string, so an undotted value is its bare name. An empty list
        // gives an empty text, which is what the rows for zero and negative lengths expect.
        out << d.name() + QString(d.dots(), '.');
    }
    return out.join(' ').toStdString();
}

// The actual length and the time signature are set apart from each other, since a pickup is
// shorter than its signature says. The irregular flag is what makes such a measure count as one.
Measure measure(const Fraction& len, const Fraction& timesig, bool irregular = false)
{
    Measure m;
    m.setTicks(len);
    m.setTimesig(timesig);
    m.setIrregular(irregular);
    return m;
}

TEST(DurationList, Greedy)
{
    // Each step takes the longest value that still fits: 9/1 gives a dotted longa (6), then a
    // dotted breve (3). When dots is false the limit is ignored, so 7/8 becomes 1/2 + 1/4 + 1/8
    // although four dots are allowed.
    const struct {
        Fraction l;
        bool dots;
        int maxDots;
        const char* expected;
    } rows[] = {
        { { 5, 8 }, true, 1, "half eighth" },
        { { 7, 8 }, true, 1, "half. eighth" },
        { { 7, 8 }, false, 4, "half quarter eighth" },
        { { 7, 8 }, true, 4, "half.." },
        { { 0, 1 }, true, 4, "" },
        { { -1, 4 }, true, 4, "" },
        { { 9, 1 }, true, 1, "long. breve." },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(str(Cv::toDurationList(r.l, r.dots, r.maxDots)), r.expected) << r.l.toString().toStdString();
    }
}

TEST(DurationList, Rhythmic)
{
    // The rows below keep pointers to these measures, so they need to be named objects that
    // outlive the loop.
    const Measure m44 = measure({ 4, 4 }, { 4, 4 });
    const Measure m68 = measure({ 6, 8 }, { 6, 8 });
    const Measure m38 = measure({ 3, 8 }, { 3, 8 });
    // Rests are cut at more places than notes. In 4/4 a note of 3/8 starting at 3/8 is cut at 1/2,
    // the middle of the measure, giving 1/8 + 1/4. A half starting at 1/4 also crosses the middle,
    // but from beat to beat, so the note stays whole and only the rest is cut.
    const struct {
        Fraction l;
        bool rest;
        Fraction start;
        const Measure* m;
        const char* expected;
    } rows[] = {
        // 4/4
        { { 1, 1 }, true, { 0, 1 }, &m44, "measure" },
        { { 1, 1 }, false, { 0, 1 }, &m44, "whole" },
        { { 1, 2 }, false, { 1, 4 }, &m44, "half" },          // beat to beat across beat 3
        { { 1, 2 }, true, { 1, 4 }, &m44, "quarter quarter" },
        { { 1, 4 }, false, { 1, 8 }, &m44, "quarter" },       // syncopation
        { { 1, 4 }, true, { 1, 8 }, &m44, "eighth eighth" },
        { { 3, 8 }, false, { 3, 8 }, &m44, "eighth quarter" },
        { { 3, 4 }, false, { 0, 1 }, &m44, "half." },
        { { 3, 4 }, true, { 1, 4 }, &m44, "quarter half" },
        { { 5, 8 }, false, { 0, 1 }, &m44, "half eighth" },
        // 6/8: cut at the dotted beat first
        { { 3, 8 }, false, { 1, 8 }, &m68, "quarter eighth" },
        { { 3, 8 }, true, { 1, 8 }, &m68, "eighth eighth eighth" },
        { { 3, 4 }, false, { 0, 1 }, &m68, "half." },
        { { 3, 4 }, true, { 0, 1 }, &m68, "measure" },
        { { 1, 4 }, false, { 1, 4 }, &m68, "eighth eighth" },
        // 3/8: simple rules
        { { 1, 4 }, false, { 1, 8 }, &m38, "quarter" },
        { { 1, 4 }, true, { 1, 8 }, &m38, "eighth eighth" },
        { { 3, 8 }, false, { 0, 1 }, &m38, "quarter." },
    };
    for (const auto& r : rows) {
        const TimeSigFrac ts(r.m->timesig());
        EXPECT_EQ(str(Cv::toRhythmicDurationList(r.l, r.rest, r.start, ts, r.m, 4)), r.expected)
            << r.l.toString().toStdString() << (r.rest ? " rest" : " note") << " at "
            << r.start.toString().toStdString() << " in " << r.m->timesig().toString().toStdString();
    }
}

TEST(DurationList, TupletStartFallsBackToGreedy)
{
    const Measure m = measure({ 4, 4 }, { 4, 4 });
    // Neither 1/6 nor the start of 1/12 fits a grid of halves, quarters, eighths and so on, so
    // there is no beat to cut at.
    const Fraction l(1, 6);
    const auto greedy = Cv::toDurationList(l, true, 4);
    // Without this check two empty lists would compare equal and the test would prove nothing.
    ASSERT_FALSE(greedy.empty());
    EXPECT_EQ(str(Cv::toRhythmicDurationList(l, false, Fraction(1, 12), TimeSigFrac(4, 4), &m, 4)), str(greedy));
    EXPECT_EQ(str(Cv::toRhythmicDurationList(l, true, Fraction(1, 12), TimeSigFrac(4, 4), &m, 4)), str(greedy));
}

// A dotted 128th (22.5 ticks) puts the rest of the measure off the tick
// grid: the values written for it add up to it exactly, in every meter.
TEST(DurationList, PositionsFinerThanATickKeepTheLength)
{
    // With 1920 ticks to a whole, 3/256 is 22.5 ticks and 3/512 is 11.25, so neither start is a
    // whole tick.
    const Fraction dotted128(3, 256);
    const Fraction dotted256(3, 512);
    const struct {
        Fraction sig;
        Fraction start;
    } rows[] = {
        { { 6, 8 }, dotted128 },
        { { 6, 8 }, Fraction(3, 8) + dotted128 },
        { { 6, 8 }, Fraction(1, 8) + dotted256 },
        { { 9, 8 }, dotted128 },
        { { 12, 8 }, Fraction(1, 2) + dotted128 },
        { { 4, 4 }, dotted128 },
        { { 3, 4 }, Fraction(1, 4) + dotted256 },
        { { 2, 2 }, dotted128 },
    };
    for (const auto& r : rows) {
        const Measure m = measure(r.sig, r.sig);
        // The length runs from the start to the end of the measure. As every start is past zero,
        // it is shorter than the measure, and no measure rest with its 0/0 fraction should enter
        // the sum.
        const Fraction l = r.sig - r.start;
        for (bool rest : { true, false }) {
            for (int dots : { 0, 1 }) {
                Fraction sum;
                const auto list = Cv::toRhythmicDurationList(l, rest, r.start, TimeSigFrac(r.sig), &m, dots);
                for (const TDuration& d : list) {
                    sum += d.fraction();
                }
                // The sum has to be exact: a position rounded to a tick would lose or add a part
                // of one here.
                EXPECT_EQ(sum, l) << str(list) << (rest ? " rest" : " note") << " from "
                                  << r.start.toString().toStdString() << " in " << r.sig.toString().toStdString();
                // the meter is still followed from the next whole tick on
                if (r.sig.identical(Fraction(6, 8)) && r.start < Fraction(3, 8)) {
                    // Walks through the values from the real start. The check is limited to 6/8
                    // and to starts before 3/8, where a dotted beat still lies ahead to be
                    // crossed.
                    Fraction at = r.start;
                    bool crossed = false;
                    for (const TDuration& d : list) {
                        // Both comparisons are strict, so a value that ends or begins exactly at
                        // 3/8 does not count as crossing. Once set, the flag stays set for the
                        // rest of the list.
                        crossed |= at < Fraction(3, 8) && at + d.fraction() > Fraction(3, 8);
                        at += d.fraction();
                    }
                    EXPECT_FALSE(crossed) << str(list) << " crosses the dotted beat";
                }
            }
        }
    }
}

// Positions before the measure start have no grid point to split at.
TEST(DurationList, NegativeStartEnds)
{
    const Measure m = measure({ 4, 4 }, { 4, 4 });
    EXPECT_EQ(str(Cv::toRhythmicDurationList({ 1, 8 }, false, { -1, 8 }, TimeSigFrac(4, 4), &m, 4)), "eighth");
    // The rest runs from -1/8 to 1/4 and is written as an eighth up to position 0 and a quarter
    // after it. The signature passed is 6/8, although the measure is in 4/4.
    EXPECT_EQ(str(Cv::toRhythmicDurationList({ 3, 8 }, true, { -1, 8 }, TimeSigFrac(6, 8), &m, 4)), "eighth quarter");
    // A length of zero gives an empty list at an ordinary position too.
    EXPECT_EQ(str(Cv::toRhythmicDurationList({ 0, 1 }, false, { 1, 4 }, TimeSigFrac(4, 4), &m, 4)), "");
}

// A pickup holds the last part of a full measure: a 3/8 pickup in 4/4 starts
// at beat 3 and a half, so its positions move forward by 5/8.
TEST(DurationList, AnacrusisShiftsIntoTheEndOfTheMeasure)
{
    // The shift is the missing part, 1 - 3/8 = 5/8. A note at 1/8 is thus treated as being at 3/4,
    // which is beat 4, and the rest from 0 runs from 5/8: an eighth up to 3/4, then a quarter.
    const Measure pickup = measure({ 3, 8 }, { 4, 4 }, true);
    // The cases below mean nothing unless the measure counts as a pickup, so the test stops here
    // if it does not.
    ASSERT_TRUE(pickup.isAnacrusis());
    const TimeSigFrac ts(4, 4);

    // On beat 4: one quarter.
    EXPECT_EQ(str(Cv::toRhythmicDurationList({ 1, 4 }, false, { 1, 8 }, ts, &pickup, 4)), "quarter");
    // The whole pickup as rests: no measure rest; the beat shows.
    EXPECT_EQ(str(Cv::toRhythmicDurationList({ 3, 8 }, true, { 0, 1 }, ts, &pickup, 4)), "eighth quarter");

    // Not irregular: an ordinary short measure, positions unchanged.
    const Measure plain = measure({ 3, 8 }, { 4, 4 }, false);
    // Same length, start and signature as the pickup's rest; the irregular flag alone makes the
    // difference between a measure rest and an eighth with a quarter.
    EXPECT_EQ(str(Cv::toRhythmicDurationList({ 3, 8 }, true, { 0, 1 }, ts, &plain, 4)), "measure");
}

TEST(DurationList, ForceSplitRules)
{
    using BT = Cv::BeatType;
    // Every rest row expects a split. For notes the outcome depends on where they start and end,
    // on the strongest beat crossed and on the meter: over a stressed beat in 4/8, a note from an
    // offbeat to an unstressed beat is split, but one ending on a stressed beat is not.
    const struct {
        bool rest;
        BT start, end;
        // With offbeat ends in 4/8 and only unstressed beats crossed, a note stays whole at a
        // count of 1 and is split at 2.
        int beats;
        BT strongest;
        // Numerator of a signature over 8. The q in the row notes is this number divided by three:
        // 15 gives 5 and splits even from beat to beat, while 9 gives 3 and does not.
        int n;
        bool split;
    } rows[] = {
        { false, BT::SUBBEAT, BT::SIMPLE_UNSTRESSED, 1, BT::SIMPLE_STRESSED, 3, true },
        { true, BT::SIMPLE_UNSTRESSED, BT::SIMPLE_UNSTRESSED, 1, BT::SIMPLE_STRESSED, 3, true },
        { false, BT::SIMPLE_UNSTRESSED, BT::SIMPLE_UNSTRESSED, 1, BT::SIMPLE_STRESSED, 1, true },
        { false, BT::SIMPLE_UNSTRESSED, BT::SIMPLE_UNSTRESSED, 1, BT::SIMPLE_STRESSED, 5, true },
        { false, BT::SIMPLE_UNSTRESSED, BT::SIMPLE_UNSTRESSED, 1, BT::SIMPLE_STRESSED, 4, false },
        { false, BT::SUBBEAT, BT::SIMPLE_UNSTRESSED, 1, BT::SIMPLE_STRESSED, 4, true },
        { false, BT::SUBBEAT, BT::SIMPLE_STRESSED, 1, BT::SIMPLE_STRESSED, 4, false },
        { true, BT::SIMPLE_UNSTRESSED, BT::SIMPLE_UNSTRESSED, 1, BT::SIMPLE_UNSTRESSED, 2, true },
        { false, BT::SUBBEAT, BT::SUBBEAT, 1, BT::SIMPLE_UNSTRESSED, 4, false },
        { false, BT::SUBBEAT, BT::SUBBEAT, 2, BT::SIMPLE_UNSTRESSED, 4, true },
        { true, BT::SUBBEAT, BT::SUBBEAT, 1, BT::SIMPLE_UNSTRESSED, 4, true },
        { false, BT::COMPOUND_STRESSED, BT::COMPOUND_STRESSED, 3, BT::COMPOUND_STRESSED, 15, true },  // q = 5: odd
        { false, BT::COMPOUND_STRESSED, BT::COMPOUND_UNSTRESSED, 3, BT::COMPOUND_STRESSED, 9, false }, // q = 3: compound
        { false, BT::COMPOUND_SUBBEAT, BT::COMPOUND_SUBBEAT, 6, BT::COMPOUND_STRESSED, 9, true },
        { true, BT::COMPOUND_STRESSED, BT::COMPOUND_UNSTRESSED, 3, BT::COMPOUND_STRESSED, 9, true },
        { false, BT::COMPOUND_SUBBEAT, BT::COMPOUND_SUBBEAT, 3, BT::COMPOUND_STRESSED, 18, true },   // q = 6: compound
        { true, BT::COMPOUND_SUBBEAT, BT::COMPOUND_UNSTRESSED, 1, BT::COMPOUND_SUBBEAT, 6, true },
        { false, BT::COMPOUND_SUBBEAT, BT::COMPOUND_UNSTRESSED, 1, BT::COMPOUND_SUBBEAT, 6, false },
        { false, BT::COMPOUND_UNSTRESSED, BT::COMPOUND_STRESSED, 3, BT::COMPOUND_UNSTRESSED, 12, false },
    };
    for (const auto& r : rows) {
        // The enum values are printed as integers, so a failing row can be found by its numbers.
        EXPECT_EQ(Cv::forceRhythmicSplit(r.rest, r.start, r.end, r.beats, r.strongest, TimeSigFrac(r.n, 8)), r.split)
            << "N " << r.n << " rest " << r.rest << " strongest " << int(r.strongest) << " start " << int(r.start)
            << " end " << int(r.end) << " beats " << r.beats;
    }
}

}  // namespace tst_durationlist
