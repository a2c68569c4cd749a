#ifndef CV_TREMOLOVIEW_H
#define CV_TREMOLOVIEW_H

#include "showelementbase.h"

class QPushButton;

namespace Cv {

// The debugger's view of a tremolo: jumps to its two chords.
class TremoloView : public ShowElementBase
{
    Q_OBJECT

public:
    TremoloView();
    void setElement(Element* e) override;

public slots:
    void chord1Clicked();
    void chord2Clicked();

private:
    QPushButton* firstChord = nullptr;
    QPushButton* secondChord = nullptr;
};

}  // namespace Cv

#endif
