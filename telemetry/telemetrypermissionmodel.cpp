/*
 * Writes the user's answer to the settings; creating the model already marks the question as
 * asked, whether or not an answer follows.
 */
#include "telemetrypermissionmodel.h"

#include <QDesktopServices>
#include <QUrl>

#include "telemetryservice.h"

namespace Cv {

TelemetryPermissionModel::TelemetryPermissionModel(QObject* parent) : QObject(parent)
{
    _settings.setValue("application/startup/telemetry_access_requested", true);
}

void TelemetryPermissionModel::accept()
{
    _settings.setValue("application/telemetry/allowed", true);
}

void TelemetryPermissionModel::reject()
{
    _settings.setValue("application/telemetry/allowed", false);
    _settings.sync();
    // The flag is false by now, so the ids and the client's queue are what is left to clear.
    TelemetryService::withdrawPermission();
}

void TelemetryPermissionModel::openLink(const QString& link)
{
    QDesktopServices::openUrl(QUrl(link));
}

}  // namespace Cv
