#ifndef CV_BEAT_AGENT_H
#define CV_BEAT_AGENT_H

#include "beat/agentparameters.h"
#include "beat/event.h"

class AgentList;

// One hypothesis of beat interval and phase: predicts the next beat,
// accepts events near it and scores them by their salience.
class Agent
{
public:
    static constexpr double INNER_MARGIN = 0.04;
    static constexpr double DEFAULT_CORRECTION_FACTOR = 50.0;
    static constexpr double CONF_FACTOR = 0.5;
    // Never reset: ids stay unique over the run.
    static int idCounter;

    Agent(const AgentParameters& params, double ibi);
    // The same hypothesis with a new id.
    Agent* clone() const;

    // Accepts the event when it falls near a predicted beat; one a little
    // off also leaves a clone that ignores it in the list.
    bool considerAsBeat(const Event& e, AgentList& agents);
    void accept(const Event& e, double err, int beats);
    // Interpolates beats with salience 0 into gaps after start.
    void fillBeats(double start);

    int id = 0;
    double score = 0.0;   // -1 for a dead agent
    int intervalCount = 0;
    double interval = 0.0;
    double startInterval = 0.0;
    double lastBeat = -1.0;
    double maxChange = 0.0;
    EventList beats;
    double preMargin = 0.0;
    double postMargin = 0.0;
    double innerMargin = INNER_MARGIN;
    double correctionFactor = DEFAULT_CORRECTION_FACTOR;
    double expiryTime = 0.0;
};

#endif
