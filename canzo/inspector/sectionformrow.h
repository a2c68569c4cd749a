#ifndef CV_SECTIONFORMROW_H
#define CV_SECTIONFORMROW_H

class QComboBox;
class QLabel;
class QWidget;

namespace Cv {

class ResetButton;
struct InspectorSectionForm;

// Puts a row into line r of a section's body: a label that is the widget's
// buddy, the widget and, when resetName is given, a reset button so named.
void addSectionRow(InspectorSectionForm& s, int r, QLabel*& label, QWidget* w, ResetButton** rb = nullptr,
                   const char* resetName = nullptr);
// A combo box of the section's body, named.
QComboBox* sectionCombo(const InspectorSectionForm& s, const char* name);

}  // namespace Cv

#endif
