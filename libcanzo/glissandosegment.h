#ifndef CV_GLISSANDOSEGMENT_H
#define CV_GLISSANDOSEGMENT_H

#include "element.h"

namespace Cv {

class Glissando;

// The part of a glissando drawn on one system.
class GlissandoSegment : public Element
{
public:
    explicit GlissandoSegment(Score* s = nullptr) : Element(s) {}
    GlissandoSegment(const GlissandoSegment&) = default;
    GlissandoSegment& operator=(const GlissandoSegment&) = delete;

    GlissandoSegment* clone() const override { return new GlissandoSegment(*this); }
    ElementType type() const override { return ElementType::GLISSANDO_SEGMENT; }

    Glissando* glissando() const { return _glissando; }
    void setGlissando(Glissando* g) { _glissando = g; }

private:
    Glissando* _glissando = nullptr;
};

}  // namespace Cv

#endif
