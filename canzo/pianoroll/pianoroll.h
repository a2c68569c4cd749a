#ifndef CV_PIANOROLL_H
#define CV_PIANOROLL_H

#include <QMainWindow>

class QScrollBar;

#include "cantoviaview.h"
#include "pos.h"
#include "score.h"

namespace Cv {

struct Position;
class PianoKeyboard;
class PianoRuler;
class PianoView;
class Score;
class Staff;

// The piano-roll editor of one staff: a window around the piano view with
// the keyboard at its left and the time ruler above, registered as a view
// of the staff's score so that the end of every command rebuilds the
// view's notes, once, after the command. It owns the three locators (play
// position, loop in, loop out) that the view and the ruler draw.
class PianorollEditor : public QMainWindow, public CantoviaView
{
    Q_OBJECT

public:
    explicit PianorollEditor(QWidget* parent = nullptr);
    ~PianorollEditor() override;

    void setStaff(Staff* st);
    Staff* staff() const { return _staff; }
    // The score of the staff shown, null when none.
    Score* staffScore() const { return _staffScore; }
    // Scrolls the view to the position's tick.
    void focusOnPosition(Position* p);
    Position* focusedPosition() const { return _focused; }
    PianoView* pianoView() const { return _pianoView; }
    PianoKeyboard* keyboard() const { return _keyboard; }
    PianoRuler* ruler() const { return _ruler; }
    const Pos& locator(int i) const { return _locators[i]; }

    void updateAll() override;
    void removeScore() override;
    Element* elementNear(const QPointF&) override { return nullptr; }

public slots:
    void posChanged(Cv::POS pos, unsigned tick);
    // Sets the score's play position (0), loop in (1) or loop out (2).
    void moveLocator(int i, const Cv::Pos& pos);
    void keyPressed(int pitch);
    void keyReleased(int pitch);
    void setXpos(int x);

private:
    void doUpdate();

    PianoView* _pianoView = nullptr;
    PianoKeyboard* _keyboard = nullptr;
    PianoRuler* _ruler = nullptr;
    QScrollBar* _hbar = nullptr;
    Score* _staffScore = nullptr;
    Staff* _staff = nullptr;
    Position* _focused = nullptr;
    Pos _locators[3];
    bool _updatePending = false;
};

// The drum-roll editor of one drum staff. So far the window and its staff.
class DrumrollEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit DrumrollEditor(QWidget* parent = nullptr) : QMainWindow(parent) { setObjectName("drumroll"); }

    void setStaff(Staff* st) { _staff = st; }
    Staff* staff() const { return _staff; }

private:
    Staff* _staff = nullptr;
};

}  // namespace Cv

#endif
