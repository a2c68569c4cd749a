#ifndef CV_INTERVAL_H
#define CV_INTERVAL_H

#include <vector>

namespace Cv {

// A transposition: diatonic steps and chromatic semitones. Up a major
// third is (2, 4); down a perfect fifth is (-4, -7).
struct Interval {
    signed char diatonic = 0;
    signed char chromatic = 0;

    Interval() = default;
    Interval(int d, int c) : diatonic(static_cast<signed char>(d)), chromatic(static_cast<signed char>(c)) {}
    // The standard interval of that many semitones.
    explicit Interval(int semitones);

    void flip() { diatonic = static_cast<signed char>(-diatonic); chromatic = static_cast<signed char>(-chromatic); }
    bool isZero() const { return diatonic == 0 && chromatic == 0; }
    bool operator==(const Interval& a) const { return diatonic == a.diatonic && chromatic == a.chromatic; }
    bool operator!=(const Interval& a) const { return !(*this == a); }
};

// The 26 intervals from the perfect unison to the perfect octave.
extern const std::vector<Interval> intervalList;

}  // namespace Cv

#endif
