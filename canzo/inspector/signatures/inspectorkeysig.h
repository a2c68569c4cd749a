#ifndef CV_INSPECTORKEYSIG_H
#define CV_INSPECTORKEYSIG_H

#include "inspector/inspectorelementbase.h"
#include "inspectorkeysigform.h"
#include "inspector/inspectorsegmentform.h"

namespace Cv {

// The panel of key signatures: the leading space of their segment, and
// courtesy and mode, both fixed for generated ones.
class InspectorKeySig : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorKeySig(QWidget* parent);

    void setElement() override;

    const InspectorSegmentForm& segmentForm() const { return s; }
    const InspectorKeySigForm& form() const { return k; }

private:
    InspectorSegmentForm s;
    InspectorKeySigForm k;
};

}  // namespace Cv

#endif
