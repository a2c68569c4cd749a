#ifndef CV_INSPECTORARPEGGIO_H
#define CV_INSPECTORARPEGGIO_H

#include "inspectorelementbase.h"
#include "ui_inspectorarpeggio.h"

namespace Cv {

// The panel of arpeggios: whether they play and their stretch, which
// stays editable while they do not play.
class InspectorArpeggio : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorArpeggio(QWidget* parent);

    const Ui_InspectorArpeggio& form() const { return a; }

private:
    Ui_InspectorArpeggio a;
};

}  // namespace Cv

#endif
