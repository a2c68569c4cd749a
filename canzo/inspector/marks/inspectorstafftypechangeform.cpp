/*
 * Creates the rows of the staff type change section in three groups parted by lines: offset, size
 * and scale, then the staff lines, then what is shown or generated on the staff. A running row
 * index passes through the row helpers, so the order of the calls sets the order on screen. After
 * the rows the tab order is chained, and retranslateUi finally sets the texts. The notehead scheme
 * box is left empty here; the panel that owns the form fills it.
 */
#include "inspectorstafftypechangeform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "colorlabel.h"
#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorStaffTypeChangeForm::setupUi(QWidget* form)
{
    // Has to precede everything else, since panel and the row helpers depend on the section.
    setupSection(form, "InspectorStaffTypeChange");
    int row = 0;
    // The pointers are taken by reference, so the new widgets end up in the members passed in.
    // Capturing row by reference keeps these rows in the same count as those placed by formRow.
    auto check = [this, &row](QCheckBox*& cb, ResetButton*& rb, const char* name, const char* resetName) {
        cb = formCheck(panel, name);
        rb = reset(resetName);
        formCheckRow(*this, row, cb, rb);
    };

    yoffset = formDoubleSpin(panel, "yoffset", -20.0, 20.0, 0.5);
    // One decimal place: the box rounds an offset of 1.25 to a tenth, while the step of 0.5 still
    // fits exactly.
    yoffset->setDecimals(1);
    yoffset->setValue(0.0);
    resetYoffset = reset("resetYoffset");
    yoffsetLabel = formRow(*this, row, yoffset, resetYoffset);
    check(small, resetSmall, "small", "resetSmall");
    scale = formDoubleSpin(panel, "scale", 0.2, 4.0, 0.2);
    // Zero, the usual start of a spin box, lies outside the range from 0.2 to 4, so a neutral
    // start is set.
    scale->setValue(1.0);
    resetScale = reset("resetScale");
    scaleLabel = formRow(*this, row, scale, resetScale);
    line = formLine(*this, row, "line");

    // Zero is allowed: a staff may have no lines at all.
    lines = formSpin(panel, "lines", 0, 14);
    resetLines = reset("resetLines");
    linesLabel = formRow(*this, row, lines, resetLines);
    // the spin box's own range, 0.00 to 99.99
    lineDistance = new QDoubleSpinBox(panel);
    lineDistance->setObjectName("lineDistance");
    // Quarter steps fit the box's two default decimals without rounding: 1.00, 1.25, 1.50.
    lineDistance->setSingleStep(0.25);
    resetLineDistance = reset("resetLineDistance");
    lineDistanceLabel = formRow(*this, row, lineDistance, resetLineDistance);
    // The range is symmetric, so the offset can go eight steps either way.
    stepOffset = formSpin(panel, "stepOffset", -8, 8);
    resetStepOffset = reset("resetStepOffset");
    stepOffsetLabel = formRow(*this, row, stepOffset, resetStepOffset);
    check(invisible, resetInvisible, "invisible", "resetInvisible");
    // A colour field instead of a spin or check box, yet it is placed as a labelled row like the
    // others.
    color = new Rir::ColorLabel(panel);
    color->setObjectName("color");
    resetColor = reset("resetColor");
    colorLabel = formRow(*this, row, color, resetColor);
    line_2 = formLine(*this, row, "line_2");

    check(showBarlines, resetShowBarlines, "showBarlines", "resetShowBarlines");
    check(showLedgerlines, resetShowLedgerlines, "showLedgerlines", "resetShowLedgerlines");
    check(stemless, resetStemless, "stemless", "resetStemless");
    // No items and no item texts are set in this form, because the names come from the notehead
    // code.
    noteheadScheme = new QComboBox(panel);
    noteheadScheme->setObjectName("noteheadScheme");
    resetNoteheadScheme = reset("resetNoteheadScheme");
    noteheadSchemeLabel = formRow(*this, row, noteheadScheme, resetNoteheadScheme);
    check(genClefs, resetGenClefs, "genClefs", "resetGenClefs");
    check(genTimesig, resetGenTimesig, "genTimesig", "resetGenTimesig");
    check(genKeysig, resetGenKeysig, "genKeysig", "resetGenKeysig");

    // Each call links one pair, and together they form a chain through the fifteen fields from top
    // to bottom. A new field has to be linked to both its neighbours, or it falls out of the
    // sequence. The reset buttons are not part of this chain. The calls need existing widgets and
    // so stand after all the rows.
    QWidget::setTabOrder(yoffset, small);
    QWidget::setTabOrder(small, scale);
    QWidget::setTabOrder(scale, lines);
    QWidget::setTabOrder(lines, lineDistance);
    QWidget::setTabOrder(lineDistance, stepOffset);
    QWidget::setTabOrder(stepOffset, invisible);
    QWidget::setTabOrder(invisible, color);
    QWidget::setTabOrder(color, showBarlines);
    QWidget::setTabOrder(showBarlines, showLedgerlines);
    QWidget::setTabOrder(showLedgerlines, stemless);
    QWidget::setTabOrder(stemless, noteheadScheme);
    QWidget::setTabOrder(noteheadScheme, genClefs);
    QWidget::setTabOrder(genClefs, genTimesig);
    QWidget::setTabOrder(genTimesig, genKeysig);
    retranslateUi(form);
}

// Needs the widgets from setupUi and can be repeated, since each call replaces the previous texts.
// The lambda fixes the translation context, which has to match the one in the translation files.
void InspectorStaffTypeChangeForm::retranslateUi(QWidget* form)
{
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorStaffTypeChange", text); };
    form->setAccessibleName(tr("Staff Type Change Inspector"));
    title->setText(tr("Staff Type Change"));
    yoffsetLabel->setText(tr("Offset:"));
    // The unit is shown behind the number but does not enter the value.
    yoffset->setSuffix(tr("sp"));
    yoffset->setAccessibleName(tr("Offset"));
    resetYoffset->setAccessibleName(tr("Reset 'Offset' value"));
    // A check box shows its own text, so this row has no separate label to translate, unlike the
    // spin box rows.
    small->setText(tr("Small"));
    resetSmall->setAccessibleName(tr("Reset 'Small' value"));
    scaleLabel->setText(tr("Scale:"));
    scale->setAccessibleName(tr("Scale"));
    resetScale->setAccessibleName(tr("Reset 'Scale' value"));
    linesLabel->setText(tr("Lines:"));
    lines->setAccessibleName(tr("Lines"));
    resetLines->setAccessibleName(tr("Reset 'Lines' value"));
    lineDistanceLabel->setText(tr("Line distance:"));
    lineDistance->setSuffix(tr("sp"));
    lineDistance->setAccessibleName(tr("Line distance"));
    resetLineDistance->setAccessibleName(tr("Reset 'Line distance' value"));
    stepOffsetLabel->setText(tr("Step offset:"));
    stepOffset->setAccessibleName(tr("Step offset"));
    resetStepOffset->setAccessibleName(tr("Reset 'Step offset' value"));
    invisible->setText(tr("Invisible staff lines"));
    resetInvisible->setAccessibleName(tr("Reset 'Invisible staff lines' value"));
    colorLabel->setText(tr("Staff line color:"));
    resetColor->setAccessibleName(tr("Reset 'Color' value"));
    showBarlines->setText(tr("Show barlines"));
    resetShowBarlines->setAccessibleName(tr("Reset 'Show barlines' value"));
    showLedgerlines->setText(tr("Show ledger lines"));
    resetShowLedgerlines->setAccessibleName(tr("Reset 'Show ledger lines' value"));
    stemless->setText(tr("Stemless"));
    resetStemless->setAccessibleName(tr("Reset 'Stemless' value"));
    noteheadSchemeLabel->setText(tr("Notehead scheme:"));
    // The accessible name repeats the label without its colon, so that a screen reader can
    // announce the field by itself.
    noteheadScheme->setAccessibleName(tr("Notehead scheme"));
    resetNoteheadScheme->setAccessibleName(tr("Reset 'Notehead scheme' value"));
    genClefs->setText(tr("Generate clefs"));
    resetGenClefs->setAccessibleName(tr("Reset 'Generate clefs' value"));
    genTimesig->setText(tr("Generate time signatures"));
    resetGenTimesig->setAccessibleName(tr("Reset 'Generate time signatures' value"));
    genKeysig->setText(tr("Generate key signatures"));
    // The reset buttons get no visible text here, so the accessible name has to say which value
    // each one resets.
    resetGenKeysig->setAccessibleName(tr("Reset 'Generate key signatures' value"));
}

}  // namespace Cv
