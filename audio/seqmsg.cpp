/*
 * Passes messages through a fixed ring of slots. Producers hold a mutex from the check for room to
 * the push, except while waiting on a full queue; the consumer takes no lock and meets them
 * through the atomic counter.
 */
#include "seqmsg.h"

#include <chrono>
#include <condition_variable>

namespace Cv {

void FifoBase::clear()
{
    readIndex = 0;
    writeIndex = 0;
    counter.store(0, std::memory_order_seq_cst);
}

void FifoBase::push()
{
    writeIndex = (writeIndex + 1) % maxCount;
    ++counter;
}

void FifoBase::pop()
{
    readIndex = (readIndex + 1) % maxCount;
    --counter;
}

SeqMsgFifo::SeqMsgFifo()
{
    maxCount = SEQ_MSG_FIFO_SIZE;
    clear();
}

bool SeqMsgFifo::enqueue(const SeqMsg& msg)
{
    std::unique_lock<std::mutex> lock(_producerMutex);
    int waits = 0;
    while (isFull()) {
        if (waits++ == MAX_FULL_WAITS) {
            return false;
        }
        if (_fullWait) {
            _fullWait();
        } else {
            // nothing signals it: a 100 ms sleep that lets other producers wait their turn
            std::condition_variable cv;
            cv.wait_for(lock, std::chrono::milliseconds(100));
        }
    }
    // The copy comes before push(), because raising the counter is what shows the slot to the
    // consumer.
    messages[writeIndex] = msg;
    push();
    return true;
}

bool SeqMsgFifo::tryEnqueue(const SeqMsg& msg)
{
    std::lock_guard<std::mutex> lock(_producerMutex);
    if (isFull()) {
        return false;
    }
    messages[writeIndex] = msg;
    push();
    return true;
}

SeqMsg SeqMsgFifo::dequeue()
{
    // The copy comes before pop(), which frees the slot for a producer to overwrite.
    SeqMsg msg = messages[readIndex];
    pop();
    return msg;
}

}  // namespace Cv
