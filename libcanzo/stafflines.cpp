#include "stafflines.h"

#include "measure.h"
#include "score.h"
#include "staff.h"

namespace Cv {

void StaffLines::layout()
{
    const Element* m = parent();
    layoutForWidth(0.0, m ? m->width() : 0.0);
}

void StaffLines::layoutPartialWidth(double w, double wPartial, bool alignRight)
{
    const double pw = wPartial * spatium();
    layoutForWidth(alignRight ? w - pw : 0.0, pw);
}

void StaffLines::layoutForWidth(double x, double w)
{
    const Staff* st = staff();
    const Fraction t = parent() ? parent()->tick() : Fraction(0, 1);
    const int n = st ? st->lines(t) : 5;
    const double dist = spatium() * (st ? st->lineDistance(t) : 1.0);
    _lines.clear();
    for (int i = 0; i < n; ++i) {
        _lines.emplace_back(x, i * dist, x + w, i * dist);
    }
    const double lw = score()->styleP(Sid::staffLineWidth);
    setbbox(QRectF(x, -lw * 0.5, w, (n > 1 ? (n - 1) * dist : 0.0) + lw));
}

}  // namespace Cv
