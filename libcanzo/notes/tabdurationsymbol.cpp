#include "tabdurationsymbol.h"

#include <QFont>
#include <QFontMetricsF>

#include "core/canzo.h"
#include "core/cvpaintdevice.h"
#include "style/stafftype.h"

namespace Cv {

TabDurationSymbol::TabDurationSymbol(Score* s)
    : Element(s, ElementFlag::NOT_SELECTABLE)
{
}

TabDurationSymbol::TabDurationSymbol(Score* s, const StaffType* tab, TDuration::DurationType type, int dots)
    : Element(s, ElementFlag::NOT_SELECTABLE)
{
    setDuration(type, dots, tab);
}

void TabDurationSymbol::setDuration(TDuration::DurationType type, int dots, const StaffType* tab)
{
    _tab = tab;
    _text = tab ? tab->durationString(type, dots) : QString();
}

// The symbol stands a space above the top line; its box is the text's
// box in the duration font at the element's size.
void TabDurationSymbol::layout()
{
    if (!_tab) {
        setbbox(QRectF());
        return;
    }
    QFont f(_tab->durationFontFamily());
    f.setPointSizeF(_tab->durationFontSize());
    const QFontMetricsF fm = Canzo::fontMetrics(f);
    const double sp = spatium();
    const double scale = magS();
    const QRectF r = fm.tightBoundingRect(_text);
    setbbox(QRectF(r.x() * scale, r.y() * scale, r.width() * scale, r.height() * scale));
    setPos(0.0, (_tab->durationFontUserY() - 1.0) * sp);
}

// Beamed duration symbols are drawn as plain symbols so far.
void TabDurationSymbol::layout2()
{
}

}  // namespace Cv
