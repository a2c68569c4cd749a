#ifndef CV_BEAMBASEFORM_H
#define CV_BEAMBASEFORM_H

class QCheckBox;
class QDoubleSpinBox;
class QSpinBox;
class QTreeWidget;
class QWidget;

namespace Cv {

// The beam form of the debugger: its flags, grow factors and chords and rests.
struct BeamBaseForm {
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
