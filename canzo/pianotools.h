#ifndef CV_PIANOTOOLS_H
#define CV_PIANOTOOLS_H

#include <QDockWidget>

namespace Cv {

class Selection;

// The on-screen piano keyboard dock; its keys act like a MIDI keyboard. So
// far the dock, its signals and the selection it is asked to show.
class PianoTools : public QDockWidget
{
    Q_OBJECT

public:
    explicit PianoTools(QWidget* parent = nullptr) : QDockWidget(parent)
    {
        setObjectName("piano-keyboard");
        setWidget(new QWidget(this));
    }

    void changeSelection(const Selection& s) { _selection = &s; }
    void clearSelection() { _selection = nullptr; }
    // The selection shown; null when cleared.
    const Selection* shownSelection() const { return _selection; }

signals:
    void keyPressed(int pitch, bool chord, int velo);
    void keyReleased(int pitch, bool chord, int velo);

private:
    const Selection* _selection = nullptr;
};

}  // namespace Cv

#endif
