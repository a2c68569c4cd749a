#include <gtest/gtest.h>

#include <vector>

#include "notes/chord.h"
#include "libcanzo/chordfixture.h"
#include "instruments/instrument.h"
#include "signatures/keysigevent.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "notes/pitchspelling.h"
#include "model/segment.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "undo/undo.h"

namespace tst_spellnotes {

using namespace Cv;

// Tonal pitch classes of the tests.
namespace T {
constexpr int INVALID = -9;
constexpr int C_B = 7, G_B = 8, A_B = 10, D_B = 9, E_B = 11, B_B = 12, F = 13, C = 14, G = 15, D = 16, A = 17, E = 18, B = 19,
              F_S = 20, C_S = 21, G_S = 22, D_S = 23, A_S = 24, E_S = 25, B_S = 26, F_SS = 27, C_SS = 28;
}  // namespace T

// A score with one part of one staff and one 4/4 measure of sixteenth-note
// chords of one note each, all spelled invalid to begin with.
class SpellNotesTest : public CvTest::OneMeasureFixture
{
protected:
    Note* addNote(const Fraction& tick, int pitch)
    {
        Chord* c = addChord(tick, TDuration::DurationType::V_16TH);
        Note* n = new Note(score.get());
        n->setPitch(pitch, T::INVALID, T::INVALID);
        c->add(n);
        return n;
    }

    std::vector<Note*> addRun(const std::vector<int>& pitches)
    {
        std::vector<Note*> notes;
        for (size_t i = 0; i < pitches.size(); ++i) {
            notes.push_back(addNote(Fraction(int(i), 16), pitches[i]));
        }
        return notes;
    }

    void setKey(Key k, const Fraction& tick = Fraction(0, 1))
    {
        KeySigEvent ev;
        ev.setKey(k);
        staff->setKey(tick, ev);
    }

    void spell(const std::vector<Note*>& notes)
    {
        begin();
        score->spellNotelist(notes);
        end();
    }

    static std::vector<int> tpcs1(const std::vector<Note*>& notes)
    {
        std::vector<int> r;
        for (const Note* n : notes) {
            r.push_back(n->tpc1());
        }
        return r;
    }

    static std::vector<int> tpcs2(const std::vector<Note*>& notes)
    {
        std::vector<int> r;
        for (const Note* n : notes) {
            r.push_back(n->tpc2());
        }
        return r;
    }
};

// Runs of one staff respelled in the key at each note; without transposition
// the written spelling equals the concert one.
TEST_F(SpellNotesTest, RunsInSharpAndFlatKeys)
{
    struct Case {
        const char* name;
        Key key;
        std::vector<int> pitches;
        std::vector<int> expected;
    };
    const Case cases[] = {
        { "C major, one C sharp", Key::C, { 61 }, { T::C_S } },
        { "F sharp major, one E sharp", Key(6), { 65 }, { T::E_S } },
        { "C major chromatic", Key::C, { 60, 61, 62, 63, 64, 65, 66, 67, 68 },
          { T::C, T::C_S, T::D, T::D_S, T::E, T::F, T::F_S, T::G, T::G_S } },
        { "F sharp major scale", Key(6), { 66, 68, 70, 71, 73, 75, 77 },
          { T::F_S, T::G_S, T::A_S, T::B, T::C_S, T::D_S, T::E_S } },
        { "F major scale", Key(-1), { 65, 67, 69, 70, 72, 74, 76 },
          { T::F, T::G, T::A, T::B_B, T::C, T::D, T::E } },
        { "A flat major scale", Key(-4), { 68, 70, 72, 73, 75, 77, 79 },
          { T::A_B, T::B_B, T::C, T::D_B, T::E_B, T::F, T::G } },
        // four and five notes: the window's choice reaches every note
        { "F sharp major, four notes", Key(6), { 73, 75, 77, 78 }, { T::C_S, T::D_S, T::E_S, T::F_S } },
        { "A flat major, five notes", Key(-4), { 68, 73, 75, 70, 68 }, { T::A_B, T::D_B, T::E_B, T::B_B, T::A_B } },
        // several windows
        { "F sharp major, two octaves", Key(6),
          { 66, 68, 70, 71, 73, 75, 77, 78, 80, 82, 83, 85, 87, 89, 90 },
          { T::F_S, T::G_S, T::A_S, T::B, T::C_S, T::D_S, T::E_S, T::F_S, T::G_S, T::A_S, T::B, T::C_S, T::D_S,
            T::E_S, T::F_S } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        setKey(c.key);
        const std::vector<Note*> notes = addRun(c.pitches);
        spell(notes);
        EXPECT_EQ(tpcs1(notes), c.expected);
        EXPECT_EQ(tpcs2(notes), c.expected);
    }
}

// The key is read at each note's chord.
TEST_F(SpellNotesTest, KeyChangeInsideTheRun)
{
    setKey(Key::C);
    setKey(Key(6), Fraction(9, 16));
    const std::vector<Note*> notes = addRun({ 60, 62, 64, 65, 67, 69, 71, 72, 74, 77, 78, 80, 82, 83, 85, 87, 89 });
    spell(notes);
    const std::vector<int> expected = { T::C, T::D, T::E, T::F, T::G, T::A, T::B, T::C, T::D,
                                        T::E_S, T::F_S, T::G_S, T::A_S, T::B, T::C_S, T::D_S, T::E_S };
    EXPECT_EQ(tpcs1(notes), expected);
}

// A B-flat clarinet writes a major second above the sound: the written
// spelling is two fifths up, with double sharps where needed; an A clarinet
// from the middle of the bar writes three fifths down.
TEST_F(SpellNotesTest, WrittenSpellingFollowsTheInstrumentAtTheChord)
{
    part->instrument()->setTranspose(Interval(-1, -2));
    Instrument aClarinet(*part->instrument());
    aClarinet.setTranspose(Interval(-2, -3));
    part->setInstrument(aClarinet, Fraction(2, 4));

    struct Case {
        int pitch;
        int tpc1;
        Fraction tick;
        int tpc2;
    };
    const Case cases[] = {
        { 60, T::C, Fraction(0, 1), T::D },
        { 70, T::B_B, Fraction(1, 16), T::C },
        { 65, T::E_S, Fraction(2, 16), T::F_SS },
        { 60, T::B_S, Fraction(3, 16), T::C_SS },
        { 60, T::C, Fraction(2, 4), T::E_B },
        { 66, T::F_S, Fraction(9, 16), T::A },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.tpc1);
        Note* n = addNote(c.tick, c.pitch);
        begin();
        changeAllTpcs(n, c.tpc1);
        end();
        EXPECT_EQ(n->tpc1(), c.tpc1);
        EXPECT_EQ(n->tpc2(), c.tpc2);
        score->undoStack()->undo();
        EXPECT_EQ(n->tpc1(), T::INVALID);
        EXPECT_EQ(n->tpc2(), T::INVALID);
    }

    // a run in concert F sharp major: E sharp is written F double sharp
    SetUp();
    part->instrument()->setTranspose(Interval(-1, -2));
    setKey(Key(6));
    const std::vector<Note*> notes = addRun({ 73, 75, 77, 78 });
    spell(notes);
    EXPECT_EQ(tpcs1(notes), (std::vector<int> { T::C_S, T::D_S, T::E_S, T::F_S }));
    EXPECT_EQ(tpcs2(notes), (std::vector<int> { T::D_S, T::E_S, T::F_SS, T::G_S }));
}

// Respelling is one undo step that restores every old spelling, and redo
// brings the new ones back.
TEST_F(SpellNotesTest, UndoRestoresTheOldSpellings)
{
    setKey(Key(6));
    const std::vector<Note*> notes = addRun({ 66, 68, 70, 71, 73, 75, 77, 78, 80, 82 });
    const std::vector<int> old = { T::G_B, T::A_B, T::B_B, T::C_B, T::D_B, T::E_B, T::F, T::G_B, T::A_B, T::B_B };
    for (size_t i = 0; i < notes.size(); ++i) {
        notes[i]->setTpc1(old[i]);
        notes[i]->setTpc2(old[i]);
    }
    spell(notes);
    const std::vector<int> spelled = { T::F_S, T::G_S, T::A_S, T::B, T::C_S, T::D_S, T::E_S, T::F_S, T::G_S, T::A_S };
    ASSERT_EQ(tpcs1(notes), spelled);

    score->undoStack()->undo();
    EXPECT_EQ(tpcs1(notes), old);
    EXPECT_EQ(tpcs2(notes), old);
    score->undoStack()->redo();
    EXPECT_EQ(tpcs1(notes), spelled);
    EXPECT_EQ(tpcs2(notes), spelled);
}

// A null note is ignored, and an empty list changes nothing; a note outside
// any chord is not transposed.
TEST_F(SpellNotesTest, NullNoteAndEmptyList)
{
    part->instrument()->setTranspose(Interval(-1, -2));
    begin();
    changeAllTpcs(nullptr, T::C);
    score->spellNotelist({});
    EXPECT_EQ(recorded(), 0);
    end();

    Note orphan(score.get());
    orphan.setPitch(60, T::INVALID, T::INVALID);
    begin();
    changeAllTpcs(&orphan, T::B_S);
    end();
    EXPECT_EQ(orphan.tpc1(), T::B_S);
    EXPECT_EQ(orphan.tpc2(), T::B_S);
}

}  // namespace tst_spellnotes
