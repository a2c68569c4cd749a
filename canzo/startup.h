#ifndef CV_STARTUP_H
#define CV_STARTUP_H

#include <QString>

namespace Cv {

class MasterSynthesizer;

// A master synthesizer with every built-in synthesizer and effect, without a
// sample rate and not initialised.
MasterSynthesizer* synthesizerFactory();

// Removes what factory settings replace: with deletePreferences also the
// user data folder (or, for a folder of the user's own choosing, only what
// the program writes there), then the settings file.
void removeUserSettings(bool customDataFolder);

// Unless playback is off: the sequencer, its audio driver and the master
// synthesizer at the driver's sample rate, or 44100 without a driver.
void initSequencer();

// Asks once for consent to usage data.
void tryToRequestTelemetryPermission();

}  // namespace Cv

#endif
