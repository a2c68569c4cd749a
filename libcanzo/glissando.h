#ifndef CV_GLISSANDO_H
#define CV_GLISSANDO_H

#include <vector>

#include "spanner.h"

namespace Cv {

class GlissandoSegment;

// A slide from one note to another, anchored at both notes.
class Glissando : public Spanner
{
public:
    explicit Glissando(Score* s = nullptr);
    // A copy has no segments.
    Glissando(const Glissando&);
    Glissando& operator=(const Glissando&) = delete;
    ~Glissando() override;

    Glissando* clone() const override { return new Glissando(*this); }
    ElementType type() const override { return ElementType::GLISSANDO; }

    // Segments, one per system; made by layout, owned by the glissando.
    const std::vector<GlissandoSegment*>& segments() const { return _segments; }
    void addSegment(GlissandoSegment* s);
    GlissandoSegment* frontSegment() const { return _segments.empty() ? nullptr : _segments.front(); }

private:
    std::vector<GlissandoSegment*> _segments;
};

}  // namespace Cv

#endif
