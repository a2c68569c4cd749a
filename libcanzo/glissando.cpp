#include "glissando.h"

#include "glissandosegment.h"

namespace Cv {

Glissando::Glissando(Score* s)
    : Spanner(s)
{
    setAnchor(Anchor::NOTE);
}

Glissando::Glissando(const Glissando& g)
    : Spanner(g)
{
}

Glissando::~Glissando()
{
    for (GlissandoSegment* s : _segments) {
        delete s;
    }
}

void Glissando::addSegment(GlissandoSegment* s)
{
    s->setGlissando(this);
    s->setParent(this);
    s->setTrack(track());
    _segments.push_back(s);
}

}  // namespace Cv
