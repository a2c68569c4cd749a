#ifndef CV_TIESEGMENTFORM_H
#define CV_TIESEGMENTFORM_H

class QDoubleSpinBox;
class QPushButton;
class QWidget;

namespace Cv {

// The tie segment form of the debugger: position and offset of four of
// the segment's grips, one row each, and the jump to its tie.
struct TieSegmentForm {
    void setupUi(QWidget* form);

    // rows UP1 to UP4 (grips 0, 2, 4 and 1); columns position x and y, offset x and y
    QDoubleSpinBox* grips[4][4] = {};
    QPushButton* slurTie = nullptr;
};

}  // namespace Cv

#endif
