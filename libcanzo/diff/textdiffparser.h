#ifndef CV_DIFF_TEXTDIFFPARSER_H
#define CV_DIFF_TEXTDIFFPARSER_H

#include <utility>
#include <vector>

#include <QList>
#include <QString>

#include "diff/basediff.h"
#include "diff/textdiff.h"

class QXmlStreamReader;

namespace Cv {

class ScoreElement;

// Pairs of element and start tag name, in the order the writer wrote them.
using RecordedElements = std::vector<std::pair<const ScoreElement*, QString>>;

// Reads one score's text again, in step with the line runs of a comparison,
// and turns every tag that begins inside one of this score's changed runs
// into a difference item: an element item for a recorded element, a property
// item for a property tag of the enclosing element, a markup item otherwise.
// Tags inside a reported element or property are not reported again. Every
// equal run that ends leaves a context change, so that the other score's
// items learn where they lie in this score. Pointers are borrowed.
class TextDiffParser {
public:
    explicit TextDiffParser(int iScore);

    // Appends this score's items, context changes included, to diffs.
    void makeDiffs(const QString& text, const RecordedElements& elements, const QList<TextDiff>& textDiffs,
                   std::vector<BaseDiff*>& diffs);
    // The item for the reader's current token, or null.
    BaseDiff* handleToken(const QXmlStreamReader& r, const ScoreElement* e, bool report);

private:
    const ScoreElement* top() const { return _parents.back(); }

    int _iScore;
    int _iOtherScore;
    int _depth = 0;
    int _markedDepth = 0;
    std::vector<const ScoreElement*> _parents;
    std::vector<bool> _startFlags;
    const ScoreElement* _lastElementEnded = nullptr;
    QString _skipTag;
};

// The items of both scores from their texts, their writers' records and the
// line runs, merged into text order with the missing contexts filled in;
// context changes and equal items are dropped. diffs is empty on entry.
void makeScoreDiffs(const QString& text1, const QString& text2, const RecordedElements& elements1,
                    const RecordedElements& elements2, const QList<TextDiff>& textDiffs,
                    std::vector<BaseDiff*>& diffs);

} // namespace Cv

#endif
