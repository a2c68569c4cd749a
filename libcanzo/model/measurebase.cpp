/*
 * Implements the part shared by measures and frames: the links that chain them into a score, the
 * elements attached to them, and the flags that say where a system, page or section breaks. A
 * break exists twice, as a LayoutBreak element in _el and as a flag. add() and remove() set the
 * flags from the element, while undoSetBreak() sets the flags first, adds the element and then
 * lets cleanupLayoutBreaks() drop the breaks whose flag is off. The navigation methods walk _next
 * and _prev, and those ending in MM put a multi-measure rest in place of the measures it stands
 * for when the style asks for them.
 */
#include "measurebase.h"

#include "masterscore.h"
#include "measure.h"
#include "score.h"
#include "marks/stafftypechange.h"
#include "system.h"
#include "file/xmlreader.h"

namespace Cv {

MeasureBase::MeasureBase(Score* s)
    : Element(s)
{
    // A new object starts out irregular; the flag stays until setIrregular() or Pid::IRREGULAR
    // clears it.
    setIrregular(true);
}

// Static, so one counter serves the objects of all scores; being atomic, it can be changed from
// several threads without losing a count.
std::atomic<uint64_t> MeasureBase::_changes { 0 };

// The copy keeps the source's _next and _prev, but the neighbours still point at the source, so
// the copy is not part of the list until it is linked in. The attached elements are cloned, and
// each object deletes its own.
MeasureBase::MeasureBase(const MeasureBase& m)
    : Element(m), _next(m._next), _prev(m._prev), _tick(m._tick), _no(m._no), _noOffset(m._noOffset)
{
    // the copies are taken as they are: add() would ask for a layout of a
    // frame or measure not yet made, and its break flags come with the copy
    for (Element* e : m._el) {
        Element* c = e->clone();
        c->setParent(this);
        _el.push_back(c);
    }
}

MeasureBase::~MeasureBase()
{
    qDeleteAll(_el);
}

void MeasureBase::setScore(Score* s)
{
    Element::setScore(s);
    for (Element* e : _el) {
        e->setScore(s);
    }
}

// Deletes the elements but leaves the break flags as they were.
void MeasureBase::clearElements()
{
    qDeleteAll(_el);
    _el.clear();
}

// Hands the elements and their ownership to the caller. The swap leaves _el empty, so the
// destructor no longer deletes them; their parent pointers and the break flags are not changed.
std::vector<Element*> MeasureBase::takeElements()
{
    std::vector<Element*> l;
    l.swap(_el);
    return l;
}

// The system is held in the parent pointer, so a parent of another type, or none, gives null.
System* MeasureBase::system() const
{
    Element* p = parent();
    return (p && p->type() == ElementType::SYSTEM) ? static_cast<System*>(p) : nullptr;
}

void MeasureBase::setSystem(System* s)
{
    setParent(s);
}

ElementFlag MeasureBase::breakFlag(LayoutBreak::Type t)
{
    switch (t) {
    case LayoutBreak::PAGE: return MFlag::PAGE_BREAK;
    case LayoutBreak::LINE: return MFlag::LINE_BREAK;
    case LayoutBreak::SECTION: return MFlag::SECTION_BREAK;
    case LayoutBreak::NOBREAK: return MFlag::NO_BREAK;
    }
    // Reached only by a value outside the four kinds; undoSetBreak() tests the range before it
    // asks for a flag.
    return ElementFlag::NOTHING;
}

// Takes ownership of e. A break also switches off the kinds it cannot stand beside: a line break
// or a no-break excludes the other three, while page and section breaks may be set together. Only
// the flags change here, and an element whose flag went off stays in _el until
// cleanupLayoutBreaks() runs.
void MeasureBase::add(Element* e)
{
    e->setParent(this);
    if (e->type() == ElementType::LAYOUT_BREAK) {
        LayoutBreak* b = static_cast<LayoutBreak*>(e);
        switch (b->layoutBreakType()) {
        case LayoutBreak::LINE:
            setPageBreak(false);
            setSectionBreak(false);
            setNoBreak(false);
            setLineBreak(true);
            break;
        case LayoutBreak::PAGE:
            setLineBreak(false);
            setNoBreak(false);
            setPageBreak(true);
            break;
        case LayoutBreak::SECTION:
            setLineBreak(false);
            setNoBreak(false);
            setSectionBreak(true);
            triggerLayoutAll();
            break;
        case LayoutBreak::NOBREAK:
            setLineBreak(false);
            setPageBreak(false);
            setSectionBreak(false);
            setNoBreak(true);
            break;
        }
        if (_next) {
            _next->triggerLayout();
        }
    }
    triggerLayout();
    _el.push_back(e);
}

// Takes e out of the list without deleting it, so the caller owns it afterwards. The flag of a
// break is cleared even if e was not in _el, and flags that add() switched off for this break do
// not come back.
void MeasureBase::remove(Element* e)
{
    auto i = std::find(_el.begin(), _el.end(), e);
    if (i != _el.end()) {
        _el.erase(i);
    }
    if (e->type() == ElementType::LAYOUT_BREAK) {
        switch (static_cast<LayoutBreak*>(e)->layoutBreakType()) {
        case LayoutBreak::LINE: setLineBreak(false); break;
        case LayoutBreak::PAGE: setPageBreak(false); break;
        case LayoutBreak::SECTION:
            setSectionBreak(false);
            // The section break's pause is held by the score at the end tick, so it has to be
            // reset there as well.
            score()->setPause(endTick(), 0.0);
            triggerLayoutAll();
            break;
        case LayoutBreak::NOBREAK: setNoBreak(false); break;
        }
    }
}

void MeasureBase::layout()
{
    int breakCount = 0;
    const double sp = spatium();
    for (Element* e : _el) {
        if (!(unsigned(e->tag()) & score()->currentLayerMask())) {
            continue;
        }
        switch (e->type()) {
        case ElementType::LAYOUT_BREAK: {
            const double w = e->width();
            const double h = e->height();
            if (static_cast<LayoutBreak*>(e)->layoutBreakType() == LayoutBreak::NOBREAK) {
                // A no-break sign starts half its width before the right edge and takes no place
                // in the row of the other breaks.
                e->setPos(width() - w * 0.5, -(sp + h));
            } else {
                // Breaks line up from right to left above the top edge. With width() 200, sp 10
                // and w 20, the first lands at x = 170 and the second at 170 - 28 = 142.
                e->setPos(width() - sp - w - (sp * 0.8 + w) * breakCount, -2.0 * sp - h);
                ++breakCount;
            }
            break;
        }
        case ElementType::MARKER:
        case ElementType::JUMP:
            break;
        default:
            e->layout();
            break;
        }
    }
}

void MeasureBase::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    const unsigned mask = score()->currentLayerMask();
    const Measure* m = isMeasure() ? static_cast<const Measure*>(this) : nullptr;
    for (Element* e : _el) {
        if (!(unsigned(e->tag()) & mask)) {
            continue;
        }
        // On a measure, elements of a hidden staff are skipped unless they have no track (-1) or
        // carry the system flag. A frame has no staves, so all its elements on the current layers
        // pass.
        if (!m || e->track() == -1 || e->systemFlag() || m->visible(e->staffIdx())) {
            e->scanElements(data, func, all);
        }
    }
    if (!m) {
        func(data, this);
    }
}

// Removes the breaks whose kind is no longer flagged, so the flags must be final before the call.
void MeasureBase::cleanupLayoutBreaks(bool undo)
{
    // Collected first, because the erase below would invalidate the iterators of a loop still
    // running over _el.
    std::vector<Element*> toDelete;
    for (Element* e : _el) {
        if (e->type() == ElementType::LAYOUT_BREAK
            && !flag(breakFlag(static_cast<LayoutBreak*>(e)->layoutBreakType()))) {
            toDelete.push_back(e);
        }
    }
    for (Element* e : toDelete) {
        if (undo) {
            score()->undoRemoveElement(e);
        } else {
            // outside undo (a file being read) nothing else holds the break
            _el.erase(std::find(_el.begin(), _el.end(), e));
            delete e;
        }
    }
}

// Switches one kind of break on or off through undo. Nothing happens when the flag already has the
// value asked for, which keeps a second break of the same kind from being added.
void MeasureBase::undoSetBreak(bool v, LayoutBreak::Type type)
{
    const bool known = type >= LayoutBreak::PAGE && type <= LayoutBreak::NOBREAK;
    if (known && flag(breakFlag(type)) == v) {
        return;
    }
    if (!v) {
        // A type outside the known range has no flag to clear; the call then only sweeps out
        // breaks left without a flag.
        if (known) {
            setFlag(breakFlag(type), false);
        }
        cleanupLayoutBreaks(true);
        return;
    }
    switch (type) {
    case LayoutBreak::LINE:
        setLineBreak(true);
        break;
    case LayoutBreak::PAGE:
        setLineBreak(false);
        setPageBreak(true);
        break;
    case LayoutBreak::SECTION:
        setLineBreak(false);
        setSectionBreak(true);
        break;
    case LayoutBreak::NOBREAK:
        setLineBreak(false);
        setPageBreak(false);
        setSectionBreak(false);
        setNoBreak(true);
        break;
    }
    LayoutBreak* lb = new LayoutBreak(score());
    lb->setLayoutBreakType(type);
    lb->setTrack(-1);
    MeasureBase* mb = this;
    // On a multi-measure rest the break element goes to the last measure the rest covers, while
    // the flags above were set on the rest itself.
    if (isMeasure() && static_cast<Measure*>(this)->mmRestCount() >= 1) {
        mb = static_cast<Measure*>(this)->mmRestLast();
    }
    lb->setParent(mb);
    score()->undoAddElement(lb);
    cleanupLayoutBreaks(true);
}

bool MeasureBase::readProperties(XmlReader& e)
{
    if (e.name() == "LayoutBreak") {
        LayoutBreak* lb = new LayoutBreak(score());
        lb->read(e);
        if (flag(breakFlag(lb->layoutBreakType()))) {
            // a second break of a kind from a file
            delete lb;
        } else {
            add(lb);
            // add() may have switched off the flag of an earlier break. After a line break, for
            // example, a page break clears the line flag, and the line break element is deleted
            // here.
            cleanupLayoutBreaks(false);
        }
        return true;
    }
    if (e.name() == "StaffTypeChange") {
        StaffTypeChange* stc = new StaffTypeChange(score());
        stc->setParent(this);
        // The parent and track are set before reading; the track is the reader's current one
        // shifted by its offset.
        stc->setTrack(e.track() + e.trackOffset());
        stc->read(e);
        add(stc);
        return true;
    }
    return Element::readProperties(e);
}

// ---------------------------------------------------------------------------
// navigation
// ---------------------------------------------------------------------------

Measure* MeasureBase::nextMeasure() const
{
    for (MeasureBase* m = _next; m; m = m->next()) {
        if (m->isMeasure()) {
            return static_cast<Measure*>(m);
        }
    }
    return nullptr;
}

Measure* MeasureBase::prevMeasure() const
{
    for (MeasureBase* m = _prev; m; m = m->prev()) {
        if (m->isMeasure()) {
            return static_cast<Measure*>(m);
        }
    }
    return nullptr;
}

Measure* MeasureBase::nextMeasureMM() const
{
    Measure* m = nextMeasure();
    if (m && score()->styleB(Sid::createMultiMeasureRests) && m->mmRest()) {
        return m->mmRest();
    }
    return m;
}

Measure* MeasureBase::prevMeasureMM() const
{
    const bool mmr = score()->styleB(Sid::createMultiMeasureRests);
    for (MeasureBase* mb = _prev; mb; mb = mb->prev()) {
        if (!mb->isMeasure()) {
            continue;
        }
        Measure* m = static_cast<Measure*>(mb);
        if (!mmr) {
            return m;
        }
        // Measures with a negative count are passed over, so the walk goes on back to one with 0
        // or more and returns its multi-measure rest if it has one.
        if (m->mmRestCount() >= 0) {
            return m->mmRest() ? m->mmRest() : m;
        }
    }
    return nullptr;
}

MeasureBase* MeasureBase::nextMM() const
{
    if (!_next) {
        return nullptr;
    }
    if (!_next->isMeasure() || !score()->styleB(Sid::createMultiMeasureRests)) {
        return _next;
    }
    Measure* m = static_cast<Measure*>(_next);
    return m->mmRest() ? m->mmRest() : m;
}

MeasureBase* MeasureBase::prevMM() const
{
    if (!_prev) {
        return nullptr;
    }
    if (_prev->isMeasure() && score()->styleB(Sid::createMultiMeasureRests)) {
        return static_cast<Measure*>(_prev)->mmRest1();
    }
    return _prev;
}

// The nearest place, going back from this one and including it, that is a measure or a frame with
// a section break. Frames without such a break are skipped; null when the list runs out.
MeasureBase* MeasureBase::findPotentialSectionBreak() const
{
    for (const MeasureBase* mb = this; mb; mb = mb->prev()) {
        if (mb->isMeasure() || mb->sectionBreak()) {
            return const_cast<MeasureBase*>(mb);
        }
    }
    return nullptr;
}

MeasureBase* MeasureBase::top() const
{
    const MeasureBase* mb = this;
    while (Element* p = mb->parent()) {
        switch (p->type()) {
        case ElementType::MEASURE:
        case ElementType::HBOX:
        case ElementType::VBOX:
        case ElementType::TBOX:
        case ElementType::FBOX:
            mb = static_cast<MeasureBase*>(p);
            // Continues the while loop, climbing one more level; the default case leaves only the
            // switch, and the break after it ends the climb.
            continue;
        default:
            break;
        }
        break;
    }
    return const_cast<MeasureBase*>(mb);
}

// A frame nested in a measure or another frame reports the tick of the outermost one; its own
// _tick is not consulted.
Fraction MeasureBase::tick() const
{
    const MeasureBase* mb = top();
    return mb ? mb->_tick : Fraction(-1, 1);
}

// Counts measures and frames alike from the start of the score on each call; -1 when this object
// is not in the list.
int MeasureBase::index() const
{
    int idx = 0;
    for (MeasureBase* m = score()->first(); m; m = m->next()) {
        if (m == this) {
            return idx;
        }
        ++idx;
    }
    return -1;
}

int MeasureBase::measureIndex() const
{
    int idx = 0;
    for (MeasureBase* m = score()->firstMeasure(); m; m = m->next()) {
        if (m == this) {
            return idx;
        }
        // The count moves on only when the next element is a measure. For measure, frame, measure
        // the results are 0, 0 and 1, so a frame shares the index of the measure before it, and
        // one ahead of the first measure gives -1.
        if (m->next() && m->next()->isMeasure()) {
            ++idx;
        }
    }
    return -1;
}

LayoutBreak* MeasureBase::sectionBreakElement() const
{
    if (!sectionBreak()) {
        return nullptr;
    }
    for (Element* e : _el) {
        if (e->type() == ElementType::LAYOUT_BREAK
            && static_cast<LayoutBreak*>(e)->layoutBreakType() == LayoutBreak::SECTION) {
            return static_cast<LayoutBreak*>(e);
        }
    }
    return nullptr;
}

double MeasureBase::pause() const
{
    const LayoutBreak* lb = sectionBreakElement();
    return lb ? lb->pause() : 0.0;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant MeasureBase::getProperty(Pid id) const
{
    switch (id) {
    case Pid::REPEAT_END: return repeatEnd();
    case Pid::REPEAT_START: return repeatStart();
    case Pid::UNNAMED_116: return repeatJump();
    case Pid::NO_OFFSET: return _noOffset;
    case Pid::IRREGULAR: return irregular();
    default: return Element::getProperty(id);
    }
}

bool MeasureBase::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::REPEAT_END: setRepeatEnd(v.toBool()); break;
    case Pid::REPEAT_START: setRepeatStart(v.toBool()); break;
    case Pid::UNNAMED_116: setRepeatJump(v.toBool()); break;
    case Pid::NO_OFFSET: _noOffset = v.toInt(); break;
    case Pid::IRREGULAR: setIrregular(v.toBool()); break;
    default:
        // An id that Element refuses as well returns here, before any layout or playlist update is
        // asked for.
        if (!Element::setProperty(id, v)) {
            return false;
        }
        break;
    }
    // Runs after every accepted change, including those Element handled, since repeat flags affect
    // both the layout and the order of playback.
    triggerLayoutAll();
    score()->setPlaylistDirty();
    return true;
}

QVariant MeasureBase::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::REPEAT_END:
    case Pid::REPEAT_START:
    case Pid::UNNAMED_116:
        return false;
    default:
        return Element::propertyDefault(id);
    }
}

}  // namespace Cv
