#ifndef CV_OTTAVAVIEW_H
#define CV_OTTAVAVIEW_H

#include "textlineview.h"

namespace Cv {

// The debugger's view of an ottava: that of a text line.
class OttavaView : public TextLineView
{
    Q_OBJECT

public:
    OttavaView();
    void setElement(Element* e) override;
};

}  // namespace Cv

#endif
