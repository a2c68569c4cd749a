#ifndef CV_ELEMENTTYPE_H
#define CV_ELEMENTTYPE_H

namespace Cv {

// The kinds of score elements and of the few other objects with properties.
// The rows of the type table (gen/elementtypes.txt) are generated in value order.
enum class ElementType : int {
#include "elementtype.inc"
    MAXTYPE
};

}  // namespace Cv

#endif
