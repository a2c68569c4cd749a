#ifndef CV_PALETTE_H
#define CV_PALETTE_H

namespace Cv {

// The palette widget's shared helpers.
class Palette
{
public:
    // The scale of palette cells on screen: the preference
    // "application/paletteScale" times the screen's resolution factor.
    static double guiMag();
};

}  // namespace Cv

#endif
