#include "inspectortextlinebase.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFontComboBox>
#include <QIcon>
#include <QLabel>
#include <QLineEdit>

#include "colorlabel.h"
#include "controls/alignselect.h"
#include "controls/fontstyleselect.h"
#include "inspector/inspector.h"
#include "inspector/offsetselect.h"
#include "inspector/resetbutton.h"
#include "model/score.h"
#include "spanners/spanner.h"
#include "spanners/textlinebase.h"

namespace Cv {

InspectorTextLineBase::InspectorTextLineBase(QWidget* parent) : InspectorElementBase(parent)
{
    l.setupUi(addWidget());
    setupLineStyle(l.lineStyle);
    tl.setupUi(addWidget());

    using G = InspectorTextLineBaseForm::TextGroup;
    const G& b = tl.begin;
    const G& c = tl.cont;
    const G& e = tl.end;
    const std::vector<InspectorItem> items = {
        { Pid::DIAGONAL, 0, l.diagonal, l.resetDiagonal },
        { Pid::LINE_VISIBLE, 0, l.lineVisible, l.resetLineVisible },
        { Pid::COLOR, 0, l.lineColor, l.resetLineColor },
        { Pid::LINE_WIDTH, 0, l.lineWidth, l.resetLineWidth },
        { Pid::LINE_STYLE, 0, l.lineStyle, l.resetLineStyle },
        { Pid::DASH_LINE_LENGTH, 0, l.dashLineLength, l.resetDashLineLength },
        { Pid::DASH_GAP_LENGTH, 0, l.dashGapLength, l.resetDashGapLength },
        { Pid::BEGIN_TEXT, 0, b.text, b.resetText },
        { Pid::BEGIN_TEXT_PLACE, 0, b.textPlacement, b.resetTextPlacement },
        { Pid::BEGIN_TEXT_ALIGN, 0, b.textAlign, b.resetTextAlign },
        { Pid::BEGIN_FONT_FACE, 0, b.fontFace, b.resetFontFace },
        { Pid::BEGIN_FONT_SIZE, 0, b.fontSize, b.resetFontSize },
        { Pid::BEGIN_FONT_STYLE, 0, b.fontStyle, b.resetFontStyle },
        { Pid::BEGIN_TEXT_OFFSET, 0, b.textOffset, b.resetTextOffset },
        { Pid::BEGIN_HOOK_TYPE, 0, tl.beginHookType, tl.resetBeginHookType },
        { Pid::BEGIN_HOOK_HEIGHT, 0, tl.beginHookHeight, tl.resetBeginHookHeight },
        { Pid::CONTINUE_TEXT, 0, c.text, c.resetText },
        { Pid::CONTINUE_TEXT_PLACE, 0, c.textPlacement, c.resetTextPlacement },
        { Pid::CONTINUE_TEXT_ALIGN, 0, c.textAlign, c.resetTextAlign },
        { Pid::CONTINUE_FONT_FACE, 0, c.fontFace, c.resetFontFace },
        { Pid::CONTINUE_FONT_SIZE, 0, c.fontSize, c.resetFontSize },
        { Pid::CONTINUE_FONT_STYLE, 0, c.fontStyle, c.resetFontStyle },
        { Pid::CONTINUE_TEXT_OFFSET, 0, c.textOffset, c.resetTextOffset },
        { Pid::END_TEXT, 0, e.text, e.resetText },
        { Pid::END_TEXT_PLACE, 0, e.textPlacement, e.resetTextPlacement },
        { Pid::END_TEXT_ALIGN, 0, e.textAlign, e.resetTextAlign },
        { Pid::END_FONT_FACE, 0, e.fontFace, e.resetFontFace },
        { Pid::END_FONT_SIZE, 0, e.fontSize, e.resetFontSize },
        { Pid::END_FONT_STYLE, 0, e.fontStyle, e.resetFontStyle },
        { Pid::END_TEXT_OFFSET, 0, e.textOffset, e.resetTextOffset },
        { Pid::END_HOOK_TYPE, 0, tl.endHookType, tl.resetEndHookType },
        { Pid::END_HOOK_HEIGHT, 0, tl.endHookHeight, tl.resetEndHookHeight },
    };
    itemList.insert(itemList.end(), items.begin(), items.end());
    panelList.push_back({ l.title, l.panel });
    panelList.push_back({ tl.title, tl.panel });

    populateHookType(tl.beginHookType);
    populateHookType(tl.endHookType);
    populateTextPlace(b.textPlacement);
    populateTextPlace(c.textPlacement);
    populateTextPlace(e.textPlacement);

    connect(b.hasText, &QCheckBox::clicked, this, &InspectorTextLineBase::hasBeginTextClicked);
    connect(c.hasText, &QCheckBox::clicked, this, &InspectorTextLineBase::hasContinueTextClicked);
    connect(e.hasText, &QCheckBox::clicked, this, &InspectorTextLineBase::hasEndTextClicked);
}

TextLineBase* InspectorTextLineBase::line() const
{
    Element* e = inspector->element();
    if (!e || !e->isSpannerSegment()) {
        return nullptr;
    }
    Spanner* s = static_cast<SpannerSegment*>(e)->spanner();
    return s && s->isTextLineBase() ? static_cast<TextLineBase*>(s) : nullptr;
}

void InspectorTextLineBase::setElement()
{
    InspectorElementBase::setElement();
    const TextLineBase* t = line();
    if (!t) {
        return;
    }
    InspectorTextLineBaseForm::TextGroup* groups[3] = { &tl.begin, &tl.cont, &tl.end };
    if (t != openedLine) {
        openedLine = t;
        opened = { false, false, false };
    }
    // a group ticked but still empty stays open while its line is shown: the
    // focus moving from the score to the text field reloads the panel
    const bool has[3] = { !t->beginText().isEmpty() || opened[0], !t->continueText().isEmpty() || opened[1],
                          !t->endText().isEmpty() || opened[2] };
    for (int i = 0; i < 3; ++i) {
        const bool blocked = groups[i]->hasText->blockSignals(true);
        groups[i]->hasText->setChecked(has[i]);
        groups[i]->hasText->blockSignals(blocked);
    }
    for (int i = 0; i < 3; ++i) {
        groups[i]->widget->setVisible(has[i]);
    }
    updateLineType();
    updateBeginHookType();
    updateEndHookType();
}

void InspectorTextLineBase::updateLineType()
{
    const TextLineBase* t = line();
    const bool custom = t && t->lineStyle() == Qt::CustomDashLine;
    for (QWidget* w : std::initializer_list<QWidget*> { l.dashLineLength, l.dashGapLength, l.resetDashLineLength,
                                                        l.resetDashGapLength, l.dashLineLengthLabel,
                                                        l.dashGapLengthLabel }) {
        w->setVisible(custom);
    }
}

void InspectorTextLineBase::updateBeginHookType()
{
    const TextLineBase* t = line();
    const bool hook = t && t->beginHookType() != HookType::NONE;
    tl.beginHookHeightWidget->setVisible(hook);
    tl.resetBeginHookHeight->setVisible(hook);
}

void InspectorTextLineBase::updateEndHookType()
{
    const TextLineBase* t = line();
    const bool hook = t && t->endHookType() != HookType::NONE;
    tl.endHookHeightWidget->setVisible(hook);
    tl.resetEndHookHeight->setVisible(hook);
}

void InspectorTextLineBase::valueChanged(int idx)
{
    InspectorElementBase::valueChanged(idx);
    if (idx < 0 || idx >= int(itemList.size())) {
        return;
    }
    switch (itemList[idx].property) {
    case Pid::COLOR:
        // the element section shows the colour too
        inspector->update();
        break;
    case Pid::LINE_STYLE:
        updateLineType();
        break;
    case Pid::BEGIN_HOOK_TYPE:
        updateBeginHookType();
        break;
    case Pid::END_HOOK_TYPE:
        updateEndHookType();
        break;
    default:
        break;
    }
}

void InspectorTextLineBase::clearText(Pid text, const Pid (&companions)[6])
{
    TextLineBase* t = line();
    if (!t) {
        return;
    }
    Score* score = t->score();
    score->startCmd();
    PropertyFlags ps = t->propertyFlags(text);
    if (ps == PropertyFlags::STYLED) {
        ps = PropertyFlags::UNSTYLED;
    }
    t->undoChangeProperty(text, QString(), ps);
    for (Pid id : companions) {
        t->undoResetProperty(id);
    }
    t->triggerLayout();
    score->endCmd(false);
}

void InspectorTextLineBase::groupClicked(int group, bool checked)
{
    openedLine = line();
    opened[size_t(group)] = checked;
}

void InspectorTextLineBase::hasBeginTextClicked(bool checked)
{
    groupClicked(0, checked);
    if (!checked) {
        clearText(Pid::BEGIN_TEXT, { Pid::BEGIN_TEXT_PLACE, Pid::BEGIN_TEXT_ALIGN, Pid::BEGIN_FONT_FACE,
                                     Pid::BEGIN_FONT_SIZE, Pid::BEGIN_FONT_STYLE, Pid::BEGIN_TEXT_OFFSET });
    }
}

void InspectorTextLineBase::hasContinueTextClicked(bool checked)
{
    groupClicked(1, checked);
    if (!checked) {
        clearText(Pid::CONTINUE_TEXT,
                  { Pid::CONTINUE_TEXT_PLACE, Pid::CONTINUE_TEXT_ALIGN, Pid::CONTINUE_FONT_FACE,
                    Pid::CONTINUE_FONT_SIZE, Pid::CONTINUE_FONT_STYLE, Pid::CONTINUE_TEXT_OFFSET });
    }
}

void InspectorTextLineBase::hasEndTextClicked(bool checked)
{
    groupClicked(2, checked);
    if (!checked) {
        clearText(Pid::END_TEXT, { Pid::END_TEXT_PLACE, Pid::END_TEXT_ALIGN, Pid::END_FONT_FACE, Pid::END_FONT_SIZE,
                                   Pid::END_FONT_STYLE, Pid::END_TEXT_OFFSET });
    }
}

void populateHookType(QComboBox* cb)
{
    cb->clear();
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "None", "no hook type"), 0);
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "90°"), 1);
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "45°"), 2);
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "90° centered"), 3);
}

void populateTextPlace(QComboBox* cb)
{
    cb->clear();
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "Auto"), 0);
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "Above"), 1);
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "Below"), 2);
    cb->addItem(QIcon(), QCoreApplication::translate("QObject", "Left"), 3);
}

}  // namespace Cv
