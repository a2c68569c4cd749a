#ifndef CV_UNDO_H
#define CV_UNDO_H

#include <QList>
#include <QVariant>

#include "property.h"

namespace Cv {

class EditData;
class Score;
class ScoreElement;
class Staff;

// One undoable change. redo and undo run the children (forward, respectively
// backward) and then the command's own change, flip.
class UndoCommand
{
public:
    UndoCommand() = default;
    UndoCommand(const UndoCommand&) = delete;
    UndoCommand& operator=(const UndoCommand&) = delete;
    virtual ~UndoCommand();

    virtual void undo(EditData*);
    virtual void redo(EditData*);
    void appendChild(UndoCommand* cmd) { _children.append(cmd); }
    int childCount() const { return _children.size(); }
    const QList<UndoCommand*>& commands() const { return _children; }
    virtual const char* name() const { return "UndoCommand"; }

protected:
    virtual void flip(EditData*) {}

private:
    QList<UndoCommand*> _children;
};

// The commands of one user action, undone and redone together.
class UndoMacro : public UndoCommand
{
public:
    explicit UndoMacro(Score* s) : _score(s) {}
    Score* score() const { return _score; }
    const char* name() const override { return "UndoMacro"; }

private:
    Score* _score;
};

// The macros of the user actions done so far; at most one macro is open.
class UndoStack
{
public:
    UndoStack() = default;
    UndoStack(const UndoStack&) = delete;
    UndoStack& operator=(const UndoStack&) = delete;
    ~UndoStack();

    // Whether a macro is open.
    bool active() const { return _curCmd != nullptr; }
    UndoMacro* current() const { return _curCmd; }
    void beginMacro(Score*);
    // Closes the open macro; rollback undoes and drops it.
    void endMacro(bool rollback);

    // Executes cmd; with an open macro it is recorded there, else deleted.
    void push(UndoCommand* cmd, EditData* ed = nullptr);
    // Records cmd in the open macro without executing it.
    void push1(UndoCommand* cmd);

    bool canUndo() const { return _curIdx > 0; }
    bool canRedo() const { return _curIdx < _list.size(); }
    void undo(EditData* ed = nullptr);
    void redo(EditData* ed = nullptr);
    // The closed macros, oldest first (those after the current index are undone).
    int count() const { return _list.size(); }
    UndoCommand* command(int idx) const { return _list.value(idx); }

    // A number for each state the stack has been in: undoing returns to an
    // earlier number, a new command after an undo gets a fresh one.
    int state() const { return _stateList[_curIdx]; }
    void setClean() { _cleanState = state(); }
    bool isClean() const { return _cleanState == state(); }

private:
    UndoMacro* _curCmd = nullptr;
    QList<UndoCommand*> _list;
    QList<int> _stateList { 0 };
    int _nextState = 1;
    int _cleanState = 0;
    int _curIdx = 0;
};

// Swaps a property's value and styling state with the stored ones.
class ChangeProperty : public UndoCommand
{
public:
    ChangeProperty(ScoreElement* e, Pid id, const QVariant& v, PropertyFlags ps = PropertyFlags::NOSTYLE)
        : _element(e), _id(id), _property(v), _flags(ps) {}

    ScoreElement* element() const { return _element; }
    Pid getId() const { return _id; }
    const QVariant& data() const { return _property; }
    PropertyFlags flags() const { return _flags; }
    const char* name() const override { return "ChangeProperty"; }

protected:
    void flip(EditData*) override;
    void setElement(ScoreElement* e) { _element = e; }

private:
    ScoreElement* _element;
    Pid _id;
    QVariant _property;
    PropertyFlags _flags;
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

// Links a new element to the group of an existing one.
class Link : public UndoCommand
{
public:
    Link(ScoreElement* e, ScoreElement* le) : _e(e), _le(le) {}
    void redo(EditData*) override;
    void undo(EditData*) override;
    const char* name() const override { return "Link"; }

private:
    ScoreElement* _e;
    ScoreElement* _le;
};

// Takes an element out of its link group.
class Unlink : public UndoCommand
{
public:
    explicit Unlink(ScoreElement* e) : _e(e) {}
    void redo(EditData*) override;
    void undo(EditData*) override;
    const char* name() const override { return "Unlink"; }

private:
    ScoreElement* _e;
    ScoreElement* _le = nullptr;   // a member that stays, to link to again
};

}  // namespace Cv

#endif
