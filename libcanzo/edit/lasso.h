#ifndef CV_LASSO_H
#define CV_LASSO_H

#include "model/element.h"

namespace Cv {

// The rubber-band rectangle the score view shows while the user drags out a
// selection. The rectangle is the bounding box, in page coordinates; its
// eight grips (corners, then edge middles) resize it. It has no parent and
// is never saved.
class Lasso : public Element
{
public:
    explicit Lasso(Score* s);

    ElementType type() const override { return ElementType::LASSO; }
    Lasso* clone() const override { return new Lasso(*this); }

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;

    void draw(QPainter*) const override;
    void endDrag(EditData&) override {}
    bool isEditable() const override { return true; }
    void editDrag(EditData&) override;
    int gripsCount() const override { return 8; }
    Grip initialEditModeGrip() const override { return 7; }
    Grip defaultGrip() const override { return 7; }
    QVector<QPointF> gripsPositions() const override;
};

}  // namespace Cv

#endif
