#ifndef CV_CHORDBASEFORM_H
#define CV_CHORDBASEFORM_H

class QCheckBox;
class QComboBox;
class QListWidget;
class QPushButton;
class QWidget;

namespace Cv {

// The chord form of the debugger: the jumps to the chord's parts, its
// flags and stem direction, and the lists of its notes, ledger lines,
// grace chords and attached elements.
struct ChordBaseForm {
    void setupUi(QWidget* form);

    QPushButton* hookButton = nullptr;
    QPushButton* stemButton = nullptr;
    QPushButton* stemSlashButton = nullptr;
    QPushButton* arpeggioButton = nullptr;
    QPushButton* tremoloButton = nullptr;
    QCheckBox* graceNote = nullptr;
    QCheckBox* userPlayEvents = nullptr;
    QCheckBox* endsGlissando = nullptr;
    QComboBox* stemDirection = nullptr;
    QListWidget* notes = nullptr;
    QListWidget* helplineList = nullptr;
    QListWidget* graceChords1 = nullptr;
    QListWidget* graceChords2 = nullptr;
    QListWidget* elements = nullptr;
};

}  // namespace Cv

#endif
