// Which widget of the preference dialog edits which key, and what the
// widgets show and store where a key is more than one widget's value:
// program start, MusicXML breaks, score migration, the import style, the
// interface font, the default zoom and the page orientation.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "core/canzo.h"
#include "canzo/prefs/preferencedialogtest.h"
#include "controls/radiobuttongroupbox.h"

namespace tst_preferencebindings {

using namespace Cv;
using CvTest::PreferenceDialogTest;

using PreferenceBindings = PreferenceDialogTest;

// One expected pairing of a stored key with a widget that edits it. Neither field is unique within
// a table: a key has one row for each widget that takes part in it, and exportAllLayouts fills two
// rows because it works on two keys.
struct Binding {
    const char* key;
    const char* widget;  // object name; empty for the item's own hidden box
};

// Row order is part of the expectation, since rows are matched to the dialog's items by index. A
// key with several widgets takes several rows: sessionStart has four, one for each radio button,
// and exportBreaks also has four, the first of them for exportAllLayouts. That gives 65 rows, and
// an item added, removed or moved in the dialog needs the same change here.
const Binding generalBindings[] = {
    { "application/autosave/autosaveTime", "autoSaveTime" },
    { "application/autosave/useAutosave", "autoSave" },
    { "application/paths/instrumentList1", "instrumentList1" },
    { "application/paths/instrumentList2", "instrumentList2" },
    { "application/paths/scoreOrderList1", "scoreOrderList1" },
    { "application/paths/scoreOrderList2", "scoreOrderList2" },
    { "application/paths/myImages", "myImages" },
    { "application/paths/myPlugins", "myPlugins" },
    { "application/paths/myScores", "myScores" },
    { "application/paths/mySoundfonts", "mySoundfonts" },
    { "application/paths/myStyles", "myStyles" },
    { "application/paths/myTemplates", "myTemplates" },
    { "application/paths/myExtensions", "myExtensions" },
    { "application/startup/startScore", "sessionScore" },
    { "export/pdf/dpi", "exportPdfDpi" },
    { "export/png/resolution", "pngResolution" },
    { "export/png/useTransparency", "pngTransparent" },
    { "import/musicXML/importBreaks", "importBreaks" },
    { "import/musicXML/importLayout", "importLayout" },
    { "import/compatibility/apply_brisa_for_xml", "applyDefaultTypeFaceToImportedScores" },
    { "io/midi/advanceOnRelease", "advanceOnRelease" },
    { "io/midi/enableInput", "enableMidiInput" },
    { "io/midi/expandRepeats", "expandRepeats" },
    { "export/audio/normalize", "normalize" },
    { "io/midi/exportRPNs", "exportRPNs" },
    { "io/midi/realtimeDelay", "realtimeDelay" },
    { "io/midi/useRemoteControl", "rcGroup" },
    { "io/osc/portNumber", "oscPort" },
    { "io/osc/useRemoteControl", "oscServer" },
    { "score/chord/playOnAddNote", "playChordOnAddNote" },
    { "score/harmony/play/onedit", "playHarmonyOnEdit" },
    { "score/note/defaultPlayDuration", "defaultPlayDuration" },
    { "score/note/playOnClick", "playNotes" },
    { "ui/application/startup/checkUpdate", "checkUpdateStartup" },
    { "ui/application/startup/showNavigator", "navigatorShow" },
    { "ui/application/startup/showPlayPanel", "playPanelShow" },
    { "ui/application/startup/showSplashScreen", "showSplashScreen" },
    { "ui/application/startup/showStartCenter", "showStartcenter" },
    { "ui/application/startup/showTours", "showTours" },
    { "application/telemetry/allowed", "collectTelemetry" },
    { "io/jack/timebaseMaster", "becomeTimebaseMaster" },
    { "io/jack/rememberLastConnections", "rememberLastMidiConnections" },
    { "score/note/warnPitchRange", "warnPitchRange" },
    { "import/overture/charset", "importCharsetListOve" },
    { "import/guitarpro/charset", "importCharsetListGP" },
    { "export/audio/sampleRate", "exportAudioSampleRate" },
    { "export/mp3/bitRate", "exportMp3BitRate" },
    { "score/style/defaultStyleFile", "defaultStyle" },
    { "score/style/partStyleFile", "partStyle" },
    { "import/style/styleFile", "importStyleFile" },
    { "io/midi/showControlsInMixer", "showMidiControls" },
    { "ui/canvas/scroll/verticalOrientation", "pageVertical" },
    { "io/midi/shortestNote", "shortestNote" },
    { "import/compatibility/do_not_ask_me_again", "scoreMigrationEnabled" },
    { "import/compatibility/do_not_ask_me_again_xml", "" },
    { "ui/application/language", "language" },
    { "application/startup/sessionStart", "lastSession" },
    { "application/startup/sessionStart", "newSession" },
    { "application/startup/sessionStart", "scoreSession" },
    { "application/startup/sessionStart", "emptySession" },
    { "export/musicXML/exportLayout", "exportAllLayouts" },
    { "export/musicXML/exportBreaks", "exportAllLayouts" },
    { "export/musicXML/exportBreaks", "exportAllBreaks" },
    { "export/musicXML/exportBreaks", "exportManualBreaks" },
    { "export/musicXML/exportBreaks", "exportNoBreaks" },
};

// Here a choice between colour and wallpaper is bound through its colour button alone; the
// wallpaper radio button of the pair has no row. With 19 rows, this table too must keep the order
// of the dialog's items.
const Binding uiBindings[] = {
    { "ui/canvas/background/useColor", "bgColorButton" },
    { "ui/canvas/background/color", "bgColorLabel" },
    { "ui/canvas/foreground/useColor", "fgColorButton" },
    { "ui/canvas/foreground/useColorInPalettes", "fgUseColorInPalettes" },
    { "ui/canvas/foreground/color", "fgColorLabel" },
    { "ui/canvas/background/wallpaper", "bgWallpaper" },
    { "ui/canvas/foreground/wallpaper", "fgWallpaper" },
    { "ui/canvas/zoomDefaultType", "zoomDefaultType" },
    { "ui/canvas/zoomDefaultLevel", "zoomDefaultLevel" },
    { "ui/canvas/zoomPrecisionKeyboard", "zoomPrecisionKeyboard" },
    { "ui/canvas/zoomPrecisionMouse", "zoomPrecisionMouse" },
    { "ui/canvas/misc/antialiasedDrawing", "drawAntialiased" },
    { "ui/canvas/scroll/limitScrollArea", "limitScrollArea" },
    { "ui/canvas/misc/selectionProximity", "proximity" },
    { "ui/theme/iconWidth", "iconWidth" },
    { "ui/theme/iconHeight", "iconHeight" },
    { "ui/theme/fontFamily", "fontFamily" },
    { "ui/theme/fontSize", "fontSize" },
    { "ui/application/globalStyle", "styleName" },
};

// The portAudio device key is listed twice, for the API box and for the device box, so these 15
// rows name only 14 different keys. Code that collects values by key name must expect that.
const Binding audioBindings[] = {
    { "io/alsa/useAlsaAudio", "alsaDriver" },
    { "io/jack/useJackAudio", "useJackAudio" },
    { "io/portAudio/usePortAudio", "portaudioDriver" },
    { "io/pulseAudio/usePulseAudio", "pulseaudioDriver" },
    { "io/jack/useJackMIDI", "useJackMidi" },
    { "io/jack/useJackTransport", "useJackTransport" },
    { "io/alsa/device", "alsaDevice" },
    { "io/alsa/sampleRate", "alsaSampleRate" },
    { "io/alsa/periodSize", "alsaPeriodSize" },
    { "io/alsa/fragments", "alsaFragments" },
    { "io/portAudio/device", "portaudioApi" },
    { "io/portAudio/device", "portaudioDevice" },
    { "io/portMidi/inputDevice", "portMidiInput" },
    { "io/portMidi/outputDevice", "portMidiOutput" },
    { "io/portMidi/outputLatencyMilliseconds", "portMidiOutputLatencyMilliseconds" },
};

// Taking the table as a reference to an array lets the compiler deduce N, so a row added to a
// table is counted without a separate constant. A fatal assertion in here leaves only this helper;
// the calling test goes on with its next group.
template<size_t N>
void expectBindings(const std::vector<PreferenceItem*>& items, const Binding (&table)[N], PreferenceDialog* d)
{
    // The sizes must agree before the loop starts, because items are indexed up to N and a shorter
    // list would be read past its end.
    ASSERT_EQ(items.size(), N);
    for (size_t i = 0; i < N; ++i) {
        // One item missing in the middle shifts the rows after it, so the first index reported
        // here is the place to look.
        EXPECT_EQ(items[i]->name(), table[i].key) << i;
        QWidget* w = items[i]->editor();
        // Fatal, because the two checks below use the pointer.
        ASSERT_NE(w, nullptr) << table[i].key;
        EXPECT_EQ(w->objectName(), table[i].widget) << table[i].key;
        // the form's widgets belong to the dialog; only the hidden box is the item's own
        EXPECT_EQ(d->isAncestorOf(w), *table[i].widget != '\0') << table[i].key;
    }
}

// Compares the items with the three tables, then checks that binding alone changes nothing: no
// item may count as modified before the user has touched a widget.
TEST_F(PreferenceBindings, EveryOpeningBindsTheThreeGroupsInTableOrder)
{
    PreferenceDialog* d = open();
    expectBindings(d->generalItems(), generalBindings, d);
    expectBindings(d->userInterfaceItems(), uiBindings, d);
    expectBindings(d->audioItems(), audioBindings, d);
    // The groups are walked through pointers, which avoids copying the vectors into the
    // initializer list.
    for (const auto* group : { &d->generalItems(), &d->userInterfaceItems(), &d->audioItems() }) {
        for (PreferenceItem* item : *group) {
            EXPECT_FALSE(item->isModified()) << qPrintable(item->name()) << " right after loading";
        }
    }
    press(d, QDialogButtonBox::Cancel);
    // a second opening makes new items, as many
    PreferenceDialog* again = open();
    // The sum is 65 general, 19 interface and 15 audio rows. If items of the first opening were
    // kept, the lists would grow beyond 99.
    EXPECT_EQ(again->generalItems().size() + again->userInterfaceItems().size() + again->audioItems().size(), 99u);
    // The first opening was cancelled and nothing was edited since, so there must be nothing to
    // apply.
    EXPECT_FALSE(button(again, QDialogButtonBox::Apply)->isEnabled());
}

// Four items share one key here, and applying them in turn must not let an unchecked button
// overwrite the choice. The test starts from StartScore, whose button has to give way to another.
TEST_F(PreferenceBindings, ProgramStartIsStoredByTheCheckedButtonAlone)
{
    preferences.setCustomPreference("application/startup/sessionStart", SessionStart::StartScore);
    PreferenceDialog* d = open();
    EXPECT_TRUE(d->scoreSession->isChecked());
    for (QRadioButton* b : { d->emptySession, d->lastSession, d->newSession }) {
        EXPECT_FALSE(b->isChecked()) << qPrintable(b->objectName());
    }
    // A real click also makes the previously checked button go off, so two of the four widgets
    // change while just one value may be stored.
    QTest::mouseClick(d->newSession, Qt::LeftButton);
    EXPECT_TRUE(button(d, QDialogButtonBox::Apply)->isEnabled());
    press(d, QDialogButtonBox::Apply);
    // the unchecked start-score button comes after the new-score one and stores nothing
    EXPECT_EQ(preferences.sessionStart(), SessionStart::NewScore);
    // The value must still carry the enum's own meta type; a plain number or string in its place
    // would show up here even if it converted to the right choice.
    EXPECT_EQ(preferences.get("application/startup/sessionStart").userType(), qMetaTypeId<SessionStart>());
    preferences.init(false);
    EXPECT_EQ(preferences.sessionStart(), SessionStart::NewScore) << "read back from the settings file";
}

// The layout key and the breaks key are shown by one set of four radio buttons, and this covers
// both directions: which button is checked for a stored pair, and which pair is stored for a
// button.
TEST_F(PreferenceBindings, AllLayoutsLeavesTheBreakButtonsAndManualBreaksStoresBothKeys)
{
    // NoBreaks is stored on purpose together with the layout flag. The flag has to win, so
    // exportNoBreaks stays unchecked although its own value is the stored one.
    preferences.setCustomPreference("export/musicXML/exportBreaks", MusicxmlExportBreaks::NoBreaks);
    preferences.setPreference("export/musicXML/exportLayout", true);
    PreferenceDialog* d = open();
    EXPECT_TRUE(d->exportAllLayouts->isChecked());
    for (QRadioButton* b : { d->exportAllBreaks, d->exportManualBreaks, d->exportNoBreaks }) {
        EXPECT_FALSE(b->isChecked()) << qPrintable(b->objectName());
    }
    QTest::mouseClick(d->exportManualBreaks, Qt::LeftButton);
    press(d, QDialogButtonBox::Ok);
    // Choosing one of the break buttons has to clear the layout flag as well; left true, it would
    // bring exportAllLayouts back at the next opening.
    EXPECT_FALSE(preferences.getBool("export/musicXML/exportLayout"));
    EXPECT_EQ(preferences.musicxmlExportBreaks(), MusicxmlExportBreaks::ManualBreaks);

    // and back: all layouts stores the layout key and all breaks
    d = open();
    EXPECT_TRUE(d->exportManualBreaks->isChecked());
    QTest::mouseClick(d->exportAllLayouts, Qt::LeftButton);
    press(d, QDialogButtonBox::Ok);
    EXPECT_TRUE(preferences.getBool("export/musicXML/exportLayout"));
    EXPECT_EQ(preferences.musicxmlExportBreaks(), MusicxmlExportBreaks::AllBreaks);
}

// The migration box shows the reverse of its key: do_not_ask_me_again = true gives an unchecked
// box, and checking it stores false. The typeface box depends on two keys and is checked only if
// apply_brisa_for_xml and do_not_ask_me_again_xml are both true.
TEST_F(PreferenceBindings, MigrationAndTypefaceBoxesShowTheirQuestionsAnswers)
{
    preferences.setPreference("import/compatibility/do_not_ask_me_again", true);
    preferences.setPreference("import/compatibility/apply_brisa_for_xml", true);
    preferences.setPreference("import/compatibility/do_not_ask_me_again_xml", false);
    PreferenceDialog* d = open();
    EXPECT_FALSE(d->scoreMigrationEnabled->isChecked());
    // the typeface is only applied once the question is not asked any more
    EXPECT_FALSE(d->applyDefaultTypeFaceToImportedScores->isChecked());
    // The typeface box is off while its key is true, yet that difference comes from loading and
    // must not count as an edit.
    EXPECT_FALSE(button(d, QDialogButtonBox::Apply)->isEnabled());

    d->scoreMigrationEnabled->setChecked(true);
    d->applyDefaultTypeFaceToImportedScores->setChecked(true);
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(preferences.getBool("import/compatibility/do_not_ask_me_again"));
    EXPECT_TRUE(preferences.getBool("import/compatibility/apply_brisa_for_xml"));

    // Only this second key changes between the two halves for the typeface; with both keys true
    // the box now opens checked.
    preferences.setPreference("import/compatibility/do_not_ask_me_again_xml", true);
    d = open();
    EXPECT_TRUE(d->scoreMigrationEnabled->isChecked());
    EXPECT_TRUE(d->applyDefaultTypeFaceToImportedScores->isChecked());
    d->applyDefaultTypeFaceToImportedScores->setChecked(false);
    press(d, QDialogButtonBox::Ok);
    EXPECT_FALSE(preferences.getBool("import/compatibility/apply_brisa_for_xml"));
}

// The path field and the pair of radio buttons decide together what is stored. Both cases type the
// same path, so the outcome can differ only through the button.
TEST_F(PreferenceBindings, ImportStylePathIsStoredOnlyWithTheFileButton)
{
    const struct {
        bool useFile;
        const char* stored;
    } cases[] = { { true, "/styles/imported.cvs" }, { false, "" } };
    for (const auto& c : cases) {
        // Resets what the case before has stored, so that each one opens with the built-in button
        // checked.
        preferences.setPreference("import/style/styleFile", "");
        PreferenceDialog* d = open();
        EXPECT_TRUE(d->useImportBuiltinStyle->isChecked());
        EXPECT_FALSE(d->useImportStyleFile->isChecked());
        EXPECT_EQ(d->importStyleFile->text(), "");
        (c.useFile ? d->useImportStyleFile : d->useImportBuiltinStyle)->setChecked(true);
        d->importStyleFile->setText("/styles/imported.cvs");
        press(d, QDialogButtonBox::Ok);
        EXPECT_EQ(preferences.getString("import/style/styleFile"), c.stored) << c.useFile;
    }
    // The opposite direction: a stored path alone is enough to select the file button, as no
    // separate key records which button was chosen.
    preferences.setPreference("import/style/styleFile", "/styles/imported.cvs");
    PreferenceDialog* d = open();
    EXPECT_TRUE(d->useImportStyleFile->isChecked());
    EXPECT_FALSE(d->useImportBuiltinStyle->isChecked());
    EXPECT_EQ(d->importStyleFile->text(), "/styles/imported.cvs");
}

// A font named in the settings may not be installed. The box must show it all the same, or the
// dialog would present another family as the current one.
TEST_F(PreferenceBindings, UnknownFontFamilyIsAppendedAndShown)
{
    const QString family = "Cantovia Missing Family";
    preferences.setPreference("ui/theme/fontFamily", family);
    PreferenceDialog* d = open();
    EXPECT_EQ(d->fontFamily->currentText(), family);
    // An exact, case-sensitive match at index count - 1 shows that the name was added at the end
    // and did not match an earlier entry.
    EXPECT_EQ(d->fontFamily->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive),
              d->fontFamily->count() - 1);
    press(d, QDialogButtonBox::Cancel);
    // a second opening finds it and adds no copy
    const int count = d->fontFamily->count();
    // The result is not needed: the dialog pointer from the first opening stays in use, since
    // reopening shows the same dialog with its font box already extended.
    open();
    EXPECT_EQ(d->fontFamily->count(), count);
    EXPECT_EQ(d->fontFamily->currentText(), family);
}

// Disabling the level must not lose it: the stored 150 is still displayed while the box is
// disabled, and is there again when the type changes.
TEST_F(PreferenceBindings, WholePageZoomDisablesTheLevel)
{
    preferences.setPreference("ui/canvas/zoomDefaultType", 2);
    preferences.setPreference("ui/canvas/zoomDefaultLevel", 150);
    PreferenceDialog* d = open();
    EXPECT_EQ(d->zoomDefaultType->currentText(), "Whole Page");
    EXPECT_FALSE(d->zoomDefaultLevel->isEnabled());
    EXPECT_EQ(d->zoomDefaultLevel->value(), 150);
    // Entry 0 makes the level editable again, and the new type and the new level are then stored
    // by the same Ok.
    d->zoomDefaultType->setCurrentIndex(0);
    d->zoomDefaultLevel->setValue(175);
    press(d, QDialogButtonBox::Ok);
    EXPECT_EQ(preferences.getInt("ui/canvas/zoomDefaultType"), 0);
    EXPECT_EQ(preferences.getInt("ui/canvas/zoomDefaultLevel"), 175);
}

// The running program's orientation flag, not the settings key, decides which button is checked.
TEST_F(PreferenceBindings, PageOrientationShowsTheEnginesNotTheStoredKey)
{
    // The flag is static and outlives the test, so it is put back at the end. The checks in
    // between are non-fatal and let the function reach that line.
    const bool saved = Canzo::_verticalOrientation;
    for (bool vertical : { true, false }) {
        // Key and flag are set to opposite values in both rounds. With equal ones the test could
        // not tell which of them the dialog reads.
        preferences.setPreference("ui/canvas/scroll/verticalOrientation", !vertical);
        Canzo::_verticalOrientation = vertical;
        PreferenceDialog* d = open();
        EXPECT_EQ(d->pageVertical->isChecked(), vertical);
        EXPECT_EQ(d->pageHorizontal->isChecked(), !vertical);
        press(d, QDialogButtonBox::Cancel);
    }
    Canzo::_verticalOrientation = saved;
}

// Reset reloads widgets from the defaults but leaves some alone. The numbers stored first, zoom
// type 2 and delay 900, give it something to change, and the wallpaper paths and the orientation
// give it something to spare.
TEST_F(PreferenceBindings, ResetKeepsTheWallpapersAndTheOrientation)
{
    const bool saved = Canzo::_verticalOrientation;
    Canzo::_verticalOrientation = true;
    preferences.setPreference("ui/canvas/background/wallpaper", path("bg.png"));
    preferences.setPreference("ui/canvas/foreground/wallpaper", path("fg.png"));
    preferences.setPreference("ui/canvas/zoomDefaultType", 2);
    preferences.setPreference("io/midi/realtimeDelay", 900);
    PreferenceDialog* d = open();
    // The typed text differs from the stored bg.png, so finding it after the reset means that the
    // field was neither set to its default nor reloaded from its key.
    d->bgWallpaper->setText(path("typed.png"));
    QTest::mouseClick(d->resetToDefault, Qt::LeftButton);
    // loaded from the defaults
    EXPECT_EQ(d->realtimeDelay->value(), preferences.defaultValue("io/midi/realtimeDelay").toInt());
    EXPECT_EQ(d->zoomDefaultType->currentIndex(), preferences.defaultValue("ui/canvas/zoomDefaultType").toInt());
    // not loaded at all
    EXPECT_EQ(d->bgWallpaper->text(), path("typed.png"));
    EXPECT_EQ(d->fgWallpaper->text(), path("fg.png"));
    EXPECT_TRUE(d->pageVertical->isChecked());
    press(d, QDialogButtonBox::Cancel);
    Canzo::_verticalOrientation = saved;
}

// Calling apply() on an audio item must leave its key as it was, with one exception. The test
// edits widgets of several kinds, applies the items directly instead of through the dialog's
// buttons, and compares the keys with a snapshot.
TEST_F(PreferenceBindings, AudioItemsStoreNothingThemselves)
{
    PreferenceDialog* d = open();
    std::map<QString, QVariant> before;
    for (PreferenceItem* item : d->audioItems()) {
        before[item->name()] = preferences.get(item->name());
    }
    d->alsaDriver->setChecked(!d->alsaDriver->isChecked());
    d->useJackTransport->setChecked(!d->useJackTransport->isChecked());
    d->alsaDevice->setText("hw:7");
    // Steps to the next entry and wraps at the end, so with four entries index 3 goes to 0. The
    // box needs at least one entry, as the count is the divisor.
    d->alsaSampleRate->setCurrentIndex((d->alsaSampleRate->currentIndex() + 1) % d->alsaSampleRate->count());
    d->alsaFragments->setValue(d->alsaFragments->value() + 1);
    // The devices found depend on the machine, so the test brings its own entry; being appended,
    // it sits at count - 1.
    d->portMidiInput->addItem("Some Keyboard");
    d->portMidiInput->setCurrentIndex(d->portMidiInput->count() - 1);
    d->portMidiOutputLatencyMilliseconds->setValue(d->portMidiOutputLatencyMilliseconds->value() + 3);
    for (PreferenceItem* item : d->audioItems()) {
        item->apply();
    }
    // A second loop, run after all the items were applied, also catches an item that writes to the
    // key of an earlier one.
    for (PreferenceItem* item : d->audioItems()) {
        // The expected number is read from the spin box rather than computed as old value plus 3,
        // which stays right if the box limits the value to its maximum.
        if (item->name() == "io/portMidi/outputLatencyMilliseconds") {
            // the one audio item that stores by itself
            EXPECT_EQ(preferences.getInt(item->name()), d->portMidiOutputLatencyMilliseconds->value());
        } else {
            EXPECT_EQ(preferences.get(item->name()), before[item->name()]) << qPrintable(item->name());
        }
    }
    press(d, QDialogButtonBox::Cancel);
}

}  // namespace tst_preferencebindings
