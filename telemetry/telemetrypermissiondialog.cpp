/*
 * Loads the question's QML and ties its root item to the window: the item's closeRequested first
 * closes the window and is then passed on as the window's own signal.
 */
#include "telemetrypermissiondialog.h"

#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>

namespace Cv {

TelemetryPermissionDialog::TelemetryPermissionDialog(QQmlEngine* engine) : QQuickView(engine, nullptr)
{
    setMinimumWidth(500);
    setMinimumHeight(460);
    setFlags(Qt::Dialog | Qt::CustomizeWindowHint);
    if (QScreen* screen = QGuiApplication::primaryScreen()) {
        const QPoint centre = screen->availableGeometry().center();
        // Half the minimum size back from the centre: a centre of (960, 540) puts the corner at
        // (710, 310).
        setPosition(centre - QPoint(minimumWidth() / 2, minimumHeight() / 2));
    }
    setSource(QUrl("qrc:/qml/TelemetryPermissionDialog.qml"));
    setModality(Qt::ApplicationModal);
    setResizeMode(QQuickView::SizeViewToRootObject);
    setTitle(QString());
    // Null when the QML did not load; the source must be set before this.
    if (QQuickItem* root = rootObject()) {
        root->setWidth(minimumWidth());
        connect(root, SIGNAL(closeRequested()), this, SLOT(close()));
        connect(root, SIGNAL(closeRequested()), this, SIGNAL(closeRequested()));
    }
}

void TelemetryPermissionDialog::focusInEvent(QFocusEvent* event)
{
    QQuickView::focusInEvent(event);
    if (QQuickItem* root = rootObject()) {
        root->forceActiveFocus();
    }
}

}  // namespace Cv
