#ifndef CV_EVENTMAP_H
#define CV_EVENTMAP_H

#include <map>

#include "midi/nplayevent.h"

namespace Cv {

// Play events keyed by unrolled tick; events of one key keep the order in
// which they were inserted.
class EventMap : public std::multimap<int, NPlayEvent>
{
public:
    int highestChannel() const { return _highestChannel; }
    void setHighestChannel(int v) { _highestChannel = v; }
    void registerChannel(int ch)
    {
        if (ch > _highestChannel) {
            _highestChannel = ch;
        }
    }

    // Marks note-ons of pitches already sounding on their channel and
    // note-offs that would end a note still struck by another.
    void fixupMIDI();

private:
    int _highestChannel = 15;
};

}  // namespace Cv

#endif
