// The bindings of the preference dialog's pages: which widget edits which
// key, through which kind of item, and the callbacks of the items that do
// more than store or load their widget's value.

#include "preferencedialog.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>

#include "boolpreferenceitem.h"
#include "core/canzo.h"
#include "colorpreferenceitem.h"
#include "custompreferenceitem.h"
#include "doublepreferenceitem.h"
#include "intpreferenceitem.h"
#include "prefs/preferences.h"
#include "controls/radiobuttongroupbox.h"
#include "stringpreferenceitem.h"

namespace Cv {

namespace {

// An item whose own editor is never shown: the editor goes with the item.
PreferenceItem* hiddenItem(PreferenceItem* item)
{
    // The editor is fetched now because destroyed is emitted from the QObject destructor, when the
    // item's own part is already gone and editor() can no longer be called. The lambda holds a
    // plain pointer, so nothing else, such as a parent widget, may delete the editor first.
    QWidget* editor = item->editor();
    QObject::connect(item, &QObject::destroyed, [editor] { delete editor; });
    return item;
}

}  // namespace

// Fills the three item lists: widgetItems for most pages, uiWidgetItems for canvas and appearance,
// audioWidgetItems for the drivers. Where callbacks are given, the first stores the widget's value
// and the second loads it. The widgets must exist by now, since items and callbacks keep pointers
// to them, and the callbacks must not run once the dialog is gone.
void PreferenceDialog::makeItems()
{
    // an empty callback lets the item store or load by itself; this one
    // keeps it from doing so
    const PreferenceItem::Callback none = [] {};
    // Several radio buttons share each of these two keys, one item per button. The key holds an
    // enum value that tells which button is chosen.
    const QString sessionKey = "application/startup/sessionStart";
    const QString breaksKey = "export/musicXML/exportBreaks";

    // Makes the store callback for one radio button. Key, button and value are captured by copy,
    // because the callback outlives this method.
    auto sessionApply = [sessionKey](QRadioButton* b, SessionStart v) {
        return [b, v, sessionKey] {
            // An unchecked button must not write, or the last item applied would win. With
            // newSession checked, the other three callbacks do nothing and only
            // SessionStart::NewScore is stored, whatever the order of the items.
            if (b->isChecked()) {
                preferences.set(sessionKey, QVariant::fromValue(v), false);
            }
        };
    };
    auto sessionUpdate = [](QRadioButton* b, SessionStart v) {
        // Each button compares the stored value with its own. Qt ignores unchecking the checked
        // button of an exclusive group, so the old button goes off only when the matching one is
        // checked. Going from LastSession to NewScore, lastSession stays on until newSession's
        // callback runs.
        return [b, v] { b->setChecked(preferences.sessionStart() == v); };
    };
    auto breaksApply = [breaksKey](QRadioButton* b, MusicxmlExportBreaks v) {
        return [b, v, breaksKey] {
            // Two buttons store AllBreaks: exportAllLayouts and exportAllBreaks. What tells them
            // apart is the separate exportLayout key, which is true only for the former.
            if (b->isChecked()) {
                preferences.set(breaksKey, QVariant::fromValue(v), false);
            }
        };
    };
    auto breaksUpdate = [](QRadioButton* b, MusicxmlExportBreaks v) {
        return [b, v] {
            // With exportLayout on, the stored breaks are AllBreaks as well. Without this test
            // exportAllBreaks would then check itself and push exportAllLayouts out of the
            // exclusive group, so the wrong choice would be shown.
            if (!preferences.getBool("export/musicXML/exportLayout")) {
                b->setChecked(preferences.musicxmlExportBreaks() == v);
            }
        };
    };

    // Entries with only a key and a widget store and load by themselves. The four session items
    // and the breaks items each cover one radio button of a shared key. exportAllLayouts has two
    // items: one for the exportLayout key, which also loads the button, and one that only stores
    // the breaks value and so passes none for loading.
    widgetItems = {
        new IntPreferenceItem("application/autosave/autosaveTime", autoSaveTime),
        new BoolPreferenceItem("application/autosave/useAutosave", autoSave),
        new StringPreferenceItem("application/paths/instrumentList1", instrumentList1),
        new StringPreferenceItem("application/paths/instrumentList2", instrumentList2),
        new StringPreferenceItem("application/paths/scoreOrderList1", scoreOrderList1),
        new StringPreferenceItem("application/paths/scoreOrderList2", scoreOrderList2),
        new StringPreferenceItem("application/paths/myImages", myImages),
        new StringPreferenceItem("application/paths/myPlugins", myPlugins),
        new StringPreferenceItem("application/paths/myScores", myScores),
        new StringPreferenceItem("application/paths/mySoundfonts", mySoundfonts),
        new StringPreferenceItem("application/paths/myStyles", myStyles),
        new StringPreferenceItem("application/paths/myTemplates", myTemplates),
        new StringPreferenceItem("application/paths/myExtensions", myExtensions),
        new StringPreferenceItem("application/startup/startScore", sessionScore),
        new IntPreferenceItem("export/pdf/dpi", exportPdfDpi),
        new DoublePreferenceItem("export/png/resolution", pngResolution),
        new BoolPreferenceItem("export/png/useTransparency", pngTransparent),
        new BoolPreferenceItem("import/musicXML/importBreaks", importBreaks),
        new BoolPreferenceItem("import/musicXML/importLayout", importLayout),
        new BoolPreferenceItem(
            "import/compatibility/apply_brisa_for_xml", applyDefaultTypeFaceToImportedScores,
            [this] {
                preferences.setPreference("import/compatibility/apply_brisa_for_xml",
                                          applyDefaultTypeFaceToImportedScores->isChecked());
            },
            [this] {
                // Loading needs both keys, while storing writes only one. If apply_brisa_for_xml
                // is true but do_not_ask_me_again_xml is false, the box is shown unticked. The
                // second key has no widget on the pages; the hidden item further down covers it.
                applyDefaultTypeFaceToImportedScores->setChecked(
                    preferences.getBool("import/compatibility/do_not_ask_me_again_xml")
                    && preferences.getBool("import/compatibility/apply_brisa_for_xml"));
            }),
        new BoolPreferenceItem("io/midi/advanceOnRelease", advanceOnRelease),
        new BoolPreferenceItem("io/midi/enableInput", enableMidiInput),
        new BoolPreferenceItem("io/midi/expandRepeats", expandRepeats),
        new BoolPreferenceItem("export/audio/normalize", normalize),
        new BoolPreferenceItem("io/midi/exportRPNs", exportRPNs),
        new IntPreferenceItem("io/midi/realtimeDelay", realtimeDelay),
        new BoolPreferenceItem("io/midi/useRemoteControl", rcGroup),
        new IntPreferenceItem("io/osc/portNumber", oscPort),
        new BoolPreferenceItem("io/osc/useRemoteControl", oscServer),
        new BoolPreferenceItem("score/chord/playOnAddNote", playChordOnAddNote),
        new BoolPreferenceItem("score/harmony/play/onedit", playHarmonyOnEdit),
        new IntPreferenceItem("score/note/defaultPlayDuration", defaultPlayDuration),
        new BoolPreferenceItem("score/note/playOnClick", playNotes),
        new BoolPreferenceItem("ui/application/startup/checkUpdate", checkUpdateStartup),
        new BoolPreferenceItem("ui/application/startup/showNavigator", navigatorShow),
        new BoolPreferenceItem("ui/application/startup/showPlayPanel", playPanelShow),
        new BoolPreferenceItem("ui/application/startup/showSplashScreen", showSplashScreen),
        new BoolPreferenceItem("ui/application/startup/showStartCenter", showStartcenter),
        new BoolPreferenceItem("ui/application/startup/showTours", showTours),
        new BoolPreferenceItem("application/telemetry/allowed", collectTelemetry),
        new BoolPreferenceItem("io/jack/timebaseMaster", becomeTimebaseMaster),
        new BoolPreferenceItem("io/jack/rememberLastConnections", rememberLastMidiConnections),
        new BoolPreferenceItem("score/note/warnPitchRange", warnPitchRange),
        new StringPreferenceItem("import/overture/charset", importCharsetListOve, {},
                                 [this] { updateCharsetListOve(); }),
        new StringPreferenceItem("import/guitarpro/charset", importCharsetListGP, {},
                                 [this] { updateCharsetListGP(); }),
        new IntPreferenceItem("export/audio/sampleRate", exportAudioSampleRate),
        new IntPreferenceItem("export/mp3/bitRate", exportMp3BitRate),
        new StringPreferenceItem("score/style/defaultStyleFile", defaultStyle,
                                 [this] {
                                     // Stored first, since the next line reads the path back from
                                     // the preferences to load the style, so the new default takes
                                     // effect without a restart.
                                     preferences.setPreference("score/style/defaultStyleFile", defaultStyle->text());
                                     Canzo::readDefaultStyle(preferences.getString("score/style/defaultStyleFile"));
                                 }),
        new StringPreferenceItem("score/style/partStyleFile", partStyle,
                                 [this] {
                                     // The call below passes no path, so the new one has to be in
                                     // the preferences before it is made.
                                     preferences.setPreference("score/style/partStyleFile", partStyle->text());
                                     Canzo::defaultStyleForPartsHasChanged();
                                 }),
        new StringPreferenceItem(
            "import/style/styleFile", importStyleFile,
            [this] {
                // One key holds both the choice of style and the file's path: an empty string
                // stands for the built-in style. A path left in the field while useImportStyleFile
                // is off is therefore not kept.
                preferences.setPreference("import/style/styleFile",
                                          useImportStyleFile->isChecked() ? importStyleFile->text() : QString());
            },
            [this] {
                // The reverse of the store callback: an empty path selects the built-in style and
                // any other path selects the file. Both buttons are set from the same test, so
                // they can't disagree.
                const QString path = preferences.getString("import/style/styleFile");
                importStyleFile->setText(path);
                useImportBuiltinStyle->setChecked(path.isEmpty());
                useImportStyleFile->setChecked(!path.isEmpty());
            }),
        new BoolPreferenceItem("io/midi/showControlsInMixer", showMidiControls,
                               [this] {
                                   // Stored before the signal goes out, so a receiver that reads
                                   // the key instead of the argument gets the new value too.
                                   preferences.setPreference("io/midi/showControlsInMixer",
                                                             showMidiControls->isChecked());
                                   emit mixerPreferencesChanged(preferences.getBool("io/midi/showControlsInMixer"));
                               }),
        new BoolPreferenceItem("ui/canvas/scroll/verticalOrientation", pageVertical, [this] { applyPageVertical(); },
                               [this] {
                                   // Shows the orientation in use rather than the stored key.
                                   // applyPageVertical sets the two together, so they agree after
                                   // an Apply.
                                   pageVertical->setChecked(Canzo::_verticalOrientation);
                                   pageHorizontal->setChecked(!Canzo::_verticalOrientation);
                               }),
        new IntPreferenceItem("io/midi/shortestNote", shortestNote, [this] { applyShortestNote(); },
                              [this] { updateShortestNote(); }),
        new BoolPreferenceItem(
            "import/compatibility/do_not_ask_me_again", scoreMigrationEnabled,
            [this] {
                // The box means the opposite of its key: ticked stores false, unticked stores
                // true. The load callback negates as well, so a change to one needs the same
                // change to the other.
                preferences.setPreference("import/compatibility/do_not_ask_me_again",
                                          !scoreMigrationEnabled->isChecked());
            },
            [this] {
                scoreMigrationEnabled->setChecked(!preferences.getBool("import/compatibility/do_not_ask_me_again"));
            }),
        hiddenItem(new BoolPreferenceItem("import/compatibility/do_not_ask_me_again_xml")),
        new StringPreferenceItem("ui/application/language", language, [this] { languageApply(); },
                                 [this] { languageUpdate(); }),
        new CustomPreferenceItem(sessionKey, lastSession, sessionApply(lastSession, SessionStart::LastSession),
                                 sessionUpdate(lastSession, SessionStart::LastSession)),
        new CustomPreferenceItem(sessionKey, newSession, sessionApply(newSession, SessionStart::NewScore),
                                 sessionUpdate(newSession, SessionStart::NewScore)),
        new CustomPreferenceItem(sessionKey, scoreSession, sessionApply(scoreSession, SessionStart::StartScore),
                                 sessionUpdate(scoreSession, SessionStart::StartScore)),
        new CustomPreferenceItem(sessionKey, emptySession, sessionApply(emptySession, SessionStart::Empty),
                                 sessionUpdate(emptySession, SessionStart::Empty)),
        new BoolPreferenceItem("export/musicXML/exportLayout", exportAllLayouts),
        new CustomPreferenceItem(breaksKey, exportAllLayouts,
                                 breaksApply(exportAllLayouts, MusicxmlExportBreaks::AllBreaks), none),
        new CustomPreferenceItem(breaksKey, exportAllBreaks,
                                 breaksApply(exportAllBreaks, MusicxmlExportBreaks::AllBreaks),
                                 breaksUpdate(exportAllBreaks, MusicxmlExportBreaks::AllBreaks)),
        new CustomPreferenceItem(breaksKey, exportManualBreaks,
                                 breaksApply(exportManualBreaks, MusicxmlExportBreaks::ManualBreaks),
                                 breaksUpdate(exportManualBreaks, MusicxmlExportBreaks::ManualBreaks)),
        new CustomPreferenceItem(breaksKey, exportNoBreaks, breaksApply(exportNoBreaks, MusicxmlExportBreaks::NoBreaks),
                                 breaksUpdate(exportNoBreaks, MusicxmlExportBreaks::NoBreaks)),
    };

    // Colour or wallpaper is a joint state of several widgets, so the two useColor items load it
    // through updateBgView and updateFgView. Those also set the colour labels and
    // fgUseColorInPalettes, which is why the items for these pass none for loading. They still
    // store by themselves, as their store callback is empty.
    uiWidgetItems = {
        new BoolPreferenceItem("ui/canvas/background/useColor", bgColorButton, {},
                               [this] { updateBgView(preferences.getBool("ui/canvas/background/useColor")); }),
        new ColorPreferenceItem("ui/canvas/background/color", bgColorLabel, {}, none),
        new BoolPreferenceItem("ui/canvas/foreground/useColor", fgColorButton, {},
                               [this] { updateFgView(preferences.getBool("ui/canvas/foreground/useColor")); }),
        new BoolPreferenceItem("ui/canvas/foreground/useColorInPalettes", fgUseColorInPalettes, {}, none),
        new ColorPreferenceItem("ui/canvas/foreground/color", fgColorLabel, {}, none),
        new StringPreferenceItem("ui/canvas/background/wallpaper", bgWallpaper, {}, none),
        new StringPreferenceItem("ui/canvas/foreground/wallpaper", fgWallpaper, {}, none),
        new IntPreferenceItem("ui/canvas/zoomDefaultType", zoomDefaultType, {},
                              [this] {
                                  // The key holds the combo box index itself, so reordering the
                                  // box's entries would change the meaning of stored values.
                                  const int type = preferences.getInt("ui/canvas/zoomDefaultType");
                                  zoomDefaultType->setCurrentIndex(type);
                                  // Called directly because setCurrentIndex sends no change signal
                                  // when the index is already the current one, and the level field
                                  // would then keep a stale enabled state.
                                  zoomDefaultTypeChanged(type);
                              }),
        new IntPreferenceItem(
            "ui/canvas/zoomDefaultLevel", zoomDefaultLevel,
            [this] { preferences.setPreference("ui/canvas/zoomDefaultLevel", zoomDefaultLevel->value()); },
            [this] { zoomDefaultLevel->setValue(preferences.getInt("ui/canvas/zoomDefaultLevel")); }),
        new IntPreferenceItem("ui/canvas/zoomPrecisionKeyboard", zoomPrecisionKeyboard),
        new IntPreferenceItem("ui/canvas/zoomPrecisionMouse", zoomPrecisionMouse),
        new BoolPreferenceItem("ui/canvas/misc/antialiasedDrawing", drawAntialiased),
        new BoolPreferenceItem("ui/canvas/scroll/limitScrollArea", limitScrollArea),
        new IntPreferenceItem("ui/canvas/misc/selectionProximity", proximity),
        new IntPreferenceItem("ui/theme/iconWidth", iconWidth),
        new IntPreferenceItem("ui/theme/iconHeight", iconHeight),
        new StringPreferenceItem("ui/theme/fontFamily", fontFamily, {},
                                 [this] {
                                     const QString family = preferences.getString("ui/theme/fontFamily");
                                     // A stored family may be missing from the list, for instance
                                     // when the font isn't installed. It is added so that it can
                                     // be shown and selected; otherwise the box would stay on
                                     // another font, and storing its text would replace the user's
                                     // choice. The match respects case, so a name that differs
                                     // only in case is added as an entry of its own.
                                     if (fontFamily->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive)
                                         == -1) {
                                         fontFamily->addItem(family);
                                     }
                                     // Searched again instead of reusing the first result, which
                                     // is -1 for a family that was just added.
                                     fontFamily->setCurrentIndex(
                                         fontFamily->findText(family, Qt::MatchExactly | Qt::MatchCaseSensitive));
                                 }),
        new DoublePreferenceItem("ui/theme/fontSize", fontSize),
        new CustomPreferenceItem(
            "ui/application/globalStyle", styleName,
            [this] {
                // The index is cast straight to the enum, and loading casts the enum back to an
                // index. The entries of styleName must therefore stand in the order of the
                // CantoviaPreferredStyleType values.
                preferences.set("ui/application/globalStyle",
                                QVariant::fromValue(CantoviaPreferredStyleType(styleName->currentIndex())), false);
            },
            [this] { styleName->setCurrentIndex(int(preferences.preferredGlobalStyle())); }),
    };

    // Most of these pass none for storing because applyAudio does it: it compares the old keys
    // with the widgets to decide on a restart, and an item that had stored its value first would
    // hide the change. The device and port boxes pass none for loading too, so they must be filled
    // elsewhere; portaudioApi and portaudioDevice even share one key that neither index gives
    // alone. Only the output latency stores and loads by itself.
    audioWidgetItems = {
        new BoolPreferenceItem("io/alsa/useAlsaAudio", alsaDriver, none),
        new BoolPreferenceItem("io/jack/useJackAudio", useJackAudio, none),
        new BoolPreferenceItem("io/portAudio/usePortAudio", portaudioDriver, none),
        new BoolPreferenceItem("io/pulseAudio/usePulseAudio", pulseaudioDriver, none),
        new BoolPreferenceItem("io/jack/useJackMIDI", useJackMidi, none),
        new BoolPreferenceItem("io/jack/useJackTransport", useJackTransport, none),
        new StringPreferenceItem("io/alsa/device", alsaDevice, none),
        new IntPreferenceItem("io/alsa/sampleRate", alsaSampleRate, none),
        new IntPreferenceItem("io/alsa/periodSize", alsaPeriodSize, none),
        new IntPreferenceItem("io/alsa/fragments", alsaFragments, none),
        new IntPreferenceItem("io/portAudio/device", portaudioApi, none, none),
        new IntPreferenceItem("io/portAudio/device", portaudioDevice, none, none),
        new StringPreferenceItem("io/portMidi/inputDevice", portMidiInput, none, none),
        new StringPreferenceItem("io/portMidi/outputDevice", portMidiOutput, none, none),
        new IntPreferenceItem("io/portMidi/outputLatencyMilliseconds", portMidiOutputLatencyMilliseconds),
    };
}

}  // namespace Cv
