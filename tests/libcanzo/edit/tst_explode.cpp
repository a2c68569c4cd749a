/*
 * Runs the score commands that spread music over voices and staves or gather it again, together
 * with the slash and chord-symbol commands, and compares the notes written. A test places chords
 * and rests by tick and track, selects a range or a chord symbol, and sends a command by name with
 * a fresh EditData. Undo follows in most tests, because the commands replace rests and move chords
 * that have to come back. Tracks number the voices through all staves, four to a staff, so track 4
 * is the first voice of the second staff and track 9 the second voice of the third.
 */
#include <gtest/gtest.h>

#include "edit/editdata.h"
#include "libcanzo/harmonyfixture.h"
#include "libcanzo/measurecmdfixture.h"
#include "notes/note.h"
#include "spanners/tie.h"

namespace tst_explode {

using namespace CvTest;

// Base for the implode and the explode tests, which share the selection, command and pitch
// helpers.
class Implode : public MeasureCmdFixture
{
protected:
    // Gives null both for an empty place and for a rest, so callers need not check the type, but
    // have to check for null before using the notes.
    Chord* chordAt(const Fraction& tick, int track) const
    {
        Element* e = score->tick2measure(tick)->findChordRest(tick, track);
        return e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
    }

    void selectMeasures(int staffStart, int staffEnd)
    {
        // With null as the end segment the range reaches to the end of the score. The end staff is
        // exclusive: 0 and 1 select just the first staff.
        score->selection().setRange(measure(0)->first(SegmentType::ChordRest), nullptr, staffStart, staffEnd);
    }

    void run(const char* name)
    {
        EditData ed;
        score->cmd(QString(name), ed);
    }

    // Keeps the order in which the chord holds its notes, so an expected list also fixes that
    // order.
    static std::vector<int> pitches(const Chord* c)
    {
        std::vector<int> p;
        for (const Note* n : c->notes()) {
            p.push_back(n->pitch());
        }
        return p;
    }
};

// Voice 2 merges into voice 1 where the lengths agree; the chord tied into
// voice 1 gets ties to the added notes of the same pitch.
TEST_F(Implode, SecondVoiceJoinsTheFirst)
{
    build(1, { Fraction(1, 1) }, {}, false);
    Chord* a = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { 60, 64 });
    Chord* b = putChord(score.get(), Fraction(1, 4), 0, DT::V_QUARTER, { 60 });
    putChord(score.get(), Fraction(1, 2), 0, DT::V_HALF, { 60 });
    Tie* t = new Tie(score.get());
    // The tie is attached to its start note and points at its end note. It joins only the two
    // notes of pitch 60, so any tie on the 64s afterwards comes from the command.
    t->setEndNote(b->notes()[0]);
    a->notes()[0]->add(t);
    putChord(score.get(), Fraction(1, 4), 1, DT::V_QUARTER, { 60, 64 });
    putChord(score.get(), Fraction(1, 2), 1, DT::V_QUARTER, { 67 });   // shorter: stays
    putRest(score.get(), Fraction(3, 4), 1, DT::V_QUARTER);
    selectMeasures(0, 1);
    run("implode");
    // The 60 present in both voices is not doubled; only the 64 is added.
    EXPECT_EQ(pitches(b), std::vector<int>({ 60, 64 }));
    // Each entry reads tick, C for a chord or R for a rest, then length, with m for a measure
    // rest. The chord at 1/4 has left voice 2 without a rest in its place, while the quarter at
    // 1/2 stays because voice 1 holds a half there.
    EXPECT_EQ(voice(measure(0), 1), "1/2:C 1/4, 3/4:R 1/4");
    ASSERT_NE(a->notes()[1]->tieFor(), nullptr);
    // The earlier chord already had a 64 of its own, so the 64 that joined the following chord is
    // tied to it as well.
    EXPECT_EQ(a->notes()[1]->tieFor()->endNote(), b->notes()[1]);
    EXPECT_EQ(pitches(chordAt(Fraction(1, 2), 0)), std::vector<int>({ 60 }));
    undo();
    EXPECT_EQ(pitches(b), std::vector<int>({ 60 }));
    EXPECT_EQ(voice(measure(0), 1), "1/4:C 1/4, 1/2:C 1/4, 3/4:R 1/4");
}

TEST_F(Implode, StavesBecomeVoices)
{
    build(3, { Fraction(1, 1) }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 72 });
    putChord(score.get(), Fraction(0, 1), 4, DT::V_WHOLE, { 64 });
    // The third staff has only a measure rest in its first voice and its chord in the second. The
    // command therefore has to find the voice with the chords instead of reading just the first.
    putRest(score.get(), Fraction(0, 1), 8, DT::V_MEASURE);
    putChord(score.get(), Fraction(0, 1), 9, DT::V_WHOLE, { 55 });
    selectMeasures(0, 3);
    run("implode");
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1), 0)), std::vector<int>({ 72 }));
    // Staff order becomes voice order: the 64 from track 4 goes to track 1 and the 55 from track 9
    // to track 2.
    ASSERT_NE(chordAt(Fraction(0, 1), 1), nullptr);
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1), 1)), std::vector<int>({ 64 }));
    ASSERT_NE(chordAt(Fraction(0, 1), 2), nullptr);
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1), 2)), std::vector<int>({ 55 }));
    // The selection shrinks from three staves to the one that now holds all the music.
    EXPECT_EQ(score->selection().staffStart(), 0);
    EXPECT_EQ(score->selection().staffEnd(), 1);
}

class SlashFill : public MeasureCmdFixture
{
};

TEST_F(SlashFill, OneSlashPerBeat)
{
    struct Case {
        Fraction sig;
        const char* written;
    };
    // The beat follows the time signature: 4/4 gives four quarters, while 6/8 counts in dotted
    // quarters and gives two chords of 3/8.
    const Case cases[] = {
        { Fraction(4, 4), "0:C 1/4, 1/4:C 1/4, 1/2:C 1/4, 3/4:C 1/4" },
        { Fraction(6, 8), "0:C 3/8, 3/8:C 3/8" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.written);
        // Sets the fixture up again for each case, so that every time signature starts from a new
        // score.
        SetUp();
        build(1, { c.sig }, { c.sig });
        score->selection().setRange(measure(0)->first(SegmentType::ChordRest), nullptr, 0, 1);
        EditData ed;
        score->cmd("slash-fill", ed);
        EXPECT_EQ(voice(measure(0), 0), c.written);
        Segment* first = measure(0)->first(SegmentType::ChordRest);
        for (Segment* s = first; s; s = s->next(SegmentType::ChordRest)) {
            ASSERT_EQ(s->element(0)->type(), ElementType::CHORD);
            Chord* ch = static_cast<Chord*>(s->element(0));
            EXPECT_TRUE(ch->slash());
            EXPECT_EQ(ch->notes()[0]->pitch(), 71);   // the middle line of the treble staff
        }
        EXPECT_TRUE(score->selection().isRange());
        EXPECT_EQ(score->selection().startSegment(), first);
        undo();
        // Undo has to bring back the measure rest itself and not several shorter rests, hence the
        // m at the end.
        EXPECT_EQ(voice(measure(0), 0), "0:R " + frac(c.sig).toStdString() + "m");
    }
}

// A measure whose first voice holds chords gets the slashes in the next.
TEST_F(SlashFill, FirstFreeVoice)
{
    build(1, { Fraction(2, 4) }, { Fraction(2, 4) }, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_HALF, { 60 });
    score->selection().setRange(measure(0)->first(SegmentType::ChordRest), nullptr, 0, 1);
    EditData ed;
    score->cmd("slash-fill", ed);
    EXPECT_EQ(voice(measure(0), 0), "0:C 1/2");
    // The half note in voice 1 is untouched, and the two beats of 2/4 give two slashes in voice 2.
    EXPECT_EQ(voice(measure(0), 1), "0:C 1/4, 1/4:C 1/4");
}

class Realize : public HarmonyFixture
{
};

// A chord symbol lasting past the bar line is written as tied chords.
TEST_F(Realize, ChordSymbolOverTheBarLineGivesTiedChords)
{
    appendMeasure();
    appendMeasure();
    score->fixTicks();
    // Eight quarter rests fill two measures of 4/4, so the bar line lies at 1/1, between the two
    // chord symbols.
    for (int q = 0; q < 8; ++q) {
        putRest(score.get(), Fraction(q, 4), 0, DT::V_QUARTER);
    }
    // The symbol at 3/4 lasts until the next one at 5/4, a half in all. The bar line splits this
    // into a quarter before it and a quarter after it.
    Harmony* h = chord("C", Fraction(3, 4));
    chord("G", Fraction(5, 4));
    score->doLayout();   // segment lengths
    score->select(h);
    EditData ed;
    score->cmd("realize-chord-symbols", ed);
    Element* e = score->tick2measure(Fraction(3, 4))->findChordRest(Fraction(3, 4), 0);
    ASSERT_NE(e, nullptr);
    ASSERT_EQ(e->type(), ElementType::CHORD);
    Chord* first = static_cast<Chord*>(e);
    EXPECT_EQ(first->ticks(), Fraction(1, 4));
    ASSERT_FALSE(first->notes().empty());
    // Each note needs its own tie to the same pitch across the bar line; otherwise the second
    // chord would sound as a new attack.
    for (Note* n : first->notes()) {
        ASSERT_NE(n->tieFor(), nullptr);
        EXPECT_EQ(n->tieFor()->endNote()->chord()->tick(), Fraction(1, 1));
        EXPECT_EQ(n->tieFor()->endNote()->pitch(), n->pitch());
    }
    // The number of notes is taken from the realized harmony, so the test does not depend on a
    // particular voicing.
    EXPECT_EQ(first->notes().size(), h->getRealizedHarmony().notes().size());
    // up to the next chord symbol, which stays as it was
    Element* second = score->tick2measure(Fraction(1, 1))->findChordRest(Fraction(1, 1), 0);
    ASSERT_EQ(second->type(), ElementType::CHORD);
    EXPECT_EQ(static_cast<Chord*>(second)->ticks(), Fraction(1, 4));
    EXPECT_EQ(score->tick2measure(Fraction(1, 1))->findChordRest(Fraction(5, 4), 0)->type(), ElementType::REST);
    score->undoStack()->undo(nullptr);
    EXPECT_EQ(score->tick2measure(Fraction(3, 4))->findChordRest(Fraction(3, 4), 0)->type(), ElementType::REST);
}

class Explode : public Implode
{
protected:
    // Four quarter chords of pitches on staff 0 of a measure; the other
    // staves hold measure rests.
    void chords(int staves, const std::vector<int>& p)
    {
        build(staves, { Fraction(1, 1) }, {}, false);
        for (int i = 0; i < 4; ++i) {
            // putChord makes the chord with the first pitch. The other notes are added by hand and
            // need their track, pitch and spelling set one by one.
            Chord* c = putChord(score.get(), Fraction(i, 4), 0, DT::V_QUARTER, { p.front() });
            for (size_t j = 1; j < p.size(); ++j) {
                Note* n = new Note(score.get());
                n->setTrack(0);
                n->setPitch(p[j]);
                n->setTpcFromPitch();
                c->add(n);
            }
        }
        for (int st = 1; st < staves; ++st) {
            putRest(score.get(), Fraction(0, 1), st * VOICES, DT::V_MEASURE);
        }
    }

    // Reduces a staff to one pitch list, provided its four quarters agree. A missing chord gives
    // an empty list and differing chords give { -1 }, which is no pitch, so neither can match an
    // expected result.
    std::vector<int> topStaffPitches(int staffIdx) const
    {
        std::vector<int> l;
        for (int i = 0; i < 4; ++i) {
            Chord* c = chordAt(Fraction(i, 4), staffIdx * VOICES);
            if (!c) {
                return {};
            }
            if (i == 0) {
                l = pitches(c);
            } else if (pitches(c) != l) {
                return { -1 };
            }
        }
        return l;
    }
};

TEST_F(Explode, ChordNotesGoToTheStavesBelowFromTheTop)
{
    struct Case {
        int staves, selected;
        std::vector<int> chord;
        std::vector<std::vector<int>> result;
    };
    // With one staff selected, the command takes as many staves as the chord has notes, and the
    // top note stays on top. With four staves selected for two notes, each note fills two
    // neighbouring staves.
    const Case cases[] = {
        { 3, 1, { 60, 64, 67 }, { { 67 }, { 64 }, { 60 } } },
        { 4, 4, { 60, 64 }, { { 64 }, { 64 }, { 60 }, { 60 } } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.staves);
        SetUp();
        chords(c.staves, c.chord);
        selectMeasures(0, c.selected);
        run("explode");
        for (int st = 0; st < c.staves; ++st) {
            EXPECT_EQ(topStaffPitches(st), c.result[size_t(st)]) << st;
        }
        // In the first case the selection grows from one staff to three, to cover every staff that
        // was written to.
        EXPECT_EQ(score->selection().staffEnd(), c.staves);
        undo();
        EXPECT_EQ(topStaffPitches(0), c.chord);
        EXPECT_EQ(voice(measure(0), 4), "0:R 1m");
    }
}

// A staff using two voices sends the second to the empty staff below.
TEST_F(Explode, VoicesGoToStavesOfTheirOwn)
{
    build(2, { Fraction(1, 1) }, {}, false);
    putChord(score.get(), Fraction(0, 1), 0, DT::V_WHOLE, { 72 });
    putChord(score.get(), Fraction(0, 1), 1, DT::V_WHOLE, { 60 });
    putRest(score.get(), Fraction(0, 1), 4, DT::V_MEASURE);
    selectMeasures(0, 1);
    run("explode");
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1), 0)), std::vector<int>({ 72 }));
    ASSERT_NE(chordAt(Fraction(0, 1), 4), nullptr);
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1), 4)), std::vector<int>({ 60 }));
    // An empty string means the second voice holds nothing at all, not even a rest.
    EXPECT_EQ(voice(measure(0), 1), "");
    // the rest the chord took the place of comes back, and goes again
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo();
        EXPECT_EQ(voice(measure(0), 4), "0:R 1m");
        EXPECT_EQ(pitches(chordAt(Fraction(0, 1), 1)), std::vector<int>({ 60 }));
        redo();
        EXPECT_EQ(pitches(chordAt(Fraction(0, 1), 4)), std::vector<int>({ 60 }));
        EXPECT_EQ(voice(measure(0), 1), "");
    }
}

}  // namespace tst_explode
