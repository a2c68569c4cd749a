#ifndef CV_IMPORTBB_H
#define CV_IMPORTBB_H

#include <QString>

#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads Band-in-a-Box files into score.
ScoreFileError importBB(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
