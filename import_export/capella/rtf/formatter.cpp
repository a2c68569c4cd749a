/*
 * Compares the wanted character formatting with what the open spans already give and answers with
 * the closing and opening tags that bridge the gap. _stack mirrors the open spans and _index finds
 * a matching entry in it, so changes go through push, pop or clear, which keep the two in step.
 * Style texts go to formatting_options::get_style_id, and the markup carries the class name that
 * comes back.
 */
#include "formatter.h"

#include <functional>

namespace Cv::Rtf {

namespace {

// Indexed by the highlight number, 0 to 16, so the order matters. Entry 0 is the window
// background, which lets an inner span cover an outer highlight.
const char* const highlightNames[] = { "Window", "black", "blue",   "aqua",   "lime", "fuchsia",
                                       "red",    "yellow", "",      "navy",   "teal", "green",
                                       "purple", "maroon", "olive", "gray",   "silver" };

std::string colorValue(const color& c, const char* unset)
{
    return c.is_unset() ? std::string(unset) : c.html();
}

std::string fontFamily(const font& f)
{
    // A swiss font named Arial gives "font-family:'Arial', sans-serif;".
    std::string s = "font-family:'" + (f.name.empty() ? std::string("serif") : f.name) + "'";
    switch (f.family) {
    case font::family_type::roman: s += ", serif"; break;
    case font::family_type::swiss: s += ", sans-serif"; break;
    case font::family_type::script: s += ", cursive"; break;
    case font::family_type::decorative: s += ", fantasy"; break;
    case font::family_type::modern: s += ", monospace"; break;
    case font::family_type::none: break;
    }
    return s + ";";
}

}  // namespace

std::size_t formatter::char_hash::operator()(const formatting_options& o) const
{
    // Equal keys must hash alike, so only fields that same_characters compares may go in. A
    // paragraph field here would hide entries that differ in nothing else.
    std::size_t h = std::hash<std::string>()(o.font.name);
    const int parts[] = { o.bold,         o.caps,       o.italic,      o.underline,
                          int(o.valign),  o.font_size,  o.highlight,   o.shift,
                          o.fg.red,       o.fg.green,   o.fg.blue,     o.bg.red,
                          o.bg.green,     o.bg.blue,    int(o.font.family) };
    for (int p : parts) {
        h = h * 1000003u ^ std::hash<int>()(p);
    }
    return h;
}

void formatter::push(const formatting_options& opt)
{
    // The position is the stack size before the push, so the index is updated first.
    _index[opt].push_back(_stack.size());
    _stack.push_back(opt);
}

void formatter::pop()
{
    // Needs a non-empty stack. The top entry has the highest position in its list, hence the last
    // one. An emptied list is erased because format takes back() of the list it finds.
    auto it = _index.find(_stack.back());
    it->second.pop_back();
    if (it->second.empty()) {
        _index.erase(it);
    }
    _stack.pop_back();
}

void formatter::clear()
{
    _stack.clear();
    _index.clear();
}

std::string formatter::close() const
{
    std::string s;
    s.reserve(_stack.size() * 7);
    for (std::size_t i = 0; i < _stack.size(); ++i) {
        s += "</span>";
    }
    return s;
}

std::string formatter::format(const formatting_options& opt)
{
    using valign = formatting_options::valign_type;
    std::string result;
    if (!_stack.empty() && _stack.back().same_characters(opt)) {
        return result;
    }
    auto found = _index.find(opt);
    if (found != _index.end()) {
        // With five spans open and the match at position 2, n is 5 - 1 - 2 = 2: two spans close
        // and the match is on top.
        const std::size_t n = _stack.size() - 1 - found->second.back();
        for (std::size_t i = 0; i < n; ++i) {
            pop();
            result += "</span>";
        }
        return result;
    }

    static const formatting_options defaults;
    const formatting_options* base = _stack.empty() ? &defaults : &_stack.back();
    // vertical-align is relative to the parent element, so an inner span cannot cancel an outer
    // one. The raised or lowered spans are closed first, and base is read again because pop
    // removed what it pointed to.
    if (base->valign != valign::normal && opt.valign != base->valign) {
        while (!_stack.empty() && _stack.back().valign != valign::normal) {
            pop();
            result += "</span>";
        }
        base = _stack.empty() ? &defaults : &_stack.back();
    }

    formatting_options o = opt;
    std::string style;
    if (o.bold != base->bold) {
        style += std::string("font-weight:") + (o.bold ? "bold" : "normal") + ";";
    }
    if (o.caps != base->caps) {
        style += std::string("text-transform:") + (o.caps ? "uppercase" : "none") + ";";
    }
    if (o.italic != base->italic) {
        style += std::string("font-style:") + (o.italic ? "italic" : "normal") + ";";
    }
    if (o.underline != base->underline) {
        style += std::string("text-decoration:") + (o.underline ? "underline" : "none") + ";";
    }
    // 24 half-points shrink to 16, which is written as 8pt; an unset size becomes 16 as well.
    if (o.valign != valign::normal) {
        o.font_size = o.font_size == 0 ? 16 : static_cast<int>(o.font_size * 0.7);
    }
    if (o.font_size != base->font_size) {
        style += "font-size:" + std::to_string(o.font_size / 2) + "pt;";
    }
    // If the two differ, base is normal by now, so o.valign is subscript or superscript here.
    if (o.valign != base->valign) {
        style += std::string("vertical-align:") + (o.valign == valign::subscript ? "sub" : "super") + ";";
    }
    if (o.fg != base->fg) {
        style += "color:" + colorValue(o.fg, "WindowText") + ";";
    }
    if (o.bg != base->bg) {
        style += "background-color:" + colorValue(o.bg, "Window") + ";";
    }
    if (o.highlight != base->highlight) {
        const bool named = o.highlight >= 0 && o.highlight <= 16;
        style += std::string("background-color:") + (named ? highlightNames[o.highlight] : "") + ";";
    }
    if (o.shift != base->shift) {
        style += "position:relative;top:" + std::to_string(o.shift / 2) + "pt;";
    }
    if (o.font != base->font) {
        style += fontFamily(o.font);
    }
    // base may point into _stack, so the comparisons have to be finished before push can move the
    // entries.
    push(o);
    result += "<span class=\"" + formatting_options::get_style_id(style) + "\">";
    return result;
}

}  // namespace Cv::Rtf
