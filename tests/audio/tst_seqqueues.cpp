// The message queues between the GUI and the audio thread.

#include <algorithm>

#include <gtest/gtest.h>

#include <thread>

#include "seq.h"
#include "seqdoubles.h"
#include "seqfixture.h"

namespace tst_seqqueues {

using namespace Cv;

TEST(SeqMsgQueue, FullQueueGivesUpAfterItsWaitsAndKeepsTheFirstMessages)
{
    auto fifo = std::make_unique<SeqMsgFifo>();
    int waits = 0;
    fifo->setFullWait([&waits]() { ++waits; });
    for (int i = 0; i < SeqMsgFifo::SEQ_MSG_FIFO_SIZE; ++i) {
        ASSERT_TRUE(fifo->enqueue(SeqMsg(SeqMsgId::SEEK, i)));
    }
    EXPECT_EQ(waits, 0);
    EXPECT_FALSE(fifo->enqueue(SeqMsg(SeqMsgId::SEEK, -1)));
    EXPECT_EQ(waits, SeqMsgFifo::MAX_FULL_WAITS);
    EXPECT_EQ(fifo->count(), 8192);
    for (int i = 0; i < 8192; ++i) {
        const SeqMsg m = fifo->dequeue();
        ASSERT_EQ(m.intVal, i);
    }
    EXPECT_TRUE(fifo->isEmpty());
}

TEST(SeqMsgQueue, IndexesWrap)
{
    auto fifo = std::make_unique<SeqMsgFifo>();
    for (int i = 0; i < 8191; ++i) {
        fifo->enqueue(SeqMsg(SeqMsgId::SEEK, i));
        fifo->dequeue();
    }
    EXPECT_EQ(fifo->writePos(), 8191);
    fifo->enqueue(SeqMsg(SeqMsgId::TEMPO_CHANGE, 1.5));
    EXPECT_EQ(fifo->writePos(), 0);
    const SeqMsg m = fifo->dequeue();
    EXPECT_EQ(fifo->readPos(), 0);
    EXPECT_EQ(m.id, SeqMsgId::TEMPO_CHANGE);
    EXPECT_DOUBLE_EQ(m.realVal, 1.5);
}

// The GUI and JACK's transport follower on the audio thread both produce
// for the audio thread; neither loses nor reorders a message.
TEST(SeqMsgQueue, TwoProducersAreSerialised)
{
    auto fifo = std::make_unique<SeqMsgFifo>();
    constexpr int perProducer = 20000;
    auto produce = [&fifo](int producer) {
        for (int i = 0; i < perProducer; ++i) {
            fifo->enqueue(SeqMsg(SeqMsgId::SEEK, producer * perProducer + i));
        }
    };
    std::thread gui(produce, 0);
    std::thread audio(produce, 1);
    int next[2] = { 0, 0 };
    int received = 0;
    bool ordered = true;
    while (received < 2 * perProducer) {
        if (fifo->isEmpty()) {
            std::this_thread::yield();
            continue;
        }
        const int v = fifo->dequeue().intVal;
        const int producer = v / perProducer;
        ordered = ordered && v % perProducer == next[producer]++;
        ++received;
    }
    gui.join();
    audio.join();
    EXPECT_TRUE(ordered);
    EXPECT_EQ(next[0], perProducer);
    EXPECT_EQ(next[1], perProducer);
}

TEST(SeqMsgQueue, SequencerDropsMessagesWithoutARunningDriver)
{
    CvTest::FakeHost host;
    auto seq = std::make_unique<Seq>();
    seq->setRelTempo(2.0);
    EXPECT_TRUE(seq->toSeqFifo().isEmpty());

    // a driver whose start failed counts as none
    seq->setDriver(new CvTest::FakeDriver(seq.get(), true, false));
    EXPECT_FALSE(seq->init());
    seq->setRelTempo(2.0);
    EXPECT_TRUE(seq->toSeqFifo().isEmpty());

    seq->setDriver(new CvTest::FakeDriver(seq.get()));
    EXPECT_TRUE(seq->init());
    seq->setRelTempo(2.0);
    EXPECT_EQ(seq->toSeqFifo().count(), 1);

    // the audio thread takes every message, also of unknown kinds
    SeqMsg odd;
    odd.id = SeqMsgId(42);
    seq->guiToSeq(odd);
    seq->processMessages();
    EXPECT_TRUE(seq->toSeqFifo().isEmpty());
}

// The audio side stalls with the GUI's queue full: what the window sends
// returns without waiting, and nothing it sent before sounds on afterwards.
class StalledAudioSide : public CvTest::SeqFixture
{
protected:
    void SetUp() override
    {
        SeqFixture::SetUp();
        host.prefs["io/pulseAudio/usePulseAudio"] = true;
        seq->preferences().update();
        playScore(4);
        seq->toSeqFifo().setFullWait([this]() { ++waits; });
        // a note that sounds when the audio side stops taking messages
        seq->startNote(0, 72, 90, 0.0);
        period();
        EXPECT_TRUE(synth->sounding(0, 72));
        seq->setRelTempo(1.5);
        seq->seek(1440);
        while (!seq->toSeqFifo().isFull()) {
            seq->startNote(0, 61, 90, 0.0);
        }
    }
    // Every call the window makes into the sequencer, many times over.
    void storm()
    {
        for (int i = 0; i < 200; ++i) {
            seq->startNote(0, 60 + i % 12, 90, 300, 0.0);
            seq->stopNoteTimer();
            seq->setController(0, 7, i % 128);
            seq->sendEvent(Cv::NPlayEvent(Cv::ME_NOTEON, 0, 64, 80));
            seq->setRelTempo(1.0 + i / 1000.0);
            seq->seek(480 * (i % 8));
            seq->initInstruments();
            seq->stopNotes();
            seq->stopNotes(0);
        }
    }
    int waits = 0;
};

TEST_F(StalledAudioSide, CallsReturnAtOnceAndTheAudioSideSilencesWhenItComesBack)
{
    storm();
    EXPECT_EQ(waits, 0);
    EXPECT_EQ(seq->toSeqFifo().count(), Cv::SeqMsgFifo::SEQ_MSG_FIFO_SIZE);

    // back: the messages queued before the stops play, then the stops silence
    const std::vector<float> first = period();
    // but the stop's own all-notes-off, for the next period
    EXPECT_LE(seq->toSeqFifo().count(), 1);
    EXPECT_EQ(peak(first), 0.0);
    for (int pitch : { 61, 72 }) {
        EXPECT_FALSE(synth->sounding(0, pitch)) << pitch;
    }
    EXPECT_GT(synth->strikes(), 8000);
    EXPECT_EQ(peak(period()), 0.0);

    // and takes the window's messages again
    seq->startNote(0, 69, 90, 0.0);
    EXPECT_GT(peak(period()), 0.05);
}

TEST_F(StalledAudioSide, TheHeartbeatEmptiesTheQueueKeepingTempoAndPosition)
{
    storm();
    EXPECT_EQ(waits, 0);
    // a heartbeat without the audio side's visits
    const int full = seq->toSeqFifo().count();
    for (int beat = 0; beat < 30 && seq->toSeqFifo().count() == full; ++beat) {
        seq->heartBeatTimeout();
    }
    // the tempo and the position are queued again, nothing more while the
    // audio side stalls
    ASSERT_EQ(seq->toSeqFifo().count(), 2);
    for (int beat = 0; beat < 30; ++beat) {
        seq->heartBeatTimeout();
    }
    ASSERT_EQ(seq->toSeqFifo().count(), 2);

    // back: none of the dropped notes, the sounding one silenced, and the
    // channel set up again before the first message it takes
    const int strikes = synth->strikes();
    const size_t before = synth->played.size();
    EXPECT_EQ(peak(period()), 0.0);
    EXPECT_DOUBLE_EQ(score->tempomap()->relTempo(), 1.5);
    EXPECT_EQ(seq->getCurTick(), 1440);
    EXPECT_EQ(synth->strikes(), strikes);
    EXPECT_FALSE(synth->sounding(0, 72));
    // the bank and the volume of the instrument's channel among them
    for (int controller : { int(Cv::CTRL_BANK_MSB), int(Cv::CTRL_VOLUME) }) {
        EXPECT_TRUE(std::any_of(synth->played.begin() + long(before), synth->played.end(), [controller](const Cv::PlayEvent& e) {
            return e.type() == Cv::ME_CONTROLLER && e.channel() == 0 && e.dataA() == controller;
        })) << "controller " << controller << " of the channel not set again";
    }
    // and the next preview sounds
    seq->startNote(0, 69, 90, 0.0);
    EXPECT_GT(peak(period()), 0.05);
    EXPECT_TRUE(synth->sounding(0, 69));
}

// The queue emptied while the audio side stalls, and a note clicked before
// the audio side comes back: it takes the channel's set-up before the note,
// as a synthesizer that has lost its program needs it to sound.
TEST_F(StalledAudioSide, ANoteSentBeforeTheAudioSideComesBackFollowsTheSetUp)
{
    storm();
    const int full = seq->toSeqFifo().count();
    for (int beat = 0; beat < 30 && seq->toSeqFifo().count() == full; ++beat) {
        seq->heartBeatTimeout();
    }
    ASSERT_EQ(seq->toSeqFifo().count(), 2);
    const size_t before = synth->played.size();
    seq->startNote(0, 69, 90, 0.0);

    EXPECT_GT(peak(period()), 0.05);
    EXPECT_TRUE(synth->sounding(0, 69));
    const auto from = synth->played.begin() + long(before);
    const auto note = std::find_if(from, synth->played.end(), [](const Cv::PlayEvent& e) {
        return e.type() == Cv::ME_NOTEON && e.velo() > 0 && e.pitch() == 69;
    });
    ASSERT_NE(note, synth->played.end()) << "the note was not played";
    for (int controller : { int(Cv::CTRL_BANK_MSB), int(Cv::CTRL_VOLUME) }) {
        EXPECT_TRUE(std::any_of(from, note, [controller](const Cv::PlayEvent& e) {
            return e.type() == Cv::ME_CONTROLLER && e.channel() == 0 && e.dataA() == controller;
        })) << "controller " << controller << " of the channel not set before the note";
    }
    // and once only: the next heartbeat sends nothing more
    seq->heartBeatTimeout();
    EXPECT_TRUE(seq->toSeqFifo().isEmpty()) << seq->toSeqFifo().count() << " messages queued again";
}

}  // namespace tst_seqqueues
