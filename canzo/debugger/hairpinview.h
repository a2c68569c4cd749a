#ifndef CV_HAIRPINVIEW_H
#define CV_HAIRPINVIEW_H

#include "spannerview.h"
#include "hairpinbaseform.h"
#include "slinebaseform.h"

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
    SLineBaseForm lb;
    HairpinBaseForm hb;
};

}  // namespace Cv

#endif
