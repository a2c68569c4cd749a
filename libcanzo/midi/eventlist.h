#ifndef CV_EVENTLIST_H
#define CV_EVENTLIST_H

#include <QList>

#include "midi/event.h"

namespace Cv {

// Events in onset order.
class EventList : public QList<Event>
{
public:
    // After every event with an onset not later than e's.
    void insert(const Event& e);
};

}  // namespace Cv

#endif
