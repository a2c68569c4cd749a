/*
 * Writes both scores as text, compares the texts, derives the difference items, then cleans and
 * sorts them, all within update. The results belong together: items point to elements of the
 * scores and to text runs held here, so clear drops items and runs at once. The stored score
 * states decide whether a call recomputes anything.
 */
#include "diff/scorediff.h"

#include <algorithm>

#include <QStringList>

#include "model/score.h"
#include "file/xmlwriter.h"
#include "diff/cvcxmodediff.h"
#include "diff/textdiffparser.h"

namespace Cv {

ScoreDiff::ScoreDiff(Score* s1, Score* s2, bool textDiffOnly)
    : _s1(s1), _s2(s2), _textDiffOnly(textDiffOnly)
{
    update();
}

ScoreDiff::~ScoreDiff()
{
    clear();
}

void ScoreDiff::clear()
{
    for (BaseDiff* d : _diffs) {
        delete d;
    }
    _diffs.clear();
    _textDiffs.clear();
    for (TextDiff* d : _mergedTextDiffs) {
        delete d;
    }
    _mergedTextDiffs.clear();
}

bool ScoreDiff::updated() const
{
    return _s1->state() == _state1 && _s2->state() == _state2;
}

void ScoreDiff::update()
{
    if (updated()) {
        return;
    }
    clear();
    // the writers keep their element records for the item steps
    XmlWriter xml1(_s1);
    XmlWriter xml2(_s2);
    const QString text1 = scoreToText(_s1, xml1);
    const QString text2 = scoreToText(_s2, xml2);
    _textDiffs = CvcxModeDiff().cvcxModeDiff(text1, text2);
    // The order matters: markup is resolved first since it adds new items, halves are joined
    // before duplicates are compared by both elements, and sorting waits because joining looks at
    // neighbours in the parser's order. With text only, the item list stays empty and userDiff
    // gives an empty text.
    if (!_textDiffOnly) {
        makeScoreDiffs(text1, text2, xml1.recordedElements(), xml2.recordedElements(), _textDiffs, _diffs);
        processMarkupDiffs();
        mergeInsertDeleteDiffs();
        mergeElementDiffs();
        editPropertyDiffs();
        sortByTime(_diffs);
    }
    _state1 = _s1->state();
    _state2 = _s2->state();
}

QString ScoreDiff::scoreToText(Score* score, XmlWriter& xml)
{
    QString text;
    xml.setString(&text, QIODevice::WriteOnly);
    xml.setRecordElements(true);
    score->write(xml, false);
    // Buffered output must reach the text before it is returned. The writer was given the address
    // of this local, so it is not to be written to again.
    xml.flush();
    return text;
}

bool ScoreDiff::equal() const
{
    for (const TextDiff& d : _textDiffs) {
        if (d.type != EQUAL) {
            return false;
        }
    }
    return true;
}

QString ScoreDiff::rawDiff(bool skipEqual) const
{
    QStringList runs;
    for (const TextDiff& d : _textDiffs) {
        if (!skipEqual || d.type != EQUAL) {
            runs.append(d.toString(d.type, true));
        }
    }
    return runs.join('\n');
}

QString ScoreDiff::userDiff() const
{
    QStringList messages;
    for (const BaseDiff* d : _diffs) {
        messages.append(d->toString());
    }
    return messages.join('\n');
}

void ScoreDiff::sortByTime(std::vector<BaseDiff*>& items)
{
    // A stable bottom-up merge sort that takes from the right run only when
    // its head comes strictly before the left head. It needs no strict weak
    // ordering: the rule may put two items each before the other.
    struct Keyed {
        BaseDiff* item;
        Fraction t[2];
    };
    std::vector<Keyed> a;
    a.reserve(items.size());
    for (BaseDiff* d : items) {
        a.push_back({ d, { d->afrac(0), d->afrac(1) } });
    }
    // Earlier in either score is enough, so (1, 4) and (2, 3) each come before the other;
    // whichever stands on the right when they meet is taken first.
    auto before = [](const Keyed& x, const Keyed& y) { return x.t[0] < y.t[0] || x.t[1] < y.t[1]; };
    std::vector<Keyed> tmp(a.size());
    const size_t n = a.size();
    for (size_t width = 1; width < n; width *= 2) {
        for (size_t lo = 0; lo < n; lo += 2 * width) {
            // Clamped to n: with five items the last one forms a block of its own at width 1 and
            // is merely copied.
            const size_t mid = std::min(lo + width, n);
            const size_t hi = std::min(lo + 2 * width, n);
            size_t i = lo;
            size_t j = mid;
            size_t k = lo;
            while (i < mid && j < hi) {
                tmp[k++] = before(a[j], a[i]) ? a[j++] : a[i++];
            }
            while (i < mid) {
                tmp[k++] = a[i++];
            }
            while (j < hi) {
                tmp[k++] = a[j++];
            }
        }
        a.swap(tmp);
    }
    for (size_t k = 0; k < n; ++k) {
        items[k] = a[k].item;
    }
}

} // namespace Cv
