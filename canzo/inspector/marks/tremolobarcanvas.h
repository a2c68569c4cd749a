#ifndef CV_TREMOLOBARCANVAS_H
#define CV_TREMOLOBARCANVAS_H

#include "gridcanvas.h"

namespace Cv {

// The grid of a tremolo bar: pitch 0 on the middle row, 200 above and below.
class TremoloBarCanvas : public GridCanvas
{
    Q_OBJECT

public:
    explicit TremoloBarCanvas(QWidget* parent = nullptr) : GridCanvas(parent) { setGrid(33, 13, 3, 8, true); }
};

}  // namespace Cv

#endif
