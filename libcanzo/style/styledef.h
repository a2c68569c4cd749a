#ifndef CV_STYLEDEF_H
#define CV_STYLEDEF_H

// The style table: for every style id its XML name and its built-in default.
// The rows are generated from gen/styledef.txt into a constant array, so they
// exist before any static initialisation runs.

#include "sid.h"

namespace Cv {

// The kind of a style value, that of its default.
enum class StyleKind : unsigned char {
    Double, Int, Bool, String, Point, Size, Color, Spatium, Align, Direction
};

struct StyleRow {
    Sid sid;
    const char* name;       // XML name
    StyleKind kind;
    double num[4];          // number; x, y; w, h; r, g, b, a
    const char* text;       // for strings
};

extern const StyleRow styleRows[int(Sid::STYLES)];

}  // namespace Cv

#endif
