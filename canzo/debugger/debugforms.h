#ifndef CV_DEBUGFORMS_H
#define CV_DEBUGFORMS_H

// Small makers of the debugger's form widgets, and the address text that
// the debugger's labels and lists show.

#include <initializer_list>
#include <utility>

#include <QString>
#include <QStringList>
#include <QtGlobal>

class QCheckBox;
class QDoubleSpinBox;
class QGridLayout;
class QGroupBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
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
QPushButton* pushButton(QWidget* parent, const char* name, const char* text);
QLineEdit* lineEdit(QWidget* parent, const char* name, bool readOnly);
QListWidget* listWidget(QWidget* parent, const char* name);
// A combo box holding the entries, each without data.
QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& entries);
// A tree list with the column headers.
QTreeWidget* treeList(QWidget* parent, const char* name, const QStringList& headers);
QTreeWidget* treeList(QWidget* parent, const char* name, const char* first, const char* second);

// An entry at the end of a list of related elements: the element's address
// as its text, the element in the user role.
void addAddressEntry(QListWidget* list, const void* element);

// A caption and a field in the next row of a two-column grid.
void addRow(QGridLayout* grid, const char* caption, QWidget* field);
// Captions and fields side by side in a row of a grid, each pair in two
// columns; a field without caption leaves its caption's column empty.
void addFields(QGridLayout* grid, int row, std::initializer_list<std::pair<const char*, QWidget*>> fields);

}  // namespace DebugForm
}  // namespace Cv

#endif
