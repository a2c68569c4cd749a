#ifndef CV_STARTSERVICES_H
#define CV_STARTSERVICES_H

#include <functional>

class QPageLayout;

namespace Cv {

class MasterSynthesizer;

// The first steps of every start, with a window or without: the share and
// user data folders, the factory settings the command line asked for and
// the language. The window's shortcut table is read after them.
void startFolders();
// Then the preferences and the engine: its globals, the default page size
// from the paper the default printer takes (printerPaper fills the layout,
// false when there is no printer) and the default style.
void startEngine(const std::function<bool(QPageLayout*)>& printerPaper);

// A master synthesizer with every built-in synthesizer and effect, without a
// sample rate and not initialised.
MasterSynthesizer* synthesizerFactory();

// Removes what factory settings replace: with deletePreferences also the
// user data folder (or, for a folder of the user's own choosing, only what
// the program writes there), then the settings file.
void removeUserSettings(bool customDataFolder);

}  // namespace Cv

#endif
