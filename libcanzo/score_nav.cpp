// Score members of navigation and delayed deletion (to be merged into score.cpp).

#include "masterscore.h"
#include "score.h"

namespace Cv {

// Systems keep no spanner segments yet, so a waiting system has nothing to
// detach before it goes.
void Score::deletePostponed()
{
    QList<ScoreElement*>& l = masterScore()->postponedDeletes();
    const QList<ScoreElement*> waiting = l;
    l.clear();
    for (ScoreElement* e : waiting) {
        delete e;
    }
}

}  // namespace Cv
