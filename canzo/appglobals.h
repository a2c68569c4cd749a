/*
 * Declares the variables through which the start-up and the command line steer the rest of the
 * program. Each has its one definition in appglobals.cpp, so a new one needs a line in both. They
 * are plain variables without a lock or a change signal: a value must be set before the code that
 * reads it runs, as the main window's constructor does with several.
 */
#ifndef CV_APPGLOBALS_H
#define CV_APPGLOBALS_H

#include <QString>

class QErrorMessage;

namespace Cv {

class Cantovia;
class MasterScore;
class Seq;

// Run-wide state of the application: set once by the command line and the
// start-up, read anywhere, never reset during a run.

// Start-up.
extern Cantovia* canzo;
extern MasterScore* gscore;
extern Seq* seq;
extern QString canzoGlobalShare;
extern QString iconPath;
extern bool canzoFirstStart;
extern QErrorMessage* errorMessage;
extern bool noSeq;
extern bool externalIcons;
extern bool useFactorySettings;
extern bool deletePreferences;

// Command line.
extern bool noMidi;
extern bool startWithNewScore;
extern bool midiInputTrace;
extern bool midiOutputTrace;
// Separate from Canzo::noGui, which a conversion sets as well; either this or pluginMode leaves
// the main window without a login manager.
extern bool converterMode;
extern bool processJob;
extern bool pluginMode;
extern bool enableExperimental;
extern bool exportScoreParts;
extern bool ignoreWarnings;
extern bool noWebView;
extern bool cliSaveOnline;
extern bool exportScoreMedia;
extern bool exportScoreMeta;
extern bool exportScoreMp3;
extern bool saveScoreParts;
extern bool exportScorePartsPdf;
extern bool scoreTransposeMode;
extern bool needUpdateSource;
extern bool rawDiffMode;
extern bool diffMode;
extern bool scriptTestMode;

extern QString audioDriver;
extern QString outFileName;
extern QString jsonFileName;
extern QString pluginName;
extern QString extensionName;
extern QString styleFile;
extern QString highlightConfigPath;
extern QString transposeOptions;
extern QString midiOperationsFile;

extern int trimMargin;
extern double guiScaling;
extern double userDPI;

}  // namespace Cv

#endif
