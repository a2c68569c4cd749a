#include "undo/changespannerelements.h"

#include "note.h"
#include "spanner.h"
#include "tie.h"

namespace Cv {

void ChangeSpannerElements::flip(EditData*)
{
    Element* oldStart = _spanner->startElement();
    Element* oldEnd = _spanner->endElement();
    if (_spanner->type() == ElementType::TIE) {
        Tie* tie = static_cast<Tie*>(_spanner);
        if (oldStart && oldStart->type() == ElementType::NOTE && static_cast<Note*>(oldStart)->tieFor() == tie) {
            static_cast<Note*>(oldStart)->setTieFor(nullptr);
        }
        if (oldEnd && oldEnd->type() == ElementType::NOTE && static_cast<Note*>(oldEnd)->tieBack() == tie) {
            static_cast<Note*>(oldEnd)->setTieBack(nullptr);
        }
        if (_start && _start->type() == ElementType::NOTE) {
            static_cast<Note*>(_start)->setTieFor(tie);
        }
        if (_end && _end->type() == ElementType::NOTE) {
            static_cast<Note*>(_end)->setTieBack(tie);
        }
    }
    _spanner->setStartElement(_start);
    _spanner->setEndElement(_end);
    if (_start) {
        _spanner->setTrack(_start->track());
    }
    _start = oldStart;
    _end = oldEnd;
}

}  // namespace Cv
