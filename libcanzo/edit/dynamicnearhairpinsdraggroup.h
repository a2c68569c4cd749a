#ifndef CV_DYNAMICNEARHAIRPINSDRAGGROUP_H
#define CV_DYNAMICNEARHAIRPINSDRAGGROUP_H

#include <functional>
#include <memory>
#include <utility>

#include "elementgroup.h"

namespace Cv {

class Dynamic;
class Element;
class Hairpin;

// A dynamic dragged alone that ends one hairpin or starts another: the
// hairpins' ends follow the dynamic's segment.
class DynamicNearHairpinsDragGroup : public ElementGroup
{
public:
    DynamicNearHairpinsDragGroup(Hairpin* left, Dynamic* d, Hairpin* right)
        : _leftHairpin(left), _dynamic(d), _rightHairpin(right) {}

    // The group of the dynamic with its hairpins that are not dragged, or null.
    static std::unique_ptr<ElementGroup> detectFor(Dynamic* d, std::function<bool(const Element*)> isDragged);
    // The hairpins on the dynamic's track that end (first) and start
    // (second) at its tick.
    static std::pair<Hairpin*, Hairpin*> adjacentHairpins(const Dynamic* d);

    void startDrag(EditData& ed) override;
    QRectF drag(EditData& ed) override;
    void endDrag(EditData& ed) override;

private:
    Hairpin* _leftHairpin;
    Dynamic* _dynamic;
    Hairpin* _rightHairpin;
};

}  // namespace Cv

#endif
