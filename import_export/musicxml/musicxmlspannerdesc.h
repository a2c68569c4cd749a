#ifndef CV_MUSICXMLSPANNERDESC_H
#define CV_MUSICXMLSPANNERDESC_H

#include <map>
#include <utility>

#include "model/elementtype.h"

namespace Cv {

class SLine;

// Line spanners of a part with their start and end ticks (end -1 while open).
using MusicXmlSpannerMap = std::map<SLine*, std::pair<int, int>>;

// One end of a line spanner read from a direction: the spanner, its kind
// and its 0-based number.
struct MusicXmlSpannerDesc {
    SLine* sp = nullptr;
    ElementType tp = ElementType::INVALID;
    int nr = 0;
    MusicXmlSpannerDesc(SLine* s, ElementType t, int n) : sp(s), tp(t), nr(n) {}
    MusicXmlSpannerDesc(ElementType t, int n) : tp(t), nr(n) {}
};

}  // namespace Cv

#endif
