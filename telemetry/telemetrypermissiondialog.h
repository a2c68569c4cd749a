#ifndef CV_TELEMETRYPERMISSIONDIALOG_H
#define CV_TELEMETRYPERMISSIONDIALOG_H

#include <QQuickView>

class QQmlEngine;

namespace Cv {

// The one-time question whether anonymous usage reports may be sent: a
// modal QML window of 500 x 460, centred, that closes itself once answered.
class TelemetryPermissionDialog : public QQuickView
{
    Q_OBJECT

public:
    explicit TelemetryPermissionDialog(QQmlEngine* engine);

signals:
    void closeRequested();

protected:
    void focusInEvent(QFocusEvent* event) override;
};

}  // namespace Cv

#endif
