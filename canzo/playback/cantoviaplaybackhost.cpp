/*
 * Passes what playback reports and asks for on to the main window, its editors, the named actions
 * and the score core. Calls that go through canzo do nothing or return a fallback while it is
 * null. The play panel is kept here instead, in a static pointer with its own mutex: registering
 * and removing wait for the lock, while the calls that use the panel only try it and give up if it
 * is taken.
 */
#include "cantoviaplaybackhost.h"

#include <QAction>

#include "appglobals.h"
#include "cantovia.h"
#include "core/cantoviacore.h"
#include "iplaypanel.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "pianotools.h"
#include "prefs/preferences.h"
#include "synthcontrol.h"
#include "scoreview/scoreview.h"
#include "shortcut.h"

namespace Cv {

std::atomic<IPlayPanel*> CantoviaPlaybackHost::_playPanel { nullptr };
// Held for as long as the panel is being called, not just while the pointer is read. An owner that
// calls removePlayPanel() before destroying its panel therefore cannot pull it away in the middle
// of a call.
std::mutex CantoviaPlaybackHost::_playPanelUse;

void CantoviaPlaybackHost::setPlayPanel(IPlayPanel* panel)
{
    std::lock_guard<std::mutex> lock(_playPanelUse);
    _playPanel = panel;
}

// Waits for a use on the audio thread to end.
void CantoviaPlaybackHost::removePlayPanel(IPlayPanel* panel)
{
    std::lock_guard<std::mutex> lock(_playPanelUse);
    // Clears the pointer only if it still names this panel: when B was set after A, removing A
    // leaves B in place.
    _playPanel.compare_exchange_strong(panel, nullptr);
}

bool CantoviaPlaybackHost::hasSynthControl() const
{
    return canzo && canzo->synthControl();
}

void CantoviaPlaybackHost::setMeter(float left, float right, float leftPeak, float rightPeak)
{
    if (SynthControl* s = canzo ? canzo->synthControl() : nullptr) {
        s->setMeter(left, right, leftPeak, rightPeak);
    }
}

void CantoviaPlaybackHost::setPlaybackNotes(const QList<const Note*>& notes)
{
    PianoTools* piano = canzo ? canzo->pianoTools() : nullptr;
    if (piano && piano->isVisible()) {
        piano->setPlaybackNotes(notes);
    }
}

// A panel just going counts as not pressed.
bool CantoviaPlaybackHost::isSpeedSliderPressed() const
{
    // Trying instead of waiting means the caller is never held up. Any other holder of the lock,
    // such as a tempo update, also makes the answer false.
    std::unique_lock<std::mutex> lock(_playPanelUse, std::try_to_lock);
    IPlayPanel* p = lock.owns_lock() ? _playPanel.load() : nullptr;
    return p && p->isSpeedSliderPressed();
}

// The panel's setters post themselves to the GUI thread; a panel just going
// is left alone.
void CantoviaPlaybackHost::setPlayPanelTempo(double relTempo, double tempo)
{
    std::unique_lock<std::mutex> lock(_playPanelUse, std::try_to_lock);
    if (!lock.owns_lock()) {
        return;
    }
    if (IPlayPanel* p = _playPanel) {
        p->setSpeed(relTempo);
        p->setTempo(tempo);
    }
}

void CantoviaPlaybackHost::setPos(const Fraction& tick)
{
    if (canzo) {
        canzo->setPos(tick);
    }
}

void CantoviaPlaybackHost::pianorollHeartBeat(Seq* seq)
{
    PianorollEditor* editor = canzo ? canzo->pianorollEditor() : nullptr;
    // A hidden editor gets no heartbeat; the two editors are tested separately, so either can run
    // without the other.
    if (editor && editor->isVisible()) {
        editor->heartBeat(seq);
    }
    DrumrollEditor* drums = canzo ? canzo->drumrollEditor() : nullptr;
    if (drums && drums->isVisible()) {
        drums->heartBeat(seq);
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
    // An unknown name counts as unchecked.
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
    // Without a main window the base class supplies the state.
    return canzo ? canzo->synthesizerState() : PlaybackHost::synthesizerState();
}

}  // namespace Cv
