/*
 * Finds the velocity event in force at a tick and translates change methods to and from their
 * names. The events are kept in tick order, so lookups use bound searches, while the name
 * functions walk one shared table.
 */
#include "changemap.h"

#include <QtGlobal>

namespace Cv {

const ChangeMap::ChangeMethodItem ChangeMap::changeMethodTable[] = {
    { ChangeMethod::NORMAL,      "normal" },
    { ChangeMethod::EASE_IN,     "ease-in" },
    { ChangeMethod::EASE_OUT,    "ease-out" },
    { ChangeMethod::EASE_IN_OUT, "ease-in-out" },
    { ChangeMethod::EXPONENTIAL, "exponential" },
};

void ChangeMap::addFixed(const Fraction& tick, int value)
{
    ChangeEvent e;
    e.value = value;
    e.type = ChangeEventType::FIX;
    emplace_hint(lower_bound(tick), tick, e);
}

// upper_bound finds the first event after tick, and one step back gives the event in force. With
// events at 0 and 480, tick 479 takes the first and 480 the second.
int ChangeMap::val(const Fraction& tick) const
{
    auto i = upper_bound(tick);
    if (i == begin()) {
        return DEFAULT_VALUE;
    }
    return (--i)->second.value;
}

// The list opens with an empty range at from, so it has an entry even without events. Both ends of
// the range count.
std::vector<std::pair<Fraction, Fraction>> ChangeMap::changesInRange(const Fraction& from, const Fraction& to) const
{
    std::vector<std::pair<Fraction, Fraction>> changes { { from, from } };
    for (auto i = lower_bound(from); i != end() && i->first <= to; ++i) {
        if (i->second.type == ChangeEventType::FIX) {
            changes.emplace_back(i->first, i->first);
        }
    }
    return changes;
}

QString ChangeMap::changeMethodToName(ChangeMethod method)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (i.method == method) {
            return QString(i.name);
        }
    }
    qFatal("Unrecognised change method!");
}

// Checks a raw number before it is cast to the enum.
bool ChangeMap::isChangeMethod(int v)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (int(i.method) == v) {
            return true;
        }
    }
    return false;
}

ChangeMethod ChangeMap::nameToChangeMethod(const QString& name)
{
    for (const ChangeMethodItem& i : changeMethodTable) {
        if (name == QLatin1String(i.name)) {
            return i.method;
        }
    }
    return ChangeMethod::NORMAL;
}

}  // namespace Cv
