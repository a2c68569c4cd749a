#ifndef CV_PREFERENCES_H
#define CV_PREFERENCES_H

#include <QHash>
#include <QString>
#include <QVariant>

namespace Cv {

// The user's settings by key: a temporary value of this run, else the
// settings file's, else the key's default. So far the keys the engine reads.
class Preferences
{
public:
    QString getString(const QString& key) const;
    // Lasts for this run only and shadows the stored value.
    void setTemporaryPreference(const QString& key, const QVariant& value);
    QVariant defaultValue(const QString& key) const;

private:
    QHash<QString, QVariant> _temporary;
};

extern Preferences preferences;

}  // namespace Cv

#endif
