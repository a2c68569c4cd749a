#ifndef CV_INSPECTORHAIRPIN_H
#define CV_INSPECTORHAIRPIN_H

#include "inspectortextlinebase.h"
#include "ui_inspectorhairpin.h"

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

    const Ui_InspectorHairpin& ownForm() const { return f; }

public slots:
    void valueChanged(int idx) override;

private:
    Ui_InspectorHairpin f;
};

}  // namespace Cv

#endif
