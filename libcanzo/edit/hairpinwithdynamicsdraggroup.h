#ifndef CV_HAIRPINWITHDYNAMICSDRAGGROUP_H
#define CV_HAIRPINWITHDYNAMICSDRAGGROUP_H

#include <functional>
#include <memory>

#include "elementgroup.h"

namespace Cv {

class Dynamic;
class Element;
class HairpinSegment;
class Segment;

// The dynamic on the track at s (null for none or no segment).
Dynamic* hairpinEndDynamic(const Segment* s, int track);

// A hairpin on one system dragged together with the dynamics at its ends:
// the hairpin is re-timed to where the dynamics are moved.
class HairpinWithDynamicsDragGroup : public ElementGroup
{
public:
    HairpinWithDynamicsDragGroup(Dynamic* start, HairpinSegment* seg, Dynamic* end)
        : _startDynamic(start), _segment(seg), _endDynamic(end) {}

    // The group of a single hairpin segment with its dragged end dynamics, or null.
    static std::unique_ptr<ElementGroup> detectFor(HairpinSegment* seg, std::function<bool(const Element*)> isDragged);
    // A disabled group for a dynamic whose adjacent hairpin is dragged (it
    // moves with the hairpin), else null.
    static std::unique_ptr<ElementGroup> detectFor(Dynamic* d, std::function<bool(const Element*)> isDragged);

    void startDrag(EditData& ed) override;
    QRectF drag(EditData& ed) override;
    void endDrag(EditData& ed) override;

private:
    Dynamic* _startDynamic;
    HairpinSegment* _segment;
    Dynamic* _endDynamic;
};

}  // namespace Cv

#endif
