// The message queues between the GUI and the audio thread.

#include <gtest/gtest.h>

#include <thread>

#include "seq.h"
#include "seqdoubles.h"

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

}  // namespace tst_seqqueues
