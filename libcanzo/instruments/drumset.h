#ifndef CV_DRUMSET_H
#define CV_DRUMSET_H

#include <QList>
#include <QString>
#include <QStringList>

#include "core/direction.h"
#include "symid.h"

namespace Cv {

class XmlReader;
class XmlWriter;

// Another pitch of a drum played with an articulation or a tremolo.
struct DrumInstrumentVariant {
    int pitch = -1;
    QString articulationName;
    int tremolo = 0;   // tremolo type, 0 none

    bool operator==(const DrumInstrumentVariant& v) const
    {
        return pitch == v.pitch && articulationName == v.articulationName && tremolo == v.tremolo;
    }
};

// One drum: its name (empty: no drum at that pitch), note-head group (-1
// none; 60 the custom heads below), staff line, stem direction, voice and
// input shortcut (0 none).
struct DrumInstrument {
    QString name;
    signed char notehead = -1;
    // whole, half, quarter, double whole
    SymId noteheads[4] = { SymId::noteheadWhole, SymId::noteheadHalf, SymId::noteheadBlack,
                           SymId::noteheadDoubleWhole };
    int line = 0;
    Direction stemDirection = Direction::AUTO;
    int voice = 0;
    char shortcut = 0;
    QList<DrumInstrumentVariant> variants;

    bool operator==(const DrumInstrument&) const;
    bool operator!=(const DrumInstrument& d) const { return !(*this == d); }
};

// The drums of a percussion instrument, one entry per MIDI pitch.
class Drumset
{
public:
    static constexpr int DRUM_INSTRUMENTS = 128;
    static constexpr signed char HEAD_CUSTOM = 60;

    // Compares the defined drums.
    bool operator==(const Drumset&) const;
    bool operator!=(const Drumset& d) const { return !(*this == d); }

    bool isValid(int pitch) const { return inRange(pitch) && !_drum[pitch].name.isEmpty(); }
    const DrumInstrument& drum(int pitch) const { return _drum[pitch]; }
    DrumInstrument& drum(int pitch) { return _drum[pitch]; }
    const QString& name(int pitch) const { return _drum[pitch].name; }
    signed char noteHead(int pitch) const { return _drum[pitch].notehead; }
    int line(int pitch) const { return _drum[pitch].line; }
    Direction stemDirection(int pitch) const { return _drum[pitch].stemDirection; }
    int voice(int pitch) const { return _drum[pitch].voice; }
    char shortcut(int pitch) const { return _drum[pitch].shortcut; }
    // Head symbol of head type t (0 whole ... 3 double whole).
    SymId noteHeads(int pitch, int t) const { return _drum[pitch].noteheads[t]; }

    // The next (previous) defined pitch after (before) pitch, wrapping round;
    // after -1 the first defined one. -1 when there is none.
    int nextPitch(int pitch) const;
    int prevPitch(int pitch) const;
    // Removes every drum.
    void clear();
    // The variant of pitch played with one of the articulations and the
    // tremolo; one without articulation matches an empty list. Pitch -1 when none.
    DrumInstrumentVariant findVariant(int pitch, const QStringList& articulationNames, int tremolo) const;

    // file form: one "Drum" element with a "pitch" attribute per defined pitch
    void save(XmlWriter&) const;
    // Reads one "Drum" element; one whose pitch lies outside 0-127 is skipped.
    void load(XmlReader&);
    // One child of the "Drum" element of pitch; false when not recognised.
    bool readProperties(XmlReader&, int pitch);

private:
    static bool inRange(int pitch) { return pitch >= 0 && pitch < DRUM_INSTRUMENTS; }
    DrumInstrument _drum[DRUM_INSTRUMENTS];
};

// The standard drum set, built by initDrumset().
extern Drumset* smDrumset;

void initDrumset();

}  // namespace Cv

#endif
