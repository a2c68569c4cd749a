#ifndef CV_FINGERING_H
#define CV_FINGERING_H

#include "text/textbase.h"

namespace Cv {

// A fingering, string number or similar text on a note. Styles of the
// chord kind lay the text out with the whole chord, others with the note.
class Fingering : public TextBase
{
public:
    explicit Fingering(Score* s, ElementFlags f = ElementFlag::MOVABLE);
    Fingering(Score* s, Tid tid, ElementFlags f = ElementFlag::MOVABLE);

    Fingering* clone() const override { return new Fingering(*this); }
    ElementType type() const override { return ElementType::FINGERING; }

    // CHORD for the fingering, right-hand guitar fingering and string number styles, else NOTE.
    ElementType layoutType() const;
    // Below on an odd track of a measure with voices, above on an even one; else the style's.
    Placement calculatePlacement() const;

    // The note kind: the text at its offset from the note. The chord kind:
    // centred on the head, the minimum distance above or below it, then
    // moved clear of the staff's skyline without entering it.
    void layout() override;
    // The box, and for the chord kind the place by its head before the
    // skyline moves it: what the spacing of its segment takes.
    void layoutAtHead();

    QVariant propertyDefault(Pid) const override;
};

}  // namespace Cv

#endif
