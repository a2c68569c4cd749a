#ifndef CV_IMPORTMIDI_H
#define CV_IMPORTMIDI_H

#include <QString>

#include "scorefileerror.h"

namespace Cv {

class MasterScore;

// Reads Standard MIDI Files into score.
ScoreFileError importMidi(MasterScore* score, const QString& name);

}  // namespace Cv

#endif
