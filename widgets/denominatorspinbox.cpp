/*
 * Keeps typed and stepped denominators on powers of two. Text that validate() calls Intermediate
 * may stand while typing and goes through fixup() when committed.
 */
#include "denominatorspinbox.h"

#include <cmath>

namespace Rir {

DenominatorSpinBox::DenominatorSpinBox(QWidget* parent) : QSpinBox(parent)
{
    setRange(1, 256);
    setValue(4);
}

QValidator::State DenominatorSpinBox::validate(QString& text, int&) const
{
    if (text.isEmpty()) {
        return QValidator::Intermediate;
    }
    bool ok;
    const int n = text.toInt(&ok);
    if (!ok) {
        return QValidator::Invalid;
    }
    // only powers of two in range are final; others are fixed up
    if (n >= 1 && n <= 256 && (n & (n - 1)) == 0) {
        return QValidator::Acceptable;
    }
    return QValidator::Intermediate;
}

void DenominatorSpinBox::fixup(QString& text) const
{
    bool ok;
    const int n = text.toInt(&ok);
    if (!ok || n < 1 || n > 256) {
        text = QStringLiteral("4");
        return;
    }
    // Rounds the exponent: 5 gives 4, 6 gives 8.
    text = QString::number(1 << int(std::lround(std::log2(double(n)))));
}

// Doubles or halves once, whatever the step count, and stops at 1 and 256.
void DenominatorSpinBox::stepBy(int steps)
{
    const int v = steps < 0 ? value() / 2 : value() * 2;
    setValue(std::max(1, std::min(v, 256)));
}

}  // namespace Rir
