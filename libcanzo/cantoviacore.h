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
};

// Never null.
extern CantoviaCore* cvCore;

}  // namespace Cv

#endif
