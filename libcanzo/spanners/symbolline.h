#ifndef CV_SYMBOLLINE_H
#define CV_SYMBOLLINE_H

#include <vector>

#include "symid.h"

namespace Cv {

class LineSegment;

// Fills a line segment from its origin up to its end point with glyphs of
// the score's font: start, then as many fill glyphs as fit (rounded half to
// even), then end unless it is noSym; fewer fill glyphs where the row would
// reach past its system's last bar line. The segment's box becomes the row's.
void fillSymbolLine(LineSegment* segment, std::vector<SymId>& row, SymId start, SymId fill,
                    SymId end = SymId::noSym);

}  // namespace Cv

#endif
