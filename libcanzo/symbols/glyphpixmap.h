#ifndef CV_GLYPHPIXMAP_H
#define CV_GLYPHPIXMAP_H

#include <QPixmap>
#include <QPointF>

namespace Cv {

// A glyph rendered in one colour at one scale; the pixmap's device pixel ratio is that scale.
struct GlyphPixmap {
    QPixmap pixmap;
    QPointF offset;  // from the glyph origin to the pixmap's top left corner, engine coordinates
};

}  // namespace Cv

#endif
