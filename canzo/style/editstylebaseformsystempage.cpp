// The style dialog's page "System": brackets and braces, and the dividers
// between systems, each side a checkable group that disables its fields.

#include "editstylebaseform.h"

#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

// Fills PageSystem from top to bottom with two group boxes, each driven by a local table and a
// loop. A table row holds the texts, the object name and the addresses of the form's member
// pointers, and the loop creates the widgets and stores them through those addresses. The members
// can therefore be used only after this has run. A stretch at the end takes the spare height and
// keeps both groups at the top.
void EditStyleBaseForm::setupSystemPage()
{
    auto page = new QVBoxLayout(PageSystem);
    groupBox_systemBrackets = titled<QGroupBox>(PageSystem, "groupBox_systemBrackets",
                                                QT_TRANSLATE_NOOP("EditStyleBase", "System Brackets"));
    auto brackets = new QGridLayout(groupBox_systemBrackets);
    // box is the address of a member pointer, because the member gets its widget only in the loop.
    // row and col give the label's cell and the field goes to col + 1, so "Brace distance:" at 1,
    // 2 has its field at 1, 3.
    struct Row {
        const char* text;
        const char* name;
        double min, max, step;
        QDoubleSpinBox** box;
        int row, col;
    };
    const Row bracketRows[] = {
        { QT_TRANSLATE_NOOP("EditStyleBase", "Bracket thickness:"), "bracketWidth", -1000.0, 1000.0, 0.1,
          &bracketWidth, 0, 0 },
        { QT_TRANSLATE_NOOP("EditStyleBase", "Bracket distance:"), "bracketDistance", -1000.0, 1000.0, 0.1,
          &bracketDistance, 1, 0 },
        { QT_TRANSLATE_NOOP("EditStyleBase", "Brace thickness:"), "akkoladeWidth", 0.0, 99.99, 1.0, &akkoladeWidth, 0,
          2 },
        { QT_TRANSLATE_NOOP("EditStyleBase", "Brace distance:"), "akkoladeBarDistance", 0.0, 99.99, 1.0,
          &akkoladeBarDistance, 1, 2 },
    };
    for (const Row& r : bracketRows) {
        *r.box = lengthBox(groupBox_systemBrackets, r.name, r.min, r.max, r.step, 2);
        // The label is given the field it belongs to, so *r.box must be assigned first.
        brackets->addWidget(label(groupBox_systemBrackets, r.text, *r.box), r.row, r.col);
        brackets->addWidget(*r.box, r.row, r.col + 1);
    }
    page->addWidget(groupBox_systemBrackets);

    groupBox_systemDividers = titled<QGroupBox>(PageSystem, "groupBox_systemDividers",
                                                QT_TRANSLATE_NOOP("EditStyleBase", "System Dividers"));
    auto dividers = new QVBoxLayout(groupBox_systemDividers);
    struct Side {
        const char* title;
        const char* name;
        QGroupBox** box;
        QComboBox** sym;
        QDoubleSpinBox** x;
        QDoubleSpinBox** y;
    };
    const Side sides[] = {
        { QT_TRANSLATE_NOOP("EditStyleBase", "Left"), "dividerLeft", &dividerLeft, &dividerLeftSym, &dividerLeftX,
          &dividerLeftY },
        { QT_TRANSLATE_NOOP("EditStyleBase", "Right"), "dividerRight", &dividerRight, &dividerRightSym,
          &dividerRightX, &dividerRightY },
    };
    for (const Side& s : sides) {
        QGroupBox* box = titled<QGroupBox>(groupBox_systemDividers, s.name, s.title);
        box->setCheckable(true);
        // setChecked has an effect only on a checkable group, and a group made checkable starts
        // out checked, so this call has to follow setCheckable.
        box->setChecked(false);
        *s.box = box;
        auto grid = new QGridLayout(box);
        // Prefix for the field names: "dividerLeft" gives "dividerLeftSym", "dividerLeftX" and
        // "dividerLeftY".
        const QString name = QString::fromLatin1(s.name);
        *s.sym = namedWidget<QComboBox>(box, (name + "Sym").toLatin1().constData());
        *s.x = lengthBox(box, (name + "X").toLatin1().constData(), -99.0, 99.99, 1.0, 2);
        *s.y = lengthBox(box, (name + "Y").toLatin1().constData(), -99.0, 99.99, 1.0, 2);
        grid->addWidget(label(box, QT_TRANSLATE_NOOP("EditStyleBase", "Symbol:"), *s.sym), 0, 0, 2, 1);
        grid->addWidget(*s.sym, 0, 1, 2, 1);
        grid->addWidget(label(box, QT_TRANSLATE_NOOP("EditStyleBase", "Horizontal offset:"), *s.x), 0, 2);
        grid->addWidget(*s.x, 0, 3);
        grid->addWidget(label(box, QT_TRANSLATE_NOOP("EditStyleBase", "Vertical offset:"), *s.y), 1, 2);
        grid->addWidget(*s.y, 1, 3);
        dividers->addWidget(box);
    }
    page->addWidget(groupBox_systemDividers);
    page->addStretch();
}

}  // namespace Cv
