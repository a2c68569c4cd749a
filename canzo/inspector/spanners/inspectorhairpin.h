#ifndef CV_INSPECTORHAIRPIN_H
#define CV_INSPECTORHAIRPIN_H

#include "inspectortextlinebase.h"
#include "inspectorhairpinform.h"

namespace Cv {

// The panel of hairpin segments: the text line sections and the hairpin's
// own. A hairpin drawn as a line hides the wedge's rows and may hide its
// line; the dynamics method applies only with single note dynamics.
class InspectorHairpin : public InspectorTextLineBase
{
    Q_OBJECT

public:
    explicit InspectorHairpin(QWidget* parent);

    using InspectorTextLineBase::valueChanged;
    void setElement() override;
    void postInit() override;

    const InspectorHairpinForm& ownForm() const { return f; }

public slots:
    void valueChanged(int idx) override;

private:
    InspectorHairpinForm f;
};

}  // namespace Cv

#endif
