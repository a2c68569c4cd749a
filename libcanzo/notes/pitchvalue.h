#ifndef CV_PITCHVALUE_H
#define CV_PITCHVALUE_H

#include <QList>

namespace Cv {

class XmlReader;
class XmlWriter;

// One point of a bend or tremolo-bar curve: time 0 (start) to 60 (end),
// pitch in hundredths of a whole tone (negative below the written pitch).
struct PitchValue {
    int time = 0;
    int pitch = 0;
    bool vibrato = false;

    PitchValue() = default;
    PitchValue(int t, int p, bool v = false) : time(t), pitch(p), vibrato(v) {}
    bool operator==(const PitchValue& pv) const { return time == pv.time && pitch == pv.pitch && vibrato == pv.vibrato; }
    bool operator!=(const PitchValue& pv) const { return !(*this == pv); }
};

// Each point as an empty "point" element with its time, pitch and vibrato.
void writePitchValues(XmlWriter& xml, const QList<PitchValue>& points);
// The point of the "point" element e is on, reading past it.
PitchValue readPitchValue(XmlReader& e);

}  // namespace Cv

#endif
