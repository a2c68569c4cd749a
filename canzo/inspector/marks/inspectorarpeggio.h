#ifndef CV_INSPECTORARPEGGIO_H
#define CV_INSPECTORARPEGGIO_H

#include "inspector/inspectorelementbase.h"
#include "inspectorarpeggioform.h"

namespace Cv {

// The panel of arpeggios: whether they play and their stretch, which
// stays editable while they do not play.
class InspectorArpeggio : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorArpeggio(QWidget* parent);

    const InspectorArpeggioForm& form() const { return a; }

private:
    InspectorArpeggioForm a;
};

}  // namespace Cv

#endif
