/*
 * Names the text styles and declares the lookups that lead from a Tid, or from a name, to a
 * style's property list and back. Text elements hold only the Tid; the properties themselves are
 * reached through textStyle(). The Qt macros give the enum a meta-object and a QVariant type,
 * which is how it travels through the generic property calls.
 */
#ifndef CV_TEXTSTYLE_H
#define CV_TEXTSTYLE_H

#include <vector>

#include <QObject>
#include <QString>

#include "style/styledproperty.h"

namespace Cv {
namespace CVQE_Tid {
// Q_ENUM_NS below needs this: it gives the namespace the meta-object that holds the enum's names.
Q_NAMESPACE

// The text styles; TEXT_STYLES is their number, IGNORED_STYLES none of them.
enum class Tid : int {
    DEFAULT,
    TITLE,
    SUBTITLE,
    COMPOSER,
    POET,
    TRANSLATOR,
    FRAME,
    INSTRUMENT_EXCERPT,
    INSTRUMENT_LONG,
    INSTRUMENT_SHORT,
    INSTRUMENT_CHANGE,
    HEADER,
    FOOTER,
    MEASURE_NUMBER,
    MMREST_RANGE,
    TEMPO,
    METRONOME,
    REPEAT_LEFT,
    REPEAT_RIGHT,
    REHEARSAL_MARK,
    SYSTEM,
    STAFF,
    EXPRESSION,
    DYNAMICS,
    HAIRPIN,
    LYRICS_ODD,
    LYRICS_EVEN,
    HARMONY_A,
    HARMONY_B,
    HARMONY_ROMAN,
    HARMONY_NASHVILLE,
    TUPLET,
    STICKING,
    FINGERING,
    LH_GUITAR_FINGERING,
    RH_GUITAR_FINGERING,
    STRING_NUMBER,
    TEXTLINE,
    VOLTA,
    OTTAVA,
    GLISSANDO,
    PEDAL,
    BEND,
    LET_RING,
    PALM_MUTE,
    USER1,
    USER2,
    USER3,
    USER4,
    USER5,
    USER6,
    USER7,
    USER8,
    USER9,
    USER10,
    USER11,
    USER12,
    // Equals the number of styles because counting starts at 0 and no value is set by hand, so a
    // new style must go above it.
    TEXT_STYLES,
    IGNORED_STYLES
};
Q_ENUM_NS(Tid)
}  // namespace CVQE_Tid

using CVQE_Tid::Tid;

// The text properties of a text style and the style values they read.
using TextStyle = std::vector<StyledProperty>;

const TextStyle* textStyle(Tid);
const TextStyle* textStyle(const char* name);
const char* textStyleName(Tid);
QString textStyleUserName(Tid);
Tid textStyleFromName(const QString& name);

const std::vector<Tid>& allTextStyles();
const std::vector<Tid>& primaryTextStyles();

}  // namespace Cv

Q_DECLARE_METATYPE(Cv::Tid)

#endif
