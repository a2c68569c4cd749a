#ifndef CV_RTF_TABLE_CELL_H
#define CV_RTF_TABLE_CELL_H

#include <string>

namespace Cv::Rtf {

// One cell of a table row: its paragraphs and, for the start of a vertical merge, its row span.
struct table_cell {
    int rows = 0;
    std::string text;
};

}  // namespace Cv::Rtf

#endif
