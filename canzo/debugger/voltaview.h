#ifndef CV_VOLTAVIEW_H
#define CV_VOLTAVIEW_H

#include "showelementbase.h"
#include "ui_slinebase.h"
#include "ui_spannerbase.h"
#include "ui_textlinebase.h"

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
    Ui_SpannerBase sb;
    Ui_SLineBase lb;
    Ui_TextLineBase tlb;
};

}  // namespace Cv

#endif
