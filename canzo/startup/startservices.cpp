// The steps of the start-up that runs without a window as well as with one:
// folders, settings, language, preferences, the engine and its defaults.

#include "startservices.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPageLayout>
#include <QSettings>
#include <QStandardPaths>

#include "appglobals.h"
#include "core/canzo.h"
#include "effects/compressor.h"
#include "effects/noeffect.h"
#include "effects/zitareverb.h"
#include "mastersynthesizer.h"
#include "midi/fluid/fluid.h"
#include "prefs/preferences.h"
#include "style/style.h"
#include "theme.h"
#include "translations.h"
#include "ziraduvu/ziraduvu.h"

namespace Cv {

void startFolders()
{
    canzoGlobalShare = sharePath();
    iconPath = externalIcons ? canzoGlobalShare + "icons/" : QString(":/data/icons/");
    // Taken before dataPath gets its default, because afterwards a folder chosen by the user and
    // the default one look the same. The answer decides how much removeUserSettings() deletes.
    const bool customDataFolder = !dataPath.isEmpty();
    if (!customDataFolder) {
        dataPath = QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }
    // Removal comes before mkpath(), which then makes the data folder again; the other way round
    // the new folder would be deleted.
    if (useFactorySettings) {
        removeUserSettings(customDataFolder);
    }
    QDir().mkpath(dataPath + "/plugins");
    setCanzoLocale(localeName());
}

// The order matters: the preferences are loaded before they are copied into the engine's globals,
// and Canzo::init() runs ahead of both that copy and the style values set below.
void startEngine(const std::function<bool(QPageLayout*)>& printerPaper)
{
    preferences.init(false);
    Canzo::init();
    updateExternalValuesFromPreferences();

    QPageLayout layout;
    // The modes are tested first, so neither test mode nor template saving asks the printer. A
    // false answer leaves the page size as it was.
    if (!Canzo::testMode && !Canzo::saveTemplateMode && printerPaper(&layout)) {
        // in the paper's own unit: a size in millimetres rounded to
        // hundredths of an inch would show A4 as 210.06 x 296.93 mm
        const bool inches = layout.pageSize().definitionUnits() == QPageSize::Inch;
        const QRectF paper = layout.fullRect(inches ? QPageLayout::Inch : QPageLayout::Millimeter);
        // The style is given inches. A4 is defined in millimetres, so 210 x 297 is divided by 25.4
        // to give about 8.268 x 11.693; Letter is defined in inches and passes as 8.5 x 11.
        const double toInches = inches ? 1.0 : 1.0 / 25.4;
        Canzo::_defaultStyle.set(Sid::pageWidth, paper.width() * toInches);
        Canzo::_defaultStyle.set(Sid::pageHeight, paper.height() * toInches);
        Canzo::_defaultStyle.set(Sid::enableVerticalSpread, true);
    }
    // Read after the printer's page size has been set. Template saving skips the printer but still
    // reads this file; test mode skips both.
    if (!Canzo::testMode) {
        Canzo::readDefaultStyle(preferences.getString("score/style/defaultStyleFile"));
    }
}

// Copies preference values into static fields of the engine. The copies do not follow the
// preferences, so this has to run again for a later change to reach the engine.
void updateExternalValuesFromPreferences()
{
    Canzo::bgColor = preferences.getColor("ui/canvas/background/color");
    Canzo::dropColor = preferences.getColor("ui/score/note/dropColor");
    Canzo::defaultColor = preferences.getColor("ui/score/defaultColor");
    Canzo::defaultPlayDuration = preferences.getInt("score/note/defaultPlayDuration");
    Canzo::panPlayback = preferences.getBool("application/playback/panPlayback");
    Canzo::harmonyPlayDisableCompatibility = preferences.getBool("score/harmony/play/disableCompatibility");
    Canzo::harmonyPlayDisableNew = preferences.getBool("score/harmony/play/disableNew");
    Canzo::playRepeats = preferences.getBool("application/playback/playRepeats");
    Canzo::playbackSpeedIncrement = preferences.getInt("application/playback/speedIncrement");
    Canzo::warnPitchRange = preferences.getBool("score/note/warnPitchRange");
    Canzo::pedalEventsMinTicks = preferences.getInt("io/midi/pedalEventsMinTicks");
    Canzo::layoutBreakColor = preferences.getColor("ui/score/layoutBreakColor");
    Canzo::frameMarginColor = preferences.getColor("ui/score/frameMarginColor");
    Canzo::_verticalOrientation = preferences.getBool("ui/canvas/scroll/verticalOrientation");
    for (int voice = 0; voice < 4; ++voice) {
        // Array slots count from 0 and preference keys from 1: selectColor[0] comes from
        // ui/score/voice1/color.
        Canzo::selectColor[voice] = preferences.getColor(QString("ui/score/voice%1/color").arg(voice + 1));
    }
    Canzo::_hRaster = preferences.getInt("ui/application/raster/horizontal");
    Canzo::_vRaster = preferences.getInt("ui/application/raster/vertical");
    Canzo::nudgeStep = 0.1;
    Canzo::nudgeStep10 = 1.0;
    Canzo::nudgeStep50 = 0.01;

    // Made whenever missing, on a first start too: the start-up wizard that
    // would ask for them is not there.
    for (const char* key : { "application/paths/myScores", "application/paths/myStyles",
                             "application/paths/myImages", "application/paths/myTemplates",
                             "application/paths/myExtensions", "application/paths/myPlugins" }) {
        QDir().mkpath(preferences.getString(key));
    }
    // Empty parts are dropped, so a;;b makes two folders and an empty value makes none.
    for (const QString& folder :
         preferences.getString("application/paths/mySoundfonts").split(';', Qt::SkipEmptyParts)) {
        QDir().mkpath(folder);
    }
}

MasterSynthesizer* synthesizerFactory()
{
    auto ms = new MasterSynthesizer;
    ms->registerSynthesizer(new FluidS::Fluid);
    ms->registerSynthesizer(createZiraduvu());
    // Each slot gets effect objects of its own, registered in the same order.
    for (int slot = 0; slot < 2; ++slot) {
        ms->registerEffect(slot, new NoEffect);
        ms->registerEffect(slot, new ZitaReverb);
        ms->registerEffect(slot, new Compressor);
    }
    ms->setEffect(0, 1);
    ms->setEffect(1, 0);
    return ms;
}

void removeUserSettings(bool customDataFolder)
{
    // Without deletePreferences the data folder stays as it is and only the settings below go.
    if (deletePreferences) {
        if (customDataFolder) {
            // a folder of the user's choosing keeps everything but our own files
            static const char* const ownEntries[] = {
                "session", "plugins.xml", "shortcuts.xml", "synthesizer.xml", "synthesizer.xml.rejected",
                "api.dat", "cred.dat", "timesigs.cpal", "keysigs.cpal",
                "plugins", "workspaces", "locale", "tours",
            };
            QDir dir(dataPath);
            for (const char* name : ownEntries) {
                const QString path = dir.filePath(name);
                QFileInfo fi(path);
                // isDir() follows links, so a link to a folder is sent on to the next branch,
                // which removes the link and leaves its target. exists() is false for a link whose
                // target is gone, hence the second test there.
                if (fi.isDir() && !fi.isSymLink()) {
                    QDir(path).removeRecursively();
                } else if (fi.exists() || fi.isSymLink()) {
                    QFile::remove(path);
                }
            }
            // autosave files
            for (const QString& name : dir.entryList({ "sc??????.cvcz" }, QDir::Files | QDir::Hidden)) {
                dir.remove(name);
            }
        } else {
            QDir(dataPath).removeRecursively();
        }
    }
    QSettings settings;
    QFile::remove(settings.fileName() + ".lock");
    QFile::remove(settings.fileName());
    // Keys already read into memory outlive the file, so they are cleared as well.
    settings.clear();
}

}  // namespace Cv
