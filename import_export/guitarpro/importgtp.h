#ifndef CV_IMPORTGTP_H
#define CV_IMPORTGTP_H

#include <QString>

#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads Guitar Pro and PowerTab files into score.
ScoreFileError importGTP(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
