/*
 * Formats a colour as an HTML #rrggbb string.
 */
#include "color.h"

namespace Cv::Rtf {

std::string hex(unsigned value)
{
    static const char digits[] = "0123456789abcdef";
    std::string s;
    // Digits come lowest first, so each goes in front; 0 still yields one digit, padded to 00.
    do {
        s.insert(s.begin(), digits[value % 16]);
        value /= 16;
    } while (value);
    if (s.size() < 2) {
        s.insert(s.begin(), '0');
    }
    return s;
}

std::string color::html() const
{
    return "#" + hex(static_cast<unsigned>(red) % 256) + hex(static_cast<unsigned>(green) % 256)
           + hex(static_cast<unsigned>(blue) % 256);
}

}  // namespace Cv::Rtf
