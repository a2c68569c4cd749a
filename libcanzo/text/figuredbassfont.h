#ifndef CV_FIGUREDBASSFONT_H
#define CV_FIGUREDBASSFONT_H

#include <QString>

#include "figuredbassitem.h"

namespace Cv {

class XmlReader;

// The characters of one figured-bass font. Each slot holds a whole
// character (two code units outside the BMP); empty when the description
// gives none.
struct FiguredBassFont {
    static constexpr int STYLES = 2;    // modern, historic
    static constexpr int DIGITS = 10;
    static constexpr int FORMS = 4;     // plain, crossed, backslashed, slashed

    QString family;
    QString displayName;
    double defaultPitch = 0.0;
    double defaultLineHeight = 0.0;
    QString accidentals[int(FiguredBassItem::Modifier::NUM_OF)];
    QString parentheses[int(FiguredBassItem::Parenthesis::NUM_OF)];
    QString digits[STYLES][DIGITS][FORMS];

    // Reads the children of one "font" element; false on a digit value out
    // of range or an unknown tag.
    bool read(XmlReader& e);
    // The record used when no description could be read.
    static FiguredBassFont builtIn();
};

}  // namespace Cv

#endif
