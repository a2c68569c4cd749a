// Finding the note a tie ends on and the neighbouring chord notes.

#include <gtest/gtest.h>

#include "libcanzo/chordfixture.h"
#include "notes/note.h"
#include "core/utils.h"

namespace tst_tienote {

using namespace Cv;
using namespace CvTest;

class TieNoteSearch : public OneMeasureFixture
{
protected:
    Note* note(Chord* c, int pitch)
    {
        Note* n = new Note(score.get());
        n->setPitch(pitch);
        c->add(n);
        return n;
    }
};

// The next chord on the same track wins over one found earlier on another voice.
TEST_F(TieNoteSearch, ownVoiceWinsOverAnotherVoice)
{
    Note* from = note(addChord(Fraction(0, 1)), 60);
    Note* other = note(addChord(Fraction(1, 4), TDuration::DurationType::V_QUARTER, 1), 60);
    EXPECT_EQ(searchTieNote(from), other) << "another voice of the staff when the own voice has nothing";

    Note* own = note(addChord(Fraction(1, 4)), 60);
    EXPECT_EQ(searchTieNote(from), own);
    EXPECT_EQ(searchTieNote(nullptr), nullptr);
}

// With two unison notes the second ties to the second equal-pitched note.
TEST_F(TieNoteSearch, unisonNotesTieInOrder)
{
    Chord* c1 = addChord(Fraction(0, 1));
    note(c1, 60);
    Note* second = note(c1, 60);
    Chord* c2 = addChord(Fraction(1, 4));
    Note* first2 = note(c2, 60);
    Note* second2 = note(c2, 60);
    EXPECT_EQ(searchTieNote(c1->notes()[0]), first2);
    EXPECT_EQ(searchTieNote(second), second2);
    EXPECT_EQ(searchTieNote114(second), second2) << "the old rule takes the last equal-pitched note";
}

TEST_F(TieNoteSearch, noNoteOfThePitchGivesNull)
{
    Note* from = note(addChord(Fraction(0, 1)), 60);
    note(addChord(Fraction(1, 4)), 62);
    EXPECT_EQ(searchTieNote(from), nullptr);
    EXPECT_EQ(searchTieNote114(from), nullptr);
}

TEST_F(TieNoteSearch, neighbouringChordNotesAreTheTopNotes)
{
    Chord* c1 = addChord(Fraction(0, 1));
    Note* n1 = note(c1, 60);
    Chord* c2 = addChord(Fraction(1, 4), TDuration::DurationType::V_QUARTER, 1);  // another voice only
    note(c2, 64);
    Note* top2 = note(c2, 67);
    Chord* c3 = addChord(Fraction(2, 4));
    Note* n3 = note(c3, 62);
    EXPECT_EQ(nextChordNote(n1), top2);
    EXPECT_EQ(nextChordNote(top2), n3);
    EXPECT_EQ(prevChordNote(n3), top2);
    EXPECT_EQ(prevChordNote(n1), nullptr);
    EXPECT_EQ(nextChordNote(n3), nullptr);
}

}  // namespace tst_tienote
