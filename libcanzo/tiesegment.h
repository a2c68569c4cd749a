#ifndef CV_TIESEGMENT_H
#define CV_TIESEGMENT_H

#include "element.h"

namespace Cv {

class Tie;

// The part of a tie drawn on one system.
class TieSegment : public Element
{
public:
    explicit TieSegment(Score* s = nullptr) : Element(s) {}
    TieSegment(const TieSegment&) = default;
    TieSegment& operator=(const TieSegment&) = delete;

    TieSegment* clone() const override { return new TieSegment(*this); }
    ElementType type() const override { return ElementType::TIE_SEGMENT; }

    Tie* tie() const { return _tie; }
    void setTie(Tie* t) { _tie = t; }

private:
    Tie* _tie = nullptr;
};

}  // namespace Cv

#endif
