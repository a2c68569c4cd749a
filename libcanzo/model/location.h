#ifndef CV_LOCATION_H
#define CV_LOCATION_H

#include <climits>

#include <QVariant>

#include "core/fraction.h"

namespace Cv {

class Element;
class XmlReader;
class XmlWriter;
enum class Pid : int;

// A position in a score document: staff, voice, measure index, fraction,
// grace index and note index, either absolute or relative to another
// location. Unset integer fields hold INT_MIN, an unset fraction INT_MIN/1.
// Connector pieces store their neighbours relative to themselves, so that a
// pasted range keeps its shape.
class Location
{
public:
    static constexpr int unset = INT_MIN;

    // All fields unset.
    static Location absolute() { return Location(false); }
    // All zero except the grace index, which stays unset.
    static Location relative();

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

    // The "location" element with the fields that differ from a relative zero.
    void write(XmlWriter& xml) const;
    // The children of a "location" element over the current values.
    void read(XmlReader& e);

    // Shift by a reference location; the grace index is never shifted.
    void toAbsolute(const Location& ref);
    void toRelative(const Location& ref);

    // Fill the unset track, time and measure (and always grace and note
    // index) from an element; absoluteFrac takes the time from the score's
    // start and measure 0. A writer given finds the measure's index.
    void fillPositionForElement(const Element* e, bool absoluteFrac = true, const XmlWriter* xml = nullptr);
    void fillForElement(const Element* e, bool absoluteFrac = true, const XmlWriter* xml = nullptr);
    static Location positionForElement(const Element* e, bool absoluteFrac = true);
    static Location forElement(const Element* e, bool absoluteFrac = true);

    static int track(const Element* e);
    static int measure(const Element* e, const XmlWriter* xml = nullptr);
    static int graceIndex(const Element* e);
    static int note(const Element* e);
    // Distances of e seen from ref: staves, voices, measures, fractions,
    // grace and note index; invalid for any other Pid.
    static QVariant getLocationProperty(Pid pid, const Element* e, const Element* ref);

    // Relative and absolute locations compare alike.
    bool operator==(const Location& o) const
    {
        return _frac == o._frac && _measure == o._measure && _staff == o._staff && _voice == o._voice
               && _graceIndex == o._graceIndex && _note == o._note;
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
