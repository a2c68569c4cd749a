/*
 * Gives a group of linked copies its id and picks the copy that stands for the group. Ids go
 * through the score's linkId, either to draw a new one or to report one already chosen. The pick
 * reads the list without reordering it.
 */
#include "linkedelements.h"

#include "element.h"
#include "masterscore.h"
#include "measure.h"
#include "score.h"
#include "staff.h"

namespace Cv {

LinkedElements::LinkedElements(Score* s)
    : _lid(s->linkId())
{
}

LinkedElements::LinkedElements(Score* s, int id)
    : _lid(id)
{
    // No id means there is nothing to report, so the score's counter is left alone.
    if (id != -1) {
        s->linkId(id);
    }
}

void LinkedElements::setLid(Score* s, int id)
{
    _lid = id;
    s->linkId(id);
}

ScoreElement* LinkedElements::mainElement()
{
    if (isEmpty()) {
        return nullptr;
    }
    // what kind of members they are is taken from the first one
    const Score* master = front()->masterScore();
    const bool elements = front()->isElement();
    const bool staves = front()->type() == ElementType::STAFF;

    auto beats = [&](const ScoreElement* a, const ScoreElement* b) {
        // Two copies in different scores, neither of them the master, do not beat each other, so
        // the earlier in the list stays.
        if (a->score() != b->score()) {
            return a->score() == master && b->score() != master;
        }
        if (staves) {
            return static_cast<const Staff*>(a)->idx() < static_cast<const Staff*>(b)->idx();
        }
        if (elements) {
            const Element* ea = static_cast<const Element*>(a);
            const Element* eb = static_cast<const Element*>(b);
            if (ea->track() != eb->track()) {
                return ea->track() < eb->track();
            }
            if (ea->tick() != eb->tick()) {
                return ea->tick() < eb->tick();
            }
            // a copy in a multi-measure rest and one in an ordinary measure
            const Measure* ma = ea->findMeasure();
            const Measure* mb = eb->findMeasure();
            if (!ma || !mb || (ma->mmRestCount() > 0) == (mb->mmRestCount() > 0)) {
                return false;
            }
            const bool aInMMRest = ma->mmRestCount() > 0;
            const Measure* ordinary = aInMMRest ? mb : ma;
            // The ordinary measure wins when multi-measure rests are off, or when they are on and
            // it has such a rest attached; otherwise the copy inside the rest wins.
            const bool ordinaryWins = !a->score()->styleB(Sid::createMultiMeasureRests) || ordinary->mmRest();
            return ordinaryWins != aInMMRest;
        }
        return false;
    };

    ScoreElement* best = front();
    for (ScoreElement* se : *this) {
        if (beats(se, best)) {
            best = se;
        }
    }
    return best;
}

}  // namespace Cv
