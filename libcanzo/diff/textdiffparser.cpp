/*
 * Walks each score's XML beside the list of line runs, turns changed tags into difference items,
 * then joins the items of both scores. makeDiffs advances through tokens and runs together and
 * passes each token to handleToken, which keeps the stack of open elements and builds the item.
 * That stack, the depths and the last ended element carry over between tokens, so makeScoreDiffs
 * uses a fresh parser for each text. It then interleaves the two lists, copies contexts forward
 * and deletes the helper items last, because the copying needs them.
 */
#include "diff/textdiffparser.h"

#include <QXmlStreamReader>
#include <QtGlobal>

#include "core/property.h"
#include "model/scoreelement.h"
#include "model/staff.h"
#include "diff/contextchange.h"
#include "diff/elementdiff.h"
#include "diff/markupdiff.h"
#include "diff/propertydiff.h"

namespace Cv {

TextDiffParser::TextDiffParser(int iScore)
    : _iScore(iScore), _iOtherScore(iScore == 0 ? 1 : 0)
{
    // The null at the bottom stands for no enclosing element; handleToken pops only above it, so
    // top() has an entry to return even outside the root.
    _parents.push_back(nullptr);
}

void TextDiffParser::makeDiffs(const QString& text, const RecordedElements& elements,
                               const QList<TextDiff>& textDiffs, std::vector<BaseDiff*>& diffs)
{
    QXmlStreamReader r(text);
    r.readNext();
    int iDiff = 0;
    size_t iElement = 0;
    while (!r.atEnd()) {
        bool report = false;
        if (iDiff >= textDiffs.size()) {
            break;
        }
        // leave the runs that end before the reader's line
        while (textDiffs.at(iDiff).end[_iScore] < r.lineNumber()) {
            const TextDiff& td = textDiffs.at(iDiff);
            if (td.type == EQUAL) {
                auto* c = new ContextChange;
                c->type = EQUAL;
                // The item keeps the address of the list's own run, so the list must outlive the
                // items unchanged.
                c->textDiff = &td;
                c->ctx[_iScore] = top();
                c->before[_iScore] = _lastElementEnded;
                diffs.push_back(c);
            }
            if (++iDiff >= textDiffs.size()) {
                break;
            }
        }
        if (iDiff >= textDiffs.size()) {
            break;
        }
        const TextDiff& td = textDiffs.at(iDiff);
        if (_markedDepth == 0 && (td.type == INSERT || td.type == DELETE)) {
            // Inserted lines exist only in the second text, deleted ones only in the first: a
            // DELETE run gives false == false in score 0, which reports, and false == true in
            // score 1, which does not.
            report = (td.type == INSERT) == (_iScore == 1);
        }

        const ScoreElement* e = nullptr;
        if (r.isStartElement()) {
            // Records are used up in writing order; a tag that does not match the next one is a
            // property or markup and leaves the record waiting.
            if (iElement < elements.size() && elements[iElement].second == r.name()) {
                e = elements[iElement].first;
                ++iElement;
            }
            ++_depth;
            _startFlags.push_back(e != nullptr);
        }

        if (BaseDiff* d = handleToken(r, e, report)) {
            d->type = td.type;
            d->textDiff = &td;
            d->before[_iScore] = _lastElementEnded;
            d->before[_iOtherScore] = nullptr;
            diffs.push_back(d);
            const ItemType it = d->itemType();
            if (report && (it == ItemType::ELEMENT || it == ItemType::PROPERTY)) {
                // Silences what lies inside this tag until the end tag at the same depth. Markup
                // items set no mark, so tags inside them can still be reported.
                _markedDepth = _depth;
                // a spanner's items end with its wrapper, one level up
                if (it == ItemType::ELEMENT && top() && top()->isSpanner()) {
                    // With the wrapper at depth 4 and the spanner at 5 the mark is 4, which also
                    // silences tags that follow the spanner's own end tag.
                    _markedDepth = _depth - 1;
                }
            }
        }

        if (r.isEndElement()) {
            if (_markedDepth == _depth) {
                _markedDepth = 0;
            }
            --_depth;
            if (!_startFlags.empty()) {
                _startFlags.pop_back();
            }
        }
        r.readNext();
    }
    if (r.hasError()) {
        qWarning("TextDiffParser::makeDiffs: error while reading CVCX output: %s",
                 r.errorString().toLatin1().constData());
    }
}

BaseDiff* TextDiffParser::handleToken(const QXmlStreamReader& r, const ScoreElement* e, bool report)
{
    if (r.isStartElement()) {
        if (e) {
            BaseDiff* result = nullptr;
            if (report) {
                auto* d = new ElementDiff;
                // Read before e is pushed, so the context is the enclosing element and not e
                // itself.
                d->ctx[_iScore] = top();
                d->el[_iScore] = e;
                result = d;
            }
            _parents.push_back(e);
            return result;
        }
        const QStringRef name = r.name();
        if (name == QLatin1String("Spanner")) {
            _skipTag = QStringLiteral("Spanner");
            return nullptr;
        }
        if (!report) {
            return nullptr;
        }
        const ScoreElement* parent = top();
        // Inside a wrapper but outside a spanner element, a tag would otherwise be credited to the
        // element around the wrapper.
        if (_skipTag == QLatin1String("Spanner") && !(parent && parent->isSpanner())) {
            return nullptr;
        }
        if (name == QLatin1String("prev") || name == QLatin1String("next")) {
            return nullptr;
        }
        if (name == QLatin1String("location") || name == QLatin1String("voice")) {
            if (!parent || parent->type() != ElementType::MEASURE) {
                return nullptr;
            }
            auto* d = new MarkupDiff;
            d->ctx[_iScore] = parent;
            d->name = name.toString();
            const ScoreElement* below = _parents.size() >= 2 ? _parents[_parents.size() - 2] : nullptr;
            if (below && below->type() == ElementType::STAFF) {
                d->info = static_cast<const Staff*>(below)->idx();
            }
            return d;
        }
        if (parent) {
            const Pid pid = parent->propertyId(name);
            if (pid != Pid::END) {
                auto* d = new PropertyDiff;
                d->ctx[_iScore] = parent;
                d->pid = pid;
                return d;
            }
        }
        auto* d = new MarkupDiff;
        d->ctx[_iScore] = parent;
        d->name = name.toString();
        if (name == QLatin1String("metaTag")) {
            d->info = r.attributes().value(QLatin1String("name")).toString();
        }
        return d;
    }
    if (r.isEndElement()) {
        const ScoreElement* t = top();
        const bool spanner = t && t->isSpanner();
        const bool paired = !_startFlags.empty() && _startFlags.back();
        // A spanner stays on the stack past its own end tag until the wrapper closes, so tags
        // between the two still find it as parent. Other recorded elements leave at their own end
        // tag.
        if (_parents.size() > 1
            && ((paired && !spanner) || (r.name() == QLatin1String("Spanner") && spanner))) {
            _lastElementEnded = t;
            _parents.pop_back();
        }
        if (!_skipTag.isEmpty() && _skipTag == r.name()) {
            _skipTag.clear();
        }
    }
    return nullptr;
}

void makeScoreDiffs(const QString& text1, const QString& text2, const RecordedElements& elements1,
                    const RecordedElements& elements2, const QList<TextDiff>& textDiffs,
                    std::vector<BaseDiff*>& diffs)
{
    std::vector<BaseDiff*> items0;
    std::vector<BaseDiff*> items1;
    TextDiffParser(0).makeDiffs(text1, elements1, textDiffs, items0);
    TextDiffParser(1).makeDiffs(text2, elements2, textDiffs, items1);

    // merge into text order; at one place an insertion's items come first
    diffs.reserve(diffs.size() + items0.size() + items1.size());
    auto before = [](const BaseDiff* d1, const BaseDiff* d0) {
        const TextDiff* t1 = d1->textDiff;
        const TextDiff* t0 = d0->textDiff;
        if (!t1 || !t0) {
            return false;
        }
        return t1->end[0] < t0->end[0] || t1->end[1] < t0->end[1];
    };
    size_t i0 = 0;
    size_t i1 = 0;
    while (i0 < items0.size() && i1 < items1.size()) {
        if (before(items1[i1], items0[i0])) {
            diffs.push_back(items1[i1++]);
        } else {
            diffs.push_back(items0[i0++]);
        }
    }
    diffs.insert(diffs.end(), items0.begin() + i0, items0.end());
    diffs.insert(diffs.end(), items1.begin() + i1, items1.end());

    // fill the missing contexts from the items before
    const ScoreElement* last[4] = { nullptr, nullptr, nullptr, nullptr };
    // An insertion's item knows only its own score; it takes the first score's context from the
    // nearest earlier item that has one, which may be a context change.
    for (BaseDiff* d : diffs) {
        const ScoreElement** fields[4] = { &d->ctx[0], &d->before[0], &d->ctx[1], &d->before[1] };
        for (int k = 0; k < 4; ++k) {
            if (*fields[k]) {
                last[k] = *fields[k];
            } else {
                *fields[k] = last[k];
            }
        }
    }

    size_t kept = 0;
    for (BaseDiff* d : diffs) {
        if (d->itemType() == ItemType::CONTEXTCHANGE || d->type == EQUAL) {
            delete d;
        } else {
            diffs[kept++] = d;
        }
    }
    diffs.resize(kept);
}

} // namespace Cv
