#include "tempomap.h"

#include "core/canzo.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <iterator>

namespace Cv {

static constexpr double defaultTempo = 2.0;

// A tempo that is not positive is refused: tick and time conversions divide by it.
void TempoMap::setTempo(int tick, double tempo)
{
    if (!(tempo > 0.0)) {
        return;
    }
    auto i = _events.find(tick);
    if (i != _events.end()) {
        i->second.type |= TempoType::FIX;
        i->second.tempo = tempo;
    } else {
        _events[tick] = TEvent(tempo, 0.0, TempoType::FIX);
    }
    normalize(tick);
}

void TempoMap::setPause(int tick, double seconds)
{
    auto i = _events.find(tick);
    if (i != _events.end()) {
        i->second.type |= TempoType::PAUSE;
        i->second.pause = seconds;
    } else {
        _events[tick] = TEvent(tempo(tick), seconds, TempoType::PAUSE);
    }
    normalize(tick);
}

void TempoMap::insert(int tick, const TEvent& e)
{
    if (_events.emplace(tick, e).second) {
        normalize(tick);
    }
}

// A pause outlives the removal of a tempo change at its tick.
void TempoMap::del(int tick)
{
    auto i = _events.find(tick);
    if (i == _events.end()) {
        return;
    }
    if (i->second.type & TempoType::PAUSE) {
        i->second.type = TempoType::PAUSE;
    } else {
        _events.erase(i);
    }
    normalize(tick);
}

void TempoMap::delTempo(int tick)
{
    del(tick);
    ++_tempoSN;
}

void TempoMap::setRelTempo(double factor)
{
    _relTempo = factor;
    normalize(INT_MIN);
}

void TempoMap::clear()
{
    _events.clear();
    _staleFrom = INT_MAX;
    ++_tempoSN;
}

// Leaves the event times alone: the caller sets a tempo or refills the map.
void TempoMap::clearRange(int from, int to)
{
    const auto first = _events.lower_bound(from);
    const auto last = from < to ? _events.lower_bound(to) : first;
    if (first == last) {
        return;
    }
    _events.erase(first, last);
    _staleFrom = std::min(_staleFrom, from);
    ++_tempoSN;
}

// Events without a fixed tempo take the one before them; the stretch up to an
// event runs at the earlier tempo, scaled by the relative tempo, and the
// event's pause (never scaled) follows it. Events before from (and before
// a range cleared) are as they were, so the walk starts there: adding
// events in tick order costs no walk over the whole map each time.
void TempoMap::normalize(int from)
{
    auto i = _events.lower_bound(std::min(from, _staleFrom));
    _staleFrom = INT_MAX;
    double time = 0.0;
    int previousTick = 0;
    double previousTempo = defaultTempo;
    if (i != _events.begin()) {
        const auto& [t, e] = *std::prev(i);
        time = e.time;
        previousTick = t;
        previousTempo = e.tempo;
    }
    for (; i != _events.end(); ++i) {
        const int tick = i->first;
        TEvent& e = i->second;
        if (!(e.type & TempoType::FIX)) {
            e.tempo = previousTempo;
        }
        time += double(tick - previousTick) / (previousTempo * Canzo::division * _relTempo);
        time += e.pause;
        e.time = time;
        previousTick = tick;
        previousTempo = e.tempo;
    }
    ++_tempoSN;
}

double TempoMap::tempo(int tick) const
{
    auto i = _events.upper_bound(tick);
    return i == _events.begin() ? defaultTempo : std::prev(i)->second.tempo;
}

double TempoMap::tick2time(int tick, int* sn) const
{
    if (sn) {
        *sn = _tempoSN;
    }
    auto i = _events.upper_bound(tick);
    if (i == _events.begin()) {
        return tick / (Canzo::division * defaultTempo * _relTempo);
    }
    --i;
    if (i->first == tick) {
        return i->second.time;
    }
    return i->second.time + (tick - i->first) / (Canzo::division * i->second.tempo * _relTempo);
}

double TempoMap::tick2time(int tick, double time, int* sn) const
{
    if (*sn == _tempoSN) {
        return time;
    }
    return tick2time(tick, sn);
}

// Walks to the first event at or after the time; a time inside that event's
// pause maps to the event's tick.
int TempoMap::time2tick(double time, int* sn) const
{
    if (sn) {
        *sn = _tempoSN;
    }
    int tick = 0;
    double tempo = defaultTempo;
    double start = 0.0;
    for (const auto& [t, e] : _events) {
        if (e.time >= time) {
            if (time > e.time - e.pause) {
                return t;
            }
            break;
        }
        tick = t;
        tempo = e.tempo;
        start = e.time;
    }
    const double offset = time - start;
    const double result = tick + std::nearbyint(offset * _relTempo * Canzo::division * tempo);
    // Out of range (or not a number, after a tempo of 0) has no tick.
    if (!(result > INT_MIN && result < INT_MAX)) {
        return result < 0 ? INT_MIN : result > 0 ? INT_MAX : tick;
    }
    return int(result);
}

int TempoMap::time2tick(double time, int tick, int* sn) const
{
    if (*sn == _tempoSN) {
        return tick;
    }
    return time2tick(time, sn);
}

}  // namespace Cv
