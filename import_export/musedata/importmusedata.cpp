#include "importmusedata.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importMuseData(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("MuseData import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
