/*
 * Holds the table of built-in staff types and hands out entries by index. The table is static and
 * shared; preset and presetCount fill it on first use if initStaffTypes has not run yet. Pointers
 * from preset lead into that table, so callers don't own them.
 */
#include "stafftype.h"

namespace Cv {

// Running initStaffTypes again assigns new contents here, under any pointer handed out before.
std::vector<StaffType> StaffType::_presets;

StaffType::StaffType(StaffGroup group, const QString& xmlName, const QString& name, int lines,
                     Spatium lineDistance)
    : _group(group), _xmlName(xmlName), _name(name), _lines(lines), _lineDistance(lineDistance)
{
}

// Other code refers to some presets by index: 0 standard, 3 five-line
// percussion, 5 common six-string and 8 common four-string tablature.
void StaffType::initStaffTypes()
{
    // Tablature lines stand one and a half spaces apart; the other presets keep the constructor's
    // default of one space.
    const Spatium tab(1.5);
    // The position in this list is the preset's index, so an entry inserted before another shifts
    // that one's index. New entries can go at the end without disturbing the indexes that are
    // relied on.
    _presets = {
        StaffType(),
        StaffType(StaffGroup::PERCUSSION, "perc1Line", "Perc. 1 line", 1),
        StaffType(StaffGroup::PERCUSSION, "perc3Line", "Perc. 3 lines", 3),
        StaffType(StaffGroup::PERCUSSION, "perc5Line", "Perc. 5 lines", 5),
        StaffType(StaffGroup::TAB, "tab6StrSimple", "Tab. 6-str. simple", 6, tab),
        StaffType(StaffGroup::TAB, "tab6StrCommon", "Tab. 6-str. common", 6, tab),
        StaffType(StaffGroup::TAB, "tab6StrFull", "Tab. 6-str. full", 6, tab),
        StaffType(StaffGroup::TAB, "tab4StrSimple", "Tab. 4-str. simple", 4, tab),
        StaffType(StaffGroup::TAB, "tab4StrCommon", "Tab. 4-str. common", 4, tab),
        StaffType(StaffGroup::TAB, "tab4StrFull", "Tab. 4-str. full", 4, tab),
        StaffType(StaffGroup::TAB, "tab5StrSimple", "Tab. 5-str. simple", 5, tab),
        StaffType(StaffGroup::TAB, "tab5StrCommon", "Tab. 5-str. common", 5, tab),
        StaffType(StaffGroup::TAB, "tab5StrFull", "Tab. 5-str. full", 5, tab),
        StaffType(StaffGroup::TAB, "tab7StrSimple", "Tab. 7-str. simple", 7, tab),
        StaffType(StaffGroup::TAB, "tab7StrCommon", "Tab. 7-str. common", 7, tab),
        StaffType(StaffGroup::TAB, "tab7StrFull", "Tab. 7-str. full", 7, tab),
        StaffType(StaffGroup::TAB, "tab8StrSimple", "Tab. 8-str. simple", 8, tab),
        StaffType(StaffGroup::TAB, "tab8StrCommon", "Tab. 8-str. common", 8, tab),
        StaffType(StaffGroup::TAB, "tab8StrFull", "Tab. 8-str. full", 8, tab),
        StaffType(StaffGroup::TAB, "tab3StrCommon", "Tab. 3-str. common", 3, tab),
    };
}

const StaffType* StaffType::preset(int idx)
{
    if (_presets.empty()) {
        initStaffTypes();
    }
    // A negative or too large index falls back to the standard staff, so the result is never null.
    if (idx < 0 || idx >= int(_presets.size())) {
        idx = 0;
    }
    return &_presets[size_t(idx)];
}

int StaffType::presetCount()
{
    if (_presets.empty()) {
        initStaffTypes();
    }
    return int(_presets.size());
}

}  // namespace Cv
