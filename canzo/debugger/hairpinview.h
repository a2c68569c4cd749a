#ifndef CV_HAIRPINVIEW_H
#define CV_HAIRPINVIEW_H

#include "spannerview.h"
#include "ui_hairpinbase.h"
#include "ui_slinebase.h"

namespace Cv {

// The debugger's view of a hairpin: the spanner's values, the line's slant
// and the velocity change.
class HairpinView : public SpannerView
{
    Q_OBJECT

public:
    HairpinView();
    void setElement(Element* e) override;

protected:
    Ui_SLineBase lb;
    Ui_HairpinBase hb;
};

}  // namespace Cv

#endif
