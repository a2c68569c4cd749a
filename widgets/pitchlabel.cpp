/*
 * Formats one number as a pitch name or a decimal; setInt and setPitch choose the form and then
 * hand over to setValue.
 */
#include "pitchlabel.h"

#include <algorithm>

#include <QApplication>
#include <QStyle>

#include "pitch2string.h"

namespace Rir {

PitchLabel::PitchLabel(QWidget* parent) : QLabel(parent)
{
    setFrameStyle(QFrame::WinPanel | QFrame::Sunken);
    setLineWidth(2);
    setMidLineWidth(3);
    // _value starts at -1, so this gets past the equality check and sets a first text.
    setValue(0);
    setIndent(style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this));
}

QSize PitchLabel::sizeHint() const
{
    const int fw = style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, this);
    const QFontMetrics fm(font());
    // Sized for a fixed sample text, so the hint doesn't change with the value.
    const int w = fm.horizontalAdvance(QStringLiteral("-9999")) + 4 * fw + 2;
    const int h = fm.height() + 2 * fw;
    const QSize strut = QApplication::globalStrut();
    return QSize(std::max(w, strut.width()), std::max(h, strut.height()));
}

void PitchLabel::setValue(int v)
{
    if (v == _value) {
        return;
    }
    _value = v;
    setText(_pitchMode ? pitch2string(v) : QString::number(v));
}

void PitchLabel::setInt(int v)
{
    _pitchMode = false;
    setValue(v);
}

void PitchLabel::setPitch(int v)
{
    _pitchMode = true;
    // -1 stands for no pitch and disables the label.
    setEnabled(v != -1);
    setValue(v);
}

}  // namespace Rir
