// Inserting measures and frames.

#include "score.h"
#include "measure.h"
#include "sigevent.h"
#include "timesigmap.h"
#include "undo/undo.h"

namespace Cv {

// So far an empty measure or frame, before pos, in this score only; the
// ticks are renumbered afterwards.
MeasureBase* Score::insertMeasure(ElementType t, MeasureBase* pos, bool, bool)
{
    if (t != ElementType::MEASURE) {
        return nullptr;
    }
    Measure* m = new Measure(this);
    const Fraction tick = pos ? pos->tick() : endTick();
    const Fraction ts = sigmap()->timesig(tick.ticks()).nominal();
    m->setTick(tick);
    m->setTimesig(ts);
    m->setTicks(ts);
    m->setNext(pos);
    undoAddElement(m);
    fixTicks();
    return m;
}

}  // namespace Cv
