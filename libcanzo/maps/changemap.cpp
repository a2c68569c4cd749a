/*
 * Answers which value holds at a tick, from fixed values and ramps kept in tick order. Adding an
 * event clears _cleanedUp, and the next query runs the clean-up: ramps are sorted, overlaps are
 * resolved, then start and end values are cached in the ramps. The order matters, as the cached
 * values rest on the final ramp positions, and val interpolates between them.
 */
#include "changemap.h"

#include <cmath>

#include <QtGlobal>

namespace Cv {

// Shared by the three lookups at the end. A new method needs a row here and a case in interpolate.
const ChangeMap::ChangeMethodItem ChangeMap::changeMethodTable[] = {
    { ChangeMethod::NORMAL,      "normal" },
    { ChangeMethod::EASE_IN,     "ease-in" },
    { ChangeMethod::EASE_OUT,    "ease-out" },
    { ChangeMethod::EASE_IN_OUT, "ease-in-out" },
    { ChangeMethod::EXPONENTIAL, "exponential" },
};

void ChangeMap::addFixed(const Fraction& tick, int value)
{
    ChangeEvent e;
    e.value = value;
    e.type = ChangeEventType::FIX;
    // The hint places the event ahead of those already at this tick, so firstFixedAt finds the
    // fixed value added last.
    emplace_hint(lower_bound(tick), tick, e);
    _cleanedUp = false;
}

void ChangeMap::addRamp(const Fraction& tick, const Fraction& end, int change, ChangeMethod method,
                        ChangeDirection direction)
{
    ChangeEvent e;
    // The direction decides the sign: a change of -5 with INCREASING is stored as 5. A change of 0
    // leaves the target to the next fixed value, see computeRampValues.
    e.value = direction == ChangeDirection::INCREASING ? std::abs(change) : -std::abs(change);
    e.type = ChangeEventType::RAMP;
    e.length = end - tick;
    e.method = method;
    e.direction = direction;
    emplace_hint(lower_bound(tick), tick, e);
    _cleanedUp = false;
}

void ChangeMap::cleanup()
{
    if (_cleanedUp) {
        return;
    }
    sortRamps();
    resolveOverlaps();
    computeRampValues();
    _cleanedUp = true;
}

// Queries see a cleaned-up map; the clean-up is a cache of the events added.
void ChangeMap::ensureCleanedUp() const
{
    // The first query after an addition may erase and move events, so iterators taken before it
    // may no longer be valid.
    if (!_cleanedUp) {
        const_cast<ChangeMap*>(this)->cleanup();
    }
}

// Ramps sharing a tick are added again, shortest first ahead of the others,
// so that the overlap pass keeps them one after the other.
void ChangeMap::sortRamps()
{
    std::vector<Fraction> ticks;
    // upper_bound jumps past the events sharing a tick, so a tick is listed once.
    for (auto i = begin(); i != end(); i = upper_bound(i->first)) {
        ticks.push_back(i->first);
    }
    for (const Fraction& tick : ticks) {
        std::vector<ChangeEvent> ramps;
        const auto range = equal_range(tick);
        for (auto i = range.first; i != range.second; ++i) {
            if (i->second.type != ChangeEventType::FIX) {
                ramps.push_back(i->second);
            }
        }
        if (ramps.size() < 2) {
            continue;
        }
        std::stable_sort(ramps.begin(), ramps.end(), compareRampEvents);
        for (const ChangeEvent& e : ramps) {
            emplace_hint(lower_bound(tick), tick, e);
        }
    }
}

// Removes ramps inside ramps and fixed values inside ramps; a ramp starting
// inside another starts again where that one ends.
void ChangeMap::resolveOverlaps()
{
    struct RampRecord {
        iterator event;
        Fraction start;
        Fraction end;
        bool inside;
    };
    std::vector<RampRecord> records;
    Fraction currentStart(0, 1);
    Fraction currentEnd = Fraction::fromTicks(-1);
    Fraction lastFix = Fraction::fromTicks(-1);
    bool open = false;
    for (auto i = begin(); i != end();) {
        const Fraction tick = i->first;
        const bool ramp = i->second.type == ChangeEventType::RAMP;
        if (tick > currentEnd || !open) {
            if (ramp) {
                currentStart = tick;
                currentEnd = tick + i->second.length;
                records.push_back({ i, currentStart, currentEnd, false });
                open = true;
            } else {
                open = false;
                lastFix = tick;
            }
            ++i;
        } else if (ramp) {
            const Fraction rampEnd = tick + i->second.length;
            // A ramp ending no later than the current one lies wholly inside it and goes.
            if (rampEnd <= currentEnd) {
                i = erase(i);
                continue;
            }
            currentStart = tick;
            currentEnd = rampEnd;
            // A ramp starting exactly at the current end also lands here; its start then moves by
            // zero and its length stays.
            records.push_back({ i, tick, rampEnd, true });
            ++i;
        } else if (tick == currentStart || tick == currentEnd) {
            // Fixed values on a ramp's bounds are kept because computeRampValues may read them as
            // its start value or target.
            lastFix = tick;
            ++i;
        } else if (tick == lastFix) {
            ++i;
        } else {
            i = erase(i);
        }
    }

    std::map<Fraction, ChangeEvent> moved;
    // The first record was opened outside a ramp, so starting at 1 skips nothing and records[k -
    // 1] exists.
    for (size_t k = 1; k < records.size(); ++k) {
        const RampRecord& r = records[k];
        if (!r.inside) {
            continue;
        }
        // A ramp from 0 to 10 followed by one from 6 to 16 moves the second to 10 and shortens it
        // by 10 - 6 = 4 to a length of 6, so it still ends at 16.
        const Fraction newStart = records[k - 1].end;
        ChangeEvent e = r.event->second;
        e.length -= newStart - r.start;
        erase(r.event);
        moved[newStart] = e;
    }
    // Added after the loop, so that the records are worked through before moved ramps enter the
    // map.
    for (const auto& m : moved) {
        emplace_hint(lower_bound(m.first), m.first, m.second);
    }
}

static ChangeMap::const_iterator firstFixedAt(const ChangeMap& map, const Fraction& tick)
{
    const auto range = map.equal_range(tick);
    for (auto i = range.first; i != range.second; ++i) {
        if (i->second.type == ChangeEventType::FIX) {
            return i;
        }
    }
    return map.end();
}

// Goes through the map in tick order, because a ramp may start from the cached end of an earlier
// one. The start is the fixed value at the ramp's own tick, else the default for the very first
// event, else what the previous tick ends on.
void ChangeMap::computeRampValues()
{
    for (auto i = begin(); i != end(); ++i) {
        ChangeEvent& ramp = i->second;
        if (ramp.type != ChangeEventType::RAMP) {
            continue;
        }
        const auto fix = firstFixedAt(*this, i->first);
        if (fix != cend()) {
            ramp.cachedStartVal = fix->second.value;
        } else if (i == begin()) {
            ramp.cachedStartVal = DEFAULT_VALUE;
        } else {
            const auto previous = std::prev(i);
            ramp.cachedStartVal = previous->second.value;
            const auto range = equal_range(previous->first);
            for (auto j = range.first; j != range.second; ++j) {
                if (j->second.type == ChangeEventType::RAMP) {
                    ramp.cachedStartVal = j->second.cachedEndVal;
                    break;
                }
            }
        }

        // From 64, a change of 16 ends at 80. With a change of 0 the target is the fixed value at
        // the next event's tick; if there is none, the ramp stays flat.
        if (ramp.value != 0) {
            ramp.cachedEndVal = ramp.cachedStartVal + ramp.value;
        } else {
            auto next = std::next(i);
            if (next != end() && next->first == i->first) {
                ++next;
            }
            const auto nextFix = next != end() ? firstFixedAt(*this, next->first) : cend();
            if (nextFix == cend()) {
                ramp.cachedEndVal = ramp.cachedStartVal;
                continue;
            }
            ramp.cachedEndVal = nextFix->second.value;
        }
        // A target against the direction flattens the ramp: an increasing one from 80 whose next
        // fixed value is 64 stays at 80.
        if ((ramp.direction == ChangeDirection::INCREASING && ramp.cachedEndVal < ramp.cachedStartVal)
            || (ramp.direction == ChangeDirection::DECREASING && ramp.cachedEndVal > ramp.cachedStartVal)) {
            ramp.cachedEndVal = ramp.cachedStartVal;
        }
    }
}

int ChangeMap::interpolate(const Fraction& rampTick, const ChangeEvent& ramp, const Fraction& tick)
{
    const int start = ramp.cachedStartVal;
    const int end = ramp.cachedEndVal;
    // Also keeps the divisions by the length below from dividing by zero.
    if (start == end || ramp.length.ticks() == 0) {
        return start;
    }
    const double d = end - start;
    const double l = ramp.length.ticks();
    const double t = tick.ticks() - rampTick.ticks();
    double f = 0.0;
    switch (ramp.method) {
    case ChangeMethod::NORMAL:
        // From 64 to 80 over 480 ticks, tick 240 gives 240 / 480 * 16 = 8, so 72.
        f = t / l * d;
        break;
    case ChangeMethod::EXPONENTIAL:
        if (d > 0) {
            // Grows as (d + 1) to the power t / l, less 1, which is 0 at the start and d at the
            // end. For d = 15, halfway gives 4 - 1 = 3. A falling ramp mirrors this, since the
            // base of the power has to stay positive.
            f = std::pow(std::pow(d + 1.0, 1.0 / l), t) - 1.0;
        } else {
            f = -(std::pow(std::pow(1.0 - d, 1.0 / l), t) - 1.0);
        }
        break;
    case ChangeMethod::EASE_IN:
        // The sine runs from -1 to 0, so the change starts slowly; EASE_OUT uses the stretch from
        // 0 to 1 and slows towards the end.
        f = d * (std::sin((t - l) * M_PI / (2.0 * l)) + 1.0);
        break;
    case ChangeMethod::EASE_OUT:
        f = d * std::sin(t * M_PI / (2.0 * l));
        break;
    case ChangeMethod::EASE_IN_OUT:
        f = d / 2.0 * (std::sin(t * M_PI / l - M_PI / 2.0) + 1.0);
        break;
    }
    // The cast drops the fraction towards zero, so rising and falling ramps alike reach a whole
    // step when it is complete, not half way to it.
    return start + int(f);
}

int ChangeMap::val(const Fraction& tick) const
{
    ensureCleanedUp();
    auto i = upper_bound(tick);
    if (i == begin()) {
        return DEFAULT_VALUE;
    }
    // The last event at or before the tick decides. A ramp at that event's tick goes before a
    // fixed value there, which is already its start value.
    const auto entry = std::prev(i);
    const auto range = equal_range(entry->first);
    auto ramp = end();
    for (auto j = range.first; j != range.second; ++j) {
        if (j->second.type == ChangeEventType::RAMP) {
            ramp = j;
        }
    }
    if (ramp == end()) {
        return entry->second.value;
    }
    // Once over, a ramp holds its end value until the next event.
    if (tick.ticks() >= ramp->first.ticks() + ramp->second.length.ticks()) {
        return ramp->second.cachedEndVal;
    }
    return interpolate(ramp->first, ramp->second, tick);
}

std::vector<std::pair<Fraction, Fraction>> ChangeMap::changesInRange(const Fraction& from, const Fraction& to) const
{
    ensureCleanedUp();
    // The result begins with an empty range at from, even when nothing changes.
    std::vector<std::pair<Fraction, Fraction>> changes { { from, from } };
    const auto first = lower_bound(from);
    for (auto i = first; i != end() && i->first <= to; ++i) {
        if (i->second.type == ChangeEventType::FIX) {
            changes.emplace_back(i->first, i->first);
        } else if (i->second.type == ChangeEventType::RAMP) {
            changes.emplace_back(i->first, std::min(i->first + i->second.length, to));
        }
    }
    // a ramp still running at from; any event of the entry's tick may be it
    if (first != begin()) {
        const auto range = equal_range(std::prev(first)->first);
        for (auto i = range.first; i != range.second; ++i) {
            const Fraction rampEnd = i->first + i->second.length;
            if (i->second.type == ChangeEventType::RAMP && rampEnd > from) {
                changes.emplace_back(from, rampEnd);
                break;
            }
        }
    }
    return changes;
}

QString ChangeMap::changeMethodToName(ChangeMethod method)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (i.method == method) {
            return QString(i.name);
        }
    }
    // qFatal ends the program, so the table has to hold every method passed in.
    qFatal("Unrecognised change method!");
}

bool ChangeMap::isChangeMethod(int v)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (int(i.method) == v) {
            return true;
        }
    }
    return false;
}

ChangeMethod ChangeMap::nameToChangeMethod(const QString& name)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (name == QLatin1String(i.name)) {
            return i.method;
        }
    }
    // An unknown name falls back to NORMAL; the comparison is exact, including case.
    return ChangeMethod::NORMAL;
}

}  // namespace Cv
