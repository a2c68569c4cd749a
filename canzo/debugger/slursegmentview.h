#ifndef CV_SLURSEGMENTVIEW_H
#define CV_SLURSEGMENTVIEW_H

#include "showelementbase.h"
#include "slursegmentform.h"

namespace Cv {

// The debugger's view of a slur segment: its grips and the jump to its slur.
class SlurSegmentView : public ShowElementBase
{
    Q_OBJECT

public:
    SlurSegmentView();
    void setElement(Element* e) override;

public slots:
    void slurTieClicked();

protected:
    SlurSegmentForm ssb;
};

}  // namespace Cv

#endif
