#ifndef CV_INSPECTORKEYSIG_H
#define CV_INSPECTORKEYSIG_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of key signatures; it shows the element section.
class InspectorKeySig : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorKeySig(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
