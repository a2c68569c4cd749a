// The I/O page's drivers and the Note Input page's MIDI remote control:
// one audio driver at a time, storing the driver keys on Apply with a
// restart of the engine, and learning remote-control assignments.

#include "preferencedialog.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QSpinBox>
#include <QToolButton>

#include "appglobals.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "driver.h"
#include "controls/greendotbutton.h"
#include "portaudiodriver.h"
#include "portmididriver.h"
#include "prefs/preferences.h"
#include "controls/radiobuttongroupbox.h"
#include "controls/recordbutton.h"
#include "seq.h"

namespace Cv {

namespace {

// Ids run from 0 to 17 and index the indicator list in updateRemote, so that list must hold
// exactly this many entries.
constexpr int prefsRemoteActionCount = 18;

// The button and its checkable default action together, so the next click
// toggles from the state shown.
void setRemoteButtonChecked(QAbstractButton* button, bool on)
{
    button->setChecked(on);
    if (auto tool = qobject_cast<QToolButton*>(button)) {
        if (QAction* a = tool->defaultAction()) {
            a->setChecked(on);
        }
    }
}

}  // namespace

// Works from sender(), so it has to run as a slot of one of the four driver boxes. If unchecking a
// box below calls back in here, that inner call finds the newly chosen, visible driver checked and
// leaves the box off.
void PreferenceDialog::exclusiveAudioDriver(bool on)
{
    auto sender = qobject_cast<QGroupBox*>(this->sender());
    const QList<QGroupBox*> boxes = { portaudioDriver, pulseaudioDriver, alsaDriver, jackDriver };
    if (on) {
        for (QGroupBox* box : boxes) {
            if (box != sender) {
                box->setChecked(false);
            }
        }
        // applyAudio stores a JACK key only when both the JACK box and its own check box are on.
        // With neither part ticked, choosing JACK would store nothing, so both are ticked.
        if (sender == jackDriver && !useJackMidi->isChecked() && !useJackAudio->isChecked()) {
            useJackMidi->setChecked(true);
            useJackAudio->setChecked(true);
        }
        return;
    }
    if (!sender) {
        return;
    }
    bool anyNoted = false;
    bool otherChecked = false;
    for (QGroupBox* box : boxes) {
        // Hidden boxes don't count. If the sender and the others are all hidden, as when their
        // page isn't shown, anyNoted stays false and the box may go off.
        if (!box->isVisible()) {
            continue;
        }
        // The sender is already unchecked by now, so it is counted explicitly.
        const bool noted = box->isChecked() || box == sender;
        anyNoted = anyNoted || noted;
        if (noted && box != sender) {
            otherChecked = true;
        }
    }
    if (anyNoted) {
        // the last chosen driver cannot be switched off
        sender->setChecked(!otherChecked);
    }
}

// Keeps at least one of the two JACK uses ticked. Unticking audio while MIDI is off ticks audio
// again; while MIDI is on, audio stays off.
void PreferenceDialog::nonExclusiveJackDriver(bool on)
{
    if (on) {
        return;
    }
    if (sender() == useJackAudio) {
        useJackAudio->setChecked(!useJackMidi->isChecked());
    } else if (sender() == useJackMidi) {
        useJackMidi->setChecked(!useJackAudio->isChecked());
    }
}

void PreferenceDialog::restartAudioEngine()
{
    if (canzo) {
        canzo->restartAudioEngine();
    }
    updateAudioStatus();
}

// Shows one of three texts: playback switched off, the running driver with its sample rate, or the
// reason there is no output. The driver name comes from the global flags, and the first one set
// wins.
void PreferenceDialog::updateAudioStatus()
{
    QString text;
    if (noSeq || !seq) {
        text = tr("No audio output: playback is switched off for this run.");
    } else if (seq->isRunning() && seq->outputProblem().isEmpty()) {
        const char* driver = pulseAudioIsUsed ? "PulseAudio"
                             : alsaIsUsed     ? "ALSA"
                             : jackIsUsed     ? "JACK"
                             : portAudioIsUsed ? "PortAudio"
                                               : "";
        text = tr("Audio output: %1, %2 Hz").arg(QString::fromLatin1(driver)).arg(Canzo::sampleRate);
    } else {
        text = Cantovia::audioOutputProblem();
    }
    audioStatus->setText(text);
}

// Stores the audio and MIDI keys and picks the mildest way to put them into effect: a new init of
// the JACK driver if JACK stays in use with other options, a restart of the engine if the choice
// of driver or its settings changed, otherwise neither. The old JACK values must be read before
// they are overwritten.
void PreferenceDialog::applyAudio()
{
    const bool jackBefore = preferences.getBool("io/jack/useJackMIDI") || preferences.getBool("io/jack/useJackAudio");
    const bool oldJackAudio = preferences.getBool("io/jack/useJackAudio");
    const bool oldJackMidi = preferences.getBool("io/jack/useJackMIDI");
    preferences.setPreference("io/jack/useJackAudio", jackDriver->isChecked() && useJackAudio->isChecked());
    preferences.setPreference("io/jack/useJackMIDI", jackDriver->isChecked() && useJackMidi->isChecked());
    const bool jackAfter = preferences.getBool("io/jack/useJackMIDI") || preferences.getBool("io/jack/useJackAudio");
    // Remembered connections and timebase master are stored by their own items in widgetItems, so
    // a change to them shows up here only while those items have not been applied yet.
    const bool reinitJack = jackBefore && jackAfter
                            && (preferences.getBool("io/jack/useJackAudio") != oldJackAudio
                                || preferences.getBool("io/jack/useJackMIDI") != oldJackMidi
                                || preferences.getBool("io/jack/rememberLastConnections")
                                       != rememberLastMidiConnections->isChecked()
                                || preferences.getBool("io/jack/timebaseMaster") != becomeTimebaseMaster->isChecked());
    preferences.setPreference("io/jack/useJackTransport", jackDriver->isChecked() && useJackTransport->isChecked());

    if (reinitJack) {
        if (seq) {
            // Without a driver there is nothing to init, so the engine is restarted first and the
            // driver asked for again, as it may still be missing.
            if (!seq->driver()) {
                restartAudioEngine();
            }
            if (Driver* driver = seq->driver()) {
                driver->init(true);
                seq->init(true);
            }
        }
    } else if (jackAfter != jackBefore
               || preferences.getBool("io/portAudio/usePortAudio") != portaudioDriver->isChecked()
               || preferences.getBool("io/pulseAudio/usePulseAudio") != pulseaudioDriver->isChecked()
               || preferences.getString("io/alsa/device") != alsaDevice->text()
               || preferences.getInt("io/alsa/sampleRate") != alsaSampleRate->currentData().toInt()
               || preferences.getInt("io/alsa/periodSize") != alsaPeriodSize->currentData().toInt()
               || preferences.getInt("io/alsa/fragments") != alsaFragments->value()) {
        // All keys are written before the restart, so that an engine reading them while it starts
        // finds the new choice.
        preferences.setPreference("io/alsa/useAlsaAudio", alsaDriver->isChecked());
        preferences.setPreference("io/portAudio/usePortAudio", portaudioDriver->isChecked());
        preferences.setPreference("io/pulseAudio/usePulseAudio", pulseaudioDriver->isChecked());
        preferences.setPreference("io/alsa/device", alsaDevice->text());
        preferences.setPreference("io/alsa/sampleRate", alsaSampleRate->currentData().toInt());
        preferences.setPreference("io/alsa/periodSize", alsaPeriodSize->currentData().toInt());
        preferences.setPreference("io/alsa/fragments", alsaFragments->value());
        restartAudioEngine();
    }

    // The cast is unchecked, so portAudioIsUsed has to be tested first. The driver is fetched
    // afresh because a restart above may have changed it. The API and device indexes only together
    // give the number to store.
    if (portAudioIsUsed && seq && seq->driver()) {
        auto driver = static_cast<Portaudio*>(seq->driver());
        preferences.setPreference("io/portAudio/device",
                                  driver->deviceIndex(portaudioApi->currentIndex(), portaudioDevice->currentIndex()));
    }
    preferences.setPreference("io/portMidi/inputDevice", portMidiInput->currentText());
    preferences.setPreference("io/portMidi/outputDevice", portMidiOutput->currentText());

    // The check reads the port names back from the preferences, so it must follow the two lines
    // that store them. It only warns: the names stay stored.
    if (portAudioIsUsed && seq && seq->driver()) {
        PortMidiDriver* midi = static_cast<Portaudio*>(seq->driver())->midiDriver();
        if (midi
            && midi->isSameCoreMidiIacBus(preferences.getString("io/portMidi/inputDevice"),
                                          preferences.getString("io/portMidi/outputDevice"))) {
            QMessageBox box(this);
            box.setIcon(QMessageBox::Warning);
            box.setWindowTitle(tr("Possible MIDI Loopback"));
            box.setText(tr("Warning: You used the same CoreMIDI IAC bus for input and output. This will cause "
                           "problematic loopback, whereby Cantovia's output MIDI messages will be sent back to "
                           "Cantovia as input, causing confusion. To avoid this problem, access Audio MIDI Setup "
                           "via Spotlight to create a dedicated virtual port for Cantovia's MIDI output, restart "
                           "Cantovia, return to Preferences, and select your new virtual port for Cantovia's MIDI "
                           "output. Other programs may then use that dedicated virtual port to receive Cantovia's "
                           "MIDI output."));
            box.exec();
        }
    }
}

void PreferenceDialog::updateRemote()
{
    // Position in this list is the action's id, so the order must match the ids used by
    // preferences and recordButtonGroup.
    const QList<GreendotButton*> indicators = { rewindActive, togglePlayActive, playActive, stopActive, rca2,
                                                rca3, rca4, rca5, rca6, rca7, rca8, rca9, rca10, rca11, rca12,
                                                recordUndoActive, editModeActive, realtimeAdvanceActive };
    // -1 matches no id, so without a learning action every record button is shown off.
    const int learning = canzo ? canzo->remoteLearnIndex() : -1;
    for (int id = 0; id < prefsRemoteActionCount; ++id) {
        setRemoteButtonChecked(indicators[id], preferences.midiRemote(id).type != MidiRemoteType::Inactive);
        if (QAbstractButton* record = recordButtonGroup->button(id)) {
            setRemoteButtonChecked(record, learning == id);
        }
    }
}

// Only the clicked button ends up lit, so one action learns at a time. Clicking a lit button
// leaves it lit and learning.
void PreferenceDialog::recordButtonClicked(int id)
{
    for (QAbstractButton* b : recordButtonGroup->buttons()) {
        setRemoteButtonChecked(b, recordButtonGroup->id(b) == id);
    }
    if (canzo) {
        canzo->setRemoteLearnIndex(id);
    }
}

// Clears the assignments in the preferences at once, without waiting for Apply, then redraws the
// indicators. The learning action is left as it is.
void PreferenceDialog::midiRemoteControlClearClicked()
{
    for (int id = 0; id < prefsRemoteActionCount; ++id) {
        preferences.clearMidiRemote(id);
    }
    updateRemote();
}

}  // namespace Cv
