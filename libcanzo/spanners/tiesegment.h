#ifndef CV_TIESEGMENT_H
#define CV_TIESEGMENT_H

#include "slurtie.h"

namespace Cv {

class Tie;

// The part of a tie drawn on one system. Layout may shift a flat tie off a
// staff line (the automatic adjustment).
class TieSegment : public SlurTieSegment
{
public:
    explicit TieSegment(Score* s = nullptr) : SlurTieSegment(s) {}
    TieSegment(const TieSegment&) = default;
    TieSegment& operator=(const TieSegment&) = delete;

    TieSegment* clone() const override { return new TieSegment(*this); }
    ElementType type() const override { return ElementType::TIE_SEGMENT; }
    int subtype() const override;

    Tie* tie() const;

    const QPointF& autoAdjustOffset() const { return _autoAdjustOffset; }
    // Moves the curve so that its automatic shift becomes p.
    void setAutoAdjust(const QPointF& p);

    void layoutSegment(const QPointF& p1, const QPointF& p2);
    void computeBezier(QPointF p6 = QPointF()) override;
    void changeAnchor(EditData& ed, Element* e) override;

    bool edit(EditData& ed) override;
    void editDrag(EditData& ed) override;
    void draw(QPainter* p) const override;

private:
    QPointF _autoAdjustOffset;
};

}  // namespace Cv

#endif
