#ifndef CV_INSPECTORNOTE_H
#define CV_INSPECTORNOTE_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of notes; it shows the element section.
class InspectorNote : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorNote(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
