/*
 * Connects a tie to its two notes through the generic start and end elements of Spanner, and keeps
 * the tracks of its segments in step with its own.
 */
#include "tie.h"

#include "note.h"
#include "tiesegment.h"

namespace Cv {

Tie::Tie(Score* s)
    : Spanner(s)
{
    setAnchor(Anchor::NOTE);
}

Tie::Tie(const Tie& t)
    : Spanner(t), _up(t._up)
{
    setEndElement(nullptr);
}

Note* Tie::startNote() const
{
    // Null both when there is no start element and when it is not a note.
    Element* e = startElement();
    return e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
}

Note* Tie::endNote() const
{
    Element* e = endElement();
    return e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
}

void Tie::setStartNote(Note* n)
{
    setStartElement(n);
    // The start note also becomes the parent; the end note does not.
    setParent(n);
}

void Tie::setEndNote(Note* n)
{
    setEndElement(n);
}

void Tie::setTrack(int t)
{
    Spanner::setTrack(t);
    for (SpannerSegment* s : spannerSegments()) {
        s->setTrack(t);
    }
}

TieSegment* Tie::frontSegment() const
{
    return static_cast<TieSegment*>(Spanner::frontSegment());
}

Tie* TieSegment::tie() const
{
    return static_cast<Tie*>(spanner());
}

}  // namespace Cv
