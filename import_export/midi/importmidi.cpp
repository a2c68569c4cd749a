#include "importmidi.h"

#include <QObject>

#include "canzo.h"

namespace Cv {

ScoreFileError importMidi(MasterScore*, const QString&)
{
    Canzo::lastError = QObject::tr("MIDI import is not available yet");
    return ScoreFileError::GenericError;
}

}  // namespace Cv
