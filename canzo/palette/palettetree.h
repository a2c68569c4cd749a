#ifndef CV_PALETTETREE_H
#define CV_PALETTETREE_H

#include <memory>
#include <vector>

#include "palettepanel.h"

namespace Cv {

class XmlReader;
class XmlWriter;

// The palettes of a palette set, in order; a new tree is empty.
class PaletteTree
{
public:
    // Take ownership of the panel.
    void insert(int idx, PalettePanel* p);
    void append(PalettePanel* p);

    void write(XmlWriter& xml) const;
    // The reader stands inside the palette box element.
    bool read(XmlReader& e);
    void retranslate();

    std::vector<std::unique_ptr<PalettePanel>> palettes;
};

}  // namespace Cv

#endif
