#include "importove.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importOve(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("Overture import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
