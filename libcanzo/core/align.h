#ifndef CV_ALIGN_H
#define CV_ALIGN_H

#include <QMetaType>
#include <QString>

namespace Cv {

// Alignment flags in one byte: a horizontal part (HMASK) and a vertical part (VMASK).
enum class Align : char {
    LEFT     = 0,
    RIGHT    = 1,
    HCENTER  = 2,
    TOP      = 0,
    BOTTOM   = 4,
    VCENTER  = 8,
    BASELINE = 16,
    CENTER   = HCENTER | VCENTER,
    HMASK    = LEFT | RIGHT | HCENTER,
    VMASK    = TOP | BOTTOM | VCENTER | BASELINE
};

constexpr Align operator|(Align a, Align b) { return Align(char(a) | char(b)); }
constexpr Align operator&(Align a, Align b) { return Align(char(a) & char(b)); }
constexpr Align operator~(Align a) { return Align(~char(a)); }
constexpr bool operator!(Align a) { return char(a) == 0; }
inline Align& operator|=(Align& a, Align b) { return a = a | b; }
inline Align& operator&=(Align& a, Align b) { return a = a & b; }

// The text form "horizontal,vertical", e.g. "left,baseline"; of the vertical
// flags bottom wins over centre, centre over baseline.
QString alignToString(Align a);
// The style file's form, where centre wins over bottom.
QString alignToStyleString(Align a);
// Reads the text form; false (and a untouched) unless it is exactly two known words.
bool alignFromString(const QString& s, Align& a);

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::Align)

#endif
