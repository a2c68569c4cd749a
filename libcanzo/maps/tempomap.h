#ifndef CV_TEMPOMAP_H
#define CV_TEMPOMAP_H

#include <QFlags>
#include <climits>
#include <map>

namespace Cv {

enum class TempoType : char {
    INVALID = 0x0,
    PAUSE = 0x1,
    FIX = 0x2
};
Q_DECLARE_FLAGS(TempoTypes, TempoType)
Q_DECLARE_OPERATORS_FOR_FLAGS(TempoTypes)

// One tempo event: a fixed tempo, a pause, or both. time holds the seconds
// from tick 0 up to this tick, its own pause included.
struct TEvent {
    TempoTypes type = TempoType::INVALID;
    double tempo = 0.0;  // beats (quarter notes) per second
    double pause = 0.0;  // seconds
    double time = 0.0;

    TEvent() = default;
    TEvent(double bps, double seconds, TempoTypes t) : type(t), tempo(bps), pause(seconds) {}

    bool valid() const { return int(type) != 0; }
};

// Tempo changes and pauses keyed by tick, converting between ticks and
// seconds. Before the first event the tempo is 2 beats per second. Every
// change increments the serial so that holders of converted values know
// when to convert again.
class TempoMap
{
public:
    using const_iterator = std::map<int, TEvent>::const_iterator;

    void setTempo(int tick, double tempo);
    void setPause(int tick, double seconds);
    // Adds a copy of e at tick when no event is there.
    void insert(int tick, const TEvent& e);
    void del(int tick);
    void delTempo(int tick);
    void setRelTempo(double factor);
    double relTempo() const { return _relTempo; }
    void clear();
    void clearRange(int from, int to);

    double tempo(int tick) const;

    double tick2time(int tick, int* sn = nullptr) const;
    double tick2time(int tick, double time, int* sn) const;
    int time2tick(double time, int* sn = nullptr) const;
    int time2tick(double time, int tick, int* sn) const;

    int tempoSN() const { return _tempoSN; }

    const_iterator begin() const { return _events.begin(); }
    const_iterator end() const { return _events.end(); }
    const_iterator find(int tick) const { return _events.find(tick); }
    const_iterator lower_bound(int tick) const { return _events.lower_bound(tick); }
    bool empty() const { return _events.empty(); }
    size_t size() const { return _events.size(); }

private:
    // Brings the events from the tick from on up to date.
    void normalize(int from);

    std::map<int, TEvent> _events;
    // the first tick whose event times a cleared range left behind
    int _staleFrom = INT_MAX;
    int _tempoSN = 1;
    double _relTempo = 1.0;
};

}  // namespace Cv

#endif
