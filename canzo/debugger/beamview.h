#ifndef CV_BEAMVIEW_H
#define CV_BEAMVIEW_H

#include "showelementbase.h"
#include "beambaseform.h"

namespace Cv {

// The debugger's view of a beam: its flags and grow factors, and its
// chords and rests as jumps.
class BeamView : public ShowElementBase
{
    Q_OBJECT

public:
    BeamView();
    void setElement(Element* e) override;

public slots:
    void elementClicked(QTreeWidgetItem*);

private:
    BeamBaseForm bb;
};

}  // namespace Cv

#endif
