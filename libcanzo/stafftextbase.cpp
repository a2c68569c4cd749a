#include "stafftextbase.h"

namespace Cv {

StaffTextBase::StaffTextBase(Score* s, Tid tid, ElementFlags f)
    : TextBase(s, tid, f)
{
}

}  // namespace Cv
