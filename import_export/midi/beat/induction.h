#ifndef CV_BEAT_INDUCTION_H
#define CV_BEAT_INDUCTION_H

#include "beat/agentlist.h"

// Tempo hypotheses from the clustered intervals between events.
class Induction
{
public:
    static constexpr int topN = 10;
    static constexpr double minIOI = 0.07;
    static constexpr double maxIOI = 2.5;
    static constexpr double minIBI = 0.3;
    static constexpr double maxIBI = 1.0;
    static constexpr double clusterWidth = 0.025;

    // One agent for every strong interval cluster; none without intervals.
    static AgentList beatInduction(const AgentParameters& params, const EventList& events);
};

#endif
