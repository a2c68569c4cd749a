#ifndef CV_TEST_STAFFTEXTPALETTE_H
#define CV_TEST_STAFFTEXTPALETTE_H

// The user's palettes as one palette of staff texts "A" and "B b", and a
// fermata when asked for.

#include <memory>

#include "appglobals.h"
#include "cantovia.h"
#include "marks/fermata.h"
#include "text/stafftext.h"
#include "palette/palettepanel.h"
#include "palette/palettetree.h"
#include "palette/paletteworkspace.h"

namespace CvTest {

inline void useStaffTextPalette(Cv::Cantovia* window, bool fermata)
{
    // the palettes' elements live in it, as after start-up
    Cv::Cantovia::makePaletteScore();
    auto tree = std::make_unique<Cv::PaletteTree>();
    auto panel = std::make_unique<Cv::PalettePanel>();
    for (const char* text : { "A", "B b" }) {
        auto t = new Cv::StaffText(Cv::gscore);
        t->setXmlText(text);
        panel->append(t, text);
    }
    if (fermata) {
        panel->append(new Cv::Fermata(Cv::gscore), "fermata");
    }
    tree->palettes.push_back(std::move(panel));
    window->getPaletteWorkspace()->setUserPaletteTree(std::move(tree));
}

}  // namespace CvTest

#endif
