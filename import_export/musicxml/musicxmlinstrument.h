#ifndef CV_MUSICXMLINSTRUMENT_H
#define CV_MUSICXMLINSTRUMENT_H

#include <QMap>
#include <QString>

#include "core/direction.h"
#include "notes/notehead.h"

namespace Cv {

// One score-instrument of a MusicXML part with its MIDI settings and, for
// unpitched parts, its drum-set place.
class MusicXMLInstrument
{
public:
    MusicXMLInstrument() = default;
    // As made by an "instrument-name": the normal note-head group.
    explicit MusicXMLInstrument(const QString& s) : name(s), notehead(NoteHead::Group::HEAD_NORMAL) {}
    QString toString() const;

    int unpitched = -1;
    QString name;
    QString sound;
    QString virtLib;
    QString virtName;
    int midiChannel = -1;
    int midiPort = -1;
    int midiProgram = -1;
    int midiVolume = 100;
    int midiPan = 63;
    NoteHead::Group notehead = NoteHead::Group::HEAD_INVALID;
    int line = 0;
    Direction stemDirection = Direction::AUTO;
};

// The instruments of a part by instrument id.
using MusicXMLInstruments = QMap<QString, MusicXMLInstrument>;

}  // namespace Cv

#endif
