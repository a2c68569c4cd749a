#ifndef CV_SPANNERVIEW_H
#define CV_SPANNERVIEW_H

#include "showelementbase.h"
#include "spannerbaseform.h"

namespace Cv {

// The debugger's view of a spanner: its segments, start tick and length,
// end track and anchor, and jumps to its start and end elements.
class SpannerView : public ShowElementBase
{
    Q_OBJECT

public:
    SpannerView();
    void setElement(Element* e) override;

public slots:
    void startClicked();
    void endClicked();

protected:
    SpannerBaseForm sb;
};

}  // namespace Cv

#endif
