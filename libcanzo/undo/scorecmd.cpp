// The command bracket of a score: every user action runs between startCmd
// and endCmd, which lays out and repaints once what the action recorded in
// the master score's command state, and files the action as one undo step.

#include <vector>

#include "core/cantoviacore.h"
#include "core/cantoviaview.h"
#include "core/canzo.h"
#include "edit/cmdstate.h"
#include "model/masterscore.h"
#include "model/movements.h"
#include "model/score.h"
#include "model/segment.h"
#include "playback/sequencer.h"
#include "spanners/spanner.h"
#include "model/system.h"
#include "undo/masterscorecommands.h"
#include "undo/undo.h"

namespace Cv {

// Edits wait for a playback render of the score that runs on another thread.
static void waitForPlaybackRendering()
{
    if (Canzo::seq) {
        Canzo::seq->waitForRendering();
    }
}

void Score::startCmd()
{
    waitForPlaybackRendering();
    cmdState().reset();
    UndoStack* stack = undoStack();
    if (stack->active()) {
        // a command inside another joins its step
        stack->setNestedCmds(stack->nestedCmds() + 1);
        return;
    }
    // an earlier failure does not roll this command back
    Canzo::_error = 0;
    stack->beginMacro(this);
}

// The open macro is the stack's, whichever score opened it: part scores share
// their master's stack.
void Score::endCmd(bool rollback)
{
    UndoStack* stack = undoStack();
    if (!stack->active()) {
        update(true);
        return;
    }
    if (stack->nestedCmds() > 0) {
        // the outer command closes the step, or rolls it back as a whole
        stack->setNestedCmds(stack->nestedCmds() - 1);
        return;
    }
    const bool failed = readOnly() || Canzo::_error || rollback;
    if (failed) {
        stack->current()->unwind();
    } else {
        undoFitSpannerEnds();
    }
    update(false);
    if (failed) {
        // what the layout changed through undo after the rollback goes too:
        // the score stays as it was, with no step and no new state
        stack->current()->unwind();
    }
    stack->endMacro(stack->current()->childCount() == 0);
    if (dirty()) {
        masterScore()->setPlaylistDirty();
        masterScore()->setAutosaveDirty(true);
    }
    cvCore->endCmd();
    cmdState().reset();
}

void Score::update(bool resetState)
{
    bool layoutDone = false;
    // a later movement laid out from its start on its own would begin the
    // pages the movements share anew, under the systems of those before it:
    // the first one lays them all out instead, running on into the others
    Movements& all = *movements();
    for (size_t i = 1; i < all.size(); ++i) {
        const CmdState& cs = all[i]->cmdState();
        if (cs.layoutRange() && cs.startTick() <= Fraction(0, 1)) {
            for (size_t k = 1; k < all.size(); ++k) {
                dropMovementSystems(all[k]);
                all[k]->cmdState().reset();
            }
            all.front()->setLayoutAll();
            break;
        }
    }
    for (MasterScore* ms : all) {
        CmdState& cs = ms->cmdState();
        ms->deletePostponed();
        if (cs.layoutRange()) {
            for (Score* s : ms->scoreList()) {
                s->doLayoutRange(cs.startTick(), cs.endTick());
                // one part's details at a time, not all of them at once
                if (Canzo::partPagesUnread && s != ms) {
                    s->freePageDetails();
                }
            }
            layoutDone = true;
        }
    }
    for (MasterScore* ms : *movements()) {
        CmdState& cs = ms->cmdState();
        if (layoutDone || cs.updateAll()) {
            for (Score* s : ms->scoreList()) {
                for (CantoviaView* v : s->viewers()) {
                    v->updateAll();
                }
            }
        } else if (cs.updateRange()) {
            const double d = spatium() * 0.5;
            _refresh.adjust(-d, -d, 2 * d, 2 * d);
            for (CantoviaView* v : qAsConst(_viewers)) {
                v->dataChanged(_refresh);
            }
            _refresh = QRectF();
        }
        if (_is.noteEntryMode() && _is.segment()) {
            masterScore()->setPos(POS::CURRENT, _is.segment()->tick());
        }
        if (playlistDirty()) {
            for (Score* s : masterScore()->scoreList()) {
                emit s->playlistChanged();
            }
            masterScore()->setPlaylistClean();
        }
        if (resetState) {
            cs.reset();
        }
    }
    if (_selection.isRange() && !_selection.isLocked()) {
        _selection.updateSelectedElements();
    }
}

void Score::undoRedo(bool undo, EditData* ed)
{
    if (readOnly()) {
        return;
    }
    waitForPlaybackRendering();
    cmdState().reset();
    if (undo) {
        undoStack()->undo(ed);
    } else {
        undoStack()->redo(ed);
    }
    update(false);
    masterScore()->setPlaylistDirty();
    _selection.update();
}

// A waiting system detaches its spanner segments as it goes.
void Score::deletePostponed()
{
    QList<ScoreElement*>& l = masterScore()->postponedDeletes();
    const QList<ScoreElement*> waiting = l;
    l.clear();
    // no spanner segment keeps a deleted system
    for (ScoreElement* e : waiting) {
        if (e && e->type() == ElementType::SYSTEM) {
            System* system = static_cast<System*>(e);
            const std::vector<SpannerSegment*> segments = system->spannerSegments();
            for (SpannerSegment* ss : segments) {
                if (ss->system() == system) {
                    ss->setSystem(nullptr);
                }
            }
        }
    }
    for (ScoreElement* e : waiting) {
        delete e;
    }
}

}  // namespace Cv
