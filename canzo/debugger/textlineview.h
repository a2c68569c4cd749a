#ifndef CV_TEXTLINEVIEW_H
#define CV_TEXTLINEVIEW_H

#include "spannerview.h"
#include "ui_slinebase.h"
#include "ui_textlinebase.h"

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
    Ui_SLineBase lb;
    Ui_TextLineBase tlb;
};

}  // namespace Cv

#endif
