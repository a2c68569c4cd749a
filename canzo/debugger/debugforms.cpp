/*
 * Makes the child widgets of the debugger's forms and turns element addresses into text. The
 * widget makers create their widget under the given parent, which owns and deletes it, so callers
 * keep the returned pointer only for access. Placing a widget is a separate step: addRow and
 * addFields put finished fields into a grid and make captions under the field's own parent, so a
 * field needs its parent first.
 */
#include "debugforms.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSpinBox>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace Cv {
namespace DebugForm {

QString address(quintptr a, int width)
{
    // The width is a minimum: 255 in a width of 4 gives two blanks and "ff", while a longer number
    // is not cut.
    return QString("%1").arg(a, width, 16, QChar(' '));
}

QString address(const void* p, int width)
{
    // The cast selects the integer overload; passing p itself would make this function call itself
    // without end.
    return address(quintptr(p), width);
}

QGroupBox* groupBox(QWidget* form, const char* title)
{
    // Passing the form installs the layout on it, and a widget holds just one layout, so this is
    // called once per form.
    auto layout = new QVBoxLayout(form);
    layout->setContentsMargins(0, 0, 0, 0);
    auto box = new QGroupBox(QString::fromLatin1(title), form);
    layout->addWidget(box);
    return box;
}

namespace {

// Sets what integer and double boxes share through their base class. The range is not part of that
// base, so the makers set it themselves. Read-only stops the user's typing and stepping, not
// setValue().
void setUpBox(QAbstractSpinBox* b, const char* name, bool readOnly, bool arrows)
{
    b->setObjectName(QString::fromLatin1(name));
    b->setReadOnly(readOnly);
    if (!arrows) {
        b->setButtonSymbols(QAbstractSpinBox::NoButtons);
    }
}

}  // namespace

QSpinBox* spinBox(QWidget* parent, const char* name)
{
    auto b = new QSpinBox(parent);
    setUpBox(b, name, false, true);
    return b;
}

QSpinBox* spinBox(QWidget* parent, const char* name, int min, int max, bool readOnly, bool arrows)
{
    auto b = new QSpinBox(parent);
    setUpBox(b, name, readOnly, arrows);
    // The box starts at 0 and is clamped here: a range of 1 to 10 makes it start at 1.
    b->setRange(min, max);
    return b;
}

QDoubleSpinBox* doubleSpinBox(QWidget* parent, const char* name)
{
    auto b = new QDoubleSpinBox(parent);
    setUpBox(b, name, false, true);
    return b;
}

QDoubleSpinBox* doubleSpinBox(QWidget* parent, const char* name, double min, double max, bool readOnly,
                              bool arrows)
{
    auto b = new QDoubleSpinBox(parent);
    setUpBox(b, name, readOnly, arrows);
    // The bounds are rounded to the box's decimals, two by default, so a minimum of 0.001 becomes
    // 0.00.
    b->setRange(min, max);
    return b;
}

QCheckBox* checkBox(QWidget* parent, const char* name, const char* text)
{
    auto b = new QCheckBox(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLabel* label(QWidget* parent, const char* text, const char* name)
{
    auto l = new QLabel(QString::fromLatin1(text), parent);
    if (name) {
        l->setObjectName(QString::fromLatin1(name));
    }
    return l;
}

QPushButton* pushButton(QWidget* parent, const char* name, const char* text)
{
    auto b = new QPushButton(QString::fromLatin1(text), parent);
    b->setObjectName(QString::fromLatin1(name));
    return b;
}

QLineEdit* lineEdit(QWidget* parent, const char* name, bool readOnly)
{
    auto e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(readOnly);
    return e;
}

QListWidget* listWidget(QWidget* parent, const char* name)
{
    auto l = new QListWidget(parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

QComboBox* comboBox(QWidget* parent, const char* name, const QStringList& entries)
{
    auto b = new QComboBox(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->addItems(entries);
    return b;
}

QTreeWidget* treeList(QWidget* parent, const char* name, const QStringList& headers)
{
    auto t = new QTreeWidget(parent);
    t->setObjectName(QString::fromLatin1(name));
    t->setColumnCount(headers.size());
    t->setHeaderLabels(headers);
    return t;
}

QTreeWidget* treeList(QWidget* parent, const char* name, const char* first, const char* second)
{
    return treeList(parent, name, QStringList { QString::fromLatin1(first), QString::fromLatin1(second) });
}

void addAddressEntry(QListWidget* list, const void* element)
{
    // The item is made without a list; addItem appends it and hands its ownership to the list.
    auto item = new QListWidgetItem(address(element));
    // Readers must ask the variant for a void*, the type stored here. The list does not own the
    // element and does not notice its deletion.
    item->setData(Qt::UserRole, QVariant::fromValue(const_cast<void*>(element)));
    list->addItem(item);
}

void addRow(QGridLayout* grid, const char* caption, QWidget* field)
{
    // Read once, before the caption is added: the caption makes the grid grow, and a second
    // reading would put the field one row lower.
    const int row = grid->rowCount();
    grid->addWidget(label(field->parentWidget(), caption), row, 0);
    grid->addWidget(field, row, 1);
}

void addFields(QGridLayout* grid, int row, std::initializer_list<std::pair<const char*, QWidget*>> fields)
{
    int column = 0;
    for (const auto& f : fields) {
        if (f.first) {
            grid->addWidget(label(f.second->parentWidget(), f.first), row, column);
        }
        grid->addWidget(f.second, row, column + 1);
        // Advances even without a caption, so the fields of several rows stay aligned: the third
        // pair is in columns 4 and 5.
        column += 2;
    }
}

}  // namespace DebugForm
}  // namespace Cv
