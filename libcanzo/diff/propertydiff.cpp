#include "diff/propertydiff.h"

#include "model/scoreelement.h"

namespace Cv {

bool PropertyDiff::sameItem(const BaseDiff& other) const
{
    return BaseDiff::sameItem(other) && static_cast<const PropertyDiff&>(other).pid == pid;
}

QString PropertyDiff::toString() const
{
    const QString place = describeContext(ctx[0]);
    const QString name = propertyUserName(pid);
    if (propertyType(pid) == PropertyValueType::BOOL) {
        // a property missing from the first score counts as off there
        const bool on = ctx[0] && ctx[0]->getProperty(pid).toBool();
        return on ? tr("%1: property %2 is turned off").arg(place, name)
                  : tr("%1: property %2 is turned on").arg(place, name);
    }
    // a side whose element was not found shows "?" for its value
    auto value = [this](int i) { return ctx[i] ? ctx[i]->propertyUserValue(pid) : QString("?"); };
    return tr("%1: property %2 changed from %3 to %4").arg(place, name, value(0), value(1));
}

} // namespace Cv
