#ifndef CV_VISIBILITYCELLFILTER_H
#define CV_VISIBILITYCELLFILTER_H

#include "palettecell.h"
#include "palettecellfilter.h"

namespace Cv {

// Accepts the cells whose visibility is the accepted value.
class VisibilityCellFilter : public PaletteCellFilter
{
    Q_OBJECT

public:
    explicit VisibilityCellFilter(bool acceptedValue) : _acceptedValue(acceptedValue) {}
    ~VisibilityCellFilter() override = default;

    bool acceptCell(const PaletteCell& cell) const override { return cell.visible == _acceptedValue; }

private:
    bool _acceptedValue;
};

}  // namespace Cv

#endif
