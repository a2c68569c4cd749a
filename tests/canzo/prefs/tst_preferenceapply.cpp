// Applying the preference dialog: when Apply is enabled, what OK, Apply and
// Cancel store, the user-interface refresh with the workspace, the autosave
// timer, and the audio step that writes the driver keys and restarts the
// sequencer's driver (a PulseAudio server with a null sink; a driver that
// records its initialisations for JACK).

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>

#include "audio/pulseserver.h"
#include "audio/seqdoubles.h"
#include "playback/cantoviaplaybackhost.h"
#include "canzo/prefs/preferencedialogtest.h"
#include "canzo/workspace/workspacetest.h"
#include "driver.h"
#include "controls/radiobuttongroupbox.h"
#include "seq.h"
#include "shortcut.h"
#include "workspace/workspacesmanager.h"

namespace tst_preferenceapply {

using namespace Cv;
using CvTest::PreferenceDialogTest;

using PreferenceApply = PreferenceDialogTest;

// The settings file as the next start reads it.
QVariant fileValue(const QString& key)
{
    // Opens the file by its name in INI format, apart from the preferences object, so defaults
    // held there do not show. A missing key gives an invalid QVariant, which toInt() reads as 0
    // and toString() as an empty string.
    QSettings file(preferences.settings()->fileName(), QSettings::IniFormat);
    return file.value(key);
}

bool fileHas(const QString& key)
{
    // Tells a key that was never written from one stored with its default value; fileValue()
    // followed by toInt() or toBool() cannot separate a missing key from 0 or false.
    QSettings file(preferences.settings()->fileName(), QSettings::IniFormat);
    return file.contains(key);
}

TEST_F(PreferenceApply, ChangingValuesBackDisablesApplyAgain)
{
    PreferenceDialog* d = open();
    QPushButton* apply = button(d, QDialogButtonBox::Apply);
    const int width = d->iconWidth->value();
    const int delay = d->realtimeDelay->value();
    const bool jackTransport = d->useJackTransport->isChecked();

    // one item of each group
    d->iconWidth->setValue(width + 2);
    d->realtimeDelay->setValue(delay + 10);
    d->useJackTransport->setChecked(!jackTransport);
    EXPECT_TRUE(apply->isEnabled());
    d->iconWidth->setValue(width);
    d->realtimeDelay->setValue(delay);
    EXPECT_TRUE(apply->isEnabled()) << "the transport switch is still changed";
    d->useJackTransport->setChecked(jackTransport);
    EXPECT_FALSE(apply->isEnabled());

    // a value changed twice is one modification
    d->realtimeDelay->setValue(delay + 10);
    // If the second change were recorded as another modification, the one return to the start
    // would leave an entry behind and Apply would stay enabled.
    d->realtimeDelay->setValue(delay + 20);
    d->realtimeDelay->setValue(delay);
    EXPECT_FALSE(apply->isEnabled());
}

TEST_F(PreferenceApply, OkWithNothingPendingAndCancelStoreNothing)
{
    // Each key belongs to a control that is changed before Cancel below. The check is on presence
    // in the file, so writing back an unchanged default would fail it too.
    const char* const keys[] = { "io/midi/realtimeDelay", "ui/theme/iconWidth", "io/alsa/fragments",
                                 "application/startup/sessionStart", "export/musicXML/exportBreaks",
                                 "io/midi/shortestNote", "import/overture/charset" };
    PreferenceDialog* d = open();
    QSignalSpy changed(d, &PreferenceDialog::preferencesChanged);
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(d->isVisible());
    EXPECT_EQ(changed.count(), 0);
    for (const char* key : keys) {
        EXPECT_FALSE(fileHas(key)) << key;
    }

    d = open();
    d->realtimeDelay->setValue(d->realtimeDelay->value() + 50);
    d->iconWidth->setValue(d->iconWidth->value() + 1);
    d->alsaFragments->setValue(d->alsaFragments->value() + 1);
    d->newSession->setChecked(true);
    d->exportNoBreaks->setChecked(true);
    d->shortestNote->setCurrentIndex(5);
    d->importCharsetListOve->setCurrentIndex(1);
    press(d, QDialogButtonBox::Cancel);
    EXPECT_EQ(changed.count(), 0);
    for (const char* key : keys) {
        EXPECT_FALSE(fileHas(key)) << key;
    }
    EXPECT_EQ(preferences.getInt("io/midi/realtimeDelay"), 750);
}

TEST_F(PreferenceApply, ApplyShowsApplyingWhileItWorksThenStoresAndResets)
{
    PreferenceDialog* d = open();
    QPushButton* apply = button(d, QDialogButtonBox::Apply);
    QString textDuring;
    // Starts as true, the opposite of what is expected, so the test also fails if the signal never
    // comes.
    bool enabledDuring = true;
    // The lambda runs inside the emit, on the same thread, and so sees the button as it is while
    // the dialog is still applying. It holds references to locals of this test, so presses belong
    // inside this body.
    QObject::connect(d, &PreferenceDialog::preferencesChanged, d, [&]() {
        textDuring = apply->text();
        enabledDuring = apply->isEnabled();
    });
    d->realtimeDelay->setValue(500);
    d->autoSave->setChecked(true);
    d->autoSaveTime->setValue(3);
    d->exportPdfDpi->setValue(450);
    press(d, QDialogButtonBox::Apply);

    EXPECT_EQ(textDuring, "Applying…");
    EXPECT_FALSE(enabledDuring);
    EXPECT_EQ(apply->text(), "Apply");
    EXPECT_FALSE(apply->isEnabled());
    EXPECT_TRUE(d->isVisible()) << "Apply keeps the dialog open";
    EXPECT_EQ(fileValue("io/midi/realtimeDelay").toInt(), 500);
    EXPECT_EQ(fileValue("export/pdf/dpi").toInt(), 450);
    EXPECT_EQ(fileValue("application/autosave/autosaveTime").toInt(), 3);
    ASSERT_NE(window->autoSaveTimer(), nullptr);
    EXPECT_TRUE(window->autoSaveTimer()->isActive());
    // The preference counts minutes and QTimer milliseconds: 3 gives 180000.
    EXPECT_EQ(window->autoSaveTimer()->interval(), 3 * 60000);
    // The containers are taken by address so that none is copied, and all three must have the same
    // type for the list to compile. After Apply no item in them may still differ from its
    // baseline.
    for (const auto* group : { &d->generalItems(), &d->userInterfaceItems(), &d->audioItems() }) {
        for (PreferenceItem* item : *group) {
            EXPECT_FALSE(item->isModified()) << qPrintable(item->name());
        }
    }
    // the applied value is the new baseline: going back is a change
    d->realtimeDelay->setValue(750);
    EXPECT_TRUE(apply->isEnabled());
    d->realtimeDelay->setValue(500);
    EXPECT_FALSE(apply->isEnabled()) << "nothing was left in the modified lists";

    d->autoSave->setChecked(false);
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(window->autoSaveTimer()->isActive());
}

TEST_F(PreferenceApply, OnlyUserInterfaceChangesRenewTheInterface)
{
    PreferenceDialog* d = open();
    // Both spies count over all three rounds, so each round expects one more preferencesChanged,
    // while workspacesChanged stays one behind because the first round does not cause it.
    QSignalSpy changed(d, &PreferenceDialog::preferencesChanged);
    QSignalSpy workspaces(window.get(), &Cantovia::workspacesChanged);

    d->realtimeDelay->setValue(d->realtimeDelay->value() + 5);
    press(d, QDialogButtonBox::Apply);
    // A missing signal ends the test here, before at(0) reads an argument list that is not there.
    ASSERT_EQ(changed.count(), 1);
    EXPECT_EQ(changed.at(0).at(0).toBool(), false);
    EXPECT_EQ(changed.at(0).at(1).toBool(), false);
    EXPECT_EQ(workspaces.count(), 0);

    // Only the second argument turns true with a user-interface item, and it is this case in which
    // workspacesChanged follows.
    d->iconWidth->setValue(d->iconWidth->value() + 1);
    press(d, QDialogButtonBox::Apply);
    ASSERT_EQ(changed.count(), 2);
    EXPECT_EQ(changed.at(1).at(0).toBool(), false);
    EXPECT_EQ(changed.at(1).at(1).toBool(), true);
    EXPECT_EQ(workspaces.count(), 1);

    // a key of the advanced list that begins with "ui"
    QCheckBox* uiBox = nullptr;
    // Takes the first check box whose key starts with ui. Toggling it is a change from either
    // state, so its default does not matter.
    for (PreferenceItem* item : d->advancedPreferences()->preferenceItems()) {
        if (item->name().startsWith("ui") && qobject_cast<QCheckBox*>(item->editor())) {
            uiBox = qobject_cast<QCheckBox*>(item->editor());
            break;
        }
    }
    ASSERT_NE(uiBox, nullptr);
    uiBox->setChecked(!uiBox->isChecked());
    press(d, QDialogButtonBox::Apply);
    ASSERT_EQ(changed.count(), 3);
    EXPECT_EQ(changed.at(2).at(1).toBool(), true);
    EXPECT_EQ(workspaces.count(), 2);
}

// A current workspace, saved when the interface changes.
class PreferenceApplyWorkspace : public CvTest::WorkspaceTest
{
};

TEST_F(PreferenceApplyWorkspace, UserInterfaceChangeStoresAndSavesTheCurrentWorkspace)
{
    preferences.setPreference("application/workspace", "Advanced");
    startWorkspaces();
    Workspace* current = WorkspacesManager::currentWorkspace();
    ASSERT_NE(current, nullptr);
    // Puts a wrong id into the store, so finding the current workspace's own id there later shows
    // that applying wrote it.
    preferences.setPreference("application/workspace", "elsewhere");
    const QString guiState = globalFile("guistate.xml");
    // With both files gone, finding either one afterwards proves that it was written after this
    // point and not left from startup.
    QFile::remove(guiState);
    QFile::remove(userFile(current->name()));

    QAction* a = Workspace::findActionFromString("preference-dialog");
    ASSERT_NE(a, nullptr);
    a->trigger();
    PreferenceDialog* d = window->preferenceDialog();
    ASSERT_NE(d, nullptr);
    d->proximity->setValue(d->proximity->value() + 1);
    QTest::mouseClick(d->buttonBox->button(QDialogButtonBox::Ok), Qt::LeftButton);
    EXPECT_EQ(preferences.getString("application/workspace"), current->id());
    EXPECT_TRUE(QFile::exists(guiState) || QFile::exists(userFile(current->name())))
        << "the workspace or its global state was written";
}

TEST_F(PreferenceApply, AppliedShortcutEditsMarkTheTableEvenWhenNothingDiffers)
{
    // Shortcut::dirty is static and outlives the dialog and the test, so it is cleared first and
    // again at the end.
    Shortcut::dirty = false;
    PreferenceDialog* d = open();
    // the working copies start equal to the table; a reset edits them all
    QTest::mouseClick(d->resetToDefault, Qt::LeftButton);
    // This first reset is thrown away with Cancel. The second one, after opening again, must still
    // count as an edit.
    press(d, QDialogButtonBox::Cancel);
    d = open();
    QTest::mouseClick(d->resetToDefault, Qt::LeftButton);
    ASSERT_TRUE(d->shortcutsWereEdited());
    press(d, QDialogButtonBox::Ok);
    EXPECT_TRUE(Shortcut::dirty);
    EXPECT_FALSE(d->shortcutsWereEdited());
    Shortcut::dirty = false;
}

// A driver that records how it was initialised and started.
class RecordingDriver : public CvTest::FakeDriver
{
public:
    explicit RecordingDriver(Seq* s) : CvTest::FakeDriver(s) {}
    // Succeeds without touching a device, so the sequencer can go on to start. The argument is
    // kept in call order for the tests to compare.
    bool init(bool hotPlug) override
    {
        inits.push_back(hotPlug);
        return true;
    }
    bool start(bool hotPlug) override
    {
        starts.push_back(hotPlug);
        return true;
    }
    std::vector<bool> inits;
    std::vector<bool> starts;
};

// The dialog with the window's sequencer; the drivers follow the store.
class PreferenceAudio : public PreferenceDialogTest
{
protected:
    void SetUp() override
    {
        // The base fixture comes first. playbackHost and seq are globals that are pointed at this
        // fixture's own objects, and the former host is kept to be put back.
        PreferenceDialogTest::SetUp();
        previousHost = playbackHost;
        playbackHost = &host;
        seq = &sequencer;
    }
    void TearDown() override
    {
        // The sequencer exits while the host is still installed and before the base fixture is
        // torn down; then the globals are released before the members they point to are destroyed.
        sequencer.exit();
        seq = nullptr;
        playbackHost = previousHost;
        PreferenceDialogTest::TearDown();
    }
    // Writes the store only; a driver follows when the engine is restarted or the dialog is
    // applied. PortAudio is off in every combination.
    static void useDrivers(bool pulse, bool alsa, bool jackAudio, bool jackMidi)
    {
        preferences.setPreference("io/pulseAudio/usePulseAudio", pulse);
        preferences.setPreference("io/portAudio/usePortAudio", false);
        preferences.setPreference("io/alsa/useAlsaAudio", alsa);
        preferences.setPreference("io/jack/useJackAudio", jackAudio);
        preferences.setPreference("io/jack/useJackMIDI", jackMidi);
    }
    RecordingDriver* useRecordingDriver()
    {
        auto driver = new RecordingDriver(&sequencer);
        sequencer.setDriver(driver);
        sequencer.init(false);
        // init(false) above may already have recorded calls. Clearing them leaves just what the
        // dialog causes later, which is what the tests compare.
        driver->inits.clear();
        driver->starts.clear();
        return driver;
    }

    // Declared before the sequencer and therefore destroyed after it.
    CantoviaPlaybackHost host;
    PlaybackHost* previousHost = nullptr;
    Seq sequencer;
};

// Waits for the server's list of playing streams to be empty or not.
bool waitForStreams(const CvTest::PulseServer& server, bool playing)
{
    // Polls up to 100 times with 50 ms between, about five seconds, as streams come and go
    // asynchronously. With playing true an empty list gives true != true and waiting goes on; a
    // filled one gives false != true and ends it.
    for (int i = 0; i < 100; ++i) {
        if (server.sinkInputs().trimmed().isEmpty() != playing) {
            return true;
        }
        QTest::qWait(50);
    }
    return false;
}

TEST_F(PreferenceAudio, PulseAudioToAlsaStoresTheDriverKeysAndRestarts)
{
    CvTest::PulseServer server;
    ASSERT_TRUE(server.running()) << "no PulseAudio server";
    // Has to be set before the engine starts, as the PulseAudio client library takes the server
    // address from this variable when it connects.
    qputenv("PULSE_SERVER", server.address().toUtf8());
    useDrivers(true, false, false, false);
    window->restartAudioEngine();
    ASSERT_NE(sequencer.driver(), nullptr);
    EXPECT_TRUE(pulseAudioIsUsed);
    EXPECT_TRUE(waitForStreams(server, true));

    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabIO);
    EXPECT_TRUE(d->pulseaudioDriver->isChecked());
    d->alsaDriver->setChecked(true);
    EXPECT_FALSE(d->pulseaudioDriver->isChecked());
    // a device that is not there, so ALSA does not reach the server either
    d->alsaDevice->setText("hw:99");
    d->alsaFragments->setValue(5);
    d->alsaSampleRate->setCurrentIndex(d->alsaSampleRate->findData(96000));
    d->alsaPeriodSize->setCurrentIndex(d->alsaPeriodSize->findData(512));
    press(d, QDialogButtonBox::Ok);

    EXPECT_EQ(fileValue("io/alsa/useAlsaAudio").toBool(), true);
    EXPECT_EQ(fileValue("io/pulseAudio/usePulseAudio").toBool(), false);
    EXPECT_EQ(fileValue("io/portAudio/usePortAudio").toBool(), false);
    EXPECT_EQ(fileValue("io/alsa/device").toString(), "hw:99");
    EXPECT_EQ(fileValue("io/alsa/sampleRate").toInt(), 96000);
    EXPECT_EQ(fileValue("io/alsa/periodSize").toInt(), 512);
    EXPECT_EQ(fileValue("io/alsa/fragments").toInt(), 5);
    // the PulseAudio stream went with its driver
    EXPECT_FALSE(pulseAudioIsUsed);
    EXPECT_TRUE(waitForStreams(server, false)) << qPrintable(server.sinkInputs());

    // and back: a new PulseAudio driver plays on the server again
    d = open();
    d->General->setCurrentWidget(d->tabIO);
    EXPECT_TRUE(d->alsaDriver->isChecked());
    d->pulseaudioDriver->setChecked(true);
    EXPECT_FALSE(d->alsaDriver->isChecked());
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(fileValue("io/pulseAudio/usePulseAudio").toBool(), true);
    EXPECT_TRUE(pulseAudioIsUsed);
    ASSERT_NE(sequencer.driver(), nullptr);
    EXPECT_TRUE(sequencer.isRunning());
    EXPECT_TRUE(waitForStreams(server, true));
    // The server object is local and is gone before TearDown() runs, so the driver has to leave it
    // here first.
    sequencer.exit();
    qunsetenv("PULSE_SERVER");
}

TEST_F(PreferenceAudio, NewMidiInputStoresThePortMidiKeysWithoutRestart)
{
    useDrivers(true, false, false, false);
    RecordingDriver* driver = useRecordingDriver();
    PreferenceDialog* d = open();
    // The test adds its own entry, so no MIDI device is needed. It goes last, which makes count()
    // - 1 its index.
    d->portMidiInput->addItem("Keyboard A");
    d->portMidiInput->setCurrentIndex(d->portMidiInput->count() - 1);
    EXPECT_TRUE(button(d, QDialogButtonBox::Apply)->isEnabled());
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(fileValue("io/portMidi/inputDevice").toString(), "Keyboard A");
    EXPECT_TRUE(fileHas("io/portMidi/outputDevice"));
    // The same pointer and two empty records together show that the driver was neither replaced
    // nor initialised or started again.
    EXPECT_EQ(sequencer.driver(), driver);
    EXPECT_TRUE(driver->inits.empty());
    EXPECT_TRUE(driver->starts.empty());
    EXPECT_TRUE(sequencer.isRunning());
    for (const char* key : { "io/alsa/device", "io/alsa/sampleRate", "io/alsa/fragments" }) {
        EXPECT_FALSE(fileHas(key)) << key;
    }
}

TEST_F(PreferenceAudio, JackAudioOffWithMidiOnReinitialisesJackInHotPlugMode)
{
    useDrivers(false, false, true, true);
    RecordingDriver* driver = useRecordingDriver();
    PreferenceDialog* d = open();
    d->General->setCurrentWidget(d->tabIO);
    ASSERT_TRUE(d->jackDriver->isChecked());
    ASSERT_TRUE(d->useJackMidi->isChecked());
    d->useJackAudio->setChecked(false);
    EXPECT_FALSE(d->useJackAudio->isChecked()) << "MIDI stays on, so audio may go";
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(preferences.getBool("io/jack/useJackAudio"));
    EXPECT_TRUE(preferences.getBool("io/jack/useJackMIDI"));
    EXPECT_EQ(sequencer.driver(), driver) << "the same driver, not a restart";
    // Exactly one call each, with hotPlug true. A second initialisation, or a plain one with
    // false, would make the vectors differ.
    EXPECT_EQ(driver->inits, std::vector<bool> { true });
    EXPECT_EQ(driver->starts, std::vector<bool> { true });
    EXPECT_TRUE(sequencer.isRunning());
    EXPECT_FALSE(fileHas("io/alsa/device")) << "nothing else of the drivers is stored";
}

}  // namespace tst_preferenceapply
