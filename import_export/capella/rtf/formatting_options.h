#ifndef CV_RTF_FORMATTING_OPTIONS_H
#define CV_RTF_FORMATTING_OPTIONS_H

#include <map>
#include <string>

#include "rtf/color.h"
#include "rtf/font.h"

namespace Cv::Rtf {

// Character and paragraph formatting of the text being read.
struct formatting_options {
    enum class valign_type { normal, subscript, superscript };
    enum class align_type { left, right, centre, justified };

    // character properties
    bool bold = false;
    bool caps = false;
    bool italic = false;
    bool underline = false;
    valign_type valign = valign_type::normal;
    int font_size = 0;          // half-points, 0 when not set
    int highlight = 0;
    int shift = 0;              // half-points, positive lowers
    color fg;
    color bg;
    Rtf::font font;
    // paragraph properties
    int left_indent = 0;        // points
    int right_indent = 0;
    int space_before = 0;
    int space_after = 0;
    align_type alignment = align_type::left;
    bool in_table = false;

    bool same_characters(const formatting_options& o) const;
    bool operator==(const formatting_options& o) const;
    bool operator!=(const formatting_options& o) const { return !(*this == o); }

    // Opening tag of a paragraph with these options.
    std::string get_par_str() const;

    // Class name of a style text, registered for the process when new.
    static std::string get_style_id(const std::string& style);
    // Rules of every registered class.
    static std::string get_styles();

private:
    static std::map<std::string, std::string>& styles();
};

}  // namespace Cv::Rtf

#endif
