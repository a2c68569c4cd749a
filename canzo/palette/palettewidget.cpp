#include "palettewidget.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QQmlContext>
#include <QQmlEngine>
#include <QQuickItem>
#include <QTimer>

#include "abstractpalettecontroller.h"
#include "appglobals.h"
#include "cantovia.h"
#include "qml/cvquickview.h"
#include "filterpalettetreemodel.h"
#include "paletteelementeditor.h"
#include "paletteqmlinterface.h"
#include "palettetreemodel.h"
#include "paletteworkspace.h"
#include "preferences.h"
#include "qml/qmliconview.h"
#include "qml/qmlnativetooltip.h"
#include "tintediconprovider.h"

// resources of a static library are registered by hand, outside any namespace
static void initPaletteResources()
{
    Q_INIT_RESOURCE(palettes);
}

namespace Cv {

PaletteWidget::PaletteWidget(PaletteWorkspace* workspace, QWidget* parent, Qt::WindowFlags flags)
    : PaletteWidget(workspace, nullptr, parent, flags)
{
}

PaletteWidget::PaletteWidget(PaletteWorkspace* workspace, QQmlEngine* engine, QWidget* parent, Qt::WindowFlags flags)
    : QmlDockWidget(engine, QCoreApplication::translate("Cv::PaletteBox", "Palettes"), parent, flags)
{
    registerQmlTypes();
    QQmlEngine* viewEngine = getView()->engine();
    if (!viewEngine->imageProvider(QStringLiteral("tinted"))) {
        viewEngine->addImageProvider(QStringLiteral("tinted"), new TintedIconProvider);
    }
    auto tooltip = new QmlNativeToolTip(widget());
    _qmlInterface = new PaletteQmlInterface(workspace, tooltip, isEnabled(), this);
    setupStyle();
    getView()->rootContext()->setContextProperty("canzo", _qmlInterface);
    setSource(QUrl(qmlSourcePrefix() + "qml/palettes/PalettesWidget.qml"));
    setObjectName("palette-widget");
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    retranslate();
    // the popup lives in the palettes' own window, which sees no press or
    // key given to the score or any other widget
    qApp->installEventFilter(this);
}

QObject* PaletteWidget::palettesListPopup()
{
    if (!_palettesListPopup) {
        QQuickItem* root = getView()->rootObject();
        _palettesListPopup = root ? root->findChild<QObject*>("palettesListPopup") : nullptr;
    }
    return _palettesListPopup;
}

bool PaletteWidget::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::ShortcutOverride && type != QEvent::KeyPress) {
        return false;
    }
    const bool escape = type != QEvent::MouseButtonPress
                        && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape;
    if (type == QEvent::KeyPress && escape && _escapeTaken) {
        _escapeTaken = false;
        return true;
    }
    const bool widget = watched->isWidgetType();
    // the palettes' own window handles its presses and Escape itself
    if (!widget && (type == QEvent::MouseButtonPress || escape)) {
        return false;
    }
    QObject* popup = palettesListPopup();
    if (!popup || !popup->property("visible").toBool()) {
        return false;
    }
    if (type != QEvent::MouseButtonPress && !escape) {
        // while the popup is open the keys are its own: no shortcut runs,
        // and no widget gets them
        if (type == QEvent::ShortcutOverride) {
            event->accept();
            return true;
        }
        return widget;
    }
    QMetaObject::invokeMethod(popup, "close");
    if (type == QEvent::ShortcutOverride) {
        // no shortcut: the key press that follows is taken here
        event->accept();
        _escapeTaken = true;
        return true;
    }
    return type == QEvent::KeyPress;
}

void PaletteWidget::registerQmlTypes()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    initPaletteResources();
    qmlRegisterUncreatableType<PaletteWorkspace>("Cantovia.Palette", 3, 3, "PaletteWorkspace",
                                                 "Cannot create palette workspace from QML");
    qmlRegisterUncreatableType<AbstractPaletteController>("Cantovia.Palette", 3, 3, "PaletteController",
                                                          "Cannot create palette controller from QML");
    qmlRegisterUncreatableType<PaletteElementEditor>("Cantovia.Palette", 3, 3, "PaletteElementEditor", QString());
    qmlRegisterUncreatableType<PaletteTreeModel>("Cantovia.Palette", 3, 3, "PaletteTreeModel",
                                                 "Cannot create palette model from QML");
    qmlRegisterUncreatableType<FilterPaletteTreeModel>("Cantovia.Palette", 3, 3, "FilterPaletteTreeModel",
                                                       "Cannot create palette model from QML");
    qmlRegisterUncreatableType<QmlNativeToolTip>("Cantovia.Palette", 3, 3, "NativeToolTip",
                                                 "Use canzo.palette global variable");
    qmlRegisterType<QmlIconView>("Cantovia.Views", 3, 3, "QmlIconView");
}

void PaletteWidget::activateSearchBox()
{
    ensureQmlViewFocused();
    const auto search = [this]() {
        if (QQuickItem* root = getView()->rootObject()) {
            QMetaObject::invokeMethod(root, "requestPaletteSearch");
        }
    };
    // a floating window needs time to come up; a docked one searches at once
    if (isFloating()) {
        QTimer::singleShot(300, this, search);
    } else {
        search();
    }
}

void PaletteWidget::applyCurrentPaletteElement()
{
    if (QQuickItem* root = getView()->rootObject()) {
        QMetaObject::invokeMethod(root, "applyCurrentPaletteElement");
    }
}

void PaletteWidget::notifyElementDraggedToScoreView()
{
    emit _qmlInterface->elementDraggedToScoreView();
}

void PaletteWidget::setupStyle()
{
    QmlDockWidget::setupStyle();
    if (!_qmlInterface) {
        return;
    }
    if (preferences.getBool("ui/canvas/foreground/useColor")
        && preferences.getBool("ui/canvas/foreground/useColorInPalettes")) {
        _qmlInterface->setPaletteBackground(preferences.getColor("ui/canvas/foreground/color"));
    } else {
        _qmlInterface->setPaletteBackground(QColor(249, 249, 249));
    }
}

void PaletteWidget::retranslate()
{
    setWindowTitle(QCoreApplication::translate("Cv::PaletteBox", "Palettes"));
}

void PaletteWidget::showEvent(QShowEvent* event)
{
    QmlDockWidget::showEvent(event);
    if (!_wasShown) {
        _wasShown = true;
        // also when no earlier run left a width and the dock has only its narrow size hint
        const int width = int(200 * guiScaling);
        if (canzo && (canzoFirstStart || (!canzo->windowLayoutRestored() && this->width() < width))) {
            canzo->resizeDocks({ this }, { width }, Qt::Horizontal);
        }
    }
}

void PaletteWidget::changeEvent(QEvent* event)
{
    QmlDockWidget::changeEvent(event);
    switch (event->type()) {
    case QEvent::LanguageChange: retranslate(); break;
    case QEvent::EnabledChange: _qmlInterface->setPalettesEnabled(isEnabled()); break;
    case QEvent::StyleChange: setupStyle(); break;
    default: break;
    }
}

}  // namespace Cv
