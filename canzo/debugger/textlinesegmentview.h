#ifndef CV_TEXTLINESEGMENTVIEW_H
#define CV_TEXTLINESEGMENTVIEW_H

#include "showelementbase.h"
#include "linesegmentbaseform.h"

namespace Cv {

// The debugger's view of a segment of an ottava, let-ring, text line or
// pedal: its type, end point and end offset, and the jump to its line.
class TextLineSegmentView : public ShowElementBase
{
    Q_OBJECT

public:
    TextLineSegmentView();
    void setElement(Element* e) override;

public slots:
    void lineClicked();

protected:
    LineSegmentBaseForm lsb;
};

}  // namespace Cv

#endif
