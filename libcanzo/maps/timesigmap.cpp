/*
 * Keeps time signature changes by tick and converts between ticks and bar positions. Each event
 * also stores the number of its bar, which normalize() derives from the events before it, so
 * changes to a map that still holds events end with that call. Queries pick the event in force and
 * count from its tick and bar.
 */
#include "timesigmap.h"

#include "core/canzo.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

#include <QtDebug>
#include <iterator>

namespace Cv {

void TimeSigMap::add(int tick, const Fraction& sig)
{
    _events[tick] = SigEvent(sig);
    normalize();
}

void TimeSigMap::add(int tick, const SigEvent& ev)
{
    // The bar number that ev carries does not matter, since normalize() sets it anew.
    _events[tick] = ev;
    normalize();
}

void TimeSigMap::del(int tick)
{
    _events.erase(tick);
    normalize();
}

void TimeSigMap::clear()
{
    _events.clear();
}

void TimeSigMap::clearRange(int from, int to)
{
    const auto first = _events.lower_bound(from);
    // An empty or reversed range erases nothing; passing reversed iterators to erase() would be
    // undefined.
    const auto last = from < to ? _events.lower_bound(to) : first;
    if (first == last) {
        return;
    }
    _events.erase(first, last);
    normalize();
}

// Bars are counted exactly, so an event inside a bar of the previous
// signature gets the number of the bar it falls in.
void TimeSigMap::normalize()
{
    Fraction bars(0, 1);
    int previousTick = 0;
    // Ticks before the first event are counted in 4/4 bars.
    int64_t barTicks = 4 * Canzo::division;
    for (auto& [tick, event] : _events) {
        // A signature without a bar length adds no bars, which also keeps 0 out of the
        // denominator.
        if (barTicks != 0) {
            bars += Fraction(tick - previousTick, int(barTicks)).reduced();
        }
        // The fraction is cut only for the stored number: six quarters of 4/4 make 3/2 bars,
        // stored as 1, and counting goes on from 3/2.
        event.setBar(int(bars.numerator64() / bars.denominator64()));
        const TimeSigFrac sig = event.timesig();
        barTicks = sig.denominator() ? int64_t(sig.numerator()) * 4 * Canzo::division / sig.denominator() : 0;
        previousTick = tick;
    }
}

// The last event at or before the tick, else the first one.
TimeSigMap::const_iterator TimeSigMap::eventInForce(int tick) const
{
    // On an empty map this yields end(), so the callers test for that before dereferencing.
    auto i = _events.upper_bound(tick);
    return i == _events.begin() ? i : std::prev(i);
}

SigEvent TimeSigMap::timesig(int tick) const
{
    if (_events.empty()) {
        return SigEvent(Fraction(4, 4));
    }
    return eventInForce(tick)->second;
}

void TimeSigMap::tickValues(int tick, int* bar, int* beat, int* tickInBeat) const
{
    *bar = 0;
    *beat = 0;
    *tickInBeat = 0;
    if (_events.empty()) {
        return;
    }
    const auto i = eventInForce(tick);
    // Only a tick before the first event gets here; its results stay 0.
    if (i->first > tick) {
        qWarning("tickValue(0x%x) not found", unsigned(tick));
        return;
    }
    const TimeSigFrac sig = i->second.timesig();
    const int ticksB = ticks_beat(sig.denominator());
    const int ticksM = ticksB * sig.numerator();
    // A numerator of 0 would make the divisions below fail.
    if (ticksM == 0) {
        return;
    }
    // With 3/4 starting at bar 2, seven beats later is bar 2 + 7 / 3 = 4, beat 1.
    const int delta = tick - i->first;
    *bar = i->second.bar() + delta / ticksM;
    const int rest = delta % ticksM;
    *beat = rest / ticksB;
    *tickInBeat = rest % ticksB;
}

QString TimeSigMap::pos(int tick) const
{
    int bar;
    int beat;
    int tickInBeat;
    tickValues(tick, &bar, &beat, &tickInBeat);
    // The bar is shown counting from 1, the beat and the tick from 0.
    return QString("%1:%2:%3").arg(bar + 1).arg(beat).arg(tickInBeat);
}

int TimeSigMap::bar2tick(int bar, int beat) const
{
    auto e = _events.end();
    // Bar numbers never fall from one event to the next while bar lengths are positive, so the
    // search can stop at the first greater one.
    for (auto i = _events.begin(); i != _events.end() && i->second.bar() <= bar; ++i) {
        e = i;
    }
    if (e == _events.end()) {
        return 0;
    }
    const TimeSigFrac sig = e->second.timesig();
    // With 3/4 starting at bar 2, bar 4 beat 1 lies 1 + 2 * 3 = 7 beats after the event.
    return e->first + ticks_beat(sig.denominator()) * (beat + (bar - e->second.bar()) * sig.numerator());
}

int TimeSigMap::snap(int t, int raster, int addend) const
{
    if (raster == 1 || _events.empty()) {
        return t;
    }
    const auto e = eventInForce(t);
    const TimeSigFrac sig = e->second.timesig();
    return rasterEval(t, raster, e->first, sig.numerator(), sig.denominator(), addend);
}

int TimeSigMap::raster(int t, int raster) const
{
    // The three variants differ only in the addend: for a raster of 8 they pass 4, 0 and 7.
    return snap(t, raster, raster / 2);
}

int TimeSigMap::raster1(int t, int raster) const
{
    return snap(t, raster, 0);
}

int TimeSigMap::raster2(int t, int raster) const
{
    return snap(t, raster, raster - 1);
}

int TimeSigMap::rasterStep(int t, int raster) const
{
    // A raster of 0 asks for a whole measure, but stays 0 when the map is empty.
    if (raster || _events.empty()) {
        return raster;
    }
    const TimeSigFrac sig = eventInForce(t)->second.timesig();
    return ticksPerMeasure(sig.numerator(), sig.denominator());
}

void TimeSigMap::write(XmlWriter& xml) const
{
    xml.stag("siglist");
    for (const auto& [tick, event] : _events) {
        event.write(xml, tick);
    }
    xml.etag();
}

// A refused event aborts the reading and leaves the map as it was.
void TimeSigMap::read(XmlReader& e, int fileDivision)
{
    // Collected aside first, so that an error halfway through cannot leave some of the events in
    // the map.
    std::map<int, SigEvent> events;
    while (e.readNextStartElement()) {
        if (e.name() == "sig") {
            SigEvent event;
            const int tick = event.read(e, fileDivision);
            if (e.hasError()) {
                return;
            }
            events[tick] = event;
        } else {
            e.unknown();
        }
    }
    if (e.hasError()) {
        return;
    }
    // Events already in the map stay unless one read has the same tick; bars are renumbered once,
    // after the merge.
    for (const auto& [tick, event] : events) {
        _events[tick] = event;
    }
    normalize();
}

}  // namespace Cv
