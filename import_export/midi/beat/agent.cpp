/*
 * Follows one guess at the beat through a series of events. Each event is measured against the
 * nearest predicted beat; an accepted one moves the phase, nudges the interval and adds to the
 * score. Once tracking is over, fillBeats closes the gaps between accepted beats.
 */
#include "beat/agent.h"

#include <cmath>
#include <iterator>

#include "beat/agentlist.h"

int Agent::idCounter = 0;

Agent::Agent(const AgentParameters& params, double ibi)
    : id(idCounter++), interval(ibi), startInterval(ibi), maxChange(params.maxChange),
    preMargin(ibi * params.preMarginFactor), postMargin(ibi * params.postMarginFactor),
    expiryTime(params.expiryTime)
{
}

Agent* Agent::clone() const
{
    Agent* a = new Agent(*this);
    a->id = idCounter++;
    return a;
}

bool Agent::considerAsBeat(const Event& e, AgentList& agents)
{
    if (lastBeat < 0) {
        accept(e, 0, 1);
        return true;
    }
    if (!beats.empty() && e.time - beats.back().time > expiryTime) {
        // A negative score marks the agent for deletion by AgentList::removeDuplicates.
        score = -1.0;
        return false;
    }
    // With interval 0.5 and the last beat at 10.0, an event at 11.02 counts as 2 beats with an
    // error of 0.02.
    const double beatCount = std::nearbyint((e.time - lastBeat) / interval);
    if (beatCount <= 0) {
        return false;
    }
    const double err = e.time - lastBeat - beatCount * interval;
    if (err < -preMargin || err > postMargin) {
        return false;
    }
    if (std::fabs(err) > innerMargin) {
        // Cloned before accept, so the copy still lacks this event.
        agents.add(clone());
    }
    accept(e, err, int(beatCount));
    return true;
}

void Agent::accept(const Event& e, double err, int beatCount)
{
    lastBeat = e.time;
    beats.push_back(e);
    const double delta = err / correctionFactor;
    if (std::fabs(startInterval - interval - delta) < startInterval * maxChange) {
        interval += delta;
    }
    intervalCount += beatCount;
    // The margin takes the error's sign, so the event earns its full salience at error 0 and half
    // at the margin.
    const double margin = err > 0 ? postMargin : -preMargin;
    score += (1.0 - CONF_FACTOR * err / margin) * e.salience;
}

void Agent::fillBeats(double start)
{
    if (beats.empty()) {
        return;
    }
    for (auto prev = beats.begin(), cur = std::next(prev); cur != beats.end(); prev = cur, ++cur) {
        const double gap = cur->time - prev->time;
        // A gap of 1.5 at interval 0.5 gives 3, so two beats are inserted.
        const double count = std::nearbyint(gap / interval - 0.01);
        if (cur->time > start && count > 1.5) {
            const double step = gap / count;
            const double from = prev->time;
            for (int i = 1; i < int(count); ++i) {
                beats.insert(cur, Event(from + i * step, 0.0));
            }
        }
    }
}
