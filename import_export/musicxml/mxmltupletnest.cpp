/*
 * Works out, note by note, which tuplets end before a note, start with it, hold it and end after
 * it, for tuplets nested to any depth. A tuplet mark is read from the XML first; noteAction then
 * sends the note either to the single tuplet logic or to the nested one, and both return the
 * changes as actions. The open tuplets live in _levels, outermost first, and each decision depends
 * on the notes before, so notes must be passed in playing order. Ratios inside are kept as normal
 * over actual, 2/3 for a triplet, while opened tuplets are reported the other way up, 3/2.
 */
#include "mxmltupletnest.h"

#include <algorithm>


#include "musicxmlsupport.h"
#include "mxmllogger.h"
#include "mxmlreader.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// An invalid modification counts as none, just as 1/1 does.
bool isPlain(const Fraction& timeMod)
{
    return !timeMod.isValid() || timeMod.numerator() == timeMod.denominator();
}

// A ratio a tuplet of the score can hold.
bool holdable(const Fraction& ratio)
{
    // The sign check comes before reduced(), and it also turns down the 0/0 that shownRatio gives
    // for a mark without numbers.
    if (!ratio.isValid() || ratio.numerator() <= 0 || ratio.denominator() <= 0) {
        return false;
    }
    // The limits apply to the reduced ratio, so 6/4 is judged as 3/2. A ratio of 1/1 is refused:
    // callers rely on this to open nothing when no modification is left over.
    const Fraction r = ratio.reduced();
    return r.numerator() != r.denominator() && r.numerator() <= Tuplet::maxRatioNumber
           && r.denominator() <= Tuplet::maxRatioNumber;
}

}  // namespace

Fraction MxmlTupletMark::shownRatio() const
{
    // Actual over normal, as printed: 3 and 2 give 3/2. Unless both numbers are positive the
    // result is 0/0, which holdable refuses.
    return actual > 0 && normal > 0 ? Fraction(actual, normal) : Fraction(0, 0);
}

// Expects the reader to stand at the start of the tuplet element and leaves it at that element's
// end. Attributes are taken first, because moving on to the children replaces them.
MxmlTupletMark MxmlTupletMark::read(MxmlReader& e, MxmlLogger* logger)
{
    MxmlTupletMark mark;
    const QString type = e.attributes().value(QLatin1String("type")).toString();
    if (type == QLatin1String("start")) {
        mark.type = MxmlStartStop::START;
    } else if (type == QLatin1String("stop")) {
        mark.type = MxmlStartStop::STOP;
    } else if (!type.isEmpty()) {
        // The type keeps its default here, so the numbers and the other attributes are still read.
        logger->logError(QString("unknown tuplet type '%1'").arg(type), &e);
    }
    mark.number = e.attributes().value(QLatin1String("number")).toString();
    const QStringRef bracket = e.attributes().value(QLatin1String("bracket"));
    if (bracket == QLatin1String("yes")) {
        mark.bracket = 1;
    } else if (bracket == QLatin1String("no")) {
        mark.bracket = 2;
    }
    const QStringRef showNumber = e.attributes().value(QLatin1String("show-number"));
    if (showNumber == QLatin1String("both")) {
        mark.showNumber = 2;
    } else if (showNumber == QLatin1String("none")) {
        mark.showNumber = 3;
    } else if (!showNumber.isEmpty()) {
        // Any other value that is present, not just "actual", ends up here; a missing attribute
        // leaves the default.
        mark.showNumber = 1;
    }
    while (e.readNextStartElement()) {
        if (e.name() == QLatin1String("tuplet-actual") || e.name() == QLatin1String("tuplet-normal")) {
            // Settled before the inner loop, since e.name() changes with every child read.
            const bool normal = e.name() == QLatin1String("tuplet-normal");
            int& count = normal ? mark.normal : mark.actual;
            while (e.readNextStartElement()) {
                if (e.name() == QLatin1String("tuplet-number")) {
                    // Text that is no number becomes 0 through toInt, and a negative number is
                    // raised to 0, so shownRatio treats both as not shown.
                    count = qMax(0, e.readElementText().toInt());
                } else if (e.name() == QLatin1String("tuplet-type")) {
                    const QString type = e.readElementText();
                    // The type under tuplet-normal wins whichever of the two elements comes first;
                    // the one under tuplet-actual counts only while no valid type has been found.
                    if (normal || !mark.shownType.isValid()) {
                        mark.shownType = MxmlSupport::noteTypeToFraction(type).isValid() ? TDuration(type) : TDuration();
                    }
                } else {
                    // Each child must be consumed up to its end, or readNextStartElement would go
                    // down into it instead of on to the next sibling.
                    e.skipCurrentElement();
                }
            }
        } else {
            e.skipCurrentElement();
        }
    }
    return mark;
}

// The list starts with one idle level and never becomes empty, so front() and back() can be used
// at any time.
MxmlTupletNest::MxmlTupletNest()
    : _levels(1)
{
}

int MxmlTupletNest::depth() const
{
    // With no tuplet open the list still holds its idle level, so the size alone would say 1;
    // inTuplet of the front level tells the two cases apart.
    return _levels.front().state.inTuplet ? int(_levels.size()) : 0;
}

Fraction MxmlTupletNest::enclosingTotal(int level) const
{
    // The product of the ratios of all levels outside this one: for level 1 inside a triplet it is
    // 2/3, for level 0 it is 1/1.
    return level > 0 ? _levels[size_t(level - 1)].total : Fraction(1, 1);
}

Fraction MxmlTupletNest::missing(int level) const
{
    const Fraction enclosing = enclosingTotal(level);
    // Durations are counted in real time, so the enclosing ratio is taken out before the missing
    // part is looked up and put back afterwards. With 2/3 around it, a counted 1/12 is looked up
    // as 1/8.
    const Fraction duration = (_levels[size_t(level)].state.duration / enclosing).reduced();
    if (duration <= Fraction(0, 1)) {
        return Fraction(0, 1);
    }
    return (missingTupletDuration(duration) * enclosing).reduced();
}

void MxmlTupletNest::add(int level, const Fraction duration, const Fraction timeMod, const TDuration normalType)
{
    Level& l = _levels[size_t(level)];
    // The first valid type stays; later notes of the same tuplet do not replace it.
    if (!l.normalType.isValid()) {
        l.normalType = normalType;
    }
    l.state.addDurationToTuplet(duration, timeMod);
    // counted in the time of the whole nest, the ratio is this tuplet's own
    l.state.actualNotes = l.own.denominator();
    l.state.normalNotes = l.own.numerator();
}

// Opens a tuplet inside the innermost one. With 2/3 already open, an own ratio of 4/5 gives a
// total of 8/15, the modification that notes directly in the new tuplet carry.
void MxmlTupletNest::push(const Fraction own, const QString& number, bool implicit, const TDuration normalType,
                          const TDuration markType)
{
    Level l;
    l.state.inTuplet = true;
    l.state.implicit = implicit;
    l.state.actualNotes = own.denominator();
    l.state.normalNotes = own.numerator();
    l.number = number;
    l.own = own;
    l.total = (enclosingTotal(depth()) * own).reduced();
    l.normalType = normalType;
    l.markType = markType;
    l.noteType = normalType;
    // The idle front level is replaced rather than followed, so that an index in _levels is also
    // the nesting depth outside that level.
    if (depth() == 0) {
        _levels.front() = l;
    } else {
        _levels.push_back(l);
    }
}

// Exchanges the ratios, numbers and mark types of two neighbouring levels; the notes counted so
// far stay at their depth. With 2/3 outside 4/5 the outer total changes from 2/3 to 4/5, while the
// inner total remains 8/15, as the product is the same.
void MxmlTupletNest::swapLevels(int outer)
{
    Level& o = _levels[size_t(outer)];
    Level& i = _levels[size_t(outer + 1)];
    std::swap(o.own, i.own);
    std::swap(o.number, i.number);
    std::swap(o.markType, i.markType);
    o.total = (enclosingTotal(outer) * o.own).reduced();
    o.normalType = o.markType;
    // The level that is now inner holds the notes themselves, so without a type from its mark it
    // falls back on the type of the notes.
    i.normalType = i.markType.isValid() ? i.markType : i.noteType;
    for (Level* l : { &o, &i }) {
        l->state.actualNotes = l->own.denominator();
        l->state.normalNotes = l->own.numerator();
    }
    o.swappable = false;
}

// Turns one level that stood for two tuplets into an outer and an inner one. A level of 8/15 split
// with outerOwn 2/3 leaves 4/5 for the inner. The inner keeps the duration counted so far; the
// outer starts at zero and receives that duration when the inner is popped.
void MxmlTupletNest::splitLevel(int level, const Fraction outerOwn)
{
    Level inner = _levels[size_t(level)];
    Level outer;
    outer.state.inTuplet = true;
    outer.state.implicit = inner.state.implicit;
    outer.state.actualNotes = outerOwn.denominator();
    outer.state.normalNotes = outerOwn.numerator();
    outer.own = outerOwn;
    outer.total = (enclosingTotal(level) * outerOwn).reduced();
    outer.noteType = inner.noteType;
    // the tuplet that stopped is the inner one, else the second mark's
    const QString first = inner.number;
    // Both numbers must be handed out before pending and ended are cleared below, because the
    // outer tuplet gets whichever of the two the inner did not take.
    inner.number = inner.ended.isEmpty() ? inner.pending : inner.ended;
    outer.number = inner.number == first ? inner.pending : first;
    inner.own = (inner.total / outer.total).reduced();
    inner.pending.clear();
    inner.ended.clear();
    inner.state.actualNotes = inner.own.denominator();
    inner.state.normalNotes = inner.own.numerator();
    _levels[size_t(level)] = outer;
    // The insertion may move the levels, so references to them taken before the call must not be
    // used after it.
    _levels.insert(_levels.begin() + level + 1, inner);
}

// Uses a note that starts no tuplet to settle what two tuplets started together left open: their
// order, or whether one level is really two. Returns how many levels the note may stay in at most;
// the caller must ask for depth() again, as a split adds a level.
int MxmlTupletNest::resolveByNote(const Fraction timeMod, MxmlTupletActions& a)
{
    const int k = depth();
    if (k >= 2 && _levels[size_t(k - 2)].swappable) {
        Level& outer = _levels[size_t(k - 2)];
        const Level& inner = _levels[size_t(k - 1)];
        if (timeMod != inner.total) {
            // a note in the outer tuplet only: its modification is the outer one's
            outer.swappable = false;
            // The total the outer level would have if the two changed places. With 2/3 outside
            // 4/5, a note of 4/5 shows that the quintuplet is the outer one.
            const Fraction swapped = (enclosingTotal(k - 2) * inner.own).reduced();
            if (timeMod != outer.total && timeMod == swapped) {
                swapLevels(k - 2);
                a.swapBefore = k - 2;
            }
        }
        return k;
    }
    if (k == 0 || _levels[size_t(k - 1)].pending.isEmpty()) {
        return k;
    }
    Level& l = _levels[size_t(k - 1)];
    const bool ended = !l.ended.isEmpty();
    if (timeMod == l.total) {
        // after one of the two stopped, notes of that ratio start anew
        return ended ? k - 1 : k;
    }
    // The note's modification is tried as the outer tuplet and the rest as the inner. A level of
    // 8/15 followed by a note of 2/3 gives 2/3 and 4/5, both below 1, and is split; the caller
    // then closes the inner one before the note.
    const Fraction outerOwn = (timeMod / enclosingTotal(k - 1)).reduced();
    const Fraction innerOwn = (l.total / timeMod).reduced();
    if (holdable(outerOwn) && holdable(innerOwn) && outerOwn < Fraction(1, 1) && innerOwn < Fraction(1, 1)) {
        splitLevel(k - 1, outerOwn);
        a.splitBefore = k - 1;
        a.splitOuter = Fraction(outerOwn.denominator(), outerOwn.numerator());
        a.splitInner = Fraction(innerOwn.denominator(), innerOwn.numerator());
        return depth();
    }
    // No sensible split exists, so the level is taken as one tuplet from here on, and it ends if
    // one of its two numbers has already stopped.
    l.pending.clear();
    l.ended.clear();
    return ended ? k - 1 : k;
}

// Uses the stops on a note for the same two questions. Returns true when the innermost level must
// stay open although one of its two numbers stopped, since the next notes decide whether it is
// split.
bool MxmlTupletNest::resolveByStops(const QList<MxmlTupletMark>& marks, MxmlTupletActions& a)
{
    const int k = depth();
    int stops = 0;
    int unnumbered = 0;
    for (const MxmlTupletMark& mark : marks) {
        if (mark.type == MxmlStartStop::STOP) {
            ++stops;
            unnumbered += mark.number.isEmpty() ? 1 : 0;
        }
    }
    if (k == 0 || stops == 0) {
        return false;
    }
    auto stopped = [&marks](const QString& number) {
        for (const MxmlTupletMark& mark : marks) {
            if (mark.type == MxmlStartStop::STOP && !number.isEmpty() && mark.number == number) {
                return true;
            }
        }
        return false;
    };
    if (k >= 2 && _levels[size_t(k - 2)].swappable) {
        Level& outer = _levels[size_t(k - 2)];
        const Level& inner = _levels[size_t(k - 1)];
        outer.swappable = false;
        // the tuplet that stops while the other goes on is the inner one
        if (stopped(outer.number) && !stopped(inner.number) && unnumbered == 0) {
            swapLevels(k - 2);
            a.swapAfter = k - 2;
        }
        return false;
    }
    Level& l = _levels[size_t(k - 1)];
    // Waiting makes sense only if exactly one of the two numbers stops here, for the first time,
    // and no stop lacks a number.
    if (l.pending.isEmpty() || !l.ended.isEmpty() || unnumbered > 0 || stopped(l.number) == stopped(l.pending)) {
        return false;
    }
    // A stop of an enclosing tuplet ends everything inside it too, so the innermost level cannot
    // wait.
    for (int i = 0; i + 1 < k; ++i) {
        if (stopped(_levels[size_t(i)].number)) {
            return false;
        }
    }
    l.ended = stopped(l.number) ? l.number : l.pending;
    return true;
}

// Closes the innermost level, with extra as the time that fills it up. A last remaining level is
// reset instead of removed.
void MxmlTupletNest::pop(const Fraction extra)
{
    if (_levels.size() == 1) {
        _levels.front() = Level();
        return;
    }
    // Taken before pop_back, which destroys the level it is read from.
    const Fraction played = _levels.back().state.duration + extra;
    _levels.pop_back();
    // the inner tuplet counts in the enclosing one as its whole length
    add(int(_levels.size()) - 1, played, _levels.back().total);
}

MxmlTupletActions MxmlTupletNest::noteAction(const Fraction duration, const Fraction timeMod,
                                             const QList<MxmlTupletMark>& marks, const TDuration normalType)
{
    int starts = 0;
    QString startNumber;
    for (const MxmlTupletMark& mark : marks) {
        if (mark.type == MxmlStartStop::START) {
            if (starts++ == 0) {
                startNumber = mark.number;
            }
        }
    }
    const int k = depth();
    // Nesting is certain with two levels open, with two starts on a modified note, or while a
    // single level still waits for its second number.
    bool nested = k >= 2 || (starts >= 2 && !isPlain(timeMod)) || (k == 1 && !_levels.front().pending.isEmpty());
    if (!nested && k == 1 && starts == 1 && !isPlain(timeMod)) {
        const Level& top = _levels.front();
        // A lone start inside an open tuplet nests only if it shortens the notes further, the
        // tuplet still has room and its number is not being reused. For 4/9 inside 2/3 the ratio
        // left is 2/3, which is holdable.
        nested = timeMod < top.total && !filled(top) && (startNumber.isEmpty() || startNumber != top.number)
                 && holdable((timeMod / top.total).reduced());
    }
    return nested ? nestedAction(duration, timeMod, marks, normalType)
                  : legacyAction(duration, timeMod, marks, normalType);
}

MxmlTupletActions MxmlTupletNest::legacyAction(const Fraction duration, const Fraction timeMod,
                                               const QList<MxmlTupletMark>& marks, const TDuration normalType)
{
    MxmlTupletActions a;
    Level& top = _levels.front();
    // of several marks the last one counts
    MxmlStartStop startStop = MxmlStartStop::NONE;
    int startMark = -1;
    for (int i = 0; i < marks.size(); ++i) {
        if (marks[i].type != MxmlStartStop::NONE) {
            startStop = marks[i].type;
        }
        if (marks[i].type == MxmlStartStop::START) {
            startMark = i;
        }
    }
    Fraction before(0, 1);
    Fraction after(0, 1);
    // The state in the front level is updated by this call; the code below brings the level's
    // other fields into line with it.
    const MxmlTupletFlags flags = top.state.determineTupletAction(duration, timeMod, startStop, normalType, before, after);
    a.closeBefore = (flags & MxmlTupletFlag::STOP_PREVIOUS) ? 1 : 0;
    a.missingBefore = before;
    if (isPlain(timeMod)) {
        // a start without modification starts nothing
        top = Level();
        return a;
    }
    if (flags & MxmlTupletFlag::START_NEW) {
        // Turned over for the score: a modification of 2/3 opens a 3/2 tuplet.
        a.open.append(Fraction(timeMod.denominator(), timeMod.numerator()));
        a.openMarks.append(startMark);
        top.number = startMark >= 0 ? marks[startMark].number : QString();
        top.own = timeMod;
        top.total = timeMod;
        top.normalType = normalType;
        top.markType = startMark >= 0 ? marks[startMark].shownType : TDuration();
        top.noteType = normalType;
        top.swappable = false;
        top.pending.clear();
        top.ended.clear();
    }
    a.add = flags & MxmlTupletFlag::ADD_TUPLET;
    a.closeAfter = (flags & MxmlTupletFlag::STOP_CURRENT) ? 1 : 0;
    a.missingAfter = after;
    if (a.closeAfter) {
        top = Level();
    }
    return a;
}

MxmlTupletActions MxmlTupletNest::nestedAction(const Fraction duration, const Fraction timeMod,
                                               const QList<MxmlTupletMark>& marks, const TDuration normalType)
{
    MxmlTupletActions a;
    int k = depth();
    if (isPlain(timeMod)) {
        // a note without modification ends every tuplet
        a.closeBefore = k;
        // Only the innermost tuplet is filled up; the outer ones get its whole length through pop
        // and no extra of their own.
        if (k > 0 && !filled(_levels[size_t(k - 1)])) {
            a.missingBefore = missing(k - 1);
        }
        Fraction extra = a.missingBefore;
        for (int i = 0; i < k; ++i) {
            pop(extra);
            extra = Fraction(0, 1);
        }
        return a;
    }

    QList<int> startMarks;
    for (int i = 0; i < marks.size(); ++i) {
        if (marks[i].type == MxmlStartStop::START) {
            startMarks.append(i);
        }
    }
    // what the note shows of tuplets started together, and the tuplets it
    // stays in
    int limit = k;
    if (startMarks.isEmpty()) {
        limit = resolveByNote(timeMod, a);
        k = depth();
    } else if (k > 0 && !_levels[size_t(k - 1)].ended.isEmpty()) {
        limit = k - 1;
    }
    int kept = k;
    if (startMarks.isEmpty()) {
        int same = -1;
        for (int i = k - 1; i >= 0 && same < 0; --i) {
            // The innermost level with exactly the note's modification is where the note belongs.
            // With 2/3 and 4/9 open, a note of 2/3 keeps the first and closes the second.
            if (_levels[size_t(i)].total == timeMod) {
                same = i;
            }
        }
        if (same >= 0) {
            kept = same + 1;
        } else {
            // Without an exact match the note can only be in a deeper tuplet of a level with a
            // larger total: 8/15 stays inside 2/3, while 4/5 closes it.
            while (kept > 0 && !(timeMod < _levels[size_t(kept - 1)].total)) {
                --kept;
            }
        }
    } else {
        auto numberStarts = [&](const Level& l) {
            for (int i : startMarks) {
                if (!marks[i].number.isEmpty() && marks[i].number == l.number) {
                    return true;
                }
            }
            return false;
        };
        while (kept > 0) {
            const Level& l = _levels[size_t(kept - 1)];
            // A started tuplet goes inside a level that has room and a larger total, unless the
            // start reuses that level's number, which means the old tuplet is over.
            if (timeMod < l.total && !filled(l) && !numberStarts(l)) {
                break;
            }
            --kept;
        }
    }
    kept = std::min(kept, limit);
    a.closeBefore = k - kept;
    if (a.closeBefore > 0) {
        if (!filled(_levels[size_t(k - 1)])) {
            a.missingBefore = missing(k - 1);
        }
        Fraction extra = a.missingBefore;
        for (int i = 0; i < a.closeBefore; ++i) {
            pop(extra);
            extra = Fraction(0, 1);
        }
    }

    // the tuplets the note starts: the outer ones as their marks show, the
    // innermost with what is left of the note's modification
    const Fraction left = (timeMod / enclosingTotal(kept)).reduced();
    QList<Fraction> owns;
    QList<int> ownMarks;
    if (startMarks.size() >= 2) {
        // Each outer mark's ratio is divided out in turn. For a note of 8/15 whose first mark
        // shows 3/2, the outer is 2/3 and the inner gets 4/5.
        Fraction inner = left;
        for (int j = 0; j + 1 < startMarks.size(); ++j) {
            const Fraction shown = marks[startMarks[j]].shownRatio();
            if (!holdable(shown)) {
                owns.clear();
                break;
            }
            const Fraction own(shown.denominator(), shown.numerator());
            owns.append(own);
            ownMarks.append(startMarks[j]);
            inner = (inner / own).reduced();
        }
        if (!owns.isEmpty() && holdable(inner)) {
            owns.append(inner);
            ownMarks.append(startMarks.last());
        } else {
            owns.clear();
            ownMarks.clear();
        }
        // of two only the second shows its ratio
        const Fraction shown = marks[startMarks.last()].shownRatio();
        if (owns.isEmpty() && startMarks.size() == 2 && holdable(shown)) {
            const Fraction own(shown.denominator(), shown.numerator());
            const Fraction outer = (left / own).reduced();
            if (holdable(outer)) {
                owns = { outer, own };
                ownMarks = { startMarks.front(), startMarks.last() };
            }
        }
    }
    // Also reached without a start mark, opening an implicit tuplet. When the note fits the kept
    // levels exactly, left is 1/1 and nothing opens.
    if (owns.isEmpty() && holdable(left)) {
        owns.append(left);
        ownMarks.append(startMarks.isEmpty() ? -1 : startMarks.front());
    }
    for (int j = 0; j < owns.size(); ++j) {
        const int mark = ownMarks[j];
        const TDuration markType = mark >= 0 ? marks[mark].shownType : TDuration();
        push(owns[j], mark >= 0 ? marks[mark].number : QString(), mark < 0,
             j + 1 == owns.size() ? normalType : markType, markType);
        a.open.append(Fraction(owns[j].denominator(), owns[j].numerator()));
        a.openMarks.append(mark);
    }
    if (startMarks.size() == 2 && owns.size() == 2) {
        // The marks alone do not prove which of the two is the outer one, so a later note or stop
        // may still exchange them.
        _levels[size_t(depth() - 2)].swappable = true;
    } else if (startMarks.size() == 2 && owns.size() == 1) {
        const QString second = marks[startMarks.last()].number;
        if (!second.isEmpty() && second != marks[startMarks.front()].number) {
            // One level stands for both tuplets for now; the second number is kept so that a later
            // stop or note can split it.
            _levels.back().pending = second;
        }
    }

    if (depth() > 0) {
        add(depth() - 1, duration, timeMod, normalType);
        a.add = true;
    }

    // the tuplets ending with the note: a numbered stop ends its tuplet and
    // those inside it, each other stop one more from the innermost
    const bool keepInnermost = resolveByStops(marks, a);
    // The number of levels that stay open. A stop found at level 1 of three sets it to 1, closing
    // levels 2 and 1.
    int closeTo = depth();
    int unnumbered = 0;
    for (const MxmlTupletMark& mark : marks) {
        if (mark.type != MxmlStartStop::STOP || keepInnermost) {
            continue;
        }
        int found = -1;
        for (int l = depth() - 1; l >= 0 && found < 0; --l) {
            const Level& lv = _levels[size_t(l)];
            if (!mark.number.isEmpty() && (lv.number == mark.number || lv.pending == mark.number)) {
                found = l;
            }
        }
        if (found >= 0) {
            closeTo = std::min(closeTo, found);
        } else {
            // A numbered stop that matches no open level is treated like one without a number.
            ++unnumbered;
        }
    }
    closeTo = std::max(0, std::min(closeTo, depth() - unnumbered));
    while (depth() > 0) {
        const int inner = depth() - 1;
        const Level& l = _levels[size_t(inner)];
        // Checked again after every pop, because the length handed outwards may have just filled
        // an implicit tuplet, which has no stop mark to end it.
        if (depth() <= closeTo && !(l.state.implicit && filled(l))) {
            break;
        }
        Fraction extra(0, 1);
        // Only the first tuplet closed is filled up, and only after a note that its modification
        // shortens. The missing part must be worked out before pop removes the level.
        if (a.closeAfter == 0 && !filled(l) && timeMod.numerator() < timeMod.denominator()) {
            extra = missing(inner);
            a.missingAfter = extra;
        }
        pop(extra);
        ++a.closeAfter;
    }
    return a;
}

}  // namespace Cv
