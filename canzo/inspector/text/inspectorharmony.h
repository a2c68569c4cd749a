#ifndef CV_INSPECTORHARMONY_H
#define CV_INSPECTORHARMONY_H

#include "inspector/inspectortextbase.h"
#include "inspectorharmonyform.h"

namespace Cv {

// The panel of chord symbols: text style, placement, "Play" and the three
// playback properties in a voicing selector, shown only while "Play" is on.
class InspectorHarmony : public InspectorTextBase
{
    Q_OBJECT

public:
    explicit InspectorHarmony(QWidget* parent);

    void valueChanged(int idx, bool reset) override;
    void setElement() override;
    void postInit() override;

    const InspectorHarmonyForm& form() const { return h; }

private:
    void showVoicing();

    InspectorHarmonyForm h;
};

}  // namespace Cv

#endif
