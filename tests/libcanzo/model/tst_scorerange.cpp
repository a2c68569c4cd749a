/*
 * Reads stretches of music into a ScoreRange and writes them at another tick, checking what
 * happens when the new measures have other lengths. A range holds one element list per track plus
 * the spanners, with their ticks relative to its start. Writing may split chords and tuplets at
 * bar lines, and reading joins the pieces again, so several tests go both ways. Failures show up
 * as a false return value, in two tests together with a code in the static Canzo::_error. Writes
 * are wrapped in begin() and end() so that they can be undone as one step.
 */
#include <gtest/gtest.h>

#include "core/canzo.h"
#include "spanners/hairpin.h"
#include "libcanzo/measurecmdfixture.h"
#include "model/scorerange.h"
#include "spanners/tie.h"
#include "model/tracklist.h"
#include "notes/tuplet.h"

namespace tst_scorerange {

using namespace CvTest;

class ScoreRanges : public MeasureCmdFixture
{
protected:
    void SetUp() override
    {
        MeasureCmdFixture::SetUp();
        // The error code is static and would otherwise carry over from an earlier test. Tests that
        // loop over cases call SetUp() again, which resets it for each case too.
        Canzo::_error = 0;
    }

    // The end bar line segment of m: where a range of measures up to m stops.
    static Segment* endOf(Measure* m) { return m->getSegmentR(SegmentType::EndBarLine, m->ticks()); }

    // Reads measures from..to and writes them at the start of measure at.
    bool copy(int from, int to, int at, ScoreRange* r = nullptr)
    {
        // A caller that wants to look at the range afterwards passes its own; otherwise this local
        // one serves.
        ScoreRange own;
        ScoreRange& range = r ? *r : own;
        range.read(measure(from)->first(), endOf(measure(to)));
        begin();
        // The result is kept so that end() closes the command even when the write fails.
        const bool ok = range.write(score.get(), measure(at)->tick());
        end();
        return ok;
    }

    // Takes a tick relative to the measure and gives null for a rest as well as for an empty spot,
    // so callers can assert on the pointer.
    static Chord* chordAt(Measure* m, const Fraction& rtick, int track = 0)
    {
        Element* e = m->findChordRest(m->tick() + rtick, track);
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    }

    // A chord or rest with a dotted or plain value of length len.
    static void setValue(ChordRest* cr, const Fraction& len)
    {
        // Type and length have to agree: 3/8 becomes a dotted quarter with 3/8 ticks. The put
        // helpers are given a plain type, so dotted values are set afterwards.
        cr->setDurationType(TDuration(len));
        cr->setTicks(len);
    }

    // Adds the hairpin straight to the score, outside begin() and end(), so a later undo() leaves
    // it in place.
    void addHairpin(const Fraction& tick, const Fraction& ticks)
    {
        Hairpin* h = new Hairpin(score.get());
        h->setTrack(0);
        h->setTick(tick);
        h->setTicks(ticks);
        score->addSpanner(h);
    }

    // A triplet of quarter chords from tick in track 0.
    Tuplet* putQuarterTriplet(const Fraction& tick)
    {
        // Three quarters share the time of two, so each takes 1/6: the chords start 0, 1/6 and 1/3
        // after the tick, with pitches 60, 61 and 62.
        Tuplet* t = triplet(DT::V_QUARTER, Fraction(1, 2), tick);
        for (int i = 0; i < 3; ++i) {
            t->add(putChord(score.get(), tick + Fraction(i, 6), 0, DT::V_QUARTER, { 60 + i }));
        }
        return t;
    }
};

TEST_F(ScoreRanges, HalfAcrossABarLineIsTiedAndFoldsBackOnRereading)
{
    // The 4/4 source goes into 3/4 measures. The rest fills 1/2 and leaves 1/4 before the bar
    // line, so the half chord is cut into two quarters.
    build(1, { { 4, 4 }, { 3, 4 }, { 3, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    putRest(score.get(), Fraction(0, 1), 0, DT::V_HALF);
    putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 60, 64 });

    ASSERT_TRUE(copy(0, 0, 1));
    EXPECT_EQ(voice(measure(1), 0), "0:R 1/2, 1/2:C 1/4");
    EXPECT_EQ(voice(measure(2), 0), "0:C 1/4");
    Chord* first = chordAt(measure(1), Fraction(1, 2));
    Chord* second = chordAt(measure(2), Fraction(0, 1));
    ASSERT_TRUE(first && second);
    // Each of the two notes needs a tie of its own, linked from both ends. The generated flag
    // marks it as made by the split.
    for (size_t i = 0; i < 2; ++i) {
        Tie* tie = first->notes()[i]->tieFor();
        ASSERT_TRUE(tie);
        EXPECT_TRUE(tie->generated());
        EXPECT_EQ(tie->endNote(), second->notes()[i]);
        EXPECT_EQ(second->notes()[i]->tieBack(), tie);
    }
    EXPECT_FALSE(second->notes()[0]->tieFor());
    // the other voices were empty and stay so
    EXPECT_EQ(voice(measure(1), 1), "");

    ScoreRange back;
    back.read(measure(1)->first(), endOf(measure(2)));
    // Both 3/4 measures are read whole, 6/4 in all, although the copied music covers only 4/4.
    EXPECT_EQ(back.ticks(), Fraction(6, 4));
    const std::vector<Element*>& el = back.tracks().front()->elements();
    ASSERT_EQ(el.size(), 3u);
    EXPECT_EQ(el[1]->type(), ElementType::CHORD);
    // The tied quarters come back as one half chord, and the tie made for the split is gone.
    EXPECT_EQ(static_cast<Chord*>(el[1])->ticks(), Fraction(1, 2));
    EXPECT_FALSE(static_cast<Chord*>(el[1])->notes()[0]->tieFor());

    begin();
    ASSERT_TRUE(back.write(score.get(), measure(3)->tick()));
    end();
    EXPECT_EQ(voice(measure(3), 0), "0:R 1/2, 1/2:C 1/2");
    EXPECT_EQ(voice(measure(4), 0), "0:R 1m");
    // Measure 3 has room for the whole chord, so no tie may survive from the earlier split.
    EXPECT_FALSE(chordAt(measure(3), Fraction(1, 2))->notes()[0]->tieFor());
}

TEST_F(ScoreRanges, ChordPiecesTakeDotsAndRestPiecesDoNot)
{
    // Both measures are 6/8, so nothing crosses a bar line; any split comes from how the value is
    // notated. The chord stays one dotted quarter, while the rest of equal length becomes 1/4 +
    // 1/8.
    build(1, { { 6, 8 }, { 6, 8 } }, {}, false);
    setValue(putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 }), Fraction(3, 8));
    setValue(putRest(score.get(), Fraction(3, 8), 0, DT::V_QUARTER), Fraction(3, 8));

    ASSERT_TRUE(copy(0, 0, 1));
    EXPECT_EQ(voice(measure(1), 0), "0:C 3/8, 3/8:R 1/4, 5/8:R 1/8");
    EXPECT_EQ(chordAt(measure(1), Fraction(0, 1))->durationType().dots(), 1);
}

// The triplet lasts 1/2. Written at 1/4 it has 1/4 left in the 2/4 measure, and twice that is
// exactly 1/2, so it can be halved. Written at 1/8 it has 3/8 left, twice that is 3/4, and the
// write fails with error 9.
TEST_F(ScoreRanges, TupletIsCutInHalvesOnlyWhenItFitsTwiceTheSpaceLeft)
{
    struct Case {
        const char* name;
        Fraction at; // write position in measure 1
        bool ok;
    };
    const Case cases[] = {
        { "3/8 left", { 1, 8 }, false },
        { "1/4 left", { 1, 4 }, true },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(1, { { 2, 4 }, { 2, 4 }, { 2, 4 } }, {}, false);
        putQuarterTriplet(Fraction(0, 1));
        ScoreRange r;
        r.read(measure(0)->first(), endOf(measure(0)));
        begin();
        const bool ok = r.write(score.get(), measure(1)->tick() + c.at);
        end();
        EXPECT_EQ(ok, c.ok);
        if (!c.ok) {
            EXPECT_EQ(Canzo::_error, 9);
            // Nothing below applies to a failed write.
            continue;
        }
        // The lengths are written values; the ratio shortens them in time. The quarter takes 1/6,
        // so the next chord starts at 1/4 + 1/6 = 5/12, and the eighth takes the last 1/12. The
        // second measure mirrors this.
        EXPECT_EQ(voice(measure(1), 0), "1/4:C 1/4, 5/12:C 1/8");
        EXPECT_EQ(voice(measure(2), 0), "0:C 1/8, 1/12:C 1/4");
        Tuplet* t1 = chordAt(measure(1), Fraction(1, 4))->tuplet();
        Tuplet* t2 = chordAt(measure(2), Fraction(0, 1))->tuplet();
        ASSERT_TRUE(t1 && t2);
        EXPECT_NE(t1, t2);
        EXPECT_EQ(chordAt(measure(1), Fraction(5, 12))->tuplet(), t1);
        EXPECT_EQ(chordAt(measure(2), Fraction(1, 12))->tuplet(), t2);
        // Each half keeps the 3:2 ratio; the base value drops from quarter to eighth to match the
        // halved length.
        for (Tuplet* t : { t1, t2 }) {
            EXPECT_EQ(t->ratio(), Fraction(3, 2));
            EXPECT_EQ(t->baseLen().type(), DT::V_EIGHTH);
            EXPECT_EQ(t->ticks(), Fraction(1, 4));
        }
        EXPECT_FALSE(t1->generated());
        // Only the second half is marked as generated, which tells it from a tuplet that stands on
        // its own.
        EXPECT_TRUE(t2->generated());
        // the middle note is tied over the bar line
        Note* n = chordAt(measure(1), Fraction(5, 12))->notes()[0];
        ASSERT_TRUE(n->tieFor());
        EXPECT_EQ(n->tieFor()->endNote(), chordAt(measure(2), Fraction(0, 1))->notes()[0]);

        // reading both halves gives the triplet back whole
        ScoreRange back;
        back.read(measure(1)->first(), endOf(measure(2)));
        const std::vector<Element*>& el = back.tracks().front()->elements();
        ASSERT_EQ(el.size(), 2u); // from the tuplet's first chord on
        ASSERT_EQ(el[0]->type(), ElementType::TUPLET);
        Tuplet* whole = static_cast<Tuplet*>(el[0]);
        EXPECT_EQ(whole->ticks(), Fraction(1, 2));
        EXPECT_EQ(whole->baseLen().type(), DT::V_QUARTER);
        ASSERT_EQ(whole->elements().size(), 3u);
        // The middle note's two eighths have become one quarter again.
        EXPECT_EQ(whole->elements()[1]->ticks(), Fraction(1, 4));
    }
}

TEST_F(ScoreRanges, KeySignatureMovesWithTheMusicIntoShorterMeasures)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 }, { 2, 4 }, { 2, 4 }, { 2, 4 }, { 2, 4 }, { 2, 4 }, { 2, 4 } }, {}, false);
    for (int i = 0; i < 3; ++i) {
        putRest(score.get(), measure(i)->tick(), 0, DT::V_MEASURE);
    }
    // The key sits 2/1 after the start of the range. Four 2/4 measures hold that much, so it has
    // to arrive at measure 3 + 4 = 7.
    putKey(score.get(), measure(2)->tick(), 0, Key::D);

    ASSERT_TRUE(copy(0, 2, 3));
    for (int i = 3; i < 9; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(voice(measure(i), 0), "0:R 1/2m");
        Segment* ks = measure(i)->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
        // Tests both ways at once: the key must be present in measure 7 and absent from the other
        // five.
        EXPECT_EQ(ks && ks->element(0), i == 7);
    }
}

// The whole chord needs 4/4 but the last measure offers 2/4, so 1/2 remains with no measure to
// take it.
TEST_F(ScoreRanges, RunningOutOfMeasuresFailsWithError20)
{
    build(1, { { 4, 4 }, { 2, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    EXPECT_FALSE(copy(0, 0, 1));
    EXPECT_EQ(Canzo::_error, 20);
}

// Two quarter rests are read as one element of 1/2. A hairpin starting at the second rest keeps
// them apart, while the range's total length stays the same.
TEST_F(ScoreRanges, AdjacentRestsMergeUnlessASpannerStartsAtTheSecond)
{
    for (bool hairpin : { false, true }) {
        SCOPED_TRACE(hairpin);
        SetUp();
        build(1, { { 2, 4 } }, {}, false);
        putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER);
        putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
        if (hairpin) {
            addHairpin(Fraction(1, 4), Fraction(1, 4));
        }
        ScoreRange r;
        r.read(measure(0)->first(), endOf(measure(0)));
        EXPECT_EQ(r.tracks().front()->elements().size(), hairpin ? 2u : 1u);
        EXPECT_EQ(r.ticks(), Fraction(1, 2));
    }
}

TEST_F(ScoreRanges, SpannersAreWrittenAtTheirTickRelativeToTheRange)
{
    build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    addHairpin(Fraction(1, 4), Fraction(1, 2));

    ScoreRange r;
    r.read(measure(0)->first(), endOf(measure(0)));
    ASSERT_EQ(r.spanners().size(), 1u);
    EXPECT_EQ(r.spanners()[0]->tick(), Fraction(1, 4));
    begin();
    ASSERT_TRUE(r.write(score.get(), measure(1)->tick()));
    end();
    ASSERT_EQ(score->spannerMap().size(), 2u);
    // The map is ordered by tick, so its last entry is the copy: 1/1 for the target measure plus
    // 1/4 gives 5/4, against 1/4 for the original.
    const Spanner* copy = score->spannerMap().map().rbegin()->second;
    EXPECT_EQ(copy->tick(), Fraction(5, 4));
    EXPECT_EQ(copy->ticks(), Fraction(1, 2));
    undo();
    // Undo takes back the copied hairpin; the original was there before begin().
    EXPECT_EQ(score->spannerMap().size(), 1u);
}

TEST_F(ScoreRanges, FillLengthensTracksAndSpannersReachingTheEnd)
{
    build(1, { { 4, 4 }, { 3, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 60 });
    putChord(score.get(), Fraction(1, 1), 0, DT::V_HALF, { 62 });
    putRest(score.get(), Fraction(3, 2), 0, DT::V_QUARTER);
    // Runs from 1/2 to 7/4, exactly the end of the two measures, which is what makes fill()
    // lengthen it.
    addHairpin(Fraction(1, 2), Fraction(5, 4));

    ScoreRange r;
    r.read(measure(0)->first(), endOf(measure(1)));
    // The final rest lasts only 1/4, so 1/2 can't be cut off; the call refuses and leaves the
    // length at 7/4.
    EXPECT_FALSE(r.truncate(Fraction(1, 2)));
    EXPECT_EQ(r.ticks(), Fraction(7, 4));
    // The last rest grows from 1/4 to 1/2 instead of a new one being added, and the hairpin grows
    // by the same 1/4.
    r.fill(Fraction(1, 4));
    EXPECT_EQ(r.ticks(), Fraction(2, 1));
    EXPECT_EQ(r.spanners()[0]->ticks(), Fraction(6, 4));
    const std::vector<Element*>& el = r.tracks().front()->elements();
    ASSERT_EQ(el.size(), 3u);
    EXPECT_EQ(static_cast<Rest*>(el.back())->ticks(), Fraction(1, 2));
    // Now the last rest is exactly 1/2 long, so the cut succeeds and removes it whole, leaving the
    // two chords.
    EXPECT_TRUE(r.truncate(Fraction(1, 2)));
    EXPECT_EQ(r.ticks(), Fraction(3, 2));
    EXPECT_EQ(r.tracks().front()->elements().size(), 2u);
}

}  // namespace tst_scorerange
