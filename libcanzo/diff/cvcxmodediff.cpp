/*
 * Compares two texts line by line and then shifts changed runs so that they cover whole elements.
 * lineModeDiff turns dtl's edit script into runs of line ranges; adjustSemanticsCvcx walks the
 * runs, readCvcx lists the tags one leaves unmatched, assessShiftDiff tests a shift and
 * performShiftDiff carries it out. The test must come first, because the shift itself compares
 * neither lines nor tags. Shifting rewrites a neighbouring equal run and may insert another, so
 * run indexes hold only until the next shift.
 */
#include "diff/cvcxmodediff.h"

#include <cstdlib>
#include <vector>

#include <QVector>

#include <dtl/dtl.hpp>

namespace Cv {

// Matches opening, closing and empty-element tags. The name must follow "<" or "</" directly, so
// declarations and comments do not match.
CvcxModeDiff::CvcxModeDiff()
    : m_tagRegExp("</?(?<name>[A-z_][A-z_0-9\\-.:]*)( [A-z_0-9\\-.:\\s=\"]*)?/?>")
{
}

QList<TextDiff> CvcxModeDiff::cvcxModeDiff(const QString& s1, const QString& s2) const
{
    QList<TextDiff> diffs = lineModeDiff(s1, s2);
    adjustSemanticsCvcx(diffs);
    return diffs;
}

DiffType CvcxModeDiff::fromDtlDiffType(int dtlType)
{
    switch (dtlType) {
    case dtl::SES_DELETE: return DELETE;
    case dtl::SES_ADD:    return INSERT;
    default:              return EQUAL;
    }
}

// Folds dtl's per-line edit script into runs. Row 0 of the counters numbers
// deleted lines, row 1 inserted and equal ones; column s is the text.
QList<TextDiff> CvcxModeDiff::lineModeDiff(const QString& s1, const QString& s2)
{
    // Empty parts are kept so that line numbers stay true; a text ending in a newline therefore
    // has an empty last line. The references point into s1 and s2.
    const QVector<QStringRef> l1 = s1.splitRef('\n', Qt::KeepEmptyParts);
    const QVector<QStringRef> l2 = s2.splitRef('\n', Qt::KeepEmptyParts);
    const std::vector<QStringRef> a(l1.begin(), l1.end());
    const std::vector<QStringRef> b(l2.begin(), l2.end());

    dtl::Diff<QStringRef, std::vector<QStringRef>> differ(a, b);
    differ.compose();

    QList<TextDiff> diffs;
    int L[2][2] = { { 1, 1 }, { 1, 1 } };
    for (const auto& entry : differ.getSes().getSequence()) {
        const DiffType t = fromDtlDiffType(int(entry.second.type));
        const int r = t == DELETE ? 0 : 1;
        if (diffs.isEmpty() || diffs.last().type != t) {
            if (!diffs.isEmpty()) {
                // Row 0 knows how far the first text is read and row 1 the second, so a finished
                // DELETE or INSERT takes the other text's position from the other row; after an
                // EQUAL, row 1 is ahead on both sides.
                switch (diffs.last().type) {
                case EQUAL:
                    L[0][0] = L[1][0];
                    L[0][1] = L[1][1];
                    break;
                case DELETE:
                    L[0][1] = L[1][1];
                    break;
                case INSERT:
                    L[1][0] = L[0][0];
                    break;
                default:
                    break;
                }
            }
            if (t == EQUAL)
                L[1][0] = L[0][0];
            TextDiff run;
            run.type = t;
            for (int s = 0; s < 2; ++s) {
                run.start[s] = L[r][s];
                run.end[s] = run.start[s] - 1;
            }
            diffs.append(run);
        }
        TextDiff& run = diffs.last();
        const QStringRef& line = entry.first;
        run.end[r] = L[r][r]++;
        run.text[r].append(line).append('\n');
        if (t == EQUAL) {
            run.end[0] = L[1][0]++;
            run.text[0].append(line).append('\n');
        }
    }
    return diffs;
}

// Appends the unmatched tags of a piece of score text. "__tupletBound" makes
// the stretch from a tuplet's end tag to its "endTuplet" marker one element.
void CvcxModeDiff::readCvcx(const QString& text, QList<Tag>& tags) const
{
    int line = 0;
    int counted = 0;
    QRegularExpressionMatchIterator it = m_tagRegExp.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        const int namePos = m.capturedStart("name");
        // Counts only the newlines since the previous name, so no stretch of the text is counted
        // twice.
        line += text.midRef(counted, namePos - counted).count('\n');
        counted = namePos;
        const QString name = m.captured("name");
        const QStringRef whole = m.capturedRef(0);
        if (whole.startsWith(QLatin1String("</"))) {
            handleTag(line, End, name, tags);
            if (name == QLatin1String("Tuplet"))
                handleTag(line, Start, QStringLiteral("__tupletBound"), tags);
        } else if (whole.endsWith(QLatin1String("/>"))) {
            if (name == QLatin1String("endTuplet"))
                handleTag(line, End, QStringLiteral("__tupletBound"), tags);
        } else {
            handleTag(line, Start, name, tags);
        }
    }
}

// Cancels a closing tag against an opening one directly before it. For "</a><b><c></c>" the list
// ends as End a, Start b, with c cancelled.
void CvcxModeDiff::handleTag(int line, TagType type, const QString& name, QList<Tag>& tags)
{
    if (type == End && !tags.isEmpty() && tags.last().type == Start && tags.last().name == name) {
        tags.removeLast();
        return;
    }
    tags.append(Tag { line, type, name });
}

// The first (or last) n non-empty lines, each with its newline.
QString CvcxModeDiff::getOuterLines(const QString& text, int lines, bool fromStart)
{
    const int n = std::abs(lines);
    const QString::SectionFlags flags = QString::SectionSkipEmpty | QString::SectionIncludeTrailingSep;
    if (fromStart)
        return text.section('\n', 0, n - 1, flags);
    return text.section('\n', -n, -1, flags);
}

// The equal run a run could shift into, or the run's own index when a run of
// its own type or the list's end comes first.
int CvcxModeDiff::nextDiffOnShiftIndex(const QList<TextDiff>& diffs, int index, bool down)
{
    const int step = down ? 1 : -1;
    for (int i = index + step; i >= 0 && i < diffs.size(); i += step) {
        if (diffs[i].type == diffs[index].type)
            return index;
        if (diffs[i].type == EQUAL)
            return i;
    }
    return index;
}

// A shift is accepted when the lines leaving the run equal those entering it
// and each moved tag closes one of the run's unmatched tags at its top and
// reopens it at its bottom, so that nothing is left unmatched.
bool CvcxModeDiff::assessShiftDiff(const QList<TextDiff>& diffs, const QList<Tag>& tags, int index, int shift) const
{
    const bool down = shift > 0;
    const int eq = nextDiffOnShiftIndex(diffs, index, down);
    if (eq == index)
        return false;
    const int side = diffs[index].type == DELETE ? 0 : 1;
    const QString outer = getOuterLines(diffs[index].text[side], shift, down);
    if (outer != getOuterLines(diffs[eq].text[side], shift, down))
        return false;

    QList<Tag> rest = tags;
    QList<Tag> moved;
    readCvcx(outer, moved);
    while (!moved.isEmpty()) {
        // Moved closing tags are taken from the front and opening ones from the back, so that
        // nested elements are paired from the innermost outwards.
        const Tag t = down ? moved.takeFirst() : moved.takeLast();
        if (rest.size() < 2)
            return false;
        if (rest.first().type != End || rest.first().name != t.name)
            return false;
        rest.removeFirst();
        if (rest.last().type != Start || rest.last().name != t.name)
            return false;
        rest.removeLast();
    }
    return rest.isEmpty();
}

// Expects a shift that assessShiftDiff accepted; returns the index at which the run then stands.
int CvcxModeDiff::performShiftDiff(QList<TextDiff>& diffs, int index, int shift)
{
    const bool down = shift > 0;
    const int n = std::abs(shift);
    const int eq = nextDiffOnShiftIndex(diffs, index, down);
    if (eq == index)
        return index;

    TextDiff& run = diffs[index];
    const int side = run.type == DELETE ? 0 : 1;
    const QString outer = getOuterLines(run.text[side], shift, down);
    const int len = outer.size();

    TextDiff moved;
    moved.type = EQUAL;
    moved.text[0] = moved.text[1] = outer;
    for (int i = 0; i < 2; ++i) {
        moved.start[i] = down ? run.start[i] : run.end[i] - (n - 1);
        moved.end[i] = down ? run.start[i] + n - 1 : run.end[i];
    }

    if (down) {
        run.text[side].remove(0, len);
        run.text[side].append(outer);
    } else {
        run.text[side].chop(len);
        run.text[side].prepend(outer);
    }

    TextDiff& equal = diffs[eq];
    for (int i = 0; i < 2; ++i) {
        if (down) {
            equal.text[i].remove(0, len);
            equal.start[i] += shift;
        } else {
            equal.text[i].chop(len);
            equal.end[i] += shift;
        }
    }

    const int move = shift * std::abs(eq - index);
    for (int i = 0; i < 2; ++i) {
        run.start[i] += move;
        run.end[i] += move;
    }

    // The lines left behind go to the equal run on the side the run came from, or become a run of
    // their own; inserted in front, that run raises this one's index by one.
    if (down) {
        if (index > 0 && diffs[index - 1].type == EQUAL && diffs[index - 1].merge(moved))
            return index;
        diffs.insert(index, moved);
        return index + 1;
    }
    if (index + 1 < diffs.size() && diffs[index + 1].type == EQUAL && diffs[index + 1].merge(moved))
        return index;
    diffs.insert(index + 1, moved);
    return index;
}

int CvcxModeDiff::adjustSemanticsCvcxOneDiff(QList<TextDiff>& diffs, int index) const
{
    const TextDiff& run = diffs[index];
    if (run.type == EQUAL || run.type == REPLACE)
        return index;

    QList<Tag> tags;
    readCvcx(run.type == INSERT ? run.text[1] : run.text[0], tags);
    if (tags.isEmpty())
        return index;

    // With only one kind of tag present, the other kind's span counts as one line, and
    // assessShiftDiff refuses both shifts because no pair can be formed.
    Tag firstStart = tags.first();
    Tag lastStart = tags.first();
    Tag firstEnd = tags.first();
    Tag lastEnd = tags.first();
    bool haveStart = false;
    bool haveEnd = false;
    for (const Tag& t : tags) {
        if (t.type == Start) {
            if (!haveStart)
                firstStart = t;
            haveStart = true;
            lastStart = t;
        } else {
            if (!haveEnd)
                firstEnd = t;
            haveEnd = true;
            lastEnd = t;
        }
    }

    const int down = lastEnd.line - firstEnd.line + 1;
    if (assessShiftDiff(diffs, tags, index, down))
        return performShiftDiff(diffs, index, down);
    const int up = firstStart.line - lastStart.line - 1;
    if (assessShiftDiff(diffs, tags, index, up))
        return performShiftDiff(diffs, index, up);
    return index;
}

void CvcxModeDiff::adjustSemanticsCvcx(QList<TextDiff>& diffs) const
{
    if (diffs.isEmpty())
        return;
    int i = 0;
    // The size is read anew each time because a shift can insert a run; the guard above keeps the
    // body off an empty list.
    do {
        i = adjustSemanticsCvcxOneDiff(diffs, i) + 1;
    } while (i < diffs.size());
}

} // namespace Cv
