#ifndef CV_RESTVIEW_H
#define CV_RESTVIEW_H

#include "showelementbase.h"
#include "chordrestbaseform.h"
#include "restform.h"

namespace Cv {

// The debugger's view of a rest: its durations, symbol and dot line, jumps
// to its beam, tuplet and dots, and its lyrics. It changes nothing.
class RestView : public ShowElementBase
{
    Q_OBJECT

public:
    RestView();
    void setElement(Element* e) override;

public slots:
    void beamClicked();
    void tupletClicked();
    void dot1Clicked();
    void dot2Clicked();
    void dot3Clicked();
    void dot4Clicked();

private:
    void dotClicked(int index);

    ChordRestBaseForm crb;
    RestForm rb;
};

}  // namespace Cv

#endif
