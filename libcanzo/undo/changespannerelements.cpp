/*
 * Exchanges a spanner's two ends with the stored ones. Spanners anchored to notes also have to be
 * entered at the new notes and removed from the old ones; for other anchors the spanner's own
 * pointers are enough.
 */
#include "undo/changespannerelements.h"

#include "notes/chord.h"
#include "notes/note.h"
#include "spanners/spanner.h"
#include "spanners/tie.h"

namespace Cv {

void ChangeSpannerElements::flip(EditData*)
{
    Element* oldStart = _spanner->startElement();
    Element* oldEnd = _spanner->endElement();
    if (_spanner->anchor() == Spanner::Anchor::NOTE) {
        Note* startNote = asNote(_start);
        Note* endNote = asNote(_end);
        if (!startNote || !endNote) {
            // a note spanner ends at notes only
            return;
        }
        Note* oldStartNote = asNote(oldStart);
        Note* oldEndNote = asNote(oldEnd);
        _spanner->setNoteSpan(startNote, endNote);
        if (_spanner->type() == ElementType::TIE) {
            Tie* tie = static_cast<Tie*>(_spanner);
            // Both old notes are cleared before the new ones are set. If only the end moves, the
            // start note is old and new at once, and clearing it last would lose its tie.
            if (oldStartNote) {
                oldStartNote->setTieFor(nullptr);
            }
            if (oldEndNote) {
                oldEndNote->setTieBack(nullptr);
            }
            startNote->setTieFor(tie);
            endNote->setTieBack(tie);
        } else {
            if (oldStartNote) {
                oldStartNote->removeSpannerFor(_spanner);
            }
            if (oldEndNote) {
                oldEndNote->removeSpannerBack(_spanner);
            }
            startNote->addSpannerFor(_spanner);
            endNote->addSpannerBack(_spanner);
            if (_spanner->type() == ElementType::GLISSANDO && oldEndNote) {
                oldEndNote->chord()->updateEndsGlissando();
            }
        }
    } else {
        _spanner->setStartElement(_start);
        _spanner->setEndElement(_end);
    }
    _start = oldStart;
    _end = oldEnd;
    _spanner->triggerLayout();
}

}  // namespace Cv
