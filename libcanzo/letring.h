#ifndef CV_LETRING_H
#define CV_LETRING_H

#include "textlinebase.h"

namespace Cv {

// A let-ring line. So far only the line.
class LetRing : public TextLineBase
{
public:
    explicit LetRing(Score* s = nullptr);

    ElementType type() const override { return ElementType::LET_RING; }
    LetRing* clone() const override { return new LetRing(*this); }
};

}  // namespace Cv

#endif
