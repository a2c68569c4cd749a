#ifndef CV_IMPORTOVE_H
#define CV_IMPORTOVE_H

#include <QString>

#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads Overture and Score Writer files into score.
ScoreFileError importOve(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
