/*
 * Runs edits that add or take out time in a score and checks what becomes of the hairpins, pedals,
 * ties, signatures and tuplets standing there. A test typically builds a score with the inherited
 * fixture, puts elements straight into the model, and then makes the edit between begin() and
 * end(), so that undo() takes back the edit and leaves the setup. Pointers taken before the edit
 * are read again after it and after undo, which relies on removed elements staying alive in the
 * history. Positions and lengths are fractions of a whole note, so a 4/4 measure is 1/1 long.
 */
#include <gtest/gtest.h>

#include <set>

#include "core/canzo.h"
#include "spanners/hairpin.h"
#include "instruments/instrument.h"
#include "signatures/keysig.h"
#include "libcanzo/linkedscorefixture.h"
#include "spanners/pedal.h"
#include "spanners/slur.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tuplet.h"

namespace tst_timeedits {

using namespace CvTest;

class TimeEdits : public LinkedScoreFixture
{
protected:
    // Track and position are set before the spanner joins the score's map. The returned pointer
    // lets a test follow the same spanner through the edit and its undo.
    template <class T>
    T* addLine(const Fraction& tick, const Fraction& ticks)
    {
        T* sp = new T(score.get());
        sp->setTrack(0);
        sp->setTick(tick);
        sp->setTicks(ticks);
        score->addSpanner(sp);
        return sp;
    }

    // The signature goes on the first voice of the staff, the track that timeSigAt() reads.
    // Measure lengths come from build(), so callers pass a signature that fits the measure.
    TimeSig* putTimeSig(Measure* m, int staffIdx, const Fraction& sig)
    {
        TimeSig* ts = new TimeSig(score.get());
        ts->setSig(sig);
        ts->setTrack(staffIdx * VOICES);
        m->getSegment(SegmentType::TimeSig, m->tick())->add(ts);
        return ts;
    }

    // The result is null both when the measure starts without a time signature segment and when
    // that segment holds nothing for this staff. The position given to findSegmentR counts from
    // the start of the measure.
    static TimeSig* timeSigAt(Measure* m, int staffIdx)
    {
        Segment* s = m->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
        return s ? static_cast<TimeSig*>(s->element(staffIdx * VOICES)) : nullptr;
    }

    // A triplet of eighth rests from tick in track 0.
    Tuplet* putTriplet(const Fraction& tick)
    {
        Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), tick);
        for (int i = 0; i < 3; ++i) {
            // Three written eighths share 1/4, so each takes 1/12 and the rests stand at 0, 1/12
            // and 1/6 after tick.
            t->add(putRest(score.get(), tick + Fraction(i, 12), 0, DT::V_EIGHTH));
        }
        return t;
    }
};

TEST_F(TimeEdits, InsertedMeasureLengthensOrMovesAHairpin)
{
    struct Case {
        const char* name;
        Fraction tick, ticks;
        Fraction newTick, newTicks;
    };
    // The new measure goes in at 1/1. A hairpin over [0, 2) holds that point inside, so its end
    // moves and it becomes [0, 3). One that starts exactly there counts as lying after it: [1, 2)
    // moves whole to [2, 3).
    const Case cases[] = {
        { "inside", { 0, 1 }, { 2, 1 }, { 0, 1 }, { 3, 1 } },
        { "at its start", { 1, 1 }, { 1, 1 }, { 2, 1 }, { 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so it is called again here to give each case a new
        // score.
        SetUp();
        build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 } });
        Hairpin* h = addLine<Hairpin>(c.tick, c.ticks);
        begin();
        score->insertMeasure(ElementType::MEASURE, measure(1), false, true);
        end();
        EXPECT_EQ(score->nmeasures(), 4);
        EXPECT_EQ(h->tick(), c.newTick);
        EXPECT_EQ(h->ticks(), c.newTicks);
        undo();
        EXPECT_EQ(h->tick(), c.tick);
        EXPECT_EQ(h->ticks(), c.ticks);
    }
}

TEST_F(TimeEdits, RemovedTimeShortensMovesOrRemovesAPedal)
{
    struct Case {
        const char* name;
        Fraction at, len;     // removed: [at, at + len)
        Fraction tick, ticks; // the pedal
        bool stays;
        Fraction newTick, newTicks;
    };
    // Worked through: taking [1, 2) out of a pedal over [0, 3) leaves length 2. [1/2, 5/2) covers
    // [1, 2) completely, so the pedal goes. Taking [0, 1) moves [3, 4) to [2, 3). Taking [0, 2)
    // from [1, 3) leaves the part [2, 3), which then starts where the removed time began, at 0.
    const Case cases[] = {
        { "inside the line", { 1, 1 }, { 1, 1 }, { 0, 1 }, { 3, 1 }, true, { 0, 1 }, { 2, 1 } },
        { "holding the line", { 1, 2 }, { 2, 1 }, { 1, 1 }, { 1, 1 }, false, {}, {} },
        { "before the line", { 0, 1 }, { 1, 1 }, { 3, 1 }, { 1, 1 }, true, { 2, 1 }, { 1, 1 } },
        { "over its start", { 0, 1 }, { 2, 1 }, { 1, 1 }, { 2, 1 }, true, { 0, 1 }, { 1, 1 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 } });
        Pedal* p = addLine<Pedal>(c.tick, c.ticks);
        begin();
        // A negative length takes time out from c.at onwards.
        score->undoInsertTime(c.at, -c.len);
        end();
        // The pedal is the one spanner in this score, so the size of the map tells whether it is
        // still there.
        const bool present = score->spannerMap().map().size() == 1;
        EXPECT_EQ(present, c.stays);
        if (c.stays) {
            EXPECT_EQ(p->tick(), c.newTick);
            EXPECT_EQ(p->ticks(), c.newTicks);
            // Moving the start back by the full removed length would give 1 - 2 = -1 in the last
            // case; the start has to stop at the point of removal.
            EXPECT_GE(p->tick(), Fraction(0, 1));
        }
        undo();
        EXPECT_EQ(score->spannerMap().map().size(), 1u);
        EXPECT_EQ(p->tick(), c.tick);
    }
}

TEST_F(TimeEdits, DeletedMeasuresLeaveTheirTimeSignatureWhereTheMeterChanges)
{
    struct Case {
        Fraction first;   // meter of the measure before the deletion
        bool copied;
    };
    // The deleted middle measure holds the 3/4 signature. After a 4/4 measure the meter still
    // changes there, so the next measure must receive a signature; after a 3/4 measure nothing
    // changes and none may appear.
    for (const Case& c : { Case { { 4, 4 }, true }, Case { { 3, 4 }, false } }) {
        SCOPED_TRACE(c.first.numerator());
        SetUp();
        build(2, { c.first, { 3, 4 }, { 3, 4 } });
        for (int st = 0; st < 2; ++st) {
            putTimeSig(measure(1), st, Fraction(3, 4));
        }
        begin();
        score->deleteMeasures(measure(1), measure(1));
        end();
        ASSERT_EQ(score->nmeasures(), 2);
        for (int st = 0; st < 2; ++st) {
            // measure(1) is now the former third measure, which had no signature of its own before
            // the deletion.
            TimeSig* ts = timeSigAt(measure(1), st);
            EXPECT_EQ(ts != nullptr, c.copied);
            if (ts) {
                EXPECT_EQ(ts->sig(), Fraction(3, 4));
            }
        }
        undo();
        EXPECT_EQ(score->nmeasures(), 3);
        // The former third measure is measure(2) again, and the signature it was given must be
        // gone.
        EXPECT_EQ(timeSigAt(measure(2), 0), nullptr);
    }
}

TEST_F(TimeEdits, KeyOfDeletedFirstMeasuresReturnsTransposedPerStaff)
{
    build(1, { { 4, 4 }, { 4, 4 } });
    addPart(1);
    // The second part is added after the measures were built, so they get their data for staff 1
    // here, before a key is put on it.
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        m->createStaves(1);
    }
    // the second staff sounds a major second lower than written
    score->staff(1)->part()->instrument()->setTranspose(Interval(-1, -2));
    // Both staves sound in D: the second is written a major second higher, in E. The deletion must
    // carry over the written key of each staff. Giving D to both would lose the transposition, and
    // applying it once more would turn E into F sharp.
    putKey(score.get(), Fraction(0, 1), 0, Key::D);
    putKey(score.get(), Fraction(0, 1), 1, Key::E);
    begin();
    score->deleteMeasures(measure(0), measure(0));
    end();
    ASSERT_EQ(score->nmeasures(), 1);
    Segment* s = measure(0)->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
    ASSERT_NE(s, nullptr);
    // Index VOICES is the first voice of the second staff. Both elements are checked before the
    // casts below read them.
    ASSERT_TRUE(s->element(0) && s->element(VOICES));
    EXPECT_EQ(static_cast<KeySig*>(s->element(0))->keySigEvent().key(), Key::D);
    EXPECT_EQ(static_cast<KeySig*>(s->element(VOICES))->keySigEvent().key(), Key::E);
}

TEST_F(TimeEdits, DeletingPartOfATripletIsRefused)
{
    // With false as the last argument the tests put in the chords and rests themselves. Here the
    // triplet fills [0, 1/4), a quarter rest goes up to 1/2 and a half rest fills the remainder.
    build(1, { { 4, 4 } }, {}, false);
    putTriplet(Fraction(0, 1));
    putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    auto seg = [this](const Fraction& t) { return measure(0)->findSegmentR(SegmentType::ChordRest, t); };
    // lastError is shared by the whole program, so it is cleared to make sure that a message seen
    // afterwards comes from the call being checked.
    Canzo::lastError.clear();
    // Starting at 1/12 would cut off the first rest of the triplet and take the other two.
    // Starting at 0 takes the tuplet whole, and starting at 1/4 does not touch it; a null end
    // segment is accepted too.
    EXPECT_FALSE(score->checkTimeDelete(seg(Fraction(1, 12)), seg(Fraction(1, 2))));
    EXPECT_EQ(Canzo::lastError, "Please select the complete tuplet and retry the command");
    Canzo::lastError.clear();
    EXPECT_TRUE(score->checkTimeDelete(seg(Fraction(0, 1)), seg(Fraction(1, 2))));
    EXPECT_TRUE(score->checkTimeDelete(seg(Fraction(1, 4)), nullptr));
    EXPECT_TRUE(Canzo::lastError.isEmpty());
}

// A tie from the first measure to the fourth passes over the two deleted
// between them, whose notes have the tied pitch too: put back by undo, the
// tie still ends in the fourth measure, not in the first measure put back.
TEST_F(TimeEdits, TieOverDeletedMeasuresKeepsItsEndThroughUndoAndRedo)
{
    build(1, { { 4, 4 }, { 4, 4 }, { 4, 4 }, { 4, 4 } }, {}, false);
    std::vector<Note*> notes;
    for (int i = 0; i < 4; ++i) {
        notes.push_back(putChord(score.get(), Fraction(i, 1), 0, DT::V_WHOLE, { 60 })->notes().front());
    }
    Tie* tie = new Tie(score.get());
    tie->setStartNote(notes[0]);
    // Both notes are set before the tie is added to its start note, and tick2 is 3/1, where the
    // fourth measure begins.
    tie->setEndNote(notes[3]);
    tie->setTick(Fraction(0, 1));
    tie->setTick2(Fraction(3, 1));
    tie->setTrack(0);
    notes[0]->add(tie);

    // Checks the tie from both ends, and that the second note, which has the same pitch and would
    // be the nearest match, has not been taken as its end. Used while that note is out of the
    // score as well as when it is back.
    auto expectTieToLast = [&](const char* when) {
        SCOPED_TRACE(when);
        EXPECT_EQ(notes[0]->tieFor(), tie);
        EXPECT_EQ(tie->endNote(), notes[3]);
        EXPECT_EQ(notes[3]->tieBack(), tie);
        EXPECT_EQ(notes[1]->tieBack(), nullptr);
    };
    begin();
    score->deleteMeasures(measure(1), measure(2));
    end();
    ASSERT_EQ(score->nmeasures(), 2);
    expectTieToLast("deleted");
    undo();
    ASSERT_EQ(score->nmeasures(), 4);
    expectTieToLast("undone");
    redo();
    expectTieToLast("redone");
    undo();
    expectTieToLast("undone again");
}

// Adds nothing to its base; it gives the tuplet tests a suite name of their own while keeping the
// helpers.
class Tuplets : public TimeEdits
{
};

TEST_F(Tuplets, TripletOnAQuarterChord)
{
    build(1, { { 4, 4 } }, {}, false);
    Chord* c = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60, 64 });
    putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4));
    begin();
    score->cmdCreateTuplet(c, t);
    end();
    // The text gives position, C or R, and written length. The quarter is split in three steps of
    // 1/12; the chord stays on the first and rests fill 1/12 and 1/6.
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/8, 1/12:R 1/8, 1/6:R 1/8, 1/4:R 1/4, 1/2:R 1/2");
    Chord* first = static_cast<Chord*>(measure(0)->findChordRest(Fraction(0, 1), 0));
    ASSERT_EQ(first->notes().size(), 2u);
    EXPECT_EQ(first->notes()[0]->pitch(), 60);
    EXPECT_EQ(first->notes()[1]->pitch(), 64);
    EXPECT_EQ(t->elements().size(), 3u);
    undo();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2");
}

TEST_F(Tuplets, DeletingANestedTupletRefillsTheOuterLengthOnce)
{
    build(1, { { 4, 4 } }, {}, false);
    Rest* half = putRest(score.get(), Fraction(0, 1), 0, DT::V_HALF);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    Tuplet* outer = triplet(DT::V_QUARTER, Fraction(1, 2));
    begin();
    score->cmdCreateTuplet(half, outer);
    // 1/4 is the written length of the outer tuplet's first quarter; inside that tuplet it takes
    // up just 1/6.
    Tuplet* inner = triplet(DT::V_EIGHTH, Fraction(1, 4));
    // The first member is looked up again, because the outer tuplet has replaced the half rest at
    // this position.
    score->cmdCreateTuplet(static_cast<ChordRest*>(measure(0)->findChordRest(Fraction(0, 1), 0)), inner);
    end();
    EXPECT_EQ(inner->tuplet(), outer);
    // The outer members take 1/2 / 3 = 1/6 each, at 0, 1/6 and 1/3. The inner ones take 1/6 / 3 =
    // 1/18 each, at 0, 1/18 and 1/9.
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/8, 1/18:R 1/8, 1/9:R 1/8, 1/6:R 1/4, 1/3:R 1/4, 1/2:R 1/2");
    begin();
    score->cmdDeleteTuplet(outer, true);
    end();
    // The inner tuplet goes with the outer one, and a single half rest fills the space. Refilling
    // for the inner tuplet as well would put in more than the 1/2 that became free.
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/2, 1/2:R 1/2");
}

class InsertMeasures : public TimeEdits
{
};

TEST_F(InsertMeasures, AppendingToAnEmptyScoreStartsAtZero)
{
    addPart(1);
    begin();
    // A null measure means the end of the score. As nothing comes before it, the new measure has
    // no neighbour to take its position or length from, and it must come out at 0 with 4/4.
    score->insertMeasure(ElementType::MEASURE, nullptr, false, true);
    end();
    ASSERT_EQ(score->nmeasures(), 1);
    EXPECT_EQ(measure(0)->tick(), Fraction(0, 1));
    EXPECT_EQ(measure(0)->ticks(), Fraction(4, 4));
    EXPECT_EQ(voice(measure(0), 0), "0:R 1m");
}

TEST_F(InsertMeasures, InsertingFirstMovesTheSignatures)
{
    build(1, { { 3, 4 }, { 3, 4 } });
    putClef(measure(0), Fraction(0, 1), 0, ClefType::F, SegmentType::HeaderClef);
    putKey(score.get(), Fraction(0, 1), 0, Key::A);
    putTimeSig(measure(0), 0, Fraction(3, 4));
    Measure* old = measure(0);
    begin();
    score->insertMeasure(ElementType::MEASURE, old, false, true);
    end();
    ASSERT_EQ(score->nmeasures(), 3);
    EXPECT_EQ(measure(1), old);
    for (SegmentType st : { SegmentType::HeaderClef, SegmentType::KeySig, SegmentType::TimeSig }) {
        SCOPED_TRACE(int(st));
        Segment* ns = measure(0)->findSegmentR(st, Fraction(0, 1));
        ASSERT_NE(ns, nullptr);
        EXPECT_NE(ns->element(0), nullptr);
        Segment* os = old->findSegmentR(st, Fraction(0, 1));
        // The old first measure may keep an empty segment or lose it; what counts is that no
        // signature is left on it.
        EXPECT_TRUE(!os || !os->element(0));
    }
    EXPECT_EQ(measure(0)->ticks(), Fraction(3, 4));
    undo();
    EXPECT_EQ(measure(0), old);
    EXPECT_NE(old->findSegmentR(SegmentType::KeySig, Fraction(0, 1))->element(0), nullptr);
}

TEST_F(InsertMeasures, NewMeasureHasRestsInEveryScoreUnlessLeftEmpty)
{
    for (bool leaveEmpty : { false, true }) {
        SCOPED_TRACE(leaveEmpty);
        SetUp();
        build(2, { { 4, 4 }, { 4, 4 } });
        Score* ps = addPartScore({ 1 });
        begin();
        // leaveEmpty decides whether the new measure gets a full-measure rest, written "0:R 1m",
        // or no chord-rests. The part score must follow the main score in either case.
        score->insertMeasure(ElementType::MEASURE, measure(1), leaveEmpty, true);
        end();
        ASSERT_EQ(score->nmeasures(), 3);
        ASSERT_EQ(ps->nmeasures(), 3);
        const std::string rest = leaveEmpty ? "" : "0:R 1m";
        EXPECT_EQ(voice(measure(1), 0), rest);
        EXPECT_EQ(voice(measure(1), VOICES), rest);
        EXPECT_EQ(voice(ps->crMeasure(1), 0), rest);
        EXPECT_EQ(ps->crMeasure(1)->tick(), Fraction(1, 1));
        // The measure after the new one keeps its rest even when the new one is left empty.
        EXPECT_EQ(voice(ps->crMeasure(2), 0), "0:R 1m");
        undo();
        EXPECT_EQ(ps->nmeasures(), 2);
    }
}

TEST_F(TimeEdits, SpannerCheckRemovesLooseSpannersAndCutsLongOnes)
{
    build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
    putRest(score.get(), Fraction(0, 1), 0, DT::V_HALF);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    // Chord-rests stand at 0, 1/2 and 1/1 in voice 0, and the score ends at 2/1. Of the slurs, the
    // first has a rest at both ends, the second ends at 1/4 where there is none, and the third
    // ends in voice 1, which is empty.
    Slur* kept = addLine<Slur>(Fraction(0, 1), Fraction(1, 2));
    Slur* endsNowhere = addLine<Slur>(Fraction(0, 1), Fraction(1, 4));
    Slur* otherVoice = addLine<Slur>(Fraction(0, 1), Fraction(1, 2));
    otherVoice->setTrack2(1);
    Hairpin* startsNowhere = addLine<Hairpin>(Fraction(1, 4), Fraction(1, 4));
    // This hairpin would end at 1/2 + 2 = 5/2, past the end of the score at 2/1, so it is cut to
    // 3/2. It starts after the range given to checkSpanner and is still expected to be corrected.
    Hairpin* tooLong = addLine<Hairpin>(Fraction(1, 2), Fraction(2, 1));
    const auto spanners = [this] {
        std::set<Spanner*> l;
        for (const auto& i : score->spannerMap().map()) {
            l.insert(i.second);
        }
        return l;
    };
    const std::set<Spanner*> all = spanners();

    begin();
    score->checkSpanner(Fraction(0, 1), Fraction(1, 4));
    end();
    EXPECT_EQ(spanners(), (std::set<Spanner*> { kept, tooLong }));
    EXPECT_EQ(tooLong->ticks(), Fraction(3, 2));
    EXPECT_EQ(tooLong->startElement(), measure(0)->findChordRest(Fraction(1, 2), 0));

    undo();
    EXPECT_EQ(spanners(), all);
    EXPECT_EQ(tooLong->ticks(), Fraction(2, 1));
    (void)endsNowhere;
    (void)startsNowhere;
}

}  // namespace tst_timeedits
