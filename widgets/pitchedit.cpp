/*
 * Shows a spin box's number as a pitch name or plain offset and reports Return and Escape by
 * signal.
 */
#include "pitchedit.h"

#include <QKeyEvent>

#include "pitch2string.h"

namespace Rir {

PitchEdit::PitchEdit(QWidget* parent) : QSpinBox(parent)
{
    setRange(0, 127);
}

void PitchEdit::setDeltaMode(bool v)
{
    _deltaMode = v;
    if (_deltaMode) {
        setRange(-127, 127);
    } else {
        // Going back to this range turns a negative offset into 0.
        setRange(0, 127);
    }
}

void PitchEdit::keyPressEvent(QKeyEvent* e)
{
    if (e->key() == Qt::Key_Return) {
        emit returnPressed();
    } else if (e->key() == Qt::Key_Escape) {
        emit escapePressed();
    }
    e->accept();
}

int PitchEdit::valueFromText(const QString&) const
{
    return 0;
}

QString PitchEdit::textFromValue(int v) const
{
    return _deltaMode ? QString::number(v) : pitch2string(v);
}

}  // namespace Rir
