#ifndef CV_PALMMUTE_H
#define CV_PALMMUTE_H

#include "textlinebase.h"

namespace Cv {

// The piece of a palm-mute line on one system.
class PalmMuteSegment : public TextLineBaseSegment
{
public:
    PalmMuteSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::PALM_MUTE_SEGMENT; }
    PalmMuteSegment* clone() const override { return new PalmMuteSegment(*this); }
    void layout() override;
    Sid getPropertyStyle(Pid id) const override;
};

// A guitar "P.M." line, reaching to the next chord-rest or bar line.
class PalmMute : public TextLineBase
{
public:
    explicit PalmMute(Score* s = nullptr);

    ElementType type() const override { return ElementType::PALM_MUTE; }
    PalmMute* clone() const override { return new PalmMute(*this); }
    LineSegment* createLineSegment() override;
    QPointF linePos(Grip grip, System** system) const override;

    QVariant propertyDefault(Pid id) const override;
    Sid getPropertyStyle(Pid id) const override;
};

}  // namespace Cv

#endif
