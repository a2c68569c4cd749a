#ifndef CV_GUITARPRO2_H
#define CV_GUITARPRO2_H

#include "guitarpro1.h"

namespace Cv {

// Reads Guitar Pro 2.x files.
class GuitarPro2 : public GuitarPro1
{
public:
    GuitarPro2(MasterScore* s, int v) : GuitarPro1(s, v) {}

    using GuitarPro::read;
    bool read(QFile*) override;
};

}  // namespace Cv

#endif
