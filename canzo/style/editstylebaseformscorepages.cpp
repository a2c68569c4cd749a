// The style dialog's pages "Score", "Page" and "Sizes".

#include "editstylebaseform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

#include "controls/namedwidget.h"

namespace Cv {

namespace {

// A page holding one titled group box whose contents scroll.
QWidget* scrolledGroup(QWidget* page, QGroupBox* box)
{
    // Nests page, group box, scroll area and contents, so that the frame and title stay put while
    // the contents scroll. Neither page nor box may have a layout before the call, as both get one
    // here.
    auto pageLayout = new QVBoxLayout(page);
    pageLayout->addWidget(box);
    auto boxLayout = new QVBoxLayout(box);
    auto area = new QScrollArea(box);
    area->setFrameShape(QFrame::NoFrame);
    // The contents follow the width and height of the area, and scroll bars appear once they need
    // more room than that.
    area->setWidgetResizable(true);
    auto contents = new QWidget(area);
    area->setWidget(contents);
    boxLayout->addWidget(area);
    // Comes back without a layout: the caller installs its own and uses this widget as parent for
    // what it adds. The area owns it.
    return contents;
}

}  // namespace

// Builds the three pages by hand, since their rows differ too much for one table: Score is a
// column of groups, Page a six-column grid, and Sizes a small table. Widgets are stored in form
// fields as they are made, so a line that uses a field must come after the one that fills it.
void EditStyleBaseForm::setupScorePages()
{
    // Score
    groupBox_score = titled<QGroupBox>(PageScore, "groupBox_score", QT_TRANSLATE_NOOP("EditStyleBase", "Score"));
    // The group box has to exist first, as the helper only wraps the box it is given.
    QWidget* score = scrolledGroup(PageScore, groupBox_score);
    auto scoreLayout = new QVBoxLayout(score);

    // This grid has no parent until addLayout() below, so addRow() would not find a parent widget
    // through it. The widgets are therefore created in score and placed one by one.
    auto fonts = new QGridLayout();
    // Created without entries, as are the other lists on these pages.
    musicalSymbolFont = namedWidget<QComboBox>(score, "musicalSymbolFont");
    fonts->addWidget(label(score, QT_TRANSLATE_NOOP("EditStyleBase", "Musical symbols font:"), musicalSymbolFont), 0, 0);
    fonts->addWidget(musicalSymbolFont, 0, 1);
    optimizeStyleCheckbox = titled<QCheckBox>(score, "optimizeStyleCheckbox",
                                              QT_TRANSLATE_NOOP("EditStyleBase",
                                                                "Automatically load style settings based on font"));
    optimizeStyleCheckbox->setChecked(true);
    // A second text for the same widget: titled() was given the caption, and this entry adds the
    // tooltip with its own kind.
    formTexts.push_back({ optimizeStyleCheckbox, FormText::ToolTip,
                          QT_TRANSLATE_NOOP("EditStyleBase", "Cantovia will change the style to suit the font better") });
    // Stands beside the symbol font it relates to; row 1 with the text font leaves column 2 empty.
    fonts->addWidget(optimizeStyleCheckbox, 0, 2);
    musicalTextFont = namedWidget<QComboBox>(score, "musicalTextFont");
    fonts->addWidget(label(score, QT_TRANSLATE_NOOP("EditStyleBase", "Musical text font:"), musicalTextFont), 1, 0);
    fonts->addWidget(musicalTextFont, 1, 1);
    // Hands the grid over to scoreLayout, which owns it from now on.
    scoreLayout->addLayout(fonts);

    concertPitch = titled<QCheckBox>(score, "concertPitch", QT_TRANSLATE_NOOP("EditStyleBase", "Display in concert pitch"));
    scoreLayout->addWidget(concertPitch);

    multiMeasureRests = titled<QGroupBox>(score, "multiMeasureRests",
                                          QT_TRANSLATE_NOOP("EditStyleBase", "Create multimeasure rests"));
    // The check mark in the title is itself the setting, and Qt disables the rows inside while it
    // is off.
    multiMeasureRests->setCheckable(true);
    auto mm = new QGridLayout(multiMeasureRests);
    minEmptyMeasures = namedWidget<QSpinBox>(multiMeasureRests, "minEmptyMeasures");
    // Starts at 1, so a rest made of no measures cannot be asked for.
    minEmptyMeasures->setRange(1, 99);
    mm->addWidget(label(multiMeasureRests, QT_TRANSLATE_NOOP("EditStyleBase", "Minimum number of empty measures:"),
                        minEmptyMeasures), 0, 0);
    mm->addWidget(minEmptyMeasures, 0, 1);
    // Kept in a variable because the label and the reset button both need it, which saves writing
    // the literal twice. The macro stays around the literal itself, where the extraction of
    // translations can find it.
    const char* minWidthText = QT_TRANSLATE_NOOP("EditStyleBase", "Minimum width of measure:");
    // Not the same setting as minMeasureWidth_2 on the Measure page, though the limits and step
    // are equal.
    minMeasureWidth = lengthBox(multiMeasureRests, "minMeasureWidth", 2.0, 99.99, 1.0, 2);
    // The name is given by hand. Derived by addRow() from "minMeasureWidth" it would be
    // "resetMinMeasureWidth", which is already the button for the width on the Measure page.
    resetMinMMRestWidth = resetButton(multiMeasureRests, "resetMinMMRestWidth", minWidthText);
    mm->addWidget(label(multiMeasureRests, minWidthText, minMeasureWidth), 1, 0);
    mm->addWidget(minMeasureWidth, 1, 1);
    mm->addWidget(resetMinMMRestWidth, 1, 2);
    const char* numberPosText = QT_TRANSLATE_NOOP("EditStyleBase", "Vertical position of number:");
    // The range reaches equally far to both sides of 0, so the number can be moved either way.
    mmRestNumberPos = lengthBox(multiMeasureRests, "mmRestNumberPos", -99.99, 99.99, 0.5, 2);
    // Here too the given name differs from the derived one, which would be "resetMmRestNumberPos";
    // moving this row to addRow() would rename the button.
    resetMMRestNumberPos = resetButton(multiMeasureRests, "resetMMRestNumberPos", numberPosText);
    mm->addWidget(label(multiMeasureRests, numberPosText, mmRestNumberPos), 2, 0);
    mm->addWidget(mmRestNumberPos, 2, 1);
    mm->addWidget(resetMMRestNumberPos, 2, 2);
    scoreLayout->addWidget(multiMeasureRests);

    enableIndentationOnFirstSystem = titled<QGroupBox>(score, "enableIndentationOnFirstSystem",
                                                       QT_TRANSLATE_NOOP("EditStyleBase",
                                                                         "Enable indentation on first system"));
    // While this is unchecked the indentation cannot be edited, but the box keeps its value.
    enableIndentationOnFirstSystem->setCheckable(true);
    // A single line is enough for one setting, so label, box and button simply follow each other.
    auto indent = new QHBoxLayout(enableIndentationOnFirstSystem);
    const char* indentText = QT_TRANSLATE_NOOP("EditStyleBase", "First system indentation:");
    indentationValue = lengthBox(enableIndentationOnFirstSystem, "indentationValue", 0.0, 1000.0, 0.5, 2);
    resetFirstSystemIndentation = resetButton(enableIndentationOnFirstSystem, "resetFirstSystemIndentation", indentText);
    indent->addWidget(label(enableIndentationOnFirstSystem, indentText, indentationValue));
    indent->addWidget(indentationValue);
    indent->addWidget(resetFirstSystemIndentation);
    scoreLayout->addWidget(enableIndentationOnFirstSystem);

    hideEmptyStaves = titled<QGroupBox>(score, "hideEmptyStaves",
                                        QT_TRANSLATE_NOOP("EditStyleBase", "Hide empty staves within systems"));
    // Both check boxes inside refine the hiding of staves, so they are greyed out when it is off.
    hideEmptyStaves->setCheckable(true);
    auto hide = new QVBoxLayout(hideEmptyStaves);
    dontHideStavesInFirstSystem = titled<QCheckBox>(hideEmptyStaves, "dontHideStavesInFirstSystem",
                                                    QT_TRANSLATE_NOOP("EditStyleBase",
                                                                      "Don't hide empty staves in first system"));
    alwaysShowBrackets = titled<QCheckBox>(hideEmptyStaves, "alwaysShowBrackets",
                                           QT_TRANSLATE_NOOP("EditStyleBase",
                                                             "Always show brackets which span to single staff"));
    hide->addWidget(dontHideStavesInFirstSystem);
    hide->addWidget(alwaysShowBrackets);
    scoreLayout->addWidget(hideEmptyStaves);

    crossMeasureValues = titled<QCheckBox>(
        score, "crossMeasureValues",
        QT_TRANSLATE_NOOP("EditStyleBase", "Display note values across measure boundaries (EXPERIMENTAL, early music only!)"));
    scoreLayout->addWidget(crossMeasureValues);
    hideInstrumentNameIfOneInstrument = titled<QCheckBox>(
        score, "hideInstrumentNameIfOneInstrument",
        QT_TRANSLATE_NOOP("EditStyleBase", "Hide instrument name if there is only 1 instrument"));
    scoreLayout->addWidget(hideInstrumentNameIfOneInstrument);

    swingSettings = titled<QGroupBox>(score, "swingSettings", QT_TRANSLATE_NOOP("EditStyleBase", "Swing Settings"));
    auto swing = new QGridLayout(swingSettings);
    // The three radio buttons share swingSettings as parent, which is what makes Qt treat them as
    // one exclusive choice. A button with another parent would not take part in it.
    swingOff = titled<QRadioButton>(swingSettings, "swingOff", QT_TRANSLATE_NOOP("EditStyleBase", "Off"));
    // Gives the choice a definite start: without it none of the three would be selected. Checking
    // another button later unchecks this one.
    swingOff->setChecked(true);
    swingEighth = titled<QRadioButton>(swingSettings, "swingEighth", QT_TRANSLATE_NOOP("EditStyleBase", "Eighth Note"));
    swingSixteenth = titled<QRadioButton>(swingSettings, "swingSixteenth",
                                          QT_TRANSLATE_NOOP("EditStyleBase", "Sixteenth Note"));
    // The label gets no widget argument, as it belongs to three buttons and not to a single field.
    swing->addWidget(label(swingSettings, QT_TRANSLATE_NOOP("EditStyleBase", "Swing:")), 0, 0);
    swing->addWidget(swingOff, 0, 1);
    swing->addWidget(swingEighth, 0, 2);
    swing->addWidget(swingSixteenth, 0, 3);
    // The ratio runs from 50 to 99 percent, both ends included.
    swingBox = percentBox(swingSettings, "swingBox", 50, 99, true);
    swing->addWidget(label(swingSettings, QT_TRANSLATE_NOOP("EditStyleBase", "Select swing ratio:"), swingBox), 1, 0);
    swing->addWidget(swingBox, 1, 1);
    scoreLayout->addWidget(swingSettings);

    groupBox_score_autoplace = titled<QGroupBox>(score, "groupBox_score_autoplace",
                                                 QT_TRANSLATE_NOOP("EditStyleBase", "Autoplace"));
    // Two settings share one line, so six widgets follow each other from left to right.
    auto autoplace = new QHBoxLayout(groupBox_score_autoplace);
    const char* rangeText = QT_TRANSLATE_NOOP("EditStyleBase", "Vertical align range:");
    autoplaceVerticalAlignRange = namedWidget<QComboBox>(groupBox_score_autoplace, "autoplaceVerticalAlignRange");
    resetAutoplaceVerticalAlignRange = resetButton(groupBox_score_autoplace, "resetAutoplaceVerticalAlignRange",
                                                   rangeText);
    autoplace->addWidget(label(groupBox_score_autoplace, rangeText, autoplaceVerticalAlignRange));
    autoplace->addWidget(autoplaceVerticalAlignRange);
    autoplace->addWidget(resetAutoplaceVerticalAlignRange);
    const char* distanceText = QT_TRANSLATE_NOOP("EditStyleBase", "Min. vertical distance:");
    // The lower limit lies much further from 0 than the upper one: -999.99 against 99.99.
    minVerticalDistance = lengthBox(groupBox_score_autoplace, "minVerticalDistance", -999.99, 99.99, 0.1, 2);
    resetMinVerticalDistance = resetButton(groupBox_score_autoplace, "resetMinVerticalDistance", distanceText);
    autoplace->addWidget(label(groupBox_score_autoplace, distanceText, minVerticalDistance));
    autoplace->addWidget(minVerticalDistance);
    autoplace->addWidget(resetMinVerticalDistance);
    scoreLayout->addWidget(groupBox_score_autoplace);
    // Takes the height left over below the last group, so the groups above do not spread apart.
    scoreLayout->addStretch();

    // Page
    groupBox_page = titled<QGroupBox>(PagePage, "groupBox_page", QT_TRANSLATE_NOOP("EditStyleBase", "Page"));
    QWidget* page = scrolledGroup(PagePage, groupBox_page);
    // Six columns, used as two sets of label, box and button: one from column 0 and one from
    // column 3. Whatever should cover the full width spans all six.
    auto pageGrid = new QGridLayout(page);
    // one length row: label, box and reset button from a column on
    auto lengthRow = [this](QGridLayout* grid, int row, int col, QWidget* parent, const char* text, const char* name,
                            const char* resetName, double min, double max, QDoubleSpinBox** box, QToolButton** reset,
                            bool spatium = true, bool tooltip = true) {
        *box = lengthBox(parent, name, min, max, 0.5, 1, spatium);
        *reset = resetButton(parent, resetName, text, tooltip);
        // The box is made first because the label takes it as an argument. Counting from col, a
        // row started at column 3 fills columns 3, 4 and 5.
        grid->addWidget(label(parent, text, *box), row, col);
        grid->addWidget(*box, row, col + 1);
        grid->addWidget(*reset, row, col + 2);
    };
    // The pair shares grid row 0. Both margins may be negative, down to -1000.
    lengthRow(pageGrid, 0, 0, page, QT_TRANSLATE_NOOP("EditStyleBase", "Music top margin:"), "staffUpperBorder",
              "resetStaffUpperBorder", -1000.0, 1000.0, &staffUpperBorder, &resetStaffUpperBorder);
    lengthRow(pageGrid, 0, 3, page, QT_TRANSLATE_NOOP("EditStyleBase", "Music bottom margin:"), "staffLowerBorder",
              "resetStaffLowerBorder", -1000.0, 1000.0, &staffLowerBorder, &resetStaffLowerBorder);
    // Takes row 1; the row numbers on this page are written out by hand up to 7, so a new row in
    // between means renumbering those after it.
    pageGrid->addWidget(separatorLine(page), 1, 0, 1, 6);

    enableVerticalSpread = titled<QGroupBox>(page, "enableVerticalSpread",
                                             QT_TRANSLATE_NOOP("EditStyleBase", "Enable vertical justification of staves"));
    // Unchecking disables all nine settings of the group at once.
    enableVerticalSpread->setCheckable(true);
    // Five columns: the factors take 0 and 1, the lengths 2 to 4. Both kinds of row are placed in
    // this one grid, so their heights depend on each other.
    auto spread = new QGridLayout(enableVerticalSpread);
    // the factors: each label on its own line above its box
    auto factorRow = [this, spread](int row, const char* text, const char* name, const char* resetName,
                                    QDoubleSpinBox** box, QToolButton** reset) {
        *box = lengthBox(enableVerticalSpread, name, 1.0, 1000.0, 0.5, 1, false);
        *reset = resetButton(enableVerticalSpread, resetName, text);
        // Each factor uses two grid rows, the label in row * 2 and the box with its button in the
        // next: factor 2 gets rows 4 and 5. The three factors thus fill rows 0 to 5, level with
        // the six lengths on the right.
        spread->addWidget(label(enableVerticalSpread, text, *box), row * 2, 0, 1, 2);
        spread->addWidget(*box, row * 2 + 1, 0);
        spread->addWidget(*reset, row * 2 + 1, 1);
    };
    // A factor starts at 1, so it can widen a distance but never shrink it.
    factorRow(0, QT_TRANSLATE_NOOP("EditStyleBase", "Factor for distance between systems:"), "spreadSystem",
              "resetSpreadSystem", &spreadSystem, &resetSpreadSystem);
    factorRow(1, QT_TRANSLATE_NOOP("EditStyleBase", "Factor for distance above/below bracket:"), "spreadSquareBracket",
              "resetSpreadSquareBracket", &spreadSquareBracket, &resetSpreadSquareBracket);
    factorRow(2, QT_TRANSLATE_NOOP("EditStyleBase", "Factor for distance above/below brace:"), "spreadCurlyBracket",
              "resetSpreadCurlyBracket", &spreadCurlyBracket, &resetSpreadCurlyBracket);
    // The first true only repeats the default for spatium; it has to be written out to reach the
    // last argument, which is false here for the reset button's tooltip.
    lengthRow(spread, 0, 2, enableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Min. system distance:"),
              "minSystemSpread", "resetMinSystemSpread", 0.0, 1000.0, &minSystemSpread, &resetMinSystemSpread, true,
              false);
    lengthRow(spread, 1, 2, enableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Max. system distance:"),
              "maxSystemSpread", "resetMaxSystemSpread", 0.0, 1000.0, &maxSystemSpread, &resetMaxSystemSpread, true,
              false);
    // This row and the next leave out both last arguments and so keep the tooltip, unlike the
    // other four lengths of the group.
    lengthRow(spread, 2, 2, enableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Min. staff distance:"),
              "minStaffSpread", "resetMinStaffSpread", 0.0, 1000.0, &minStaffSpread, &resetMinStaffSpread);
    lengthRow(spread, 3, 2, enableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Max. staff distance:"),
              "maxStaffSpread", "resetMaxStaffSpread", 0.0, 1000.0, &maxStaffSpread, &resetMaxStaffSpread);
    lengthRow(spread, 4, 2, enableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Max. grand staff distance:"),
              "maxAkkoladeDistance", "resetMaxAkkoladeDistance", 0.0, 1000.0, &maxAkkoladeDistance,
              &resetMaxAkkoladeDistance, true, false);
    // Limited to 100, where the other lengths of this group go up to 1000.
    lengthRow(spread, 5, 2, enableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Max. page fill distance:"),
              "maxPageFillSpread", "resetMaxPageFillSpread", 0.0, 100.0, &maxPageFillSpread, &resetMaxPageFillSpread,
              true, false);
    pageGrid->addWidget(enableVerticalSpread, 2, 0, 1, 6);

    disableVerticalSpread = titled<QGroupBox>(page, "disableVerticalSpread",
                                              QT_TRANSLATE_NOOP("EditStyleBase",
                                                                "Disable vertical justification of staves"));
    // Qt does not make checkable group boxes exclude each other, so changing this one leaves the
    // check mark of enableVerticalSpread as it is.
    disableVerticalSpread->setCheckable(true);
    // Laid out like the page itself, with two sets of three columns, so lengthRow() is used with
    // columns 0 and 3.
    auto noSpread = new QGridLayout(disableVerticalSpread);
    // The staff distance and the minimum system distance may be negative; the two lengths in the
    // row below start at 0.
    lengthRow(noSpread, 0, 0, disableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Staff distance:"),
              "staffDistance", "resetStaffDistance", -1000.0, 1000.0, &staffDistance, &resetStaffDistance);
    lengthRow(noSpread, 0, 3, disableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Min. system distance:"),
              "minSystemDistance", "resetMinSystemDistance", -1000.0, 1000.0, &minSystemDistance,
              &resetMinSystemDistance);
    lengthRow(noSpread, 1, 0, disableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Grand staff distance:"),
              "akkoladeDistance", "resetAkkoladeDistance", 0.0, 1000.0, &akkoladeDistance, &resetAkkoladeDistance);
    lengthRow(noSpread, 1, 3, disableVerticalSpread, QT_TRANSLATE_NOOP("EditStyleBase", "Max. system distance:"),
              "maxSystemDistance", "resetMaxSystemDistance", 0.0, 1000.0, &maxSystemDistance, &resetMaxSystemDistance);
    pageGrid->addWidget(disableVerticalSpread, 3, 0, 1, 6);
    pageGrid->addWidget(separatorLine(page), 4, 0, 1, 6);

    // Row 5, the first below the second line, with a tighter range of -100 to 100 for both
    // margins.
    lengthRow(pageGrid, 5, 0, page, QT_TRANSLATE_NOOP("EditStyleBase", "Vertical frame top margin:"),
              "systemFrameDistance", "resetSystemFrameDistance", -100.0, 100.0, &systemFrameDistance,
              &resetSystemFrameDistance);
    lengthRow(pageGrid, 5, 3, page, QT_TRANSLATE_NOOP("EditStyleBase", "Vertical frame bottom margin:"),
              "frameSystemDistance", "resetFrameSystemDistance", -100.0, 100.0, &frameSystemDistance,
              &resetFrameSystemDistance);
    const char* fillText = QT_TRANSLATE_NOOP("EditStyleBase", "Last system fill threshold:");
    // A percentage, so lengthRow() with its length box does not fit and the row is placed by hand.
    // It fills columns 0 to 2 of row 6 and leaves the right half empty.
    lastSystemFillThreshold = percentBox(page, "lastSystemFillThreshold", 0, 100);
    resetLastSystemFillThreshold = resetButton(page, "resetLastSystemFillThreshold", fillText);
    pageGrid->addWidget(label(page, fillText, lastSystemFillThreshold), 6, 0);
    pageGrid->addWidget(lastSystemFillThreshold, 6, 1);
    pageGrid->addWidget(resetLastSystemFillThreshold, 6, 2);
    pageGrid->addWidget(separatorLine(page), 7, 0, 1, 6);
    // The first row below the line in row 7. The five check boxes take rows 8 to 12.
    int row = 8;
    // Pairs the address of each field with the object name, so the loop can fill the field through
    // the pointer. make_pair() turns the literals into const char*, which gives all five pairs one
    // type in spite of their different lengths, as the braced list requires.
    for (auto c : { std::make_pair(&genClef, "genClef"), std::make_pair(&genKeysig, "genKeysig"),
                    std::make_pair(&genCourtesyClef, "genCourtesyClef"),
                    std::make_pair(&genCourtesyTimesig, "genCourtesyTimesig"),
                    std::make_pair(&genCourtesyKeysig, "genCourtesyKeysig") }) {
        *c.first = namedWidget<QCheckBox>(page, c.second);
        // Spans all six columns so that a long caption does not widen the label column.
        pageGrid->addWidget(*c.first, row++, 0, 1, 6);
    }
    // The check boxes were made without a caption, so it is recorded here. This must come after
    // the loop: an entry takes the field's present value, and before the loop that is not yet the
    // new box.
    formTexts.push_back({ genClef, FormText::Text, QT_TRANSLATE_NOOP("EditStyleBase", "Create clef for all systems") });
    formTexts.push_back(
        { genKeysig, FormText::Text, QT_TRANSLATE_NOOP("EditStyleBase", "Create key signature for all systems") });
    formTexts.push_back({ genCourtesyClef, FormText::Text, QT_TRANSLATE_NOOP("EditStyleBase", "Create courtesy clefs") });
    formTexts.push_back(
        { genCourtesyTimesig, FormText::Text, QT_TRANSLATE_NOOP("EditStyleBase", "Create courtesy time signatures") });
    formTexts.push_back(
        { genCourtesyKeysig, FormText::Text, QT_TRANSLATE_NOOP("EditStyleBase", "Create courtesy key signatures") });
    // By now row is 13, an empty row that takes up the spare height.
    pageGrid->setRowStretch(row, 1);

    // Sizes
    auto sizesLayout = new QVBoxLayout(PageSizes);
    groupBox_sizes = titled<QGroupBox>(PageSizes, "groupBox_sizes", QT_TRANSLATE_NOOP("EditStyleBase", "Sizes"));
    sizesLayout->addWidget(groupBox_sizes);
    // Keeps the group at the top of this page, which does not scroll.
    sizesLayout->addStretch();
    auto sizes = new QGridLayout(groupBox_sizes);
    // Holds addresses of fields of this very form, where the tables of the Measure page hold
    // pointers to members that fit any form.
    struct SizeRow {
        const char* text;
        const char* name;
        const char* resetName;
        QSpinBox** box;
        QToolButton** reset;
    };
    // Built anew on each call for that reason; as a static table it would keep pointing into the
    // first form that was set up.
    const SizeRow sizeRows[] = {
        { QT_TRANSLATE_NOOP("EditStyleBase", "Small staff size:"), "smallStaffSize", "resetSmallStaffSize",
          &smallStaffSize, &resetSmallStaffSize },
        { QT_TRANSLATE_NOOP("EditStyleBase", "Small note size:"), "smallNoteSize", "resetSmallNoteSize",
          &smallNoteSize, &resetSmallNoteSize },
        { QT_TRANSLATE_NOOP("EditStyleBase", "Grace note size:"), "graceNoteSize", "resetGraceNoteSize",
          &graceNoteSize, &resetGraceNoteSize },
        { QT_TRANSLATE_NOOP("EditStyleBase", "Small clef size:"), "smallClefSize", "resetSmallClefSize",
          &smallClefSize, &resetSmallClefSize },
    };
    // The counter is still at 13 from the Page grid, and this is a new grid.
    row = 0;
    // All four sizes are percentages between 10 and 200. A size with other limits would need them
    // as fields of SizeRow.
    for (const SizeRow& r : sizeRows) {
        *r.box = percentBox(groupBox_sizes, r.name, 10, 200);
        *r.reset = resetButton(groupBox_sizes, r.resetName, r.text);
        // Follows the creation of the box, which the label needs; the columns are label, box and
        // button as on the other pages.
        sizes->addWidget(label(groupBox_sizes, r.text, *r.box), row, 0);
        sizes->addWidget(*r.box, row, 1);
        sizes->addWidget(*r.reset, row, 2);
        ++row;
    }
}

}  // namespace Cv
