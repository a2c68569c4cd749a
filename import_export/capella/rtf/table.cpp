/*
 * Turns the collected rows into one HTML table by laying a common column grid over them. The grid
 * is the sorted list of the distinct boundaries, in twips, found in the rows' left edges and cell
 * definitions; a cell covers the grid columns between its two boundaries, given as a colspan. The
 * passes build on each other: rows without cells go first, then boundaries are gathered, left
 * edges filled in, row spans counted from the bottom up and border gaps listed, and only then are
 * the rows written. Inconsistent rows end the run with a logic_error.
 */
#include "table.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>
#include <unordered_set>

namespace Cv::Rtf {

namespace {

// twips to pixels
std::string px(std::int64_t twips)
{
    // Integer division drops the remainder, so 1800 twips give 120 and 1810 also give 120. Callers
    // subtract in 64 bits, since the difference of two ints may not fit an int.
    return std::to_string(twips / 15);
}

// position of v in the sorted boundaries
std::ptrdiff_t pointIndex(const std::vector<int>& points, int v, const char* error)
{
    // The binary search needs points sorted and free of duplicates; the index is then also the
    // number of grid columns left of v.
    auto it = std::lower_bound(points.begin(), points.end(), v);
    if (it == points.end() || *it != v) {
        throw std::logic_error(error);
    }
    return it - points.begin();
}

// Rows, ascending, where the first cell definition at a boundary lacks the border
// on that side; a merged cell's border stays only when no row of its span is listed.
using missingBorders = std::unordered_map<int, std::vector<std::size_t>>;

// The range is half open: with rows 1 and 4 listed, from 2 to 4 finds nothing, while from 2 to 5
// finds row 4.
bool missingIn(const missingBorders& missing, int point, std::size_t from, std::size_t to)
{
    auto it = missing.find(point);
    if (it == missing.end()) {
        return false;
    }
    auto row = std::lower_bound(it->second.begin(), it->second.end(), from);
    return row != it->second.end() && *row < to;
}

}  // namespace

std::string table::make()
{
    // Empty rows must go before anything is counted, because row spans and the border lists below
    // rely on the final row numbers.
    _rows.erase(std::remove_if(_rows.begin(), _rows.end(),
                               [](const std::unique_ptr<table_row>& r) { return r->cells.empty(); }),
                _rows.end());

    std::vector<int> points;
    for (const auto& row : _rows) {
        points.push_back(row->left);
        if (row->cell_defs) {
            for (std::size_t i = 0; i < row->cell_defs->size(); ++i) {
                points.push_back((*row->cell_defs)[i].right_point);
            }
        }
    }
    std::sort(points.begin(), points.end());
    points.erase(std::unique(points.begin(), points.end()), points.end());
    if (points.empty()) {
        // Each remaining row adds at least its left edge, so this happens only when no row with
        // cells is left.
        throw std::logic_error("No CellDefs!");
    }

    std::string out = "<table border=0 width=" + px(std::int64_t(points.back()) - points.front())
                      + " style=\"margin-left:" + px(points.front()) + ";border-collapse: collapse;\">";
    // A row of height 0 with one cell per grid column fixes the widths that the colspans below
    // build on. Boundaries 0, 1500 and 3000 give two cells of width 100.
    out += "<tr height=0>";
    for (std::size_t i = 1; i < points.size(); ++i) {
        out += "<td width=" + px(std::int64_t(points[i]) - points[i - 1]) + "></td>";
    }
    out += "</tr>\n";

    for (const auto& row : _rows) {
        const std::size_t defs = row->cell_defs ? row->cell_defs->size() : 0;
        // A row without definitions counts as 0 here and is rejected as it has cells, so the later
        // passes can dereference cell_defs unchecked.
        if (row->cells.size() != defs) {
            throw std::logic_error("Number of Cells and number of CellDefs are unequal!");
        }
        int left = row->left;
        for (std::size_t i = 0; i < defs; ++i) {
            table_cell_def& d = (*row->cell_defs)[i];
            d.left_point = left;
            left = d.right_point;
        }
    }
    // Row spans, from the bottom up: for each right boundary, the number of
    // directly following rows that continue a merge there.
    std::unordered_map<int, int> below;
    // Example: a merge starts in row 0 and goes on in rows 1 and 2 at boundary 1000. Row 2 records
    // 1, row 1 records 2, and row 0 gets 1 + 2 = 3 rows.
    for (std::size_t r = _rows.size(); r-- > 0;) {
        table_row& row = *_rows[r];
        std::unordered_map<int, int> here;
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const table_cell_def& d = (*row.cell_defs)[i];
            if (d.first_merged) {
                auto it = below.find(d.right_point);
                row.cells[i]->rows = 1 + (it == below.end() ? 0 : it->second);
            }
            if (d.merged && !here.count(d.right_point)) {
                auto it = below.find(d.right_point);
                here[d.right_point] = 1 + (it == below.end() ? 0 : it->second);
            }
        }
        // The counts are replaced as a whole, so a row that does not continue a merge at a
        // boundary ends the run there.
        below.swap(here);
    }

    // neighbours of merged cells: a right border at a right boundary, a left border at a left one
    missingBorders noRight;
    missingBorders noLeft;
    for (std::size_t r = 0; r < _rows.size(); ++r) {
        std::unordered_set<int> seenRight;
        std::unordered_set<int> seenLeft;
        const auto& defs = *_rows[r]->cell_defs;
        for (std::size_t i = 0; i < defs.size(); ++i) {
            // insert reports true only for the first definition at a boundary, so later ones in
            // the same row are not looked at. Rows are visited in ascending order, which keeps the
            // lists sorted for missingIn.
            if (seenRight.insert(defs[i].right_point).second && !defs[i].right) {
                noRight[defs[i].right_point].push_back(r);
            }
            if (seenLeft.insert(defs[i].left_point).second && !defs[i].left) {
                noLeft[defs[i].left_point].push_back(r);
            }
        }
    }

    for (std::size_t r = 0; r < _rows.size(); ++r) {
        const table_row& row = *_rows[r];
        out += "<tr>";
        std::ptrdiff_t prev = pointIndex(points, row.left, "No row.left point!");
        if (prev > 0) {
            out += "<td colspan=" + std::to_string(prev) + "></td>";
        }
        for (std::size_t i = 0; i < row.cells.size(); ++i) {
            const table_cell& cell = *row.cells[i];
            const table_cell_def& d = (*row.cell_defs)[i];
            const std::ptrdiff_t at = pointIndex(points, d.right_point, "No celldef.right point!");
            const std::ptrdiff_t span = at - prev;
            // Moves on before merged cells are skipped, so the next cell's colspan is counted from
            // the right column.
            prev = at;
            // The rowspan of the cell that starts the merge already covers this place; another td
            // would push the row's other cells to the right.
            if (d.merged) {
                continue;
            }
            bool bleft = d.left;
            bool bright = d.right;
            if (d.first_merged) {
                // One past the last row of the span. A side keeps its border only if the
                // neighbours along the whole span have theirs on the shared edge.
                const std::size_t last = r + std::size_t(std::max(cell.rows, 1));
                bleft = bleft && !missingIn(noRight, d.left_point, r, last);
                bright = bright && !missingIn(noLeft, d.right_point, r, last);
            }
            out += "<td";
            std::string borders;
            if (d.top && d.bottom && bleft && bright) {
                borders = "border:1px solid black;";
            } else {
                if (d.bottom) {
                    borders += "border-bottom:1px solid black;";
                }
                if (d.top) {
                    borders += "border-top:1px solid black;";
                }
                if (bleft) {
                    borders += "border-left:1px solid black;";
                }
                if (bright) {
                    borders += "border-right:1px solid black;";
                }
            }
            if (!borders.empty()) {
                out += " style=\"" + borders + "\"";
            }
            if (span > 1) {
                out += " colspan=" + std::to_string(span);
            }
            if (d.first_merged) {
                out += " rowspan=" + std::to_string(cell.rows);
            }
            if (d.valign == table_cell_def::valign_type::top) {
                out += " valign=top";
            } else if (d.valign == table_cell_def::valign_type::bottom) {
                out += " valign=bottom";
            }
            out += ">" + (cell.text.empty() ? std::string("&nbsp;") : cell.text) + "</td>";
        }
        out += "</tr>";
    }
    out += "</table>";
    return out;
}

}  // namespace Cv::Rtf
