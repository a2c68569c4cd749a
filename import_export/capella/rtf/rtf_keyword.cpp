/*
 * Reads one token after a backslash and looks its name up in a fixed table. The constructor does
 * all the work: it moves the caller's position past the token and fills in either a symbol or a
 * name, parameter and type. Nothing is reported as an error, since unknown words and exhausted
 * input also give a valid object.
 */
#include "rtf_keyword.h"

#include <climits>

namespace Cv::Rtf {

using keyword_type = rtf_keyword::keyword_type;

// The lookup is by exact, case-sensitive name. A new word needs an enumerator as well as an entry
// here, and a case in the reader; without that case the word is read and ignored.
const rtf_keyword::keyword_map rtf_keyword::keymap = {
    { "b", keyword_type::b },
    { "caps", keyword_type::caps },
    { "i", keyword_type::i },
    { "ul", keyword_type::ul },
    { "ulnone", keyword_type::ulnone },
    { "sub", keyword_type::sub },
    { "super", keyword_type::super },
    { "dn", keyword_type::dn },
    { "up", keyword_type::up },
    { "fs", keyword_type::fs },
    { "highlight", keyword_type::highlight },
    { "cf", keyword_type::cf },
    { "cb", keyword_type::cb },
    { "f", keyword_type::f },
    { "plain", keyword_type::plain },
    { "pard", keyword_type::pard },
    { "li", keyword_type::li },
    { "ri", keyword_type::ri },
    { "sb", keyword_type::sb },
    { "sa", keyword_type::sa },
    { "ql", keyword_type::ql },
    { "qr", keyword_type::qr },
    { "qc", keyword_type::qc },
    { "qj", keyword_type::qj },
    { "intbl", keyword_type::intbl },
    { "par", keyword_type::par },
    { "sect", keyword_type::sect },
    { "cell", keyword_type::cell },
    { "row", keyword_type::row },
    { "line", keyword_type::line },
    { "softline", keyword_type::softline },
    { "tab", keyword_type::tab },
    { "emspace", keyword_type::emspace },
    { "enspace", keyword_type::enspace },
    { "bullet", keyword_type::bullet },
    { "emdash", keyword_type::emdash },
    { "endash", keyword_type::endash },
    { "ldblquote", keyword_type::ldblquote },
    { "rdblquote", keyword_type::rdblquote },
    { "lquote", keyword_type::lquote },
    { "rquote", keyword_type::rquote },
    { "u", keyword_type::u },
    { "trowd", keyword_type::trowd },
    { "trleft", keyword_type::trleft },
    { "trrh", keyword_type::trrh },
    { "cellx", keyword_type::cellx },
    { "clbrdrt", keyword_type::clbrdrt },
    { "clbrdrb", keyword_type::clbrdrb },
    { "clbrdrl", keyword_type::clbrdrl },
    { "clbrdrr", keyword_type::clbrdrr },
    { "brdrnone", keyword_type::brdrnone },
    { "clvertalt", keyword_type::clvertalt },
    { "clvertalb", keyword_type::clvertalb },
    { "clvertalc", keyword_type::clvertalc },
    { "clvmgf", keyword_type::clvmgf },
    { "clvmrg", keyword_type::clvmrg },
    { "margl", keyword_type::margl },
    { "paperw", keyword_type::paperw },
    { "fonttbl", keyword_type::fonttbl },
    { "colortbl", keyword_type::colortbl },
    { "info", keyword_type::info },
    { "filetbl", keyword_type::filetbl },
    { "footer", keyword_type::footer },
    { "footerf", keyword_type::footerf },
    { "header", keyword_type::header },
    { "headerf", keyword_type::headerf },
    { "object", keyword_type::object },
    { "pict", keyword_type::pict },
    { "stylesheet", keyword_type::stylesheet },
    { "bin", keyword_type::bin },
    { "blue", keyword_type::blue },
    { "fbidi", keyword_type::fbidi },
    { "fcharset", keyword_type::fcharset },
    { "fdecor", keyword_type::fdecor },
    { "field", keyword_type::field },
    { "fldrslt", keyword_type::fldrslt },
    { "fmodern", keyword_type::fmodern },
    { "fnil", keyword_type::fnil },
    { "fprq", keyword_type::fprq },
    { "froman", keyword_type::froman },
    { "fscript", keyword_type::fscript },
    { "fswiss", keyword_type::fswiss },
    { "ftech", keyword_type::ftech },
    { "green", keyword_type::green },
    { "red", keyword_type::red },
    { "title", keyword_type::title },
};

namespace {

bool isLetter(char c)
{
    // Plain ranges keep the test independent of the locale, and bytes from 0x80 up are not letters
    // whether char is signed or not.
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

// The run [begin, end) of digits and minus signs read like strtol: an
// optional sign, then digits up to the first other byte; clamped to int.
int parseParameter(const char* begin, const char* end)
{
    bool negative = false;
    if (begin != end && *begin == '-') {
        negative = true;
        ++begin;
    }
    long long value = 0;
    for (; begin != end && isDigit(*begin); ++begin) {
        // Once the value has passed INT_MAX, further digits are read but not added. The value
        // therefore stays below about 2.2e10, far inside long long, however long the run is.
        if (value <= INT_MAX) {
            value = value * 10 + (*begin - '0');
        }
    }
    if (negative) {
        value = -value;
    }
    // Clamping follows the sign, so "-2147483648" is kept exactly while "2147483648" becomes
    // INT_MAX. A lone "-" gives 0.
    if (value > INT_MAX) {
        return INT_MAX;
    }
    if (value < INT_MIN) {
        return INT_MIN;
    }
    return static_cast<int>(value);
}

}  // namespace

rtf_keyword::rtf_keyword(const char*& pos, const char* end)
{
    // A backslash at the very end gives a symbol with code 0, which the reader ignores.
    if (pos >= end) {
        _is_symbol = true;
        return;
    }
    // A symbol is exactly one byte and takes no space after it. For \' the position is then at the
    // two hex digits, where char_by_code expects it.
    if (!isLetter(*pos)) {
        _is_symbol = true;
        _symbol = *pos++;
        return;
    }
    // For "fs24 Text" the name is "fs", the parameter 24, and pos ends at the "T".
    const char* start = pos;
    while (pos != end && isLetter(*pos)) {
        ++pos;
    }
    _name.assign(start, pos);
    // The whole run is consumed even where parseParameter stops early: "fs24-3" gives 24, and "-3"
    // does not turn up as text. Without a run the parameter stays -1.
    if (pos != end && (isDigit(*pos) || *pos == '-')) {
        const char* digits = pos;
        while (pos != end && (isDigit(*pos) || *pos == '-')) {
            ++pos;
        }
        _parameter = parseParameter(digits, pos);
    }
    // One space only delimits the word and is dropped; a second one is text.
    if (pos != end && *pos == ' ') {
        ++pos;
    }
    // An unknown word keeps type none, but its name and parameter are still available.
    auto it = keymap.find(_name);
    if (it != keymap.end()) {
        _type = it->second;
    }
}

}  // namespace Cv::Rtf
