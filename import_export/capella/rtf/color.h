#ifndef CV_RTF_COLOR_H
#define CV_RTF_COLOR_H

#include <string>

namespace Cv::Rtf {

// An RGB colour of the RTF colour table; (-1, -1, -1) is the unset colour.
struct color {
    int red = -1;
    int green = -1;
    int blue = -1;

    bool operator==(const color& o) const { return red == o.red && green == o.green && blue == o.blue; }
    bool operator!=(const color& o) const { return !(*this == o); }
    bool is_unset() const { return *this == color(); }
    // "#rrggbb", each component taken modulo 256.
    std::string html() const;
};

// Lower-case hexadecimal, at least two digits.
std::string hex(unsigned value);

}  // namespace Cv::Rtf

#endif
