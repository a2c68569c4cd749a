/*
 * Gives the per-system piece of a glissando its type tag, its cloning and a typed way back to the
 * glissando it belongs to.
 */
#ifndef CV_GLISSANDOSEGMENT_H
#define CV_GLISSANDOSEGMENT_H

#include "spanner.h"

namespace Cv {

// A forward declaration is enough here, because the class is only used as a pointer.
class Glissando;

// The part of a glissando drawn on one system.
class GlissandoSegment : public SpannerSegment
{
public:
    explicit GlissandoSegment(Score* s = nullptr) : SpannerSegment(s) {}
    GlissandoSegment(const GlissandoSegment&) = default;
    GlissandoSegment& operator=(const GlissandoSegment&) = delete;

    GlissandoSegment* clone() const override { return new GlissandoSegment(*this); }
    ElementType type() const override { return ElementType::GLISSANDO_SEGMENT; }

    Glissando* glissando() const;
};

}  // namespace Cv

#endif
