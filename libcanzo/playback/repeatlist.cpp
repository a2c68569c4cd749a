/*
 * Turns a score into the ordered runs of measures that playback goes through, and converts between
 * written positions (tick) and played ones (utick, utime). update() builds either one straight run
 * or the unwound list. Unwinding first collects repeats, voltas, jumps and markers into element
 * lists per section, then walks them with a current pass, active volta and repeat start, filing a
 * segment wherever the run breaks off. retime() sums played ticks and seconds over the finished
 * segments, and the conversions rely on those sums. The list owns its segments; the section lists
 * own the volta copies the walk points to.
 */
#include "repeatlist.h"

#include <algorithm>
#include <list>

#include <QtDebug>

#include "core/align.h"
#include "core/canzo.h"
#include "text/jump.h"
#include "text/marker.h"
#include "model/measure.h"
#include "model/score.h"
#include "maps/spannermap.h"
#include "maps/tempomap.h"
#include "spanners/volta.h"

namespace Cv {

// ---------------------------------------------------------------------------
// RepeatSegment
// ---------------------------------------------------------------------------

void RepeatSegment::addMeasure(Measure* m)
{
    if (!m) {
        return;
    }
    if (_measures.empty()) {
        // The first measure fixes the start tick. A segment emptied by popMeasure() therefore gets
        // a new start when it is next filled.
        tick = m->tick().ticks();
        _measures.push_back(m);
    } else if (_measures.back() != m) {
        _measures.push_back(m);
    }
}

// Makes m the last measure of the run, filling gaps before it and dropping measures after it. A
// run ending in measure 3 grows by 4, 5 and 6 when given measure 6; given measure 4 next, it
// shrinks to end there. len() subtracts the start tick from the last measure's end, so it counts
// on a run without gaps.
void RepeatSegment::addMeasures(Measure* m)
{
    if (!m) {
        return;
    }
    if (!_measures.empty()) {
        for (Measure* n = _measures.back()->nextMeasure(); n && n != m && n->tick() < m->tick(); n = n->nextMeasure()) {
            _measures.push_back(n);
        }
        // This pops m too when it is already the last measure; addMeasure() puts it back.
        while (!_measures.empty() && !(_measures.back()->tick() < m->tick())) {
            _measures.pop_back();
        }
    }
    addMeasure(m);
}

void RepeatSegment::popMeasure()
{
    if (!_measures.empty()) {
        _measures.pop_back();
    }
}

bool RepeatSegment::containsMeasure(const Measure* m) const
{
    return std::find(_measures.begin(), _measures.end(), m) != _measures.end();
}

int RepeatSegment::len() const
{
    return _measures.empty() ? 0 : _measures.back()->endTick().ticks() - tick;
}

RepeatListElement::RepeatListElement(RepeatListElementKind k, Element* e, MeasureBase* m)
    : kind(k), element(e), measure(m)
{
}

RepeatListElement::~RepeatListElement() = default;

// Valid for VOLTA_START and VOLTA_END elements, whose element is a Volta. Both ends point to the
// same working copy, which the start element owns.
Volta* RepeatListElement::voltaCopy() const
{
    return static_cast<Volta*>(element);
}

// ---------------------------------------------------------------------------
// RepeatList
// ---------------------------------------------------------------------------

RepeatList::RepeatList(Score* s)
    : _score(s)
{
}

RepeatList::~RepeatList()
{
    clearSegments();
}

void RepeatList::clearSegments()
{
    // The list holds raw pointers, so the segments must be deleted before clear() drops the
    // pointers to them.
    for (RepeatSegment* s : *this) {
        delete s;
    }
    clear();
}

void RepeatList::update(bool expand)
{
    // Nothing is rebuilt while the list is not dirty and already has the requested form.
    if (!_dirty && expand == _expanded) {
        return;
    }
    // std::mutex is not recursive, so unwind() calls retime() directly; updateTempo() would try to
    // take this lock a second time.
    std::lock_guard<std::mutex> lock(_rebuildMutex);
    if (expand) {
        unwind();
    } else {
        flatten();
    }
    _dirty = false;
}

// Puts all measures into one segment with pass number 1, ignoring repeats. A score without
// measures leaves the list empty.
void RepeatList::flatten()
{
    clearSegments();
    _expanded = false;
    Measure* m = _score->firstMeasure();
    if (!m) {
        return;
    }
    RepeatSegment* s = new RepeatSegment(1);
    for (; m; m = m->nextMeasure()) {
        s->addMeasure(m);
    }
    push_back(s);
}

int RepeatList::ticks() const
{
    return empty() ? 0 : back()->utick + back()->len();
}

void RepeatList::updateTempo()
{
    std::lock_guard<std::mutex> lock(_rebuildMutex);
    retime();
}

// Places the segments one after another in played ticks and seconds. If ticks 0 to 1920 last 2
// seconds and are played twice, with tick 0 at time 0, the second segment gets utick 1920, utime
// 2.0 and timeOffset 2.0.
void RepeatList::retime()
{
    const TempoMap* tm = _score->tempomap();
    int utick = 0;
    double utime = 0.0;
    for (RepeatSegment* s : *this) {
        s->utime = utime;
        s->utick = utick;
        const double t0 = tm->tick2time(s->tick);
        // Adding timeOffset to a written time inside this segment gives the played time;
        // utime2utick() subtracts it again.
        s->timeOffset = utime - t0;
        utick += s->len();
        utime += tm->tick2time(s->tick + s->len()) - t0;
    }
}

// ---------------------------------------------------------------------------
// conversions
// ---------------------------------------------------------------------------

// The segment whose start (by key) is at or below value and whose successor
// starts above it, or the last; -1 when none. The segment at hint and the
// one after it are tried first; otherwise a binary search, so that a
// conversion far from the hint (a hint another conversion never moves)
// costs no walk over the whole list.
template<typename Key>
static int segmentContaining(const std::vector<RepeatSegment*>& l, int hint, double value, Key key)
{
    const int n = int(l.size());
    const auto holds = [&](int i) {
        return key(l[size_t(i)]) <= value && (i + 1 == n || value < key(l[size_t(i) + 1]));
    };
    // At most two candidates are tried. The bounds also reject a hint left over from a longer
    // list, and an empty list falls through to -1.
    for (int i = hint; i >= 0 && i < n && i <= hint + 1; ++i) {
        if (holds(i)) {
            return i;
        }
    }
    // upper_bound finds the first segment starting above value, so the one before it is the match.
    // If even the first segment starts above value, the result is -1.
    const auto after = std::upper_bound(l.begin(), l.end(), value,
                                        [&](double v, const RepeatSegment* s) { return v < key(s); });
    return int(after - l.begin()) - 1;
}

static double segmentUtick(const RepeatSegment* s)
{
    return s->utick;
}

static double segmentUtime(const RepeatSegment* s)
{
    return s->utime;
}

// Shifts by the distance between the segment's written and played starts: in a segment with tick 0
// and utick 1920, utick 2000 becomes tick 80. With an empty list played and written ticks count as
// the same, and negative input gives 0.
int RepeatList::utick2tick(int utick) const
{
    if (empty()) {
        return utick;
    }
    if (utick < 0) {
        return 0;
    }
    const int i = segmentContaining(*this, _tickCursor, utick, segmentUtick);
    if (i < 0) {
        if (Canzo::debugMode) {
            qDebug("tick %d not found in RepeatList", utick);
        }
        return 0;
    }
    _tickCursor = i;
    const RepeatSegment* s = at(size_t(i));
    return utick + s->tick - s->utick;
}

int RepeatList::tick2utick(int tick) const
{
    if (empty()) {
        return 0;
    }
    // A repeated tick lies in several segments; the first match wins, so the result is its first
    // playing.
    for (const RepeatSegment* s : *this) {
        if (s->tick <= tick && tick < s->tick + s->len()) {
            return tick + s->utick - s->tick;
        }
    }
    // A tick in no segment is converted with the last segment's shift.
    return tick + back()->utick - back()->tick;
}

double RepeatList::utick2utime(int utick) const
{
    // The cursor serves as a hint here but is not moved; utick2tick() alone advances it.
    const int i = segmentContaining(*this, _tickCursor, utick, segmentUtick);
    if (i < 0) {
        return 0.0;
    }
    const RepeatSegment* s = at(size_t(i));
    return _score->tempomap()->tick2time(utick + s->tick - s->utick) + s->timeOffset;
}

int RepeatList::utime2utick(double utime) const
{
    const int i = segmentContaining(*this, _timeCursor, utime, segmentUtime);
    if (i < 0) {
        if (Canzo::debugMode && !empty()) {
            qDebug("time %f not found in RepeatList", utime);
        }
        return 0;
    }
    // Time lookups keep their own cursor, so they do not disturb the hint used for tick lookups.
    _timeCursor = i;
    const RepeatSegment* s = at(size_t(i));
    return _score->tempomap()->time2tick(utime - s->timeOffset) + s->utick - s->tick;
}

// Finds the first segment whose played end is at or after utick. On a boundary that is the earlier
// one: with segments 0 to 1920 and 1920 to 3840, utick 1920 yields the first. The binary search
// needs the uticks in rising order, as retime() sets them.
RepeatList::const_iterator RepeatList::findRepeatSegmentFromUTick(int utick) const
{
    return std::lower_bound(begin(), end(), utick,
                            [](const RepeatSegment* s, int t) { return s->utick + s->len() < t; });
}

// ---------------------------------------------------------------------------
// collecting the events of the walk
// ---------------------------------------------------------------------------

static Measure* spannerStartMeasure(const Volta* v, const Score* score)
{
    if (v->startElement() && v->startElement()->type() == ElementType::MEASURE) {
        return static_cast<Measure*>(v->startElement());
    }
    return score->tick2measure(v->tick());
}

static Measure* spannerEndMeasure(const Volta* v, const Score* score)
{
    if (v->endElement() && v->endElement()->type() == ElementType::MEASURE) {
        return static_cast<Measure*>(v->endElement());
    }
    // tick2 is the exclusive end, which is also where the next measure starts. Going back one tick
    // lands in the last measure the volta covers.
    return score->tick2measure(v->tick2() - Fraction::fromTicks(1));
}

static void setVoltaMeasures(Volta* v, Measure* start, Measure* end)
{
    v->setStartElement(start);
    v->setEndElement(end);
    v->setTick(start->tick());
    v->setTick2(end->endTick());
}

static Measure* voltaStart(const Volta* v)
{
    return static_cast<Measure*>(v->startElement());
}

static Measure* voltaEnd(const Volta* v)
{
    return static_cast<Measure*>(v->endElement());
}

// Working copies of the score's voltas, split where they overlap, in the
// order of their start measures. Where two start at one measure, the common
// endings play the shorter one and the rest of the longer follows it.
static std::list<std::unique_ptr<Volta>> pendingVoltas(const Score* score)
{
    using VoltaPtr = std::unique_ptr<Volta>;
    std::list<VoltaPtr> pending;
    for (const auto& i : score->spannerMap().map()) {
        if (i.second->type() != ElementType::VOLTA) {
            continue;
        }
        const Volta* sv = static_cast<const Volta*>(i.second);
        Measure* sm = spannerStartMeasure(sv, score);
        Measure* em = spannerEndMeasure(sv, score);
        if (!sm || !em) {
            continue;
        }
        VoltaPtr v(sv->clone());
        setVoltaMeasures(v.get(), sm, em);
        std::vector<VoltaPtr> side;
        // Takes off the pieces that reach into v. They come off last first, so side.back() is the
        // earliest of them and the loop below handles them in score order.
        while (!pending.empty() && !(voltaEnd(pending.back().get())->tick() < voltaStart(v.get())->tick())) {
            side.push_back(std::move(pending.back()));
            pending.pop_back();
        }
        while (!side.empty()) {
            VoltaPtr o = std::move(side.back());
            side.pop_back();
            // The copy must be taken before o is shortened, because it carries o's original end to
            // the part that overlaps v.
            VoltaPtr c(o->clone());
            // The part of o before v keeps its own endings. For example, a volta over measures 1
            // to 4 with endings 1 and 2, met by one over 3 to 6 with ending 2, becomes 1 to 2 with
            // endings 1 and 2, then 3 to 4 with ending 2, then 5 to 6 with ending 2.
            if (voltaStart(o.get()) != voltaStart(v.get())) {
                setVoltaMeasures(o.get(), voltaStart(o.get()), voltaStart(v.get())->prevMeasure());
                setVoltaMeasures(c.get(), voltaStart(v.get()), voltaEnd(c.get()));
                pending.push_back(std::move(o));
            }
            const bool sameEnd = voltaEnd(c.get()) == voltaEnd(v.get());
            const bool cShorter = sameEnd || voltaEnd(c.get())->tick() < voltaEnd(v.get())->tick();
            VoltaPtr shorter = cShorter ? std::move(c) : std::move(v);
            VoltaPtr longer = cShorter ? std::move(v) : std::move(c);
            std::vector<int> common;
            for (int e : shorter->endings()) {
                if (longer->hasEnding(e)) {
                    common.push_back(e);
                }
            }
            shorter->setEndings(common);
            // Read the end before the pointer is moved into pending; shorter is null afterwards.
            Measure* shorterEnd = voltaEnd(shorter.get());
            pending.push_back(std::move(shorter));
            // Both end together, so nothing of v is left to compare. The remaining pieces go back
            // unchanged, still in score order.
            if (sameEnd) {
                for (VoltaPtr& s : side) {
                    pending.push_back(std::move(s));
                }
                side.clear();
                break;
            }
            // What is left of the longer one starts after the shared part and is compared with the
            // next piece as the new v.
            setVoltaMeasures(longer.get(), shorterEnd->nextMeasure(), voltaEnd(longer.get()));
            v = std::move(longer);
        }
        // v is null here if it ended in the same measure as an older piece and was used up by the
        // merge.
        if (v) {
            pending.push_back(std::move(v));
        }
    }
    return pending;
}

// 0 left, 1 centre, 2 right: a marker's horizontal alignment.
static int markerHorizontalRank(const Marker* m)
{
    switch (m->align() & Align::HMASK) {
    case Align::HCENTER: return 1;
    case Align::RIGHT: return 2;
    default: return 0;
    }
}

// Whether e repeats a jump or marker of its measure that the section holds already.
static bool repeatsMeasureMark(const std::vector<std::unique_ptr<RepeatListElement>>& section, const Element* e,
                               const MeasureBase* m)
{
    // The current measure's elements stand at the tail of the section, so the search can stop at
    // the first element of another measure.
    for (auto it = section.rbegin(); it != section.rend() && (*it)->measure == m; ++it) {
        if ((*it)->element != e && sameRepeatMark((*it)->element, e)) {
            return true;
        }
    }
    return false;
}

// Fills _sections with one element list per section. Each list starts with a REPEAT_START, even
// without a repeat sign, and ends with a SECTION_END; the walk in unwind() relies on both.
void RepeatList::collectRepeatListElements()
{
    using Kind = RepeatListElementKind;
    using ElementPtr = std::unique_ptr<RepeatListElement>;
    _sections.clear();
    Measure* first = _score->firstMeasure();
    if (!first) {
        return;
    }
    std::list<std::unique_ptr<Volta>> pending = pendingVoltas(_score);

    std::vector<ElementPtr> section;
    RepeatListElement* repeatStart = nullptr;
    Volta* activeVolta = nullptr;
    auto append = [&section](Kind k, Element* e, MeasureBase* m) -> RepeatListElement* {
        section.push_back(ElementPtr(new RepeatListElement(k, e, m)));
        return section.back().get();
    };
    auto openSection = [&](Measure* m) {
        repeatStart = append(Kind::REPEAT_START, m, m);
        // The counter of a repeat start is the number of passes from it: 1, plus one less than the
        // repeat count for each repeat end that follows. Two ends with counts 2 and 3 give 1 + 1 +
        // 2 = 4.
        repeatStart->counter = 1;
    };
    auto endVolta = [&](MeasureBase* m) {
        // The end element points to the copy owned by its start element, so both must lie in the
        // same section.
        append(Kind::VOLTA_END, activeVolta, m);
        activeVolta = nullptr;
    };

    openSection(first);
    Measure* sectionLast = nullptr;
    for (MeasureBase* mb = first; mb;) {
        MeasureBase* sectionEnd = nullptr;
        if (mb->isMeasure()) {
            Measure* m = static_cast<Measure*>(mb);
            sectionLast = m;
            if (!pending.empty() && voltaStart(pending.front().get()) == m) {
                // A volta still open gives way to the next one and is closed in the measure before
                // it.
                if (activeVolta) {
                    endVolta(m->prevMeasure());
                }
                RepeatListElement* e = append(Kind::VOLTA_START, pending.front().get(), m);
                // Ownership passes from pending to the element; its element pointer stays valid
                // because the Volta itself does not move.
                e->volta = std::move(pending.front());
                pending.pop_front();
                activeVolta = e->volta.get();
            }
            if (m->repeatStart()) {
                // A repeat start ends a volta begun earlier, but one that starts in this same
                // measure goes on.
                if (activeVolta && voltaStart(activeVolta) != m) {
                    endVolta(m->prevMeasure());
                }
                openSection(m);
            }
            for (Element* el : m->el()) {
                if ((el->type() == ElementType::JUMP || el->type() == ElementType::MARKER)
                    && repeatsMeasureMark(section, el, m)) {
                    continue;
                }
                if (el->type() == ElementType::JUMP) {
                    append(Kind::JUMP, el, m);
                    // A volta without an end hook is not closed by its own last measure. A jump
                    // there or later closes it, and the end is filed after the jump so that the
                    // walk still sees the volta as active when it decides on the jump.
                    if (activeVolta && (m->tick() > voltaEnd(activeVolta)->tick()
                                        || (m == voltaEnd(activeVolta) && activeVolta->endHookType() == HookType::NONE))) {
                        endVolta(m);
                    }
                } else if (el->type() == ElementType::MARKER) {
                    // before the measure's jumps and the markers standing further right
                    const int rank = markerHorizontalRank(static_cast<Marker*>(el));
                    auto pos = section.end();
                    while (pos != section.begin()) {
                        const RepeatListElement* prev = std::prev(pos)->get();
                        // If the measure already holds a jump and a right-aligned marker, a
                        // left-aligned marker moves ahead of both. Elements of earlier measures,
                        // and repeat or volta elements, stop the move.
                        const bool movePast = prev->measure == m
                                              && (prev->kind == Kind::JUMP
                                                  || (prev->kind == Kind::MARKER
                                                      && markerHorizontalRank(static_cast<Marker*>(prev->element)) > rank));
                        if (!movePast) {
                            break;
                        }
                        --pos;
                    }
                    section.insert(pos, ElementPtr(new RepeatListElement(Kind::MARKER, el, m)));
                }
            }
            if (m->repeatEnd()) {
                append(Kind::REPEAT_END, m, m);
                repeatStart->counter += m->repeatCount() - 1;
                if (activeVolta) {
                    endVolta(m);
                }
            } else if (activeVolta && m == voltaEnd(activeVolta) && activeVolta->endHookType() != HookType::NONE) {
                endVolta(m);
            }
            if (m->sectionBreak() || !m->nextMeasure()) {
                sectionEnd = m;
            }
        } else if (mb->sectionBreak() && sectionLast && mb->nextMeasure()) {
            sectionEnd = mb;
        }
        if (!sectionEnd) {
            mb = mb->next();
            continue;
        }
        // No volta crosses a section boundary; an open one is closed before the SECTION_END.
        if (activeVolta) {
            endVolta(sectionEnd);
        }
        // The element is what carries the break, from which the pause is read later. The measure
        // is the section's last real measure, up to which the run is extended.
        append(Kind::SECTION_END, sectionEnd, sectionLast);
        _sections.push_back(std::move(section));
        section.clear();
        Measure* next = sectionEnd->nextMeasure();
        if (!next) {
            break;
        }
        openSection(next);
        mb = next;
    }
}

RepeatListElement* RepeatList::elementAt(const Position& p) const
{
    return _sections[size_t(p.first)][size_t(p.second)].get();
}

// Searches backwards from the given element, then forwards, then earlier sections starting with
// the nearest, then later ones. "start" and "end" name the first and last element of the given
// section. A failed search returns the section count as section, which callers compare against
// before using the position.
RepeatList::Position RepeatList::findMarker(const QString& label, int section, int element) const
{
    const int nsections = int(_sections.size());
    const Position none { nsections, -1 };
    if (label.isEmpty() || section < 0 || section >= nsections) {
        return none;
    }
    const int last = int(_sections[size_t(section)].size()) - 1;
    if (label == "start") {
        return { section, 0 };
    }
    if (label == "end") {
        return { section, last };
    }
    auto matches = [&](int s, int e) {
        const RepeatListElement* r = _sections[size_t(s)][size_t(e)].get();
        return r->kind == RepeatListElementKind::MARKER && static_cast<const Marker*>(r->element)->label() == label;
    };
    for (int e = element - 1; e >= 0; --e) {
        if (matches(section, e)) {
            return { section, e };
        }
    }
    for (int e = element + 1; e <= last; ++e) {
        if (matches(section, e)) {
            return { section, e };
        }
    }
    for (int s = section - 1; s >= 0; --s) {
        for (int e = int(_sections[size_t(s)].size()) - 1; e >= 0; --e) {
            if (matches(s, e)) {
                return { s, e };
            }
        }
    }
    for (int s = section + 1; s < nsections; ++s) {
        for (int e = 0; e < int(_sections[size_t(s)].size()); ++e) {
            if (matches(s, e)) {
                return { s, e };
            }
        }
    }
    return none;
}

// ---------------------------------------------------------------------------
// unwinding
// ---------------------------------------------------------------------------

static Measure* asMeasure(MeasureBase* mb)
{
    if (!mb) {
        return nullptr;
    }
    // Anything that is not a measure stands for the measure before it.
    return mb->isMeasure() ? static_cast<Measure*>(mb) : mb->prevMeasure();
}

void RepeatList::unwind()
{
    using Kind = RepeatListElementKind;
    clearSegments();
    // Taken jumps are remembered across all sections of one unwinding. Without that, a jump back
    // to an earlier section would be taken again without end.
    _takenJumps.clear();
    collectRepeatListElements();

    const int nsections = int(_sections.size());
    int si = 0;
    while (si < nsections) {
        int pass = 1;
        Volta* activeVolta = nullptr;
        Position startRef { si, 0 };
        Position playUntil { nsections, -1 };
        Position continueAt { nsections, -1 };
        bool finalPass = false;
        const RepeatListElement* lastJump = nullptr;
        std::unique_ptr<RepeatSegment> seg(new RepeatSegment(1));
        // Element 0 is the section's repeat start, so its measure opens the first run and the walk
        // begins at element 1.
        seg->addMeasure(asMeasure(_sections[size_t(si)][0]->measure));

        // files the open run, if it has measures
        auto fileSegment = [this, &seg]() {
            // Ownership passes to the list. The run is closed in either case, so seg is null until
            // another one is opened.
            if (seg && !seg->isEmpty()) {
                push_back(seg.release());
            }
            seg.reset();
        };
        auto openSegment = [&seg, &pass](MeasureBase* m) {
            seg.reset(new RepeatSegment(pass));
            seg->addMeasure(asMeasure(m));
        };
        // moves to target: replays the section's voltas and repeat starts up to it
        auto performJump = [this, &pass, &activeVolta, &startRef](const Position& target, bool playRepeats) {
            const auto& section = _sections[size_t(target.first)];
            activeVolta = nullptr;
            startRef = { target.first, 0 };
            // Elements up to the target are not played, but the volta and repeat start in force
            // there must be known before the pass can be chosen.
            for (int i = 0; i < target.second; ++i) {
                const RepeatListElement* e = section[size_t(i)].get();
                if (e->kind == Kind::VOLTA_START) {
                    activeVolta = e->voltaCopy();
                } else if (e->kind == Kind::VOLTA_END) {
                    activeVolta = nullptr;
                } else if (e->kind == Kind::REPEAT_START) {
                    startRef = { target.first, i };
                }
            }
            // With repeats the music starts over at the first pass the active volta allows,
            // otherwise at the last one. Jumping into a volta with endings 1 and 2 gives pass 1
            // with repeats and pass 2 without; outside a volta, the last pass is the repeat
            // start's counter.
            if (target.second == 0) {
                pass = playRepeats ? 1 : section[0]->counter;
            } else if (playRepeats) {
                pass = (activeVolta && activeVolta->firstEnding() != 0) ? activeVolta->firstEnding() : 1;
            } else {
                pass = (activeVolta && activeVolta->lastEnding() != 0) ? activeVolta->lastEnding()
                                                                        : elementAt(startRef)->counter;
            }
        };
        auto inLastEnding = [&activeVolta, &pass]() {
            return activeVolta && activeVolta->lastEnding() == pass;
        };

        int cs = si;
        int ei = 1;
        while (ei < int(_sections[size_t(cs)].size())) {
            const auto& section = _sections[size_t(cs)];
            RepeatListElement* e = section[size_t(ei)].get();
            if (seg) {
                // Extends the run through this element's measure; branches that must not play that
                // measure pop it again.
                seg->addMeasures(asMeasure(e->measure));
            }
            switch (e->kind) {
            case Kind::SECTION_END:
                fileSegment();
                break;
            case Kind::VOLTA_START:
                activeVolta = e->voltaCopy();
                // The volta is not played on this pass. Its first measure was just added and has
                // to be taken off before the run is filed.
                if (!activeVolta->hasEnding(pass)) {
                    if (seg) {
                        seg->popMeasure();
                    }
                    fileSegment();
                    // Repeat ends inside the skipped volta are passed over too, so their counters
                    // do not advance.
                    while (ei + 1 < int(section.size()) && section[size_t(ei)]->kind != Kind::VOLTA_END) {
                        ++ei;
                    }
                    activeVolta = nullptr;
                    // the run goes on after the volta, within the section
                    Measure* next = asMeasure(section[size_t(ei)]->measure)->nextMeasure();
                    const Measure* last = asMeasure(section.back()->measure);
                    if (next && next->tick() <= last->tick()) {
                        openSegment(next);
                    }
                }
                break;
            case Kind::VOLTA_END:
                activeVolta = nullptr;
                break;
            case Kind::REPEAT_START:
                if (seg) {
                    // After a jump without repeats the repeated part is entered on its last pass,
                    // otherwise on pass 1. If the open run has another pass number, it ends before
                    // this measure and a new one starts here.
                    const int expected = finalPass ? e->counter : 1;
                    if (seg->passNumber != expected) {
                        seg->popMeasure();
                        fileSegment();
                        pass = expected;
                        openSegment(e->measure);
                    }
                } else {
                    // No run is open when a repeat end has just sent the walk back; this opens the
                    // next one with the raised pass.
                    openSegment(e->measure);
                }
                startRef = { cs, ei };
                break;
            case Kind::REPEAT_END: {
                // Counts arrivals at this repeat end. From a counter of 0 with a repeat count of
                // 2, the first arrival gives 1 and goes back if passes remain; the second gives 2
                // and plays on.
                ++e->counter;
                const RepeatListElement* start = elementAt(startRef);
                if (pass < start->counter && e->counter < static_cast<Measure*>(e->measure)->repeatCount()) {
                    fileSegment();
                    // Restores the volta state at the repeat start. If a volta start comes first,
                    // none was active there; if a volta end comes first, the repeat start lies
                    // inside that volta.
                    for (int i = startRef.second + 1; i < ei; ++i) {
                        const RepeatListElement* v = section[size_t(i)].get();
                        if (v->kind == Kind::VOLTA_START) {
                            activeVolta = nullptr;
                            break;
                        }
                        if (v->kind == Kind::VOLTA_END) {
                            activeVolta = v->voltaCopy();
                            break;
                        }
                    }
                    ++pass;
                    // The repeat start is walked again, not skipped, since handling it is what
                    // opens the new run.
                    ei = startRef.second;
                    continue;
                }
                break;
            }
            case Kind::JUMP: {
                // Coming back to the jump that was taken last ends the stretch played without
                // repeats.
                if (e == lastJump) {
                    finalPass = false;
                }
                // The jump waits for the last pass, or for the last ending of the volta it stands
                // in.
                if (pass < elementAt(startRef)->counter && !inLastEnding()) {
                    break;
                }
                const Jump* jump = static_cast<const Jump*>(e->element);
                // Each jump is taken at most once per pass number; a repeated arrival just plays
                // on.
                if (!_takenJumps.insert({ jump, pass }).second) {
                    break;
                }
                const Position jumpTo = findMarker(jump->jumpTo(), cs, ei);
                playUntil = findMarker(jump->playUntil(), cs, ei);
                continueAt = findMarker(jump->continueAt(), cs, ei);
                // Without a target the jump has no effect on the run, which stays open.
                if (jumpTo.first == nsections) {
                    break;
                }
                fileSegment();
                lastJump = e;
                performJump(jumpTo, jump->playRepeats());
                cs = jumpTo.first;
                finalPass = !jump->playRepeats();
                const auto& target = _sections[size_t(cs)];
                // Repeat ends after the target that were already reached are prepared for the
                // replay. A counter of 0 lets them repeat again; one equal to the repeat count
                // makes the next arrival exceed it, so they are passed straight through.
                if (playUntil.first != nsections) {
                    for (size_t i = size_t(jumpTo.second) + 1; i < target.size(); ++i) {
                        RepeatListElement* r = target[i].get();
                        if (r->kind == Kind::REPEAT_END && r->counter != 0) {
                            r->counter = jump->playRepeats() ? 0 : static_cast<Measure*>(r->measure)->repeatCount();
                        }
                    }
                }
                const RepeatListElement* start = elementAt(startRef);
                if (activeVolta && pass < start->counter) {
                    // the repeat ends ahead count the passes still to come
                    const size_t from = size_t(startRef.second) + 1;
                    if (from < target.size() && target[from]->kind != Kind::SECTION_END
                        && target[from]->kind != Kind::REPEAT_START && start->counter > 1) {
                        // The total adds up passes as the collecting step did, and the loop stops
                        // once the repeat start's count is accounted for.
                        int total = 1;
                        const Volta* counting = nullptr;
                        for (size_t i = from; i < target.size() && total < start->counter; ++i) {
                            RepeatListElement* r = target[i].get();
                            if (r->kind == Kind::SECTION_END || r->kind == Kind::REPEAT_START) {
                                break;
                            }
                            if (r->kind == Kind::VOLTA_START) {
                                // Voltas whose last ending lies before the current pass are over,
                                // so their repeat ends keep their counters.
                                counting = r->voltaCopy()->lastEnding() < pass ? nullptr : r->voltaCopy();
                            } else if (r->kind == Kind::REPEAT_END) {
                                const int repeatCount = static_cast<Measure*>(r->measure)->repeatCount();
                                if (counting) {
                                    const auto& endings = counting->endings();
                                    const int ahead = int(std::count_if(endings.begin(), endings.end(),
                                                                        [pass](int n) { return n >= pass; }));
                                    // Leaves just enough returns for the endings still to come.
                                    // With endings 1 and 2 and a repeat count of 3, entering on
                                    // pass 1 gives 3 - 1 - 2 = 0, so two returns follow; entering
                                    // on pass 2 gives 1, so one follows.
                                    r->counter = repeatCount - 1 - ahead;
                                }
                                total += repeatCount - 1;
                            }
                        }
                    }
                }
                openSegment(target[size_t(jumpTo.second)]->measure);
                ei = jumpTo.second + 1;
                continue;
            }
            case Kind::MARKER:
                // The marker ends the replay only on the last pass or in the volta's last ending.
                // A playUntil of "end" never matches here, because it refers to the SECTION_END,
                // and the run goes on to the end of the section.
                if (Position { cs, ei } == playUntil && (pass == elementAt(startRef)->counter || inLastEnding())) {
                    fileSegment();
                    playUntil = { nsections, -1 };
                    finalPass = false;
                    // With nowhere to continue, the rest of this section is left out and the walk
                    // goes on with the next one.
                    if (continueAt.first == nsections) {
                        ei = int(section.size());
                        continue;
                    }
                    performJump(continueAt, true);
                    const RepeatListElement* target = elementAt(continueAt);
                    // If the target does not share its measure with the repeat start, the target
                    // itself becomes the reference, and later pass checks read its counter instead
                    // of that of an earlier repeat start.
                    if (elementAt(startRef)->measure != target->measure) {
                        startRef = continueAt;
                    }
                    openSegment(target->measure);
                    cs = continueAt.first;
                    ei = continueAt.second + 1;
                    continueAt = { nsections, -1 };
                    continue;
                }
                break;
            }
            ++ei;
        }
        // A run is still open here after a jump or continuation to "end": it was opened on the
        // last measure, the loop stopped at once, and the run is dropped unplayed.
        seg.reset();
        // the section's pause goes with the last run
        const MeasureBase* endOfSection = static_cast<MeasureBase*>(_sections[size_t(cs)].back()->element);
        if (!empty() && endOfSection->sectionBreakElement()) {
            back()->sectionPause = endOfSection->pause();
        }
        // Counts on from the section where the walk ended, so after a jump to an earlier section
        // the ones following it are played again.
        si = cs + 1;
    }
    // Played positions depend on the lengths of all earlier segments, so they are set once the
    // list is complete.
    retime();
    _expanded = true;
}

}  // namespace Cv
