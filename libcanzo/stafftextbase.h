#ifndef CV_STAFFTEXTBASE_H
#define CV_STAFFTEXTBASE_H

#include "textbase.h"

namespace Cv {

// What staff and system texts share. So far only the text.
class StaffTextBase : public TextBase
{
public:
    StaffTextBase(Score* s, Tid tid, ElementFlags f = ElementFlag::NOTHING);
};

}  // namespace Cv

#endif
