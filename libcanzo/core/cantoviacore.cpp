#include "cantoviacore.h"

namespace Cv {

CantoviaCore* cvCore = nullptr;
CantoviaCore*& CantoviaCore::canzoCore = cvCore;

static CantoviaCore& noCore()
{
    static CantoviaCore* core = [] {
        CantoviaCore* saved = cvCore;
        auto c = new CantoviaCore;
        // the do-nothing instance never displaces a window made before it
        cvCore = saved ? saved : c;
        return c;
    }();
    return *core;
}

// The do-nothing instance exists before main, so cvCore is never null.
static const bool noCoreMade = (noCore(), true);

CantoviaCore::CantoviaCore()
{
    cvCore = this;
}

CantoviaCore::~CantoviaCore()
{
    if (cvCore == this) {
        cvCore = &noCore();
    }
}

int CantoviaCore::appendScore(MasterScore* score)
{
    scoreList.append(score);
    return 0;
}

}  // namespace Cv
