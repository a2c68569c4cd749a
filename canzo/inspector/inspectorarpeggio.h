#ifndef CV_INSPECTORARPEGGIO_H
#define CV_INSPECTORARPEGGIO_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of arpeggios; it shows the element section.
class InspectorArpeggio : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorArpeggio(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
