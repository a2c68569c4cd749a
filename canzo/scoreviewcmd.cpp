// The score view's commands and states, as far as the main window reaches
// them.

#include <QAction>

#include "appglobals.h"
#include "cantovia.h"
#include "editdata.h"
#include "score.h"
#include "scoreview.h"
#include "seq.h"

namespace Cv {

// Play is handled here because it depends on the action's checked state; other names go on to the
// overload that takes text.
void ScoreView::cmd(QAction* a)
{
    const QByteArray name = a->data().toByteArray();
    if (name == "play") {
        if (a->isChecked() && seq && seq->canStart()) {
            changeState(ViewState::PLAY);
            seq->start();
        } else {
            // Reached on unchecking, and also when the sequencer is absent or cannot start; the
            // action is then unchecked so that it does not claim playback that never began.
            if (seq) {
                seq->stop();
            }
            a->setChecked(false);
            // Stopping leaves note entry and editing as they are; only the play state falls back
            // to normal.
            if (_viewState == ViewState::PLAY) {
                changeState(ViewState::NORMAL);
            }
        }
        return;
    }
    cmd(name.constData());
}

void ScoreView::cmd(const char* name)
{
    if (!score()) {
        return;
    }
    const QByteArray n(name);
    if (n == "note-input") {
        changeState(_viewState == ViewState::NOTE_ENTRY ? ViewState::NORMAL : ViewState::NOTE_ENTRY);
    } else if (n == "escape") {
        if (_viewState != ViewState::NORMAL) {
            changeState(ViewState::NORMAL);
        }
    } else {
        EditData ed(this);
        score()->cmd(QString::fromLatin1(n), ed);
    }
}

void ScoreView::changeState(ViewState s)
{
    if (s == _viewState) {
        return;
    }
    // The score's input state holds its own note entry flag, and startUndoRedo() compares it with
    // the view's state, so the two have to change together.
    if (score()) {
        score()->inputState().setNoteEntryMode(s == ViewState::NOTE_ENTRY);
    }
    // Set before the window is told, because canzoState() reads this field.
    _viewState = s;
    if (!canzo || canzo->currentScoreView() != this) {
        return;
    }
    if (s == ViewState::NOTE_ENTRY && score()) {
        canzo->updateInputState(score());
    } else {
        canzo->changeState(canzoState());
    }
}

ScoreState ScoreView::canzoState() const
{
    switch (_viewState) {
    case ViewState::NOTE_ENTRY:
        return STATE_NOTE_ENTRY;
    case ViewState::EDIT:
        return STATE_EDIT;
    case ViewState::PLAY:
        return STATE_PLAY;
    case ViewState::NORMAL:
        break;
    }
    return STATE_NORMAL;
}

void ScoreView::startUndoRedo(bool undo)
{
    if (!score()) {
        return;
    }
    score()->undoRedo(undo, nullptr);
    // The view follows the flag as it stands after the undo or redo. With the flag off, a view in
    // NOTE_ENTRY goes to NORMAL, while one in EDIT stays there.
    const bool entry = score()->inputState().noteEntryMode();
    if (entry != (_viewState == ViewState::NOTE_ENTRY)) {
        changeState(entry ? ViewState::NOTE_ENTRY : ViewState::NORMAL);
    }
}

}  // namespace Cv
