#ifndef CV_RTF_TABLE_ROW_H
#define CV_RTF_TABLE_ROW_H

#include <memory>
#include <vector>

#include "rtf/killing_ptr_vector.h"
#include "rtf/table_cell.h"
#include "rtf/table_cell_def.h"

namespace Cv::Rtf {

// One row of a table; the cell definitions belong to the reader.
struct table_row {
    static constexpr int unset_left = -1000;

    std::vector<std::unique_ptr<table_cell>> cells;
    killing_ptr_vector<table_cell_def>* cell_defs = nullptr;
    int left = unset_left;   // twips
};

}  // namespace Cv::Rtf

#endif
