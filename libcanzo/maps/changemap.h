#ifndef CV_CHANGEMAP_H
#define CV_CHANGEMAP_H

#include <map>
#include <utility>
#include <vector>

#include <QString>

#include "core/fraction.h"

namespace Cv {

// The curve of a velocity ramp.
enum class ChangeMethod : signed char {
    NORMAL, EXPONENTIAL, EASE_IN, EASE_OUT, EASE_IN_OUT
};

enum class ChangeEventType : char {
    FIX, RAMP, INVALID
};

enum class ChangeDirection : signed char {
    INCREASING, DECREASING
};

// One entry of a change map: a fixed value from its tick on, or a ramp.
struct ChangeEvent {
    int value = 0;
    ChangeEventType type = ChangeEventType::INVALID;
    Fraction length { 0, 1 };
    ChangeMethod method = ChangeMethod::NORMAL;
    ChangeDirection direction = ChangeDirection::INCREASING;
    int cachedStartVal = -1;
    int cachedEndVal = -1;
};

// A value curve of a staff over time (velocities, velocity factors): fixed
// values and ramps. Events at one tick are kept most recently added first.
// Queries clean the map up first: ramps sharing a tick or overlapping are
// chained, fixed values inside ramps dropped, and ramp ends computed.
class ChangeMap : public std::multimap<Fraction, ChangeEvent>
{
public:
    static constexpr int DEFAULT_VALUE = 80;

    // A fixed value from tick on.
    void addFixed(const Fraction& tick, int value);
    // A ramp from tick to end by |change|, up or down by direction.
    void addRamp(const Fraction& tick, const Fraction& end, int change, ChangeMethod method, ChangeDirection direction);
    void cleanup();
    // The value in force at tick; DEFAULT_VALUE before the first event.
    int val(const Fraction& tick) const;
    // Where the value changes between from and to, as (from, to) pairs; the
    // first pair is always (from, from).
    std::vector<std::pair<Fraction, Fraction>> changesInRange(const Fraction& from, const Fraction& to) const;
    // The value of the ramp starting at rampTick at tick.
    static int interpolate(const Fraction& rampTick, const ChangeEvent& ramp, const Fraction& tick);
    // Whether a is the longer ramp.
    static bool compareRampEvents(const ChangeEvent& a, const ChangeEvent& b) { return a.length > b.length; }

    struct ChangeMethodItem {
        ChangeMethod method;
        const char* name;
    };
    static const ChangeMethodItem changeMethodTable[];

    // A method not in the table is a programming error.
    static QString changeMethodToName(ChangeMethod method);
    // Whether v is a method of the table.
    static bool isChangeMethod(int v);
    // The first method of that name; normal for a name not in the table.
    static ChangeMethod nameToChangeMethod(const QString& name);

private:
    void ensureCleanedUp() const;
    void sortRamps();
    void resolveOverlaps();
    void computeRampValues();

    bool _cleanedUp = false;
};

}  // namespace Cv

#endif
