#ifndef CV_NOTETYPE_H
#define CV_NOTETYPE_H

#include <QMetaType>

namespace Cv {

// Normal chord or the kind of grace chord: the five low bits come before
// the main chord, 32 and up after it.
enum class NoteType : unsigned char {
    NORMAL        = 0,
    ACCIACCATURA  = 0x1,
    APPOGGIATURA  = 0x2,
    GRACE4        = 0x4,
    GRACE16       = 0x8,
    GRACE32       = 0x10,
    GRACE8_AFTER  = 0x20,
    GRACE16_AFTER = 0x40,
    GRACE32_AFTER = 0x80,
    INVALID       = 0xFF,
};

// Whether the play events of a chord's notes are computed or set by the user.
enum class PlayEventType : char {
    Auto,
    User,
};

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::NoteType)

#endif
