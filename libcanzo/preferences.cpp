/*
 * Looks up settings by key in three layers: temporary values held in memory, then what QSettings
 * has stored, then built-in defaults. Reading falls through the layers in that order, while a
 * permanent write goes to QSettings and drops the temporary value that would hide it. Default
 * folders are computed on request, and the other defaults come from a fixed table. MIDI remote
 * assignments bypass the layers and are kept directly in QSettings, as a pair of values for each
 * record.
 */
#include "preferences.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QSettings>
#include <QStandardPaths>

namespace Cv {

Preferences preferences;

namespace {

// The folder of the user's own files of a kind, under the documents folder.
QString userFolderPreference(const QString& key)
{
    // The table holds untranslated names with their translation contexts. Translation happens at
    // each call, so the default folder follows the translator installed at that moment, and
    // without one the English name is used.
    static const struct {
        const char* key;
        const char* context;
        const char* name;
    } folders[] = {
        { "application/paths/myScores", "scores_directory", "Scores" },
        { "application/paths/mySoundfonts", "soundfonts_directory", "SoundFonts" },
        { "application/paths/myStyles", "styles_directory", "Styles" },
        { "application/paths/myImages", "images_directory", "Images" },
        { "application/paths/myTemplates", "templates_directory", "Templates" },
        { "application/paths/myExtensions", "extensions_directory", "Extensions" },
        { "application/paths/myPlugins", "plugins_directory", "Plugins" },
    };
    for (const auto& f : folders) {
        if (key == QLatin1String(f.key)) {
            // Gives, for the scores key, the documents folder, then the application's name, then
            // "Scores". Passing both parts to one arg call fills them in a single pass, so a "%1"
            // occurring inside the path is not taken for a placeholder.
            const QString work = QString("%1/%2").arg(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation),
                                                      QCoreApplication::applicationName());
            return QFileInfo(QString("%1/%2").arg(work, QCoreApplication::translate(f.context, f.name)))
                   .absoluteFilePath();
        }
    }
    // The empty string tells defaultValue that the key is not one of the folders and that it
    // should go on to the table.
    return QString();
}

}  // namespace

// Folder keys are answered first because their values depend on the user's system and language and
// so cannot stand in the fixed table.
QVariant Preferences::defaultValue(const QString& key) const
{
    const QString folder = userFolderPreference(key);
    if (!folder.isEmpty()) {
        return folder;
    }
    // Built on the first call and shared by later ones. The C++ type of each entry is the type of
    // the variant a caller receives when nothing is set, so 360 comes back as an int and 360.0 as
    // a double.
    static const QHash<QString, QVariant> defaults {
        { "application/autosave/autosaveTime", 2 },
        { "application/autosave/useAutosave", true },
        { "application/backup/generateBackup", true },
        { "application/backup/subfolder", QString(".cvcbackup") },
        { "application/playback/playRepeats", true },
        { "application/paths/instrumentList1", QString(":/data/instruments.xml") },
        { "application/paths/instrumentList2", QString() },
        { "application/paths/scoreOrderList1", QString(":/data/orders.xml") },
        { "application/paths/scoreOrderList2", QString() },
        { "application/startup/firstStart", true },
        { "application/startup/sessionStart", 3 },
        { "application/startup/startScore", QString(":/data/My_First_Score.cvcx") },
        { "application/startup/telemetry_access_requested", QString() },
        { "application/workspace", QString("Basic") },
        { "application/telemetry/allowed", false },
        { "application/playback/followSong", true },
        { "application/playback/panPlayback", true },
        { "application/playback/speedIncrement", 5 },
        { "export/audio/normalize", true },
        { "export/audio/PCMRate", 16 },
        { "export/audio/sampleRate", 44100 },
        { "export/mp3/bitRate", 128 },
        { "export/musicXML/exportBreaks", 0 },
        { "export/musicXML/exportLayout", true },
        { "import/compatibility/apply_brisa_for_xml", false },
        { "import/compatibility/apply_brisa_style", false },
        { "import/compatibility/apply_orvane_style", false },
        { "import/compatibility/do_not_ask_me_again", false },
        { "import/compatibility/do_not_ask_me_again_xml", false },
        { "import/compatibility/reset_element_positions", false },
        { "export/pdf/dpi", 360 },
        { "export/png/resolution", 360.0 },
        { "export/png/useTransparency", true },
        { "import/style/styleFile", QString() },
        { "io/midi/advanceOnRelease", true },
        { "io/midi/enableInput", true },
        { "io/midi/pedalEventsMinTicks", 1 },
        { "io/midi/realtimeDelay", 750 },
        { "io/midi/expandRepeats", true },
        { "io/midi/exportRPNs", false },
        { "io/midi/useRemoteControl", false },
        { "ui/application/globalStyle", 0 },
        { "ui/application/language", QString("system") },
        { "ui/application/startup/checkUpdate", false },
        { "ui/application/startup/checkExtensionsUpdate", false },
        { "ui/application/raster/horizontal", 2 },
        { "ui/application/raster/vertical", 2 },
        { "ui/button/highlight/color/disabled/dark/off", QString("#3b3f45") },
        { "ui/button/highlight/color/disabled/dark/on", QString("#777777") },
        { "ui/button/highlight/color/disabled/light/off", QString("#f7f7f7") },
        { "ui/button/highlight/color/disabled/light/on", QString("#c0c0c0") },
        { "ui/button/highlight/color/enabled/dark/off", QString("#2d2d30") },
        { "ui/button/highlight/color/enabled/dark/on", QString("#ff6a07") },
        { "ui/button/highlight/color/enabled/light/off", QString("#e1e1e1") },
        { "ui/button/highlight/color/enabled/light/on", QString("#ff6a07") },
        { "ui/canvas/background/color", QString("#dddddd") },
        { "ui/canvas/background/useColor", true },
        { "ui/canvas/background/wallpaper", QString() },
        { "ui/canvas/foreground/color", QString("#f9f9f9") },
        { "ui/canvas/foreground/useColor", true },
        { "ui/canvas/foreground/wallpaper", QString() },
        { "ui/canvas/misc/antialiasedDrawing", true },
        { "ui/canvas/scroll/verticalOrientation", false },
        { "ui/score/defaultColor", QString("#000000") },
        { "ui/score/frameMarginColor", QString("#a0a0a4") },
        { "ui/score/layoutBreakColor", QString("#a0a0a4") },
        { "ui/score/note/dropColor", QString("#1778db") },
        { "ui/score/voice1/color", QString("#0065bf") },
        { "ui/score/voice2/color", QString("#007f00") },
        { "ui/score/voice3/color", QString("#c53f00") },
        { "ui/score/voice4/color", QString("#c31989") },
        { "ui/theme/fontFamily", QString("Sans") },
        { "ui/theme/fontSize", 9.0 },
        { "ui/canvas/zoomDefaultLevel", 100 },
        { "ui/canvas/zoomDefaultType", 0 },
        { "ui/canvas/zoomPrecisionKeyboard", 2 },
        { "ui/canvas/zoomPrecisionMouse", 6 },
        { "ui/application/showStatusBar", true },
        { "ui/application/startup/showNavigator", false },
        { "ui/application/startup/showTours", true },
        { "ui/application/useNativeDialogs", true },
        { "ui/application/startup/showSplashScreen", true },
        { "ui/theme/iconHeight", 24 },
        { "ui/theme/iconWidth", 28 },
        { "score/harmony/play/disableNew", false },
        { "score/style/defaultStyleFile", QString() },
        { "score/harmony/play/disableCompatibility", false },
        { "score/note/warnPitchRange", true },
        { "score/harmony/play/onedit", true },
        { "score/note/defaultPlayDuration", 300 },
        { "score/note/playOnClick", true },
        { "smoothPan/modifier/baseSpeed", 1.0 },
        { "smoothPan/modifier/step", 0.01 },
        { "smoothPan/modifier/minSpeed", 0.2 },
        { "smoothPan/modifier/maxSpeed", 5.0 },
        { "smoothPan/cursor/visible", false },
        { "smoothPan/cursor/position", 0.3 },
        { "smoothPan/enabled", false },
        { "smoothPan/cursor/teleportLeft", true },
        { "smoothPan/cursor/teleportRight", false },
    };
    // A key missing from the table yields an invalid variant, which turns into an empty string, 0
    // or false when converted.
    return defaults.value(key);
}

// With nothing set, "export/pdf/dpi" passes both upper layers and comes back as 360. Some
// QSettings formats return numbers and booleans as text, so callers should convert the result
// rather than test its type.
QVariant Preferences::value(const QString& key) const
{
    QVariant v = _temporary.value(key);
    // Only an invalid variant, meaning no temporary entry, leads on to the stored settings.
    if (!v.isValid()) {
        v = QSettings().value(key);
    }
    // A null value counts as not set, too. A temporary null therefore ends at the built-in
    // default, without the stored value being looked at.
    if (!v.isValid() || v.isNull()) {
        v = defaultValue(key);
    }
    return v;
}

// Converts whatever layer answered, so a numeric preference comes back as its digits: the autosave
// time of 2 gives "2". An unknown key gives an empty string.
QString Preferences::getString(const QString& key) const
{
    return value(key).toString();
}

void Preferences::setPreference(const QString& key, const QVariant& value)
{
    // The temporary entry has to go, since value() asks that layer first and would keep returning
    // the old setting instead of the one stored here.
    _temporary.remove(key);
    QSettings().setValue(key, value);
}

// Overrides the stored value in memory only, leaving QSettings untouched. A second call for the
// key replaces the first, and setPreference for the same key ends the override.
void Preferences::setTemporaryPreference(const QString& key, const QVariant& value)
{
    _temporary.insert(key, value);
}

// The two values of a remote assignment live under "io/midi/remote/<id>/".
static QString midiRemoteKey(int recordId)
{
    // Record 3 gives "io/midi/remote/3/", to which the callers append "type" or "data".
    return QString("io/midi/remote%1%2%3").arg("/").arg(recordId).arg("/");
}

MidiRemoteAssignment Preferences::midiRemote(int recordId) const
{
    const QString key = midiRemoteKey(recordId);
    QSettings s;
    // The type entry alone decides whether an assignment exists: data without a type is ignored,
    // and a type without data reads as data 0. Temporary values and the defaults table play no
    // part here.
    if (!s.contains(key + "type")) {
        return MidiRemoteAssignment();
    }
    return MidiRemoteAssignment { MidiRemoteType(s.value(key + "type").toInt()), s.value(key + "data").toInt() };
}

void Preferences::updateMidiRemote(int recordId, MidiRemoteType type, int data)
{
    const QString key = midiRemoteKey(recordId);
    QSettings s;
    // The type is stored as its number and cast back in midiRemote, so changing the numeric values
    // of the enumerators would alter the meaning of assignments already saved.
    s.setValue(key + "type", int(type));
    s.setValue(key + "data", data);
}

void Preferences::clearMidiRemote(int recordId)
{
    // The key is built without the final slash because it names the group: QSettings removes it
    // together with the entries below it, type and data alike. Removing record 1 leaves record 12
    // alone, as only keys below "remote/1/" belong to it. Afterwards midiRemote returns a
    // default-constructed assignment for the record.
    QSettings().remove(QString("io/midi/remote%1%2").arg("/").arg(recordId));
}

}  // namespace Cv
