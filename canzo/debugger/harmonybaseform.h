#ifndef CV_HARMONYBASEFORM_H
#define CV_HARMONYBASEFORM_H

class QCheckBox;
class QLineEdit;
class QSpinBox;
class QTableWidget;
class QWidget;

namespace Cv {

// The chord-symbol form of the debugger: parentheses, root and bass, the
// chord description and the degrees.
struct HarmonyBaseForm {
    void setupUi(QWidget* form);

    QCheckBox* leftParen = nullptr;
    QCheckBox* rightParen = nullptr;
    QSpinBox* rootTpc = nullptr;
    QLineEdit* rootName = nullptr;
    QSpinBox* bassTpc = nullptr;
    QLineEdit* bassName = nullptr;
    QSpinBox* chordId = nullptr;
    QLineEdit* chordName = nullptr;
    QLineEdit* userName = nullptr;
    QTableWidget* degreeTab = nullptr;
};

}  // namespace Cv

#endif
