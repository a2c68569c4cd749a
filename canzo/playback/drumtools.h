#ifndef CV_DRUMTOOLS_H
#define CV_DRUMTOOLS_H

#include <QDockWidget>

class QLabel;
class QScrollArea;
class QToolButton;

namespace Cv {

class Chord;
class Drumset;
class Palette;
class Score;
class Staff;

// The drum input dock: the drums of the staff's drum set as a palette of
// small chords; a click chooses the drum for note input and sounds it.
class DrumTools : public QDockWidget
{
    Q_OBJECT

public:
    explicit DrumTools(QWidget* parent = nullptr);

    // A quarter chord of the palette score with the drum's head on its
    // line, stem and voice, as the palette cell of the drum shows it.
    static Chord* drumCellChord(const Drumset* ds, int pitch);

    // Rebuilds the palette when any of the three changed.
    void setDrumset(Score* s, Staff* st, const Drumset* ds);
    void updateDrumset(const Drumset* ds);
    // The pitch of the chosen drum; -1 for none.
    int selectedDrumNote();

    Score* score() const { return _score; }
    Staff* staff() const { return _staff; }
    const Drumset* drumset() const { return _drumset; }
    Palette* drumPalette() const { return _drumPalette; }
    QToolButton* editButton() const { return _editButton; }
    QLabel* pitchName() const { return _pitchName; }

protected:
    void changeEvent(QEvent* event) override;

private slots:
    void drumNoteSelected(int index);
    void editDrumset();

private:
    void retranslate();
    // Cells wide enough for a shortcut letter beside the drum's chord and
    // high enough for the chords above and below the staff, and the dock
    // high enough for a row of them.
    void fitCells();

    Score* _score = nullptr;
    Staff* _staff = nullptr;
    Palette* _drumPalette = nullptr;
    QToolButton* _editButton = nullptr;
    QLabel* _pitchName = nullptr;
    const Drumset* _drumset = nullptr;
    QScrollArea* _scrollArea = nullptr;
};

}  // namespace Cv

#endif
