#ifndef CV_GUITARPRO3_H
#define CV_GUITARPRO3_H

#include "guitarpro1.h"

namespace Cv {

// Reads Guitar Pro 3.x files.
class GuitarPro3 : public GuitarPro1
{
public:
    GuitarPro3(MasterScore* s, int v) : GuitarPro1(s, v) {}

    using GuitarPro::read;
    bool read(QFile*) override;

protected:
    int readBeatEffects(int track, Segment*) override;
};

}  // namespace Cv

#endif
