/*
 * Builds the ambitus section in two passes: setupUi creates the widgets, puts them row by row into
 * the section's grid and gives the combo boxes empty items, then retranslateUi fills in the
 * visible text. The two passes meet only in the item indexes, so the item counts in the first must
 * match the text arrays in the second. The note names are the exception: they are added once with
 * their text and are not translated. No ambitus is read or written here.
 */
#include "inspectorambitusform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

namespace {

// "---", then every letter from double flat to double sharp.
void addNoteNames(QComboBox* cb)
{
    cb->setMaxVisibleItems(15);
    // 35 names and the dashes make 36 items, which fits within 40; QComboBox does not keep items
    // past this limit.
    cb->setMaxCount(40);
    cb->addItem("---");
    // The index is 1 + 5 * letter + alteration, both counted from 0: C natural is 1 + 0 + 2 = 3, G
    // sharp is 1 + 20 + 3 = 24 and B double sharp is the last, 35. No item carries user data, so a
    // new order here changes what an index means.
    const QString alterations[] = { "♭♭", "♭", "", "♯", "♯♯" };
    for (const char* letter : { "C", "D", "E", "F", "G", "A", "B" }) {
        for (const QString& a : alterations) {
            cb->addItem(QString(letter) + a);
        }
    }
}

}  // namespace

void InspectorAmbitusForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorAmbitus");
    int row = 0;
    // row is captured by reference, so the calls share one counter and their order is the order of
    // the rows on screen. The reference parameters let the lambda set the form's own pointers.
    auto combo = [this, &row](QLabel*& label, QComboBox*& cb, ResetButton*& rb, const char* name,
                              const char* resetName) {
        cb = new QComboBox(panel);
        cb->setObjectName(name);
        rb = reset(resetName);
        label = formRow(*this, row, cb, rb);
    };
    combo(noteHeadGroupLabel, noteHeadGroup, resetNoteHeadGroup, "noteHeadGroup", "resetNoteHeadGroup");
    for (int i = 0; i < 14; ++i) {
        noteHeadGroup->addItem(QString());
    }
    combo(noteHeadTypeLabel, noteHeadType, resetNoteHeadType, "noteHeadType", "resetNoteHeadType");
    for (int i = 0; i < 5; ++i) {
        noteHeadType->addItem(QString());
    }
    combo(directionLabel, direction, resetDirection, "direction", "resetDirection");
    for (int i = 0; i < 3; ++i) {
        direction->addItem(QString());
    }

    hasLine = formCheck(panel, "hasLine");
    resetHasLine = reset("resetHasLine");
    formCheckRow(*this, row, hasLine, resetHasLine);
    lineWidth = formDoubleSpin(panel, "lineWidth", 0.0, 10.0, 0.1);
    resetLineWidth = reset("resetLineWidth");
    labelLineWidth = formRow(*this, row, lineWidth, resetLineWidth, "labelLineWidth");
    // The whole thickness row follows the check box, its label and reset button included.
    QObject::connect(hasLine, &QCheckBox::toggled, labelLineWidth, &QWidget::setEnabled);
    QObject::connect(hasLine, &QCheckBox::toggled, lineWidth, &QWidget::setEnabled);
    QObject::connect(hasLine, &QCheckBox::toggled, resetLineWidth, &QWidget::setEnabled);

    // A note takes one row with two inputs side by side, so it gets a nested layout in column 1
    // instead of formRow, and it has no reset button.
    auto note = [this, &row](QLabel*& label, QHBoxLayout*& layout, QComboBox*& tpc, QSpinBox*& octave,
                             const char* tpcName, const char* octaveName) {
        label = new QLabel(panel);
        layout = new QHBoxLayout;
        layout->setSpacing(3);
        tpc = new QComboBox(panel);
        tpc->setObjectName(tpcName);
        addNoteNames(tpc);
        octave = formSpin(panel, octaveName, -1, 8);
        layout->addWidget(tpc);
        layout->addWidget(octave);
        label->setBuddy(tpc);
        gridLayout->addWidget(label, row, 0);
        gridLayout->addLayout(layout, row++, 1);
    };
    note(topNoteLabel, topLayout, topTpc, topOctave, "topTpc", "topOctave");
    note(bottomNoteLabel, bottomLayout, bottomTpc, bottomOctave, "bottomTpc", "bottomOctave");

    updateRange = new QPushButton(panel);
    updateRange->setObjectName("updateRange");
    gridLayout->addWidget(updateRange, row++, 0, 1, 3);
    // Comes last, because retranslateUi dereferences the widgets made above and sets text on items
    // that must already exist.
    retranslateUi(form);
}

void InspectorAmbitusForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorAmbitus", text); };
    form->setAccessibleName(tr("Ambitus Inspector"));
    title->setText(tr("Ambitus"));
    noteHeadGroupLabel->setText(tr("Head group:"));
    const char* groups[] = { "Normal", "Cross", "Diamond", "Triangle", "Slash", "XCircle", "Do",
                             "Re", "Mi", "Fa", "Sol", "La", "Ti", "Alt. Brevis" };
    // setItemText does nothing for an index without an item, so a name added here shows only when
    // setupUi adds an item for it too.
    for (int i = 0; i < 14; ++i) {
        noteHeadGroup->setItemText(i, tr(groups[i]));
    }
    noteHeadGroup->setAccessibleName(tr("Head group"));
    resetNoteHeadGroup->setAccessibleName(tr("Reset 'Head group' value"));
    noteHeadTypeLabel->setText(tr("Head type:"));
    const char* types[] = { "Auto", "Whole", "Half", "Quarter", "Breve" };
    for (int i = 0; i < 5; ++i) {
        noteHeadType->setItemText(i, tr(types[i]));
    }
    noteHeadType->setAccessibleName(tr("Head type"));
    resetNoteHeadType->setAccessibleName(tr("Reset 'Head type' value"));
    directionLabel->setText(tr("Direction:"));
    const char* directions[] = { "Upright", "Leaning Left", "Leaning Right" };
    for (int i = 0; i < 3; ++i) {
        direction->setItemText(i, tr(directions[i]));
    }
    direction->setAccessibleName(tr("Direction"));
    resetDirection->setAccessibleName(tr("Reset 'Direction' value"));
    hasLine->setText(tr("Has line"));
    resetHasLine->setAccessibleName(tr("Reset 'Has line' value"));
    labelLineWidth->setText(tr("Line thickness:"));
    lineWidth->setSuffix(tr("sp"));
    lineWidth->setAccessibleName(tr("Line thickness"));
    resetLineWidth->setAccessibleName(tr("Reset 'Line thickness' value"));
    topNoteLabel->setText(tr("Top note:"));
    topTpc->setAccessibleName(tr("Top note"));
    topOctave->setAccessibleName(tr("Top octave"));
    bottomNoteLabel->setText(tr("Bottom note:"));
    bottomTpc->setAccessibleName(tr("Bottom note"));
    bottomOctave->setAccessibleName(tr("Bottom octave"));
    updateRange->setText(tr("Match Staff"));
    updateRange->setToolTip(
        tr("Adjust the range of the ambitus to match the range of the notes that are currently on the staff."));
}

}  // namespace Cv
