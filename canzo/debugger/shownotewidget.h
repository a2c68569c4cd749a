#ifndef CV_SHOWNOTEWIDGET_H
#define CV_SHOWNOTEWIDGET_H

#include "showelementbase.h"
#include "notebaseform.h"

namespace Cv {

// The debugger's view of a note: its pitches, line, tuning, string and
// fret, its play events, and jumps to its ties, accidental, dots and
// attached elements.
class ShowNoteWidget : public ShowElementBase
{
    Q_OBJECT

public:
    ShowNoteWidget();
    void setElement(Element* e) override;

public slots:
    void tieForClicked();
    void tieBackClicked();
    void accidentalClicked();
    void dot1Clicked();
    void dot2Clicked();
    void dot3Clicked();
    void dot4Clicked();

private:
    void dotClicked(int index);

    NoteBaseForm nb;
};

}  // namespace Cv

#endif
