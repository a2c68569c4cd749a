#ifndef CV_BENDCANVAS_H
#define CV_BENDCANVAS_H

#include "gridcanvas.h"

namespace Cv {

// The grid of a guitar bend: pitches 0 to 300 in quarter-tone steps.
class BendCanvas : public GridCanvas
{
    Q_OBJECT

public:
    explicit BendCanvas(QWidget* parent = nullptr) : GridCanvas(parent) { setGrid(13, 13, 3, 4, false); }
};

}  // namespace Cv

#endif
