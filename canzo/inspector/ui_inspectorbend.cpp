/*
 * Builds the bend section: line, font and play settings at the top, then a separator, the bend
 * type and the canvas on which the curve is edited. A running row number places the widgets from
 * top to bottom, so the order of the blocks in setupUi is their order on screen. retranslateUi
 * then writes the texts and can be repeated without building anything.
 */
#include "ui_inspectorbend.h"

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
#include "resetbutton.h"

namespace Cv {

void Ui_InspectorBend::setupUi(QWidget* form)
{
    setupSection(form, "InspectorBend");
    int row = 0;
    // Places a label, its field and its reset button in columns 0 to 2. row is captured by
    // reference, so each call moves the shared counter on: the four calls below fill rows 0 to 3
    // and leave it at 4.
    auto addRow = [this, &row](QLabel* label, QWidget* w, ResetButton* r) {
        // The buddy is the widget that gets the focus when a shortcut in the label's text is used.
        label->setBuddy(w);
        gridLayout->addWidget(label, row, 0);
        gridLayout->addWidget(w, row, 1);
        gridLayout->addWidget(r, row, 2);
        ++row;
    };

    lineWidthLabel = new QLabel(panel);
    lineWidth = new QDoubleSpinBox(panel);
    lineWidth->setObjectName("lineWidth");
    resetLineWidth = reset("resetLineWidth");
    addRow(lineWidthLabel, lineWidth, resetLineWidth);

    fontFaceLabel = new QLabel(panel);
    fontFace = new QFontComboBox(panel);
    fontFace->setObjectName("fontFace");
    fontFace->setMinimumWidth(150);
    resetFontFace = reset("resetFontFace");
    addRow(fontFaceLabel, fontFace, resetFontFace);

    fontSizeLabel = new QLabel(panel);
    fontSize = new QSpinBox(panel);
    fontSize->setObjectName("fontSize");
    // Rules out a size of 0, which the default range would allow; the default maximum of 99 stays
    // in force.
    fontSize->setMinimum(1);
    resetFontSize = reset("resetFontSize");
    addRow(fontSizeLabel, fontSize, resetFontSize);

    fontStyleLabel = new QLabel(panel);
    fontStyle = new FontStyleSelect(panel);
    fontStyle->setObjectName("fontStyle");
    resetFontStyle = reset("resetFontStyle");
    addRow(fontStyleLabel, fontStyle, resetFontStyle);

    playBend = new QCheckBox(panel);
    playBend->setObjectName("playBend");
    resetPlayBend = reset("resetPlayBend");
    // Does not go through addRow, because the checkbox has no separate label and spans two
    // columns. Only the second call advances row, so the checkbox and its reset button share row
    // 4.
    gridLayout->addWidget(playBend, row, 0, 1, 2);
    gridLayout->addWidget(resetPlayBend, row++, 2);

    line = new QFrame(panel);
    line->setObjectName("line");
    line->setFrameShape(QFrame::HLine);
    line->setFrameShadow(QFrame::Sunken);
    // Lies in row 5 across all three columns and divides the settings above from the curve below.
    gridLayout->addWidget(line, row++, 0, 1, 3);

    bendTypeLabel = new QLabel(panel);
    bendType = new QComboBox(panel);
    bendType->setObjectName("bendType");
    bendTypeLabel->setBuddy(bendType);
    gridLayout->addWidget(bendTypeLabel, row, 0);
    // The bend type has no reset button, so its box also takes column 2. Its entries are not added
    // here.
    gridLayout->addWidget(bendType, row++, 1, 1, 2);

    canvasLabel = new QLabel(panel);
    canvasLabel->setAlignment(Qt::AlignCenter);
    gridLayout->addWidget(canvasLabel, row++, 0, 1, 3);

    bendCanvas = new BendCanvas(panel);
    bendCanvas->setObjectName("bendCanvas");
    // The layout may enlarge the canvas but does not shrink it below this size, which leaves room
    // to click on points.
    bendCanvas->setMinimumSize(100, 180);
    // As the last row, 8, this one does not advance the counter; a row added after it would have
    // to do so first.
    gridLayout->addWidget(bendCanvas, row, 0, 1, 3);

    // The order is a chain in which each call starts from the widget the previous one placed, so a
    // field inserted in the middle needs both neighbouring calls changed.
    QWidget::setTabOrder(title, lineWidth);
    QWidget::setTabOrder(lineWidth, fontFace);
    QWidget::setTabOrder(fontFace, fontSize);
    QWidget::setTabOrder(fontSize, playBend);
    QWidget::setTabOrder(playBend, bendType);
    retranslateUi(form);
}

void Ui_InspectorBend::retranslateUi(QWidget* form)
{
    // The context is "InspectorBend", without the prefix of the class name. Translations are
    // looked up by this string, so it has to stay the same even if the class is renamed.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorBend", text); };
    form->setAccessibleName(tr("Bend Inspector"));
    title->setText(tr("Bend"));
    lineWidthLabel->setText(tr("Line thickness:"));
    // Shown after the number in the field but not part of value().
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
