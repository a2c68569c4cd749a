/*
 * Turns a MIDI pitch number into a translated note name with the octave number appended.
 */
#include "pitch2string.h"

#include <QCoreApplication>

namespace Rir {

QString pitch2string(int pitch)
{
    // The names are only marked for translation here; the lookup happens at each call, so it
    // follows the translators installed at that time. This table serves pitches 0 to 11.
    static const char* const lowOctave[12] = {
        QT_TRANSLATE_NOOP("awlutils", "C"),       QT_TRANSLATE_NOOP("awlutils", "C\u266F"),
        QT_TRANSLATE_NOOP("awlutils", "D"),       QT_TRANSLATE_NOOP("awlutils", "D\u266F"),
        QT_TRANSLATE_NOOP("awlutils", "E"),       QT_TRANSLATE_NOOP("awlutils", "F"),
        QT_TRANSLATE_NOOP("awlutils", "F\u266F"), QT_TRANSLATE_NOOP("awlutils", "G"),
        QT_TRANSLATE_NOOP("awlutils", "G\u266F"), QT_TRANSLATE_NOOP("awlutils", "A"),
        QT_TRANSLATE_NOOP("awlutils", "A\u266F"), QT_TRANSLATE_NOOP("awlutils", "B"),
    };
    static const char* const otherOctaves[12] = {
        QT_TRANSLATE_NOOP("awlutils", "c"),       QT_TRANSLATE_NOOP("awlutils", "c\u266F"),
        QT_TRANSLATE_NOOP("awlutils", "d"),       QT_TRANSLATE_NOOP("awlutils", "d\u266F"),
        QT_TRANSLATE_NOOP("awlutils", "e"),       QT_TRANSLATE_NOOP("awlutils", "f"),
        QT_TRANSLATE_NOOP("awlutils", "f\u266F"), QT_TRANSLATE_NOOP("awlutils", "g"),
        QT_TRANSLATE_NOOP("awlutils", "g\u266F"), QT_TRANSLATE_NOOP("awlutils", "a"),
        QT_TRANSLATE_NOOP("awlutils", "a\u266F"), QT_TRANSLATE_NOOP("awlutils", "b"),
    };
    // Must come before the lookup, since a negative remainder would index outside the table.
    if (pitch < 0 || pitch > 127) {
        return QStringLiteral("----");
    }
    // 60 gives 60 / 12 - 1 = 4 and remainder 0, so c4; 127 gives g9.
    const int octave = pitch / 12 - 1;
    const char* const* names = octave == -1 ? lowOctave : otherOctaves;
    return QCoreApplication::translate("awlutils", names[pitch % 12]) + QString::number(octave);
}

}  // namespace Rir
