#ifndef CV_RTF_RTF_READER_H
#define CV_RTF_RTF_READER_H

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <QString>

#include "rtf/color.h"
#include "rtf/font.h"
#include "rtf/formatting_options.h"
#include "rtf/html_text.h"
#include "rtf/killing_ptr_vector.h"
#include "rtf/rtf_keyword.h"
#include "rtf/table.h"

namespace Cv::Rtf {

// Replacement text of the code in the two bytes at pos (after "\'"); pos moves
// past them, or to end when fewer are left.
std::string char_by_code(const char*& pos, const char* end);
// Moves pos past the closing brace of the group it stands in, or to end.
void skip_group(const char*& pos, const char* end);

// One pass over RTF bytes that builds the HTML document. May throw the table
// builder's logic_error.
class rtf_reader
{
public:
    explicit rtf_reader(std::string input);
    QString convert();

    // what the tables and the information group held, for tests
    const std::map<int, font>& fonts() const { return _fonts; }
    const std::vector<color>& colors() const { return _colors; }
    const formatting_options& options() const { return _options; }

private:
    using keyword_type = rtf_keyword::keyword_type;

    void write(const std::string& s) { _text.write(s); }
    void push_group();
    void pop_group();
    void control_symbol(char symbol);
    void control_word(const rtf_keyword& kw);
    void character_word(const rtf_keyword& kw);
    bool paragraph_word(const rtf_keyword& kw);
    bool text_word(const rtf_keyword& kw);
    bool table_word(const rtf_keyword& kw);
    void read_font_table();
    void read_color_table();
    void read_info();
    std::string paragraph() const;
    void end_paragraph();
    void end_cell();
    void end_row();
    color color_at(int index) const;

    std::string _input;
    const char* _pos = nullptr;
    const char* _end = nullptr;

    formatting_options _options;
    // saved options per open group; equal neighbours share an entry so deep
    // nesting without changes costs nothing
    struct saved {
        formatting_options options;
        std::size_t count;
    };
    std::vector<saved> _groups;
    std::map<int, font> _fonts;
    std::vector<color> _colors;
    std::string _title;
    std::string _body;
    html_text _text;
    int _margl = 1800;
    int _paperw = 12240;
    bool _destination = false;

    table _table;
    std::unique_ptr<table_row> _row;
    std::unique_ptr<table_cell> _cell;
    std::unique_ptr<table_cell_def> _cell_def;
    killing_ptr_vector<table_cell_def>* _cell_defs = nullptr;
    std::vector<std::unique_ptr<killing_ptr_vector<table_cell_def>>> _all_cell_defs;
    bool _in_table = false;
    int _last_row_left = 0;
};

}  // namespace Cv::Rtf

#endif
