/*
 * Binds the text section's controls to text properties and keeps the frame rows, the formatting
 * button and the style list in step with the selection. setElement refreshes all three on load,
 * while valueChanged refreshes the button after each edit and the frame rows only when the frame
 * type changed.
 */
#include "inspectortextbase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QPushButton>
#include <QSpinBox>

#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "inspector.h"
#include "resetbutton.h"
#include "model/score.h"
#include "text/textbase.h"

namespace Cv {

InspectorTextBase::InspectorTextBase(QWidget* parent) : InspectorElementBase(parent)
{
    t.setupUi(addWidget());
    const std::vector<InspectorItem> rows = {
        { Pid::FONT_FACE, 0, t.fontFace, t.resetFontFace },
        { Pid::FONT_SIZE, 0, t.fontSize, t.resetFontSize },
        { Pid::SIZE_SPATIUM_DEPENDENT, 0, t.spatiumDependent, t.resetSpatiumDependent },
        { Pid::FONT_STYLE, 0, t.fontStyle, t.resetFontStyle },
        { Pid::FRAME_TYPE, 0, t.frameType, t.resetFrameType },
        { Pid::TEXT_LINE_SPACING, 0, t.textLineSpacing, t.resetTextLineSpacing },
        { Pid::FRAME_FG_COLOR, 0, t.frameColor, t.resetFrameColor },
        { Pid::FRAME_BG_COLOR, 0, t.bgColor, t.resetBgColor },
        { Pid::FRAME_WIDTH, 0, t.frameWidth, t.resetFrameWidth },
        { Pid::FRAME_PADDING, 0, t.paddingWidth, t.resetPaddingWidth },
        { Pid::FRAME_ROUND, 0, t.frameRound, t.resetFrameRound },
        { Pid::ALIGN, 0, t.align, t.resetAlign },
    };
    // Appending keeps the indices of rows already in itemList, which valueChanged receives as idx.
    itemList.insert(itemList.end(), rows.begin(), rows.end());
    panelList.push_back({ t.title, t.panel });

    t.frameType->clear();
    t.frameType->addItem(QCoreApplication::translate("InspectorText", "None", "no frame for text"), 0);
    t.frameType->addItem(QCoreApplication::translate("InspectorText", "Rectangle"), 1);
    t.frameType->addItem(QCoreApplication::translate("InspectorText", "Circle"), 2);

    // Qt runs slots in the order they were connected, so this connection has to stay ahead of the
    // next one.
    connect(t.resetToStyle, &QPushButton::clicked, this, &InspectorBase::resetToStyle);
    // after the reset, which the button may no longer offer
    connect(t.resetToStyle, &QPushButton::clicked, this, [this]() { updateResetToStyle(); });
}

const std::vector<Tid>& InspectorTextBase::allowedTextStyles()
{
    return primaryTextStyles();
}

void InspectorTextBase::updateFrame()
{
    const Element* e = inspector->element();
    t.frameWidget->setVisible(e && e->getProperty(Pid::FRAME_TYPE).toInt() != 0);
}

void InspectorTextBase::updateResetToStyle()
{
    const Element* e = inspector->element();
    // The isTextBase test must precede the static_cast, which is valid only for text elements.
    t.resetToStyle->setEnabled(e && e->isTextBase() && static_cast<const TextBase*>(e)->hasCustomFormatting());
}

void InspectorTextBase::setElement()
{
    InspectorElementBase::setElement();
    updateFrame();
    updateResetToStyle();
    // Does nothing until a derived panel has handed over its combo box, as _styleBox is null until
    // then.
    populateStyle(_styleBox);
}

void InspectorTextBase::valueChanged(int idx, bool reset)
{
    InspectorElementBase::valueChanged(idx, reset);
    if (idx >= 0 && idx < int(itemList.size()) && itemList[idx].property == Pid::FRAME_TYPE) {
        updateFrame();
    }
    updateResetToStyle();
}

void InspectorTextBase::populateStyle(QComboBox* cb)
{
    if (!cb) {
        return;
    }
    // Stored before the selection is checked, so a later setElement can fill the box even if
    // nothing is selected now.
    _styleBox = cb;
    const Element* e = inspector->element();
    if (!e) {
        return;
    }
    const Score* score = e->score();
    // Without the block, clearing and refilling would emit index changes that look like a choice
    // by the user.
    const bool blocked = cb->blockSignals(true);
    const int idx = cb->currentIndex();
    cb->clear();
    for (Tid tid : allowedTextStyles()) {
        cb->addItem(score->getTextStyleUserName(tid), int(tid));
    }
    // The choice is kept by position. For a box that was empty idx is -1, which undoes the
    // automatic selection of the first added item.
    cb->setCurrentIndex(idx);
    cb->blockSignals(blocked);
}

}  // namespace Cv
