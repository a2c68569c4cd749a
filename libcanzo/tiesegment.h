#ifndef CV_TIESEGMENT_H
#define CV_TIESEGMENT_H

#include "spanner.h"

namespace Cv {

class Tie;

// The part of a tie drawn on one system.
class TieSegment : public SpannerSegment
{
public:
    explicit TieSegment(Score* s = nullptr) : SpannerSegment(s) {}
    TieSegment(const TieSegment&) = default;
    TieSegment& operator=(const TieSegment&) = delete;

    TieSegment* clone() const override { return new TieSegment(*this); }
    ElementType type() const override { return ElementType::TIE_SEGMENT; }

    Tie* tie() const;
};

}  // namespace Cv

#endif
