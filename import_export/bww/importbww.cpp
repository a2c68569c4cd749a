#include "importbww.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importBww(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("bagpipe music import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
