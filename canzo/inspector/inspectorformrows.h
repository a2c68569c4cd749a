#ifndef CV_INSPECTORFORMROWS_H
#define CV_INSPECTORFORMROWS_H

// Row builders of the forms written in code: a labelled value widget, a
// check box across the label and value columns, a separator line, each
// with its reset button in the third column.

class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QSpinBox;
class QWidget;

namespace Cv {

class ResetButton;
struct InspectorSectionForm;

QDoubleSpinBox* formDoubleSpin(QWidget* parent, const char* name, double min, double max, double step);
QSpinBox* formSpin(QWidget* parent, const char* name, int min, int max);
QCheckBox* formCheck(QWidget* parent, const char* name);

// The label (named when a name is given), the widget and the reset button
// (none when null) on the next row; the label is the widget's buddy.
QLabel* formRow(InspectorSectionForm& s, int& row, QWidget* w, ResetButton* r, const char* labelName = nullptr);
// A check box over span columns, its reset button in the third.
void formCheckRow(InspectorSectionForm& s, int& row, QCheckBox* cb, ResetButton* r, int span = 2);
// A horizontal separator over all three columns.
QFrame* formLine(InspectorSectionForm& s, int& row, const char* name);

}  // namespace Cv

#endif
