#include "mainwindow.h"

#include "appglobals.h"
#include "cantovia.h"

namespace Cv {

ScoreView* mainWindowScoreView()
{
    return canzo ? canzo->currentScoreView() : nullptr;
}

Score* mainWindowScore()
{
    return canzo ? canzo->currentScore() : nullptr;
}

void mainWindowEndCmd(bool undoRedo)
{
    if (canzo) {
        canzo->endCmd(undoRedo);
    }
}

void mainWindowUpdateInspector()
{
    if (canzo) {
        canzo->updateInspector();
    }
}

}  // namespace Cv
