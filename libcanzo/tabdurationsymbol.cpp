/*
 * Keeps a duration as the text its tablature staff type gives for it.
 */
#include "tabdurationsymbol.h"

#include "stafftype.h"

namespace Cv {

TabDurationSymbol::TabDurationSymbol(Score* s)
    : Element(s, ElementFlag::NOT_SELECTABLE)
{
}

TabDurationSymbol::TabDurationSymbol(Score* s, const StaffType* tab, TDuration::DurationType type, int dots)
    : Element(s, ElementFlag::NOT_SELECTABLE)
{
    setDuration(type, dots, tab);
}

void TabDurationSymbol::setDuration(TDuration::DurationType type, int dots, const StaffType* tab)
{
    _tab = tab;
    // Without a staff type there is nothing to translate the duration, so the text is empty.
    _text = tab ? tab->durationString(type, dots) : QString();
}

}  // namespace Cv
