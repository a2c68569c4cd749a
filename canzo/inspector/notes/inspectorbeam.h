#ifndef CV_INSPECTORBEAM_H
#define CV_INSPECTORBEAM_H

#include "inspector/inspectorelementbase.h"
#include "inspectorbeamform.h"

namespace Cv {

// The panel of beams: the element section and the beam's rows. "Force
// horizontal", "Custom position" and "Position" lock one another: a
// custom position excludes a forced slope and the reverse, and a position
// is taken only with a custom position.
class InspectorBeam : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorBeam(QWidget* parent);

    using InspectorElementBase::valueChanged;
    void setValue(const InspectorItem& ii, QVariant v) override;
    const InspectorBeamForm& form() const { return b; }

public slots:
    void valueChanged(int idx) override;

private:
    void lockPositionRows(bool flat, bool custom);

    InspectorBeamForm b;
};

}  // namespace Cv

#endif
