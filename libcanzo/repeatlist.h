#ifndef CV_REPEATLIST_H
#define CV_REPEATLIST_H

#include <cstddef>
#include <vector>

namespace Cv {

class Score;

// One run of measures played straight through: it starts at score tick
// tick, lasts len ticks and, unrolled, starts at utick (utime seconds).
struct RepeatSegment {
    int tick = 0;
    int len = 0;
    int utick = 0;
    double utime = 0.0;
    // Seconds to add to the score time of a tick in this run.
    double timeOffset = 0.0;
};

// The order in which playback walks the measures: one run for the whole
// score, or, with repeats expanded, a run for every pass through a
// repeated section (start and end repeats with their play counts).
class RepeatList
{
public:
    explicit RepeatList(Score* s) : _score(s) {}

    // Rebuilds when the score changed or the expand setting differs.
    void update(bool expand);
    void setScoreChanged() { _scoreChanged = true; }
    bool scoreChanged() const { return _scoreChanged; }
    bool expanded() const { return _expand; }
    // Recomputes the times of the runs from the tempo map.
    void updateTempo();

    const std::vector<RepeatSegment>& segments() const { return _segments; }
    bool empty() const { return _segments.empty(); }
    int size() const { return int(_segments.size()); }
    const RepeatSegment& at(int i) const { return _segments[std::size_t(i)]; }
    const RepeatSegment& back() const { return _segments.back(); }
    // The unrolled length in ticks.
    int ticks() const;

    double utick2utime(int utick) const;
    int utime2utick(double utime) const;

private:
    void unwind();

    Score* _score;
    std::vector<RepeatSegment> _segments;
    bool _expand = true;
    bool _scoreChanged = true;
};

}  // namespace Cv

#endif
