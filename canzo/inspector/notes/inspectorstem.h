#ifndef CV_INSPECTORSTEM_H
#define CV_INSPECTORSTEM_H

#include "inspector/inspectorelementbase.h"
#include "inspectorstemform.h"

namespace Cv {

// The panel of stems: thickness, length change and direction.
class InspectorStem : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorStem(QWidget* parent);

    const InspectorStemForm& form() const { return s; }

private:
    InspectorStemForm s;
};

}  // namespace Cv

#endif
