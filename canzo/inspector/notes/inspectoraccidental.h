#ifndef CV_INSPECTORACCIDENTAL_H
#define CV_INSPECTORACCIDENTAL_H

#include "inspector/inspectorelementbase.h"
#include "inspectoraccidentalform.h"

namespace Cv {

// The panel of accidentals: size and bracket.
class InspectorAccidental : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorAccidental(QWidget* parent);

    const InspectorAccidentalForm& form() const { return a; }

private:
    InspectorAccidentalForm a;
};

}  // namespace Cv

#endif
