#ifndef CV_LETRING_H
#define CV_LETRING_H

#include "textlinebase.h"

namespace Cv {

// The piece of a let-ring line on one system.
class LetRingSegment : public TextLineBaseSegment
{
public:
    LetRingSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::LET_RING_SEGMENT; }
    LetRingSegment* clone() const override { return new LetRingSegment(*this); }
    void layout() override;
};

// A guitar "let ring" line, reaching to the next chord-rest or bar line.
class LetRing : public TextLineBase
{
public:
    explicit LetRing(Score* s = nullptr);

    ElementType type() const override { return ElementType::LET_RING; }
    LetRing* clone() const override { return new LetRing(*this); }
    LineSegment* createLineSegment() override;
    QPointF linePos(Grip grip, System** system) const override;

    QVariant propertyDefault(Pid id) const override;
};

}  // namespace Cv

#endif
