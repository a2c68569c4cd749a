// Inserting and removing time: the spanners that reach over the change.

#include "score.h"
#include "spanner.h"
#include "spannermap.h"
#include "undo/undo.h"

namespace Cv {

// The spanners that reach over tick are lengthened, shortened, moved or
// removed through undo; a linked copy follows the spanner it is linked to.
void Score::undoInsertTime(const Fraction& tick, const Fraction& len)
{
    if (len.isZero()) {
        return;
    }
    const Fraction zero(0, 1);
    const Fraction rangeEnd = tick - len;   // end of a removed range
    std::vector<Spanner*> chosen;
    for (const auto& i : spannerMap().map()) {
        Spanner* sp = i.second;
        if (sp->tick2() < tick) {
            continue;
        }
        if (len > zero && !(sp->tick() < tick && tick < sp->tick2()) && !(tick <= sp->tick())) {
            continue;
        }
        bool linked = false;
        for (Spanner* c : chosen) {
            if (c->linkList().contains(sp)) {
                linked = true;
                break;
            }
        }
        if (!linked) {
            chosen.push_back(sp);
        }
    }

    auto move = [this](Spanner* sp, const Fraction& to) {
        Element* startElement = sp->startElement();
        Element* endElement = sp->endElement();
        undoChangeSpannerElements(sp, nullptr, nullptr);
        sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(to));
        undoChangeSpannerElements(sp, startElement, endElement);
    };
    auto setTicks = [](Spanner* sp, const Fraction& ticks) {
        sp->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(ticks));
    };

    for (Spanner* sp : chosen) {
        const Fraction s = sp->tick();
        const Fraction d = sp->ticks();
        const Fraction e = sp->tick2();
        if (len > zero) {
            if (s < tick && tick < e) {
                setTicks(sp, d + len);
            } else {
                move(sp, s + len);
            }
        } else if (s >= rangeEnd) {
            move(sp, std::max(s + len, zero));
        } else if (s < tick && e >= rangeEnd) {
            setTicks(sp, d + len);
        } else if (s < tick) {
            setTicks(sp, d - (e - tick));
        } else if (s == tick && e > rangeEnd) {
            setTicks(sp, d + len);
        } else if (s < rangeEnd && e > rangeEnd) {
            sp->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(tick));
            setTicks(sp, d - (rangeEnd - s));
        } else {
            undoRemoveElement(sp);
        }
    }
}

}  // namespace Cv
