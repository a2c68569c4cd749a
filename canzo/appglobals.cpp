/*
 * Gives the run-wide variables their storage and the values they hold until the command line or
 * the start-up sets them: null pointers, empty strings, switches that are off, and numbers that
 * stand for no choice made.
 */
#include "appglobals.h"

namespace Cv {

Cantovia* canzo = nullptr;
MasterScore* gscore = nullptr;
Seq* seq = nullptr;
QString canzoGlobalShare;
QString iconPath;
bool canzoFirstStart = false;
QErrorMessage* errorMessage = nullptr;
bool noSeq = false;
bool externalIcons = false;
bool useFactorySettings = false;
bool deletePreferences = false;

bool noMidi = false;
bool startWithNewScore = false;
bool midiInputTrace = false;
bool midiOutputTrace = false;
bool converterMode = false;
bool processJob = false;
bool pluginMode = false;
bool enableExperimental = false;
bool exportScoreParts = false;
bool ignoreWarnings = false;
bool noWebView = false;
bool cliSaveOnline = false;
bool exportScoreMedia = false;
bool exportScoreMeta = false;
bool exportScoreMp3 = false;
bool saveScoreParts = false;
bool exportScorePartsPdf = false;
bool scoreTransposeMode = false;
bool needUpdateSource = false;
bool rawDiffMode = false;
bool diffMode = false;
bool scriptTestMode = false;

QString audioDriver;
QString outFileName;
QString jsonFileName;
QString pluginName;
QString extensionName;
QString styleFile;
QString highlightConfigPath;
QString transposeOptions;
QString midiOperationsFile;

int trimMargin = -1;
// Zero means not given: the main window then works it out from the screen, 1.25 at 120 dots per
// inch, but 1.0 within 6 of 96.
double guiScaling = 0.0;
double userDPI = 0.0;

}  // namespace Cv
