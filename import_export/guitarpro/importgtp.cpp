#include "importgtp.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importGTP(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("Guitar Pro and PowerTab import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
