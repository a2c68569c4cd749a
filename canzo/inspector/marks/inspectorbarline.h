#ifndef CV_INSPECTORBARLINE_H
#define CV_INSPECTORBARLINE_H

#include "inspector/inspectorelementbase.h"
#include "inspectorbarlineform.h"
#include "inspector/inspectorsegmentform.h"

namespace Cv {

class BarLine;

// The panel of bar lines: the leading space of their segment, style and
// span rows, span presets for the selected bar lines and "Set as staff
// default". Repeat styles are offered only in a one-staff score, and a
// repeat bar line offers no other style.
class InspectorBarLine : public InspectorElementBase
{
    Q_OBJECT

public:
    explicit InspectorBarLine(QWidget* parent);

    void setElement() override;

    const InspectorSegmentForm& segmentForm() const { return s; }
    const InspectorBarLineForm& form() const { return b; }

public slots:
    void presetDefaultClicked();
    void presetTick1Clicked();
    void presetTick2Clicked();
    void presetShort1Clicked();
    void presetShort2Clicked();
    void setAsStaffDefault();

private:
    enum class Preset { TICK1, TICK2, SHORT1, SHORT2 };
    // Sets the span values of every selected bar line, or resets them, in one step.
    void applyPreset(const Preset* p);

    InspectorSegmentForm s;
    InspectorBarLineForm b;
};

}  // namespace Cv

#endif
