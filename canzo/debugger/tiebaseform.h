#ifndef CV_TIEBASEFORM_H
#define CV_TIEBASEFORM_H

class QPushButton;
class QWidget;

namespace Cv {

// The tie form of the debugger: jumps to the tie's two notes.
struct TieBaseForm {
    void setupUi(QWidget* form);

    QPushButton* startNote = nullptr;
    QPushButton* endNote = nullptr;
};

}  // namespace Cv

#endif
