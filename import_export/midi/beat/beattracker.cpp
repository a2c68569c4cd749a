/*
 * Turns events into beat times: agents, one built from known beats or several from interval
 * induction, follow the events, and the beats of the best one become the result.
 */
#include "beat/beattracker.h"

#include "beat/agent.h"
#include "beat/agentlist.h"
#include "beat/induction.h"

std::vector<double> BeatTracker::beatTrack(const EventList& events)
{
    return beatTrack(AgentParameters(), events, EventList());
}

std::vector<double> BeatTracker::beatTrack(const AgentParameters& params, const EventList& events)
{
    return beatTrack(params, events, EventList());
}

std::vector<double> BeatTracker::beatTrack(const AgentParameters& params, const EventList& events,
                                           const EventList& beats)
{
    AgentList agents;
    double fillStart = -1.0;
    if (beats.size() >= 2) {
        // Beats at 10.0, 10.5 and 11.0 give (11.0 - 10.0) / 2 = 0.5 seconds.
        const double interval = (beats.back().time - beats.front().time) / double(beats.size() - 1);
        agents.add(new Agent(params, interval));
    } else {
        agents = Induction::beatInduction(params, events);
    }
    // A single known beat comes here too: the induced agents keep their own intervals, but all
    // continue from that beat, with an intervalCount of 0.
    if (!beats.empty()) {
        for (Agent* a : agents.list) {
            a->lastBeat = beats.back().time;
            a->intervalCount = int(beats.size()) - 1;
            a->beats = beats;
        }
        fillStart = beats.back().time;
    }
    agents.beatTrack(events, params, -1.0);

    std::vector<double> result;
    if (Agent* best = agents.bestAgent()) {
        best->fillBeats(fillStart);
        for (const Event& e : best->beats) {
            result.push_back(e.time);
        }
    }
    return result;
}
