#include "vbox.h"

namespace Cv {

namespace {

const ElementStyle boxStyle {
    { Sid::systemFrameDistance, Pid::TOP_GAP },
    { Sid::frameSystemDistance, Pid::BOTTOM_GAP },
};

}  // namespace

// A new vertical frame is 10 staff spaces high; the height's default stays 0.
VBox::VBox(Score* s)
    : Box(s)
{
    initElementStyle(&boxStyle);
    setBoxHeight(Spatium(10.0));
}

}  // namespace Cv
