#ifndef CV_LOCATION_H
#define CV_LOCATION_H

#include <climits>

#include "fraction.h"

namespace Cv {

// A position in a score document: staff, voice, measure index, fraction,
// grace index and note index, either absolute or relative to another
// location. Unset integer fields hold INT_MIN, an unset fraction INT_MIN/1.
class Location
{
public:
    static constexpr int unset = INT_MIN;

    static Location absolute() { return Location(false); }
    static Location relative() { return Location(true); }

    Location() = default;

    bool isAbsolute() const { return !_rel; }
    bool isRelative() const { return _rel; }

    int staff() const { return _staff; }
    void setStaff(int v) { _staff = v; }
    int voice() const { return _voice; }
    void setVoice(int v) { _voice = v; }
    int measure() const { return _measure; }
    void setMeasure(int v) { _measure = v; }
    Fraction frac() const { return _frac; }
    void setFrac(const Fraction& v) { _frac = v; }
    int graceIndex() const { return _graceIndex; }
    void setGraceIndex(int v) { _graceIndex = v; }
    int note() const { return _note; }
    void setNote(int v) { _note = v; }

    // staff * 4 + voice; unset when either is unset.
    int track() const
    {
        if (_staff == unset || _voice == unset) {
            return unset;
        }
        return _staff * 4 + _voice;
    }
    void setTrack(int track)
    {
        if (track == unset) {
            _staff = unset;
            _voice = unset;
        } else {
            _staff = track / 4;
            _voice = track % 4;
        }
    }

    bool operator==(const Location& o) const
    {
        return _staff == o._staff && _voice == o._voice && _measure == o._measure
               && _frac == o._frac && _graceIndex == o._graceIndex && _note == o._note && _rel == o._rel;
    }
    bool operator!=(const Location& o) const { return !(*this == o); }

private:
    explicit Location(bool rel) : _rel(rel) {}

    int _staff = unset;
    int _voice = unset;
    int _measure = unset;
    Fraction _frac = Fraction(unset, 1);
    int _graceIndex = unset;
    int _note = unset;
    bool _rel = false;
};

}  // namespace Cv

#endif
