#ifndef CV_STARTUP_H
#define CV_STARTUP_H

#include <QString>
#include <QStringList>

#include "startup/startservices.h"

class QSplashScreen;

namespace Cv {

class CvSplashScreen;
class MasterScore;

// Unless playback is off: the sequencer, its audio driver and the master
// synthesizer at the driver's sample rate, or 44100 without a driver.
void initSequencer(QSplashScreen* splash = nullptr);

// Registers the application's embedded data (":/data/…", ":/themes/…").
void initAppResources();

// Opens what the window shows at start: the score files given, else a new
// score with -n, else what the session-start preference asks for.
void loadScores(const QStringList& argv);
// A score read from the built-in resources becomes a new, unnamed score
// that closes without a question while unchanged.
void prepareBuiltinStartScore(MasterScore* score);

// Shows a start-up step on the splash screen, or in the information log
// without one.
void showStartupMessage(QSplashScreen* splash, const QString& message);
// The splash screen, shown, when the preferences want one in a run with a
// window; else null.
CvSplashScreen* showStartupSplash();

// Whether a start with a window shows the start center: as the preference
// says, unless debugging or scores were opened (the last session's again,
// or one named on the command line).
bool showsStartcenterAtStart(bool scoresOpened);

// Set when a score named on the command line was opened.
extern bool commandLineScoreOpened;

// Asks once for consent to usage data.
void tryToRequestTelemetryPermission();

}  // namespace Cv

#endif
