#ifndef CV_SEQMSG_H
#define CV_SEQMSG_H

#include <atomic>
#include <functional>
#include <mutex>

#include "midi/nplayevent.h"

namespace Cv {

// Kinds of messages between the GUI and the audio thread.
enum class SeqMsgId : unsigned char {
    NO_MESSAGE = 0,
    TEMPO_CHANGE = 1,   // GUI to audio: relative tempo (realVal)
    PLAY = 2,           // GUI to audio: event to play now
    SEEK = 3,           // GUI to audio: unrolled tick (intVal)
    ALL_NOTE_OFF = 4,   // GUI to audio: mapping channel, -1 for all (intVal)
    MIDI_INPUT_EVENT = 5,  // audio to GUI: MIDI input (event)
};

// One message, copied by value.
struct SeqMsg {
    SeqMsgId id = SeqMsgId::NO_MESSAGE;
    union {
        int intVal;
        double realVal;
    };
    NPlayEvent event;

    SeqMsg() : intVal(0) {}
    SeqMsg(SeqMsgId i, int v) : id(i), intVal(v) {}
    SeqMsg(SeqMsgId i, double v) : id(i), realVal(v) {}
    SeqMsg(SeqMsgId i, const NPlayEvent& e) : id(i), intVal(0), event(e) {}
};

// The indexes and the fill counter of a ring buffer. Only the producer
// writes writeIndex, only the consumer readIndex; the counter orders the
// slot contents between the two.
class FifoBase
{
public:
    virtual ~FifoBase() = default;

    void clear();
    void push();
    void pop();
    int count() const { return counter.load(); }
    bool isEmpty() const { return counter.load() == 0; }
    bool isFull() const { return counter.load() == maxCount; }
    int readPos() const { return readIndex; }
    int writePos() const { return writeIndex; }

protected:
    int readIndex = 0;
    int writeIndex = 0;
    std::atomic<int> counter { 0 };
    int maxCount = 0;
};

// A queue of 8192 messages with one consumer at a time. Producers on
// different threads (the GUI, and JACK's transport follower on the audio
// thread) take turns; enqueue waits up to 50 times 100 ms for room and then
// drops the message, tryEnqueue drops it at once.
class SeqMsgFifo : public FifoBase
{
public:
    static constexpr int SEQ_MSG_FIFO_SIZE = 8192;
    static constexpr int MAX_FULL_WAITS = 50;

    SeqMsgFifo();

    // False when the message was dropped.
    bool enqueue(const SeqMsg& msg);
    // Never waits: false, with nothing stored, when the queue is full.
    bool tryEnqueue(const SeqMsg& msg);
    // The caller checks that the queue is not empty.
    SeqMsg dequeue();

    // Replaces the 100 ms wait of a full queue (tests).
    void setFullWait(std::function<void()> wait) { _fullWait = std::move(wait); }

private:
    SeqMsg messages[SEQ_MSG_FIFO_SIZE];
    std::mutex _producerMutex;
    std::function<void()> _fullWait;
};

}  // namespace Cv

#endif
