/*
 * Names keys and modes and moves keys by intervals, working on the signed number of sharps or
 * flats. Adding 14 to that number gives a tonal pitch class on the line of fifths, where twelve
 * steps lead to the enharmonic spelling. Both mode functions search one table, so names convert
 * back to the same mode.
 */
#include "key.h"

#include "core/interval.h"
#include "edit/transpose.h"

namespace Cv {

namespace {

// Indexed by KeyMode from NONE at 0, so the order must match the enum.
const char* const modeNames[] = {
    "none", "major", "minor", "dorian", "phrygian", "lydian", "mixolydian", "aeolian", "ionian", "locrian"
};

}  // namespace

const char* const keyNames[16] = {
    QT_TRANSLATE_NOOP("Cantovia", "G major, E minor"),
    QT_TRANSLATE_NOOP("Cantovia", "C♭ major, A♭ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "D major, B minor"),
    QT_TRANSLATE_NOOP("Cantovia", "G♭ major, E♭ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "A major, F♯ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "D♭ major, B♭ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "E major, C♯ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "A♭ major, F minor"),
    QT_TRANSLATE_NOOP("Cantovia", "B major, G♯ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "E♭ major, C minor"),
    QT_TRANSLATE_NOOP("Cantovia", "F♯ major, D♯ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "B♭ major, G minor"),
    QT_TRANSLATE_NOOP("Cantovia", "C♯ major, A♯ minor"),
    QT_TRANSLATE_NOOP("Cantovia", "F major, D minor"),
    QT_TRANSLATE_NOOP("Cantovia", "C major, A minor"),
    QT_TRANSLATE_NOOP("Cantovia", "Open/Atonal"),
};

// Sharps take the even slots upwards from 0, flats the odd ones downwards from 13: two sharps give
// 2, two flats give 11.
int keyNameIndex(Key key)
{
    const int k = int(key);
    if (k > 0 && k <= int(Key::MAX)) {
        return 2 * k - 2;
    }
    if (k < 0 && k >= int(Key::MIN)) {
        return 2 * k + 15;
    }
    return k == 0 ? 14 : -1;
}

QString keyModeName(KeyMode mode)
{
    const int m = int(mode);
    return (m >= 0 && m < int(sizeof(modeNames) / sizeof(modeNames[0]))) ? QString::fromLatin1(modeNames[m]) : QString();
}

KeyMode keyModeFromName(const QString& name)
{
    for (int m = 0; m < int(sizeof(modeNames) / sizeof(modeNames[0])); ++m) {
        if (name == QLatin1String(modeNames[m])) {
            return KeyMode(m);
        }
    }
    return KeyMode::UNKNOWN;
}

Key transposeKey(Key oldKey, const Interval& interval, PreferSharpFlat prefer)
{
    int tpc = transposeTpc(int(oldKey) + 14, interval, false);

    if (tpc <= 9 && prefer == PreferSharpFlat::SHARPS) {
        tpc += 12;  // D flat or flatter as sharps
    }
    if (tpc >= 19 && tpc <= 21) {
        // B, F sharp, C sharp: five to seven sharps
        if (prefer == PreferSharpFlat::FLATS) {
            tpc -= 12;
        }
    } else if (tpc > 21) {
        // E major up a major third arrives at 22, eight sharps, and becomes 10, the four flats of
        // A flat.
        tpc -= 12;
    } else if (tpc < 7) {
        tpc += 12;
    }
    return Key(tpc - 14);
}

Interval calculateInterval(Key from, Key to)
{
    // Each step between keys is a fifth of seven semitones. C to F gives -7, and the remainder
    // keeps that sign, so 12 is added to reach 5.
    int semitones = ((int(to) - int(from)) * 7) % 12;
    if (semitones < 0) {
        semitones += 12;
    }
    return Interval(semitones);
}

}  // namespace Cv
