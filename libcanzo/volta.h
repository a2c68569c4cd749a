#ifndef CV_VOLTA_H
#define CV_VOLTA_H

#include "textlinebase.h"

namespace Cv {

// An ending bracket over the measures played on some repeats. So far only the line.
class Volta : public TextLineBase
{
public:
    explicit Volta(Score* s = nullptr);

    ElementType type() const override { return ElementType::VOLTA; }
    Volta* clone() const override { return new Volta(*this); }
};

}  // namespace Cv

#endif
