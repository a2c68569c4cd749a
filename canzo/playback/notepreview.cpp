// Short previews of clicked and entered notes and chord symbols, and the
// window's access to the audio engine.

#include "cantovia.h"

#include <QAction>
#include <QMessageBox>
#include <QStatusBar>
#include <QToolBar>

#include "appglobals.h"
#include "core/canzo.h"
#include "instruments/channel.h"
#include "notes/chord.h"
#include "driver.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "mastersynthesizer.h"
#include "model/masterscore.h"
#include "midi/nplayevent.h"
#include "notes/note.h"
#include "model/part.h"
#include "prefs/preferences.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "seq.h"
#include "shortcut.h"
#include "windowmenus.h"

namespace Cv {

// Preview notes all start at this velocity, whatever dynamics the score has at that place.
static constexpr int PREVIEW_VELOCITY = 80;
static constexpr int PREVIEW_DYNAMICS_VALUE = 80;

// Previews need a running sequencer and the user's consent.
static bool notePreviewAllowed()
{
    // The null test comes first, since the calls after it go through seq.
    return seq && seq->isRunning() && preferences.getBool("score/note/playOnClick");
}

// The controller that carries dynamics, sent before a preview when the
// synthesizer state names one.
static void sendPreviewDynamics(const SynthesizerState& state, int channel)
{
    const int cc = state.ccToUse();
    // A controller of -1 means the state names none, and nothing is sent.
    if (cc != -1) {
        seq->sendEvent(NPlayEvent(ME_CONTROLLER, (unsigned char)(channel), (unsigned char)(cc),
                                  (unsigned char)(PREVIEW_DYNAMICS_VALUE)));
    }
}

// A single note goes to the overload below, which gives it a duration of its own. The notes of a
// chord or chord symbol start without one and share the timer started after them. Other elements
// make no sound.
void Cantovia::play(Element* e) const
{
    if (!e || !notePreviewAllowed()) {
        return;
    }
    switch (e->type()) {
    case ElementType::NOTE: {
        const Note* note = static_cast<Note*>(e);
        play(e, note->ppitch());
        break;
    }
    case ElementType::CHORD: {
        // Clears earlier notes first, because those started below carry no duration and would pile
        // up over quick clicks.
        seq->stopNotes(-1);
        const Chord* chord = static_cast<Chord*>(e);
        // The part's instrument can change along the score, so it is looked up by tick. A chord
        // that is in no segment yet counts as being at 0.
        const Fraction tick = chord->segment() ? chord->segment()->tick() : Fraction(0, 1);
        const Instrument* instr = chord->part()->instrument(tick);
        for (const Note* n : chord->notes()) {
            const Channel* channel = instr->channel(n->subchannel());
            if (channel) {
                seq->startNote(channel->channel(), n->ppitch(), PREVIEW_VELOCITY, n->tuning());
            }
        }
        seq->startNoteTimer(Canzo::defaultPlayDuration);
        break;
    }
    case ElementType::HARMONY: {
        // Chord symbols need this preference as well as the general one tested above.
        if (!preferences.getBool("score/harmony/play/onedit")) {
            return;
        }
        seq->stopNotes(-1);
        auto harmony = static_cast<Harmony*>(e);
        // Notes were stopped before this test, so a symbol that cannot be realized still silences
        // the preview before it.
        if (!harmony->isRealizable()) {
            return;
        }
        const RealizedHarmony::PitchMap pitches = harmony->getRealizedHarmony().notes();
        const Channel* hChannel = harmony->part() ? harmony->part()->harmonyChannel() : nullptr;
        if (!hChannel) {
            return;
        }
        const int channel = hChannel->channel();
        sendPreviewDynamics(synthesizerState(), channel);
        const int capo = harmony->capoShift();
        for (const auto& p : pitches) {
            // MIDI pitches end at 127. With a capo shift of 3, pitch 60 sounds as 63, while 126
            // would become 129 and is left out; the rest of the chord still plays.
            if (p.first + capo <= 127) {
                seq->startNote(channel, p.first + capo, PREVIEW_VELOCITY, 0.0);
            }
        }
        seq->startNoteTimer(Canzo::defaultPlayDuration);
        break;
    }
    default:
        break;
    }
}

// Plays the pitch it is given, which need not be the note's own; the note supplies the channel and
// the tuning.
void Cantovia::play(Element* e, int pitch) const
{
    if (!e || e->type() != ElementType::NOTE || !notePreviewAllowed()) {
        return;
    }
    const Note* note = static_cast<Note*>(e);
    const QList<ScoreElement*> links = note->linkList();
    if (links.size() > 1) {
        // the main score's instrument decides the channel
        for (ScoreElement* se : links) {
            // When no linked note belongs to the master score, the loop leaves the given note in
            // place.
            if (se->score() == note->masterScore() && se->type() == ElementType::NOTE) {
                note = static_cast<Note*>(se);
                break;
            }
        }
    }
    const Chord* chord = note->chord();
    Fraction tick = chord ? chord->tick() : Fraction(0, 1);
    // Keeps the instrument lookup at or after the start of the score: a tick of -1/4 becomes 0.
    if (tick < Fraction(0, 1)) {
        tick = Fraction(0, 1);
    }
    // Part, tick and subchannel all come from the note chosen above, so they belong to the same
    // score.
    const Channel* channel = note->part()->instrument(tick)->channel(note->subchannel());
    if (!channel) {
        return;
    }
    sendPreviewDynamics(synthesizerState(), channel->channel());
    seq->startNote(channel->channel(), pitch, PREVIEW_VELOCITY, Canzo::defaultPlayDuration, note->tuning());
}

// Stops the sequencer, gives it a new driver and starts it again, then brings the controls in
// line. Without a driver the restart still goes on, and isRunning decides below what is enabled.
void Cantovia::restartAudioEngine()
{
    if (!seq) {
        return;
    }
    seq->exit();
    Driver* driver = driverFactory(seq, QString());
    if (driver) {
        if (synti) {
            // The rate has to be known before the synthesizer is set up. One left at 44100 under a
            // driver running at 48000 would sound too high and too fast.
            synti->setSampleRate(float(driver->sampleRate()));
            synti->init();
        }
        seq->setDriver(driver);
    }
    seq->init(false);
    // the playback controls follow the new state
    const bool sound = seq->isRunning();
    if (_menus->transportTools) {
        // Sound alone is not enough: the transport tools also stay off while the window is
        // disabled or locked.
        _menus->transportTools->setEnabled(sound && _state != STATE_DISABLED && _state != STATE_LOCK);
    }
    enableAction("toggle-playpanel", sound);
    // Passing false keeps the message box away. Sound font problems are shown only when the output
    // works, so they do not replace the message about it.
    if (checkAudioOutput(false)) {
        showSoundFontProblems();
    }
}

void Cantovia::showSoundFontProblems()
{
    if (synti && !synti->loadProblems().isEmpty()) {
        showMessage(synti->loadProblems().join("  "), 0);
    }
}

// An empty result means there is nothing to report, which includes running without a sequencer. A
// running sequencer can still have lost its output, so that is asked separately from a driver that
// did not start.
QString Cantovia::audioOutputProblem()
{
    if (noSeq || !seq) {
        return QString();
    }
    if (seq->isRunning()) {
        const QString lost = seq->outputProblem();
        return lost.isEmpty() ? QString() : tr("No audio output: ") + lost;
    }
    // The driver's own reason is preferred; the general wording fills in when it gives none.
    const QString reason = driverError().isEmpty() ? tr("the audio driver did not start") : driverError();
    return tr("No audio output: ") + reason;
}

// Returns true when there is no problem. Otherwise the status message appears on each call, but
// the box only for play, with a GUI, and once.
bool Cantovia::checkAudioOutput(bool play)
{
    const QString problem = audioOutputProblem();
    if (problem.isEmpty()) {
        return true;
    }
    showMessage(problem, 20000);
    if (play && !_noAudioExplained && !Canzo::noGui) {
        // Set before exec, whose nested event loop could lead here again and open a second box.
        _noAudioExplained = true;
        QMessageBox box(QMessageBox::Warning, tr("No Audio Output"),
                        tr("Cantovia cannot play the score: no audio output could be opened.\n%1\n\n"
                           "Choose another audio driver on the I/O page of the preferences "
                           "(Edit > Preferences…, I/O) and apply it.")
                            .arg(problem),
                        QMessageBox::Ok, this);
        box.exec();
    }
    return false;
}

// An empty problem means the output works again and takes back the earlier message.
void Cantovia::audioOutputChanged(const QString& problem)
{
    if (!problem.isEmpty()) {
        // until the output works again
        _audioOutputMessage = tr("No audio output: ") + problem;
        showMessage(_audioOutputMessage, 0);
        return;
    }
    // Another message may have taken its place in the meantime, so the bar is cleared only if it
    // still shows exactly the remembered text.
    if (!_audioOutputMessage.isEmpty() && _statusBar->currentMessage() == _audioOutputMessage) {
        _statusBar->clearMessage();
    }
    _audioOutputMessage.clear();
}

void Cantovia::seqStarted()
{
    if (_cv) {
        _cv->setCursorOn(true);
    }
    if (cs) {
        cs->update();
    }
}

// Undoes what playing changed in the window. The view goes back to normal only from the play
// state; in another state it is left as it is.
void Cantovia::seqStopped()
{
    if (_cv) {
        _cv->setCursorOn(false);
        if (_cv->viewState() == ScoreView::ViewState::PLAY) {
            _cv->changeState(ScoreView::ViewState::NORMAL);
        }
    }
    if (QAction* play = getAction("play")) {
        // setChecked emits toggled but not triggered, so unchecking the action does not count as
        // the user pressing it.
        play->setChecked(false);
    }
}

}  // namespace Cv
