#ifndef CV_PALMMUTE_H
#define CV_PALMMUTE_H

#include "textlinebase.h"

namespace Cv {

// A palm-mute line. So far only the line.
class PalmMute : public TextLineBase
{
public:
    explicit PalmMute(Score* s = nullptr);

    ElementType type() const override { return ElementType::PALM_MUTE; }
    PalmMute* clone() const override { return new PalmMute(*this); }
};

}  // namespace Cv

#endif
