#ifndef CV_IMPORTBWW_H
#define CV_IMPORTBWW_H

#include <QString>

#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads bagpipe music files into score.
ScoreFileError importBww(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
