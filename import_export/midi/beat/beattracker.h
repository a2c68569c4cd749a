#ifndef CV_BEAT_BEATTRACKER_H
#define CV_BEAT_BEATTRACKER_H

#include <vector>

#include "beat/agentparameters.h"
#include "beat/event.h"

// Beat times of a performance from its timed, weighted events.
class BeatTracker
{
public:
    static std::vector<double> beatTrack(const EventList& events);
    static std::vector<double> beatTrack(const AgentParameters& params, const EventList& events);
    // Known beats fix the phase and, from two on, the interval.
    static std::vector<double> beatTrack(const AgentParameters& params, const EventList& events,
                                         const EventList& beats);
};

#endif
