/*
 * Feeds MIDI events to the score and checks that keys become chords during note input and are
 * otherwise only sounded. play() puts an event into the master score's queue, where velocity 0
 * means a released key, and processMidiInput() then works the queue off. Sounded notes reach the
 * recording sequencer, which is installed as the global Canzo::seq for the length of a test.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/canzo.h"
#include "instruments/channel.h"
#include "instruments/instrument.h"
#include "libcanzo/edit/noteinputfixture.h"
#include "model/masterscore.h"
#include "model/part.h"
#include "playback/sequencer.h"
#include "model/staff.h"

namespace tst_midiinput {

using namespace CvTest;

// Records the notes the score sounds.
class RecordingSequencer : public Sequencer
{
public:
    void sendEvent(const NPlayEvent&) override {}
    void startNote(int, int pitch, int velo, double) override { started.push_back({ pitch, velo }); }
    void startNote(int, int, int, int, double) override {}
    void playMetronomeBeat(BeatType) override {}

    std::vector<std::pair<int, int>> started;
};

class MidiInput : public NoteInputFixture
{
protected:
    void SetUp() override
    {
        NoteInputFixture::SetUp();
        Canzo::seq = &seq;
        quarterRests(1);
    }

    void TearDown() override
    {
        // The sequencer is a member of the fixture, so the global pointer must be cleared before
        // it dangles.
        Canzo::seq = nullptr;
        NoteInputFixture::TearDown();
    }

    void play(int pitch, int velocity)
    {
        MidiInputEvent ev;
        ev.pitch = pitch;
        ev.velocity = velocity;
        score->masterScore()->midiInputQueue().push_back(ev);
    }

    RecordingSequencer seq;
};

// Keys held together make one chord; a key pressed again after the release
// starts the next one. In step-time input releases change nothing.
TEST_F(MidiInput, HeldKeysMakeChords)
{
    inputAt(Fraction(0, 1));
    play(60, 80);
    play(64, 80);
    EXPECT_TRUE(score->processMidiInput());
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1))), std::vector<int>({ 60, 64 }));
    EXPECT_TRUE(score->masterScore()->midiInputQueue().empty());
    // Both pitches count as held, which is why 64 joined the chord of 60.
    EXPECT_EQ(score->masterScore()->activeMidiPitches().size(), 2u);

    const int steps = score->undoStack()->count();
    // The releases empty the list of held pitches, so the next key starts a new chord at 1/4.
    play(60, 0);
    play(64, 0);
    EXPECT_FALSE(score->processMidiInput());
    EXPECT_EQ(score->undoStack()->count(), steps);
    EXPECT_TRUE(score->masterScore()->activeMidiPitches().empty());
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1))), std::vector<int>({ 60, 64 }));

    play(62, 80);
    EXPECT_TRUE(score->processMidiInput());
    EXPECT_EQ(pitches(chordAt(Fraction(1, 4))), std::vector<int>({ 62 }));
    EXPECT_EQ(pitches(chordAt(Fraction(0, 1))), std::vector<int>({ 60, 64 }));
    // step-time input is not sounded here
    EXPECT_TRUE(seq.started.empty());
    EXPECT_FALSE(score->processMidiInput());
}

TEST_F(MidiInput, OutsideNoteInputKeysAreOnlySounded)
{
    Instrument* instr = score->staff(0)->part()->instrument();
    if (!instr->channel(0)) {
        instr->appendChannel(new Channel);
    }
    instr->setTranspose(Interval(-1, -2));
    score->style().set(Sid::concertPitch, false);
    play(60, 90);
    EXPECT_FALSE(score->processMidiInput());
    ASSERT_EQ(seq.started.size(), 1u);
    // A written 60 sounds two semitones lower on this instrument while concert pitch is off: 60 -
    // 2 = 58. The velocity is passed on unchanged.
    EXPECT_EQ(seq.started[0], std::make_pair(58, 90));
    EXPECT_EQ(chordAt(Fraction(0, 1)), nullptr);
}

}  // namespace tst_midiinput
