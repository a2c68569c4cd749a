#ifndef CV_KEY_H
#define CV_KEY_H

#include <QMetaType>
#include <QString>

namespace Cv {

struct Interval;

// A major key as its number of sharps (positive) or flats (negative).
enum class Key : int {
    C_B = -7, G_B, D_B, A_B, E_B, B_B, F, C, G, D, A, E, B, F_S, C_S,
    MIN = C_B, MAX = C_S,
    INVALID = MIN - 1,
    NUM_OF = MAX - MIN + 1,
    DELTA_ENHARMONIC = 12
};

enum class KeyMode : int {
    UNKNOWN = -1, NONE, MAJOR, MINOR, DORIAN, PHRYGIAN, LYDIAN, MIXOLYDIAN, AEOLIAN, IONIAN, LOCRIAN
};

enum class PreferSharpFlat : char {
    DEFAULT, SHARPS, FLATS
};

// File names "none" ... "locrian"; an empty text for UNKNOWN.
QString keyModeName(KeyMode);
// UNKNOWN for any text that is no mode name.
KeyMode keyModeFromName(const QString&);

// The key a major key becomes by the interval, respelled into -7..7.
Key transposeKey(Key oldKey, const Interval&, PreferSharpFlat prefer = PreferSharpFlat::DEFAULT);
// From the first key's tonic up to the second's.
Interval calculateInterval(Key from, Key to);

// Accessible names of the keys, translated in the context "Cantovia":
// 2k - 2 for k sharps, 2k + 15 for k flats, then C major and "Open/Atonal".
extern const char* const keyNames[16];
constexpr int keyNameAtonal = 15;
// Index into keyNames, -1 outside -7..7.
int keyNameIndex(Key);

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::Key)

#endif
