// Playback options of the window: play mode, repeats, panning and playing
// one part; the mixer, piano roll, drum roll and grid windows.

#include <QAction>
#include <QComboBox>

#include "cantovia.h"
#include "core/canzo.h"
#include "dialogs/editraster.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"
#include "mixer.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "model/staff.h"

namespace Cv {

void Cantovia::updatePlayMode()
{
    if (!_playMode) {
        return;
    }
    if (!cs) {
        _playMode->setVisible(false);
        return;
    }
    // the sequencer plays the master score, which holds the recording
    const MasterScore* master = cs->masterScore();
    _playMode->setCurrentIndex(master->playMode());
    _playMode->setVisible(master->audio() != nullptr);
}

void Cantovia::switchPlayMode(int mode)
{
    if (cs) {
        cs->masterScore()->setPlayMode(mode);
    }
}

void Cantovia::setPlayRepeats(bool repeat)
{
    checkAction("repeat", repeat);
    preferences.setPreference("application/playback/playRepeats", repeat);
    Canzo::playRepeats = repeat;
    if (cs) {
        cs->masterScore()->setExpandRepeats(repeat);
        cs->playlistChanged();
    }
}

void Cantovia::setPanPlayback(bool pan)
{
    checkAction("pan", pan);
    preferences.setPreference("application/playback/panPlayback", pan);
    Canzo::panPlayback = pan;
}

void Cantovia::setPlayPartOnly(bool partOnly)
{
    _playPartOnly = partOnly;
    if (cs) {
        cs->masterScore()->setPlaybackScore(partOnly ? cs : cs->masterScore());
    }
}

void Cantovia::instrumentChanged()
{
    if (_mixer) {
        _mixer->setScore(cs);
    }
}

void Cantovia::showMixer(bool visible)
{
    QAction* toggle = getAction("toggle-mixer");
    if (!synti) {
        if (toggle) {
            toggle->setChecked(false);
        }
        return;
    }
    const bool created = !_mixer;
    const int heightBefore = height();
    if (!_mixer) {
        _mixer = new Mixer(this);
        _mixer->showDetailsToggled(preferences.getBool("io/midi/showControlsInMixer"));
        // the synthesizer panel asks for the rebuild itself (SynthControl::updateMixer)
        connect(synti, &MasterSynthesizer::soundFontChanged, _mixer, &Mixer::updateTracks);
        if (toggle) {
            connect(_mixer, &Mixer::closed, toggle, &QAction::setChecked);
        }
        // made after the window's layout was restored, the dock takes the
        // place it had then, floating or docked; else it docks at the right
        _mixer->setFloating(false);
        if (!restoreDockWidget(_mixer)) {
            addDockWidget(Qt::RightDockWidgetArea, _mixer);
        }
        connect(_mixer, &QDockWidget::visibilityChanged, this, [this](bool shown) {
            if (!shown) {
                giveColumnWidthBack(_mixer);
            }
        });
        watchSideDock(_mixer);
    }
    const bool shownBefore = !created && _mixer->isVisible();
    if (visible) {
        keepColumnWidth(_mixer);
    }
    const bool scoreHadKeys = scoreViewHasKeys();
    reDisplayDockWidget(_mixer, visible);
    keepKeysWithScore(scoreHadKeys);
    if (toggle) {
        toggle->setChecked(visible);
    }
    _mixer->setScore(cs);
    if (visible && !shownBefore) {
        tabWhenCrowded(_mixer, _mixer->heightWithStripsWhole(), heightBefore);
    }
    if (visible) {
        // the strips whole: the docks above and below give way
        fitDockOnFirstShow(_mixer, true);
    }
}

void Cantovia::mixerPreferencesChanged(bool showMidiControls)
{
    if (_mixer) {
        _mixer->midiPrefsChanged(showMidiControls);
    }
}

void Cantovia::editInPianoroll(Staff* staff, Position* p)
{
    if (!_pianorollEditor) {
        _pianorollEditor = new PianorollEditor(this);
    }
    _pianorollEditor->setScore(staff->score());
    _pianorollEditor->setStaff(staff);
    _pianorollEditor->show();
    _pianorollEditor->focusOnPosition(p);
}

void Cantovia::editInDrumroll(Staff* staff)
{
    if (!_drumrollEditor) {
        _drumrollEditor = new DrumrollEditor;
    }
    // shown first, so that the view opens on the notes at its real size
    _drumrollEditor->show();
    _drumrollEditor->setStaff(staff);
}

void Cantovia::editRaster()
{
    if (!_editRasterDialog) {
        _editRasterDialog = new EditRaster(this);
    }
    _editRasterDialog->exec();
}

}  // namespace Cv
