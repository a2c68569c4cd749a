#ifndef CV_PALETTETREE_H
#define CV_PALETTETREE_H

#include <memory>
#include <vector>

#include "palettepanel.h"

namespace Cv {

// The palettes of a palette set, in order; a new tree is empty.
class PaletteTree
{
public:
    std::vector<std::unique_ptr<PalettePanel>> palettes;
};

}  // namespace Cv

#endif
