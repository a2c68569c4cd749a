#ifndef CV_DEBUGFORMS_H
#define CV_DEBUGFORMS_H

// Small makers of the debugger's form widgets, and the address text that
// the debugger's labels and lists show.

#include <QString>
#include <QtGlobal>

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QLabel;
class QSpinBox;
class QTreeWidget;
class QWidget;

namespace Cv {
namespace DebugForm {

// An address in lower-case hexadecimal without prefix, right-aligned with
// blanks in a field of at least width characters.
QString address(quintptr a, int width = 0);
QString address(const void* p, int width = 0);

// The form's group box with the given title, filling the widget.
QGroupBox* groupBox(QWidget* form, const char* title);

// A spin box; without a range given it keeps the toolkit's 0 to 99.
QSpinBox* spinBox(QWidget* parent, const char* name);
QSpinBox* spinBox(QWidget* parent, const char* name, int min, int max, bool readOnly, bool arrows);
QDoubleSpinBox* doubleSpinBox(QWidget* parent, const char* name);
QDoubleSpinBox* doubleSpinBox(QWidget* parent, const char* name, double min, double max, bool readOnly,
                              bool arrows);
QCheckBox* checkBox(QWidget* parent, const char* name, const char* text);
QLabel* label(QWidget* parent, const char* text, const char* name = nullptr);
// A tree list with the two column headers.
QTreeWidget* treeList(QWidget* parent, const char* name, const char* first, const char* second);

// A caption and a field in the next row of a two-column grid.
void addRow(QGridLayout* grid, const char* caption, QWidget* field);

}  // namespace DebugForm
}  // namespace Cv

#endif
