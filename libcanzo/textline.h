#ifndef CV_TEXTLINE_H
#define CV_TEXTLINE_H

#include "textlinebase.h"

namespace Cv {

// The piece of a text line or note line on one system.
class TextLineSegment : public TextLineBaseSegment
{
public:
    TextLineSegment(Spanner* sp, Score* s)
        : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF) {}

    ElementType type() const override { return ElementType::TEXT_LINE_SEGMENT; }
    TextLineSegment* clone() const override { return new TextLineSegment(*this); }
};

// A user line with texts, on a staff or, as a system text line, for a whole system.
class TextLine : public TextLineBase
{
public:
    explicit TextLine(Score* s = nullptr, bool system = false);

    ElementType type() const override { return ElementType::TEXT_LINE; }
    TextLine* clone() const override { return new TextLine(*this); }
    LineSegment* createLineSegment() override;

    // Takes the styled properties of a system or a staff text line, as the
    // system flag says.
    void initStyle();
};

}  // namespace Cv

#endif
