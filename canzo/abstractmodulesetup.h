#ifndef CV_ABSTRACTMODULESETUP_H
#define CV_ABSTRACTMODULESETUP_H

#include <QString>

namespace Cv {

// An optional module that registers itself before the application exists.
// Modules live until the program ends.
class AbstractModuleSetup
{
public:
    virtual ~AbstractModuleSetup() = default;
    virtual QString moduleName() const = 0;
    virtual void registerExports() {}
    virtual void registerResources() {}
    virtual void registerQmlTypes() {}
    virtual void onStartInit() {}
};

}  // namespace Cv

#endif
