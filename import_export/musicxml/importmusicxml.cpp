#include "importmusicxml.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importMusicXml(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("MusicXML import is not available yet");
    return ScoreFileError::GenericError;
}

ScoreFileError importCompressedMusicXml(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("compressed MusicXML import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
