#ifndef CV_UI_BEAMBASE_H
#define CV_UI_BEAMBASE_H

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QTreeWidget;
class QWidget;

namespace Cv {

// The beam form of the debugger: its flags, grow factors and chords and rests.
struct Ui_BeamBase {
    void setupUi(QWidget* form);

    QSpinBox* up = nullptr;
    QTreeWidget* elements = nullptr;
    QDoubleSpinBox* grow1 = nullptr;
    QDoubleSpinBox* grow2 = nullptr;
    QCheckBox* isGrace = nullptr;
    QCheckBox* cross = nullptr;
};

}  // namespace Cv

#endif
