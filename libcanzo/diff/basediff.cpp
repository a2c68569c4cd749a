/*
 * Holds what the kinds of difference item share: deciding whether two items concern one place,
 * finding an item's time in either score, and wording its place for a message. Joining items
 * relies on sameItem, sorting on afrac, and the derived items' messages on describeContext.
 */
#include "diff/basediff.h"

#include <QObject>

#include "notes/durationelement.h"
#include "model/element.h"
#include "model/measure.h"
#include "diff/textdiff.h"

namespace Cv {

QString BaseDiff::tr(const char* text)
{
    // QObject is the translation context and "scorediff" the disambiguation, so catalogues must
    // hold the messages under both.
    return QObject::staticMetaObject.tr(text, "scorediff");
}

bool BaseDiff::sameItem(const BaseDiff& other) const
{
    if (itemType() != other.itemType() || ctx[0] != other.ctx[0] || ctx[1] != other.ctx[1]) {
        return false;
    }
    // Covers two items without a text run as well; with only one run missing the items differ.
    if (textDiff == other.textDiff) {
        return true;
    }
    return textDiff && other.textDiff && textDiff->start[0] == other.textDiff->start[0]
           && textDiff->start[1] == other.textDiff->start[1];
}

Fraction BaseDiff::afrac(int score) const
{
    if (ctx[score] && ctx[score]->isElement()) {
        return static_cast<const Element*>(ctx[score])->tick();
    }
    // The fallback is the time reached by what was read before; with neither, the item sorts at 0.
    const ScoreElement* b = before[score];
    if (b && b->isElement()) {
        const Element* e = static_cast<const Element*>(b);
        switch (e->type()) {
        case ElementType::REST:
        case ElementType::CHORD:
        case ElementType::REPEAT_MEASURE:
        case ElementType::TUPLET:
            // the end of the preceding note value
            return e->tick() + static_cast<const DurationElement*>(e)->actualTicks();
        default:
            return e->tick();
        }
    }
    return Fraction(0, 1);
}

QString describeContext(const ScoreElement* e)
{
    if (!e) {
        return QObject::staticMetaObject.tr("no context", "scorediff");
    }
    QString text;
    if (e->isElement()) {
        // no() counts from 0, so 2 is shown as 3.
        if (const Measure* m = static_cast<const Element*>(e)->findMeasure()) {
            text = QString("%1 %2").arg(m->userName()).arg(m->no() + 1);
        }
    }
    if (e->type() != ElementType::MEASURE) {
        if (!text.isEmpty()) {
            text += ": ";
        }
        text += e->userName();
    }
    return text;
}

} // namespace Cv
