#ifndef CV_RTF_FONT_H
#define CV_RTF_FONT_H

#include <string>

namespace Cv::Rtf {

// A font of the RTF font table.
struct font {
    enum class family_type { none, roman, swiss, script, decorative, modern };

    family_type family = family_type::none;
    std::string name;

    bool operator==(const font& o) const { return family == o.family && name == o.name; }
    bool operator!=(const font& o) const { return !(*this == o); }
};

}  // namespace Cv::Rtf

#endif
