/*
 * Builds a glyph row as long as a line segment: the count of fill glyphs comes from their
 * advances, then drops one by one while the row's measured box passes the last bar line.
 */
#include "symbolline.h"

#include <cmath>

#include "model/measure.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "sline.h"
#include "model/system.h"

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
    // A fill glyph without advance gives no fills rather than a division by zero. A length of 10
    // over an advance of 4 makes 2.5, so 2 fills.
    int n = fillAdvance > 0.0 ? int(std::nearbyint(length / fillAdvance)) : 0;
    auto build = [&]() {
        row.clear();
        row.push_back(start);
        for (int i = 0; i < n; ++i) {
            row.push_back(fill);
        }
        if (end != SymId::noSym) {
            row.push_back(end);
        }
    };
    build();
    QRectF box = f->bbox(row, m);
    // the row ends at the system's last bar line at the latest: glyphs drawn
    // wider than their advance would reach into the margin
    const System* system = segment->system();
    if (system && system->lastMeasure()) {
        // Both sides of the test below count from the segment's origin.
        const double limit = system->lastBarLineX() - segment->pos().x();
        while (n > 0 && box.right() > limit) {
            --n;
            build();
            box = f->bbox(row, m);
        }
    }
    segment->setbbox(box);
}

}  // namespace Cv
