#ifndef CV_WINDOWPLACER_H
#define CV_WINDOWPLACER_H

#include <QMargins>
#include <QObject>
#include <QRect>

class QWidget;

namespace Cv {

// Every window and floating dock of the program opens inside the available
// area of its screen: at its stored or default size where that fits, moved
// in where it reaches past an edge, and shrunk where it is larger than the
// area. Watches the show events of the whole application.
class WindowPlacer : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // The frame (window and its decoration) moved the least into the room,
    // and no larger than the room.
    static QRect fitted(const QRect& frame, const QRect& room);
    // Places a window that is about to show; the main window is the one a
    // new window without a place of its own opens over.
    static void place(QWidget* window, const QWidget* mainWindow);
    // Moves a shown window that reaches past its screen's edge back in, and
    // shrinks it where it is larger, as far as its minimum lets it.
    static void keepOnScreen(QWidget* window, const QWidget* mainWindow);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace Cv

#endif
