#ifndef ZIRADUVU_ZONE_H
#define ZIRADUVU_ZONE_H

#include <cstdint>
#include <map>
#include <memory>

#include "ziraduvu/sample.h"

class Channel;

// The kind of event that may start a zone.
enum class Trigger : int8_t { ATTACK = 0, RELEASE = 1, FIRST = 2, LEGATO = 3, CC = 4 };

// One playable region of an instrument with its sample.
class Zone
{
public:
    Zone();
    Zone(const Zone&) = delete;
    Zone& operator=(const Zone&) = delete;

    // Whether an event starts this zone; advances the round-robin counter of
    // every event that passes the other tests.
    bool match(const Channel* c, int key, int velocity, Trigger trigger, double random, int cc, int ccVal);
    // Recomputes ccGain from the channel's controller values.
    void updateCCGain(const Channel* c);

    std::unique_ptr<Sample> sample;
    int64_t offset = 0;
    int seqPos = 0;
    int seqLen = 0;
    int seq = 0;
    int8_t keyLo = 0;
    int8_t keyHi = 127;
    int8_t veloLo = 0;
    int8_t veloHi = 127;
    int8_t keyBase = 60;
    int tune = 0;
    double pitchKeytrack = 1.0;
    float volume = 1.0f;
    float ampVeltrack = 100.0f;
    float ampegDelay = 0.0f;
    float ampegAttack = 0.0f;
    float ampegHold = 0.0f;
    float ampegDecay = 0.0f;
    float ampegRelease = 0.0f;
    float ampegStart = 0.0f;
    float ampegSustain = 1.0f;
    float ampegVel2Delay = 0.0f;
    float ampegVel2Attack = 0.0f;
    float ampegVel2Hold = 0.0f;
    float ampegVel2Decay = 0.0f;
    float ampegVel2Release = 0.0f;
    float ampegVel2Sustain = 0.0f;
    float rtDecay = 0.0f;
    float delay = 0.0f;
    int pan = 0;
    float groupVolume = 1.0f;
    float globalVolume = 1.0f;
    bool isCutoffDefined = false;
    float cutoff = 0.0f;
    int filVeltrack = 0;
    int filType = 0;
    Trigger trigger = Trigger::ATTACK;
    uint8_t loopMode = 2;
    uint8_t offMode = 0;
    int group = 0;
    int offBy = 0;
    int64_t loopStart = -1;
    int64_t loopEnd = -1;
    double loRand = 0.0;
    double hiRand = 1.0;
    std::map<int, double> gainOnCC;
    double ccGain = 1.0;
    int onLocc[128];
    int onHicc[128];
    int locc[128];
    int hicc[128];
    bool useCC = false;
};

#endif
