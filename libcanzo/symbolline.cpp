/*
 * Lays out a symbol line as a row of glyphs, a start, repeated fills and an optional end, and
 * gives the segment the box of that row.
 */
#include "symbolline.h"

#include <cmath>

#include "score.h"
#include "scorefont.h"
#include "sline.h"

namespace Cv {

void fillSymbolLine(LineSegment* segment, std::vector<SymId>& row, SymId start, SymId fill, SymId end)
{
    const double m = segment->magS();
    const ScoreFont* f = segment->score()->scoreFont();
    double length = segment->pos2().x() - f->advance(start, m);
    if (end != SymId::noSym) {
        length -= f->advance(end, m);
    }
    const double fillAdvance = f->advance(fill, m);
    // Rounded to the nearest whole count, so 4.6 fills become 5 and the row may pass pos2; a
    // negative length adds none.
    const int n = fillAdvance > 0.0 ? int(std::nearbyint(length / fillAdvance)) : 0;
    row.clear();
    row.push_back(start);
    for (int i = 0; i < n; ++i) {
        row.push_back(fill);
    }
    if (end != SymId::noSym) {
        row.push_back(end);
    }
    segment->setbbox(f->bbox(row, m));
}

}  // namespace Cv
