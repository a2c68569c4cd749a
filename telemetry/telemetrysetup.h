#ifndef CV_TELEMETRYSETUP_H
#define CV_TELEMETRYSETUP_H

#include "abstractmodulesetup.h"

namespace Cv {

// The telemetry module: its service, its QML files and its QML type.
class TelemetrySetup : public AbstractModuleSetup
{
public:
    QString moduleName() const override;
    void registerExports() override;
    void registerResources() override;
    void registerQmlTypes() override;
};

}  // namespace Cv

#endif
