// The writing side of the RTF conversion: spans, class registry, paragraphs, tables.

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

#include "rtf/color.h"
#include "rtf/formatter.h"
#include "rtf/table.h"
#include "rtfhtml.h"

namespace tst_rtfwriter {

using namespace Cv::Rtf;
using rtfhtml::cls;
using rtfhtml::span;
using valign = formatting_options::valign_type;

// Drives the formatter, the option and colour types and the table by hand, without a reader, and
// compares the HTML pieces they return. A formatter keeps a stack of the formattings whose spans
// are open, and each format call is answered relative to it, so the order of calls within a test
// is part of the input. Class numbers depend on what the process registered before, which is why
// expected tags are built with span and cls. Table tests add rows first and call make at the end.
TEST(RtfFormatter, SuperscriptNestsAnEmptySpanAndNormalTextClosesBoth)
{
    formatter f;
    formatting_options o;
    o.font_size = 24;
    EXPECT_EQ(f.format(o), span("font-size:12pt;"));
    // The formatting on top of the stack is asked for again, so nothing needs to be written.
    EXPECT_EQ(f.format(o), "");
    o.valign = valign::superscript;
    // Seven tenths of 24, cut to 16 half-points, make 8 points.
    EXPECT_EQ(f.format(o), span("font-size:8pt;vertical-align:super;"));
    // the stored size is 16, the requested one 24: no match, an empty style
    EXPECT_EQ(f.format(o), span(""));
    // The entries are the 12-point one, the superscript and the empty span.
    EXPECT_EQ(f.depth(), 3u);
    o.valign = valign::normal;
    // The requested formatting equals the lowest entry, so the two spans above it are closed and
    // no new one is opened.
    EXPECT_EQ(f.format(o), "</span></span>");
    EXPECT_EQ(f.depth(), 1u);
    EXPECT_EQ(f.close(), "</span>");
    // Closing writes the tags for the open spans but leaves the stack as it is; clear() is what
    // empties it.
    EXPECT_EQ(f.depth(), 1u);
}

TEST(RtfFormatter, SuperscriptWithoutSizeIsEightPoints)
{
    formatter f;
    formatting_options o;
    o.valign = valign::superscript;
    EXPECT_EQ(f.format(o), span("font-size:8pt;vertical-align:super;"));
    // A formatter of its own, since f has the superscript span open and would first close it.
    formatter g;
    o.valign = valign::subscript;
    EXPECT_EQ(g.format(o), span("font-size:8pt;vertical-align:sub;"));
}

TEST(RtfFormatter, SubscriptToSuperscriptClosesEverySubscriptSpan)
{
    formatter f;
    formatting_options o;
    o.font_size = 24;
    f.format(o);
    o.valign = valign::subscript;
    EXPECT_EQ(f.format(o), span("font-size:8pt;vertical-align:sub;"));
    o.bold = true;
    EXPECT_EQ(f.format(o), span("font-weight:bold;"));
    o.bold = false;
    o.valign = valign::superscript;
    // the non-bold subscript entry matches nothing, as its size is stored as 16
    EXPECT_EQ(f.format(o), "</span></span>" + span("font-size:8pt;vertical-align:super;"));
    EXPECT_EQ(f.depth(), 2u);
}

TEST(RtfFormatter, ReturnToAnOuterFormattingClosesTheSpansAbove)
{
    formatter f;
    formatting_options o;
    o.bold = true;
    const std::string bold = f.format(o);
    o.italic = true;
    EXPECT_EQ(f.format(o), span("font-style:italic;"));
    o.underline = true;
    EXPECT_EQ(f.format(o), span("text-decoration:underline;"));
    o.italic = o.underline = false;
    // The stack holds bold, bold italic and all three; the request equals the lowest, so two spans
    // end.
    EXPECT_EQ(f.format(o), "</span></span>");
    o.bold = false;
    // not on the stack: a further span that undoes the outer one
    EXPECT_EQ(f.format(o), span("font-weight:normal;"));
    // Forgets the open spans without writing their closing tags, so close() has nothing left to
    // return.
    f.clear();
    EXPECT_EQ(f.depth(), 0u);
    EXPECT_EQ(f.close(), "");
}

TEST(RtfFormatter, StyleDeclarations)
{
    struct Case {
        // A plain function pointer is enough, as the lambdas below capture nothing.
        void (*set)(formatting_options&);
        std::string style;
    };
    // Half-points are cut toward zero: 21 gives 10, 7 gives 3 and -6 gives -3. A colour component
    // keeps its low byte, so 300 gives 2c. Highlight numbers without a colour name leave the value
    // empty, and an empty font name is replaced by serif, still followed by the generic name of
    // its family.
    const std::vector<Case> cases = {
        { [](formatting_options& o) { o.highlight = 2; }, "background-color:blue;" },
        { [](formatting_options& o) { o.highlight = 16; }, "background-color:silver;" },
        { [](formatting_options& o) { o.highlight = 8; }, "background-color:;" },
        { [](formatting_options& o) { o.highlight = 17; }, "background-color:;" },
        { [](formatting_options& o) { o.highlight = -3; }, "background-color:;" },
        { [](formatting_options& o) { o.fg = { 255, 128, 0 }; }, "color:#ff8000;" },
        { [](formatting_options& o) { o.bg = { 0, 5, 300 }; }, "background-color:#00052c;" },
        { [](formatting_options& o) { o.caps = true; }, "text-transform:uppercase;" },
        { [](formatting_options& o) { o.shift = -6; }, "position:relative;top:-3pt;" },
        { [](formatting_options& o) { o.shift = 7; }, "position:relative;top:3pt;" },
        { [](formatting_options& o) { o.font_size = 21; }, "font-size:10pt;" },
        { [](formatting_options& o) { o.font = { font::family_type::roman, "Times" }; },
          "font-family:'Times', serif;" },
        { [](formatting_options& o) { o.font = { font::family_type::swiss, "" }; },
          "font-family:'serif', sans-serif;" },
        { [](formatting_options& o) { o.font = { font::family_type::modern, "Courier" }; },
          "font-family:'Courier', monospace;" },
        { [](formatting_options& o) { o.font = { font::family_type::none, "Symbol" }; },
          "font-family:'Symbol';" },
        { [](formatting_options& o) {
             o.bold = o.italic = true;
             o.font_size = 20;
             o.fg = { 1, 2, 3 };
         },
          "font-weight:bold;font-style:italic;font-size:10pt;color:#010203;" },
    };
    for (const Case& c : cases) {
        // With an empty stack the style holds just the differences from default formatting, so
        // each case shows its own declarations.
        formatter f;
        formatting_options o;
        c.set(o);
        EXPECT_EQ(f.format(o), span(c.style)) << c.style;
    }
    // back from a colour to the unset one names the system colours
    formatter f;
    formatting_options o;
    o.fg = { 255, 0, 0 };
    o.bg = { 0, 0, 255 };
    f.format(o);
    // Its colours are unset, but its span will lie inside the red and blue one and would inherit
    // from it, so the style has to name colours.
    formatting_options plain;
    plain.italic = true;
    EXPECT_EQ(f.format(plain), span("font-style:italic;color:WindowText;background-color:Window;"));
}

TEST(RtfColor, HexAndHtml)
{
    EXPECT_EQ(hex(5), "05");
    EXPECT_EQ(hex(255), "ff");
    EXPECT_EQ(hex(0), "00");
    // Two digits are the least, not the most: larger numbers are written in full.
    EXPECT_EQ(hex(0x1a2b), "1a2b");
    EXPECT_EQ((color{ 255, 128, 0 }).html(), "#ff8000");
    // Each component is reduced to its low byte, so -1 becomes ff and 256 becomes 00, and the text
    // keeps six digits.
    EXPECT_EQ((color{ -1, 256, 0 }).html(), "#ff0000");
    EXPECT_TRUE(color().is_unset());
    // One component that is set is enough to make the colour count as set.
    EXPECT_FALSE((color{ -1, -1, 0 }).is_unset());
}

TEST(RtfStyleRegistry, NewTextsGetTheNextClassAndKnownTextsTheirOld)
{
    const std::string a = cls("x-writer-test:a;");
    const std::string b = cls("x-writer-test:b;");
    // Checked with ASSERT because stoi below throws when no digits follow the prefix.
    ASSERT_EQ(a.rfind("cls", 0), 0u);
    ASSERT_EQ(b.rfind("cls", 0), 0u);
    // Both texts are used nowhere else in this file, and they are registered one right after the
    // other, so their numbers are neighbours.
    EXPECT_EQ(std::stoi(b.substr(3)), std::stoi(a.substr(3)) + 1);
    EXPECT_EQ(cls("x-writer-test:a;"), a);
    EXPECT_EQ(cls("x-writer-test:b;"), b);
    const std::string sheet = formatting_options::get_styles();
    // The sheet lists the classes in the order of registration, so the two rules follow each other
    // directly.
    EXPECT_NE(sheet.find("." + a + " {x-writer-test:a;}\n." + b + " {x-writer-test:b;}\n"), std::string::npos);
}

TEST(RtfParagraph, OpeningTag)
{
    using align = formatting_options::align_type;
    formatting_options o;
    EXPECT_EQ(o.get_par_str(), "<p>");
    o.in_table = true;
    o.bold = true;
    // Weight and the table flag have no effect on the paragraph tag, and without alignment,
    // indents or spacing there is no class.
    EXPECT_EQ(o.get_par_str(), "<p>");
    o.alignment = align::centre;
    o.left_indent = 36;
    EXPECT_EQ(o.get_par_str(), "<p class=\"" + cls("text-align:center;margin-left:36pt;") + "\">");
    formatting_options all;
    // The declarations come out as alignment, left, right, top and bottom; values are points
    // already and are not divided again.
    all.alignment = align::right;
    all.left_indent = -36;
    all.right_indent = 1;
    all.space_before = 2;
    all.space_after = 3;
    EXPECT_EQ(all.get_par_str(),
              "<p class=\"" + cls("text-align:right;margin-left:-36pt;margin-right:1pt;margin-top:2pt;margin-bottom:3pt;")
                  + "\">");
    formatting_options justified;
    justified.alignment = align::justified;
    EXPECT_EQ(justified.get_par_str(), "<p class=\"" + cls("text-align:justify;") + "\">");
}

// A table built by hand; the cell-definition lists belong to the fixture, as to the reader.
class RtfTable : public ::testing::Test
{
protected:
    using defs = killing_ptr_vector<table_cell_def>;

    // Takes the right edges of the cells in twips. The returned pointer stays valid when later
    // calls make lists grow, because the vector moves only the owning pointers, not the lists they
    // own.
    defs* makeDefs(const std::vector<int>& rights)
    {
        lists.push_back(std::make_unique<defs>());
        for (int r : rights) {
            auto d = std::make_unique<table_cell_def>();
            d->right_point = r;
            lists.back()->push_back(std::move(d));
        }
        return lists.back().get();
    }

    void addRow(defs* d, int left, const std::vector<std::string>& texts)
    {
        auto row = std::make_unique<table_row>();
        // The row holds only a plain pointer, so several rows may share one list, and the list has
        // to outlive them.
        row->cell_defs = d;
        row->left = left;
        for (const auto& t : texts) {
            auto c = std::make_unique<table_cell>();
            c->text = t;
            row->cells.push_back(std::move(c));
        }
        // Here t is the table again; inside the loop above the name stands for the text of a cell.
        t.add_row(std::move(row));
    }

    // Declared before the table and so destroyed after it, which keeps the definitions alive as
    // long as the rows that point to them.
    std::vector<std::unique_ptr<defs>> lists;
    table t;
};

TEST_F(RtfTable, OneRowTwoCells)
{
    addRow(makeDefs({ 1440, 2880 }), 0, { "A", "B" });
    EXPECT_EQ(t.make(), "<table border=0 width=192 style=\"margin-left:0;border-collapse: collapse;\">"
                        "<tr height=0><td width=96></td><td width=96></td></tr>\n"
                        "<tr><td valign=top>A</td><td valign=top>B</td></tr></table>");
}

TEST_F(RtfTable, NegativeOffsetSpacerColspanAndEmptyCells)
{
    // The edges of both rows together, -108, 1440, 2880 and 4320, make three columns of 1548, 1440
    // and 1440 twips, or 103, 96 and 96 after division by 15. The second row starts at 1440, so an
    // empty cell fills the first column, and C covers the other two. Empty text becomes a no-break
    // space.
    defs* first = makeDefs({ 1440, 2880 });
    addRow(first, -108, { "A", "" });
    defs* second = makeDefs({ 4320 });
    (*second)[0].valign = table_cell_def::valign_type::centre;
    addRow(second, 1440, { "C" });
    // a row without cells is dropped
    addRow(first, 0, {});
    // Had the row without cells counted, its left edge at 0 would have split the first column.
    EXPECT_EQ(t.make(), "<table border=0 width=295 style=\"margin-left:-7;border-collapse: collapse;\">"
                        "<tr height=0><td width=103></td><td width=96></td><td width=96></td></tr>\n"
                        "<tr><td valign=top>A</td><td valign=top>&nbsp;</td></tr>"
                        "<tr><td colspan=1></td><td colspan=2>C</td></tr></table>");
}

TEST_F(RtfTable, VerticalMergeSpansRowsAndHidesContinuations)
{
    for (int r = 0; r < 3; ++r) {
        // Each row needs its own list, since the merge flags differ from row to row.
        defs* d = makeDefs({ 1440, 2880 });
        (*d)[0].first_merged = r == 0;
        (*d)[0].merged = r > 0;
        (*d)[1].valign = table_cell_def::valign_type::bottom;
        (*d)[1].first_merged = r == 2;   // a start without continuation
        // The continuation cells get text too, so the check for M1 at the end can show that it is
        // not written.
        addRow(d, 0, { "M" + std::to_string(r), "R" + std::to_string(r) });
    }
    const std::string html = t.make();
    EXPECT_NE(html.find("<tr><td rowspan=3 valign=top>M0</td><td valign=bottom>R0</td></tr>"
                        "<tr><td valign=bottom>R1</td></tr>"
                        "<tr><td rowspan=1 valign=bottom>R2</td></tr></table>"),
              std::string::npos)
        << html;
    EXPECT_EQ(html.find("M1"), std::string::npos);
}

TEST_F(RtfTable, Borders)
{
    // Four borders are joined into one declaration. The third cell starts a merge, and a merged
    // cell keeps a side border only where the neighbour has the facing one, so its left border
    // goes. On the right it has no neighbour, and the border stays.
    defs* d = makeDefs({ 1440, 2880, 4320 });
    (*d)[0].top = (*d)[0].bottom = (*d)[0].left = (*d)[0].right = true;
    (*d)[1].left = (*d)[1].bottom = true;
    (*d)[2].first_merged = true;
    (*d)[2].left = (*d)[2].right = true;   // its left neighbour has no right border
    addRow(d, 0, { "a", "b", "c" });
    const std::string html = t.make();
    EXPECT_NE(html.find("<tr><td style=\"border:1px solid black;\" valign=top>a</td>"
                        "<td style=\"border-bottom:1px solid black;border-left:1px solid black;\" valign=top>b</td>"
                        "<td style=\"border-right:1px solid black;\" rowspan=1 valign=top>c</td></tr>"),
              std::string::npos)
        << html;
}

TEST_F(RtfTable, MergedCellBordersFollowTheNeighboursOfEveryRowOfTheSpan)
{
    struct Case {
        bool secondRowLeftNeighbourRight;
        bool secondRowRightNeighbourLeft;
        std::string style;
    };
    // The first row always has both facing borders, so the second row decides. With the left
    // neighbour's right border off there, the merged cell loses its left border over its whole
    // height, and likewise on the other side.
    const std::vector<Case> cases = {
        { true, true, "border-left:1px solid black;border-right:1px solid black;" },
        { false, true, "border-right:1px solid black;" },
        { true, false, "border-left:1px solid black;" },
    };
    for (const Case& c : cases) {
        // Local to the loop, so rows of one case do not reach the next; the definitions still come
        // from the fixture, which outlives it.
        table tab;
        for (int r = 0; r < 2; ++r) {
            defs* d = makeDefs({ 1440, 2880, 4320 });
            (*d)[0].right = r == 0 || c.secondRowLeftNeighbourRight;
            (*d)[2].left = r == 0 || c.secondRowRightNeighbourLeft;
            (*d)[1].first_merged = r == 0;
            (*d)[1].merged = r == 1;
            (*d)[1].left = (*d)[1].right = true;
            auto row = std::make_unique<table_row>();
            row->cell_defs = d;
            row->left = 0;
            for (int i = 0; i < 3; ++i) {
                row->cells.push_back(std::make_unique<table_cell>());
            }
            tab.add_row(std::move(row));
        }
        const std::string html = tab.make();
        EXPECT_NE(html.find("<td style=\"" + c.style + "\" rowspan=2 valign=top>&nbsp;</td>"), std::string::npos)
            << c.style << "\n" << html;
    }
}

TEST_F(RtfTable, InconsistentRowsThrow)
{
    struct Case {
        std::vector<std::string> cells;
        const char* message;
    };
    // In the second case two definitions exist, but a row without cells is dropped, so the table
    // is left with none.
    for (const Case& c : { Case{ { "a", "b", "c" }, "Number of Cells and number of CellDefs are unequal!" },
                           Case{ {}, "No CellDefs!" } }) {
        table tab;
        auto row = std::make_unique<table_row>();
        row->cell_defs = makeDefs({ 1440, 2880 });
        row->left = 0;
        for (const auto& text : c.cells) {
            auto cell = std::make_unique<table_cell>();
            cell->text = text;
            row->cells.push_back(std::move(cell));
        }
        tab.add_row(std::move(row));
        // Caught by hand because EXPECT_THROW checks the type but not the text of the exception.
        try {
            tab.make();
            ADD_FAILURE() << "no exception for " << c.message;
        } catch (const std::logic_error& e) {
            EXPECT_STREQ(e.what(), c.message);
        }
    }
    // A table to which no row was ever added fails in the same way and does not return empty text.
    table none;
    EXPECT_THROW(none.make(), std::logic_error);
}

}  // namespace tst_rtfwriter
