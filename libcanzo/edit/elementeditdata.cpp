/*
 * Appends a snapshot of one property; e must be set first.
 */
#include "elementeditdata.h"

#include "model/element.h"

namespace Cv {

void ElementEditData::pushProperty(Pid pid)
{
    propertyData.append(PropertyData { pid, e->getProperty(pid), e->propertyFlags(pid) });
}

}  // namespace Cv
