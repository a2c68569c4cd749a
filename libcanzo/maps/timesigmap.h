#ifndef CV_TIMESIGMAP_H
#define CV_TIMESIGMAP_H

#include "signatures/sigevent.h"

#include <QString>
#include <map>

namespace Cv {

class XmlReader;
class XmlWriter;

// Time-signature changes keyed by tick. The event in force at a tick is the
// last one at or before it; every change renumbers the bars of the events.
class TimeSigMap
{
public:
    using const_iterator = std::map<int, SigEvent>::const_iterator;

    void add(int tick, const Fraction& sig);
    void add(int tick, const SigEvent& ev);
    void del(int tick);
    void clear();
    void clearRange(int from, int to);

    SigEvent timesig(int tick) const;
    SigEvent timesig(const Fraction& tick) const { return timesig(tick.ticks()); }

    void tickValues(int tick, int* bar, int* beat, int* tickInBeat) const;
    QString pos(int tick) const;
    int bar2tick(int bar, int beat) const;

    int raster(int t, int raster) const;
    int raster1(int t, int raster) const;
    int raster2(int t, int raster) const;
    int rasterStep(int t, int raster) const;

    void write(XmlWriter& xml) const;
    void read(XmlReader& e, int fileDivision);

    void normalize();

    const_iterator begin() const { return _events.begin(); }
    const_iterator end() const { return _events.end(); }
    const_iterator find(int tick) const { return _events.find(tick); }
    const_iterator lower_bound(int tick) const { return _events.lower_bound(tick); }
    bool empty() const { return _events.empty(); }
    size_t size() const { return _events.size(); }

private:
    const_iterator eventInForce(int tick) const;
    int snap(int t, int raster, int addend) const;

    std::map<int, SigEvent> _events;
};

}  // namespace Cv

#endif
