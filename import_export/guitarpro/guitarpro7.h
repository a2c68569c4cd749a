#ifndef CV_GUITARPRO7_H
#define CV_GUITARPRO7_H

#include "guitarpro6.h"

namespace Cv {

// Reads Guitar Pro 7 files: a zip archive holding the score document of
// version 6, whose tracks keep their sound and channel elsewhere.
class GuitarPro7 : public GuitarPro6
{
public:
    GuitarPro7(MasterScore* s, int v = 700) : GuitarPro6(s, v) {}

    using GuitarPro6::read;
    bool read(QFile*) override;

protected:
    bool readTrackNode(const QDomNode& c, Part* part, Staff* staff, bool& hasTuning) override;
    // A drum kit's sounds, which its notes name by number, and its drum part.
    void readInstrumentSet(const QDomNode& set, Part* part);
};

}  // namespace Cv

#endif
