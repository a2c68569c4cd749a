// The style dialog's pages "Measure" and "Barlines": rows of a label, a
// length box and its reset button.

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

// One table entry that setupMeasurePages() turns into a grid row: label in column 0, box in column
// 1, reset button in column 2. The form's fields are named by pointers to members, so the constant
// tables exist apart from any form and widgets come into being only when a loop applies an entry
// to this. A new length needs its two fields in the form and one entry here.
struct StyleLengthRow {
    const char* text;
    const char* name;
    const char* resetName;
    // There is no maximum in the entry: both loops pass 99.99, so a length with another upper
    // limit needs one more field here.
    double min;
    // Keep the step no finer than the decimals, because the spin box rounds its value to them: a
    // step of 0.01 with 1 decimal would turn 0.50 into 0.51 and round it straight back.
    double step;
    int decimals;
    bool spatium;
    // A pointer to a member, not to a widget: this->*r.box = box stores the new box in that field
    // of the form being set up.
    QDoubleSpinBox* EditStyleBaseForm::*box;
    QToolButton* EditStyleBaseForm::*reset;
    // Rows of one number form a block, and a change of number from one row to the next draws a
    // line. Numbers are only tested for being different, so the rows of a block must stand
    // together: 4, 5, 4 would give two lines and two blocks numbered 4.
    int section;
    // Left out of an entry it stays null, and the button then takes the row's text. The measure
    // spacing row sets it, so its button names "Spacing" without the hint "(1=tight)".
    const char* resetLabel = nullptr;  // the label the reset button names, when not the row's
};

// An entry for a check box with its reset button. There is no separate label: text is the caption
// of the box and also what the reset button names.
struct StyleCheckRow {
    const char* text;
    const char* name;
    const char* resetName;
    QCheckBox* EditStyleBaseForm::*box;
    QToolButton* EditStyleBaseForm::*reset;
};

using U = EditStyleBaseForm;

// The order here is the order on the page. The 21 entries fall into sections 1 to 9, and the first
// entry must keep section 1, the value the loop starts from. QT_TRANSLATE_NOOP only marks a
// literal for extraction and yields it unchanged, so the table holds source texts, and their
// context must be the one used for looking up translations.
const StyleLengthRow measureRows[] = {
    { QT_TRANSLATE_NOOP("EditStyleBase", "Minimum measure width:"), "minMeasureWidth_2", "resetMinMeasureWidth", 2.0,
      1.0, 2, true, &U::minMeasureWidth_2, &U::resetMinMeasureWidth, 1 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Spacing (1=tight):"), "measureSpacing", "resetMeasureSpacing", 1.0, 0.1, 3,
      false, &U::measureSpacing, &U::resetMeasureSpacing, 1, QT_TRANSLATE_NOOP("EditStyleBase", "Spacing") },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Minimum note distance:"), "minNoteDistance", "resetMinNoteDistance", 0.0, 0.1,
      2, true, &U::minNoteDistance, &U::resetMinNoteDistance, 2 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Note left margin:"), "barNoteDistance", "resetBarNoteDistance", 0.0, 0.1, 2,
      true, &U::barNoteDistance, &U::resetBarNoteDistance, 2 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Note to barline distance:"), "noteBarDistance", "resetNoteBarDistance", 0.0,
      0.1, 2, true, &U::noteBarDistance, &U::resetNoteBarDistance, 2 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Barline to grace note distance:"), "barGraceDistance",
      "resetBarGraceDistance", 0.0, 0.1, 2, true, &U::barGraceDistance, &U::resetBarGraceDistance, 3 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Barline to accidental distance:"), "barAccidentalDistance",
      "resetBarAccidentalDistance", 0.0, 0.1, 2, true, &U::barAccidentalDistance, &U::resetBarAccidentalDistance, 3 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Clef left margin:"), "clefLeftMargin", "resetClefLeftMargin", 0.0, 0.1, 2,
      true, &U::clefLeftMargin, &U::resetClefLeftMargin, 4 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Clef to barline distance:"), "clefBarlineDistance",
      "resetClefBarlineDistance", 0.0, 0.01, 2, true, &U::clefBarlineDistance, &U::resetClefBarlineDistance, 4 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Clef/Key right margin:"), "clefKeyRightMargin", "resetClefKeyRightMargin",
      0.0, 0.05, 2, true, &U::clefKeyRightMargin, &U::resetClefKeyRightMargin, 4 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Clef to key distance:"), "clefKeyDistance", "resetClefKeyDistance", 0.0,
      0.01, 2, true, &U::clefKeyDistance, &U::resetClefKeyDistance, 4 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Clef to time signature distance:"), "clefTimesigDistance",
      "resetClefTimesigDistance", 0.0, 0.01, 2, true, &U::clefTimesigDistance, &U::resetClefTimesigDistance, 4 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Key signature left margin:"), "keysigLeftMargin", "resetKeysigLeftMargin",
      0.0, 0.1, 2, true, &U::keysigLeftMargin, &U::resetKeysigLeftMargin, 5 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Key to barline distance:"), "keyBarlineDistance", "resetKeyBarlineDistance",
      0.0, 0.01, 2, true, &U::keyBarlineDistance, &U::resetKeyBarlineDistance, 5 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Key to time signature distance:"), "keyTimesigDistance",
      "resetKeyTimesigDistance", 0.0, 0.01, 2, true, &U::keyTimesigDistance, &U::resetKeyTimesigDistance, 5 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Time signature left margin:"), "timesigLeftMargin",
      "resetTimesigLeftMargin", 0.0, 0.1, 2, true, &U::timesigLeftMargin, &U::resetTimesigLeftMargin, 6 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Time signature to barline distance:"), "timesigBarlineDistance",
      "resetTimesigBarlineDistance", 0.0, 0.1, 2, true, &U::timesigBarlineDistance, &U::resetTimesigBarlineDistance,
      6 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "System header distance:"), "systemHeaderDistance",
      "resetSystemHeaderDistance", 0.0, 0.1, 2, true, &U::systemHeaderDistance, &U::resetSystemHeaderDistance, 7 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "System header with time signature distance:"),
      "systemHeaderTimeSigDistance", "resetSystemHeaderTimeSigDistance", 0.0, 0.1, 2, true,
      &U::systemHeaderTimeSigDistance, &U::resetSystemHeaderTimeSigDistance, 7 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Multimeasure rest margin:"), "multiMeasureRestMargin",
      "resetMultiMeasureRestMargin", 0.0, 0.1, 2, true, &U::multiMeasureRestMargin, &U::resetMultiMeasureRestMargin,
      8 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Staff line thickness:"), "staffLineWidth", "resetStaffLineWidth", 0.0, 0.1, 2,
      true, &U::staffLineWidth, &U::resetStaffLineWidth, 9 },
};

// These come before the lengths of barlineRows in the same grid, so entries added here push all
// the lengths down by as many rows.
const StyleCheckRow barlineChecks[] = {
    { QT_TRANSLATE_NOOP("EditStyleBase", "Show repeat barline tips (\"winged\" repeats)"), "showRepeatBarTips",
      "resetShowRepeatBarTips", &U::showRepeatBarTips, &U::resetShowRepeatBarTips },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Barline at start of single staff"), "showStartBarlineSingle",
      "resetShowStartBarlineSingle", &U::showStartBarlineSingle, &U::resetShowStartBarlineSingle },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Barline at start of multiple staves"), "showStartBarlineMultiple",
      "resetShowStartBarlineMultiple", &U::showStartBarlineMultiple, &U::resetShowStartBarlineMultiple },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Scale barlines to staff size"), "scaleBarlines", "resetScaleBarlines",
      &U::scaleBarlines, &U::resetScaleBarlines },
};

// Section is 0 throughout because the loop over this table draws no lines and does not look at it.
const StyleLengthRow barlineRows[] = {
    { QT_TRANSLATE_NOOP("EditStyleBase", "Thin barline thickness:"), "barWidth", "resetBarWidth", 0.0, 0.01, 2, true,
      &U::barWidth, &U::resetBarWidth, 0 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Thick barline thickness:"), "endBarWidth", "resetEndBarWidth", 0.0, 0.01, 2,
      true, &U::endBarWidth, &U::resetEndBarWidth, 0 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Thick barline distance:"), "endBarDistance", "resetEndBarDistance", 0.0, 0.01,
      2, true, &U::endBarDistance, &U::resetEndBarDistance, 0 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Double barline thickness:"), "doubleBarWidth", "resetDoubleBarWidth", 0.0,
      0.01, 2, true, &U::doubleBarWidth, &U::resetDoubleBarWidth, 0 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Double barline distance:"), "doubleBarDistance", "resetDoubleBarDistance",
      0.0, 0.01, 2, true, &U::doubleBarDistance, &U::resetDoubleBarDistance, 0 },
    { QT_TRANSLATE_NOOP("EditStyleBase", "Repeat barline to dots distance:"), "repeatBarlineDotSeparation",
      "resetRepeatBarlineDotSeparation", 0.0, 0.01, 2, true, &U::repeatBarlineDotSeparation,
      &U::resetRepeatBarlineDotSeparation, 0 },
};

}  // namespace

// Builds both pages from the tables above. PageMeasure and PageBarlines must exist already and
// have no layout yet, since a QWidget accepts only one; for the same reason this runs once per
// form.
void EditStyleBaseForm::setupMeasurePages()
{
    // Measure: one group box whose grid scrolls, sections between lines
    auto measurePage = new QVBoxLayout(PageMeasure);
    groupbox_measure = titled<QGroupBox>(PageMeasure, "groupbox_measure", QT_TRANSLATE_NOOP("EditStyleBase", "Measure"));
    measurePage->addWidget(groupbox_measure);
    auto boxLayout = new QVBoxLayout(groupbox_measure);
    scrollArea_measure = namedWidget<QScrollArea>(groupbox_measure, "scrollArea_measure");
    scrollArea_measure->setFrameShape(QFrame::NoFrame);
    // Lets the area stretch the contents to its own size. Without it they would stay at their
    // preferred size and the row stretch at the end would have no spare height to take.
    scrollArea_measure->setWidgetResizable(true);
    auto contents = new QWidget(scrollArea_measure);
    scrollArea_measure->setWidget(contents);
    boxLayout->addWidget(scrollArea_measure);
    auto grid = new QGridLayout(contents);
    // Counts grid rows, not table entries: each line between sections takes a row too, so the 21
    // entries and 8 lines end with row at 29.
    int row = 0;
    // Equal to the section of the first entry, so that no line appears above the first row.
    int section = 1;
    for (const StyleLengthRow& r : measureRows) {
        if (r.section != section) {
            // The line spans label, box and reset button, and row++ leaves the next row free for
            // the entry itself.
            grid->addWidget(separatorLine(contents), row++, 0, 1, 3);
            section = r.section;
        }
        QDoubleSpinBox* box = lengthBox(contents, r.name, r.min, 99.99, r.step, r.decimals, r.spatium);
        this->*r.box = box;
        this->*r.reset = resetButton(contents, r.resetName, r.resetLabel ? r.resetLabel : r.text);
        // The label is made after the box because it takes the box as an argument.
        grid->addWidget(label(contents, r.text, box), row, 0);
        grid->addWidget(box, row, 1);
        grid->addWidget(this->*r.reset, row, 2);
        ++row;
    }
    // Row 29 is empty and takes all the spare height, which keeps the rows packed at the top of a
    // tall dialog.
    grid->setRowStretch(row, 1);

    // Barlines: the check boxes span label and box, then the lengths
    auto barPage = new QVBoxLayout(PageBarlines);
    groupBox_barlines = titled<QGroupBox>(PageBarlines, "groupBox_barlines",
                                          QT_TRANSLATE_NOOP("EditStyleBase", "Barlines"));
    barPage->addWidget(groupBox_barlines);
    // This page does not scroll; the stretch holds the group box at its natural height at the top.
    barPage->addStretch();
    auto bars = new QGridLayout(groupBox_barlines);
    // Starts again from 0 because bars is a grid of its own.
    row = 0;
    for (const StyleCheckRow& r : barlineChecks) {
        this->*r.box = titled<QCheckBox>(groupBox_barlines, r.name, r.text);
        this->*r.reset = resetButton(groupBox_barlines, r.resetName, r.text);
        // Covers the label and box columns, so the reset button lands in column 2, in line with
        // those of the lengths below.
        bars->addWidget(this->*r.box, row, 0, 1, 2);
        bars->addWidget(this->*r.reset, row, 2);
        ++row;
    }
    // Has to follow the loop, which is what creates this box. The other three check boxes keep
    // Qt's initial unchecked state.
    showStartBarlineMultiple->setChecked(true);
    // Goes on with the same row: the four check boxes took rows 0 to 3, so the six lengths take 4
    // to 9. Unlike the loop for the Measure page, this one reads neither section nor resetLabel,
    // so setting them in barlineRows has no effect.
    for (const StyleLengthRow& r : barlineRows) {
        QDoubleSpinBox* box = lengthBox(groupBox_barlines, r.name, r.min, 99.99, r.step, r.decimals, r.spatium);
        this->*r.box = box;
        this->*r.reset = resetButton(groupBox_barlines, r.resetName, r.text);
        bars->addWidget(label(groupBox_barlines, r.text, box), row, 0);
        bars->addWidget(box, row, 1);
        bars->addWidget(this->*r.reset, row, 2);
        ++row;
    }
}

}  // namespace Cv
