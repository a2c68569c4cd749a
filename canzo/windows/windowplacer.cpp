#include "windowplacer.h"

#include <algorithm>

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace Cv {

namespace {

// Set on a window once it was placed: later it keeps the place the user gave it.
const char* const placedOnce = "cantoviaPlacedOnce";

// Windows that the window system places itself, or that are not the
// user's to move: menus, tool tips, the splash screen.
bool placeable(const QWidget* w)
{
    if (!w->isWindow() || w->isMaximized() || w->isFullScreen() || w->isMinimized()) {
        return false;
    }
    switch (w->windowType()) {
    case Qt::Window:
    case Qt::Dialog:
    case Qt::Sheet:
    case Qt::Drawer:
    case Qt::Tool:
        return true;
    default:
        return false;
    }
}

// The decoration around the window: what the window system told when it
// was shown before, else what it gives the main window.
QMargins frameOf(const QWidget* w, const QWidget* mainWindow)
{
    const QRect frame = w->frameGeometry();
    const QRect inner = w->geometry();
    const QMargins own(inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
                       frame.bottom() - inner.bottom());
    if (!own.isNull() || w->windowFlags() & Qt::FramelessWindowHint || !mainWindow || mainWindow == w
        || !mainWindow->isVisible()) {
        return own;
    }
    const QRect mf = mainWindow->frameGeometry();
    const QRect mi = mainWindow->geometry();
    return QMargins(mi.left() - mf.left(), mi.top() - mf.top(), mf.right() - mi.right(), mf.bottom() - mi.bottom());
}

}  // namespace

QRect WindowPlacer::fitted(const QRect& frame, const QRect& room)
{
    const int w = std::min(frame.width(), room.width());
    const int h = std::min(frame.height(), room.height());
    const int x = std::clamp(frame.x(), room.left(), room.left() + room.width() - w);
    const int y = std::clamp(frame.y(), room.top(), room.top() + room.height() - h);
    return QRect(x, y, w, h);
}

namespace {

QScreen* screenOf(const QRect& frame, const QWidget* mainWindow)
{
    QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen && mainWindow) {
        screen = mainWindow->screen();
    }
    return screen ? screen : QGuiApplication::primaryScreen();
}

// The window's frame at target, no smaller than the window can be.
void moveFrame(QWidget* window, const QRect& target, const QMargins& margins)
{
    const QSize least = window->minimumSize().expandedTo(QSize(1, 1));
    QRect inner = target.marginsRemoved(margins);
    inner.setSize(inner.size().expandedTo(least));
    window->setGeometry(inner);
}

}  // namespace

void WindowPlacer::place(QWidget* window, const QWidget* mainWindow)
{
    const QMargins margins = frameOf(window, mainWindow);
    QRect frame = window->geometry().marginsAdded(margins);
    // a window that was never given a place opens over the main window, where
    // the window system would put it but known here
    const bool automatic = !window->testAttribute(Qt::WA_Moved) && !window->property(placedOnce).toBool();
    window->setProperty(placedOnce, true);
    const bool overMain = automatic && mainWindow && mainWindow != window && mainWindow->isVisible();
    if (overMain) {
        frame.moveCenter(mainWindow->frameGeometry().center());
    }
    QScreen* screen = screenOf(frame, mainWindow);
    if (!screen) {
        return;
    }
    const QRect target = fitted(frame, screen->availableGeometry());
    if (target == frame && !overMain) {
        return;
    }
    moveFrame(window, target, margins);
}

void WindowPlacer::keepOnScreen(QWidget* window, const QWidget* mainWindow)
{
    if (!window->isVisible() || !placeable(window)) {
        return;
    }
    const QMargins margins = frameOf(window, mainWindow);
    const QRect frame = window->geometry().marginsAdded(margins);
    QScreen* screen = screenOf(frame, mainWindow);
    if (!screen) {
        return;
    }
    const QRect target = fitted(frame, screen->availableGeometry());
    if (target != frame) {
        moveFrame(window, target, margins);
    }
}

bool WindowPlacer::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Show && watched->isWidgetType()) {
        auto w = static_cast<QWidget*>(watched);
        if (placeable(w)) {
            QWidget* mainWindow = qobject_cast<QWidget*>(parent());
            place(w, mainWindow);
        }
    }
    return QObject::eventFilter(watched, event);
}

}  // namespace Cv
