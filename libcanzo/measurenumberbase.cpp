/*
 * Constructs the shared text base as a staff-relative (ON_STAFF) text.
 */
#include "measurenumberbase.h"

namespace Cv {

MeasureNumberBase::MeasureNumberBase(Score* s, Tid tid)
    : TextBase(s, tid, ElementFlag::ON_STAFF)
{
}

}  // namespace Cv
