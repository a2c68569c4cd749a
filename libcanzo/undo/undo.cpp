/*
 * Runs changes to a score so that they can be reversed, and keeps them as a history of steps. push
 * executes a command and appends it to the open macro; endMacro files that macro, and undo and
 * redo then move _doneCount across the list and run the macro's children backwards or forwards.
 * Property commands hold the value that is currently not in the score and exchange it on each run,
 * so the two directions must alternate. Commands can own elements, which is why the stack deletes
 * in a fixed order and disowns shared elements first.
 */
#include "undo/undo.h"

#include <algorithm>
#include <unordered_set>
#include <utility>

#include <QtGlobal>

#include "notes/beam.h"
#include "marks/bracketitem.h"
#include "notes/chordrest.h"
#include "edit/editdata.h"
#include "model/element.h"
#include "model/linkedelements.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/scoreelement.h"
#include "model/scoreload.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "text/textedit.h"

namespace Cv {

// ---------------------------------------------------------------------------
// UndoCommand
// ---------------------------------------------------------------------------

// Last first, so that what a later child refers to (a tuplet emptied by an
// earlier one, for instance) still exists while it goes.
UndoCommand::~UndoCommand()
{
    for (int i = _children.size() - 1; i >= 0; --i) {
        delete _children[i];
    }
}

void UndoCommand::undo(EditData* ed)
{
    for (int i = _children.size() - 1; i >= 0; --i) {
        _children[i]->undo(ed);
    }
    flip(ed);
}

void UndoCommand::redo(EditData* ed)
{
    // a child may append commands while it runs; those are already done
    const int n = _children.size();
    for (int i = 0; i < n; ++i) {
        _children[i]->redo(ed);
    }
    flip(ed);
}

void UndoCommand::cleanup(bool done)
{
    for (UndoCommand* c : qAsConst(_children)) {
        c->cleanup(done);
    }
}

// The commands leave as undone ones leave the history; only once all are
// undone, since an earlier one may still need what a later one made (a
// part's staves their part).
void UndoCommand::unwind(int keep)
{
    std::vector<UndoCommand*> undone;
    // A child leaves the list before its undo runs. With four children and keep 1, the fourth,
    // third and second go, in that order.
    while (_children.size() > std::max(keep, 0)) {
        UndoCommand* c = _children.takeLast();
        c->undo(nullptr);
        undone.push_back(c);
    }
    for (UndoCommand* c : undone) {
        c->cleanup(false);
    }
    for (UndoCommand* c : undone) {
        delete c;
    }
}

void UndoCommand::appendChildren(UndoCommand* other)
{
    _children.append(other->_children);
    other->_children.clear();
}

void UndoCommand::filterChildren(Filter f, Element* e)
{
    const QList<UndoCommand*> taken = takeFilteredChildren(f, e);
    for (UndoCommand* c : taken) {
        delete c;
    }
}

QList<UndoCommand*> UndoCommand::takeFilteredChildren(Filter f, const Element* e)
{
    QList<UndoCommand*> kept;
    QList<UndoCommand*> taken;
    for (UndoCommand* c : qAsConst(_children)) {
        (c->isFiltered(f, e) ? taken : kept).append(c);
    }
    _children = kept;
    return taken;
}

QList<UndoCommand*> UndoCommand::takeChildren(int from, const std::function<bool(const UndoCommand*)>& which)
{
    QList<UndoCommand*> taken;
    // The index moves on only past a kept child, since takeAt shifts the next one into the freed
    // place.
    for (int i = std::max(from, 0); i < _children.size();) {
        if (which(_children[i])) {
            taken.append(_children.takeAt(i));
        } else {
            ++i;
        }
    }
    return taken;
}

bool UndoCommand::hasFilteredChildren(Filter f, const Element* e) const
{
    for (const UndoCommand* c : _children) {
        if (c->isFiltered(f, e)) {
            return true;
        }
    }
    return false;
}

// Without children the answer is false; with an empty filter list a single child is enough for
// true.
bool UndoCommand::hasUnfilteredChildren(const std::vector<Filter>& filters, const Element* e) const
{
    for (const UndoCommand* c : _children) {
        bool filtered = false;
        for (Filter f : filters) {
            if (c->isFiltered(f, e)) {
                filtered = true;
                break;
            }
        }
        if (!filtered) {
            return true;
        }
    }
    return false;
}

// ---------------------------------------------------------------------------
// UndoMacro
// ---------------------------------------------------------------------------

UndoMacro::UndoMacro(Score* s)
    : _inputStateBefore(s->inputState()), _score(s)
{
    fillSelectionInfo(_selectionBefore, s->selection());
}

// A chord is refused although it is a chord-rest, while notes qualify. One refused element makes
// fillSelectionInfo give up the whole list.
bool UndoMacro::canRecordSelectedElement(const Element* e)
{
    const ElementType t = e->type();
    return t == ElementType::NOTE || (e->isChordRest() && t != ElementType::CHORD)
           || (e->isTextBase() && t != ElementType::INSTRUMENT_NAME) || t == ElementType::FRET_DIAGRAM;
}

void UndoMacro::fillSelectionInfo(SelectionInfo& info, const Selection& sel)
{
    // A staffStart of -1 marks the absence of a range; with no elements either, the info is
    // invalid and nothing is restored from it.
    info.staffStart = info.staffEnd = -1;
    info.elements.clear();
    if (sel.isList()) {
        for (Element* e : sel.elements()) {
            if (!canRecordSelectedElement(e)) {
                // a list is restored whole or not at all
                info.elements.clear();
                break;
            }
            info.elements.push_back(e);
        }
    } else if (sel.isRange()) {
        info.staffStart = sel.staffStart();
        info.staffEnd = sel.staffEnd();
        info.tickStart = sel.tickStart();
        info.tickEnd = sel.tickEnd();
    }
}

void UndoMacro::applySelectionInfo(const SelectionInfo& info, Selection& sel)
{
    // Elements are added to whatever is selected, so the callers clear the selection first.
    if (!info.elements.empty()) {
        for (Element* e : info.elements) {
            sel.add(e);
        }
    } else if (info.staffStart != -1) {
        sel.setRangeTicks(info.tickStart, info.tickEnd, info.staffStart, info.staffEnd);
    }
}

void UndoMacro::undo(EditData* ed)
{
    // Taken at the moment of the undo, not at the end of the action, so redo brings back what was
    // selected just before the undo. It has to precede deselectAll, which would leave no selection
    // to record.
    _inputStateAfter = _score->inputState();
    fillSelectionInfo(_selectionAfter, _score->selection());
    _score->deselectAll();
    UndoCommand::undo(ed);
    _score->inputState() = _inputStateBefore;
    // Without a recorded selection, whatever the children left selected stays.
    if (_selectionBefore.isValid()) {
        _score->deselectAll();
        applySelectionInfo(_selectionBefore, _score->selection());
    }
}

void UndoMacro::redo(EditData* ed)
{
    // The mirror of undo: the before state is taken anew, so a later undo returns to the selection
    // and input state found here.
    _inputStateBefore = _score->inputState();
    fillSelectionInfo(_selectionBefore, _score->selection());
    _score->deselectAll();
    UndoCommand::redo(ed);
    _score->inputState() = _inputStateAfter;
    if (_selectionAfter.isValid()) {
        _score->deselectAll();
        applySelectionInfo(_selectionAfter, _score->selection());
    }
}

void UndoMacro::append(UndoMacro&& other)
{
    appendChildren(&other);
    // The before state stays that of this macro, so undoing the merged step returns to the start
    // of the first one.
    if (other._score == _score) {
        _inputStateAfter = other._inputStateAfter;
        _selectionAfter = std::move(other._selectionAfter);
    }
}

// ---------------------------------------------------------------------------
// UndoStack
// ---------------------------------------------------------------------------

// The elements that c and its children would free when deleted now.
static void collectOwnedElements(const UndoCommand* c, std::unordered_set<const Element*>& owned)
{
    // Null is not inserted, so disownShared can look up a command that owns nothing without a
    // false match.
    if (const Element* e = c->ownedElement()) {
        owned.insert(e);
    }
    for (const UndoCommand* child : c->commands()) {
        collectOwnedElements(child, owned);
    }
}

UndoStack::~UndoStack()
{
    delete _openMacro;
    // The whole history is cleaned up before any of it is deleted. With three macros of which two
    // are done, the last one gets false.
    for (int i = 0; i < _macros.size(); ++i) {
        _macros[i]->cleanup(i < _doneCount);
    }
    while (!_macros.isEmpty()) {
        UndoMacro* m = _macros.takeLast();
        disownShared(m);
        delete m;
    }
    std::unordered_set<const Element*> owned;
    for (UndoCommand* c : _unrecorded) {
        const Element* e = c->ownedElement();
        // Two unrecorded commands may own the same element: the first to insert it frees it, later
        // ones give it up.
        if (e && !owned.insert(e).second) {
            c->disownElement();
        }
        delete c;
    }
    for (Element* e : _detached) {
        delete e;
    }
}

// A command run without a macro may have taken out an element that the
// history owns too: the history frees it, and only once.
void UndoStack::disownShared(const UndoCommand* c)
{
    if (_unrecorded.empty()) {
        return;
    }
    std::unordered_set<const Element*> owned;
    collectOwnedElements(c, owned);
    for (UndoCommand* u : _unrecorded) {
        if (owned.count(u->ownedElement())) {
            u->disownElement();
        }
    }
}

void UndoStack::beginMacro(Score* s)
{
    // The macro already open goes on and s is ignored.
    if (_openMacro) {
        qWarning("already active");
        return;
    }
    _openMacro = new UndoMacro(s);
    _nestedCmds = 0;
}

void UndoStack::discardLast(bool done)
{
    // Ids and macros shrink together, which keeps one id more than there are macros. Adjusting
    // _doneCount is left to the caller.
    UndoMacro* m = _macros.takeLast();
    _stateIds.pop_back();
    m->cleanup(done);
    disownShared(m);
    delete m;
}

void UndoStack::endMacro(bool drop)
{
    if (!_openMacro) {
        qWarning("not active");
        return;
    }
    // Dropping leaves the undone macros alone, so an action that recorded nothing does not cost
    // the user the redo.
    if (drop) {
        disownShared(_openMacro);
        delete _openMacro;
    } else {
        // a new step discards every undone one
        while (_macros.size() > _doneCount) {
            discardLast(false);
        }
        _macros.append(_openMacro);
        // Ids are not reused. With ids 0, 1, 2 and one step undone, a new step removes 2 and adds
        // 3, so a file saved at 2 does not count as clean.
        _stateIds.push_back(_nextStateId++);
        ++_doneCount;
    }
    _openMacro = nullptr;
    _nestedCmds = 0;
}

void UndoStack::push(UndoCommand* cmd, EditData* ed)
{
    // Appended before it runs, so commands that its redo pushes land behind it and are undone
    // before it.
    if (_openMacro) {
        _openMacro->appendChild(cmd);
        cmd->redo(ed);
    } else {
        _unrecorded.push_back(cmd);
        cmd->redo(ed);
        // a layout or an import outside an action pushes some for every
        // chord: those that hold nothing are not kept
        if (!_taking && _unrecorded.back() == cmd && cmd->holdsNothing()) {
            // cmd is the last entry here. Had its redo pushed others that were kept, it would not
            // be, and it would stay as well.
            _unrecorded.pop_back();
            ++_unrecordedFreed;
            delete cmd;
        }
    }
}

void UndoStack::push1(UndoCommand* cmd)
{
    if (_openMacro) {
        _openMacro->appendChild(cmd);
        return;
    }
    // During a load a missing macro gives no warning. cmd is deleted either way, so the caller
    // must not use it afterwards.
    if (!ScoreLoad::loading()) {
        qWarning("no active command, UndoStack %p", static_cast<void*>(this));
    }
    delete cmd;
}

int UndoStack::pushMark() const
{
    return _openMacro ? _openMacro->childCount() : unrecordedCount();
}

int UndoStack::beginTaking()
{
    // A counter, so that takings can nest: push frees nothing until the last of them has ended.
    ++_taking;
    return pushMark();
}

std::vector<UndoCommand*> UndoStack::takePushed(int mark, const std::function<bool(const UndoCommand*)>& which)
{
    // Ends one taking, so each beginTaking needs its own takePushed, even if the caller wants none
    // of the commands.
    _taking = std::max(_taking - 1, 0);
    if (_openMacro) {
        const QList<UndoCommand*> taken = _openMacro->takeChildren(mark, which);
        return std::vector<UndoCommand*>(taken.begin(), taken.end());
    }
    // the place among the kept commands: none were freed since the mark
    const int from = std::max(int(unsigned(mark) - _unrecordedFreed), 0);
    std::vector<UndoCommand*> taken;
    std::vector<UndoCommand*> kept;
    for (size_t i = size_t(from); i < _unrecorded.size(); ++i) {
        (which(_unrecorded[i]) ? taken : kept).push_back(_unrecorded[i]);
    }
    // Cut back to the mark, then refilled with the commands not taken, in their old order.
    _unrecorded.resize(std::min(size_t(from), _unrecorded.size()));
    _unrecorded.insert(_unrecorded.end(), kept.begin(), kept.end());
    return taken;
}

void UndoStack::undo(EditData* ed)
{
    if (ed && ed->element && ed->element->isTextBase()) {
        // not back beyond the step at which the running text edit began
        ElementEditData* d = ed->getData(ed->element);
        // If the edit began with four macros done, undo still works at six and five but stops at
        // four.
        if (d && d->type() == EditDataType::TextEditData
            && static_cast<TextEditData*>(d)->undoIndexAtStart == _doneCount) {
            return;
        }
    }
    if (_doneCount == 0) {
        return;
    }
    // Lowered before the macro runs, while redo raises it afterwards: commands running in either
    // direction see their macro as not done.
    --_doneCount;
    _macros[_doneCount]->undo(ed);
}

void UndoStack::redo(EditData* ed)
{
    if (_doneCount < _macros.size()) {
        _macros[_doneCount]->redo(ed);
        ++_doneCount;
    }
}

void UndoStack::remove(int idx)
{
    // The undone macros go first and whatever idx is, because cleanup must be told in which state
    // each one leaves.
    while (_macros.size() > _doneCount) {
        discardLast(false);
    }
    while (_macros.size() > idx) {
        discardLast(true);
    }
    // With five macros, three of them done, remove(1) leaves one macro and a count of 1; an idx
    // above the done count leaves the count unchanged.
    _doneCount = qMin(idx, _macros.size());
}

void UndoStack::mergeCommands(int idx)
{
    if (idx >= _macros.size()) {
        return;
    }
    UndoMacro* target = _macros[idx];
    // With four done macros and idx 1, the children of macros 2 and 3 move behind those of macro
    // 1, in order.
    for (int i = idx + 1; i < _doneCount; ++i) {
        target->append(std::move(*_macros[i]));
    }
    // append has emptied the merged macros, so discarding them frees none of the moved commands.
    // Undone macros are discarded too.
    remove(idx + 1);
}

void UndoStack::rollback()
{
    // Needs a done macro. unwind bypasses UndoMacro::undo, so the input state and the selection
    // are not put back.
    _macros[_doneCount - 1]->unwind();
    remove(_doneCount - 1);
}

void UndoStack::reopen()
{
    // Needs a done macro and no open one. Undone macros stay in the list until endMacro files the
    // step again.
    --_doneCount;
    _openMacro = _macros.takeAt(_doneCount);
    _stateIds.erase(_stateIds.begin() + _doneCount);
    _nestedCmds = 0;
}

// ---------------------------------------------------------------------------
// property commands
// ---------------------------------------------------------------------------

ChangeProperty::ChangeProperty(ScoreElement* e, Pid id, const QVariant& v, PropertyFlags ps)
    : _element(e), _id(id), _property(v), _flags(ps)
{
    // Remembers where the beam starts, for followBeam; an empty beam or a grace beam is not
    // followed. e may be null, as ChangeBracketProperty passes it.
    if (e && e->type() == ElementType::BEAM) {
        const Beam* b = static_cast<const Beam*>(e);
        if (!b->empty() && !b->isGrace()) {
            _beamScore = b->score();
            _beamTick = b->elements().front()->tick();
            _beamTrack = b->elements().front()->track();
        }
    }
}

void ChangeProperty::followBeam()
{
    // a beam that still has chord-rests is the one the change was made on
    if (!_beamScore || !static_cast<Beam*>(_element)->empty()) {
        return;
    }
    Measure* m = _beamScore->tick2measure(_beamTick);
    Element* e = m ? m->findChordRest(_beamTick, _beamTrack) : nullptr;
    Beam* b = e ? static_cast<ChordRest*>(e)->beam() : nullptr;
    // Only a beam that starts at the remembered chord-rest is taken; one that merely runs through
    // it is a different beam, and _element then stays as it was.
    if (b && b->elements().front() == e) {
        _element = b;
    }
}

void ChangeProperty::flip(EditData*)
{
    // Comes before the first read, so that the old value is saved from the same beam that receives
    // the new one.
    followBeam();
    // Value and flags are both read before either is set. With 5 in the element and 7 stored, one
    // flip leaves 7 and 5, and the next restores 5 and 7.
    const QVariant v = _element->getProperty(_id);
    const PropertyFlags ps = _element->propertyFlags(_id);
    _element->setProperty(_id, _property);
    _element->setPropertyFlags(_id, _flags);
    _property = v;
    _flags = ps;
}

bool ChangeProperty::isFiltered(Filter f, const Element* e) const
{
    return f == Filter::ChangesLinkedProperty && e->linkList().contains(_element);
}

void ChangeBracketProperty::flip(EditData* ed)
{
    BracketItem* b = _staff->brackets().value(_level);
    // Without a bracket nothing is exchanged, and the command keeps its stored value and column.
    if (!b) {
        qWarning("ChangeBracketProperty: no bracket in column %d", _level);
        return;
    }
    setElement(b);
    ChangeProperty::flip(ed);
    // If the flip moved the bracket from column 0 to 2, the next flip has to look for it in column
    // 2.
    _level = b->column();
}

// ---------------------------------------------------------------------------
// links
// ---------------------------------------------------------------------------

LinkUnlink::~LinkUnlink()
{
    if (_deleteList) {
        delete _list;
    }
}

void LinkUnlink::link()
{
    if (!_list) {
        return;
    }
    // A lone member comes from a list just made by Link or one that unlink dropped; in both cases
    // it does not point to the list yet.
    if (_list->size() == 1) {
        _list->front()->setLinks(_list);
    }
    _deleteList = false;
    // Added at the end, so undoing an unlink can change the element's place in the list.
    _list->append(_element);
    _element->setLinks(_list);
}

void LinkUnlink::unlink()
{
    if (!_list) {
        return;
    }
    _list->removeOne(_element);
    // With members a and b, unlinking b clears the links of a as well; with three members the
    // other two go on sharing the list.
    if (_list->size() == 1) {
        _list->front()->setLinks(nullptr);
        _deleteList = true;
    }
    _element->setLinks(nullptr);
}

Link::Link(ScoreElement* e, ScoreElement* le)
{
    _element = e;
    _list = le->links();
    if (!_list) {
        _list = e->type() == ElementType::STAFF ? new LinkedElements(e->score(), -1) : new LinkedElements(e->score());
        // room for the element, this copy and one more (a part's second
        // staff) in the smallest block: grown, the list took one for six
        _list->reserve(3);
        // le is in the list but does not point to it until link runs.
        _list->append(le);
    }
}

bool Link::isFiltered(Filter f, const Element* e) const
{
    if (f != Filter::LinksElement) {
        return false;
    }
    ScoreElement* se = const_cast<Element*>(e);
    // Also true when e is another member of the list, not just the element this command links.
    return _element == se || (_list && _list->contains(se));
}

Unlink::Unlink(ScoreElement* e)
{
    _element = e;
    // Null for an unlinked element, which makes link and unlink return at once.
    _list = e->links();
}

}  // namespace Cv
