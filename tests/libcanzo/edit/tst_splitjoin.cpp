/*
 * Splits a measure before a given tick, or joins two neighbours, and checks what becomes of
 * measure lengths, chords, ties, tuplets, slurs, hairpins and linked part scores. Each test builds
 * a small score by hand, adds end bar lines and runs the edit. Most then undo it and compare
 * either the whole saved document or single measures with the state before. Refusals are read from
 * the global error code, which the fixture clears in its setup.
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "core/canzo.h"
#include "edit/cmdstate.h"
#include "model/excerpt.h"
#include "spanners/hairpin.h"
#include "libcanzo/measurecmdfixture.h"
#include "spanners/slur.h"
#include "maps/spannermap.h"
#include "spanners/tie.h"
#include "notes/tuplet.h"
#include "undo/partcommands.h"

namespace tst_splitjoin {

using namespace CvTest;

class MeasureSplitJoin : public MeasureCmdFixture
{
protected:
    // Also called inside a table-driven test to start each case on a new score. The error code is
    // static and outlives a score, so it is cleared here; otherwise the code of one refused split
    // could be read as the result of the next case.
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        Canzo::_error = 0;
    }

    // Every measure gets its end bar line segment, as laid-out measures have.
    void barLines()
    {
        // The tick passed is relative to the measure, so the measure's own length places the
        // segment at its end.
        for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
            m->getSegmentR(SegmentType::EndBarLine, m->ticks());
        }
    }

    // Saves the score into memory, so that two states can be compared byte for byte. This also
    // catches differences that no single expectation names.
    QByteArray written()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        EXPECT_TRUE(score->saveFile(&buffer, false));
        return buffer.data();
    }

    // Quarters of the pitches from tick in track.
    void quarters(const Fraction& tick, int track, std::initializer_list<int> pitches)
    {
        Fraction t = tick;
        for (int p : pitches) {
            putChord(score.get(), t, track, DT::V_QUARTER, { p });
            t += Fraction(1, 4);
        }
    }

    // Takes a start and a length, not an end: a start of 3/2 with 3/4 ends at 9/4. Track and ticks
    // are set before the start and end elements are computed from them. The spanner is added
    // outside any command, so it belongs to the state that undo must restore.
    template <class T>
    T* addSpanner(const Fraction& tick, const Fraction& ticks, int track = 0)
    {
        T* sp = new T(score.get());
        sp->setTrack(track);
        sp->setTrack2(track);
        sp->setTick(tick);
        sp->setTicks(ticks);
        // anchored as in a score that was read, so that layout keeps it
        sp->computeStartElement();
        sp->computeEndElement();
        score->addSpanner(sp);
        return sp;
    }

    // Runs the split as one command, hence one undo step. The segment is checked before the
    // command starts, so a tick without a chord or rest leaves no command open; that assertion
    // ends only this helper, not the calling test.
    void split(const Fraction& tick)
    {
        Segment* s = score->tick2segment(tick, true, SegmentType::ChordRest);
        ASSERT_TRUE(s);
        score->startCmd();
        score->splitMeasure(s);
        // the spanners here are set by tick alone; a layout pass would
        // anchor them afresh
        score->cmdState()._setUpdateMode(UpdateMode::DoNothing);
        score->endCmd();
    }

    // Walks the whole map instead of looking for one known spanner, so a copy left beside its
    // original raises the count.
    int spannerCount(ElementType t) const
    {
        int n = 0;
        for (const auto& i : score->spannerMap().map()) {
            n += i.second->type() == t;
        }
        return n;
    }

    // The part score of the first part, built in one command.
    Score* partScore()
    {
        Score* ps = new Score(score.get());
        Excerpt* ex = new Excerpt(score.get());
        ex->setPartScore(ps);
        score->startCmd();
        score->undo(new AddExcerpt(ex));
        // The excerpt needs its part before createExcerpt() runs on it. The command is closed at
        // the end of this function, so a later undo() takes back only the split or join and the
        // part score stays.
        ex->parts().append(score->parts()[0]);
        Excerpt::createExcerpt(ex);
        score->cmdState()._setUpdateMode(UpdateMode::DoNothing);
        score->endCmd();
        return ps;
    }

    // The tick is relative to the measure. Gives null where there is a rest or nothing at all, so
    // callers that use the result unchecked rely on a chord being there.
    static Chord* chordAt(Measure* m, const Fraction& rtick, int track = 0)
    {
        Element* e = m->findChordRest(m->tick() + rtick, track);
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    }
};

TEST_F(MeasureSplitJoin, SplitBeforeBeatThreeTiesTheHalfAcrossAndUndoRestoresTheScore)
{
    build(2, { { 4, 4 }, { 4, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    // This half lasts from 1/4 to 3/4 and crosses the split at 1/2, so it must become two tied
    // quarters. The quarters on the second staff, track 4, all end at or before the split or start
    // after it.
    putChord(score.get(), Fraction(1, 4), 0, DT::V_HALF, { 62 });
    putChord(score.get(), Fraction(3, 4), 0, DT::V_QUARTER, { 64 });
    quarters(Fraction(0, 1), 4, { 48, 50, 52, 53 });
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    putRest(score.get(), Fraction(1, 1), 4, DT::V_MEASURE);
    barLines();
    const QByteArray before = written();

    split(Fraction(1, 2));
    EXPECT_EQ(Canzo::_error, 0);
    ASSERT_EQ(score->nmeasures(), 3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(measure(i)->ticks(), Fraction(2, 4));
        // Checked apart from the value, so that a length stored as 1/2 fails. The time signature
        // stays 4/4 although each half is only 2/4 long.
        EXPECT_EQ(measure(i)->ticks().denominator(), 4);
        EXPECT_EQ(measure(i)->timesig(), Fraction(4, 4));
        EXPECT_EQ(voice(measure(i), 0), "0:C 1/4, 1/4:C 1/4");
        EXPECT_EQ(voice(measure(i), 4), "0:C 1/4, 1/4:C 1/4");
    }
    Tie* tie = chordAt(measure(0), Fraction(1, 4))->notes()[0]->tieFor();
    ASSERT_TRUE(tie);
    EXPECT_TRUE(tie->generated());
    EXPECT_EQ(tie->endNote(), chordAt(measure(1), Fraction(0, 1))->notes()[0]);
    EXPECT_EQ(voice(measure(2), 0), "0:R 1m");

    undo();
    EXPECT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(written(), before);
}

TEST_F(MeasureSplitJoin, SplitIsRefusedOnTheFirstBeatAndInsideATuplet)
{
    struct Case {
        const char* name;
        Fraction tick;
        int error;
    };
    // The triplet puts three quarters into 1/2, so its notes start at 0, 1/6 and 1/3. A split at
    // 1/6 falls inside it; at 0 the first-beat refusal applies, tuplet or not; at 1/2 the triplet
    // is complete and the split succeeds.
    const Case cases[] = {
        { "first beat", { 0, 1 }, 10 },
        { "second note of a triplet", { 1, 6 }, 11 },
        { "first note of a triplet", { 0, 1 }, 10 },
        { "after the triplet", { 1, 2 }, 0 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(1, { { 4, 4 } }, {}, false);
        Tuplet* t = triplet(DT::V_QUARTER, Fraction(1, 2));
        for (int i = 0; i < 3; ++i) {
            t->add(putChord(score.get(), Fraction(i, 6), 0, DT::V_QUARTER, { 60 + i }));
        }
        putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
        barLines();
        split(c.tick);
        EXPECT_EQ(Canzo::_error, c.error);
        EXPECT_EQ(score->nmeasures(), c.error ? 1 : 2);
        if (c.error) {
            EXPECT_STREQ(Canzo::errorMessage(), c.error == 10 ? "Cannot split measure here:\nFirst beat of measure"
                                                              : "Cannot split measure here:\nCannot split tuplet");
        }
    }
}

TEST_F(MeasureSplitJoin, SixEightSplitAfterTwoEighthsKeepsEighths)
{
    build(1, { { 6, 8 } }, {}, false);
    for (int i = 0; i < 6; ++i) {
        putChord(score.get(), Fraction(i, 8), 0, DT::V_EIGHTH, { 60 + i });
    }
    barLines();
    split(Fraction(2, 8));
    ASSERT_EQ(score->nmeasures(), 2);
    // Numerator and denominator are compared one by one: the parts must be 2/8 and 4/8, not 1/4
    // and 1/2.
    EXPECT_EQ(measure(0)->ticks().numerator(), 2);
    EXPECT_EQ(measure(0)->ticks().denominator(), 8);
    EXPECT_EQ(measure(1)->ticks().numerator(), 4);
    EXPECT_EQ(measure(1)->ticks().denominator(), 8);
    EXPECT_EQ(measure(1)->timesig(), Fraction(6, 8));
}

TEST_F(MeasureSplitJoin, SplitKeepsIncomingTiesAndSpannersOnce)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    quarters(Fraction(1, 1), 0, { 65, 67, 69, 71 });
    quarters(Fraction(2, 1), 0, { 72, 74, 76, 77 });
    Note* from = chordAt(measure(0), Fraction(3, 4))->notes()[0];
    Note* to = chordAt(measure(1), Fraction(0, 1))->notes()[0];
    Tie* tie = new Tie(score.get());
    tie->setStartNote(from);
    tie->setEndNote(to);
    tie->setTrack(0);
    // Both notes must point to the tie, since the checks below follow it from either end.
    from->setTieFor(tie);
    to->setTieBack(tie);
    // The spanners meet the split at 3/2 from different sides: this slur runs from 1/2 and ends on
    // it, the next starts on it and ends at 9/4 in the following measure, and the hairpin covers
    // 5/4 to 3/2.
    Slur* incoming = addSpanner<Slur>(Fraction(1, 2), Fraction(1, 1));
    Slur* outgoing = addSpanner<Slur>(Fraction(3, 2), Fraction(3, 4));
    Hairpin* inside = addSpanner<Hairpin>(Fraction(5, 4), Fraction(1, 4));
    (void)inside;
    barLines();
    const QByteArray before = written();

    split(Fraction(3, 2));
    ASSERT_EQ(Canzo::_error, 0);
    ASSERT_EQ(score->nmeasures(), 4);
    // The chord may be a new object after the split, so it is looked up again. The tie must still
    // start at the untouched note of the measure before, and that note must point to the same tie.
    Note* n = chordAt(measure(1), Fraction(0, 1))->notes()[0];
    ASSERT_TRUE(n->tieBack());
    EXPECT_EQ(n->tieBack()->startNote(), from);
    EXPECT_EQ(from->tieFor(), n->tieBack());
    EXPECT_EQ(incoming->tick(), Fraction(1, 2));
    EXPECT_EQ(incoming->ticks(), Fraction(1, 1));
    EXPECT_EQ(spannerCount(ElementType::SLUR), 2);
    EXPECT_EQ(spannerCount(ElementType::HAIRPIN), 1);
    for (const auto& i : score->spannerMap().map()) {
        const Spanner* s = i.second;
        // The other slur is found by exclusion, so it passes whether it is the old object or a new
        // one with the same position.
        if (s->type() == ElementType::SLUR && s != incoming) {
            EXPECT_EQ(s->tick(), outgoing->tick());
            EXPECT_EQ(s->ticks(), Fraction(3, 4));
        } else if (s->type() == ElementType::HAIRPIN) {
            EXPECT_EQ(s->tick(), Fraction(5, 4));
            EXPECT_EQ(s->ticks(), Fraction(1, 4));
        }
    }

    undo();
    // Undo has to bring back the very same tie object on both notes, not an equal copy.
    EXPECT_EQ(from->tieFor(), tie);
    EXPECT_EQ(to->tieBack(), tie);
    EXPECT_EQ(written(), before);
}

TEST_F(MeasureSplitJoin, JoinSumsTheLengthsAndKeepsSpannersOnce)
{
    // The measures start at 0, 3/4 and 3/2. Joining the first two gives 6/8 + 6/8 = 12/8 in
    // eighths, while the time signature stays that of the first, 3/4.
    build(1, { { 3, 4 }, { 6, 8 }, { 4, 4 } }, {}, false);
    quarters(Fraction(0, 1), 0, { 60, 62, 64 });
    for (int i = 0; i < 6; ++i) {
        putChord(score.get(), Fraction(3, 4) + Fraction(i, 8), 0, DT::V_EIGHTH, { 65 + i });
    }
    putRest(score.get(), Fraction(3, 2), 0, DT::V_MEASURE);
    // Ends at 3/4, exactly where the two measures meet.
    Hairpin* inside = addSpanner<Hairpin>(Fraction(1, 4), Fraction(1, 2));
    // from a quarter to the measure rest of the third measure
    Slur* out = addSpanner<Slur>(Fraction(1, 2), Fraction(1, 1));
    (void)inside;
    barLines();
    const QByteArray before = written();

    // Called without startCmd() and endCmd(), unlike split(); one undo() below still reverts it.
    score->cmdJoinMeasure(measure(0), measure(1));
    EXPECT_EQ(Canzo::_error, 0);
    ASSERT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(measure(0)->ticks().numerator(), 12);
    EXPECT_EQ(measure(0)->ticks().denominator(), 8);
    EXPECT_EQ(measure(0)->timesig(), Fraction(3, 4));
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/8, 7/8:C 1/8, 1:C 1/8, 9/8:C 1/8, "
                                    "5/4:C 1/8, 11/8:C 1/8");
    EXPECT_EQ(spannerCount(ElementType::HAIRPIN), 1);
    EXPECT_EQ(spannerCount(ElementType::SLUR), 1);
    for (const auto& i : score->spannerMap().map()) {
        const Spanner* s = i.second;
        EXPECT_EQ(s->tick(), s->type() == ElementType::SLUR ? Fraction(1, 2) : Fraction(1, 4));
        EXPECT_EQ(s->ticks(), s->type() == ElementType::SLUR ? Fraction(1, 1) : Fraction(1, 2));
    }
    (void)out;

    undo();
    EXPECT_EQ(score->nmeasures(), 3);
    EXPECT_EQ(written(), before);
}

// The part score of a split staff is split with it and shows linked copies
// of the rewritten music.
TEST_F(MeasureSplitJoin, SplitReachesThePartScoreOfTheStaff)
{
    build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    barLines();
    Score* ps = partScore();
    ASSERT_EQ(ps->nmeasures(), 2);

    split(Fraction(1, 2));
    EXPECT_EQ(Canzo::_error, 0);
    ASSERT_EQ(ps->nmeasures(), 3);
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        // The part score must have the same two halves, and each of its chords must be linked to
        // the chord at the same place in the main score, not merely look like it.
        EXPECT_EQ(voice(ps->crMeasure(i), 0), "0:C 1/4, 1/4:C 1/4");
        for (const Fraction& rt : { Fraction(0, 1), Fraction(1, 4) }) {
            Chord* c = chordAt(ps->crMeasure(i), rt);
            ASSERT_TRUE(c);
            EXPECT_TRUE(c->isLinked(chordAt(measure(i), rt)));
        }
    }
    EXPECT_EQ(voice(ps->crMeasure(2), 0), "0:R 1m");

    undo();
    EXPECT_EQ(ps->nmeasures(), 2);
    EXPECT_EQ(voice(ps->crMeasure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
}

TEST_F(MeasureSplitJoin, JoinReachesThePartScoreOfTheStaff)
{
    // Two 2/4 measures join into one of 4/4, so the measure rest moves from index 2 to index 1 in
    // the part score.
    build(1, { { 2, 4 }, { 2, 4 }, { 4, 4 } }, {}, false);
    quarters(Fraction(0, 1), 0, { 60, 62, 64, 65 });
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    barLines();
    Score* ps = partScore();
    ASSERT_EQ(ps->nmeasures(), 3);

    score->cmdJoinMeasure(measure(0), measure(1));
    EXPECT_EQ(Canzo::_error, 0);
    ASSERT_EQ(ps->nmeasures(), 2);
    EXPECT_EQ(ps->crMeasure(0)->ticks(), Fraction(4, 4));
    EXPECT_EQ(voice(ps->crMeasure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4");
    for (int i = 0; i < 4; ++i) {
        Chord* c = chordAt(ps->crMeasure(0), Fraction(i, 4));
        ASSERT_TRUE(c);
        EXPECT_TRUE(c->isLinked(chordAt(measure(0), Fraction(i, 4))));
    }
    EXPECT_EQ(voice(ps->crMeasure(1), 0), "0:R 1m");

    undo();
    EXPECT_EQ(ps->nmeasures(), 3);
    // After undo the second measure of the part has its own two quarters again, at 0 and 1/4 from
    // its start.
    EXPECT_EQ(voice(ps->crMeasure(1), 0), "0:C 1/4, 1/4:C 1/4");
}

}  // namespace tst_splitjoin
