#ifndef CV_TEXTLINE_H
#define CV_TEXTLINE_H

#include "textlinebase.h"

namespace Cv {

// A user line with texts, on a staff or, as a system text line, for a whole system.
class TextLine : public TextLineBase
{
public:
    explicit TextLine(Score* s = nullptr, bool system = false);

    ElementType type() const override { return ElementType::TEXT_LINE; }
    TextLine* clone() const override { return new TextLine(*this); }

    // Takes the styled properties of a system or a staff text line, as the
    // system flag says.
    void initStyle();
};

}  // namespace Cv

#endif
