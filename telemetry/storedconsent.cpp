/*
 * Reads and withdraws the telemetry consent in the program's default settings; withdrawing clears
 * the flag first, then the ids, and writes only where something changes.
 */
#include "storedconsent.h"

#include <QSettings>

namespace Cv {

namespace StoredConsent {

const char* const allowedKey = "application/telemetry/allowed";
const char* const clientIdKey = "GAnalytics-cid";
const char* const userIdKey = "GAnalytics-uid";

bool allowed()
{
    return QSettings().value(allowedKey, false).toBool();
}

void withdraw()
{
    QSettings settings;
    // A missing key reads as false, so no flag is written for it.
    if (settings.value(allowedKey, false).toBool()) {
        settings.setValue(allowedKey, false);
    }
    removeIdentity();
}

void removeIdentity()
{
    QSettings settings;
    for (const char* key : { clientIdKey, userIdKey }) {
        if (settings.contains(key)) {
            settings.remove(key);
        }
    }
}

}  // namespace StoredConsent

}  // namespace Cv
