#ifndef CV_DRUMROLL_H
#define CV_DRUMROLL_H

#include <QMainWindow>

#include "model/pos.h"
#include "model/score.h"

class QAction;
class QComboBox;
class QSpinBox;

namespace Rir {
class PitchEdit;
class PitchLabel;
class PosLabel;
}  // namespace Rir

namespace Cv {

class DrumView;
class Drumset;
class Note;
class Piano;
class Ruler;
class Seq;
class Staff;

// The drum-roll editor of one percussion staff: the drum view under its
// ruler and beside its keyboard, with fields for the velocity and pitch of
// the selected note. Its selection is the score's; the main window forwards
// the score's selection changes. It owns the three locators (play position,
// loop in, loop out) its view and ruler draw.
class DrumrollEditor : public QMainWindow
{
    Q_OBJECT

public:
    explicit DrumrollEditor(QWidget* parent = nullptr);
    ~DrumrollEditor() override;

    // Shows the staff, or nothing: the window is disabled without one.
    void setStaff(Staff* st);
    Staff* staff() const { return _staff; }
    Score* staffScore() const { return _score; }
    void writeSettings();
    void readSettings();

    DrumView* view() const { return _view; }
    Piano* piano() const { return _piano; }
    Ruler* ruler() const { return _ruler; }
    QSpinBox* velocityField() const { return _velocity; }
    QComboBox* veloTypeBox() const { return _veloType; }
    Rir::PitchEdit* pitchField() const { return _pitch; }
    Rir::PosLabel* posLabel() const { return _posLabel; }
    Rir::PitchLabel* pitchLabel() const { return _pitchLabel; }
    QAction* deleteAction() const { return _deleteAction; }
    const Pos& locator(int i) const { return _locators[i]; }
    // Follows playback: the play position line moves to the sequencer's
    // tick, and the view scrolls along when the song is followed.
    void heartBeat(Seq* seq);

public slots:
    void selectionChanged();
    void veloTypeChanged(int type);
    void velocityChanged(int value);
    void keyPressed(int pitch);
    void keyReleased(int pitch);
    // Seeks the sequencer to the locator and moves its line.
    void moveLocator(int i);
    void cmd(QAction* a);
    // The score's selection changed elsewhere.
    void changeSelection(Cv::SelState state);

private slots:
    // A locator dragged on the ruler: the score's position, which the
    // window then follows.
    void locatorMoved(int i, const Cv::Pos& pos);
    void posChanged(Cv::POS pos, unsigned tick);
    // The pointer's pitch in the cursor label: the drum set's name where it has one.
    void showPointerPitch(int pitch);
    // The loop's lines shown or hidden with the loop.
    void loopToggled();
    // The play line brought into view after the rewind command.
    void rewound();

private:
    void addToolBars();
    void updateSelection();
    void updateVelocity(Note* note);
    // The view rebuilt from the staff, scrolled where it was.
    void rebuildView();
    // The locator at the score's position; the loop's two invalid, not
    // drawn, while the loop is off.
    void placeLocator(int i);
    // The keyboard names the drums of the view's diamonds first.
    void showPlayedNames();
    const Drumset* drumset() const;

    DrumView* _view = nullptr;
    Score* _score = nullptr;
    Staff* _staff = nullptr;
    Rir::PitchEdit* _pitch = nullptr;
    QSpinBox* _velocity = nullptr;
    Pos _locators[3];
    QComboBox* _veloType = nullptr;
    Rir::PosLabel* _posLabel = nullptr;
    Rir::PitchLabel* _pitchLabel = nullptr;
    Ruler* _ruler = nullptr;
    Piano* _piano = nullptr;
    QAction* _deleteAction = nullptr;
    QWidget* _toolbar2 = nullptr;
    // set while the score follows the view: no echo back into the view
    bool _mirroring = false;
};

}  // namespace Cv

#endif
