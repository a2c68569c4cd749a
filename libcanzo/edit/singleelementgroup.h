#ifndef CV_SINGLEELEMENTGROUP_H
#define CV_SINGLEELEMENTGROUP_H

#include "elementgroup.h"

namespace Cv {

class Element;

// A drag of one element alone.
class SingleElementGroup : public ElementGroup
{
public:
    explicit SingleElementGroup(Element* e) : _e(e) {}

    void startDrag(EditData& ed) override;
    QRectF drag(EditData& ed) override;
    // Ends the element's drag and asks for its layout.
    void endDrag(EditData& ed) override;

private:
    Element* _e;
};

}  // namespace Cv

#endif
