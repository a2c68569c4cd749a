// The forms of the debugger's views of frames, brackets, bar lines, clefs,
// key and time signatures.

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>

#include "debugforms.h"
#include "barlinebaseform.h"
#include "boxbaseform.h"
#include "bracketform.h"
#include "clefform.h"
#include "keysigform.h"
#include "timesigform.h"

namespace Cv {

using namespace DebugForm;

// Makes the boxes first and then places them from a table of label and box pairs. The grid is
// installed on the group box, so the widgets added to it become its children and are deleted with
// it; the struct just keeps plain pointers.
void BoxBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("BoxBase");
    QGroupBox* box = groupBox(form, "Box");
    auto grid = new QGridLayout(box);
    // The eight boxes share one range. A spin box clamps what it is given, so a value of 120000
    // would be shown as 99999.
    auto value = [box](const char* name) { return doubleSpinBox(box, name, -99999, 99999, false, true); };
    width = value("width");
    height = value("height");
    topGap = value("topGap");
    bottomGap = value("bottomGap");
    leftMargin = value("leftMargin");
    rightMargin = value("rightMargin");
    topMargin = value("topMargin");
    bottomMargin = value("bottomMargin");
    // The table copies the pointers, so it must come after the assignments above. A box that is
    // created later would enter the table with whatever its field held before.
    const std::pair<const char*, QDoubleSpinBox*> rows[3][4] = {
        { { "width:", width }, { "height:", height }, { nullptr, nullptr }, { nullptr, nullptr } },
        { { "topGap:", topGap }, { "bottomGap:", bottomGap }, { nullptr, nullptr }, { nullptr, nullptr } },
        { { "leftMargin:", leftMargin }, { "rightMargin:", rightMargin }, { "topMargin:", topMargin },
          { "bottomMargin:", bottomMargin } },
    };
    for (int r = 0; r < 3; ++r) {
        // The loop leaves a row at its first null label, so empty slots must stand at the end of a
        // row: the first row places width and height and stops at c = 2.
        for (int c = 0; c < 4 && rows[r][c].first; ++c) {
            // Each pair takes two grid columns. The bottom margin, at r = 2 and c = 3, gets its
            // label in column 6 and its box in column 7.
            grid->addWidget(label(box, rows[r][c].first), r, c * 2);
            grid->addWidget(rows[r][c].second, r, c * 2 + 1);
        }
    }
}

void BracketForm::setupUi(QWidget* form)
{
    form->setObjectName("Bracket");
    QGroupBox* box = groupBox(form, "Bracket");
    auto grid = new QGridLayout(box);
    // The lower limit of -1 lets a symbol number of -1 be shown as it is; with a limit of 0 it
    // would be clamped and look like symbol 0.
    braceSymbol = spinBox(box, "braceSymbol", -1, 99999, true, true);
    type = spinBox(box, "type", 0, 99999, true, true);
    firstStaff = spinBox(box, "firstStaff");
    lastStaff = spinBox(box, "lastStaff");
    column = spinBox(box, "column");
    span = spinBox(box, "span");
    // These four are made with the helper's default range and flags, and are then locked against
    // typing together. The loop has to follow their creation, since it copies the pointers into
    // its list.
    for (QSpinBox* b : { firstStaff, lastStaff, column, span }) {
        b->setReadOnly(true);
    }
    magx = doubleSpinBox(box, "magx");
    magx->setReadOnly(true);
    addRow(grid, "braceSymbol", braceSymbol);
    addRow(grid, "type", type);
    addRow(grid, "firstStaff", firstStaff);
    addRow(grid, "lastStaff", lastStaff);
    addRow(grid, "column", column);
    addRow(grid, "span", span);
    addRow(grid, "magx", magx);
}

// Lays the four values out as two rows of two label and box pairs, so columns 0 and 2 hold labels
// and columns 1 and 3 hold boxes. The ranges start at 0, and a smaller value would be shown as 0.
void BarLineBaseForm::setupUi(QWidget* form)
{
    form->setObjectName("BarLineBase");
    QGroupBox* box = groupBox(form, "BarLine");
    auto grid = new QGridLayout(box);
    subType = spinBox(box, "subType", 0, 999999, true, false);
    span = spinBox(box, "span", 0, 999999, true, false);
    spanFrom = spinBox(box, "spanFrom", 0, 999999, true, false);
    spanTo = spinBox(box, "spanTo", 0, 999999, true, false);
    grid->addWidget(label(box, "barLineType:"), 0, 0);
    grid->addWidget(subType, 0, 1);
    grid->addWidget(label(box, "staffSpan:"), 0, 2);
    grid->addWidget(span, 0, 3);
    grid->addWidget(label(box, "spanFrom:"), 1, 0);
    grid->addWidget(spanFrom, 1, 1);
    grid->addWidget(label(box, "spanTo:"), 1, 2);
    grid->addWidget(spanTo, 1, 3);
}

// The first row holds three label and box pairs over six columns, and the check boxes go in the
// row below. The three spin boxes take clef types as plain numbers, which ClefView casts from the
// enum.
void ClefForm::setupUi(QWidget* form)
{
    form->setObjectName("Clef");
    QGroupBox* box = groupBox(form, "Clef");
    auto grid = new QGridLayout(box);
    clefType = spinBox(box, "clefType", -1, 999999, true, false);
    concertClef = spinBox(box, "concertClef", -1, 999999, true, false);
    transposingClef = spinBox(box, "transposingClef", -1, 99999, true, false);
    // Qt shows the special text in place of the number when a box stands at its minimum. The text
    // therefore depends on the lower limit of -1 given above: with a minimum of 0, the word would
    // appear for clef type 0 instead.
    for (QSpinBox* b : { clefType, concertClef, transposingClef }) {
        // -1 is the invalid clef type
        b->setSpecialValueText("invalid");
    }
    grid->addWidget(label(box, "ClefType:"), 0, 0);
    grid->addWidget(clefType, 0, 1);
    grid->addWidget(label(box, "ConcertClef:"), 0, 2);
    grid->addWidget(concertClef, 0, 3);
    grid->addWidget(label(box, "TransposingClef"), 0, 4);
    grid->addWidget(transposingClef, 0, 5);
    small = checkBox(box, "small", "small");
    showCourtesy = checkBox(box, "showCourtesy", "showCourtesy");
    // Each check box spans two columns, which keeps its caption from widening the label column
    // above.
    grid->addWidget(small, 1, 0, 1, 2);
    grid->addWidget(showCourtesy, 1, 2, 1, 2);
}

void KeySigForm::setupUi(QWidget* form)
{
    form->setObjectName("KeySig");
    QGroupBox* box = groupBox(form, "KeySig");
    auto grid = new QGridLayout(box);
    showCourtesySig = checkBox(box, "showCourtesySig", "showCourtesySig");
    grid->addWidget(showCourtesySig, 0, 0, 1, 2);
    // The range runs below zero because KeySigView writes the key as a signed number here: a key
    // of -3 is shown as -3.
    accidentalType = spinBox(box, "accidentalType", -99, 99, true, false);
    naturalType = spinBox(box, "naturalType");
    naturalType->setReadOnly(true);
    grid->addWidget(label(box, "accidentalType"), 1, 0);
    grid->addWidget(accidentalType, 1, 1);
    grid->addWidget(label(box, "naturalType"), 1, 2);
    grid->addWidget(naturalType, 1, 3);
    // Three separate check boxes and not one choice, since KeySigView works out each of them on
    // its own and more than one may be ticked.
    custom = checkBox(box, "custom", "custom");
    atonal = checkBox(box, "atonal", "atonal");
    invalid = checkBox(box, "invalid", "invalid");
    grid->addWidget(custom, 2, 0);
    grid->addWidget(atonal, 2, 1);
    grid->addWidget(invalid, 2, 2);
}

// The three rows below the check box share one pattern: a label in column 0, the upper part in
// column 1 and the lower part in column 2. The text, the signature and the stretch can so be
// compared column by column.
void TimeSigForm::setupUi(QWidget* form)
{
    form->setObjectName("TimeSig");
    QGroupBox* box = groupBox(form, "TimeSig");
    auto grid = new QGridLayout(box);
    showCourtesySig = checkBox(box, "showCourtesySig", "showCourtesySig");
    grid->addWidget(showCourtesySig, 0, 0, 1, 3);
    // The line edits are created directly and not through a helper, so their object names are set
    // by hand here.
    numeratorString = new QLineEdit(box);
    numeratorString->setObjectName("numeratorString");
    denominatorString = new QLineEdit(box);
    denominatorString->setObjectName("denominatorString");
    grid->addWidget(label(box, "text"), 1, 0);
    grid->addWidget(numeratorString, 1, 1);
    grid->addWidget(denominatorString, 1, 2);
    numerator = spinBox(box, "numerator", 0, 9999, false, true);
    // The denominators start at 1 and the numerators at 0. A denominator of 0 would be clamped and
    // shown as 1.
    denominator = spinBox(box, "denominator", 1, 9999, false, true);
    grid->addWidget(label(box, "sig"), 2, 0);
    grid->addWidget(numerator, 2, 1);
    grid->addWidget(denominator, 2, 2);
    numeratorStretch = spinBox(box, "numeratorStretch", 0, 9999, false, true);
    denominatorStretch = spinBox(box, "denominatorStretch", 1, 9999, false, true);
    grid->addWidget(label(box, "stretch"), 3, 0);
    grid->addWidget(numeratorStretch, 3, 1);
    grid->addWidget(denominatorStretch, 3, 2);
}

}  // namespace Cv
