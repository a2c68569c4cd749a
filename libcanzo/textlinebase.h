#ifndef CV_TEXTLINEBASE_H
#define CV_TEXTLINEBASE_H

#include "sline.h"

namespace Cv {

// A line with begin, continue and end texts and hooks. So far only the line.
class TextLineBase : public SLine
{
public:
    TextLineBase(Score* s, ElementFlags f = ElementFlag::NOTHING);
};

}  // namespace Cv

#endif
