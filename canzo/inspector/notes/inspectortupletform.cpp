/*
 * Builds the tuplet section row by row and then gives it its texts. setupUi creates the widgets in
 * the order of their rows, chains the tab order, adds blank items to the combo boxes and ends with
 * retranslateUi, which fills labels, items, suffixes and accessible names. With the texts kept out
 * of the construction, retranslateUi can run again on a finished form, whereas a second setupUi
 * would create a second set of widgets and overwrite the pointers to the first.
 */
#include "inspectortupletform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFrame>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "controls/fontstyleselect.h"
#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

void InspectorTupletForm::setupUi(QWidget* form)
{
    // The rows below are created as children of panel, so the section has to be set up before
    // them.
    setupSection(form, "InspectorTuplet");
    // Passed to each row helper in turn; no statement of this method advances it, so the order of
    // the calls sets the order of the rows.
    int row = 0;

    direction = new QComboBox(panel);
    direction->setObjectName("direction");
    resetDirection = reset("resetDirection");
    directionLabel = formRow(*this, row, direction, resetDirection);

    numberType = new QComboBox(panel);
    numberType->setObjectName("numberType");
    resetNumberType = reset("resetNumberType");
    numberTypeLabel = formRow(*this, row, numberType, resetNumberType);

    bracketType = new QComboBox(panel);
    bracketType->setObjectName("bracketType");
    resetBracketType = reset("resetBracketType");
    bracketTypeLabel = formRow(*this, row, bracketType, resetBracketType);

    lineWidth = formDoubleSpin(panel, "lineWidth", 0.0, 99.99, 0.1);
    resetLineWidth = reset("resetLineWidth");
    lineWidthLabel = formRow(*this, row, lineWidth, resetLineWidth);

    line = formLine(*this, row, "line");

    tupletFontFace = new QFontComboBox(panel);
    tupletFontFace->setObjectName("tupletFontFace");
    // Keeps the font list from being squeezed below 150 pixels when the panel gets narrow.
    tupletFontFace->setMinimumWidth(150);
    resetTupletFontFace = reset("resetTupletFontFace");
    fontFaceLabel = formRow(*this, row, tupletFontFace, resetTupletFontFace);

    tupletFontSize = formSpin(panel, "tupletFontSize", 1, 99);
    resetTupletFontSize = reset("resetTupletFontSize");
    fontSizeLabel = formRow(*this, row, tupletFontSize, resetTupletFontSize);

    tupletFontStyle = new FontStyleSelect(panel);
    tupletFontStyle->setObjectName("tupletFontStyle");
    resetTupletFontStyle = reset("resetTupletFontStyle");
    fontStyleLabel = formRow(*this, row, tupletFontStyle, resetTupletFontStyle);

    spatiumDependent = formCheck(panel, "spatiumDependent");
    resetSpatiumDependent = reset("resetSpatiumDependent");
    formCheckRow(*this, row, spatiumDependent, resetSpatiumDependent);

    // Qt moves the second widget to just behind the first, so the calls have to run from front to
    // back: placing bracketType behind numberType before numberType has its own place would leave
    // bracketType behind when numberType moves. A new row needs its link put in at the right point
    // of this chain. The reset buttons take no part in it.
    QWidget::setTabOrder(title, direction);
    QWidget::setTabOrder(direction, numberType);
    QWidget::setTabOrder(numberType, bracketType);
    QWidget::setTabOrder(bracketType, lineWidth);
    QWidget::setTabOrder(lineWidth, tupletFontFace);
    QWidget::setTabOrder(tupletFontFace, tupletFontSize);
    QWidget::setTabOrder(tupletFontSize, spatiumDependent);

    // Each of the three combo boxes gets items 0, 1 and 2 before any text exists, because
    // setItemText does nothing for an index that has no item: without the third one, "Down" would
    // not appear. The items carry no user data, so the index alone tells the choices apart.
    for (int i = 0; i < 3; ++i) {
        direction->addItem(QString());
        numberType->addItem(QString());
        bracketType->addItem(QString());
    }
    // Last, since it writes through the labels, fields and buttons made above and needs the blank
    // items.
    retranslateUi(form);
}

// Needs a finished setupUi, as no pointer is checked here. Item texts are replaced in place rather
// than added again, so a repeated call neither doubles the lists nor changes the current choice.
void InspectorTupletForm::retranslateUi(QWidget* form)
{
    // The context string is part of the key by which Qt finds a translation; with another one the
    // lookup misses and the English text is shown.
    auto tr = [](const char* text, const char* disambiguation = nullptr) {
        return QCoreApplication::translate("InspectorTuplet", text, disambiguation);
    };
    form->setAccessibleName(tr("Tuplet Inspector"));
    title->setText(tr("Tuplet"));
    directionLabel->setText(tr("Direction:"));
    direction->setItemText(0, tr("Auto"));
    direction->setItemText(1, tr("Up"));
    direction->setItemText(2, tr("Down"));
    direction->setAccessibleName(tr("Direction"));
    resetDirection->setAccessibleName(tr("Reset 'Direction' value"));
    numberTypeLabel->setText(tr("Number type:"));
    numberType->setItemText(0, tr("Number"));
    numberType->setItemText(1, tr("Ratio"));
    // "None" is used twice in this context, here and for the bracket. The second argument keeps
    // the two apart, so that a language can use a different word for each.
    numberType->setItemText(2, tr("None", "no tuplet number style"));
    numberType->setAccessibleName(tr("Number type"));
    resetNumberType->setAccessibleName(tr("Reset 'Number type' value"));
    bracketTypeLabel->setText(tr("Bracket type:"));
    bracketType->setItemText(0, tr("Auto"));
    bracketType->setItemText(1, tr("Bracket"));
    bracketType->setItemText(2, tr("None", "no tuplet bracket style"));
    bracketType->setAccessibleName(tr("Bracket type"));
    resetBracketType->setAccessibleName(tr("Reset 'Bracket type' value"));
    lineWidthLabel->setText(tr("Line thickness:"));
    // The suffix is only shown behind the number; value() still returns the plain number.
    lineWidth->setSuffix(tr("sp"));
    lineWidth->setAccessibleName(tr("Line thickness"));
    resetLineWidth->setAccessibleName(tr("Reset 'Line thickness' value"));
    fontFaceLabel->setText(tr("Font:"));
    tupletFontFace->setToolTip(tr("Font face"));
    tupletFontFace->setAccessibleName(tr("Font face"));
    resetTupletFontFace->setAccessibleName(tr("Reset 'Font' value"));
    fontSizeLabel->setText(tr("Size:"));
    tupletFontSize->setToolTip(tr("Font size"));
    tupletFontSize->setSuffix(tr("pt"));
    tupletFontSize->setAccessibleName(tr("Font size"));
    resetTupletFontSize->setAccessibleName(tr("Reset 'Size' value"));
    fontStyleLabel->setText(tr("Style:"));
    tupletFontStyle->setAccessibleName(tr("Style"));
    resetTupletFontStyle->setAccessibleName(tr("Reset 'Style' values"));
    spatiumDependent->setText(tr("Follow staff size"));
    spatiumDependent->setAccessibleName(tr("Follow staff size"));
    resetSpatiumDependent->setAccessibleName(tr("Reset 'Follow staff size' values"));
}

}  // namespace Cv
