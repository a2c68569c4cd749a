/*
 * Builds the rows of a text frame: two gaps in spatium units, a dividing line, then four margins
 * in millimetres. setupUi creates an editor and a reset button for each value and passes them to
 * the row helper, which returns the label that is kept for translation. retranslateUi then sets
 * texts, suffixes and accessible names on those widgets, and can be repeated when the language
 * changes.
 */
#include "inspectortboxform.h"

#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QToolButton>
#include <QWidget>

#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorTBoxForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorTBox");
    // Shared by all the row helpers below, the line included; moving a call moves its row.
    int row = 0;
    // The bounds let a gap be negative. A spin box clamps what it is given, so 12000 would show as
    // 10000. Gaps step by 0.5, the margins below by 1.0.
    topGap = formDoubleSpin(panel, "topGap", -10000.0, 10000.0, 0.5);
    resetTopGap = reset("resetTopGap");
    topGapLabel = formRow(*this, row, topGap, resetTopGap);
    bottomGap = formDoubleSpin(panel, "bottomGap", -10000.0, 10000.0, 0.5);
    resetBottomGap = reset("resetBottomGap");
    bottomGapLabel = formRow(*this, row, bottomGap, resetBottomGap);
    // Takes its turn in the same row sequence as the editors, between the gaps and the margins.
    line = formLine(*this, row, "line");
    leftMargin = formDoubleSpin(panel, "leftMargin", -10000.0, 10000.0, 1.0);
    resetLeftMargin = reset("resetLeftMargin");
    leftMarginLabel = formRow(*this, row, leftMargin, resetLeftMargin);
    rightMargin = formDoubleSpin(panel, "rightMargin", -10000.0, 10000.0, 1.0);
    resetRightMargin = reset("resetRightMargin");
    rightMarginLabel = formRow(*this, row, rightMargin, resetRightMargin);
    topMargin = formDoubleSpin(panel, "topMargin", -10000.0, 10000.0, 1.0);
    resetTopMargin = reset("resetTopMargin");
    topMarginLabel = formRow(*this, row, topMargin, resetTopMargin);
    bottomMargin = formDoubleSpin(panel, "bottomMargin", -10000.0, 10000.0, 1.0);
    resetBottomMargin = reset("resetBottomMargin");
    bottomMarginLabel = formRow(*this, row, bottomMargin, resetBottomMargin);
    // Needs every label, box and button above to exist, since it uses them without a null check.
    retranslateUi(form);
}

void InspectorTBoxForm::retranslateUi(QWidget* form)
{
    // The first argument is the context under which the translations are looked up; changing it
    // would lose them. Without a matching translation Qt returns the English text given here.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorTBox", text); };
    form->setAccessibleName(tr("Text Frame Inspector"));
    title->setText(tr("Text Frame"));
    topGapLabel->setText(tr("Top gap:"));
    topGap->setSuffix(tr("sp"));
    topGap->setAccessibleName(tr("Top gap"));
    resetTopGap->setAccessibleName(tr("Reset 'Top gap' value"));
    bottomGapLabel->setText(tr("Bottom gap:"));
    bottomGap->setSuffix(tr("sp"));
    bottomGap->setAccessibleName(tr("Bottom gap"));
    resetBottomGap->setAccessibleName(tr("Reset 'Bottom gap' value"));
    leftMarginLabel->setText(tr("Left margin:"));
    // Margins are labelled in millimetres, unlike the gaps above in sp. The suffix only labels the
    // number, so it has to agree with the unit of the loaded value.
    leftMargin->setSuffix(tr("mm"));
    leftMargin->setAccessibleName(tr("Left margin"));
    resetLeftMargin->setAccessibleName(tr("Reset 'Left margin' value"));
    rightMarginLabel->setText(tr("Right margin:"));
    rightMargin->setSuffix(tr("mm"));
    rightMargin->setAccessibleName(tr("Right margin"));
    resetRightMargin->setAccessibleName(tr("Reset 'Right margin' value"));
    topMarginLabel->setText(tr("Top margin:"));
    topMargin->setSuffix(tr("mm"));
    topMargin->setAccessibleName(tr("Top margin"));
    resetTopMargin->setAccessibleName(tr("Reset 'Top margin' value"));
    bottomMarginLabel->setText(tr("Bottom margin:"));
    bottomMargin->setSuffix(tr("mm"));
    bottomMargin->setAccessibleName(tr("Bottom margin"));
    resetBottomMargin->setAccessibleName(tr("Reset 'Bottom margin' value"));
}

}  // namespace Cv
