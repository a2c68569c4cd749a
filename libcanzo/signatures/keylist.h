#ifndef CV_KEYLIST_H
#define CV_KEYLIST_H

#include "keysigevent.h"

#include <map>

namespace Cv {

class Score;
class XmlReader;

// The key changes of one staff keyed by tick, one event per tick. The key in
// force at a tick is the last event at or before it; without one it is C.
class KeyList : public std::map<int, KeySigEvent>
{
public:
    KeySigEvent key(int tick) const;
    // The event before the one in force at tick; C when that one is the first or there is none.
    KeySigEvent prevKey(int tick) const;
    // The tick of the event in force; 0 when there is none.
    int currentKeyTick(int tick) const;
    // The first change later than tick + 1; -1 when there is none.
    int nextKeyTick(int tick) const;
    // Replaces the event at tick, or inserts it.
    void setKey(int tick, const KeySigEvent& k) { (*this)[tick] = k; }

    // The "key" children of the current element, ticks scaled from the
    // division the score's file was written with.
    void read(XmlReader& e, Score* score);

private:
    // The event in force at tick, end() when there is none.
    const_iterator inForce(int tick) const;
};

}  // namespace Cv

#endif
