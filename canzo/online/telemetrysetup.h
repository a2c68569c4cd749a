/*
 * Names the telemetry module for the module setup base class and overrides nothing else.
 */
#ifndef CV_TELEMETRYSETUP_H
#define CV_TELEMETRYSETUP_H

#include "abstractmodulesetup.h"

namespace Cv {

// The telemetry module.
class TelemetrySetup : public AbstractModuleSetup
{
public:
    QString moduleName() const override { return QStringLiteral("telemetry"); }
};

}  // namespace Cv

#endif
