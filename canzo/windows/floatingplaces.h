#ifndef CV_FLOATINGPLACES_H
#define CV_FLOATINGPLACES_H

#include <QHash>
#include <QObject>
#include <QPoint>
#include <QPointer>
#include <QRect>

class QDockWidget;
class QMainWindow;

namespace Cv {

// Where the main window's floating docks stand. Each keeps the place it
// was given last, by the user's hand or by the program; a move to the
// screen's corner that came without the user's hand (the window system's
// answer to a window made anew, as after a drag of its title) takes it
// back there. A floating dock that comes back (shown, floated by its
// button, restored with the window's layout) stands clear of the window's
// menu bar and inside the screen, and the layout is stored with the
// places the docks were given.
class FloatingPlaces : public QObject
{
    Q_OBJECT

public:
    explicit FloatingPlaces(QMainWindow* window);

    void watch(QDockWidget* dock);
    // Before the window's layout is stored.
    void keepPlaces();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // A dock that comes back, once the window system placed it.
    void queueComeBack(QDockWidget* dock);
    void comeBack(QDockWidget* dock);
    // The frame at the place the dock was given, where the window system
    // moved it to the corner without the user's hand.
    QRect given(const QDockWidget* dock, QRect frame) const;
    // The screen's corner, where such moves put a window.
    static QPoint corner(const QRect& frame);

    QMainWindow* _window;
    QList<QPointer<QDockWidget>> _docks;
    QHash<const QDockWidget*, QPoint> _places;
};

}  // namespace Cv

#endif
