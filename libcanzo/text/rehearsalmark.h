#ifndef CV_REHEARSALMARK_H
#define CV_REHEARSALMARK_H

#include "text/textbase.h"

namespace Cv {

// A rehearsal mark: a boxed text above a segment, for the whole system. At
// the start of a measure it aligns with the bar line, or with the end of the
// system header when the measure starts a system.
class RehearsalMark : public TextBase
{
public:
    explicit RehearsalMark(Score* s = nullptr);

    ElementType type() const override { return ElementType::REHEARSAL_MARK; }
    RehearsalMark* clone() const override { return new RehearsalMark(*this); }
    QVariant propertyDefault(Pid id) const override;
    void layout() override;
};

}  // namespace Cv

#endif
