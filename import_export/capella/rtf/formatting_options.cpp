/*
 * Compares formatting at two levels and turns style texts into CSS class names. The formatter
 * relies on the character-only comparison, while the reader's group stack uses the full one.
 * Paragraph tags and spans draw their names from one process-wide registry, whose rules get_styles
 * prints.
 */
#include "formatting_options.h"

namespace Cv::Rtf {

bool formatting_options::same_characters(const formatting_options& o) const
{
    // A new character property must be added here, or the formatter will treat a change of it as
    // no change and write no markup.
    return bold == o.bold && caps == o.caps && italic == o.italic && underline == o.underline
           && valign == o.valign && font_size == o.font_size && fg == o.fg && bg == o.bg
           && highlight == o.highlight && font == o.font && shift == o.shift;
}

bool formatting_options::operator==(const formatting_options& o) const
{
    return same_characters(o) && left_indent == o.left_indent && right_indent == o.right_indent
           && space_before == o.space_before && space_after == o.space_after && alignment == o.alignment
           && in_table == o.in_table;
}

std::string formatting_options::get_par_str() const
{
    std::string style;
    switch (alignment) {
    case align_type::right: style += "text-align:right;"; break;
    case align_type::centre: style += "text-align:center;"; break;
    case align_type::justified: style += "text-align:justify;"; break;
    case align_type::left: break;
    }
    // Zero margins are left out. Centred text with a left indent of 36 gives
    // "text-align:center;margin-left:36pt;".
    const std::pair<const char*, int> margins[] = { { "margin-left:", left_indent },
                                                    { "margin-right:", right_indent },
                                                    { "margin-top:", space_before },
                                                    { "margin-bottom:", space_after } };
    for (const auto& m : margins) {
        if (m.second) {
            style += m.first + std::to_string(m.second) + "pt;";
        }
    }
    if (style.empty()) {
        return "<p>";
    }
    return "<p class=\"" + get_style_id(style) + "\">";
}

std::map<std::string, std::string>& formatting_options::styles()
{
    // Built on first use and shared by all conversions in the process; returned by reference so
    // that get_style_id can add to it.
    static std::map<std::string, std::string> registry;
    return registry;
}

std::string formatting_options::get_style_id(const std::string& style)
{
    auto& reg = styles();
    auto it = reg.find(style);
    if (it != reg.end()) {
        return it->second;
    }
    // Entries are not removed, so the size before the insertion is an unused number: the first
    // style becomes cls0, the next cls1.
    std::string name = "cls" + std::to_string(reg.size());
    reg.emplace(style, name);
    return name;
}

std::string formatting_options::get_styles()
{
    std::string out;
    // Rules come out in the order of the style texts, not of the class numbers.
    for (const auto& s : styles()) {
        out += "." + s.second + " {" + s.first + "}\n";
    }
    return out;
}

}  // namespace Cv::Rtf
