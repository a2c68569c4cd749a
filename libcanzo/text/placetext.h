#ifndef CV_PLACETEXT_H
#define CV_PLACETEXT_H

namespace Cv {

// Placement of a text relative to its anchor, as older files store it.
enum class PlaceText : char {
    AUTO, ABOVE, BELOW, LEFT
};

}  // namespace Cv

#endif
