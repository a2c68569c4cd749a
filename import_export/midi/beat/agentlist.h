#ifndef CV_BEAT_AGENTLIST_H
#define CV_BEAT_AGENTLIST_H

#include <vector>

#include "beat/agentparameters.h"
#include "beat/event.h"

class Agent;

// Owned agents sorted by interval, then id.
class AgentList
{
public:
    static constexpr double DEFAULT_BI = 0.02;
    static constexpr double DEFAULT_BT = 0.04;

    AgentList() = default;
    AgentList(AgentList&& other) noexcept;
    AgentList& operator=(AgentList&& other) noexcept;
    AgentList(const AgentList&) = delete;
    AgentList& operator=(const AgentList&) = delete;
    ~AgentList();

    void add(Agent* a, bool sort = true);
    void sort();
    // Of agents close in interval and phase, the lower-scoring one goes.
    void removeDuplicates();
    // Feeds the events in time order to the agents; a stop time above 0
    // ends before the first event after it.
    void beatTrack(const EventList& events, const AgentParameters& params, double stop = -1.0);
    // The first of the highest score among agents with beats; null when none.
    Agent* bestAgent() const;

    std::vector<Agent*> list;
};

#endif
