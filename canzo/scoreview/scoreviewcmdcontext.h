#ifndef CV_SCOREVIEWCMDCONTEXT_H
#define CV_SCOREVIEWCMDCONTEXT_H

namespace Cv {

class Score;
class ScoreView;

// Opens a command on the view's score for its lifetime; at the end the
// command is closed and, when asked, the edit grips are rebuilt.
class ScoreViewCmdContext
{
public:
    ScoreViewCmdContext(ScoreView* view, bool updateGrips);
    ~ScoreViewCmdContext();
    ScoreViewCmdContext(const ScoreViewCmdContext&) = delete;
    ScoreViewCmdContext& operator=(const ScoreViewCmdContext&) = delete;

private:
    Score* _score;
    ScoreView* _view;
    bool _updateGrips;
};

}  // namespace Cv

#endif
