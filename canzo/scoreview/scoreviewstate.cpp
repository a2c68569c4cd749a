// The score view's state machine: exit and entry actions and the window
// state each view state stands for.

#include "appglobals.h"
#include "mainwindow.h"
#include "edit/elementgroup.h"
#include "edit/inputstate.h"
#include "instruments/instrument.h"
#include "edit/lasso.h"
#include "model/part.h"
#include "model/score.h"
#include "scoreview.h"
#include "edit/selection.h"
#include "seq.h"
#include "model/staff.h"

namespace Cv {

// Runs the exit action of the state being left, then the entry action of s, and assigns state
// last, so entry actions can still depend on where the view came from. A refused or repeated
// request returns before either switch and leaves everything untouched.
void ScoreView::changeState(ViewState s)
{
    if (s == ViewState::PLAY && !seq) {
        return;
    }
    const ViewState old = state;
    if (s == old) {
        return;
    }

    // exit
    switch (old) {
    case ViewState::DRAG_ELEMENT:
        endDrag();
        break;
    case ViewState::EDIT:
        // Tracking goes off even when a drag of the edited element follows. For a text, the test
        // at the end of the method turns it on again, since canzoState() gives DRAG_EDIT the same
        // window state as EDIT.
        setMouseTracking(false);
        break;
    case ViewState::DRAG_EDIT:
    case ViewState::FOTO_DRAG_EDIT:
        endDragEdit();
        break;
    case ViewState::LASSO:
        endLasso();
        break;
    case ViewState::NOTE_ENTRY:
        endNoteEntry();
        break;
    case ViewState::PLAY:
        seq->stop();
        break;
    case ViewState::FOTO:
        // These three drags run inside photo mode, so passing to them must not stop it. The entry
        // case for FOTO makes the mirrored test and does not start the mode again on the way back.
        if (s != ViewState::FOTO_DRAG_VIEW && s != ViewState::FOTO_DRAG_EDIT && s != ViewState::FOTO_DRAG_ELEMENT) {
            stopFotomode();
        }
        break;
    case ViewState::FOTO_DRAG_ELEMENT:
        if (score()) {
            for (Element* e : score()->selection().elements()) {
                e->endDrag(editData);
                e->triggerLayout();
            }
            // The groups are owned by the view. Clearing the list after the deletes keeps a later
            // drag from meeting dangling pointers.
            for (ElementGroup* g : dragGroups) {
                delete g;
            }
            dragGroups.clear();
            setDropTarget(nullptr);
            score()->selection().setLockReason(QString());
            score()->endCmd();
        }
        break;
    case ViewState::FOTO_DRAG:
        endFotoDrag();
        break;
    case ViewState::NORMAL:
    case ViewState::DRAG_VIEW:
    case ViewState::FOTO_DRAG_VIEW:
        break;
    }

    // entry; state still holds old
    switch (s) {
    case ViewState::NORMAL:
        if (old == ViewState::EDIT) {
            // The step from EDIT to NORMAL closes the edit, while a step to DRAG_EDIT leaves it
            // open. The element pointer is cleared afterwards, so a caller that still needs the
            // edited element must read it before changing state.
            blockShowEdit = true;
            endEdit();
            editData.element = nullptr;
            blockShowEdit = false;
        }
        setCursor(QCursor(Qt::ArrowCursor));
        break;
    case ViewState::DRAG_VIEW:
    case ViewState::FOTO_DRAG_VIEW:
        setCursor(QCursor(Qt::SizeAllCursor));
        break;
    case ViewState::DRAG_ELEMENT:
        setCursor(QCursor(Qt::ArrowCursor));
        startDrag();
        break;
    case ViewState::EDIT:
        if (old != ViewState::DRAG_EDIT) {
            startEdit(true);
        }
        break;
    case ViewState::DRAG_EDIT:
    case ViewState::FOTO_DRAG_EDIT:
        setCursor(QCursor(Qt::ArrowCursor));
        break;
    case ViewState::LASSO:
        break;
    case ViewState::NOTE_ENTRY:
        setCursor(QCursor(Qt::ArrowCursor));
        startNoteEntry();
        break;
    case ViewState::PLAY:
        seq->start();
        break;
    case ViewState::FOTO:
        setCursor(QCursor(Qt::ArrowCursor));
        if (old != ViewState::FOTO_DRAG_VIEW && old != ViewState::FOTO_DRAG_EDIT
            && old != ViewState::FOTO_DRAG_ELEMENT) {
            startFotomode();
        }
        if (old == ViewState::FOTO_DRAG_ELEMENT) {
            startEdit(true);
        }
        break;
    case ViewState::FOTO_DRAG_ELEMENT:
        // The exit case for this state walks the selection to end the drag, so foto has to be
        // selected before the drag starts.
        if (score() && foto) {
            score()->select(foto, SelectType::SINGLE, 0);
        }
        setCursor(QCursor(Qt::ArrowCursor));
        startDrag();
        break;
    case ViewState::FOTO_DRAG:
        startFotoDrag();
        break;
    }

    state = s;
    // canzoState() reads state, so it must be called after the assignment.
    const ScoreState cs = canzoState();
    if (mainWindowScoreView() == this) {
        mainWindowChangeState(cs);
    }
    if (cs & (STATE_TEXT_EDIT | STATE_LYRICS_EDIT | STATE_HARMONY_FIGBASS_EDIT)) {
        setMouseTracking(true);
    }
}

// Photo mode outranks the view state, so it is tested before the switch.
ScoreState ScoreView::canzoState() const
{
    if (fotoMode()) {
        return STATE_FOTO;
    }
    switch (state) {
    case ViewState::NOTE_ENTRY: {
        if (score()) {
            const InputState& is = score()->inputState();
            const Fraction tick = is.tick();
            // Dividing the track by 4 gives the staff index: track 6 lies on staff 1. Without a
            // score or staff, the pitched state is the fallback.
            if (const Staff* staff = score()->staff(is.track() / 4)) {
                if (staff->isTabStaff(tick)) {
                    return STATE_NOTE_ENTRY_STAFF_TAB;
                }
                if (staff->part()->instrument(tick)->useDrumset()) {
                    return STATE_NOTE_ENTRY_STAFF_DRUM;
                }
            }
        }
        return STATE_NOTE_ENTRY_STAFF_PITCHED;
    }
    case ViewState::EDIT:
    case ViewState::DRAG_EDIT: {
        const Element* e = editData.element;
        if (!e) {
            return STATE_EDIT;
        }
        if (e->type() == ElementType::LYRICS) {
            return STATE_LYRICS_EDIT;
        }
        if (e->type() == ElementType::HARMONY || e->type() == ElementType::FIGURED_BASS) {
            return STATE_HARMONY_FIGBASS_EDIT;
        }
        // Lyrics, chord symbols and figured bass are texts as well, so their own tests have to
        // come first.
        if (e->isTextBase()) {
            return STATE_TEXT_EDIT;
        }
        return STATE_EDIT;
    }
    case ViewState::PLAY:
        return STATE_PLAY;
    default:
        return STATE_NORMAL;
    }
}

// Drag and lasso states ignore the command.
void ScoreView::escapeCmd()
{
    switch (state) {
    case ViewState::NORMAL:
        if (score()) {
            score()->selection().deselectAll();
        }
        update();
        break;
    case ViewState::EDIT:
    case ViewState::NOTE_ENTRY:
    case ViewState::PLAY:
    case ViewState::FOTO:
        changeState(ViewState::NORMAL);
        break;
    default:
        break;
    }
}

// If the view is already in NORMAL, changeState() returns at once and this has no effect.
void ScoreView::seqStopped()
{
    changeState(ViewState::NORMAL);
}

}  // namespace Cv
