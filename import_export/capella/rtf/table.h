#ifndef CV_RTF_TABLE_H
#define CV_RTF_TABLE_H

#include <memory>
#include <string>
#include <vector>

#include "rtf/table_row.h"

namespace Cv::Rtf {

// The rows of an RTF table, written as one HTML table.
class table
{
public:
    void add_row(std::unique_ptr<table_row> row) { _rows.push_back(std::move(row)); }
    bool empty() const { return _rows.empty(); }
    void clear() { _rows.clear(); }

    // HTML of the whole table; drops rows without cells, fills in left
    // boundaries and row spans. Throws std::logic_error on inconsistent rows.
    std::string make();

private:
    std::vector<std::unique_ptr<table_row>> _rows;
};

}  // namespace Cv::Rtf

#endif
