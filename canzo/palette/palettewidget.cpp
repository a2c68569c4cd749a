#include "palettewidget.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>

#include <QApplication>
#include <QEvent>
#include <QFontMetricsF>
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
#include "prefs/preferences.h"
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
    _usefulHeight = usefulHeight();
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

namespace {

QQuickItem* findItem(QQuickItem* i, const std::function<bool(const QQuickItem*)>& match)
{
    if (!i || match(i)) {
        return i;
    }
    for (QQuickItem* c : i->childItems()) {
        if (QQuickItem* f = findItem(c, match)) {
            return f;
        }
    }
    return nullptr;
}

QQuickItem* namedItem(QQuickItem* root, const QString& name)
{
    return findItem(root, [&name](const QQuickItem* i) { return i->objectName() == name; });
}

}  // namespace

bool PaletteWidget::paletteItemsMade()
{
    return findItem(getView()->rootObject(), [](const QQuickItem* i) {
        return i->objectName().startsWith("paletteHeader:") && i->height() > 0;
    });
}

int PaletteWidget::readableWidth()
{
    CvQuickView* view = getView();
    QQuickItem* root = view->rootObject();
    auto workspace = _qmlInterface ? _qmlInterface->paletteWorkspace() : nullptr;
    QQuickItem* palette = findItem(root, [](const QQuickItem* i) {
        return i->objectName().startsWith("paletteHeader:") && i->width() > 0;
    });
    QQuickItem* name = palette ? namedItem(palette, "paletteName:" + palette->property("text").toString()) : nullptr;
    QQuickItem* add = namedItem(root, "addPalettesButton");
    QQuickItem* search = namedItem(root, "searchButton");
    QQuickItem* options = namedItem(root, "paletteOptionsButton");
    QQuickItem* bar = namedItem(root, "paletteTreeScrollBar");
    if (!workspace || !name || !add || !search || !options || !bar) {
        return 0;
    }
    // the widest name of the palettes shown, after the expand button of a
    // closed palette's header, whose menu button shows only under the pointer
    const QFontMetricsF metrics(name->property("font").value<QFont>());
    const QAbstractItemModel* palettes = workspace->userPaletteModel();
    qreal widest = 0;
    for (int row = 0; row < palettes->rowCount(); ++row) {
        const QModelIndex index = palettes->index(row, 0);
        if (palettes->data(index, PaletteTreeModel::VisibleRole).toBool()) {
            widest = std::max(widest, metrics.horizontalAdvance(palettes->data(index).toString()));
        }
    }
    // the dock's frame around the palettes' view, and the list's scroll bar
    const int frame = std::max(0, width() - view->width());
    const int names = frame + int(std::ceil(name->x() + widest)) + int(std::ceil(bar->width()));
    // the header's row with its margins and spacing: "Add Palettes" as wide
    // as its text beside the search and options buttons
    QQuickItem* buttons = add->parentItem();
    QQuickItem* header = buttons ? namedItem(root, "palettesWidgetHeader") : nullptr;
    if (!header) {
        return names;
    }
    const qreal margins = root->width() - header->width();
    const qreal spacing = 2 * buttons->property("spacing").toReal();
    const int row = frame + int(std::ceil(margins + spacing + search->width() + options->width() + add->implicitWidth()));
    return std::max(names, row);
}

int PaletteWidget::usefulHeight()
{
    // the header's row and four palettes' headers under it, below the title;
    // before the palettes are made, headers as high as the header's row
    QQuickItem* root = getView()->rootObject();
    QQuickItem* row = namedItem(root, "palettesWidgetHeader");
    QQuickItem* tree = namedItem(root, "paletteTree");
    if (!row || !tree) {
        return 0;
    }
    QQuickItem* header = findItem(tree, [](const QQuickItem* i) {
        return i->objectName().startsWith("paletteHeader:") && i->height() > 0;
    });
    const qreal palette = (header ? header->height() : row->implicitHeight()) + tree->property("spacing").toReal();
    const int title = std::max(0, QmlDockWidget::minimumSizeHint().height() - widget()->minimumSizeHint().height());
    return title + int(std::ceil(tree->y() + 4 * palette));
}

QSize PaletteWidget::minimumSizeHint() const
{
    const QSize least = QmlDockWidget::minimumSizeHint();
    return QSize(least.width(), std::max(least.height(), _usefulHeight));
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
        // once the palettes are drawn: their headers' height and the names' width known
        auto drawn = std::make_shared<QMetaObject::Connection>();
        *drawn = connect(getView(), &QQuickWindow::frameSwapped, this, [this, drawn]() {
            if (!paletteItemsMade()) {
                return;
            }
            disconnect(*drawn);
            const int useful = usefulHeight();
            if (useful != _usefulHeight) {
                _usefulHeight = useful;
                updateGeometry();
            }
            // the window sees whether the palettes may give way
            if (canzo) {
                canzo->queueKeepScoreRoom();
            }
        });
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
