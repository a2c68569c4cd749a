#ifndef CV_MODULESSETUP_H
#define CV_MODULESSETUP_H

#include <QList>

namespace Cv {

class AbstractModuleSetup;

// The optional modules, in the order they set themselves up.
class ModulesSetup
{
public:
    static ModulesSetup& instance();
    // For each module: exports, resources, QML types, then its start.
    void setup();
    const QList<AbstractModuleSetup*>& modules() const { return _modules; }

private:
    ModulesSetup();
    ~ModulesSetup();

    QList<AbstractModuleSetup*> _modules;
};

}  // namespace Cv

#endif
