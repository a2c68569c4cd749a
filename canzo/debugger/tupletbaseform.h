#ifndef CV_TUPLETBASEFORM_H
#define CV_TUPLETBASEFORM_H

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTreeWidget;
class QWidget;

namespace Cv {

// The tuplet form of the debugger: lengths and ratio, its elements, the
// jumps to its number and to the tuplet around it, its direction.
struct TupletBaseForm {
    void setupUi(QWidget* form);

    QLineEdit* duration = nullptr;
    QLabel* baseLen = nullptr;
    QSpinBox* ratioZ = nullptr;
    QSpinBox* ratioN = nullptr;
    QTreeWidget* elements = nullptr;
    QPushButton* number = nullptr;
    QPushButton* tuplet = nullptr;
    QComboBox* direction = nullptr;
    QCheckBox* isUp = nullptr;
};

}  // namespace Cv

#endif
