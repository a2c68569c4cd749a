#include "undo/undo.h"

#include <QtGlobal>

#include "bracketitem.h"
#include "linkedelements.h"
#include "scoreelement.h"
#include "scoreload.h"
#include "staff.h"

namespace Cv {

UndoCommand::~UndoCommand()
{
    qDeleteAll(_children);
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
    for (UndoCommand* c : qAsConst(_children)) {
        c->redo(ed);
    }
    flip(ed);
}

UndoStack::~UndoStack()
{
    delete _curCmd;
    qDeleteAll(_list);
}

void UndoStack::beginMacro(Score* s)
{
    if (_curCmd) {
        qWarning("UndoStack::beginMacro: a macro is already open");
        return;
    }
    _curCmd = new UndoMacro(s);
}

void UndoStack::endMacro(bool rollback)
{
    if (!_curCmd) {
        qWarning("UndoStack::endMacro: no macro open");
        return;
    }
    UndoMacro* cmd = _curCmd;
    _curCmd = nullptr;
    if (rollback || cmd->childCount() == 0) {
        if (rollback) {
            cmd->undo(nullptr);
        }
        delete cmd;
        return;
    }
    // a new action drops what was undone
    while (_list.size() > _curIdx) {
        delete _list.takeLast();
        _stateList.removeLast();
    }
    _list.append(cmd);
    _stateList.append(_nextState++);
    ++_curIdx;
}

void UndoStack::push(UndoCommand* cmd, EditData* ed)
{
    cmd->redo(ed);
    if (_curCmd) {
        _curCmd->appendChild(cmd);
    } else {
        delete cmd;
    }
}

void UndoStack::push1(UndoCommand* cmd)
{
    if (_curCmd) {
        _curCmd->appendChild(cmd);
    } else {
        if (!ScoreLoad::loading()) {
            qWarning("no active command, UndoStack %p", static_cast<void*>(this));
        }
        delete cmd;
    }
}

void UndoStack::undo(EditData* ed)
{
    if (canUndo()) {
        _list[--_curIdx]->undo(ed);
    }
}

void UndoStack::redo(EditData* ed)
{
    if (canRedo()) {
        _list[_curIdx++]->redo(ed);
    }
}

void ChangeProperty::flip(EditData*)
{
    const QVariant v = _element->getProperty(_id);
    const PropertyFlags ps = _element->propertyFlags(_id);
    _element->setProperty(_id, _property);
    _element->setPropertyFlags(_id, _flags);
    _property = v;
    _flags = ps;
}

void ChangeBracketProperty::flip(EditData* ed)
{
    BracketItem* b = _staff->brackets().value(_level);
    if (!b) {
        qWarning("ChangeBracketProperty: no bracket in column %d", _level);
        return;
    }
    setElement(b);
    ChangeProperty::flip(ed);
    _level = b->column();
}

void Link::redo(EditData*)
{
    _e->linkTo(_le);
}

void Link::undo(EditData*)
{
    _e->unlink();
}

void Unlink::redo(EditData*)
{
    for (ScoreElement* se : *_e->links()) {
        if (se != _e) {
            _le = se;
            break;
        }
    }
    _e->unlink();
}

void Unlink::undo(EditData*)
{
    if (_le) {
        _e->linkTo(_le);
    }
}

}  // namespace Cv
