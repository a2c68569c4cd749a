#ifndef CV_TIESEGMENTVIEW_H
#define CV_TIESEGMENTVIEW_H

#include "showelementbase.h"
#include "ui_tiesegment.h"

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
    Ui_TieSegment tsb;
};

}  // namespace Cv

#endif
