#ifndef CV_TEXTLINEVIEW_H
#define CV_TEXTLINEVIEW_H

#include "spannerview.h"
#include "slinebaseform.h"
#include "textlinebaseform.h"

namespace Cv {

// The debugger's view of a text line, pedal, let-ring or vibrato: the
// spanner's values, the line's slant and width.
class TextLineView : public SpannerView
{
    Q_OBJECT

public:
    TextLineView();
    void setElement(Element* e) override;

public slots:
    void beginTextClicked();
    void continueTextClicked();
    void endTextClicked();

protected:
    SLineBaseForm lb;
    TextLineBaseForm tlb;
};

}  // namespace Cv

#endif
