// The widgets of the preference dialog's ten pages: their names and kinds,
// ranges, the groups that switch their contents, the translated texts and
// the keyboard focus chain, in the dialog the Edit menu opens.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QGroupBox>
#include <QLayout>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTabWidget>

#include "controls/greendotbutton.h"
#include "canzo/prefs/preferencedialogtest.h"
#include "controls/radiobuttongroupbox.h"
#include "controls/recordbutton.h"

namespace tst_preferenceform {

using namespace Cv;
using CvTest::PreferenceDialogTest;

using PreferenceForm = PreferenceDialogTest;

// One expected object: the name it is looked up by and the class its meta-object reports. That
// class name includes the namespace, as in "Cv::RecordButton", so moving a class to another
// namespace changes the expected text.
struct NamedKind {
    const char* name;
    const char* className;
};

// Page by page in the form's order, with the page widget before its contents. The check runs one
// way: a row without its widget fails, but a new widget without a row goes unnoticed, so add a row
// along with the widget. The Update page is listed as well, since its widgets still belong to the
// dialog although it has no tab.
const NamedKind formWidgets[] = {
{ "General", "QTabWidget" },
{ "resetToDefault", "QPushButton" },
{ "buttonBox", "QDialogButtonBox" },
{ "tabGeneral", "QWidget" },
{ "groupBox_programStart", "QGroupBox" },
{ "emptySession", "QRadioButton" },
{ "lastSession", "QRadioButton" },
{ "newSession", "QRadioButton" },
{ "scoreSession", "QRadioButton" },
{ "sessionScore", "QLineEdit" },
{ "startWithButton", "QToolButton" },
{ "showSplashScreen", "QCheckBox" },
{ "showStartcenter", "QCheckBox" },
{ "playPanelShow", "QCheckBox" },
{ "navigatorShow", "QCheckBox" },
{ "showTours", "QCheckBox" },
{ "groupBox_folders", "QGroupBox" },
{ "label_scoresFolder", "QLabel" },
{ "myScores", "QLineEdit" },
{ "myScoresButton", "QToolButton" },
{ "label_stylesFolder", "QLabel" },
{ "myStyles", "QLineEdit" },
{ "myStylesButton", "QToolButton" },
{ "label_templatesFolder", "QLabel" },
{ "myTemplates", "QLineEdit" },
{ "myTemplatesButton", "QToolButton" },
{ "label_pluginsFolder", "QLabel" },
{ "myPlugins", "QLineEdit" },
{ "myPluginsButton", "QToolButton" },
{ "label_soundFontsFolder", "QLabel" },
{ "mySoundfonts", "QLineEdit" },
{ "mySoundfontsButton", "QToolButton" },
{ "label_imagesFolder", "QLabel" },
{ "myImages", "QLineEdit" },
{ "myImagesButton", "QToolButton" },
{ "label_extensionsFolder", "QLabel" },
{ "myExtensions", "QLineEdit" },
{ "myExtensionsButton", "QToolButton" },
{ "groupBox_language", "QGroupBox" },
{ "language", "QComboBox" },
{ "updateTranslation", "QPushButton" },
{ "groupBox_telemetry", "QGroupBox" },
{ "collectTelemetry", "QCheckBox" },
{ "groupBox_appearance", "QGroupBox" },
{ "label_theme", "QLabel" },
{ "styleName", "QComboBox" },
{ "iconWidthLabel", "QLabel" },
{ "iconWidth", "QSpinBox" },
{ "iconHeightLabel", "QLabel" },
{ "iconHeight", "QSpinBox" },
{ "fontFamilyLabel", "QLabel" },
{ "fontFamily", "QFontComboBox" },
{ "fontSizeLabel", "QLabel" },
{ "fontSize", "QDoubleSpinBox" },
{ "autoSave", "QGroupBox" },
{ "label_autoSaveTime", "QLabel" },
{ "autoSaveTime", "QSpinBox" },
{ "oscServer", "QGroupBox" },
{ "label", "QLabel" },
{ "oscPort", "QSpinBox" },
{ "tabCanvas", "QWidget" },
{ "groupBox_background", "QGroupBox" },
{ "bgColorButton", "QRadioButton" },
{ "bgColorLabel", "Rir::ColorLabel" },
{ "bgWallpaperButton", "QRadioButton" },
{ "bgWallpaper", "QLineEdit" },
{ "bgWallpaperSelect", "QToolButton" },
{ "groupBox_paper", "QGroupBox" },
{ "fgColorButton", "QRadioButton" },
{ "fgColorLabel", "Rir::ColorLabel" },
{ "fgUseColorInPalettes", "QCheckBox" },
{ "fgWallpaperButton", "QRadioButton" },
{ "fgWallpaper", "QLineEdit" },
{ "fgWallpaperSelect", "QToolButton" },
{ "groupBox_scrollPages", "QGroupBox" },
{ "pageHorizontal", "QRadioButton" },
{ "pageVertical", "QRadioButton" },
{ "limitScrollArea", "QCheckBox" },
{ "groupBox_zoom", "QGroupBox" },
{ "label_defaultZoom", "QLabel" },
{ "zoomDefaultType", "QComboBox" },
{ "zoomDefaultLevel", "QSpinBox" },
{ "label_keyboardZoomPrecision", "QLabel" },
{ "zoomPrecisionKeyboard", "QSpinBox" },
{ "label_mouseZoomPrecision", "QLabel" },
{ "zoomPrecisionMouse", "QSpinBox" },
{ "groupBox_miscellaneous", "QGroupBox" },
{ "drawAntialiased", "QCheckBox" },
{ "label_proximityForSelectingElements", "QLabel" },
{ "proximity", "QSpinBox" },
{ "tabNoteEntry", "QWidget" },
{ "groupBox_noteInput", "QGroupBox" },
{ "enableMidiInput", "QCheckBox" },
{ "warnPitchRange", "QCheckBox" },
{ "label_delayRealTimeMode", "QLabel" },
{ "realtimeDelay", "QSpinBox" },
{ "playNotes", "QGroupBox" },
{ "label_defaultDuration", "QLabel" },
{ "defaultPlayDuration", "QSpinBox" },
{ "playChordOnAddNote", "QCheckBox" },
{ "playHarmonyOnEdit", "QCheckBox" },
{ "rcGroup", "QGroupBox" },
{ "label_rewind", "QLabel" },
{ "rewindActive", "Cv::GreendotButton" },
{ "recordRewind", "Cv::RecordButton" },
{ "label_togglePlay", "QLabel" },
{ "togglePlayActive", "Cv::GreendotButton" },
{ "recordTogglePlay", "Cv::RecordButton" },
{ "label_play", "QLabel" },
{ "playActive", "Cv::GreendotButton" },
{ "recordPlay", "Cv::RecordButton" },
{ "label_stop", "QLabel" },
{ "stopActive", "Cv::GreendotButton" },
{ "recordStop", "Cv::RecordButton" },
{ "label_noteInput", "QLabel" },
{ "editModeActive", "Cv::GreendotButton" },
{ "recordEditMode", "Cv::RecordButton" },
{ "label_wholeNote", "QLabel" },
{ "rca2", "Cv::GreendotButton" },
{ "rcr2", "Cv::RecordButton" },
{ "label_halfNote", "QLabel" },
{ "rca3", "Cv::GreendotButton" },
{ "rcr3", "Cv::RecordButton" },
{ "label_quarterNote", "QLabel" },
{ "rca4", "Cv::GreendotButton" },
{ "rcr4", "Cv::RecordButton" },
{ "label_eighthNote", "QLabel" },
{ "rca5", "Cv::GreendotButton" },
{ "rcr5", "Cv::RecordButton" },
{ "label_16thNote", "QLabel" },
{ "rca6", "Cv::GreendotButton" },
{ "rcr6", "Cv::RecordButton" },
{ "label_32thNote", "QLabel" },
{ "rca7", "Cv::GreendotButton" },
{ "rcr7", "Cv::RecordButton" },
{ "label_64thNote", "QLabel" },
{ "rca8", "Cv::GreendotButton" },
{ "rcr8", "Cv::RecordButton" },
{ "label_undo", "QLabel" },
{ "recordUndoActive", "Cv::GreendotButton" },
{ "recordUndo", "Cv::RecordButton" },
{ "label_rest", "QLabel" },
{ "rca9", "Cv::GreendotButton" },
{ "rcr9", "Cv::RecordButton" },
{ "label_tie", "QLabel" },
{ "rca12", "Cv::GreendotButton" },
{ "rcr12", "Cv::RecordButton" },
{ "label_augmentationDot", "QLabel" },
{ "rca10", "Cv::GreendotButton" },
{ "rcr10", "Cv::RecordButton" },
{ "label_doubleAugmentationDot", "QLabel" },
{ "rca11", "Cv::GreendotButton" },
{ "rcr11", "Cv::RecordButton" },
{ "label_realTimeAdvance", "QLabel" },
{ "realtimeAdvanceActive", "Cv::GreendotButton" },
{ "recordRealtimeAdvance", "Cv::RecordButton" },
{ "label_advanceOnRelease", "QLabel" },
{ "advanceOnRelease", "QCheckBox" },
{ "midiRemoteControlClear", "QPushButton" },
{ "tabScore", "QWidget" },
{ "groupBox_defaultFiles", "QGroupBox" },
{ "label_instrumentList1", "QLabel" },
{ "instrumentList1", "QLineEdit" },
{ "instrumentList1Button", "QToolButton" },
{ "label_instrumentList2", "QLabel" },
{ "instrumentList2", "QLineEdit" },
{ "instrumentList2Button", "QToolButton" },
{ "label_scoreOrderList1", "QLabel" },
{ "scoreOrderList1", "QLineEdit" },
{ "scoreOrderList1Button", "QToolButton" },
{ "label_scoreOrderList2", "QLabel" },
{ "scoreOrderList2", "QLineEdit" },
{ "scoreOrderList2Button", "QToolButton" },
{ "label_style", "QLabel" },
{ "defaultStyle", "QLineEdit" },
{ "defaultStyleButton", "QToolButton" },
{ "label_styleForPart", "QLabel" },
{ "partStyle", "QLineEdit" },
{ "partStyleButton", "QToolButton" },
{ "groupBox_view", "QGroupBox" },
{ "showMidiControls", "QCheckBox" },
{ "tabIO", "QWidget" },
{ "audioStatus", "QLabel" },
{ "pulseaudioDriver", "Cv::RadioButtonGroupBox" },
{ "portaudioDriver", "Cv::RadioButtonGroupBox" },
{ "portAudioApiLabel", "QLabel" },
{ "portaudioApi", "QComboBox" },
{ "portAudioDeviceLabel", "QLabel" },
{ "portaudioDevice", "QComboBox" },
{ "portMidiInputLabel", "QLabel" },
{ "portMidiInput", "QComboBox" },
{ "portMidiOutputLabel", "QLabel" },
{ "portMidiOutput", "QComboBox" },
{ "portMidiOutputLatencyLabel", "QLabel" },
{ "portMidiOutputLatencyMilliseconds", "QSpinBox" },
{ "alsaDriver", "Cv::RadioButtonGroupBox" },
{ "alsaDeviceLabel", "QLabel" },
{ "alsaDevice", "QLineEdit" },
{ "alsaSampleRateLabel", "QLabel" },
{ "alsaSampleRate", "QComboBox" },
{ "alsaSampleRateHzLabel", "QLabel" },
{ "alsaFragmentsLabel", "QLabel" },
{ "alsaFragments", "QSpinBox" },
{ "alsaPeriodLabel", "QLabel" },
{ "alsaPeriodSize", "QComboBox" },
{ "jackDriver", "Cv::RadioButtonGroupBox" },
{ "useJackAudio", "QCheckBox" },
{ "useJackMidi", "QCheckBox" },
{ "rememberLastMidiConnections", "QCheckBox" },
{ "useJackTransport", "QCheckBox" },
{ "becomeTimebaseMaster", "QCheckBox" },
{ "groupBox_audioEngine", "QGroupBox" },
{ "rescanDrivers", "QPushButton" },
{ "tabImport", "QWidget" },
{ "styleUsedForImport", "QGroupBox" },
{ "useImportBuiltinStyle", "QRadioButton" },
{ "useImportStyleFile", "QRadioButton" },
{ "importStyleFile", "QLineEdit" },
{ "styleFileButton", "QToolButton" },
{ "characterSetUsedWhenImportingBinaryFiles", "QGroupBox" },
{ "label_guitarProImportCharacterSet", "QLabel" },
{ "importCharsetListGP", "QComboBox" },
{ "label_overtureImportCharacterSet", "QLabel" },
{ "importCharsetListOve", "QComboBox" },
{ "MusicXML", "QGroupBox" },
{ "importLayout", "QCheckBox" },
{ "importBreaks", "QCheckBox" },
{ "applyDefaultTypeFaceToImportedScores", "QCheckBox" },
{ "MIDI", "QGroupBox" },
{ "label_shortestNote", "QLabel" },
{ "shortestNote", "QComboBox" },
{ "groupBox_scoreMigration", "QGroupBox" },
{ "scoreMigrationEnabled", "QCheckBox" },
{ "groupBox_omr", "QGroupBox" },
{ "useLocalAvsOmr", "QCheckBox" },
{ "tabExport", "QWidget" },
{ "groupBox_png", "QGroupBox" },
{ "label_pngResolution", "QLabel" },
{ "pngResolution", "QSpinBox" },
{ "pngTransparent", "QCheckBox" },
{ "groupBox_pdf", "QGroupBox" },
{ "label_pdfResolution", "QLabel" },
{ "exportPdfDpi", "QSpinBox" },
{ "groupBox_midi", "QGroupBox" },
{ "expandRepeats", "QCheckBox" },
{ "exportRPNs", "QCheckBox" },
{ "groupBox_audio", "QGroupBox" },
{ "normalize", "QCheckBox" },
{ "label_sampleRate", "QLabel" },
{ "exportAudioSampleRate", "QComboBox" },
{ "label_Hz", "QLabel" },
{ "exportMp3BitRateLabel", "QLabel" },
{ "exportMp3BitRate", "QComboBox" },
{ "exportMp3BitRateUnit", "QLabel" },
{ "exportMp3VBR", "QGroupBox" },
{ "exportAllLayouts", "QRadioButton" },
{ "exportAllBreaks", "QRadioButton" },
{ "exportManualBreaks", "QRadioButton" },
{ "exportNoBreaks", "QRadioButton" },
{ "tabShortcuts", "QWidget" },
{ "shortcutList", "QTreeWidget" },
{ "resetShortcut", "QPushButton" },
{ "saveShortcutList", "QPushButton" },
{ "loadShortcutList", "QPushButton" },
{ "clearShortcut", "QPushButton" },
{ "defineShortcut", "QPushButton" },
{ "filterShortcuts", "QLineEdit" },
{ "printShortcuts", "QPushButton" },
{ "tabUpdate", "QWidget" },
{ "groupBox_update", "QGroupBox" },
{ "checkUpdateStartup", "QCheckBox" },
{ "checkExtensionsUpdateStartup", "QCheckBox" },
{ "tabAdvanced", "QWidget" },
{ "resetPreference", "QPushButton" },
{ "advancedSearch", "QLineEdit" }
};

// Kept apart from the widgets because a QLayout is not a QWidget and needs its own findChild()
// type. Nested layouts are listed too, as the search goes through all descendants.
const NamedKind formLayouts[] = {
{ "gridLayout_10", "QGridLayout" },
{ "hboxLayout", "QHBoxLayout" },
{ "gridLayout_2", "QGridLayout" },
{ "programStartGridLayout", "QGridLayout" },
{ "horizontalLayout_2", "QHBoxLayout" },
{ "gridLayout", "QGridLayout" },
{ "verticalLayout", "QVBoxLayout" },
{ "gridLayout_14", "QGridLayout" },
{ "gridLayout_9", "QGridLayout" },
{ "hboxLayout1", "QHBoxLayout" },
{ "horizontalLayout_9", "QHBoxLayout" },
{ "gridLayout1", "QGridLayout" },
{ "gridLayout2", "QGridLayout" },
{ "gridLayout3", "QGridLayout" },
{ "gridLayout_12", "QGridLayout" },
{ "gridLayout31", "QGridLayout" },
{ "gridLayout4", "QGridLayout" },
{ "gridLayout5", "QGridLayout" },
{ "gridLayout_13", "QGridLayout" },
{ "gridLayout_4", "QGridLayout" },
{ "gridLayout6", "QGridLayout" },
{ "gridLayout61", "QGridLayout" },
{ "_23", "QGridLayout" },
{ "gridLayout_7", "QGridLayout" },
{ "verticalLayout_8", "QVBoxLayout" },
{ "gridLayout7", "QGridLayout" },
{ "horizontalLayout_5", "QHBoxLayout" },
{ "gridLayout_5", "QGridLayout" },
{ "gridLayout71", "QGridLayout" },
{ "gridLayout_11", "QGridLayout" },
{ "gridLayout_16", "QGridLayout" },
{ "gridLayout8", "QGridLayout" },
{ "formLayout_2", "QFormLayout" },
{ "verticalLayout_13", "QVBoxLayout" },
{ "horizontalLayout_10", "QHBoxLayout" },
{ "gridScoreMigration", "QGridLayout" },
{ "gridLayout_omr", "QGridLayout" },
{ "gridLayout_3", "QGridLayout" },
{ "gridLayout_8", "QGridLayout" },
{ "horizontalLayout_4", "QHBoxLayout" },
{ "verticalLayout_2", "QVBoxLayout" },
{ "gridLayout_15", "QGridLayout" },
{ "verticalLayout_14", "QVBoxLayout" },
{ "vboxLayout", "QVBoxLayout" },
{ "hboxLayout2", "QHBoxLayout" },
{ "verticalLayout_9", "QVBoxLayout" },
{ "gridLayout_6", "QGridLayout" },
{ "verticalLayout_3", "QVBoxLayout" },
{ "advancedTabLayout", "QVBoxLayout" },
{ "horizontalLayout_6", "QHBoxLayout" }
};

// Looks the objects up by name at run time, which proves more than the form's members compiling:
// the object names are set and the objects hang below the dialog.
TEST_F(PreferenceForm, EveryWidgetAndLayoutHasItsNameAndKind)
{
    PreferenceDialog* d = open();
    for (const NamedKind& w : formWidgets) {
        QWidget* found = d->findChild<QWidget*>(w.name);
        // For this row the object comes from the form's member, so the row checks the member's
        // class and not that a search by name finds it.
        if (QString(w.name) == "General") {
            found = d->General;
        }
        // Fatal, because the next line dereferences the pointer; the name in the message tells
        // which row stopped the test.
        ASSERT_NE(found, nullptr) << w.name;
        // Compares the exact class, so replacing a widget by a subclass with its own meta-object
        // fails here even though the name still fits.
        EXPECT_STREQ(found->metaObject()->className(), w.className) << w.name;
    }
    for (const NamedKind& l : formLayouts) {
        QLayout* found = d->findChild<QLayout*>(l.name);
        ASSERT_NE(found, nullptr) << l.name;
        EXPECT_STREQ(found->metaObject()->className(), l.className) << l.name;
    }
    // without a running sequencer the I/O page says there is no output
    EXPECT_TRUE(d->audioStatus->text().startsWith("No audio output: ")) << qPrintable(d->audioStatus->text());
    EXPECT_EQ(d->objectName(), "PreferenceDialog");
    EXPECT_EQ(d->windowTitle(), "Cantovia Preferences");
    EXPECT_TRUE(d->isModal());
    // Qt 5 gives dialogs this hint by default, so its absence means that the dialog cleared it.
    EXPECT_FALSE(d->windowFlags() & Qt::WindowContextHelpButtonHint);
}

// Nine tabs for ten page widgets: the Update page is taken out of the tab widget but not deleted.
// Code that goes by tab index must therefore count without it, so "Advanced" is at index 8,
// directly after "Shortcuts" at 7.
TEST_F(PreferenceForm, NinePagesShownAdvancedAfterShortcuts)
{
    PreferenceDialog* d = open();
    const QStringList texts = { "General", "Canvas", "Note Input", "Score", "I/O", "Import", "Export", "Shortcuts",
                                "Advanced" };
    // Fatal, so that the loop doesn't ask for tabs that don't exist.
    ASSERT_EQ(d->General->count(), texts.size());
    for (int i = 0; i < texts.size(); ++i) {
        EXPECT_EQ(d->General->tabText(i), texts[i]);
    }
    // indexOf() returns -1 for a widget that is not a page of the tab widget, while the pointer
    // itself stays usable, as the accessible name below shows.
    EXPECT_EQ(d->General->indexOf(d->tabUpdate), -1);
    EXPECT_NE(d->checkUpdateStartup, nullptr) << "the removed page's widgets stay";
    EXPECT_EQ(d->tabAdvanced->accessibleName(), "Advanced tab");
    EXPECT_EQ(d->tabUpdate->accessibleName(), "Update tab");
}

// Every value given lies outside its box's range and must come back as the nearest bound: 120
// minutes become 99, port 0 becomes 1. The tightest cases miss by one, such as 31 against a
// minimum of 32. The values stay in the editors and are not applied to the store.
TEST_F(PreferenceForm, SpinBoxesHoldTheirRanges)
{
    PreferenceDialog* d = open();
    // A box with two rows is tried at both ends of its range, as alsaFragments is with 1 (shown as
    // 2) and 16 (shown as 8).
    const struct {
        QSpinBox* box;
        int min;
        int max;
        int step;
        int given;
        int shown;
        const char* suffix;
    } cases[] = {
        { d->autoSaveTime, 1, 99, 1, 120, 99, "min" },
        { d->oscPort, 1, 65535, 1, 0, 1, "" },
        { d->iconWidth, 5, 99, 1, 3, 5, "px" },
        { d->iconHeight, 5, 99, 1, 3, 5, "px" },
        { d->zoomDefaultLevel, 10, 1600, 10, 5, 10, "%" },
        { d->zoomPrecisionKeyboard, 1, 16, 1, 20, 16, "" },
        { d->zoomPrecisionMouse, 1, 16, 1, 0, 1, "" },
        { d->proximity, 1, 99, 1, 0, 1, "px" },
        { d->alsaFragments, 2, 8, 1, 1, 2, "" },
        { d->alsaFragments, 2, 8, 1, 16, 8, "" },
        { d->pngResolution, 32, 5000, 1, 6000, 5000, "DPI" },
        { d->pngResolution, 32, 5000, 1, 31, 32, "DPI" },
        { d->exportPdfDpi, 75, 2400, 1, 74, 75, "DPI" },
        { d->exportPdfDpi, 75, 2400, 1, 2401, 2400, "DPI" },
        { d->realtimeDelay, 300, 3000, 10, 299, 300, "ms" },
        { d->realtimeDelay, 300, 3000, 10, 3001, 3000, "ms" },
        { d->defaultPlayDuration, 20, 2000, 100, 10, 20, "ms" },
        { d->portMidiOutputLatencyMilliseconds, 0, 999, 1, 1000, 999, "ms" },
    };
    for (const auto& c : cases) {
        const QString name = c.box->objectName();
        EXPECT_EQ(c.box->minimum(), c.min) << qPrintable(name);
        EXPECT_EQ(c.box->maximum(), c.max) << qPrintable(name);
        EXPECT_EQ(c.box->singleStep(), c.step) << qPrintable(name);
        EXPECT_EQ(c.box->suffix(), c.suffix) << qPrintable(name);
        // setValue() doesn't refuse a value out of range but clamps it, so the result is read back
        // and compared with the bound.
        c.box->setValue(c.given);
        EXPECT_EQ(c.box->value(), c.shown) << qPrintable(name);
    }
    EXPECT_EQ(d->portMidiOutputLatencyMilliseconds->displayIntegerBase(), 10);
    EXPECT_EQ(d->fontSize->maximum(), 99.99);
    // The number of decimals matters for the maximum as well, because a QDoubleSpinBox rounds its
    // bounds to it: with one decimal, 99.99 would turn into 100.0.
    EXPECT_EQ(d->fontSize->decimals(), 2);
    EXPECT_EQ(d->fontSize->suffix(), "pt");

    // the play duration steps by 100 from where it stands
    d->General->setCurrentWidget(d->tabNoteEntry);
    // From 300 one step leads to 400. Steps counted from the minimum of 20 would run 220, 320, 420
    // and never meet 400.
    d->defaultPlayDuration->setValue(300);
    d->defaultPlayDuration->setFocus();
    QTest::keyClick(d->defaultPlayDuration, Qt::Key_Up);
    EXPECT_EQ(d->defaultPlayDuration->value(), 400);
    d->zoomDefaultLevel->setValue(100);
    // The page is brought to the front first, since a widget on a page that isn't shown can't take
    // the keyboard focus.
    d->General->setCurrentWidget(d->tabCanvas);
    d->zoomDefaultLevel->setFocus();
    QTest::keyClick(d->zoomDefaultLevel, Qt::Key_Up);
    // Here a step is 10, so one key press goes from 100 to 110.
    EXPECT_EQ(d->zoomDefaultLevel->value(), 110);
}

// Each group is switched off and on again, and its contents have to follow both times. Among the
// five are two driver boxes of the I/O page, which may be disabled as a whole, so the second half
// allows for that.
TEST_F(PreferenceForm, UncheckedGroupsDisableTheirContents)
{
    PreferenceDialog* d = open();
    d->oscPort->setValue(6000);
    // The braced list needs a single element type, hence the casts of the RadioButtonGroupBox
    // pointers to their base class.
    for (QGroupBox* group : { static_cast<QGroupBox*>(d->oscServer), d->rcGroup, d->playNotes,
                              static_cast<QGroupBox*>(d->portaudioDriver), static_cast<QGroupBox*>(d->jackDriver) }) {
        const QString name = group->objectName();
        ASSERT_TRUE(group->isCheckable()) << qPrintable(name);
        // Direct children are enough: anything deeper is disabled along with its parent. Widgets
        // in nested layouts count as direct children too, because layouts are not widgets and
        // never become a parent widget.
        const QList<QWidget*> children = group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
        // With an empty list both loops below would pass without having checked anything.
        ASSERT_FALSE(children.isEmpty()) << qPrintable(name);
        group->setChecked(false);
        for (QWidget* w : children) {
            EXPECT_FALSE(w->isEnabled()) << qPrintable(name) << " " << qPrintable(w->objectName());
        }
        group->setChecked(true);
        for (QWidget* w : children) {
            // isEnabled() is false for a widget as soon as any ancestor is disabled. On a disabled
            // I/O page a checked group can't enable its contents, so those widgets are left out of
            // this check.
            if (d->tabIO->isEnabled() || !d->tabIO->isAncestorOf(w)) {
                EXPECT_TRUE(w->isEnabled()) << qPrintable(name) << " " << qPrintable(w->objectName());
            }
        }
    }
    EXPECT_EQ(d->oscPort->value(), 6000) << "a disabled port keeps its value";
    // One record button and one indicator for each remote-control action: five from rewind to note
    // input, seven note lengths, then undo, rest, tie, two kinds of dot and the real-time advance,
    // which makes 18. Advance on release has a check box instead and isn't counted.
    EXPECT_EQ(d->rcGroup->findChildren<RecordButton*>().size(), 18);
    EXPECT_EQ(d->rcGroup->findChildren<GreendotButton*>().size(), 18);
}

// Disabling must not clear: the palette box keeps its tick while the wallpaper is chosen, so going
// back to the colour brings the earlier choice back. The clicks go through the radio buttons as a
// user's would, so the dialog's own handlers run.
TEST_F(PreferenceForm, PaperWallpaperDisablesThePaletteColour)
{
    // switching shows the stored palette choice
    preferences.setPreference("ui/canvas/foreground/useColorInPalettes", true);
    PreferenceDialog* d = open();
    // Mouse clicks are meant for widgets that are shown, so the page comes to the front before the
    // first one.
    d->General->setCurrentWidget(d->tabCanvas);
    // Starts from the colour choice whatever the store held, so that the palette box is enabled
    // before it is ticked.
    QTest::mouseClick(d->fgColorButton, Qt::LeftButton);
    d->fgUseColorInPalettes->setChecked(true);
    QTest::mouseClick(d->fgWallpaperButton, Qt::LeftButton);
    EXPECT_TRUE(d->fgWallpaperButton->isChecked());
    EXPECT_FALSE(d->fgColorButton->isChecked());
    // The two checks belong together: the box is out of reach but still ticked.
    EXPECT_FALSE(d->fgUseColorInPalettes->isEnabled());
    EXPECT_TRUE(d->fgUseColorInPalettes->isChecked());
    QTest::mouseClick(d->fgColorButton, Qt::LeftButton);
    EXPECT_TRUE(d->fgUseColorInPalettes->isEnabled());
    EXPECT_TRUE(d->fgUseColorInPalettes->isChecked());

    // the background's pair and the program-start choice exclude each other too
    QTest::mouseClick(d->bgWallpaperButton, Qt::LeftButton);
    EXPECT_FALSE(d->bgColorButton->isChecked());
    // The program-start buttons are on another page, which has to be shown before it is clicked.
    d->General->setCurrentWidget(d->tabGeneral);
    QTest::mouseClick(d->newSession, Qt::LeftButton);
    // One click on the fourth button must leave these three unchecked, whichever of them was
    // loaded from the store.
    for (QRadioButton* b : { d->emptySession, d->lastSession, d->scoreSession }) {
        EXPECT_FALSE(b->isChecked()) << qPrintable(b->objectName());
    }
}

// Sets every widget to something that can be told from its state after a reset, then renews the
// texts. Most values survive; the filter, the shortest note and the MP3 bit rate go back to what
// the form gives them. Code that retranslates the form and wants to keep those three has to set
// them again afterwards.
TEST_F(PreferenceForm, RetranslatingKeepsValuesAndResetsThreeWidgets)
{
    PreferenceDialog* d = open();
    d->iconWidth->setValue(33);
    d->newSession->setChecked(true);
    d->autoSave->setChecked(false);
    d->zoomDefaultType->setCurrentIndex(1);
    d->shortestNote->setCurrentIndex(4);
    // Index 0 is 32 kbit/s, the first of the bit rates, so the 128 found afterwards can't be a
    // leftover of this line.
    d->exportMp3BitRate->setCurrentIndex(0);
    d->filterShortcuts->setText("undo");

    // Called directly and with no translator installed: the texts stay the same, and what changes
    // is the work of the form's function alone, without the dialog's reaction to a language
    // change.
    d->retranslateUi(d);
    EXPECT_EQ(d->iconWidth->value(), 33);
    EXPECT_TRUE(d->newSession->isChecked());
    EXPECT_FALSE(d->autoSave->isChecked());
    // The second zoom type stays chosen, so this box keeps its current entry, unlike the shortest
    // note below.
    EXPECT_EQ(d->zoomDefaultType->currentIndex(), 1);
    EXPECT_EQ(d->filterShortcuts->text(), "");
    // Index 4 fell back to 0. The count of nine shows that the entries were not added a second
    // time, which would give 18, and the last of them, at index 8, is still "1024th".
    EXPECT_EQ(d->shortestNote->currentIndex(), 0);
    EXPECT_EQ(d->shortestNote->count(), 9);
    EXPECT_EQ(d->shortestNote->itemText(8), "1024th");
    EXPECT_EQ(d->exportMp3BitRate->currentText(), "128");
    EXPECT_EQ(d->General->count(), 9) << "the Update page stays out";
}

// Walks the chain that the Tab key follows and notes the listed widgets in the order they are
// first met. The list holds selected stops, such as the first and last of a group, so other
// widgets may stand between two of them without failing the test.
TEST_F(PreferenceForm, FocusChainRunsThroughThePagesToTheButtons)
{
    PreferenceDialog* d = open();
    // The order follows the form and not the numbers in the names: rca12 and rcr12 come before
    // rca10. The two Update boxes are listed although their page has no tab, because the chain
    // also holds widgets that are not shown.
    const QList<QWidget*> expected = {
        d->General,          d->emptySession,    d->oscPort,          d->bgColorButton,    d->proximity,
        d->enableMidiInput,  d->rcGroup,         d->rewindActive,     d->recordRewind,     d->togglePlayActive,
        d->rca12,            d->rcr12,           d->rca10,            d->recordRealtimeAdvance,
        d->advanceOnRelease, d->midiRemoteControlClear,              d->instrumentList1,  d->showMidiControls,
        d->pulseaudioDriver, d->rescanDrivers,   d->useImportBuiltinStyle,                d->useLocalAvsOmr,
        d->pngResolution,    d->exportNoBreaks,  d->shortcutList,     d->printShortcuts,   d->checkUpdateStartup,
        d->checkExtensionsUpdateStartup,         d->resetPreference,  d->advancedSearch,   d->resetToDefault,
        d->buttonBox,
    };
    QList<QWidget*> seen;
    QWidget* w = d->General;
    // The chain is a ring without an end, so the walk stops once everything has been seen. The
    // guard of 5000 steps ends it when a listed widget is not in the chain.
    for (int guard = 0; guard < 5000 && seen.size() < expected.size(); ++guard) {
        // Widgets not on the list are passed over, and one met again on a second round is not
        // added twice.
        if (expected.contains(w) && !seen.contains(w)) {
            seen.append(w);
        }
        // Goes on to hidden and disabled widgets as well, so a single walk covers all the pages
        // and none has to be brought to the front.
        w = w->nextInFocusChain();
    }
    // Comparing whole lists catches both kinds of error. A missing stop makes the list shorter; a
    // wrong order shows as exchanged entries, for example rcr12 at index 10 and rca12 at 11 if
    // those two were swapped.
    EXPECT_EQ(seen, expected);
}

}  // namespace tst_preferenceform
