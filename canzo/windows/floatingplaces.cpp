#include "floatingplaces.h"

#include <QDockWidget>
#include <QEvent>
#include <QGuiApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QScreen>
#include <QTimer>

#include "windowplacer.h"

namespace Cv {

FloatingPlaces::FloatingPlaces(QMainWindow* window) : QObject(window), _window(window) {}

void FloatingPlaces::watch(QDockWidget* dock)
{
    if (_docks.contains(dock)) {
        return;
    }
    _docks << dock;
    dock->installEventFilter(this);
    connect(dock, &QDockWidget::topLevelChanged, this, [this, dock](bool floating) {
        if (floating) {
            queueComeBack(dock);
        }
    });
    connect(dock, &QObject::destroyed, this, [this, dock]() { _places.remove(dock); });
}

QPoint FloatingPlaces::corner(const QRect& frame)
{
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    return screen ? screen->availableGeometry().topLeft() : QPoint();
}

QRect FloatingPlaces::given(const QDockWidget* dock, QRect frame) const
{
    const auto place = _places.constFind(dock);
    if (frame.topLeft() == corner(frame) && place != _places.cend() && *place != frame.topLeft()) {
        frame.moveTopLeft(*place);
    }
    return frame;
}

bool FloatingPlaces::eventFilter(QObject* watched, QEvent* event)
{
    auto dock = qobject_cast<QDockWidget*>(watched);
    if (dock && dock->isFloating() && dock->isVisible()) {
        if (event->type() == QEvent::Show) {
            queueComeBack(dock);
        } else if (event->type() == QEvent::Move) {
            const QRect frame = dock->frameGeometry();
            // the title dragged: the user's place
            if (QGuiApplication::mouseButtons() & Qt::LeftButton || given(dock, frame) == frame) {
                _places[dock] = frame.topLeft();
            } else {
                QTimer::singleShot(0, dock, [this, dock]() {
                    const QRect now = dock->frameGeometry();
                    if (dock->isFloating() && dock->isVisible() && given(dock, now) != now) {
                        dock->move(given(dock, now).topLeft());
                    }
                });
            }
        }
    }
    return QObject::eventFilter(watched, event);
}

void FloatingPlaces::queueComeBack(QDockWidget* dock)
{
    QTimer::singleShot(0, dock, [this, dock]() { comeBack(dock); });
}

void FloatingPlaces::comeBack(QDockWidget* dock)
{
    // dragged by its title, it is the user's
    if (!dock->isFloating() || !dock->isVisible() || QGuiApplication::mouseButtons() & Qt::LeftButton) {
        return;
    }
    QRect frame = given(dock, dock->frameGeometry());
    // clear of the menu bar, below it
    const QMenuBar* bar = _window->menuBar();
    if (bar && bar->isVisible() && _window->isVisible()) {
        const QRect menus(bar->mapToGlobal(QPoint()), bar->size());
        if (frame.intersects(menus)) {
            frame.moveTop(menus.bottom() + 1);
        }
    }
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (!screen) {
        screen = _window->screen();
    }
    if (screen) {
        frame.moveTopLeft(WindowPlacer::fitted(frame, screen->availableGeometry()).topLeft());
    }
    _places[dock] = frame.topLeft();
    if (frame.topLeft() != dock->frameGeometry().topLeft()) {
        dock->move(frame.topLeft());
    }
}

void FloatingPlaces::keepPlaces()
{
    for (QDockWidget* dock : qAsConst(_docks)) {
        if (dock && dock->isFloating()) {
            const QRect frame = dock->frameGeometry();
            const QRect place = given(dock, frame);
            if (place != frame) {
                dock->move(place.topLeft());
            }
        }
    }
}

}  // namespace Cv
