#ifndef CV_CLEF_H
#define CV_CLEF_H

#include "stafftype.h"

#include <QString>

namespace Cv {

enum class ClefType : signed char {
    INVALID = -1,
    G = 0, G15_MB, G8_VB, G8_VA, G15_MA, G8_VB_O, G8_VB_P, G_1,
    C1, C2, C3, C4, C5, C_19C, C1_F18C, C3_F18C, C4_F18C, C1_F20C, C3_F20C, C4_F20C,
    F, F15_MB, F8_VB, F8_VA, F15_MA, F3, F5, F_F18C, F_19C,
    PERC, PERC2, TAB, TAB4, TAB2, TAB4_SERIF,
    MAX
};

// The clef table: per clef type its file tag, its MusicXML sign, line and
// octave change, the absolute step of the top staff line, the staff lines
// of the seven sharps and then the seven flats of a key signature, its
// user name and the staff group it belongs to.
class ClefInfo
{
public:
    static const char* tag(ClefType);
    static const char* xmlSign(ClefType);
    static int xmlLine(ClefType);
    static int xmlOctaveChange(ClefType);
    static int pitchOffset(ClefType);
    // 14 lines in half spaces from the top line: sharps 1 to 7, flats 1 to 7.
    static const signed char* lines(ClefType);
    static QString name(ClefType);       // translated in the context "clefTable"
    static const char* userName(ClefType);  // untranslated
    static StaffGroup staffGroup(ClefType);
    // INVALID for an unknown tag.
    static ClefType tag2type(const QString&);

private:
    struct Row {
        const char* tag;
        const char* sign;
        int line;
        int octaveChange;
        int pitchOffset;
        signed char lines[14];
        const char* name;
        StaffGroup group;
    };
    static const Row clefTable[];
    static const Row& row(ClefType);
};

}  // namespace Cv

#endif
