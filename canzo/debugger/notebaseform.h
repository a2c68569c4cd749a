#ifndef CV_NOTEBASEFORM_H
#define CV_NOTEBASEFORM_H

class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QListWidget;
class QPushButton;
class QSpinBox;
class QWidget;

namespace Cv {

// The note form of the debugger: pitches, line, tuning, string and fret,
// the play events, the attached elements and the jumps to ties,
// accidental and dots. Every box is read-only.
struct NoteBaseForm {
    void setupUi(QWidget* form);

    QSpinBox* pitch = nullptr;
    QSpinBox* head = nullptr;
    QListWidget* noteEvents = nullptr;
    QSpinBox* epitch = nullptr;
    QSpinBox* tpc1 = nullptr;
    QSpinBox* velo = nullptr;
    QSpinBox* tpc2 = nullptr;
    QSpinBox* headGroup = nullptr;
    QListWidget* fingering = nullptr;
    QSpinBox* line = nullptr;
    QPushButton* tieFor = nullptr;
    QDoubleSpinBox* tuning = nullptr;
    QPushButton* tieBack = nullptr;
    QSpinBox* subchannel = nullptr;
    QPushButton* accidental = nullptr;
    QSpinBox* string = nullptr;
    QSpinBox* fret = nullptr;
    QPushButton* dot1 = nullptr;
    QPushButton* dot2 = nullptr;
    QPushButton* dot3 = nullptr;
    QPushButton* dot4 = nullptr;
    QCheckBox* mirror = nullptr;
    QCheckBox* hidden = nullptr;
    QComboBox* userMirror = nullptr;
};

}  // namespace Cv

#endif
