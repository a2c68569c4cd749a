#ifndef CV_SLINE_H
#define CV_SLINE_H

#include "spanner.h"

namespace Cv {

// A spanner drawn as a line. So far only the spanner.
class SLine : public Spanner
{
public:
    SLine(Score* s, ElementFlags f = ElementFlag::NOTHING);
};

}  // namespace Cv

#endif
