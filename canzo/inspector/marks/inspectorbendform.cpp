/*
 * Builds the bend section from top to bottom in a three-column grid: property rows first, then a
 * separator, the preset selector and the canvas. A running row counter places the widgets, so the
 * order of the code is the order on screen. setupUi creates the widgets and ends with
 * retranslateUi, which sets their texts. Reading values and reacting to edits is left to the panel
 * that owns the form.
 */
#include "inspectorbendform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "bendcanvas.h"
#include "controls/fontstyleselect.h"
#include "inspector/resetbutton.h"
#include "inspector/inspectorformrows.h"

namespace Cv {

// Has to run before any member is used, since the widget pointers are null until then. The widgets
// get the section's panel as parent, which deletes them with itself.
void InspectorBendForm::setupUi(QWidget* form)
{
    setupSection(form, "InspectorBend");
    int row = 0;

    // No range is set, so Qt's defaults hold: 0.00 to 99.99 with two decimals.
    lineWidth = new QDoubleSpinBox(panel);
    lineWidth->setObjectName("lineWidth");
    resetLineWidth = reset("resetLineWidth");
    lineWidthLabel = formRow(*this, row, lineWidth, resetLineWidth);

    fontFace = new QFontComboBox(panel);
    fontFace->setObjectName("fontFace");
    fontFace->setMinimumWidth(150);
    resetFontFace = reset("resetFontFace");
    fontFaceLabel = formRow(*this, row, fontFace, resetFontFace);

    fontSize = new QSpinBox(panel);
    fontSize->setObjectName("fontSize");
    // Raises the default lower bound of 0, so that a size of zero can't be entered; the upper
    // bound stays at Qt's default of 99.
    fontSize->setMinimum(1);
    resetFontSize = reset("resetFontSize");
    fontSizeLabel = formRow(*this, row, fontSize, resetFontSize);

    fontStyle = new FontStyleSelect(panel);
    fontStyle->setObjectName("fontStyle");
    resetFontStyle = reset("resetFontStyle");
    fontStyleLabel = formRow(*this, row, fontStyle, resetFontStyle);

    playBend = new QCheckBox(panel);
    playBend->setObjectName("playBend");
    resetPlayBend = reset("resetPlayBend");
    // The check box carries its own text and takes the label's column as well as the field's. Both
    // calls use the same row, and only the second one advances it.
    gridLayout->addWidget(playBend, row, 0, 1, 2);
    gridLayout->addWidget(resetPlayBend, row++, 2);

    line = new QFrame(panel);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Spans all three columns to set the property rows above apart from the curve controls below.
    gridLayout->addWidget(line, row++, 0, 1, 3);

    bendTypeLabel = new QLabel(panel);
    bendType = new QComboBox(panel);
    bendType->setObjectName("bendType");
    // The buddy link lets a shortcut in the label's text move the focus to the selector.
    bendTypeLabel->setBuddy(bendType);
    gridLayout->addWidget(bendTypeLabel, row, 0);
    // There is no reset button in this row, so the selector also fills the third column.
    gridLayout->addWidget(bendType, row++, 1, 1, 2);

    canvasLabel = new QLabel(panel);
    canvasLabel->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(canvasLabel, row++, 0, 1, 3);

    bendCanvas = new BendCanvas(panel);
    bendCanvas->setObjectName("bendCanvas");
    bendCanvas->setMinimumSize(100, 180);
    gridLayout->addWidget(bendCanvas, row, 0, 1, 3);

    // Each call places its second widget right after its first, so the calls form a chain and
    // their order matters. The widgets must exist by now.
    QWidget::setTabOrder(title, lineWidth);
    QWidget::setTabOrder(lineWidth, fontFace);
    QWidget::setTabOrder(fontFace, fontSize);
    QWidget::setTabOrder(fontSize, playBend);
    QWidget::setTabOrder(playBend, bendType);
    // Comes last because it dereferences the labels and fields created above.
    retranslateUi(form);
}

// Sets only texts, suffixes and accessible names, so calling it again after a language change
// leaves the entered values alone.
void InspectorBendForm::retranslateUi(QWidget* form)
{
    // The first argument is the translation context; with another name the lookup finds no entry
    // and gives back the source text.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorBend", text); };
    form->setAccessibleName(tr("Bend Inspector"));
    title->setText(tr("Bend"));
    lineWidthLabel->setText(tr("Line thickness:"));
    lineWidth->setSuffix(tr("sp"));
    lineWidth->setAccessibleName(tr("Line thickness"));
    fontFaceLabel->setText(tr("Font:"));
    fontFace->setAccessibleName(tr("Font face"));
    resetFontFace->setAccessibleName(tr("Reset 'Font' value"));
    fontSizeLabel->setText(tr("Size:"));
    fontSize->setSuffix(tr("pt"));
    fontSize->setAccessibleName(tr("Font size"));
    resetFontSize->setAccessibleName(tr("Reset 'Size' value"));
    fontStyleLabel->setText(tr("Style:"));
    fontStyle->setAccessibleName(tr("Font style"));
    resetFontStyle->setAccessibleName(tr("Reset 'Style' values"));
    playBend->setText(tr("Play"));
    bendTypeLabel->setText(tr("Bend type:"));
    canvasLabel->setText(tr("Click to add or remove some points:"));
}

}  // namespace Cv
