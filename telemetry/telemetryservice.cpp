/*
 * Gates reports on the stored permission: the four senders get their client from allowedClient,
 * which returns null and drops kept data when telemetry is not allowed. withdrawPermission clears
 * the consent at once, without waiting for the next report.
 */
#include "telemetryservice.h"

#include "ganalytics.h"
#include "storedconsent.h"

namespace Cv {

namespace {
// What a client keeps is dropped once the permission is gone.
void forgetWithdrawn()
{
    // Looks for an existing client only, so that a refusal does not create one; without one, the
    // stored ids are removed directly.
    if (GAnalytics* client = GAnalytics::existingInstance()) {
        client->discardQueue();
    } else {
        GAnalytics::removeStoredIdentity();
    }
}
}  // namespace

const char* const TelemetryService::trackingId = "2770928b";

bool TelemetryService::isTelemetryAllowed() const
{
    return _settings.value(StoredConsent::allowedKey, false).toBool();
}

GAnalytics* TelemetryService::allowedClient() const
{
    if (!isTelemetryAllowed()) {
        forgetWithdrawn();
        return nullptr;
    }
    GAnalytics* client = GAnalytics::instance(trackingId);
    // With the check in hand the client can ask again after this call has returned.
    client->setPermissionCheck(&StoredConsent::allowed);
    return client;
}

void TelemetryService::sendEvent(const QString& category, const QString& action, const QString& label,
                                 const QVariant& value, const QVariantMap& customData)
{
    // Returns before the permission is read, so such an event triggers no clean-up either.
    if (category.isEmpty() || action.isEmpty()) {
        return;
    }
    if (GAnalytics* client = allowedClient()) {
        client->sendEvent(category, action, label, value, customData);
    }
}

void TelemetryService::sendException(const QString& exceptionDescription, bool exceptionFatal,
                                     const QVariantMap& customData)
{
    if (GAnalytics* client = allowedClient()) {
        client->sendException(exceptionDescription, exceptionFatal, customData);
    }
}

void TelemetryService::startSession()
{
    if (GAnalytics* client = allowedClient()) {
        client->startSession();
    }
}

void TelemetryService::endSession()
{
    if (GAnalytics* client = allowedClient()) {
        client->endSession();
    }
}

void TelemetryService::withdrawPermission()
{
    // The consent goes first, so the check given to the client already says no when its queue is
    // dropped.
    StoredConsent::withdraw();
    if (GAnalytics* client = GAnalytics::existingInstance()) {
        client->discardQueue();
    }
}

}  // namespace Cv
