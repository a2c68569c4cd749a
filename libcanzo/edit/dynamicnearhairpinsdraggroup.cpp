/*
 * Keeps hairpins attached to a dynamic while it is dragged. detectFor finds the hairpins touching
 * the dynamic's tick and builds a group unless none is left to adjust. During the drag the dynamic
 * moves first; its segment's tick then sets the end of the left hairpin and the start of the right
 * one through undoable property changes.
 */
#include "dynamicnearhairpinsdraggroup.h"

#include "marks/dynamic.h"
#include "spanners/hairpin.h"
#include "model/score.h"
#include "model/segment.h"

namespace Cv {

std::pair<Hairpin*, Hairpin*> DynamicNearHairpinsDragGroup::adjacentHairpins(const Dynamic* d)
{
    Hairpin* left = nullptr;
    Hairpin* right = nullptr;
    const Segment* s = d->segment();
    if (!s) {
        return { left, right };
    }
    const int t = s->tick().ticks();
    // The window reaches one tick to either side so that hairpins that merely touch t are found;
    // the exact comparisons below drop the others.
    for (const auto& i : d->score()->spannerMap().findOverlapping(t - 1, t + 1)) {
        Spanner* sp = i.value;
        if (sp->type() != ElementType::HAIRPIN || sp->track() != d->track()) {
            continue;
        }
        if (sp->tick().ticks() == t) {
            right = static_cast<Hairpin*>(sp);
        } else if (sp->tick2().ticks() == t) {
            left = static_cast<Hairpin*>(sp);
        }
    }
    return { left, right };
}

std::unique_ptr<ElementGroup> DynamicNearHairpinsDragGroup::detectFor(Dynamic* d,
                                                                       std::function<bool(const Element*)> isDragged)
{
    auto [left, right] = adjacentHairpins(d);
    // A hairpin that is dragged itself already moves, so it is not adjusted a second time.
    if (left && isDragged(left)) {
        left = nullptr;
    }
    if (right && isDragged(right)) {
        right = nullptr;
    }
    if (!left && !right) {
        return nullptr;
    }
    return std::make_unique<DynamicNearHairpinsDragGroup>(left, d, right);
}

void DynamicNearHairpinsDragGroup::startDrag(EditData& ed)
{
    _dynamic->startDrag(ed);
}

QRectF DynamicNearHairpinsDragGroup::drag(EditData& ed)
{
    const QRectF r = _dynamic->drag(ed);
    const Fraction t = _dynamic->segment()->tick();
    // Requiring t to lie after the start keeps the length above zero.
    if (_leftHairpin && t != _leftHairpin->tick2() && t > _leftHairpin->tick()) {
        _leftHairpin->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(t - _leftHairpin->tick()));
    }
    if (_rightHairpin) {
        // The end is read before the start moves, so it stays put: 480 to 1920 with t at 960
        // becomes 960 with length 960.
        const Fraction e = _rightHairpin->tick2();
        if (t != _rightHairpin->tick() && t < e) {
            _rightHairpin->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(t));
            _rightHairpin->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(e - t));
        }
    }
    if (_leftHairpin || _rightHairpin) {
        _dynamic->triggerLayout();
    }
    return r;
}

void DynamicNearHairpinsDragGroup::endDrag(EditData& ed)
{
    _dynamic->endDrag(ed);
    _dynamic->triggerLayout();
}

}  // namespace Cv
