/*
 * Keeps an ordered list of owned palettes and reads and writes them as one XML box, leaving each
 * palette's content to the palette itself.
 */
#include "palettetree.h"

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

// idx ranges from 0 to the number of palettes, where the latter appends; it is not checked here.
void PaletteTree::insert(int idx, PalettePanel* p)
{
    palettes.emplace(palettes.begin() + idx, p);
}

void PaletteTree::append(PalettePanel* p)
{
    palettes.emplace_back(p);
}

void PaletteTree::write(XmlWriter& xml) const
{
    xml.stag("PaletteBox");
    for (const auto& p : palettes) {
        p->write(xml);
    }
    xml.etag();
}

bool PaletteTree::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (e.name() == "Palette") {
            auto p = std::make_unique<PalettePanel>();
            p->read(e);
            palettes.push_back(std::move(p));
        } else {
            e.unknown();
        }
    }
    return true;
}

void PaletteTree::retranslate()
{
    for (const auto& p : palettes) {
        p->retranslate();
    }
}

}  // namespace Cv
