#ifndef CV_UI_TIEBASE_H
#define CV_UI_TIEBASE_H

class QPushButton;
class QWidget;

namespace Cv {

// The tie form of the debugger: jumps to the tie's two notes.
struct Ui_TieBase {
    void setupUi(QWidget* form);

    QPushButton* startNote = nullptr;
    QPushButton* endNote = nullptr;
};

}  // namespace Cv

#endif
