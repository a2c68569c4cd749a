#ifndef CV_INSPECTORGLISSANDO_H
#define CV_INSPECTORGLISSANDO_H

#include "inspectorelementbase.h"

namespace Cv {

// The panel of glissandi and their segments; it shows the element section.
class InspectorGlissando : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorGlissando(QWidget* parent) : InspectorElementBase(parent) { mapSignals(); }
};

}  // namespace Cv

#endif
