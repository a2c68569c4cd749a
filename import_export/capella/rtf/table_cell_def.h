#ifndef CV_RTF_TABLE_CELL_DEF_H
#define CV_RTF_TABLE_CELL_DEF_H

namespace Cv::Rtf {

// One cell definition of a table row (\cellx and the words before it).
struct table_cell_def {
    enum class border_type { none, top, bottom, left, right };
    enum class valign_type { top, bottom, centre };

    bool top = false;
    bool bottom = false;
    bool left = false;
    bool right = false;
    border_type active = border_type::none;   // the border that \brdrnone clears
    int right_point = 0;                      // twips
    int left_point = 0;                       // twips, filled in by table::make
    bool merged = false;                      // continues the vertical merge above
    bool first_merged = false;                // starts a vertical merge
    valign_type valign = valign_type::top;

    void set_border(border_type b, bool on)
    {
        switch (b) {
        case border_type::top: top = on; break;
        case border_type::bottom: bottom = on; break;
        case border_type::left: left = on; break;
        case border_type::right: right = on; break;
        case border_type::none: break;
        }
    }
};

}  // namespace Cv::Rtf

#endif
