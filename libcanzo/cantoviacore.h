#ifndef CV_CANTOVIACORE_H
#define CV_CANTOVIACORE_H

namespace Cv {

// What the engine asks of the application's main window. The main window
// implements it; without one the engine talks to this class's own do-nothing
// implementation.
class CantoviaCore
{
public:
    virtual ~CantoviaCore() = default;

    virtual void updateInspector() {}
    // Called by Score::endCmd after the undo macro is closed.
    virtual void endCmd() {}
};

// Never null.
extern CantoviaCore* cvCore;

}  // namespace Cv

#endif
