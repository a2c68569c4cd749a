#ifndef CV_BEAT_EVENT_H
#define CV_BEAT_EVENT_H

#include <list>

// A timed, weighted event of a performance, in seconds.
class Event
{
public:
    Event() = default;
    Event(double t, double s)
        : time(t), salience(s) {}

    double time = 0.0;
    double salience = 0.0;
};

using EventList = std::list<Event>;

#endif
