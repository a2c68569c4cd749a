#ifndef CV_PIANOROLL_H
#define CV_PIANOROLL_H

#include <QList>
#include <QMainWindow>

class QAction;
class QButtonGroup;
class QComboBox;
class QLabel;
class QScrollBar;
class QSpinBox;
class QSplitter;
class QToolButton;

namespace Rir {
class PitchEdit;
class PitchLabel;
class PosLabel;
}  // namespace Rir

#include "core/cantoviaview.h"
#include "pianorolledittool.h"
#include "model/pos.h"
#include "model/score.h"

namespace Cv {

struct Position;
class Note;
class NoteTweakerDialog;
class PianoItem;
class PianoKeyboard;
class PianoLevels;
class PianoLevelsChooser;
class PianoRuler;
class PianoView;
class Score;
class Seq;
class Staff;
class WaveView;

// The piano-roll editor of one staff: a window around the piano view with
// the keyboard at its left, the time ruler above and the levels lane
// below, tool bars for the edit settings and fields for the values of the
// selected notes. It is registered as a view of the staff's score so that
// the end of every command rebuilds its note displays, once, after the
// command. It owns the three locators (play position, loop in, loop out)
// that its parts draw, and follows the sequencer's play position.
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
    void heartBeat(Seq* seq);
    void writeSettings();
    void readSettings();

    PianoView* pianoView() const { return _pianoView; }
    PianoKeyboard* keyboard() const { return _keyboard; }
    PianoRuler* ruler() const { return _ruler; }
    PianoLevels* levels() const { return _levels; }
    PianoLevelsChooser* levelsChooser() const { return _levelsChooser; }
    NoteTweakerDialog* noteTweaker() const { return _noteTweaker; }
    WaveView* waveView() const { return _waveView; }
    QAction* waveAction() const { return _waveAction; }
    QSpinBox* velocityField() const { return _velocity; }
    QComboBox* veloTypeBox() const { return _veloType; }
    QSpinBox* onTimeField() const { return _onTime; }
    QSpinBox* lengthField() const { return _tickLen; }
    Rir::PitchEdit* pitchField() const { return _pitch; }
    QLabel* partLabel() const { return _partLabel; }
    const Pos& locator(int i) const { return _locators[i]; }

    // The edit settings of the tool bars, kept by the piano view.
    void setEditNoteLength(int len);
    void setEditNoteVoice(int voice);
    void setEditNoteDots(int dots, QToolButton* button);
    void setEditNoteTool(PianoRollEditTool tool);

    Element* elementNear(const QPointF&) override { return nullptr; }
    void dataChanged(const QRectF&) override {}
    void updateAll() override;
    void removeScore() override;
    void changeEditElement(Element*) override {}
    QCursor cursor() const override { return QCursor(); }
    void setCursor(const QCursor&) override {}
    void drawBackground(QPainter*, const QRectF&) override {}
    QRect geometry() const override { return QMainWindow::geometry(); }

public slots:
    void selectionChanged();
    void veloTypeChanged(int type);
    void velocityChanged(int value);
    void keyPressed(int pitch);
    void keyReleased(int pitch);
    // Sets the score's play position (0), loop in (1) or loop out (2).
    void moveLocator(int i, const Cv::Pos& pos);
    void cmd(QAction* a);
    void rangeChanged(int min, int max);
    void setXpos(int x);
    void showWaveView(bool show);
    void posChanged(Cv::POS pos, unsigned tick);
    void tickLenChanged(int value);
    void onTimeChanged(int value);
    void playlistChanged() {}
    // The score's selection changed elsewhere: shown after a rebuild.
    void changeSelection(Cv::SelState state);
    void handleAction(QAction* a);
    void showNoteTweaker();

private:
    void addToolBars();
    void addTweakToolBar();
    void buildCentralArea();
    void addClipboardActions();
    void updateSelection();
    void updateVelocity(Note* note);
    // The on-time or the length of the selected notes' tweak events.
    void changeTweakEvents(int value, bool onTime);
    void doUpdate();
    void bindViews();

    PianoView* _pianoView = nullptr;
    PianoKeyboard* _keyboard = nullptr;
    PianoLevels* _levels = nullptr;
    PianoLevelsChooser* _levelsChooser = nullptr;
    QScrollBar* _hbar = nullptr;
    Score* _staffScore = nullptr;
    Staff* _staff = nullptr;
    Position* _focused = nullptr;
    QLabel* _partLabel = nullptr;
    Rir::PitchEdit* _pitch = nullptr;
    QSpinBox* _velocity = nullptr;
    QSpinBox* _onTime = nullptr;
    QSpinBox* _tickLen = nullptr;
    Pos _locators[3];
    QComboBox* _barPattern = nullptr;
    QComboBox* _veloType = nullptr;
    QSpinBox* _subdiv = nullptr;
    QSpinBox* _tuplet = nullptr;
    Rir::PosLabel* _pos = nullptr;
    Rir::PitchLabel* _pitchLabel = nullptr;
    PianoRuler* _ruler = nullptr;
    QAction* _waveAction = nullptr;
    WaveView* _waveView = nullptr;
    QSplitter* _waveSplitter = nullptr;
    bool _updatePending = false;
    QList<QAction*> _forwardedActions;
    NoteTweakerDialog* _noteTweaker = nullptr;
    QButtonGroup* _dotsGroup = nullptr;
};

}  // namespace Cv

#endif
