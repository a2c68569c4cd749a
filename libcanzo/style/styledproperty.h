#ifndef CV_STYLEDPROPERTY_H
#define CV_STYLEDPROPERTY_H

#include <vector>

#include "core/property.h"
#include "sid.h"

namespace Cv {

// A property that takes its default from a style value.
struct StyledProperty {
    Sid sid;
    Pid pid;
};

// The styled properties of an element class, kept as a static constant by the class.
using ElementStyle = std::vector<StyledProperty>;

}  // namespace Cv

#endif
