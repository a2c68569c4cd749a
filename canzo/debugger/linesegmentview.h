#ifndef CV_LINESEGMENTVIEW_H
#define CV_LINESEGMENTVIEW_H

#include "showelementbase.h"
#include "linesegmentbaseform.h"

namespace Cv {

// The debugger's view of a segment of a hairpin, trill or vibrato: its
// type, end point and end offset, and the jump to its line.
class LineSegmentView : public ShowElementBase
{
    Q_OBJECT

public:
    LineSegmentView();
    void setElement(Element* e) override;

public slots:
    void lineClicked();

protected:
    LineSegmentBaseForm lsb;
};

}  // namespace Cv

#endif
