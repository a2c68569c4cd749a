/*
 * Converts RTF to an HTML document in a single pass over the input. convert passes plain
 * characters to _text and sends control words through a chain of handlers, which change _options,
 * write text or build tables. Formatting words produce no markup themselves; it appears with the
 * next write, from whatever _options then holds. Finished paragraphs go to the current cell or to
 * _body, and a finished table goes to _body ahead of the paragraph that follows it. The class
 * names used in the markup get their rules from formatting_options::get_styles(), not from the
 * head built here.
 */
#include "rtf_reader.h"

#include <climits>
#include <cstdlib>

namespace Cv::Rtf {

namespace {

// Windows-1252 0x80-0x9f; 0 where the code page has no character.
const char16_t cp1252High[32] = { 0x20ac, 0,      0x201a, 0x0192, 0x201e, 0x2026, 0x2020, 0x2021,
                                  0x02c6, 0x2030, 0x0160, 0x2039, 0x0152, 0,      0x017d, 0,
                                  0,      0x2018, 0x2019, 0x201c, 0x201d, 0x2022, 0x2013, 0x2014,
                                  0x02dc, 0x2122, 0x0161, 0x203a, 0x0153, 0,      0x017e, 0x0178 };

// Three bytes are enough for a 16-bit value: 0x20ac becomes e2 82 ac, and 0xe9 becomes c3 a9.
std::string utf8(char16_t c)
{
    std::string s;
    if (c < 0x80) {
        s += char(c);
    } else if (c < 0x800) {
        s += char(0xc0 | (c >> 6));
        s += char(0x80 | (c & 0x3f));
    } else {
        s += char(0xe0 | (c >> 12));
        s += char(0x80 | ((c >> 6) & 0x3f));
        s += char(0x80 | (c & 0x3f));
    }
    return s;
}

std::string escaped(const std::string& text)
{
    // An ampersand is passed through, because char_by_code can deliver ready-made entities such as
    // "&ldquo;" that must stay intact.
    std::string s;
    for (char c : text) {
        if (c == '<') {
            s += "&lt;";
        } else if (c == '>') {
            s += "&gt;";
        } else {
            s += c;
        }
    }
    return s;
}

int twipsToPoints(int p)
{
    // A point is 20 twips. The division drops the fraction, so 710 gives 35, and the -1 of a
    // missing parameter gives 0.
    return p / 20;
}

}  // namespace

std::string char_by_code(const char*& pos, const char* end)
{
    // A cut-off code uses up the rest of the input, so the caller's loop ends.
    if (end - pos < 2) {
        pos = end;
        return {};
    }
    const char digits[3] = { pos[0], pos[1], 0 };
    pos += 2;
    const long code = std::strtol(digits, nullptr, 16);
    switch (code) {
    case 63: return {};
    case 147: return "&ldquo;";
    case 148: return "&rdquo;";
    case 167: return "&sect;";
    case 188: return "&frac14;";
    default: break;
    }
    // strtol accepts a sign, so "-5" yields -5; the mask turns that into 251 and keeps the value
    // within a byte. Digits that are not hexadecimal give 0 and thus no text.
    const unsigned char byte = static_cast<unsigned char>(code & 0xff);
    if (byte == 0) {
        return {};
    }
    if (byte < 0x80) {
        return std::string(1, char(byte));
    }
    // From 0xa0 up, Windows-1252 and Unicode have the same numbers, so only 0x80 to 0x9f need the
    // table. 0x80 becomes the euro sign, while 0x81 has no character and gives nothing.
    const char16_t c = byte < 0xa0 ? cp1252High[byte - 0x80] : char16_t(byte);
    return c ? utf8(c) : std::string();
}

void skip_group(const char*& pos, const char* end)
{
    // The caller has already consumed the opening brace, so the count starts at 1. The closing
    // brace is consumed here too, which is why callers that had pushed the group must call
    // pop_group themselves.
    int depth = 1;
    while (pos < end) {
        const char c = *pos++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                return;
            }
        } else if (c == '\\') {
            // Reading the token also swallows escaped braces, so \{ and \} do not disturb the
            // count.
            rtf_keyword kw(pos, end);
            // The bytes after \bin are raw data and may contain braces or backslashes. They are
            // jumped over by length, cut to what is left of the input.
            if (kw.type() == rtf_keyword::keyword_type::bin && kw.parameter() > 0) {
                pos += std::min<std::ptrdiff_t>(kw.parameter(), end - pos);
            }
        }
    }
}

rtf_reader::rtf_reader(std::string input)
    : _input(std::move(input)), _text(_options), _row(std::make_unique<table_row>()),
      _cell(std::make_unique<table_cell>()), _cell_def(std::make_unique<table_cell_def>())
{
    // Both pointers refer to the buffer of _input, which must stay unmodified from here on.
    _pos = _input.data();
    _end = _pos + _input.size();
}

void rtf_reader::push_group()
{
    // Consecutive groups that begin with equal options share one entry: "{{{" without changes in
    // between gives a single entry with count 3.
    if (!_groups.empty() && _groups.back().options == _options) {
        ++_groups.back().count;
    } else {
        _groups.push_back({ _options, 1 });
    }
}

void rtf_reader::pop_group()
{
    // A closing brace without an opening one is ignored, and the options stay as they are.
    if (_groups.empty()) {
        return;
    }
    // Only the options go back. The spans opened inside the group are closed by the formatter at
    // the next write.
    _options = _groups.back().options;
    if (--_groups.back().count == 0) {
        _groups.pop_back();
    }
}

color rtf_reader::color_at(int index) const
{
    // Also covers the -1 of a word without a number, which selects the unset colour.
    if (index < 0 || std::size_t(index) >= _colors.size()) {
        return color();
    }
    return _colors[std::size_t(index)];
}

QString rtf_reader::convert()
{
    while (_pos < _end) {
        const char c = *_pos++;
        switch (c) {
        // Line breaks in the source are not text; paragraphs and lines end through control words.
        case '\n':
        case '\r':
            break;
        case '<':
            write("&lt;");
            break;
        case '>':
            write("&gt;");
            break;
        case '{':
            push_group();
            break;
        case '}':
            pop_group();
            break;
        case '\\': {
            // The constructor advances _pos, so the handlers start right after the token and may
            // read on from there.
            rtf_keyword kw(_pos, _end);
            if (kw.is_symbol()) {
                control_symbol(kw.symbol());
            } else {
                control_word(kw);
            }
            break;
        }
        default:
            // Bytes are collected unchanged and decoded as UTF-8 only when the document is put
            // together.
            _text.write(c);
            break;
        }
    }
    // The division is done on integers, so fractions of a point are dropped: 1800 twips give 90.
    const QString margin = QString::number(double(_margl / 20), 'g');
    const QString width = QString::number(double(_paperw / 20), 'g');
    const QString title = QString::fromUtf8(_title.data(), int(_title.size()));
    const QString body = QString::fromUtf8(_body.data(), int(_body.size()));
    // one pass, so that a "%" in the title or body is not taken for a placeholder
    return QString("<html><head><STYLE type=\"text/css\">body {padding-left:%1pt;width: %2pt} "
                   "p {margin-top:0pt;margin-bottom:0pt}</STYLE><title>%3</title></head>\n"
                   "<body>%4</body></html>")
        .arg(margin, width, title, body);
}

void rtf_reader::control_symbol(char symbol)
{
    switch (symbol) {
    case '\'':
        // char_by_code also moves _pos past the two digits, which would otherwise be read as text.
        write(char_by_code(_pos, _end));
        break;
    case '\\':
    case '{':
    case '}':
        write(std::string(1, symbol));
        break;
    case '~':
        write("&nbsp;");
        break;
    case '*':
        // Only a note for control_word: the word that follows names the destination, and the
        // skipping starts there.
        _destination = true;
        break;
    default:
        break;
    }
}

void rtf_reader::control_word(const rtf_keyword& kw)
{
    // Drops a \* group whatever its word is, even one that keymap knows. skip_group consumes the
    // closing brace, so convert will not see it and pop_group has to be called here.
    // "{\*\generator X;}text" leaves just "text".
    if (_destination) {
        _destination = false;
        skip_group(_pos, _end);
        pop_group();
        return;
    }
    const int p = kw.parameter();
    switch (kw.type()) {
    case keyword_type::margl:
        _margl = p;
        return;
    case keyword_type::paperw:
        _paperw = p;
        return;
    // The table and info readers also run to the end of their group and call pop_group themselves.
    case keyword_type::fonttbl:
        read_font_table();
        return;
    case keyword_type::colortbl:
        read_color_table();
        return;
    case keyword_type::info:
        read_info();
        return;
    case keyword_type::filetbl:
    case keyword_type::footer:
    case keyword_type::footerf:
    case keyword_type::header:
    case keyword_type::headerf:
    case keyword_type::object:
    case keyword_type::pict:
    case keyword_type::stylesheet:
        skip_group(_pos, _end);
        pop_group();
        return;
    default:
        break;
    }
    // Each handler returns true for a word of its own, which stops the chain. What is left goes to
    // character_word, where unknown words have no effect.
    if (paragraph_word(kw) || text_word(kw) || table_word(kw)) {
        return;
    }
    character_word(kw);
}

void rtf_reader::character_word(const rtf_keyword& kw)
{
    using valign = formatting_options::valign_type;
    const int p = kw.parameter();
    formatting_options& o = _options;
    switch (kw.type()) {
    // A missing parameter is -1 and so counts as on; only an explicit 0 switches off.
    case keyword_type::b: o.bold = p != 0; break;
    case keyword_type::caps: o.caps = p != 0; break;
    case keyword_type::i: o.italic = p != 0; break;
    case keyword_type::ul: o.underline = p != 0; break;
    case keyword_type::ulnone: o.underline = false; break;
    case keyword_type::sub: o.valign = p != 0 ? valign::subscript : valign::normal; break;
    case keyword_type::super: o.valign = p != 0 ? valign::superscript : valign::normal; break;
    case keyword_type::dn: o.shift = p == -1 ? 6 : p; break;
    // INT_MIN has no positive counterpart in int, so negating it would overflow; INT_MAX is used
    // instead.
    case keyword_type::up: o.shift = p == -1 ? -6 : (p == INT_MIN ? INT_MAX : -p); break;
    case keyword_type::fs: o.font_size = p; break;
    case keyword_type::highlight: o.highlight = p; break;
    case keyword_type::cf: o.fg = color_at(p); break;
    case keyword_type::cb: o.bg = color_at(p); break;
    // emplace leaves an existing font alone and adds a nameless default for an unknown number, so
    // there is always a font to copy.
    case keyword_type::f: o.font = _fonts.emplace(p, font()).first->second; break;
    // Resets the character properties one by one, because assigning a default object would also
    // wipe the paragraph properties. The shift is kept.
    case keyword_type::plain: {
        const int shift = o.shift;
        const formatting_options defaults;
        o.bold = o.caps = o.italic = o.underline = false;
        o.valign = valign::normal;
        o.font_size = 0;
        o.highlight = 0;
        o.fg = o.bg = color();
        o.font = defaults.font;
        o.shift = shift;
        break;
    }
    default: break;
    }
}

bool rtf_reader::paragraph_word(const rtf_keyword& kw)
{
    using align = formatting_options::align_type;
    const int p = kw.parameter();
    formatting_options& o = _options;
    switch (kw.type()) {
    // Character properties survive \pard; only the paragraph half is reset.
    case keyword_type::pard:
        o.left_indent = o.right_indent = o.space_before = o.space_after = 0;
        o.alignment = align::left;
        o.in_table = false;
        return true;
    // \li720 gives an indent of 36 points.
    case keyword_type::li: o.left_indent = twipsToPoints(p); return true;
    case keyword_type::ri: o.right_indent = twipsToPoints(p); return true;
    case keyword_type::sb: o.space_before = twipsToPoints(p); return true;
    case keyword_type::sa: o.space_after = twipsToPoints(p); return true;
    case keyword_type::ql: o.alignment = align::left; return true;
    case keyword_type::qr: o.alignment = align::right; return true;
    case keyword_type::qc: o.alignment = align::centre; return true;
    case keyword_type::qj: o.alignment = align::justified; return true;
    case keyword_type::intbl: o.in_table = true; return true;
    default: return false;
    }
}

bool rtf_reader::text_word(const rtf_keyword& kw)
{
    switch (kw.type()) {
    case keyword_type::par:
    case keyword_type::sect: end_paragraph(); return true;
    case keyword_type::cell: end_cell(); return true;
    case keyword_type::row:
        // \row counts only once a \trowd has supplied cell definitions.
        if (_cell_defs) {
            end_row();
        }
        return true;
    case keyword_type::line:
    case keyword_type::softline: write("<br>"); return true;
    case keyword_type::tab: write("&nbsp;&nbsp;"); return true;
    case keyword_type::emspace:
    case keyword_type::enspace: write("&nbsp;"); return true;
    case keyword_type::bullet: write("&bull;"); return true;
    case keyword_type::emdash: write("&mdash;"); return true;
    case keyword_type::endash: write("&ndash;"); return true;
    case keyword_type::ldblquote: write("&ldquo;"); return true;
    case keyword_type::rdblquote: write("&rdquo;"); return true;
    case keyword_type::lquote: write("&lsquo;"); return true;
    case keyword_type::rquote: write("&rsquo;"); return true;
    case keyword_type::u: write("&#" + std::to_string(kw.parameter()) + ";"); return true;
    default: return false;
    }
}

bool rtf_reader::table_word(const rtf_keyword& kw)
{
    using border = table_cell_def::border_type;
    using valign = table_cell_def::valign_type;
    const int p = kw.parameter();
    table_cell_def& d = *_cell_def;
    switch (kw.type()) {
    case keyword_type::trowd:
        // Rows refer to their definitions by plain pointer, so _all_cell_defs keeps every list
        // alive. Each list is a separate heap object and does not move when the outer vector
        // grows.
        _all_cell_defs.push_back(std::make_unique<killing_ptr_vector<table_cell_def>>());
        _cell_defs = _all_cell_defs.back().get();
        // With no cells pending, this only records that a table has begun.
        end_row();
        return true;
    case keyword_type::trleft:
        _row->left = p;
        // Remembered for later rows that have no \trleft of their own; see end_row.
        _last_row_left = p;
        return true;
    case keyword_type::trrh: return true;
    case keyword_type::cellx:
        // \cellx comes last in a cell's definition: the borders, alignment and merge flags
        // gathered so far are stored with the right edge, and a fresh object starts the next cell.
        // d refers to the object moved away, so it must not be used after the move.
        if (_cell_defs) {
            d.right_point = p;
            _cell_defs->push_back(std::move(_cell_def));
            _cell_def = std::make_unique<table_cell_def>();
        }
        return true;
    // The four side words leave the switch and reach the set_border call at the end. The chosen
    // side stays active, so a \brdrnone that follows applies to it.
    case keyword_type::clbrdrt: d.active = border::top; break;
    case keyword_type::clbrdrb: d.active = border::bottom; break;
    case keyword_type::clbrdrl: d.active = border::left; break;
    case keyword_type::clbrdrr: d.active = border::right; break;
    case keyword_type::brdrnone: d.set_border(d.active, false); return true;
    case keyword_type::clvertalt: d.valign = valign::top; return true;
    case keyword_type::clvertalb: d.valign = valign::bottom; return true;
    case keyword_type::clvertalc: d.valign = valign::centre; return true;
    case keyword_type::clvmgf: d.first_merged = true; return true;
    case keyword_type::clvmrg: d.merged = true; return true;
    default: return false;
    }
    d.set_border(d.active, true);
    return true;
}

std::string rtf_reader::paragraph() const
{
    // The space gives an otherwise empty paragraph some height, and it stands inside the spans to
    // take their font size. Paragraph options are those in force at the end of the paragraph.
    // close() keeps the stack, so callers clear _text afterwards.
    return _options.get_par_str() + _text.text() + "&nbsp;" + _text.close() + "</p>\n";
}

void rtf_reader::end_paragraph()
{
    if (_in_table) {
        // The first paragraph that ends without \intbl ends the table. The table is written before
        // that paragraph to keep the document order, then cleared for the next one.
        _in_table = _options.in_table;
        if (_in_table) {
            _cell->text += paragraph();
        } else {
            _body += _table.make();
            _body += paragraph();
            _table.clear();
        }
    } else {
        _body += paragraph();
    }
    // The paragraph text already includes its closing tags, so the spans are forgotten without
    // markup and the next paragraph opens its own.
    _text.clear();
}

void rtf_reader::end_cell()
{
    _cell->text += paragraph();
    _row->cells.push_back(std::move(_cell));
    // Replaced at once, because paragraphs and table words use _cell and _row without a null
    // check.
    _cell = std::make_unique<table_cell>();
    _text.clear();
}

void rtf_reader::end_row()
{
    if (_row->cells.empty()) {
        _in_table = true;
        return;
    }
    // _cell_defs is not reset, so a further \row without a new \trowd uses the same definitions.
    _row->cell_defs = _cell_defs;
    // A row without its own left edge takes the last one given.
    if (_row->left == table_row::unset_left) {
        _row->left = _last_row_left;
    }
    _table.add_row(std::move(_row));
    _row = std::make_unique<table_row>();
    _in_table = true;
}

void rtf_reader::read_font_table()
{
    font building;
    int number = 0;
    bool in_entry = false;
    bool name_done = false;
    while (_pos < _end) {
        const char c = *_pos++;
        // Outside an entry, a closing brace ends the table itself.
        if (c == '}' && !in_entry) {
            pop_group();
            return;
        }
        if (c == '{') {
            in_entry = true;
        } else if (c == '}') {
            // For "{\f0\fswiss Arial;}" this stores number 0 with family swiss and name "Arial". A
            // number that is already present keeps its first font.
            _fonts.emplace(number, building);
            building = font();
            if (_pos < _end && *_pos == '}') {
                ++_pos;
                pop_group();
                return;
            }
            in_entry = name_done = false;
        } else if (c == '\\') {
            rtf_keyword kw(_pos, _end);
            if (kw.is_symbol()) {
                if (kw.symbol() == '*') {
                    // No pop_group here: this loop does not push the inner groups it meets, so
                    // only the table's own group is popped, at the end.
                    skip_group(_pos, _end);
                }
                continue;
            }
            using family = font::family_type;
            switch (kw.type()) {
            case keyword_type::f: number = kw.parameter(); break;
            case keyword_type::fnil: building.family = family::none; break;
            case keyword_type::froman: building.family = family::roman; break;
            case keyword_type::fswiss: building.family = family::swiss; break;
            case keyword_type::fscript: building.family = family::script; break;
            case keyword_type::fdecor: building.family = family::decorative; break;
            case keyword_type::fmodern: building.family = family::modern; break;
            default: break;
            }
        } else if (c == ';') {
            // The semicolon ends the name; anything up to the closing brace is then left out of
            // it.
            name_done = true;
        } else if (in_entry && !name_done) {
            building.name += c;
        }
    }
}

void rtf_reader::read_color_table()
{
    color building;
    while (_pos < _end) {
        const char c = *_pos++;
        if (c == '}') {
            pop_group();
            return;
        }
        if (c == ';') {
            // A colour's index is the count of semicolons before its own. In
            // "\colortbl;\red255\green0\blue0;" the first entry is empty, so \cf0 selects the
            // unset colour and \cf1 selects (255, 0, 0).
            _colors.push_back(building);
        } else if (c == '\\') {
            rtf_keyword kw(_pos, _end);
            switch (kw.type()) {
            case keyword_type::red: building.red = kw.parameter(); break;
            case keyword_type::green: building.green = kw.parameter(); break;
            case keyword_type::blue: building.blue = kw.parameter(); break;
            default: break;
            }
        }
    }
}

void rtf_reader::read_info()
{
    // Inner groups are only counted here, not pushed, so the single pop_group at depth 0 matches
    // the push that convert made for the info group.
    int depth = 1;
    bool collecting = false;
    while (_pos < _end) {
        const char c = *_pos++;
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            if (--depth == 0) {
                pop_group();
                return;
            }
            // Any closing brace ends the title, so "{\title Song}{\author X}" collects just
            // "Song".
            collecting = false;
        } else if (c == '\\') {
            rtf_keyword kw(_pos, _end);
            if (collecting && kw.is_symbol() && kw.symbol() == '\'') {
                // A character code can stand for "<" or ">", so the decoded text is escaped just
                // like plain characters.
                _title += escaped(char_by_code(_pos, _end));
            } else if (kw.type() == keyword_type::title) {
                collecting = true;
            }
        } else if (collecting) {
            _title += escaped(std::string(1, c));
        }
    }
}

}  // namespace Cv::Rtf
