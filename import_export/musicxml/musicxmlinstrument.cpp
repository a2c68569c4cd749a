/*
 * Formats an instrument's settings as one line of text, with enums as integers; the arg calls must
 * keep the order of the numbered places.
 */
#include "musicxmlinstrument.h"

namespace Cv {

QString MusicXMLInstrument::toString() const
{
    return QString("chan %1 prog %2 vol %3 pan %4 unpitched %5 name '%6' sound '%7' head %8 line %9 stemDir %10")
           .arg(midiChannel)
           .arg(midiProgram)
           .arg(midiVolume)
           .arg(midiPan)
           .arg(unpitched)
           .arg(name, sound)
           .arg(int(notehead))
           .arg(line)
           .arg(int(stemDirection));
}

}  // namespace Cv
