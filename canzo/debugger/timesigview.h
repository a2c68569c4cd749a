#ifndef CV_TIMESIGVIEW_H
#define CV_TIMESIGVIEW_H

#include "showelementbase.h"
#include "timesigform.h"

namespace Cv {

// The debugger's view of a time signature: its texts, signature and stretch.
class TimeSigView : public ShowElementBase
{
    Q_OBJECT

public:
    TimeSigView();
    void setElement(Element* e) override;

private:
    TimeSigForm form;
};

}  // namespace Cv

#endif
