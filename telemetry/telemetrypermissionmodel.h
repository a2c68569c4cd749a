#ifndef CV_TELEMETRYPERMISSIONMODEL_H
#define CV_TELEMETRYPERMISSIONMODEL_H

#include <QObject>
#include <QSettings>
#include <QString>

namespace Cv {

// Stores the user's answer to the telemetry question.
class TelemetryPermissionModel : public QObject
{
    Q_OBJECT

public:
    explicit TelemetryPermissionModel(QObject* parent = nullptr);

    Q_INVOKABLE void accept();
    // Refuses, and forgets the client identity kept for the analytics service.
    Q_INVOKABLE void reject();
    Q_INVOKABLE void openLink(const QString& link);

private:
    QSettings _settings;
};

}  // namespace Cv

#endif
