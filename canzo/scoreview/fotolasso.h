#ifndef CV_FOTOLASSO_H
#define CV_FOTOLASSO_H

#include "edit/lasso.h"

namespace Cv {

// The frame of the view's image capture: a lasso that, once edited, is
// drawn only with its grips, and that starts in the middle of the visible
// area when it has none there.
class FotoLasso : public Lasso
{
public:
    explicit FotoLasso(Score* s) : Lasso(s) {}

    void startEdit(EditData& ed) override;
    void endEdit(EditData&) override { setVisible(false); }
    Grip initialEditModeGrip() const override { return 0; }
    Grip defaultGrip() const override { return 0; }
    void drawEditMode(QPainter* p, EditData& ed) override;

    // The middle 40 % of the visible rectangle.
    static QRectF defaultFrame(const QRectF& visible);
};

}  // namespace Cv

#endif
