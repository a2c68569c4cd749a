#ifndef CV_TIESEGMENTVIEW_H
#define CV_TIESEGMENTVIEW_H

#include "showelementbase.h"
#include "tiesegmentform.h"

namespace Cv {

// The debugger's view of a tie segment: its grips and the jump to its tie.
class TieSegmentView : public ShowElementBase
{
    Q_OBJECT

public:
    TieSegmentView();
    void setElement(Element* e) override;

public slots:
    void slurTieClicked();

protected:
    TieSegmentForm tsb;
};

}  // namespace Cv

#endif
