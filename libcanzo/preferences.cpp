#include "preferences.h"

#include <QSettings>

namespace Cv {

Preferences preferences;

QVariant Preferences::defaultValue(const QString& key) const
{
    static const QHash<QString, QVariant> defaults {
        { "application/backup/subfolder", QString(".cvcbackup") },
        { "application/startup/firstStart", true },
        { "application/startup/telemetry_access_requested", QString() },
        { "application/telemetry/allowed", false },
        { "io/midi/enableInput", true },
        { "ui/application/language", QString("system") },
        { "ui/application/startup/showSplashScreen", true },
        { "ui/theme/iconHeight", 24 },
        { "ui/theme/iconWidth", 28 },
        { "score/style/defaultStyleFile", QString() },
    };
    return defaults.value(key);
}

QVariant Preferences::value(const QString& key) const
{
    QVariant v = _temporary.value(key);
    if (!v.isValid()) {
        v = QSettings().value(key);
    }
    if (!v.isValid() || v.isNull()) {
        v = defaultValue(key);
    }
    return v;
}

QString Preferences::getString(const QString& key) const
{
    return value(key).toString();
}

void Preferences::setPreference(const QString& key, const QVariant& value)
{
    _temporary.remove(key);
    QSettings().setValue(key, value);
}

void Preferences::setTemporaryPreference(const QString& key, const QVariant& value)
{
    _temporary.insert(key, value);
}

}  // namespace Cv
