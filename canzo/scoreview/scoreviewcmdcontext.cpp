/*
 * Ties a score command to a scope, so early returns close it too; the grips update only after the
 * command ends.
 */
#include "scoreviewcmdcontext.h"

#include "model/score.h"
#include "scoreview.h"

namespace Cv {

ScoreViewCmdContext::ScoreViewCmdContext(ScoreView* view, bool updateGrips)
    : _score(view->score()), _view(view), _updateGrips(updateGrips)
{
    _score->startCmd();
}

ScoreViewCmdContext::~ScoreViewCmdContext()
{
    _score->endCmd(false);
    if (_updateGrips) {
        _view->updateGrips();
    }
}

}  // namespace Cv
