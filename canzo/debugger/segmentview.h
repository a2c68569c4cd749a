#ifndef CV_SEGMENTVIEW_H
#define CV_SEGMENTVIEW_H

#include "showelementbase.h"
#include "segmentbaseform.h"

namespace Cv {

// The debugger's view of a segment: its ticks, its place in bar and beat,
// and its annotations as jumps.
class SegmentView : public ShowElementBase
{
    Q_OBJECT

public:
    SegmentView();
    void setElement(Element* e) override;

private:
    SegmentBaseForm sb;
};

}  // namespace Cv

#endif
