#ifndef CV_INSPECTORTRILL_H
#define CV_INSPECTORTRILL_H

#include "inspector/inspectorelementbase.h"
#include "inspectortrillform.h"

namespace Cv {

// The panel of trill segments: the element section and the trill's type,
// placement, playback and ornament style, which applies only when played.
class InspectorTrill : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorTrill(QWidget* parent);

    void setElement() override;

    const InspectorTrillForm& ownForm() const { return f; }

private:
    InspectorTrillForm f;
};

}  // namespace Cv

#endif
