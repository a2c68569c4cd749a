#include "cvquickview.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QQuickItem>
#include <QtQml>

#include "appglobals.h"
#include "mainwindow.h"
#include "focuschainbreak.h"
#include "qmlmenuitem.h"
#include "qmlmenuseparator.h"
#include "qmlnativemenu.h"
#include "scoreview/scoreview.h"
#include "keyboard/textfocus.h"

#include <xcb/xcb.h>

namespace Cv {

CvQuickView::CvQuickView(const QUrl& source, QWindow* parent) : QQuickView(parent)
{
    init();
    setSource(source);
}

CvQuickView::CvQuickView(QQmlEngine* engine, QWindow* parent) : QQuickView(engine, parent)
{
    init();
}

void CvQuickView::registerQmlTypes()
{
    static bool done = false;
    if (done) {
        return;
    }
    done = true;
    qmlRegisterType<FocusChainBreak>("Cantovia.Utils", 3, 3, "FocusChainBreak");
    qmlRegisterType<QmlNativeMenu>("Cantovia.Utils", 3, 3, "Menu");
    qmlRegisterType<QmlMenuItem>("Cantovia.Utils", 3, 3, "MenuItem");
    qmlRegisterType<QmlMenuSeparator>("Cantovia.Utils", 3, 3, "MenuSeparator");
}

CvQuickView::~CvQuickView()
{
    QCoreApplication::instance()->removeNativeEventFilter(this);
}

void CvQuickView::init()
{
    registerQmlTypes();
    connect(this, &QQuickView::statusChanged, this, &CvQuickView::onStatusChanged);
    QCoreApplication::instance()->installNativeEventFilter(this);
}

QQuickItem* CvQuickView::textFieldAt(const QPointF& pos) const
{
    // the item the press goes to: the deepest one under it that takes presses
    QQuickItem* target = nullptr;
    QQuickItem* item = contentItem();
    QPointF p = pos;
    while (item) {
        if (item->acceptedMouseButtons() & Qt::LeftButton) {
            target = item;
        }
        QQuickItem* child = item->childAt(p.x(), p.y());
        if (child) {
            p = item->mapToItem(child, p);
        }
        item = child;
    }
    return target && target->isEnabled() && takesText(target) ? target : nullptr;
}

namespace {

// A press of the input extension as the connection hands it over: its
// first 32 bytes, the sequence number the connection adds, then the
// positions in 16.16 fixed point.
struct InputExtensionPress {
    uint8_t responseType;
    uint8_t extension;
    uint16_t sequence;
    uint32_t length;
    uint16_t eventType;
    uint16_t device;
    uint32_t time;
    uint32_t detail;
    uint32_t root;
    uint32_t event;
    uint32_t child;
    uint32_t fullSequence;
    int32_t rootX;
    int32_t rootY;
    int32_t eventX;
    int32_t eventY;
};

// the input extension's event type of a button press
constexpr uint16_t inputExtensionButtonPress = 4;

}  // namespace

bool CvQuickView::nativeEventFilter(const QByteArray& eventType, void* message, long*)
{
    if (eventType != "xcb_generic_event_t" || !isVisible()) {
        return false;
    }
    const auto event = static_cast<const xcb_generic_event_t*>(message);
    const uint8_t type = event->response_type & 0x7f;
    uint32_t window = 0;
    QPointF at;
    if (type == XCB_FOCUS_IN || type == XCB_FOCUS_OUT) {
        // a window manager moves the keyboard to the main window on every
        // click into it, before the click reaches this view; events only
        // because the pointer is here say nothing of the keyboard
        const auto focus = reinterpret_cast<const xcb_focus_in_event_t*>(event);
        if (focus->event == uint32_t(winId()) && focus->detail != XCB_NOTIFY_DETAIL_POINTER) {
            _systemFocus = type == XCB_FOCUS_IN;
        }
        return false;
    }
    if (type == XCB_BUTTON_PRESS) {
        const auto press = reinterpret_cast<const xcb_button_press_event_t*>(event);
        if (press->detail != XCB_BUTTON_INDEX_1) {
            return false;
        }
        window = press->event;
        at = QPointF(press->event_x, press->event_y);
    } else if (type == XCB_GE_GENERIC) {
        const auto press = static_cast<const InputExtensionPress*>(message);
        if (press->eventType != inputExtensionButtonPress || press->detail != 1) {
            return false;
        }
        window = press->event;
        at = QPointF(press->eventX / 65536.0, press->eventY / 65536.0);
    } else {
        return false;
    }
    // a press anywhere else ends the wait; one into a field of this view
    // while it has not the keyboard starts it
    _awaitingKeyboard = nullptr;
    _pressAwaitingKeyboard = false;
    if (window != uint32_t(winId())) {
        return false;
    }
    if (!_systemFocus) {
        const qreal ratio = devicePixelRatio() > 0 ? devicePixelRatio() : 1.0;
        _awaitingKeyboard = textFieldAt(at / ratio);
        _pressAwaitingKeyboard = true;
    }
    emit pressArrived();
    return false;
}

static FocusChainBreak* findFocusChainBreak(QObject* o)
{
    if (!o) {
        return nullptr;
    }
    if (auto b = qobject_cast<FocusChainBreak*>(o)) {
        return b;
    }
    if (auto item = qobject_cast<QQuickItem*>(o)) {
        for (QQuickItem* c : item->childItems()) {
            if (FocusChainBreak* b = findFocusChainBreak(c)) {
                return b;
            }
        }
    }
    return nullptr;
}

void CvQuickView::onStatusChanged(QQuickView::Status status)
{
    if (status != QQuickView::Ready) {
        return;
    }
    if (FocusChainBreak* b = findFocusChainBreak(rootObject())) {
        connect(b, &FocusChainBreak::requestFocusTransfer, this, &CvQuickView::transferFocus);
    }
}

void CvQuickView::focusInEvent(QFocusEvent* event)
{
    focusWidgetBefore = QApplication::focusWidget();
    // the keys come here from now on
    _awaitingKeyboard = nullptr;
    _pressAwaitingKeyboard = false;
    QQuickView::focusInEvent(event);
}

void CvQuickView::transferFocus(bool forward)
{
    if (!focusWidgetBefore) {
        return;
    }
    QWidget* w = forward ? focusWidgetBefore->nextInFocusChain() : focusWidgetBefore->previousInFocusChain();
    if (w) {
        w->setFocus(Qt::OtherFocusReason);
    }
}

void CvQuickView::mousePressEvent(QMouseEvent* event)
{
    QQuickView::mousePressEvent(event);
    // The platform asks for the keyboard only when its focus window is not
    // this view; under a window manager that took the keyboard for the main
    // window on this very press, it is asked too late or not at all.
    if (_pressAwaitingKeyboard && event->button() == Qt::LeftButton && !_systemFocus) {
        requestActivate();
    }
}

void CvQuickView::keyPressEvent(QKeyEvent* event)
{
    QQuickView::keyPressEvent(event);
    if (event->isAccepted() || event->key() != Qt::Key_Escape || event->modifiers() != Qt::NoModifier) {
        return;
    }
    if (canzo) {
        if (ScoreView* v = mainWindowScoreView()) {
            v->activateWindow();
        }
        mainWindowFocusScoreView();
    }
    event->accept();
}

}  // namespace Cv
