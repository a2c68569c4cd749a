// Element members of keyboard navigation and delayed deletion: the default
// steps from element to element that the element classes refine.

#include "element.h"

#include "chord.h"
#include "masterscore.h"
#include "measure.h"
#include "note.h"
#include "score.h"
#include "segment.h"
#include "system.h"

namespace Cv {

namespace {

// The selected element, else the first (last) one of the selection's list.
Element* selectedForNavigation(const Score* score, bool last)
{
    const Selection& sel = score->selection();
    if (Element* e = sel.element()) {
        return e;
    }
    const QList<Element*>& l = sel.elements();
    if (l.isEmpty()) {
        return nullptr;
    }
    // Moving forward starts from the front of a multiple selection, moving backward from its end.
    return last ? l.back() : l.front();
}

bool isGraceChord(const Element* e)
{
    // The type test comes first because the cast is valid only for a chord; null gives false, so
    // callers can pass a parent unchecked.
    return e && e->type() == ElementType::CHORD && static_cast<const Chord*>(e)->noteType() != NoteType::NORMAL;
}

bool isSegmentSigned(ElementType t)
{
    return t == ElementType::BAR_LINE || t == ElementType::CLEF || t == ElementType::KEY_SIG
           || t == ElementType::TIME_SIG;
}

}  // namespace

// The selected element decides which kind of step is taken, but the step is made from this element
// and its staff. In other cases the parent is asked, and the walk ends with null at an element
// without a parent.
Element* Element::nextElement()
{
    Element* e = selectedForNavigation(score(), false);
    if (!e) {
        return nullptr;
    }
    if (isSegmentSigned(e->type())) {
        // Bar lines, clefs, key and time signatures step by segment instead of asking their
        // parent.
        return nextSegmentElement();
    }
    if (e->type() == ElementType::MEASURE) {
        return static_cast<Measure*>(e)->nextElementStaff(staffIdx());
    }
    if (e->type() == ElementType::SEGMENT) {
        return static_cast<Segment*>(e)->nextElement(staffIdx());
    }
    return parent() ? parent()->nextElement() : nullptr;
}

// Mirrors nextElement(), starting from the last element of a multiple selection.
Element* Element::prevElement()
{
    Element* e = selectedForNavigation(score(), true);
    if (!e) {
        return nullptr;
    }
    if (isSegmentSigned(e->type())) {
        return prevSegmentElement();
    }
    if (e->type() == ElementType::MEASURE) {
        return static_cast<Measure*>(e)->prevElementStaff(staffIdx());
    }
    if (e->type() == ElementType::SEGMENT) {
        return static_cast<Segment*>(e)->prevElement(staffIdx());
    }
    return parent() ? parent()->prevElement() : nullptr;
}

// A note or chord of a grace chord hands the walk on to the main chord.
Element* Element::nextSegmentElement()
{
    // The staff is taken once from the starting element, because p moves up to ancestors such as
    // segments and measures that span several staves.
    const int staff = staffIdx();
    for (Element* p = this; p; p = p->parent()) {
        switch (p->type()) {
        case ElementType::NOTE:
            if (!isGraceChord(p->parent())) {
                // The walk begins at this element, so a note of a normal chord returns itself.
                return p;
            }
            // Leaves only the switch; the loop then goes on with the parent.
            break;
        case ElementType::REST:
            return p;
        case ElementType::CHORD:
            if (!isGraceChord(p)) {
                const std::vector<Note*>& notes = static_cast<Chord*>(p)->notes();
                // Going forward picks the last note of the chord and going backward the first; a
                // chord without notes stands for itself.
                return notes.empty() ? p : notes.back();
            }
            break;
        case ElementType::SEGMENT:
            return static_cast<Segment*>(p)->firstElement(staff);
        case ElementType::MEASURE:
            return static_cast<Measure*>(p)->nextElementStaff(staff);
        case ElementType::SYSTEM:
            return static_cast<System*>(p)->nextSegmentElement();
        default:
            break;
        }
    }
    // Reached when no ancestor could answer, for example for an element without a parent.
    return score()->firstElement(true);
}

// Climbs as nextSegmentElement() does, but takes the last element of a segment and the previous
// staff or system.
Element* Element::prevSegmentElement()
{
    const int staff = staffIdx();
    for (Element* p = this; p; p = p->parent()) {
        switch (p->type()) {
        case ElementType::NOTE:
            if (!isGraceChord(p->parent())) {
                return p;
            }
            break;
        case ElementType::REST:
            return p;
        case ElementType::CHORD:
            if (!isGraceChord(p)) {
                const std::vector<Note*>& notes = static_cast<Chord*>(p)->notes();
                return notes.empty() ? p : notes.front();
            }
            break;
        case ElementType::SEGMENT:
            return static_cast<Segment*>(p)->lastElement(staff);
        case ElementType::MEASURE:
            return static_cast<Measure*>(p)->prevElementStaff(staff);
        case ElementType::SYSTEM:
            return static_cast<System*>(p)->prevSegmentElement();
        default:
            break;
        }
    }
    return score()->firstElement(true);
}

void Element::deleteLater()
{
    // The selection must let go of the element first, or it would keep a pointer to it after the
    // deletion.
    if (selected()) {
        score()->deselect(this);
    }
    // The element stays alive until the master score's list is processed, so code still running on
    // it can finish. Each call adds an entry, so call this once per element.
    score()->masterScore()->postponedDeletes().append(this);
}

}  // namespace Cv
