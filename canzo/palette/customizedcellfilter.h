#ifndef CV_CUSTOMIZEDCELLFILTER_H
#define CV_CUSTOMIZEDCELLFILTER_H

#include "palettecell.h"
#include "palettecellfilter.h"

namespace Cv {

// Accepts the cells whose custom flag is the accepted value.
class CustomizedCellFilter : public PaletteCellFilter
{
    Q_OBJECT

public:
    explicit CustomizedCellFilter(bool acceptedValue) : _acceptedValue(acceptedValue) {}
    ~CustomizedCellFilter() override = default;

    bool acceptCell(const PaletteCell& cell) const override { return cell.custom == _acceptedValue; }

private:
    bool _acceptedValue;
};

}  // namespace Cv

#endif
