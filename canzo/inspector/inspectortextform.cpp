/*
 * Builds the text section in the three-column grid of the section shell, with the reset buttons of
 * single-control rows in column 2. The five frame rows live in a nested widget with a grid of its
 * own. setupUi creates and places the widgets, then calls retranslateUi for their texts. Qt
 * parents own the widgets, and the form only keeps pointers to them.
 */
#include "inspectortextform.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QToolButton>
#include <QWidget>

#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "resetbutton.h"

namespace Cv {

namespace {

QDoubleSpinBox* doubleBox(QWidget* parent, const char* name, double step)
{
    auto sb = new QDoubleSpinBox(parent);
    sb->setObjectName(name);
    sb->setRange(0.0, 99.99);
    sb->setDecimals(2);
    sb->setSingleStep(step);
    return sb;
}

}  // namespace

void InspectorTextForm::setupUi(QWidget* form)
{
    // Creates title, panel and gridLayout, so nothing below can run before it.
    setupSection(form, "InspectorText");

    fontFace = new QFontComboBox(panel);
    fontFace->setObjectName("fontFace");
    fontFace->setMinimumWidth(150);
    resetFontFace = reset("resetFontFace");
    // The row has no label, so the control spans columns 0 and 1 and its reset button still lines
    // up in column 2.
    gridLayout->addWidget(fontFace, 0, 0, 1, 2);
    gridLayout->addWidget(resetFontFace, 0, 2);

    // Holds two properties in one row, each control followed by its own reset button. The layout
    // has no parent until addLayout hands it to the grid, which then owns it.
    auto sizeLine = new QHBoxLayout;
    fontSize = doubleBox(panel, "fontSize", 1.0);
    // Raises the lower limit from 0.0, so a size of 0 cannot be entered. The current value of 0.0
    // moves up to 1.0 with it.
    fontSize->setMinimum(1.0);
    resetFontSize = reset("resetFontSize");
    fontStyle = new FontStyleSelect(panel);
    fontStyle->setObjectName("fontStyle");
    resetFontStyle = reset("resetFontStyle");
    sizeLine->addWidget(fontSize);
    sizeLine->addWidget(resetFontSize);
    sizeLine->addWidget(fontStyle);
    sizeLine->addWidget(resetFontStyle);
    gridLayout->addLayout(sizeLine, 1, 0, 1, 3);

    auto spacingLine = new QHBoxLayout;
    textLineSpacing = doubleBox(panel, "textLineSpacing", 0.1);
    // Without this the box would start at 0.0, the lower limit that doubleBox sets.
    textLineSpacing->setValue(1.0);
    resetTextLineSpacing = reset("resetTextLineSpacing");
    spatiumDependent = new QCheckBox(panel);
    spatiumDependent->setObjectName("spatiumDependent");
    resetSpatiumDependent = reset("resetSpatiumDependent");
    spacingLine->addWidget(textLineSpacing);
    spacingLine->addWidget(resetTextLineSpacing);
    spacingLine->addWidget(spatiumDependent);
    spacingLine->addWidget(resetSpatiumDependent);
    gridLayout->addLayout(spacingLine, 2, 0, 1, 3);

    align = new AlignSelect(panel);
    align->setObjectName("align");
    resetAlign = reset("resetAlign");
    gridLayout->addWidget(align, 3, 0, 1, 2);
    gridLayout->addWidget(resetAlign, 3, 2);

    frameTypeLabel = new QLabel(panel);
    // Stays empty here; InspectorTextBase adds the entries and their item data.
    frameType = new QComboBox(panel);
    frameType->setObjectName("frameType");
    frameTypeLabel->setBuddy(frameType);
    resetFrameType = reset("resetFrameType");
    gridLayout->addWidget(frameTypeLabel, 4, 0);
    gridLayout->addWidget(frameType, 4, 1);
    gridLayout->addWidget(resetFrameType, 4, 2);

    // Gathers the frame rows under one parent, so that InspectorTextBase::updateFrame can show or
    // hide them with a single setVisible call. A new frame control belongs in this widget, or it
    // would stay visible for a text without a frame.
    frameWidget = new QWidget(panel);
    frameWidget->setObjectName("frameWidget");
    auto frameGrid = new QGridLayout(frameWidget);
    // Zero margins add no second indent inside the panel, and the spacing of 3 equals that of the
    // outer grid, so the block looks like a run of ordinary rows.
    frameGrid->setContentsMargins(0, 0, 0, 0);
    frameGrid->setSpacing(3);
    // Adds one row for a ready-made control and stores the new label and reset button through the
    // reference parameters. It does not use reset(), which would make the button a child of panel.
    // Rows count from 0 within frameGrid, independent of the outer grid.
    auto frameRow = [this, frameGrid](int r, QLabel*& label, QWidget* w, ResetButton*& rb, const char* resetName) {
        label = new QLabel(frameWidget);
        label->setBuddy(w);
        auto b = new ResetButton(frameWidget);
        b->setObjectName(resetName);
        rb = b;
        frameGrid->addWidget(label, r, 0);
        frameGrid->addWidget(w, r, 1);
        frameGrid->addWidget(b, r, 2);
    };
    // The control has to exist before frameRow is called, since its pointer is passed by value.
    frameColor = new Rir::ColorLabel(frameWidget);
    frameColor->setObjectName("frameColor");
    frameRow(0, frameColorLabel, frameColor, resetFrameColor, "resetFrameColor");
    bgColor = new Rir::ColorLabel(frameWidget);
    bgColor->setObjectName("bgColor");
    frameRow(1, bgColorLabel, bgColor, resetBgColor, "resetBgColor");
    frameWidth = doubleBox(frameWidget, "frameWidth", 0.1);
    frameRow(2, frameWidthLabel, frameWidth, resetFrameWidth, "resetFrameWidth");
    paddingWidth = doubleBox(frameWidget, "paddingWidth", 0.2);
    frameRow(3, paddingWidthLabel, paddingWidth, resetPaddingWidth, "resetPaddingWidth");
    frameRound = new QSpinBox(frameWidget);
    frameRound->setObjectName("frameRound");
    frameRound->setRange(0, 9999);
    frameRow(4, frameRoundLabel, frameRound, resetFrameRound, "resetFrameRound");
    // The whole block takes one row of the outer grid, so the button below sits in row 6 however
    // many frame rows there are.
    gridLayout->addWidget(frameWidget, 5, 0, 1, 3);

    resetToStyle = new QPushButton(panel);
    resetToStyle->setObjectName("resetToStyle");
    gridLayout->addWidget(resetToStyle, 6, 0, 1, 3);

    // Each call places its second widget directly after its first, so the calls form a chain and
    // their order matters. A new control is linked in by naming it between its two neighbours.
    QWidget::setTabOrder(title, fontFace);
    QWidget::setTabOrder(fontFace, fontSize);
    QWidget::setTabOrder(fontSize, textLineSpacing);
    QWidget::setTabOrder(textLineSpacing, spatiumDependent);
    QWidget::setTabOrder(spatiumDependent, frameType);
    QWidget::setTabOrder(frameType, frameWidth);
    QWidget::setTabOrder(frameWidth, paddingWidth);
    QWidget::setTabOrder(paddingWidth, frameRound);
    QWidget::setTabOrder(frameRound, resetToStyle);

    // Has to be last, because it dereferences widgets from every part of the section.
    retranslateUi(form);
}

void InspectorTextForm::retranslateUi(QWidget* form)
{
    // The form is not a QObject and has no tr of its own. The context string is part of the lookup
    // key, so changing it would leave the texts untranslated.
    auto tr = [](const char* text) { return QCoreApplication::translate("InspectorText", text); };
    form->setAccessibleName(tr("Text Inspector"));
    title->setText(tr("Text"));
    fontFace->setToolTip(tr("Font face"));
    fontFace->setAccessibleName(tr("Font face"));
    resetFontFace->setAccessibleName(tr("Reset 'Font face' value"));
    fontSize->setToolTip(tr("Font size"));
    // The suffix is display only: 10.00 is shown as 10.00pt, while value() still returns 10.0.
    fontSize->setSuffix(tr("pt"));
    fontSize->setAccessibleName(tr("Font size"));
    resetFontSize->setAccessibleName(tr("Reset 'Font size' value"));
    fontStyle->setAccessibleName(tr("Style"));
    resetFontStyle->setAccessibleName(tr("Reset 'Style' values"));
    textLineSpacing->setToolTip(tr("Line spacing"));
    textLineSpacing->setSuffix(tr("li"));
    textLineSpacing->setAccessibleName(tr("Line spacing"));
    resetTextLineSpacing->setAccessibleName(tr("Reset 'Line Spacing' value"));
    spatiumDependent->setText(tr("Follow staff size"));
    resetSpatiumDependent->setAccessibleName(tr("Reset 'Follow staff size' value"));
    align->setToolTip(tr("Text alignment"));
    align->setAccessibleName(tr("Alignment"));
    resetAlign->setAccessibleName(tr("Reset 'Alignment' values"));
    frameTypeLabel->setText(tr("Frame:"));
    frameType->setAccessibleName(tr("Frame"));
    resetFrameType->setAccessibleName(tr("Reset 'Frame' value"));
    frameColorLabel->setText(tr("Border:"));
    frameColor->setAccessibleName(tr("Border color"));
    resetFrameColor->setAccessibleName(tr("Reset 'Border color' values"));
    bgColorLabel->setText(tr("Highlight:"));
    bgColor->setAccessibleName(tr("Highlight color"));
    resetBgColor->setAccessibleName(tr("Reset 'Highlight color' values"));
    frameWidthLabel->setText(tr("Thickness:"));
    frameWidth->setSuffix(tr("sp"));
    frameWidth->setAccessibleName(tr("Thickness"));
    resetFrameWidth->setAccessibleName(tr("Reset 'Thickness' value"));
    paddingWidthLabel->setText(tr("Margin:"));
    paddingWidth->setSuffix(tr("sp"));
    paddingWidth->setAccessibleName(tr("Margin"));
    resetPaddingWidth->setAccessibleName(tr("Reset 'Margin' value"));
    frameRoundLabel->setText(tr("Corner radius:"));
    frameRound->setAccessibleName(tr("Corner radius"));
    resetFrameRound->setAccessibleName(tr("Reset 'Corner radius' value"));
    resetToStyle->setText(tr("Remove Custom Formatting"));
}

}  // namespace Cv
