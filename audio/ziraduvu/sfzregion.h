/*
 * Holds the opcodes of one section in the file's own units until setZone() converts them. Whole
 * objects are copied to hand global and group values down to regions, so the members must stay
 * copyable. init() has to run before the first use, because the plain members have no initial
 * values.
 */
#ifndef ZIRADUVU_SFZREGION_H
#define ZIRADUVU_SFZREGION_H

#include <cstdint>
#include <map>

#include <QString>

#include "ziraduvu/zone.h"

class SfzControl;

// The opcode values collected for one region, group or global section.
class SfzRegion
{
public:
    void init(const QString& folder);
    // Applies one assignment to the region, or to the control for control opcodes.
    void readOp(const QString& name, const QString& value, SfzControl& control);
    void setZone(Zone* zone) const;
    static int readKey(const QString& text, SfzControl control);

    QString path;
    QString sample;
    // In seconds, except ampegStart and ampegSustain, which are percentages.
    double ampegDelay, ampegStart, ampegAttack, ampegHold, ampegDecay, ampegSustain, ampegRelease;
    double ampegVel2Delay, ampegVel2Attack, ampegVel2Hold, ampegVel2Decay, ampegVel2Sustain, ampegVel2Release;
    int lokey, hikey, pitchKeycenter;
    int lovel, hivel;
    double pitchKeytrack;
    int tune;
    int transpose;
    // In decibels, as are the group and global volumes.
    double volume;
    float groupVolume;
    float globalVolume;
    double ampVeltrack;
    int pan;
    double rtDecay;
    int64_t offset;
    float delay;
    int loopMode;
    int64_t loopStart;
    int64_t loopEnd;
    Trigger trigger;
    double lorand, hirand;
    int seqLength;
    int seqPosition;
    int group;
    int offBy;
    int offMode;
    int onLocc[128];
    int onHicc[128];
    int locc[128];
    int hicc[128];
    bool useCC;
    std::map<int, double> gainOnCC;
    bool isCutoffDefined;
    float cutoff;
    int filType;
    int filVeltrack;
};

#endif
