#include "telemetrysetup.h"

#include <QtQml>

#include "servicesresolver.h"
#include "telemetrypermissionmodel.h"
#include "telemetryservice.h"

// The resource macro needs to be outside any namespace.
static void initTelemetryResources()
{
    Q_INIT_RESOURCE(telemetry_resources);
}

namespace Cv {

QString TelemetrySetup::moduleName() const
{
    return QStringLiteral("telemetry");
}

void TelemetrySetup::registerExports()
{
    ServicesResolver::registerService(ITelemetryService::interfaceId(),
                                      new ServicesResolver::FunctorBasedFactory<TelemetryService>(
                                          []() { return new TelemetryService; }));
}

void TelemetrySetup::registerResources()
{
    initTelemetryResources();
}

void TelemetrySetup::registerQmlTypes()
{
    qmlRegisterType<TelemetryPermissionModel>("Cantovia.Telemetry", 3, 3, "TelemetryPermissionModel");
}

}  // namespace Cv
