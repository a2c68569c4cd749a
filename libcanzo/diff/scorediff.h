#ifndef CV_DIFF_SCOREDIFF_H
#define CV_DIFF_SCOREDIFF_H

#include <vector>

#include <QList>
#include <QString>

#include "model/scorecontentstate.h"
#include "diff/basediff.h"
#include "diff/textdiff.h"

namespace Cv {

class Measure;
class Score;
class XmlWriter;

// The difference of two scores: their score texts compared line by line,
// with the changed runs aligned to whole elements, and (unless only the text
// is compared) the difference items. Construction computes everything;
// update recomputes only after one of the scores changed. The scores are not
// owned and must outlive the diff.
class ScoreDiff {
public:
    ScoreDiff(Score* s1, Score* s2, bool textDiffOnly = false);
    ~ScoreDiff();
    ScoreDiff(const ScoreDiff&) = delete;
    ScoreDiff& operator=(const ScoreDiff&) = delete;

    void update();
    // Neither score changed since the last update.
    bool updated() const;
    // Every text run is EQUAL; does not look at the items.
    bool equal() const;

    const QList<TextDiff>& textDiffs() const { return _textDiffs; }
    const std::vector<BaseDiff*>& diffs() const { return _diffs; }
    Score* score1() const { return _s1; }
    Score* score2() const { return _s2; }

    // The raw forms of the text runs, one after the other.
    QString rawDiff(bool skipEqual = true) const;
    // One message per item, in list order.
    QString userDiff() const;

    // The score's text as the score file holds it, without header and root;
    // the writer records every element with its start tag.
    static QString scoreToText(Score* score, XmlWriter& xml);
    // One staff of a measure as the score file holds it, recorded the same way.
    static QString measureToText(const Measure* m, XmlWriter& xml, int staff);
    // Sorts the items by time position, keeping the order of items the rule
    // leaves unordered; safe for items it orders both ways.
    static void sortByTime(std::vector<BaseDiff*>& items);

private:
    // runs single clean-up steps on lists of the tests' own
    friend struct ScoreDiffSteps;

    void clear();
    // The clean-up of the raw items, in the order update runs them.
    void processMarkupDiffs();
    void mergeInsertDeleteDiffs();
    void mergeElementDiffs();
    void editPropertyDiffs();
    // Takes the items out of the list and deletes them.
    void removeDiffs(const std::vector<BaseDiff*>& items);

    QList<TextDiff> _textDiffs;
    std::vector<TextDiff*> _mergedTextDiffs;
    std::vector<BaseDiff*> _diffs;
    Score* _s1;
    Score* _s2;
    ScoreContentState _state1;
    ScoreContentState _state2;
    bool _textDiffOnly;
};

} // namespace Cv

#endif
