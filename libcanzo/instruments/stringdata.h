#ifndef CV_STRINGDATA_H
#define CV_STRINGDATA_H

#include <vector>

#include <QList>

#include "core/fraction.h"

namespace Cv {

class Staff;
class XmlReader;
class XmlWriter;

// One string of a fretted instrument: its open pitch, whether it can only
// sound open, and the fret where it starts (the short fifth string of a banjo).
struct instrString {
    int pitch = 0;
    bool open = false;
    int startFret = 0;

    instrString() = default;
    instrString(int p, bool o = false, int start = 0) : pitch(p), open(o), startFret(start) {}
    bool operator==(const instrString& s) const { return pitch == s.pitch && open == s.open && startFret == s.startFret; }
    bool operator!=(const instrString& s) const { return !(*this == s); }
};

// The strings and frets of an instrument. The list holds the lowest string
// first; string numbers count from the highest string (0) down.
class StringData
{
public:
    // A note of a chord as fretChords sees it.
    struct FretNote {
        int pitch = 0;
        int string = -1;
        int fret = -1;
        bool fretConflict = false;
        // sounds above its fret, where the string is touched or stopped
        bool harmonic = false;
    };

    StringData() = default;
    // pitches: the open pitches, lowest string first.
    StringData(int numFrets, int numStrings, const int pitches[]);
    StringData(int numFrets, const QList<instrString>& strings);

    bool operator==(const StringData& d) const { return _frets == d._frets && _stringTable == d._stringTable; }
    bool operator!=(const StringData& d) const { return !(*this == d); }

    // A copy of d; a five-string banjo (its short fifth string listed first,
    // above the next) gets 24 frets and the fifth string starts at fret 5.
    void set(const StringData& d);
    // file form: one "StringData" element, the strings lowest first
    void write(XmlWriter&) const;
    void read(XmlReader&);
    int strings() const { return _stringTable.size(); }
    // Strings that are not open-only.
    int frettedStrings() const;
    int frets() const { return _frets; }
    void setFrets(int n) { _frets = n; }
    const QList<instrString>& stringList() const { return _stringTable; }
    QList<instrString>& stringList() { return _stringTable; }

    // The pitch of a fret on a string (0 the highest), with the chromatic
    // transposition of the staff's instrument at tick; -1 for a missing string.
    int getPitch(int string, int fret, const Staff* staff, const Fraction& tick) const;
    // The fret that plays pitch on string; -1 when it cannot be played there.
    int fret(int pitch, int string, const Staff* staff, const Fraction& tick) const;
    // A string and fret for pitch, the lowest fret first; false when none plays it.
    bool convertPitch(int pitch, const Staff* staff, const Fraction& tick, int* string, int* fret) const;

    // Gives every note a string and fret, never two notes on one string but
    // a harmonic and the one lower note that string stops under it (an
    // artificial harmonic). A harmonic keeps a free string and a fret on the
    // neck as they are while its pitch is a partial over them.
    // A note that finds no free string that plays it gets the conflict flag
    // and shares a string that plays it with another note, its own when that
    // plays it, else the one of the lowest fret; a pitch no string plays
    // keeps its string when that is free, else gets string -1. The others
    // lose the flag.
    void fretNotes(std::vector<FretNote>& notes, const Staff* staff, const Fraction& tick) const;

private:
    int transposition(const Staff* staff, const Fraction& tick) const;
    // Index in the list of string number s.
    int tableIdx(int s) const { return _stringTable.size() - 1 - s; }

    QList<instrString> _stringTable;
    int _frets = 0;
};

}  // namespace Cv

#endif
