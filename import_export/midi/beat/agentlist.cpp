/*
 * Runs competing beat agents over the events and keeps the better of those that agree. For each
 * event the list is emptied and rebuilt from the old agents, their clones and newly started ones,
 * then pruned. The list owns its agents, so a pointer from bestAgent is good only while the list
 * keeps that agent.
 */
#include "beat/agentlist.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "beat/agent.h"

AgentList::AgentList(AgentList&& other) noexcept
    : list(std::move(other.list))
{
    // Two lists holding the same pointers would delete the agents twice.
    other.list.clear();
}

AgentList& AgentList::operator=(AgentList&& other) noexcept
{
    // The agents held before pass to other and are deleted with it.
    std::swap(list, other.list);
    return *this;
}

AgentList::~AgentList()
{
    for (Agent* a : list) {
        delete a;
    }
}

void AgentList::add(Agent* a, bool sortAfter)
{
    list.push_back(a);
    if (sortAfter) {
        sort();
    }
}

void AgentList::sort()
{
    std::sort(list.begin(), list.end(), [](const Agent* a, const Agent* b) {
        // The id breaks ties, so equal intervals still have a fixed order.
        return a->interval < b->interval || (a->interval == b->interval && a->id < b->id);
    });
}

void AgentList::removeDuplicates()
{
    sort();
    for (size_t i = 0; i < list.size(); ++i) {
        Agent* a = list[i];
        if (a->score < 0) {
            continue;
        }
        // Sorting by interval lets the scan stop at the first agent too far off.
        for (size_t j = i + 1; j < list.size() && list[j]->interval - a->interval <= DEFAULT_BI; ++j) {
            Agent* b = list[j];
            if (std::fabs(a->lastBeat - b->lastBeat) > DEFAULT_BT) {
                continue;
            }
            // On equal scores the earlier agent in the sorted order stays.
            if (b->score > a->score) {
                a->score = -1.0;
                break;
            }
            b->score = -1.0;
        }
    }
    for (auto it = list.begin(); it != list.end();) {
        if ((*it)->score < 0) {
            delete *it;
            it = list.erase(it);
        } else {
            ++it;
        }
    }
}

void AgentList::beatTrack(const EventList& events, const AgentParameters& params, double stop)
{
    const bool phaseGiven = !list.empty() && list.front()->lastBeat >= 0;
    for (const Event& e : events) {
        if (stop > 0 && e.time > stop) {
            break;
        }
        std::vector<Agent*> taken;
        // considerAsBeat adds clones to this list, so the loop walks the separate old one; the
        // clones first meet the next event.
        std::swap(taken, list);
        double prevInterval = -1.0;
        bool accepted = false;
        for (Agent* a : taken) {
            if (a->interval != prevInterval) {
                // When a run of equal intervals ends with no agent taking the event, a new agent
                // with that interval starts here, but only in the first 5 seconds and when no
                // phase was given.
                if (prevInterval >= 0 && !accepted && !phaseGiven && e.time < 5.0) {
                    Agent* fresh = new Agent(params, prevInterval);
                    fresh->considerAsBeat(e, *this);
                    add(fresh);
                }
                prevInterval = a->interval;
                accepted = phaseGiven;
            }
            if (a->considerAsBeat(e, *this)) {
                accepted = true;
            }
            add(a);
        }
        removeDuplicates();
    }
}

Agent* AgentList::bestAgent() const
{
    // Agents marked dead with -1 cannot win, while a score of 0 can; without a candidate the
    // result is null.
    double best = -1.0;
    Agent* bestAg = nullptr;
    for (Agent* a : list) {
        if (!a->beats.empty() && a->score > best) {
            best = a->score;
            bestAg = a;
        }
    }
    return bestAg;
}
