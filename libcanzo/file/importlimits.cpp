#include "importlimits.h"

#include <QObject>

#include "measure.h"
#include "score.h"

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

}  // namespace Cv
