#ifndef CV_IMPORTMUSEDATA_H
#define CV_IMPORTMUSEDATA_H

#include <QString>

#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads MuseData files into score.
ScoreFileError importMuseData(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
