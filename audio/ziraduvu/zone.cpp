/*
 * Decides whether an event starts a zone, and works out the gain that the channel's controllers
 * give it.
 */
#include "ziraduvu/zone.h"

#include <cmath>

#include "ziraduvu/channel.h"

Zone::Zone()
{
    for (int i = 0; i < 128; ++i) {
        // No controller value from 0 to 127 fits -1 to -1, so by default no controller starts the
        // zone.
        onLocc[i] = -1;
        onHicc[i] = -1;
        locc[i] = 0;
        hicc[i] = 127;
    }
}

bool Zone::match(const Channel* c, int key, int velocity, Trigger et, double random, int cc, int ccVal)
{
    if (et != Trigger::CC && (key < keyLo || key > keyHi || velocity < veloLo || velocity > veloHi)) {
        return false;
    }
    if (random < loRand || random >= hiRand) {
        return false;
    }
    if (trigger != et) {
        return false;
    }
    if (useCC) {
        for (int j = 0; j < 128; ++j) {
            if ((locc[j] != 0 || hicc[j] != 127) && (c->getCtrl(j) < locc[j] || c->getCtrl(j) > hicc[j])) {
                return false;
            }
        }
    }
    if (et == Trigger::CC) {
        // Only real controllers can start a zone.
        if (cc < 0 || cc > 127 || ccVal < onLocc[cc] || ccVal > onHicc[cc]) {
            return false;
        }
    }
    // The turn advances even when the result is false: with seqLen 2 and seq 1, passing events
    // give false, true, false, then repeat.
    const int pos = seqPos;
    if (++seqPos > seqLen) {
        seqPos = 0;
    }
    return pos == seq;
}

void Zone::updateCCGain(const Channel* c)
{
    ccGain = 1.0;
    for (const auto& g : gainOnCC) {
        // The map holds decibels at full controller value: 6 at 127 gives a factor of about 2.0.
        ccGain *= std::pow(10.0, (c->getCtrl(g.first) / 127.0 * g.second) / 20.0);
    }
}
