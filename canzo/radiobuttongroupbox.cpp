/*
 * Lets the group box paint itself, then covers its check box with a radio button in the same place
 * and state.
 */
#include "radiobuttongroupbox.h"

#include <QPainter>
#include <QStyleOptionButton>
#include <QStyleOptionGroupBox>
#include <QStylePainter>

namespace Cv {

void RadioButtonGroupBox::paintEvent(QPaintEvent* event)
{
    QGroupBox::paintEvent(event);
    if (!isCheckable()) {
        return;
    }
    QStylePainter painter(this);
    QStyleOptionGroupBox box;
    initStyleOption(&box);
    const QRect check = style()->subControlRect(QStyle::CC_GroupBox, &box, QStyle::SC_GroupBoxCheckBox, this);
    // The fill reaches 2 pixels past the indicator on each side, so a 13 by 13 box is covered by
    // 17 by 17.
    painter.fillRect(check.adjusted(-2, -2, 2, 2), palette().color(QPalette::Button).lighter(150));
    QStyleOptionButton radio;
    radio.initFrom(this);
    radio.rect = check;
    radio.state |= isChecked() ? QStyle::State_On : QStyle::State_Off;
    painter.drawPrimitive(QStyle::PE_IndicatorRadioButton, radio);
}

}  // namespace Cv
