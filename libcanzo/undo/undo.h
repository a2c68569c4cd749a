#ifndef CV_UNDO_H
#define CV_UNDO_H

#include <functional>
#include <set>
#include <vector>

#include <QList>
#include <QVariant>

#include "core/fraction.h"
#include "edit/inputstate.h"
#include "core/property.h"

namespace Cv {

class EditData;
class Element;
class LinkedElements;
class Score;
class ScoreElement;
class Selection;
class Staff;

// One undoable change. redo runs the children in order and then the command's
// own exchange (flip); undo runs flip after undoing the children backwards.
class UndoCommand
{
public:
    // What isFiltered tests about a command and an element.
    enum class Filter {
        OwnText,                // a text-edit command on the element
        AddsElement,            // an AddElement of the element
        AddsLinkedCopy,         // an AddElement of one of its linked copies
        LinksElement,           // a Link of the element
        RemovesElement,         // a RemoveElement of the element
        RemovesLinkedCopy,      // a RemoveElement of one of its linked copies
        ChangesLinkedProperty,  // a ChangeProperty of one of its linked copies
    };

    UndoCommand() = default;
    UndoCommand(const UndoCommand&) = delete;
    UndoCommand& operator=(const UndoCommand&) = delete;
    virtual ~UndoCommand();

    virtual void undo(EditData*);
    virtual void redo(EditData*);
    // Called once when the command leaves the history: done says whether it
    // leaves in its executed state.
    virtual void cleanup(bool done);
    virtual const char* name() const { return "UndoCommand"; }
    virtual bool isFiltered(Filter, const Element*) const { return false; }
    // The element the command would free when deleted now, if any.
    virtual const Element* ownedElement() const { return nullptr; }
    // Leaves that element alive when the command is deleted.
    virtual void disownElement() {}
    // Whether the command, executed, holds nothing that its deletion would
    // free or that anything else needs: one run without a macro, which can
    // never be undone, is freed at once.
    virtual bool holdsNothing() const { return false; }

    void appendChild(UndoCommand* cmd) { _children.append(cmd); }
    int childCount() const { return _children.size(); }
    const QList<UndoCommand*>& commands() const { return _children; }

    // Undoes and deletes the children after the first keep ones, last
    // first; the own flip does not run.
    void unwind(int keep = 0);
    // Moves the children of other to the end of this command's children.
    void appendChildren(UndoCommand* other);
    // Deletes the children that pass the filter for e.
    void filterChildren(Filter f, Element* e);
    // Takes the children that pass the filter for e out, in order; the
    // caller owns them.
    QList<UndoCommand*> takeFilteredChildren(Filter f, const Element* e);
    // Takes the children from index from on that pass which out, in order;
    // the caller owns them.
    QList<UndoCommand*> takeChildren(int from, const std::function<bool(const UndoCommand*)>& which);
    bool hasFilteredChildren(Filter f, const Element* e) const;
    // Whether a child passes none of the filters.
    bool hasUnfilteredChildren(const std::vector<Filter>& filters, const Element* e) const;

protected:
    virtual void flip(EditData*) {}

private:
    QList<UndoCommand*> _children;
};

// The commands of one user action, undone and redone together; it restores
// the input state and the selection around them.
class UndoMacro : public UndoCommand
{
public:
    // A selection as far as it can be restored: a list of elements, or a range.
    struct SelectionInfo {
        std::vector<Element*> elements;
        Fraction tickStart { 0, 1 };
        Fraction tickEnd { 0, 1 };
        int staffStart = -1;
        int staffEnd = -1;

        bool isValid() const { return !elements.empty() || staffStart != -1; }
    };

    explicit UndoMacro(Score* s);
    void undo(EditData*) override;
    void redo(EditData*) override;
    const char* name() const override { return "UndoMacro"; }
    // Takes the children of other; from a macro of the same score also the
    // state to restore on redo.
    void append(UndoMacro&& other);

    Score* score() const { return _score; }
    const SelectionInfo& selectionBefore() const { return _selectionBefore; }
    const SelectionInfo& selectionAfter() const { return _selectionAfter; }

    static bool canRecordSelectedElement(const Element* e);
    static void fillSelectionInfo(SelectionInfo& info, const Selection& sel);
    static void applySelectionInfo(const SelectionInfo& info, Selection& sel);

private:
    InputState _inputStateBefore;
    InputState _inputStateAfter;
    SelectionInfo _selectionBefore;
    SelectionInfo _selectionAfter;
    Score* _score;
};

// The undo history of a work, shared by its movements and part scores: the
// macros of the user actions, the boundary between done and undone ones, a
// state id per number of done macros, and at most one open macro.
class UndoStack
{
public:
    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;
    ~UndoStack();

    // Whether a macro is open.
    bool active() const { return _openMacro != nullptr; }
    UndoMacro* current() const { return _openMacro; }
    void beginMacro(Score*);
    // Files the open macro; drop deletes it instead (the caller unwound it or
    // it is empty).
    void endMacro(bool drop);
    // Commands started inside the command that opened the macro: their end
    // leaves the macro to the outer one.
    int nestedCmds() const { return _nestedCmds; }
    void setNestedCmds(int n) { _nestedCmds = n; }

    // Executes cmd and records it in the open macro. Without one the change
    // cannot be undone, but the command is kept until the stack goes: the
    // caller, and the history, may still point to what it took out. One that
    // holds nothing is freed at once, unless the commands are being taken.
    void push(UndoCommand* cmd, EditData* ed = nullptr);
    // How many commands were executed without an open macro, kept or freed.
    int unrecordedCount() const { return int(_unrecordedFreed + unsigned(_unrecorded.size())); }
    // How many of them are kept.
    int keptUnrecordedCount() const { return int(_unrecorded.size()); }
    // Records cmd in the open macro without executing it; without one the
    // command is freed.
    void push1(UndoCommand* cmd);
    // Where push puts the next command: a place in the open macro or among
    // the unrecorded commands; another place after every push.
    int pushMark() const;
    // pushMark, from which on every command pushed is kept for takePushed.
    int beginTaking();
    // Takes the commands pushed since the mark of beginTaking that pass which
    // out of the macro or the unrecorded ones, in order; the caller owns them.
    std::vector<UndoCommand*> takePushed(int mark, const std::function<bool(const UndoCommand*)>& which);

    bool canUndo() const { return _doneCount > 0; }
    bool canRedo() const { return _doneCount < _macros.size(); }
    void undo(EditData* ed = nullptr);
    void redo(EditData* ed = nullptr);

    // History surgery, for text editing and plugins.
    // Discards the undone macros, then the done ones from idx on.
    void remove(int idx);
    // Folds the done macros after idx into the one at idx.
    void mergeCommands(int idx);
    // Unwinds and discards the last done macro.
    void rollback();
    // Makes the last done macro the open one again.
    void reopen();

    // An element an undo put back where nothing reaches it (a beam the
    // layout had emptied): the stack frees it last, unless a redo takes it
    // out again.
    void keepDetached(Element* e) { _detached.insert(e); }
    void releaseDetached(Element* e) { _detached.erase(e); }

    // The macros, oldest first; those from doneCount on are undone.
    int count() const { return _macros.size(); }
    UndoMacro* command(int idx) const { return _macros.value(idx); }
    int doneCount() const { return _doneCount; }

    // One id per number of done macros: undoing returns to an earlier id, a
    // new step after an undo gets a fresh one.
    const std::vector<int>& stateIds() const { return _stateIds; }
    int state() const { return _stateIds[size_t(_doneCount)]; }
    void setClean() { _savedStateId = state(); }
    // No state matches the saved file any more (work recovered from elsewhere).
    void setUnsaved() { _savedStateId = -1; }
    bool isClean() const { return _savedStateId == state(); }

private:
    // Takes the last macro off the history and frees it.
    void discardLast(bool done);
    void disownShared(const UndoCommand* c);

    UndoMacro* _openMacro = nullptr;
    int _nestedCmds = 0;
    QList<UndoMacro*> _macros;
    std::vector<UndoCommand*> _unrecorded;
    // unrecorded commands freed at once, and the takings begun and not ended
    unsigned _unrecordedFreed = 0;
    int _taking = 0;
    std::set<Element*> _detached;
    std::vector<int> _stateIds { 0 };
    int _nextStateId = 1;
    int _savedStateId = 0;
    int _doneCount = 0;
};

// Swaps a property's value and styling state with the stored ones.
class ChangeProperty : public UndoCommand
{
public:
    ChangeProperty(ScoreElement* e, Pid id, const QVariant& v, PropertyFlags ps = PropertyFlags::NOSTYLE);

    ScoreElement* element() const { return _element; }
    Pid getId() const { return _id; }
    const QVariant& data() const { return _property; }
    PropertyFlags flags() const { return _flags; }
    const char* name() const override { return "ChangeProperty"; }
    bool isFiltered(Filter f, const Element* e) const override;

protected:
    void flip(EditData*) override;
    void setElement(ScoreElement* e) { _element = e; }

private:
    // A generated beam may be emptied and replaced by the layout after an
    // undo: the change goes to the beam starting at its first chord-rest then.
    void followBeam();

    ScoreElement* _element;
    Pid _id;
    QVariant _property;
    PropertyFlags _flags;
    // where the beam changed starts; no score when the element is no beam
    Score* _beamScore = nullptr;
    Fraction _beamTick;
    int _beamTrack = -1;
};

// A property change of the bracket in a column of a staff. The item is looked
// up on every flip, since the staff may have replaced it; a change of the
// column is followed.
class ChangeBracketProperty : public ChangeProperty
{
public:
    ChangeBracketProperty(Staff* s, int level, Pid id, const QVariant& v, PropertyFlags ps = PropertyFlags::NOSTYLE)
        : ChangeProperty(nullptr, id, v, ps), _staff(s), _level(level) {}

    Staff* staff() const { return _staff; }
    int level() const { return _level; }
    const char* name() const override { return "ChangeBracketProperty"; }

protected:
    void flip(EditData*) override;

private:
    Staff* _staff;
    int _level;
};

// Joining an element to a link list and taking it out again. The command
// owns the list while it has dropped it (one member left).
class LinkUnlink : public UndoCommand
{
public:
    ~LinkUnlink() override;

    ScoreElement* element() const { return _element; }

protected:
    LinkUnlink() = default;
    void link();
    void unlink();

    bool _deleteList = false;
    LinkedElements* _list = nullptr;
    ScoreElement* _element = nullptr;
};

// Links e to the copies of le (a new list when le has none).
class Link : public LinkUnlink
{
public:
    Link(ScoreElement* e, ScoreElement* le);
    void redo(EditData*) override { link(); }
    void undo(EditData*) override { unlink(); }
    const char* name() const override { return "Link"; }
    bool holdsNothing() const override { return !_deleteList && commands().empty(); }
    bool isFiltered(Filter f, const Element* e) const override;
};

// Takes an element out of its link list; nothing for an unlinked element.
class Unlink : public LinkUnlink
{
public:
    explicit Unlink(ScoreElement* e);
    void redo(EditData*) override { unlink(); }
    void undo(EditData*) override { link(); }
    const char* name() const override { return "Unlink"; }
};

}  // namespace Cv

#endif
