/*
 * Words a changed tag, and tells such items apart by tag name too. For "metaTag" the values are
 * read from the scores when the message is made, so both must still exist.
 */
#include "diff/markupdiff.h"

#include "model/score.h"

namespace Cv {

bool MarkupDiff::sameItem(const BaseDiff& other) const
{
    // The base test comes first: it proves the item type that the cast needs.
    return BaseDiff::sameItem(other) && static_cast<const MarkupDiff&>(other).name == name;
}

QString MarkupDiff::toString() const
{
    const QString place = describeContext(ctx[0]);
    if (name == "metaTag") {
        const QString key = info.toString();
        // a side whose element was not found shows "?" for its value
        auto value = [this, &key](int i) {
            return ctx[i] && ctx[i]->score() ? ctx[i]->score()->metaTag(key) : QString("?");
        };
        return tr("%1: %2 changed from %3 to %4").arg(place, key, value(0), value(1));
    }
    return tr("%1: markup changes: %2").arg(place, name);
}

} // namespace Cv
