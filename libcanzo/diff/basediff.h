#ifndef CV_DIFF_BASEDIFF_H
#define CV_DIFF_BASEDIFF_H

#include <QString>

#include "core/fraction.h"
#include "diff/difftype.h"

namespace Cv {

class ScoreElement;
struct TextDiff;

// Kind of a difference item, answered by BaseDiff::itemType.
enum class ItemType : int {
    ELEMENT = 0,
    PROPERTY = 1,
    MARKUP = 2,
    CONTEXTCHANGE = 3
};

// What one changed run of two score texts means in the score model. Index 0
// of every pair stands for the first score, 1 for the second. The pointers
// are not owned: elements belong to the compared scores, text differences
// to the ScoreDiff that made the item.
class BaseDiff {
public:
    DiffType type = EQUAL;
    const TextDiff* textDiff = nullptr;
    const ScoreElement* ctx[2] = { nullptr, nullptr };     // innermost enclosing element
    const ScoreElement* before[2] = { nullptr, nullptr };  // element whose end was read last

    virtual ~BaseDiff() = default;
    virtual ItemType itemType() const = 0;
    // Both items are about the same thing at the same place; the two halves
    // of one replaced place count as the same item.
    virtual bool sameItem(const BaseDiff& other) const;
    // The item's time position in the score of that index.
    virtual Fraction afrac(int score) const;
    virtual QString toString() const = 0;

protected:
    // A message of the item list, translated.
    static QString tr(const char* text);
};

// The place of an element for a message: "<measure> <number>: <element>",
// or "no context" without an element.
QString describeContext(const ScoreElement* e);

} // namespace Cv

#endif
