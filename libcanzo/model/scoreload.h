#ifndef CV_SCORELOAD_H
#define CV_SCORELOAD_H

namespace Cv {

// The load counter: above 0 while a score is being read. An object raises
// it for its own lifetime.
class ScoreLoad
{
public:
    ScoreLoad() { ++_loading; }
    ~ScoreLoad() { --_loading; }
    ScoreLoad(const ScoreLoad&) = delete;
    ScoreLoad& operator=(const ScoreLoad&) = delete;

    static bool loading() { return _loading > 0; }

    static int _loading;
};

}  // namespace Cv

#endif
