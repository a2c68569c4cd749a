/*
 * Unrolls the score's repeats into runs of measures and converts between unrolled ticks and
 * seconds. update rebuilds the runs only when needed; unwind fixes their ticks first, and
 * updateTempo then derives their times from the tempo map. Both conversions find the run that
 * holds the position and use its offsets, so they depend on the runs being current.
 */
#include "repeatlist.h"

#include <map>

#include "measure.h"
#include "score.h"
#include "tempomap.h"

namespace Cv {

void RepeatList::update(bool expand)
{
    if (!_scoreChanged && expand == _expand) {
        return;
    }
    _expand = expand;
    _scoreChanged = false;
    unwind();
}

int RepeatList::ticks() const
{
    return _segments.empty() ? 0 : _segments.back().utick + _segments.back().len;
}

// Walks the measures; an end repeat jumps back to the last start repeat (or
// the first measure) until it has been played its repeat count of times.
void RepeatList::unwind()
{
    _segments.clear();
    Measure* first = _score->firstMeasure();
    if (!first) {
        return;
    }
    RepeatSegment cur;
    cur.tick = first->tick().ticks();
    Measure* loopStart = first;
    std::map<Measure*, int> passes;
    for (Measure* m = first; m;) {
        if (m->repeatStart()) {
            loopStart = m;
        }
        cur.len = m->endTick().ticks() - cur.tick;
        // With a repeat count of 2 the first pass gives 1 < 2 and jumps back; the second gives 2 <
        // 2 and goes on. Without expansion nothing is counted and one run covers the score.
        if (_expand && m->repeatEnd() && ++passes[m] < m->repeatCount()) {
            _segments.push_back(cur);
            cur = RepeatSegment();
            cur.tick = loopStart->tick().ticks();
            m = loopStart;
            continue;
        }
        m = m->nextMeasure();
    }
    _segments.push_back(cur);
    int utick = 0;
    for (RepeatSegment& s : _segments) {
        s.utick = utick;
        utick += s.len;
    }
    updateTempo();
}

void RepeatList::updateTempo()
{
    const TempoMap* tm = _score->tempomap();
    double utime = 0.0;
    for (RepeatSegment& s : _segments) {
        s.utime = utime;
        const double t = tm->tick2time(s.tick);
        // If a run starts at score time 4 s but is reached after 10 s, the offset is 6 s.
        s.timeOffset = utime - t;
        utime += tm->tick2time(s.tick + s.len) - t;
    }
}

double RepeatList::utick2utime(int utick) const
{
    const TempoMap* tm = _score->tempomap();
    for (const RepeatSegment& s : _segments) {
        // The last run also takes ticks beyond its end, so the end of the score still gets a time.
        if (utick < s.utick + s.len || &s == &_segments.back()) {
            return tm->tick2time(utick - s.utick + s.tick) + s.timeOffset;
        }
    }
    return tm->tick2time(utick);
}

int RepeatList::utime2utick(double utime) const
{
    const TempoMap* tm = _score->tempomap();
    for (size_t i = 0; i < _segments.size(); ++i) {
        const RepeatSegment& s = _segments[i];
        if (i + 1 == _segments.size() || utime < _segments[i + 1].utime) {
            return tm->time2tick(utime - s.timeOffset) - s.tick + s.utick;
        }
    }
    return tm->time2tick(utime);
}

}  // namespace Cv
