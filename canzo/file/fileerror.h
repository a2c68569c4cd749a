#ifndef CV_FILEERROR_H
#define CV_FILEERROR_H

#include <QString>

#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads the file into score by its suffix; skipChecks accepts any format
// version and skips the sanity check.
ScoreFileError readScore(MasterScore* score, const QString& name, bool skipChecks);
// Reports a failed read to the user, or on standard error without one; true
// when the caller should go on with the score.
bool reportReadError(const QString& name, ScoreFileError error, bool ask);
// Offers to install a SoundFont into the user's SoundFont folder.
void importSoundfont(const QString& name);
// Hands an extension package to the main window, which installs it.
void importExtension(const QString& name);

}  // namespace Cv

#endif
