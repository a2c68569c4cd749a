#ifndef CV_CLEFVIEW_H
#define CV_CLEFVIEW_H

#include "showelementbase.h"
#include "clefform.h"

namespace Cv {

// The debugger's view of a clef: its concert and transposing types.
class ClefView : public ShowElementBase
{
    Q_OBJECT

public:
    ClefView();
    void setElement(Element* e) override;

private:
    ClefForm form;
};

}  // namespace Cv

#endif
