#include "table.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <unordered_map>

namespace Cv::Rtf {

namespace {

// twips to pixels
std::string px(std::int64_t twips)
{
    return std::to_string(twips / 15);
}

// position of v in the sorted boundaries
std::ptrdiff_t pointIndex(const std::vector<int>& points, int v, const char* error)
{
    auto it = std::lower_bound(points.begin(), points.end(), v);
    if (it == points.end() || *it != v) {
        throw std::logic_error(error);
    }
    return it - points.begin();
}

const table_cell_def* firstWithRight(const killing_ptr_vector<table_cell_def>& defs, int right)
{
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].right_point == right) {
            return &defs[i];
        }
    }
    return nullptr;
}

const table_cell_def* firstWithLeft(const killing_ptr_vector<table_cell_def>& defs, int left)
{
    for (std::size_t i = 0; i < defs.size(); ++i) {
        if (defs[i].left_point == left) {
            return &defs[i];
        }
    }
    return nullptr;
}

}  // namespace

std::string table::make()
{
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
        throw std::logic_error("No CellDefs!");
    }

    std::string out = "<table border=0 width=" + px(std::int64_t(points.back()) - points.front())
                      + " style=\"margin-left:" + px(points.front()) + ";border-collapse: collapse;\">";
    out += "<tr height=0>";
    for (std::size_t i = 1; i < points.size(); ++i) {
        out += "<td width=" + px(std::int64_t(points[i]) - points[i - 1]) + "></td>";
    }
    out += "</tr>\n";

    for (const auto& row : _rows) {
        const std::size_t defs = row->cell_defs ? row->cell_defs->size() : 0;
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
        below.swap(here);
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
            prev = at;
            if (d.merged) {
                continue;
            }
            bool bleft = d.left;
            bool bright = d.right;
            if (d.first_merged) {
                const std::size_t last = std::min(_rows.size(), r + std::size_t(std::max(cell.rows, 1)));
                for (std::size_t k = r; k < last; ++k) {
                    const auto& kdefs = *_rows[k]->cell_defs;
                    if (const table_cell_def* n = firstWithRight(kdefs, d.left_point)) {
                        bleft = bleft && n->right;
                    }
                    if (const table_cell_def* n = firstWithLeft(kdefs, d.right_point)) {
                        bright = bright && n->left;
                    }
                }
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
