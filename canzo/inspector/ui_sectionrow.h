#ifndef CV_UI_SECTIONROW_H
#define CV_UI_SECTIONROW_H

class QComboBox;
class QLabel;
class QWidget;

namespace Cv {

class ResetButton;
struct Ui_InspectorSection;

// Puts a row into line r of a section's body: a label that is the widget's
// buddy, the widget and, when resetName is given, a reset button so named.
void addSectionRow(Ui_InspectorSection& s, int r, QLabel*& label, QWidget* w, ResetButton** rb = nullptr,
                   const char* resetName = nullptr);
// A combo box of the section's body, named.
QComboBox* sectionCombo(const Ui_InspectorSection& s, const char* name);

}  // namespace Cv

#endif
