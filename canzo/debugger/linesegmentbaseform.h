#ifndef CV_LINESEGMENTBASEFORM_H
#define CV_LINESEGMENTBASEFORM_H

class QComboBox;
class QDoubleSpinBox;
class QPushButton;
class QWidget;

namespace Cv {

// The line segment form of the debugger: the segment type, the end point
// and its user offset, and the jump to the line.
struct LineSegmentBaseForm {
    void setupUi(QWidget* form);

    QComboBox* segmentType = nullptr;
    QDoubleSpinBox* pos2x = nullptr;
    QDoubleSpinBox* pos2y = nullptr;
    QDoubleSpinBox* offset2x = nullptr;
    QDoubleSpinBox* offset2y = nullptr;
    QPushButton* lineButton = nullptr;
};

}  // namespace Cv

#endif
