/*
 * Forwards playback calls to the main window through canzo, and score queries to cvCore. Calls
 * that need the window check canzo first: without one, commands and MIDI input do nothing and
 * currentView() returns null. The score queries make no such check, so cvCore must exist before
 * they are used. Actions are looked up by name, and an unknown name reads as unchecked and
 * triggers nothing.
 */
#include "cantoviaplaybackhost.h"

#include <QAction>

#include "appglobals.h"
#include "cantovia.h"
#include "cantoviacore.h"
#include "preferences.h"
#include "scoreview.h"
#include "shortcut.h"

namespace Cv {

void CantoviaPlaybackHost::setPos(const Fraction& tick)
{
    if (canzo) {
        canzo->setPos(tick);
    }
}

void CantoviaPlaybackHost::moveControlCursor()
{
    if (canzo) {
        canzo->moveControlCursor();
    }
}

bool CantoviaPlaybackHost::actionChecked(const char* name) const
{
    const QAction* a = getAction(name);
    return a && a->isChecked();
}

void CantoviaPlaybackHost::setActionChecked(const char* name, bool checked)
{
    checkAction(name, checked);
}

void CantoviaPlaybackHost::triggerAction(const char* name)
{
    if (QAction* a = getAction(name)) {
        a->trigger();
    }
}

Score* CantoviaPlaybackHost::currentScore() const
{
    return cvCore->currentScore();
}

CantoviaView* CantoviaPlaybackHost::currentView() const
{
    return canzo ? canzo->currentScoreView() : nullptr;
}

QList<MasterScore*> CantoviaPlaybackHost::scores() const
{
    return cvCore->scores();
}

void CantoviaPlaybackHost::midiNoteReceived(int channel, int pitch, int velo)
{
    if (canzo) {
        canzo->midiNoteReceived(channel, pitch, velo);
    }
}

void CantoviaPlaybackHost::midiCtrlReceived(int controller, int value)
{
    if (canzo) {
        canzo->midiCtrlReceived(controller, value);
    }
}

SynthesizerState CantoviaPlaybackHost::synthesizerState() const
{
    // Without a window the base class supplies the state, so callers get a state either way.
    return canzo ? canzo->synthesizerState() : PlaybackHost::synthesizerState();
}

}  // namespace Cv
