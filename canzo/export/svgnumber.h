#ifndef CV_SVGNUMBER_H
#define CV_SVGNUMBER_H

#include <QByteArray>
#include <QString>

namespace Cv {

// Numbers as the SVG writer prints them: the text stream's default form, at
// most 6 significant digits in fixed or exponent notation, whichever the
// stream picks, without trailing zeros ("12.5", "2977.2", "1.23457e+06").
// Page coordinates take a fast path of integer digits, rounded exactly as
// the stream rounds; numbers of exponent notation go through the stream.
class SvgNumber
{
public:
    static void append(QByteArray& out, double v);
    static QString toString(double v);

    // The digits of v into buf (at least 16 chars) when the fast path
    // writes it: their count, else 0.
    static int fastDigits(double v, char* buf);
};

}  // namespace Cv

#endif
