#ifndef CV_PIANOROLL_H
#define CV_PIANOROLL_H

#include <QMainWindow>

#include "cantoviaview.h"

namespace Cv {

struct Position;
class Staff;

// The piano-roll editor of one staff. So far the window, its staff and
// the position it was last scrolled to.
class PianorollEditor : public QMainWindow, public CantoviaView
{
    Q_OBJECT

public:
    explicit PianorollEditor(QWidget* parent = nullptr) : QMainWindow(parent) { setObjectName("pianoroll"); }

    void setStaff(Staff* st) { _staff = st; }
    Staff* staff() const { return _staff; }
    void focusOnPosition(Position* p) { _focused = p; }
    Position* focusedPosition() const { return _focused; }

private:
    Staff* _staff = nullptr;
    Position* _focused = nullptr;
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
