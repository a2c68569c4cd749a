#ifndef CV_REPEATLIST_H
#define CV_REPEATLIST_H

namespace Cv {

class Score;

// The order in which playback walks the measures, with repeats expanded or
// not. So far the bookkeeping of when to rebuild and the conversions between
// unrolled ticks and seconds of a score played straight through.
class RepeatList
{
public:
    explicit RepeatList(Score* s) : _score(s) {}

    // Rebuilds when the score changed or the expand setting differs.
    void update(bool expand);
    void setScoreChanged() { _scoreChanged = true; }
    bool scoreChanged() const { return _scoreChanged; }
    bool expanded() const { return _expand; }
    void updateTempo();

    double utick2utime(int utick) const;
    int utime2utick(double utime) const;

private:
    Score* _score;
    bool _expand = true;
    bool _scoreChanged = true;
};

}  // namespace Cv

#endif
