/*
 * Checks two ways of transposing a single note: by a fixed interval through the score, and by
 * scale steps through the note itself. Each table row builds a fresh one-measure score, sets the
 * instrument's transposition, runs the change as one command and compares pitch, concert spelling
 * (tpc1) and written spelling (tpc2) together. Undo must then restore all three. Spellings are
 * numbers on the line of fifths, where 14 is C and seven more is a sharp.
 */
#include <gtest/gtest.h>

#include "instruments/instrument.h"
#include "core/interval.h"
#include "libcanzo/measurecmdfixture.h"
#include "style/style.h"

namespace tst_notetranspose {

using namespace CvTest;

class NoteTranspose : public MeasureCmdFixture
{
protected:
    // One staff and one 4/4 measure holding a quarter of pitch, spelled tpc1/tpc2.
    Note* note(int pitch, int tpc1, int tpc2)
    {
        build(1, { { 4, 4 } }, {}, false);
        Note* n = putChord(score.get(), Fraction(0, 1), 0, DT::V_QUARTER, { pitch })->notes()[0];
        n->setTpc1(tpc1);
        n->setTpc2(tpc2);
        return n;
    }

    // Needs the part that build() creates, so it has to be called after note().
    void transposing(const Interval& v) { score->parts()[0]->instrument()->setTranspose(v); }

    static std::vector<int> spelled(const Note* n) { return { n->pitch(), n->tpc1(), n->tpc2() }; }
};

TEST_F(NoteTranspose, ByIntervalChangesPitchAndBothSpellingsOrRefusesOutOfRange)
{
    struct Case {
        const char* name;
        int pitch, tpc1, tpc2;
        Interval transposition;
        Interval by;
        bool accepted;
        std::vector<int> result;
    };
    // A major second moves a spelling by 2 and a major third by 4, the same for both spellings:
    // C/D (14, 16) becomes E/F sharp (18, 20). 125 + 4 = 129 and 2 - 4 = -2 fall outside 0 to 127,
    // so those calls are refused.
    const Case cases[] = {
        { "C up a major second", 60, 14, 14, {}, { 1, 2 }, true, { 62, 16, 16 } },
        { "C down a major second", 60, 14, 14, {}, { -1, -2 }, true, { 58, 12, 12 } },
        { "B flat instrument keeps its written spelling", 60, 14, 16, { -1, -2 }, { 2, 4 }, true, { 64, 18, 20 } },
        { "125 up a major third", 125, 17, 17, {}, { 2, 4 }, false, { 125, 17, 17 } },
        { "2 down a major third", 2, 16, 16, {}, { -2, -4 }, false, { 2, 16, 16 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Note* n = note(c.pitch, c.tpc1, c.tpc2);
        transposing(c.transposition);
        score->startCmd();
        EXPECT_EQ(score->transpose(n, c.by, false), c.accepted);
        score->endCmd();
        EXPECT_EQ(spelled(n), c.result);
        // A refused call leaves the note as it was, so there is no change to take back.
        if (c.accepted) {
            undo();
            EXPECT_EQ(spelled(n), std::vector<int>({ c.pitch, c.tpc1, c.tpc2 }));
        }
    }
}

TEST_F(NoteTranspose, DiatonicStepFollowsTheKeyAndTheWrittenSpelling)
{
    struct Case {
        const char* name;
        int pitch, tpc1, tpc2;
        Key key;
        Interval transposition;
        bool concert;
        int steps;
        bool keep;
        bool doubles;
        std::vector<int> result;
    };
    // Keeping means the note's distance from the key signature is carried to the new step. F
    // natural in G major is one below the key's F sharp, so it goes to G flat (66); without
    // keeping it goes to G (67). Without doubles, F double sharp is respelled as G at the same
    // pitch.
    const Case cases[] = {
        { "B flat instrument, written D up in D major", 60, 14, 16, Key(2), { -1, -2 }, false, 1, false, false,
          { 62, 16, 18 } },
        { "concert pitch, keeping C natural in D major", 60, 14, 16, Key(2), { -1, -2 }, true, 1, true, false,
          { 61, 9, 11 } },
        { "F sharp in G major keeping", 66, 20, 20, Key(1), {}, false, 1, true, false, { 67, 15, 15 } },
        { "F in G major keeping", 65, 13, 13, Key(1), {}, false, 1, true, false, { 66, 8, 8 } },
        { "F in G major not keeping", 65, 13, 13, Key(1), {}, false, 1, false, false, { 67, 15, 15 } },
        { "E sharp in G major keeping, doubles", 65, 25, 25, Key(1), {}, false, 1, true, true, { 67, 27, 27 } },
        { "E sharp in G major keeping, no doubles", 65, 25, 25, Key(1), {}, false, 1, true, false, { 67, 15, 15 } },
        { "top pitch folds down an octave", 127, 15, 15, Key::C, {}, false, 1, false, false, { 117, 17, 17 } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        Note* n = note(c.pitch, c.tpc1, c.tpc2);
        transposing(c.transposition);
        // With concert pitch off, the step is taken from the written note: D to E, sounding C to
        // D. With it on, the step starts from the sounding C.
        score->style().set(Sid::concertPitch, c.concert);
        // Key and style are set before startCmd, so the undo below concerns the transposition
        // alone.
        putKey(score.get(), Fraction(0, 1), 0, c.key);
        score->startCmd();
        n->transposeDiatonic(c.steps, c.keep, c.doubles);
        score->endCmd();
        EXPECT_EQ(spelled(n), c.result);
        undo();
        EXPECT_EQ(spelled(n), std::vector<int>({ c.pitch, c.tpc1, c.tpc2 }));
    }
}

}  // namespace tst_notetranspose
