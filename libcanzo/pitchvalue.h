#ifndef CV_PITCHVALUE_H
#define CV_PITCHVALUE_H

namespace Cv {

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

}  // namespace Cv

#endif
