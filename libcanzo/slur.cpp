/*
 * Narrows a slur's end elements to chords or rests and owns the segments given to addSegment,
 * which the destructor deletes.
 */
#include "slur.h"

#include "chordrest.h"

namespace Cv {

namespace {

// Null and elements of other types give null, so callers must check.
ChordRest* asChordRest(Element* e)
{
    if (e && (e->type() == ElementType::CHORD || e->type() == ElementType::REST)) {
        return static_cast<ChordRest*>(e);
    }
    return nullptr;
}

}  // namespace

Slur::~Slur()
{
    for (SlurSegment* s : _segments) {
        delete s;
    }
}

ChordRest* Slur::startCR() const
{
    return asChordRest(startElement());
}

ChordRest* Slur::endCR() const
{
    return asChordRest(endElement());
}

void Slur::addSegment(SlurSegment* s)
{
    s->setParent(this);
    _segments.push_back(s);
}

}  // namespace Cv
