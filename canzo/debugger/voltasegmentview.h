#ifndef CV_VOLTASEGMENTVIEW_H
#define CV_VOLTASEGMENTVIEW_H

#include "showelementbase.h"
#include "linesegmentbaseform.h"

namespace Cv {

// The debugger's view of a volta segment: its type, end point and end
// offset, and the jump to its volta.
class VoltaSegmentView : public ShowElementBase
{
    Q_OBJECT

public:
    VoltaSegmentView();
    void setElement(Element* e) override;

public slots:
    void lineClicked();

protected:
    LineSegmentBaseForm lsb;
};

}  // namespace Cv

#endif
