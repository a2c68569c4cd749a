#ifndef CV_IMPORTCAPELLA_H
#define CV_IMPORTCAPELLA_H

#include <QString>

#include "model/scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads Capella files, binary and XML into score.
ScoreFileError importCapella(MasterScore* score, const QString& name);
ScoreFileError importCapXml(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
