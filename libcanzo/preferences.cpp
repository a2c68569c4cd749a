#include "preferences.h"

#include <QSettings>

namespace Cv {

Preferences preferences;

QVariant Preferences::defaultValue(const QString& key) const
{
    static const QHash<QString, QVariant> defaults {
        { "application/backup/subfolder", QString(".cvcbackup") },
        { "score/style/defaultStyleFile", QString() },
    };
    return defaults.value(key);
}

QString Preferences::getString(const QString& key) const
{
    QVariant v = _temporary.value(key);
    if (!v.isValid()) {
        v = QSettings().value(key);
    }
    if (!v.isValid() || v.isNull()) {
        v = defaultValue(key);
    }
    return v.toString();
}

void Preferences::setTemporaryPreference(const QString& key, const QVariant& value)
{
    _temporary.insert(key, value);
}

}  // namespace Cv
