#ifndef CV_NOTEDOT_H
#define CV_NOTEDOT_H

#include "model/element.h"

namespace Cv {

class Note;

// One augmentation dot of a note (or of a rest).
class NoteDot : public Element
{
public:
    explicit NoteDot(Score* s = nullptr);
    NoteDot(const NoteDot&) = default;
    NoteDot& operator=(const NoteDot&) = delete;

    NoteDot* clone() const override { return new NoteDot(*this); }
    ElementType type() const override { return ElementType::NOTE_DOT; }

    // The note carrying the dot, or null when it belongs to a rest.
    Note* note() const;

    // The parent's size times the style's dot size.
    double mag() const override;
    void layout() override;
    // Not drawn for hidden dots, nor on tablature that has no stems through
    // the staff (dots of notes) or shows no rests (dots of rests).
    void draw(QPainter*) const override;
    void read(XmlReader&) override;
};

}  // namespace Cv

#endif
