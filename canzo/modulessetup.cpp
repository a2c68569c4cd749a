#include "modulessetup.h"

#include "abstractmodulesetup.h"
#include "telemetrysetup.h"

namespace Cv {

ModulesSetup::ModulesSetup()
{
    _modules.append(new TelemetrySetup);
}

ModulesSetup::~ModulesSetup()
{
    qDeleteAll(_modules);
}

ModulesSetup& ModulesSetup::instance()
{
    static ModulesSetup setup;
    return setup;
}

void ModulesSetup::setup()
{
    for (AbstractModuleSetup* m : qAsConst(_modules)) {
        m->registerExports();
        m->registerResources();
        m->registerQmlTypes();
        m->onStartInit();
    }
}

}  // namespace Cv
