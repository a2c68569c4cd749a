#ifndef CV_HCHORD_H
#define CV_HCHORD_H

#include <QList>
#include <QString>

namespace Cv {

enum class HDegreeType : signed char {
    UNDEF, ADD, ALTER, SUBTRACT
};

// One chord degree added, altered or removed: a degree number (1 to 13)
// with an alteration in semitones.
class HDegree
{
public:
    HDegree() = default;
    HDegree(int v, int a, HDegreeType t) : _value(v), _alter(a), _type(t) {}

    int value() const { return _value; }
    int alter() const { return _alter; }
    HDegreeType type() const { return _type; }
    // "add", "alt" or "sub", the sign of a single alteration, the number;
    // empty for an undefined degree.
    QString text() const;

    bool operator==(const HDegree& d) const { return _value == d._value && _alter == d._alter && _type == d._type; }

private:
    int _value = 0;
    int _alter = 0;
    HDegreeType _type = HDegreeType::UNDEF;
};

// The pitch content of a chord as a set of pitch classes above its root:
// bit n is set when the pitch n semitones above the root sounds.
class HChord
{
public:
    HChord() = default;
    explicit HChord(int keys) : _keys(keys) {}
    // Semitones above the root; negative values are skipped, a negative
    // first value gives the empty set.
    HChord(int a, int b, int c = -1, int d = -1, int e = -1, int f = -1, int g = -1, int h = -1, int i = -1,
           int k = -1, int l = -1);
    // Note names spelled as if the root were C ("C E G"); unknown names are ignored.
    explicit HChord(const QString&);

    int getKeys() const { return _keys; }
    void setKeys(int k) { _keys = k; }
    bool contains(int semitone) const { return _keys & (1 << semitone); }
    void add(int semitone) { _keys |= (1 << semitone); }
    void remove(int semitone) { _keys &= ~(1 << semitone); }

    // Transposes the set by n semitones within the octave.
    void rotate(int n);
    // The set as note names on C, always starting with C.
    QString voicing() const;
    void add(const QList<HDegree>& degrees);
    // A readable chord name on the root tpc.
    QString name(int tpc) const;

    bool operator==(const HChord& o) const { return _keys == o._keys; }
    bool operator!=(const HChord& o) const { return _keys != o._keys; }

private:
    int _keys = 0;
};

}  // namespace Cv

#endif
