#ifndef CV_ARTICULATIONVIEW_H
#define CV_ARTICULATIONVIEW_H

#include "showelementbase.h"
#include "articulationbaseform.h"

namespace Cv {

// The debugger's view of an articulation: direction, anchor, channel and symbol.
class ArticulationView : public ShowElementBase
{
    Q_OBJECT

public:
    ArticulationView();
    void setElement(Element* e) override;

private:
    ArticulationBaseForm ab;
};

}  // namespace Cv

#endif
