/*
 * Exercises how notes, rests and chord templates are written over existing material in a score,
 * and how time is cleared to make room for them. The tests fill measures through the fixture's
 * helpers, run one score operation between begin() and end(), then compare the voice with a string
 * of start:kind length entries. Starts in that string count from the measure, and lengths are
 * written values, so triplet members read 1/8. Several tests then call undo() and expect the
 * earlier string back, which is why setup is done before begin().
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "text/harmony.h"
#include "libcanzo/measurecmdfixture.h"
#include "text/stafftext.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace tst_noterest {

using namespace CvTest;

class WriteValues : public MeasureCmdFixture
{
protected:
    // Calls in these tests pass measure 0, where measure time and score time coincide.
    // findChordRest is different: it takes score time, so the first beat of the second 4/4 measure
    // is Fraction(1, 1) there.
    Segment* seg(int m, const Fraction& rtick)
    {
        return measure(m)->findSegmentR(SegmentType::ChordRest, rtick);
    }

    // A chord symbol and a staff text in track 0 of s; the symbol.
    Harmony* putAnnotations(Segment* s)
    {
        // Both annotations are added straight to the segment, before the tests open a command, so
        // a later undo does not take them away. Only the symbol is returned because it is the one
        // expected to survive the clearing; the text must be gone.
        Harmony* h = new Harmony(score.get());
        h->setTrack(0);
        s->add(h);
        StaffText* text = new StaffText(score.get());
        text->setTrack(0);
        s->add(text);
        return h;
    }

    // A pitch of -1 makes setNoteRest write a rest. The spelling is fixed at 14, which is C, and
    // so matches 60, the one sounding pitch the tests pass in.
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
    // The half starts at 3/4 of a 4/4 bar, so a quarter fits before the bar line and a quarter
    // goes into the next measure. There the measure rest gives way to that quarter, and the
    // remaining 3/4 is filled with rests of 1/4 and 1/2.
    const Case cases[] = {
        { "note: tied", 60, "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:C 1/4", "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2" },
        { "rest: no tie", -1, "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4", "0:R 1/4, 1/4:R 1/4, 1/2:R 1/2" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // gtest runs SetUp once per test, so it is called again here to give every row a new
        // start.
        SetUp();
        build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
        for (int i = 0; i < 4; ++i) {
            putRest(score.get(), Fraction(i, 4), 0, DT::V_QUARTER);
        }
        putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
        begin();
        score->setNoteRest(seg(0, Fraction(3, 4)), 0, pitch(c.pitch), Fraction(1, 2));
        end();
        EXPECT_EQ(voice(measure(0), 0), c.m0);
        EXPECT_EQ(voice(measure(1), 0), c.m1);
        EXPECT_EQ(measure(0)->ticks(), Fraction(1, 1));
        EXPECT_EQ(measure(1)->ticks(), Fraction(1, 1));
        // A split note must be one tie seen from both ends: tieFor on the first note and tieBack
        // on the second are the same object.
        if (c.pitch != -1) {
            Chord* a = static_cast<Chord*>(measure(0)->findChordRest(Fraction(3, 4), 0));
            Chord* b = static_cast<Chord*>(measure(1)->findChordRest(Fraction(1, 1), 0));
            Tie* tie = a->notes()[0]->tieFor();
            // ASSERT leaves the test on failure, which keeps the next lines from reading through a
            // null tie.
            ASSERT_NE(tie, nullptr);
            EXPECT_EQ(tie->endNote(), b->notes()[0]);
            EXPECT_EQ(b->notes()[0]->tieBack(), tie);
        }
        // One undo has to take back both halves of the split and bring the second measure back as
        // a single measure rest (1m), not as separate rests of the same total.
        undo();
        EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4");
        EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    }
}

// When the new value is shorter than the chord it replaces, the time left over keeps the old notes
// instead of becoming a rest. A quarter of 60 over a half of 64 leaves a quarter of 64 at 1/4.
TEST_F(WriteValues, ShorterValueLeavesACopyOfTheOldChord)
{
    build(1, { { 4, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 64 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    begin();
    score->setNoteRest(seg(0, Fraction(0, 1)), 0, pitch(60), Fraction(1, 4));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:R 1/2");
    // The variable holds what is left of the old half, which is a chord, so the cast to Chord
    // fits.
    Chord* rest = static_cast<Chord*>(measure(0)->findChordRest(Fraction(1, 4), 0));
    EXPECT_EQ(rest->notes()[0]->pitch(), 64);
    EXPECT_EQ(static_cast<Chord*>(measure(0)->findChordRest(Fraction(0, 1), 0))->notes()[0]->pitch(), 60);
}

TEST_F(WriteValues, ValueReachingIntoATripletReplacesTheWholeTriplet)
{
    build(1, { { 4, 4 } }, {}, false);
    putRest(score.get(), Fraction(0, 1), 0, DT::V_QUARTER);
    // The second argument is the time the triplet fills and the third its start. Members therefore
    // lie 1/4 / 3 = 1/12 apart, at 1/4, 1/3 and 5/12.
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(1, 4));
    for (int i = 0; i < 3; ++i) {
        t->add(putRest(score.get(), Fraction(1, 4) + Fraction(i, 12), 0, DT::V_EIGHTH));
    }
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    begin();
    // The value ends at 3/8, between the triplet members at 1/3 and 5/12. A triplet cannot be kept
    // in part, so it goes as a whole and a plain 1/8 rest fills 3/8 to 1/2.
    score->setNoteRest(seg(0, Fraction(0, 1)), 0, pitch(60), Fraction(3, 8));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 3/8, 3/8:R 1/8, 1/2:R 1/2");
    // Neither the new note nor the filler rest may still point to the removed triplet.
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
    // makeGap is called directly, so nothing refills the cleared time: the voice afterwards starts
    // at 1/2. The return value is the length that was cleared.
    EXPECT_EQ(score->makeGap(seg(0, Fraction(0, 1)), 0, Fraction(1, 2), nullptr), Fraction(1, 2));
    end();
    // c1 has left the measure but is still read here and after the undo, so this relies on removed
    // chords staying alive for the undo. Its tremolo must have been detached, not just have left
    // along with the chord.
    EXPECT_EQ(c1->tremolo(), nullptr);
    EXPECT_EQ(voice(measure(0), 0), "1/2:R 1/2");
    undo();
    // Undo has to reattach the same tremolo object, not an equal copy.
    EXPECT_EQ(c1->tremolo(), tr);
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/4, 1/4:C 1/4, 1/2:R 1/2");
}

TEST_F(WriteValues, ClearedRangeKeepsChordSymbols)
{
    build(1, { { 4, 4 } }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60 });
    putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 62 });
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    Segment* s = seg(0, Fraction(1, 4));
    Harmony* h = putAnnotations(s);
    begin();
    score->setNoteRest(seg(0, Fraction(0, 1)), 0, pitch(60), Fraction(1, 2));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/2, 1/2:R 1/2");
    // The quarter at 1/4 is swallowed by the new half, yet its segment must remain because it
    // still carries the chord symbol. The staff text added beside it is cleared with the chord.
    EXPECT_EQ(s->annotations(), (std::vector<Element*> { h }));
}

TEST_F(WriteValues, ChordTemplateSplitAtABarLineIsTiedNoteByNote)
{
    build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
    for (int i = 0; i < 4; ++i) {
        putRest(score.get(), Fraction(i, 4), 0, DT::V_QUARTER);
    }
    putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
    // a template carrying a tie of its own: the copies must not bring it along
    std::unique_ptr<Chord> model(new Chord(score.get()));
    for (int p : { 60, 64 }) {
        Note* n = new Note(score.get());
        n->setPitch(p);
        // The spelling is worked out from the pitch, so setPitch has to come first.
        n->setTpcFromPitch();
        model->add(n);
    }
    Tie* stray = new Tie(score.get());
    stray->setStartNote(model->notes()[0]);
    model->notes()[0]->setTieFor(stray);
    begin();
    // The template stays outside the score and is owned by the test; setChord writes copies of it.
    // The returned segment is that of the last part written, here the quarter after the bar line.
    Segment* last = score->setChord(seg(0, Fraction(3, 4)), 0, model.get(), Fraction(1, 2), Direction::UP);
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:C 1/4");
    EXPECT_EQ(voice(measure(1), 0), "0:C 1/4, 1/4:R 1/4, 1/2:R 1/2");
    Chord* a = static_cast<Chord*>(measure(0)->findChordRest(Fraction(3, 4), 0));
    Chord* b = static_cast<Chord*>(measure(1)->findChordRest(Fraction(1, 1), 0));
    EXPECT_EQ(last, b->segment());
    EXPECT_EQ(a->stemDirection(), Direction::UP);
    ASSERT_EQ(a->notes().size(), 2u);
    ASSERT_EQ(b->notes().size(), 2u);
    // Notes are paired by index, so the copies must keep the template's note order. Each pair gets
    // its own tie, and the second chord has no onward tie, which shows that the template's stray
    // tie was not copied.
    for (size_t i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(a->notes()[i]->pitch(), model->notes()[i]->pitch());
        Tie* tie = a->notes()[i]->tieFor();
        ASSERT_NE(tie, nullptr);
        EXPECT_EQ(tie->endNote(), b->notes()[i]);
        EXPECT_EQ(b->notes()[i]->tieBack(), tie);
        EXPECT_EQ(b->notes()[i]->tieFor(), nullptr);
        // A link list of one means the copy is not linked to the template's note.
        EXPECT_EQ(a->notes()[i]->linkList().size(), 1u);
    }
    EXPECT_EQ(score->selection().element(), b);
    EXPECT_TRUE(score->playChord());
    undo();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4");
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
}

TEST_F(WriteValues, ChordTemplateInsideATripletStaysInIt)
{
    build(1, { { 4, 4 } }, {}, false);
    // The triplet fills the first quarter, so its middle member starts at 1/12. The new chord must
    // take over that place and join the existing tuplet object, leaving the members on both sides
    // untouched.
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(0, 1));
    for (int i = 0; i < 3; ++i) {
        t->add(putRest(score.get(), Fraction(i, 12), 0, DT::V_EIGHTH));
    }
    putRest(score.get(), Fraction(1, 4), 0, DT::V_QUARTER);
    putRest(score.get(), Fraction(1, 2), 0, DT::V_HALF);
    std::unique_ptr<Chord> model(new Chord(score.get()));
    Note* n = new Note(score.get());
    n->setPitch(67);
    n->setTpcFromPitch();
    model->add(n);
    begin();
    // a third of a quarter asked for: one triplet eighth
    score->setChord(seg(0, Fraction(1, 12)), 0, model.get(), Fraction(1, 12));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/8, 1/12:C 1/8, 1/6:R 1/8, 1/4:R 1/4, 1/2:R 1/2");
    EXPECT_EQ(static_cast<ChordRest*>(measure(0)->findChordRest(Fraction(1, 12), 0))->tuplet(), t);
}

// makeGap1 clears every voice of a staff from its own offset, across bar
// lines, and leaves the cleared time empty for the caller to fill.
class GapsInAllVoices : public WriteValues
{
protected:
    // Two 4/4 measures: quarter rests in voice 1 of the first, a measure rest
    // in the second; voice 2 of the first a half rest and a half chord
    // unless voice2 is false.
    void fill(bool voice2)
    {
        build(1, { { 4, 4 }, { 4, 4 } }, {}, false);
        for (int i = 0; i < 4; ++i) {
            putRest(score.get(), Fraction(i, 4), 0, DT::V_QUARTER);
        }
        putRest(score.get(), Fraction(1, 1), 0, DT::V_MEASURE);
        // Voices of a staff are consecutive tracks, so voice 2 of staff 0 is track 1.
        if (voice2) {
            putRest(score.get(), Fraction(0, 1), 1, DT::V_HALF);
            putChord(score.get(), Fraction(1, 2), 1, DT::V_HALF, { 72 });
        }
    }
};

TEST_F(GapsInAllVoices, EachVoiceIsClearedFromItsOffsetAcrossTheBarLine)
{
    fill(true);
    Segment* s = seg(0, Fraction(1, 2));
    Harmony* h = putAnnotations(s);
    const int offsets[VOICES] = { 0, 240, -1, -1 };  // voice 2 an eighth later
    begin();
    // The gap runs from 1/4 to 5/4. An offset moves a voice's start but not its end: voice 2 is
    // cleared from 3/8 and also stops at 5/4, so its half rest is cut to 3/8. Voices with offset
    // -1 are skipped.
    EXPECT_TRUE(score->makeGap1(Fraction(1, 4), 0, Fraction(1, 1), offsets));
    end();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4");
    EXPECT_EQ(voice(measure(1), 0), "1/4:R 1/4, 1/2:R 1/2");
    EXPECT_EQ(voice(measure(0), 1), "0:R 3/8");
    // Voice 2 had nothing in the second measure, but once the gap reaches into it the time behind
    // the gap is filled with rests. Undo must leave that voice empty again.
    EXPECT_EQ(voice(measure(1), 1), "1/4:R 1/4, 1/2:R 1/2");
    EXPECT_EQ(s->annotations(), (std::vector<Element*> { h }));
    undo();
    EXPECT_EQ(voice(measure(0), 0), "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4");
    EXPECT_EQ(voice(measure(1), 0), "0:R 1m");
    EXPECT_EQ(voice(measure(0), 1), "0:R 1/2, 1/2:C 1/2");
    EXPECT_EQ(voice(measure(1), 1), "");
}

TEST_F(GapsInAllVoices, SkippedAndMissingVoices)
{
    struct Case {
        const char* name;
        Fraction tick;
        int offsets[VOICES];
        bool result;
        const char* v1;
    };
    // Skipping every voice still counts as success, while a tick without a chord or rest segment
    // returns false and changes nothing. In the first row the gap covers 1/4 to 3/4, so the rests
    // at 1/4 and 1/2 go.
    const Case cases[] = {
        // voice 2 has nothing in this measure: it stays empty
        { "voice without content", Fraction(1, 4), { 0, 0, 0, -1 }, true, "0:R 1/4, 3/4:R 1/4" },
        { "offset -1 leaves voice 1", Fraction(1, 4), { -1, -1, -1, -1 }, true,
          "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4" },
        { "no chord/rest segment at the tick", Fraction(1, 8), { 0, -1, -1, -1 }, false,
          "0:R 1/4, 1/4:R 1/4, 1/2:R 1/4, 3/4:R 1/4" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        fill(false);
        begin();
        EXPECT_EQ(score->makeGap1(c.tick, 0, Fraction(1, 2), c.offsets), c.result);
        end();
        EXPECT_EQ(voice(measure(0), 0), c.v1);
        for (int track = 1; track < VOICES; ++track) {
            EXPECT_EQ(voice(measure(0), track), "");
        }
    }
}

TEST_F(GapsInAllVoices, GapSplitAtMeasureBoundaries)
{
    // The measures start at 0, 3/4 and 7/4, and the score ends at 9/4. The rest at 1/4 thus has
    // 1/2 left in its own measure.
    build(1, { { 3, 4 }, { 4, 4 }, { 2, 4 } }, {}, false);
    Rest* r = putRest(score.get(), Fraction(1, 4), 0, DT::V_HALF);
    // the split goes on at the next measure's first chord or rest
    putRest(score.get(), Fraction(3, 4), 0, DT::V_HALF);
    putRest(score.get(), Fraction(7, 4), 0, DT::V_MEASURE);
    struct Case {
        Fraction gap;
        std::vector<Fraction> parts;
    };
    // A gap of 3/4 uses the 1/2 left in the first measure and takes 1/4 from the second. The last
    // row, 1/2 + 1/1 + 1/2 = 2/1, reaches exactly to the end of the score.
    const Case cases[] = {
        { Fraction(1, 2), { Fraction(1, 2) } },
        { Fraction(3, 4), { Fraction(1, 2), Fraction(1, 4) } },
        { Fraction(2, 1), { Fraction(1, 2), Fraction(1, 1), Fraction(1, 2) } },  // cut at the score's end
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(frac(c.gap).toStdString());
        EXPECT_EQ(score->splitGapToMeasureBoundaries(r, c.gap), c.parts);
    }

    // inside a tuplet only the room left in it counts
    Tuplet* t = triplet(DT::V_EIGHTH, Fraction(1, 4), Fraction(5, 4));
    std::vector<Rest*> members;
    for (int i = 0; i < 3; ++i) {
        members.push_back(putRest(score.get(), Fraction(5, 4) + Fraction(i, 12), 0, DT::V_EIGHTH));
        t->add(members.back());
    }
    // Lengths here are in the triplet's written values: from the middle member two eighths remain,
    // so 1/4 fits although it sounds as 1/6. A gap of 3/8 would need a third eighth, and the
    // answer is an empty list.
    EXPECT_EQ(score->splitGapToMeasureBoundaries(members[1], Fraction(1, 4)),
              (std::vector<Fraction> { Fraction(1, 4) }));
    EXPECT_TRUE(score->splitGapToMeasureBoundaries(members[1], Fraction(3, 8)).empty());
}

}  // namespace tst_noterest
