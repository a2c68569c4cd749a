/*
 * Tells plugins what a command changed, through paired calls: beginEndCmd gathers the changes and
 * endEndCmd emits them. A plugin may edit the score while being notified, so the pairs can nest,
 * and the depth counter limits the recursion.
 */
#include "plugin/qmlpluginengine.h"

#include <QMessageBox>

#include "plugin/api/pluginapi.h"
#include "cantovia.h"

#include "libcanzo/edit/cmdstate.h"
#include "libcanzo/model/masterscore.h"

namespace Cv {

QmlPluginEngine::QmlPluginEngine(QObject* parent) : CvQmlEngine(parent)
{
    PluginAPI::PluginAPI::registerQmlTypes();
}

void QmlPluginEngine::beginEndCmd(Cantovia* window, bool undoRedo)
{
    ++nestingDepth;
    if (undoRedo) {
        undoRedoSeen = true;
    }
    Score* cs = window->currentScore();
    if (cs) {
        // Recorded before the early return below, because inScoreChangeActionHandler needs it even
        // when no plugin listens.
        currentState = { cs->masterScore(), cs->masterScore()->state().num };
    } else {
        currentState = ScoreUndoState();
    }
    if (!isSignalConnected(QMetaMethod::fromSignal(&QmlPluginEngine::endCmd))) {
        return;
    }
    if (cs) {
        const CmdState& st = cs->cmdState();
        changeInfo["selectionChanged"] = cs->selectionChanged();
        changeInfo["excerptsChanged"] = cs->masterScore()->excerptsChanged();
        changeInfo["instrumentsChanged"] = cs->masterScore()->instrumentsChanged();
        changeInfo["startLayoutTick"] = st.startTick().ticks();
        changeInfo["endLayoutTick"] = st.endTick().ticks();
    } else {
        changeInfo["selectionChanged"] = true;
        changeInfo["excerptsChanged"] = true;
        changeInfo["instrumentsChanged"] = true;
        changeInfo["startLayoutTick"] = -1;
        changeInfo["endLayoutTick"] = -1;
    }
    changeInfo["undoRedo"] = undoRedoSeen;
}

void QmlPluginEngine::endEndCmd(Cantovia* window)
{
    // At depth 10 a warning replaces the signal, and limitReached then silences the outer levels
    // too, until the depth is back to 0.
    if (nestingDepth > maxDepth - 1) {
        QMessageBox::warning(window, tr("Plugin Error"), tr("Score update recursion limit reached (%1)").arg(maxDepth));
        limitReached = true;
    } else if (!limitReached) {
        emit endCmd(changeInfo);
    }
    if (--nestingDepth == 0) {
        limitReached = false;
        undoRedoSeen = false;
        lastState = currentState;
    }
}

bool QmlPluginEngine::inScoreChangeActionHandler() const
{
    // For example, a state number of 6 after a last one of 5 on the same score means a new undo
    // step.
    return nestingDepth > 0 && !undoRedoSeen && currentState.score == lastState.score
           && currentState.state > lastState.state;
}

}  // namespace Cv
