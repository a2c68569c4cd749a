#ifndef CV_GLYPHKEY_H
#define CV_GLYPHKEY_H

#include <cmath>

#include <QColor>

#include "symid.h"

struct FT_FaceRec_;

namespace Cv {

// The key of a rendered glyph in a score font's pixmap cache. The numbers are kept at single
// precision so that values that differ only beyond it share an entry.
struct GlyphKey {
    GlyphKey(FT_FaceRec_* face, SymId id, double magX, double magY, double scale, const QColor& color)
        : face(face), id(id), magX(float(magX)), magY(float(magY)), scale(float(scale)), color(color) {}

    bool operator==(const GlyphKey& k) const
    {
        return face == k.face && id == k.id && magX == k.magX && magY == k.magY && scale == k.scale
               && color == k.color;
    }

    FT_FaceRec_* face;
    SymId id;
    double magX;
    double magY;
    double scale;  // device pixel ratio × world scale
    QColor color;
};

// Face, scale and colour only take part in the comparison.
inline uint qHash(const GlyphKey& k, uint seed = 0)
{
    const double h = int(k.id) * 65536.0 + std::trunc(k.magX * 100) * 256.0 + k.magY * 100;
    return uint(qint64(h)) ^ seed;
}

}  // namespace Cv

#endif
