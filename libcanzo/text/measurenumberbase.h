#ifndef CV_MEASURENUMBERBASE_H
#define CV_MEASURENUMBERBASE_H

#include "text/textbase.h"

namespace Cv {

// Where a measure number stands along its measure.
enum class HPlacement : char {
    LEFT, CENTER, RIGHT
};

// What measure numbers and multi-measure rest ranges share: a text a measure
// generates on a staff, placed at the top or bottom edge of the staff, at
// the start, the middle or the end of the measure. Its text is the
// measure's, not the user's.
class MeasureNumberBase : public TextBase
{
public:
    MeasureNumberBase(Score* s, Tid tid);

    HPlacement hPlacement() const { return _hPlacement; }
    void setHPlacement(HPlacement p) { _hPlacement = p; }

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    bool readProperties(XmlReader& e) override;
    bool isEditable() const override { return false; }
    void layout() override;

private:
    HPlacement _hPlacement = HPlacement::LEFT;
};

}  // namespace Cv

#endif
