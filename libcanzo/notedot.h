#ifndef CV_NOTEDOT_H
#define CV_NOTEDOT_H

#include "element.h"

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

    void layout() override;
    void draw(QPainter*) const override;
};

}  // namespace Cv

#endif
