#ifndef CV_TIEVIEW_H
#define CV_TIEVIEW_H

#include "slurtieview.h"
#include "tiebaseform.h"

namespace Cv {

// The debugger's view of a tie: as a slur's, with jumps to its two notes;
// a missing note is jumped to as null, which the debugger ignores.
class TieView : public SlurTieView
{
    Q_OBJECT

public:
    TieView();
    void setElement(Element* e) override;

public slots:
    void startClicked();
    void endClicked();

protected:
    TieBaseForm tb;
};

}  // namespace Cv

#endif
