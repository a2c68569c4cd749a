/*
 * Tests a cell against one panel, using a persistent index as the sign that the panel still
 * exists.
 */
#ifndef CV_EXCLUDEPALETTECELLFILTER_H
#define CV_EXCLUDEPALETTECELLFILTER_H

#include <QPersistentModelIndex>

#include "palettecellfilter.h"
#include "palettepanel.h"

namespace Cv {

// Accepts the cells a panel lacks; nothing once the panel is gone.
class ExcludePaletteCellFilter : public PaletteCellFilter
{
    Q_OBJECT

public:
    ExcludePaletteCellFilter(const PalettePanel* panel, const QPersistentModelIndex& panelIndex)
        : _panel(panel), _panelIndex(panelIndex) {}
    ~ExcludePaletteCellFilter() override = default;

    bool acceptCell(const PaletteCell& cell) const override
    {
        // The index must be tested first: it turns invalid when the panel's row is removed, and
        // _panel may then dangle. A result of -1 means not found.
        return _panelIndex.isValid() && _panel->findPaletteCell(cell, false) == -1;
    }

private:
    const PalettePanel* _panel;
    QPersistentModelIndex _panelIndex;
};

}  // namespace Cv

#endif
