#include "importcapella.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importCapella(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("Capella import is not available yet");
    return ScoreFileError::GenericError;
}

ScoreFileError importCapXml(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("Capella XML import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
