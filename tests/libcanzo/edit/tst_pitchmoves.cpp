#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "core/canzo.h"
#include "instruments/drumset.h"
#include "notes/pitchspelling.h"
#include "libcanzo/notecmdfixture.h"
#include "text/stafftext.h"

namespace tst_pitchmoves {

using namespace CvTest;

class PitchMoves : public NoteCmdFixture
{
protected:
    void SetUp() override
    {
        NoteCmdFixture::SetUp();
        build(1, { { 4, 4 } });
    }

    void run(const char* what)
    {
        const QString c(what);
        cmd([&] {
            if (c == "pitch-up") {
                score->cmdPitchUp();
            } else if (c == "pitch-down") {
                score->cmdPitchDown();
            } else if (c == "pitch-up-octave") {
                score->cmdPitchUpOctave();
            } else if (c == "pitch-down-octave") {
                score->cmdPitchDownOctave();
            } else if (c == "up-diatonic") {
                score->upDown(true, UpDownMode::DIATONIC);
            } else {
                score->upDown(false, UpDownMode::DIATONIC);
            }
        });
    }
};

// In C major; spellings on the line of fifths (C = 14).
TEST_F(PitchMoves, StepsAndSpellings)
{
    struct Case {
        int pitch, tpc;
        const char* cmd;
        int newPitch, newTpc;
    };
    const Case cases[] = {
        { 64, 18, "pitch-up", 65, 13 },       // E to F
        { 65, 13, "pitch-up", 66, 20 },       // F to F sharp
        { 62, 16, "pitch-down", 61, 9 },      // D to D flat
        { 60, 14, "pitch-down", 59, 19 },     // C to B
        { 65, 13, "pitch-down", 64, 18 },     // F to E
        { 71, 19, "up-diatonic", 72, 14 },    // B to C
        { 62, 16, "up-diatonic", 64, 18 },    // D to E
        { 60, 14, "down-diatonic", 59, 19 },  // C to B
        { 64, 18, "down-diatonic", 62, 16 },  // E to D
        { 115, 13, "pitch-up-octave", 127, 13 },
        { 116, 18, "pitch-up-octave", 116, 18 },
        { 12, 14, "pitch-down-octave", 0, 14 },
        { 11, 19, "pitch-down-octave", 11, 19 },
        { 127, 19, "pitch-up", 127, 19 },
        { 0, 14, "pitch-down", 0, 14 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cmd) + " " + std::to_string(c.pitch));
        SetUp();
        Note* n = note({ 0, 1 }, c.pitch);
        n->setTpc1(c.tpc);
        n->setTpc2(c.tpc);
        score->select(n);
        run(c.cmd);
        EXPECT_EQ(n->pitch(), c.newPitch);
        EXPECT_EQ(n->tpc1(), c.newTpc);
        EXPECT_EQ(n->tpc2(), c.newTpc);
    }
}

TEST_F(PitchMoves, SemitoneDropsTheAccidentalOctaveKeepsIt)
{
    Note* n = note({ 0, 1 }, 61);
    Accidental* a = new Accidental(score.get());
    a->setAccidentalType(AccidentalType::SHARP);
    a->setRole(AccidentalRole::USER);
    n->add(a);
    score->select(n);

    run("pitch-up-octave");
    EXPECT_EQ(n->pitch(), 73);
    EXPECT_EQ(n->accidental(), a);
    run("pitch-up");
    EXPECT_EQ(n->pitch(), 74);
    EXPECT_EQ(n->accidental(), nullptr);
    undo();
    EXPECT_EQ(n->pitch(), 73);
    EXPECT_EQ(n->accidental(), a);
}

// A transposing instrument: the shown spelling steps, the other follows.
TEST_F(PitchMoves, WrittenPitchOfATransposingInstrument)
{
    score->staff(0)->part()->instrument()->setTranspose(Interval(-1, -2));   // B flat instrument
    Note* n = note({ 0, 1 }, 58);   // sounds B flat, written C
    ASSERT_EQ(n->tpc2(), 14);
    score->select(n);
    run("pitch-up");
    EXPECT_EQ(n->pitch(), 59);
    EXPECT_EQ(n->tpc2(), 21);   // C sharp written
    EXPECT_EQ(n->tpc1(), 19);   // B sounding
}

TEST_F(PitchMoves, OtherSelectionsAreNudged)
{
    Canzo::nudgeStep = 0.1;
    Canzo::nudgeStep10 = 1.0;
    Note* n = note({ 0, 1 }, 60);
    StaffText* t = new StaffText(score.get());
    t->setTrack(0);
    n->chord()->segment()->add(t);
    const double y = t->offset().y();
    score->select(t);
    run("pitch-up");
    EXPECT_NEAR(t->offset().y(), y - 0.1 * t->spatium(), 1e-9);
    EXPECT_EQ(t->propertyFlags(Pid::OFFSET), PropertyFlags::UNSTYLED);
    run("pitch-down-octave");
    EXPECT_NEAR(t->offset().y(), y + 0.9 * t->spatium(), 1e-9);
    EXPECT_EQ(n->pitch(), 60);
    Canzo::nudgeStep = 0.0;
    Canzo::nudgeStep10 = 0.0;

    // a rest moves by a spatium
    Rest* r = putRest(score.get(), { 1, 4 }, 0, DT::V_QUARTER);
    score->select(r);
    run("pitch-down");
    EXPECT_DOUBLE_EQ(r->offset().y(), spatium());
}

// On a drum staff the steps follow the defined drums, wrapping round, and
// spell the new pitch in C major.
TEST_F(PitchMoves, DrumStaffStepsThroughTheDrumSet)
{
    Drumset ds;
    for (int p : { 36, 38, 42 }) {
        ds.drum(p).name = QString::number(p);
    }
    score->staff(0)->part()->instrument()->setDrumset(&ds);
    Note* n = note({ 0, 1 }, 38);
    score->select(n);
    struct Step {
        const char* cmd;
        int pitch;
    };
    const Step steps[] = { { "pitch-up", 42 }, { "pitch-up", 36 }, { "pitch-down", 42 }, { "pitch-down", 38 } };
    for (const Step& st : steps) {
        run(st.cmd);
        EXPECT_EQ(n->pitch(), st.pitch) << st.cmd;
        EXPECT_EQ(n->tpc1(), pitch2tpc(st.pitch, Key::C, Prefer::NEAREST));
        EXPECT_EQ(n->tpc2(), n->tpc1());
    }
    score->staff(0)->part()->instrument()->setDrumset(nullptr);
}

// A delta repeats the semitone step; each step is spelled anew.
TEST_F(PitchMoves, DeltaRepeatsSemitones)
{
    Note* n = note({ 0, 1 }, 60);
    score->select(n);
    cmd([&] { score->upDownDelta(3); });
    EXPECT_EQ(n->pitch(), 63);
    EXPECT_EQ(n->tpc1(), 23);   // C sharp, D, D sharp
    cmd([&] { score->upDownDelta(-5); });
    EXPECT_EQ(n->pitch(), 58);
    EXPECT_EQ(n->tpc1(), 12);   // D, D flat, C, B, B flat
    cmd([&] { score->upDownDelta(0); });
    EXPECT_EQ(n->pitch(), 58);
    undo();
    EXPECT_EQ(n->pitch(), 63);
}

class TabPitchMoves : public PitchMoves
{
protected:
    void SetUp() override
    {
        PitchMoves::SetUp();
        makeTab();
    }

    Note* tabNote(int string, int fret)
    {
        static const int open[] = { 64, 59, 55, 50, 45, 40 };   // highest string first
        Note* n = note({ 0, 1 }, open[string] + fret);
        n->setString(string);
        n->setFret(fret);
        return n;
    }
};

TEST_F(TabPitchMoves, FretsAndStrings)
{
    // a semitone is the next fret on the same string
    Note* n = tabNote(2, 3);   // B flat 3 on the G string
    score->select(n);
    run("pitch-up");
    EXPECT_EQ(n->pitch(), 59);
    EXPECT_EQ(n->string(), 2);
    EXPECT_EQ(n->fret(), 4);
    undo();
    EXPECT_EQ(n->fret(), 3);

    // an octave keeps the pitch on the string below
    run("pitch-down-octave");
    EXPECT_EQ(n->pitch(), 58);
    EXPECT_EQ(n->string(), 3);
    EXPECT_EQ(n->fret(), 8);
}

TEST_F(TabPitchMoves, StopsAtTheEdges)
{
    struct Case {
        int string, fret;
        const char* cmd;
    };
    const Case cases[] = {
        { 0, 5, "pitch-up-octave" },    // no string above the top one
        { 5, 0, "pitch-down-octave" },  // none below the lowest
        { 1, 0, "pitch-up-octave" },    // the B string's open pitch is below the E string
        { 3, 0, "pitch-down" },         // no fret below 0
        { 3, 19, "pitch-up" },          // none above the last
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.cmd) + " " + std::to_string(c.string));
        SetUp();
        Note* n = tabNote(c.string, c.fret);
        const int pitch = n->pitch();
        score->select(n);
        const int steps = undoSteps();
        run(c.cmd);
        EXPECT_EQ(n->pitch(), pitch);
        EXPECT_EQ(n->string(), c.string);
        EXPECT_EQ(n->fret(), c.fret);
        EXPECT_EQ(undoSteps(), steps);
    }
}

}  // namespace tst_pitchmoves
