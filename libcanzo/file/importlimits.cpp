#include "importlimits.h"

#include <QObject>

#include "measure.h"
#include "score.h"
#include "timesigmap.h"

namespace Cv {

QString ImportLimits::measures(int64_t count)
{
    if (count <= maxMeasures) {
        return QString();
    }
    return QObject::tr("more measures than the limit of %1").arg(maxMeasures);
}

QString ImportLimits::length(const Fraction& wholeNotes)
{
    if (wholeNotes <= Fraction(maxWholeNotes, 1)) {
        return QString();
    }
    return QObject::tr("music longer than the limit of %1 whole notes").arg(maxWholeNotes);
}

QString ImportLimits::check(const Score* score)
{
    int64_t count = 0;
    for (const Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        ++count;
    }
    const QString reason = measures(count);
    return reason.isEmpty() ? length(score->endTick()) : reason;
}

QString ImportLimits::appending(const Score* score, const Fraction& tick)
{
    const Fraction end = score->endTick();
    if (tick < end) {
        return QString();
    }
    const Fraction ts = score->sigmap()->timesig(end.ticks()).timesig();
    if (ts <= Fraction(0, 1)) {
        return QString();
    }
    const Fraction added = (tick - end) / ts;
    return measures(int64_t(score->measures()->size()) + added.numerator64() / added.denominator64() + 1);
}

}  // namespace Cv
