#ifndef CV_SLURTIEVIEW_H
#define CV_SLURTIEVIEW_H

#include "spannerview.h"
#include "slurtiebaseform.h"

namespace Cv {

// The debugger's view of a slur: the spanner's values and its directions.
class SlurTieView : public SpannerView
{
    Q_OBJECT

public:
    SlurTieView();
    void setElement(Element* e) override;

protected:
    SlurTieBaseForm stb;
};

}  // namespace Cv

#endif
