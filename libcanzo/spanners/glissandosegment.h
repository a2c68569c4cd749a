#ifndef CV_GLISSANDOSEGMENT_H
#define CV_GLISSANDOSEGMENT_H

#include "sline.h"

namespace Cv {

class Glissando;

// The part of a glissando drawn on one system: a straight or wavy line
// with the glissando's text along it. Its ends come from the notes' places
// in the system, so it is measured from the system, not from a staff.
class GlissandoSegment : public LineSegment
{
public:
    GlissandoSegment(Spanner* sp, Score* s) : LineSegment(sp, s, ElementFlag::MOVABLE) {}
    explicit GlissandoSegment(Score* s = nullptr) : GlissandoSegment(nullptr, s) {}
    GlissandoSegment(const GlissandoSegment&) = default;
    GlissandoSegment& operator=(const GlissandoSegment&) = delete;

    GlissandoSegment* clone() const override { return new GlissandoSegment(*this); }
    ElementType type() const override { return ElementType::GLISSANDO_SEGMENT; }

    Glissando* glissando() const;
    void layout() override;
    void draw(QPainter* p) const override;
    Element* propertyDelegate(Pid id) override;
};

}  // namespace Cv

#endif
