/*
 * Finds elements by pointer, so that removing or replacing touches the first match alone, and
 * writes them in list order; no element is deleted here.
 */
#include "elementlist.h"

#include <algorithm>

#include "element.h"

namespace Cv {

bool ElementList::remove(Element* e)
{
    const auto i = std::find(begin(), end(), e);
    if (i == end()) {
        return false;
    }
    erase(i);
    return true;
}

void ElementList::replace(Element* o, Element* n)
{
    const auto i = std::find(begin(), end(), o);
    if (i != end()) {
        *i = n;
    }
}

void ElementList::write(XmlWriter& xml) const
{
    for (const Element* e : *this) {
        e->write(xml);
    }
}

}  // namespace Cv
