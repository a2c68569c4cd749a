// Loop markers, navigation, note preview and silencing channels.

#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>

#include "notes/chord.h"
#include "seqfixture.h"

namespace tst_seqloop {

using namespace Cv;

class SeqControls : public CvTest::SeqFixture
{
protected:
    // The messages waiting for the audio thread: "p" for an event to
    // play, "4" for all notes off, "3" for a seek, in order.
    std::string queued(std::vector<NPlayEvent>* events = nullptr)
    {
        std::string s;
        while (!seq->toSeqFifo().isEmpty()) {
            const SeqMsg m = seq->toSeqFifo().dequeue();
            switch (m.id) {
            case SeqMsgId::PLAY:
                s += 'p';
                if (events) {
                    events->push_back(m.event);
                }
                break;
            case SeqMsgId::ALL_NOTE_OFF: s += '4'; break;
            case SeqMsgId::SEEK: s += '3'; break;
            default: s += '?'; break;
            }
        }
        return s;
    }
};

TEST_F(SeqControls, LoopOutAfterTheSelection)
{
    playingPart();
    measures(3);
    Chord* c = chord(2400);
    chord(2880);
    attach();
    queued();
    score->select(c->upNote());
    score->inputState().setDuration(TDuration(TDuration::DurationType::V_QUARTER));
    seq->setLoopOut();
    EXPECT_EQ(score->pos(POS::RIGHT), Fraction::fromTicks(2400 + 480));
    EXPECT_EQ(queued(), "");  // stopped: no seek

    // at or before loop-in, loop-in moves to the start
    score->setPos(POS::LEFT, Fraction::fromTicks(2880));
    seq->setLoopOut();
    EXPECT_EQ(score->pos(POS::LEFT), Fraction(0, 1));

    // loop-in at or after loop-out moves loop-out to the end
    score->select(static_cast<Chord*>(score->tick2segment(Fraction::fromTicks(2880), true, SegmentType::ChordRest)->element(0))->upNote());
    seq->setLoopIn();
    EXPECT_EQ(score->pos(POS::LEFT), Fraction::fromTicks(2880));
    EXPECT_EQ(score->pos(POS::RIGHT), Fraction(3, 1));
}

TEST_F(SeqControls, StopNotes)
{
    playingPart();
    playingPart();
    measures(1);
    score->midiMapping()[1].setChannel(9);
    attach();
    queued();

    std::vector<NPlayEvent> events;
    seq->stopNotes(0);
    EXPECT_EQ(queued(&events), std::string(131, 'p') + "4");
    EXPECT_EQ(events.front().type(), ME_CONTROLLER);
    EXPECT_EQ(events.front().controller(), CTRL_SUSTAIN);
    EXPECT_EQ(events[64].type(), ME_NOTEOFF);
    EXPECT_EQ(events[64].pitch(), 63);
    EXPECT_EQ(events[129].controller(), 123);
    EXPECT_EQ(events.back().type(), ME_PITCHBEND);
    EXPECT_EQ(events.back().dataB(), 0x40);

    // the percussion channel gets no pitch bend
    EXPECT_EQ(queued(), "");
    seq->stopNotes(1);
    EXPECT_EQ(queued(), std::string(130, 'p') + "4");

    // all channels, on the audio thread: straight to the synthesizer
    seq->stopNotes(-1, true);
    EXPECT_EQ(synth->played.size(), 261u);
    EXPECT_EQ(seq->toSeqFifo().count(), 1);
    seq->processMessages();
    EXPECT_EQ(synth->lastAllNotesOff, -1);

    // without a sound driver in the preferences no message 4
    host.prefs["io/pulseAudio/usePulseAudio"] = false;
    seq->startTransport();
    seq->stopNotes(0);
    EXPECT_EQ(queued(), std::string(131, 'p'));

    // a channel without a mapping entry: nothing
    seq->stopNotes(2);
    seq->stopNotes(200);
    EXPECT_EQ(queued(), "");
}

TEST_F(SeqControls, NavigationWithoutEventsDoesNothing)
{
    playingPart();
    measures(2);
    attach();
    queued();
    seq->nextMeasure();
    seq->prevMeasure();
    seq->nextChord();
    seq->prevChord();
    seq->setLoopIn();
    EXPECT_EQ(queued(), "");
}

TEST_F(SeqControls, NavigationByMeasureAndChord)
{
    playScore(3);
    seq->collectEvents(0);
    queued();
    auto seekTarget = [this]() {
        int target = -1;
        while (!seq->toSeqFifo().isEmpty()) {
            const SeqMsg m = seq->toSeqFifo().dequeue();
            if (m.id == SeqMsgId::SEEK) {
                target = m.intVal;
            }
        }
        return target;
    };
    seq->nextMeasure();
    EXPECT_EQ(seekTarget(), 1920);
    seq->nextChord();
    EXPECT_EQ(seekTarget(), 2400);
    // the event before is the end of the chord at 1920
    seq->prevMeasure();
    EXPECT_EQ(seekTarget(), 1920);
    seq->prevMeasure();
    EXPECT_EQ(seekTarget(), 0);
    seq->nextMeasure();
    seq->nextMeasure();
    EXPECT_EQ(seekTarget(), 3840);
}

TEST_F(SeqControls, NotePreview)
{
    playScore(1);
    queued();
    std::vector<NPlayEvent> events;
    seq->startNote(0, 64, 90, 12.5);
    EXPECT_EQ(queued(&events), "p");
    EXPECT_EQ(events[0].pitch(), 64);
    EXPECT_FLOAT_EQ(events[0].tuning(), 12.5f);

    // with a duration: silence first, then the note; 0 ms leaves it sounding
    seq->startNote(0, 65, 90, 0, 0.0);
    EXPECT_EQ(queued(), std::string(131, 'p') + "4p");
    seq->stopNoteTimer();
    EXPECT_EQ(queued(), "");

    // a release as the press (a tap) ends the note only once it has sounded
    // a little, a later release at once
    const std::string stop = std::string(131, 'p') + "4";
    seq->startNote(0, 66, 90, 1000, 0.0);
    queued();
    QElapsedTimer held;
    held.start();
    seq->stopNoteTimer();
    EXPECT_EQ(queued(), "");
    std::string ended;
    while (ended.empty() && held.elapsed() < 5000) {
        QTest::qWait(10);
        ended = queued();
    }
    EXPECT_EQ(ended, stop);
    EXPECT_GE(held.elapsed(), 100);
    EXPECT_LT(held.elapsed(), 1000) << "ended by the timer, not the release";

    seq->startNote(0, 67, 90, 1000, 0.0);
    queued();
    QTest::qWait(120);
    seq->stopNoteTimer();
    EXPECT_EQ(queued(), stop);
}

}  // namespace tst_seqloop
