#ifndef CV_NOTELINE_H
#define CV_NOTELINE_H

#include "spanners/textlinebase.h"

namespace Cv {

// A text line between two notes.
class NoteLine : public TextLineBase
{
public:
    explicit NoteLine(Score* s = nullptr);

    ElementType type() const override { return ElementType::NOTE_LINE; }
    NoteLine* clone() const override { return new NoteLine(*this); }
    LineSegment* createLineSegment() override;
};

}  // namespace Cv

#endif
