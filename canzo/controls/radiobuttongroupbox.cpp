/*
 * Lets the style draw the usual group box, then paints over its check box and draws a radio button
 * in the same rectangle.
 */
#include "radiobuttongroupbox.h"

#include <algorithm>

#include <QPainter>
#include <QStyleOptionGroupBox>

namespace Cv {

QColor RadioButtonGroupBox::indicatorBackground(const QColor& button)
{
    const int gray = (11 * button.red() + 16 * button.green() + 5 * button.blue()) / 32;
    // A gray of 60 gives 100 + 120 / 6, a factor of 120; from 174 upwards the minimum of 1
    // applies, giving 101.
    QColor c = button.lighter(100 + std::max(1, (180 - gray) / 6));
    c.setHsv(c.hue(), c.value() * 3 / 4, c.value(), 255);
    return c.lighter(104);
}

void RadioButtonGroupBox::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    QStyleOptionGroupBox option;
    initStyleOption(&option);
    style()->drawComplexControl(QStyle::CC_GroupBox, &option, &painter, this);
    if (!isCheckable()) {
        return;
    }
    // hide the check box under the title's background and draw a radio button there
    const QRect check = style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, this);
    painter.fillRect(check.adjusted(-2, -2, 2, 2), indicatorBackground(palette().color(QPalette::Button)));
    // The option keeps its on or off state; only the rectangle shrinks to the indicator.
    option.rect = check;
    style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &option, &painter, this);
}

}  // namespace Cv
