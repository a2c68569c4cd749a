#ifndef CV_VOLTAVIEW_H
#define CV_VOLTAVIEW_H

#include "showelementbase.h"
#include "slinebaseform.h"
#include "spannerbaseform.h"
#include "textlinebaseform.h"

namespace Cv {

// The debugger's view of a volta: the values of a text line, its segments
// listed by address.
class VoltaView : public ShowElementBase
{
    Q_OBJECT

public:
    VoltaView();
    void setElement(Element* e) override;

public slots:
    void startClicked();
    void endClicked();
    void beginTextClicked();
    void continueTextClicked();
    void endTextClicked();

protected:
    SpannerBaseForm sb;
    SLineBaseForm lb;
    TextLineBaseForm tlb;
};

}  // namespace Cv

#endif
