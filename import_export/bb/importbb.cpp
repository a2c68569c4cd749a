#include "importbb.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importBB(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("Band-in-a-Box import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
