#include <algorithm>
#include <cmath>
#include <map>
#include <utility>
#include <vector>

#include "layout/placedtext.h"
#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/system.h"

namespace Cv {

namespace {

constexpr double harmonyAlignEpsilon = 0.001;
constexpr int harmonyAlignMaxIterations = 10;

bool harmonyNearZero(double v)
{
    return std::fabs(v) < harmonyAlignEpsilon;
}

// The chord symbols (or fretboard diagrams) of one staff, by segment, and
// those already moved to a common height.
class HarmonyAlignGroup
{
public:
    void append(Segment* s, Element* e)
    {
        if (_segments.empty() || _segments.back().first != s) {
            _segments.emplace_back(s, std::vector<Element*>());
        }
        _segments.back().second.push_back(e);
    }

    // The element of s whose height the side follows: the first one taken,
    // replaced by one of the side that lies nearer the staff.
    static Element* referenceElement(const std::vector<Element*>& elements, bool above, bool visibleOnly)
    {
        Element* ref = nullptr;
        for (Element* e : elements) {
            if (!e->autoplace() || (e->type() == ElementType::HARMONY && !e->isStyled(Pid::OFFSET))
                || (visibleOnly && !e->visible())) {
                continue;
            }
            if (!ref) {
                ref = e;
            } else if (above ? (e->placeAbove() && e->y() > ref->y()) : (e->placeBelow() && e->y() < ref->y())) {
                ref = e;
            }
        }
        return ref;
    }

    // Above: the highest of the segments' lowest elements; below: the lowest
    // of their highest ones; 0 without any.
    double referenceHeight(bool above) const
    {
        double ref = 0.0;
        bool taken = false;
        for (const auto& seg : _segments) {
            const Element* r = referenceElement(seg.second, above, true);
            if (!r || r->placeAbove() != above) {
                continue;
            }
            if (!taken) {
                ref = r->y();
                taken = true;
            } else {
                ref = above ? std::min(ref, r->y()) : std::max(ref, r->y());
            }
        }
        return ref;
    }

    // Moves each segment's elements of the side whose reference lies within
    // maxShift of ref to it; they then leave the group.
    bool align(bool above, double ref, double maxShift)
    {
        if (harmonyNearZero(ref)) {
            return false;
        }
        bool moved = false;
        for (auto& seg : _segments) {
            std::vector<Element*>& elements = seg.second;
            Element* be = referenceElement(elements, above, false);
            if (!be || be->placeAbove() != above) {
                continue;
            }
            if (above ? !(be->y() < ref + maxShift) : !(be->y() > ref - maxShift)) {
                continue;
            }

            const double oldY = be->ipos().y();
            be->setPos(be->ipos().x(), ref - be->offset().y());
            const double delta = oldY - be->ipos().y();
            std::vector<Element*> done;
            for (Element* e : elements) {
                if (e->placeAbove() != above) {
                    continue;
                }
                _moved.emplace_back(e, seg.first);
                if (e != be) {
                    e->setPos(e->ipos().x(), e->ipos().y() - delta);
                }
                done.push_back(e);
                moved = true;
            }
            elements.erase(std::remove_if(elements.begin(), elements.end(),
                                          [&done](Element* e) {
                return std::find(done.begin(), done.end(), e) != done.end();
            }), elements.end());
        }
        return moved;
    }

    const std::vector<std::pair<Element*, Segment*>>& moved() const { return _moved; }

private:
    std::vector<std::pair<Segment*, std::vector<Element*>>> _segments;
    std::vector<std::pair<Element*, Segment*>> _moved;
};

}  // namespace

// The chord symbols of the diagrams, placed by their diagrams, then the
// others, each laid out and placed clear of the staff: the one that would
// stand closer than their distance beside an earlier one of its staff goes
// one line further out; then each enters the skyline.
void Score::layoutHarmonies(const std::vector<Segment*>& sl)
{
    const double gap = styleP(Sid::minHarmonyDistance);
    std::vector<PlacedText> placed;
    auto place = [&](Element* h, Segment* s, const QPointF& p) {
        System* system = s->measure()->system();
        SysStaff* ss = system ? system->staff(h->staffIdx()) : nullptr;
        if (!ss || !h->autoplace() || !h->visible()) {
            return;
        }
        QRectF r = h->bbox().translated(p + h->pos() + s->pos() + s->measure()->pos());
        clearEarlierTexts(h, r, ss, placed, gap, gap);
        placed.push_back({ ss, h->placeAbove(), r });
        if (h->addToSkyline()) {
            ss->skyline().add(r);
        }
    };
    for (Segment* s : sl) {
        for (Element* e : s->annotations()) {
            if (e->type() == ElementType::FRET_DIAGRAM) {
                if (Harmony* h = static_cast<FretDiagram*>(e)->harmony()) {
                    place(h, s, e->pos() + QPointF(h->xShapeOffset(), 0.0));
                }
            }
        }
    }
    for (Segment* s : sl) {
        for (Element* e : s->annotations()) {
            if (e->type() == ElementType::HARMONY) {
                e->layout();
                e->autoplaceSegmentElement(e->placeAbove(), false);
                place(e, s, QPointF());
            }
        }
    }
}

void Score::alignHarmonies(const System* system, const std::vector<Segment*>& sl, bool harmony,
                           double maxShiftAbove, double maxShiftBelow)
{
    if (harmonyNearZero(maxShiftAbove) && harmonyNearZero(maxShiftBelow)) {
        return;
    }
    const ElementType kind = harmony ? ElementType::HARMONY : ElementType::FRET_DIAGRAM;
    std::map<int, HarmonyAlignGroup> groups;
    for (Segment* s : sl) {
        for (Element* e : s->annotations()) {
            if (e->type() == kind) {
                groups[e->staffIdx()].append(s, e);
            }
        }
    }
    for (auto& g : groups) {
        HarmonyAlignGroup& group = g.second;
        for (int i = 0; i < harmonyAlignMaxIterations; ++i) {
            const bool movedAbove = group.align(true, group.referenceHeight(true), maxShiftAbove);
            const bool movedBelow = group.align(false, group.referenceHeight(false), maxShiftBelow);
            if (!movedAbove && !movedBelow) {
                break;
            }
        }
        for (const auto& m : group.moved()) {
            Element* e = m.first;
            const Segment* s = m.second;
            SysStaff* ss = system->staff(e->staffIdx());
            if (!ss) {
                continue;
            }
            const QPointF p = e->pos() + s->pos() + s->measure()->pos();
            ss->skyline().add(e->shape().translated(p));
            if (e->type() == ElementType::FRET_DIAGRAM) {
                if (const Harmony* h = static_cast<const FretDiagram*>(e)->harmony()) {
                    ss->skyline().add(h->shape().translated(h->pos() + p));
                }
            }
        }
    }
}

}  // namespace Cv
