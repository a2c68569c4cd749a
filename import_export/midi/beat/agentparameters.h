/*
 * A plain bundle of four tuning values, each starting at its named default, so a
 * default-constructed object can go straight to the agents that BeatTracker and Induction create.
 */
#ifndef CV_BEAT_AGENTPARAMETERS_H
#define CV_BEAT_AGENTPARAMETERS_H

// The acceptance window, interval drift and lifetime of beat-tracking agents.
class AgentParameters
{
public:
    static constexpr double DEFAULT_POST_MARGIN_FACTOR = 0.3;
    static constexpr double DEFAULT_PRE_MARGIN_FACTOR = 0.15;
    static constexpr double DEFAULT_MAX_CHANGE = 0.2;
    static constexpr double DEFAULT_EXPIRY_TIME = 10.0;

    double postMarginFactor = DEFAULT_POST_MARGIN_FACTOR;
    double preMarginFactor = DEFAULT_PRE_MARGIN_FACTOR;
    double maxChange = DEFAULT_MAX_CHANGE;
    double expiryTime = DEFAULT_EXPIRY_TIME;
};

#endif
