#ifndef CV_PEDAL_H
#define CV_PEDAL_H

#include "textlinebase.h"

namespace Cv {

// The piece of a pedal line on one system.
class PedalSegment : public TextLineBaseSegment
{
public:
    PedalSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::PEDAL_SEGMENT; }
    PedalSegment* clone() const override { return new PedalSegment(*this); }

    void layout() override;
    Sid getPropertyStyle(Pid id) const override;
};

// A piano sustain-pedal line, reaching to the next chord-rest or bar line.
class Pedal : public TextLineBase
{
public:
    explicit Pedal(Score* s = nullptr);

    ElementType type() const override { return ElementType::PEDAL; }
    Pedal* clone() const override { return new Pedal(*this); }
    LineSegment* createLineSegment() override;
    QPointF linePos(Grip grip, System** system) const override;

    void write(XmlWriter& xml) const override;

    QVariant propertyDefault(Pid id) const override;
    Sid getPropertyStyle(Pid id) const override;
};

}  // namespace Cv

#endif
