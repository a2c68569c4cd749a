/*
 * Writes notes and rests of a given length over existing music and compares each voice with a
 * short text before and after the command. The tests cover values that cross a bar line, replace
 * part of a chord, reach into a triplet, or clear a tremolo or annotated segment. Changes are made
 * between begin() and end(), so that a single undo() can take a whole command back. In the
 * expected texts an entry is start:kind length, with C for a chord, R for a rest, and starts
 * counted from the measure.
 */
#include <gtest/gtest.h>

#include "harmony.h"
#include "measurecmdfixture.h"
#include "stafftext.h"
#include "tie.h"
#include "tremolo.h"
#include "tuplet.h"

namespace tst_noterest {

using namespace CvTest;

class WriteValues : public MeasureCmdFixture
{
protected:
    // The tick is relative to the measure, and the result is null when no chord or rest segment
    // stands there.
    Segment* seg(int m, const Fraction& rtick)
    {
        return measure(m)->findSegmentR(SegmentType::ChordRest, rtick);
    }

    // A pitch of -1 stands for a rest.
    static NoteVal pitch(int p)
    {
        NoteVal nv;
        nv.pitch = p;
        nv.tpc1 = nv.tpc2 = 14;
        return nv;
    }
};

TEST_F(WriteValues, ValueOverABarLineIsSplitThere)
{
    struct Case {
        const char* name;
        int pitch;
        const char* m0;
        const char* m1;
    };
    const Case cases[] = {
        { "note: tied", 60, "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:C 1/4", "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2" },
        { "rest: no tie", -1, "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4", "0:R 1/4, 1/4:R 1/4, 1/2:R 1/2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Runs the fixture's set-up again so that each case writes into a new score and not into
        // the result of the case before.
        SetUp();
        build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
        for (int i = 0; i < 4; ++i) {
            putRest(score.get(), Fraction(i, 4), 0, DT::V_QUARTER);
        }
        putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
        begin();
        // The value runs from 3/4 to 5/4, so 1/4 lands in each measure. The full-measure rest of
        // the second one is broken up, and the 3/4 left over becomes a quarter and a half rest.
        score->setNoteRest(seg(0, Fraction(3, 4)), 0, pitch(c.pitch), Fraction(1, 2));
        end();
        EXPECT_EQ(voice(measure(0), 0), c.m0);
        EXPECT_EQ(voice(measure(1), 0), c.m1);
        EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
        EXPECT_EQ(measure(1)->ticks(), Fraction(1, 1));
        if (c.pitch != -1) {
            Chord* a = static_cast<Chord*>(measure(0)->findChordRest(Fraction(3, 4), 0));
            Chord* b = static_cast<Chord*>(measure(1)->findChordRest(Fraction(1, 1), 0));
            Tie* tie = a->notes()[0]->tieFor();
            ASSERT_NE(tie, nullptr);
            EXPECT_EQ(tie->endNote(), b->notes()[0]);
            EXPECT_EQ(b->notes()[0]->tieBack(), tie);
        }
        undo();
        EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4");
        EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    }
}

TEST_F(WriteValues, ShorterValueLeavesACopyOfTheOldChord)
{
    build(1, { { 4, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 64 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    begin();
    score->setNoteRest(seg(0, Fraction(0, 1)), 0, pitch(60), Fraction(1, 4));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:R 1/2");
    // Despite the variable's name this is a chord: the remaining 1/4 of the old half note, which
    // keeps its pitch 64.
    Chord* rest = static_cast<Chord*>(measure(0)->findChordRest(Fraction(1, 4), 0));
    EXPECT_EQ(rest->notes()[0]->pitch(), 64);
    EXPECT_EQ(static_cast<Chord*>(measure(0)->findChordRest(Fraction(0, 1), 0))->notes()[0]->pitch(), 60);
}

TEST_F(WriteValues, ValueReachingIntoATripletReplacesTheWholeTriplet)
{
    build(1, { { 4, 4 } }, {}, false);
    putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER);
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(1, 4));
    for (int i = 0; i < 3; ++i) {
        // Three eighths share the time of a quarter, so each takes 1/12 and they start at 1/4, 1/3
        // and 5/12.
        t->add(putRest(score.get(), Fraction(1, 4) + Fraction(i, 12), 0, DT::V_EIGHTH));
    }
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    begin();
    // The value ends at 3/8, between the second and third triplet members. The triplet goes as a
    // whole, and the 1/8 up to its end at 1/2 is filled with a plain rest.
    score->setNoteRest(seg(0, Fraction(0, 1)), 0, pitch(60), Fraction(3, 8));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 3/8, 3/8:R 1/8, 1/2:R 1/2");
    // Track 0 is read without a null check, so the loop relies on the emptied segments at 1/3 and
    // 5/12 being gone.
    for (Segment* s = measure(0)->first(SegmentType::ChordRest); s; s = s->next(SegmentType::ChordRest)) {
        EXPECT_EQ(static_cast<ChordRest*>(s->element(0))->tuplet(), nullptr);
    }
    undo();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/8, 1/3:R 1/8, 5/12:R 1/8, 1/2:R 1/2");
}

TEST_F(WriteValues, GapOverATwoChordTremoloRemovesTheTremoloFirst)
{
    build(1, { { 4, 4 } }, {}, false);
    Chord* c1 = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    Chord* c2 = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 64 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    Tremolo* tr = new Tremolo(score.get());
    tr->setTremoloType(TremoloType::C8);
    tr->setChords(c1, c2);
    c1->add(tr);
    begin();
    // makeGap returns the length it freed and puts nothing in its place, so the voice text below
    // begins at 1/2.
    EXPECT_EQ(score->makeGap(seg(0, Fraction(0, 1)), 0, Fraction(1, 2), nullptr), Fraction(1, 2));
    end();
    EXPECT_EQ(c1->tremolo(), nullptr);
    EXPECT_EQ(voice(measure(0), 0), "1/2:R 1/2");
    undo();
    // The pointer comparison shows that undo brings back the same tremolo object, not a copy.
    EXPECT_EQ(c1->tremolo(), tr);
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:R 1/2");
}

TEST_F(WriteValues, ClearedRangeKeepsChordSymbols)
{
    build(1, { { 4, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 62 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    // This segment loses its chord to the half note but is read again after the command. It has to
    // survive because the chord symbol stays on it, while the staff text is removed.
    Segment* s = seg(0, Fraction(1, 4));
    Harmony* h = new Harmony(score.get());
    h->setTrack(0);
    s->add(h);
    StaffText* text = new StaffText(score.get());
    text->setTrack(0);
    s->add(text);
    begin();
    score->setNoteRest(seg(0, Fraction(0, 1)), 0, pitch(60), Fraction(1, 2));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/2, 1/2:R 1/2");
    EXPECT_EQ(s->annotations(), (std::vector<Element*> { h }));
}

}  // namespace tst_noterest
