#ifndef CV_INSPECTORKEYSIG_H
#define CV_INSPECTORKEYSIG_H

#include "inspectorelementbase.h"
#include "ui_inspectorkeysig.h"
#include "ui_inspectorsegment.h"

namespace Cv {

// The panel of key signatures: the leading space of their segment, and
// courtesy and mode, both fixed for generated ones.
class InspectorKeySig : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorKeySig(QWidget* parent);

    void setElement() override;

    const Ui_InspectorSegment& segmentForm() const { return s; }
    const Ui_InspectorKeySig& form() const { return k; }

private:
    Ui_InspectorSegment s;
    Ui_InspectorKeySig k;
};

}  // namespace Cv

#endif
