// Flipping the selection to the other direction or side, setting its beam
// mode and its colour.

#include "model/score.h"

#include <set>

#include <QColor>

#include "marks/articulation.h"
#include "notes/beam.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/hook.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "spanners/slurtie.h"
#include "spanners/spanner.h"
#include "notes/stem.h"
#include "notes/tuplet.h"

namespace Cv {

namespace {

// Takes the side now in effect and returns the explicit opposite, so an automatic direction
// becomes a fixed one after a flip.
Direction flippedDirection(bool up)
{
    return up ? Direction::DOWN : Direction::UP;
}

// The types cmdFlip may pass to flipPlacement. Except for the hairpin, which is listed both ways,
// lines appear as their segments; the placement itself may belong to the whole line. Types not
// listed are left unchanged.
bool isPlaceable(ElementType t)
{
    switch (t) {
    case ElementType::TEMPO:
    case ElementType::SYSTEM_TEXT:
    case ElementType::JUMP:
    case ElementType::MARKER:
    case ElementType::STAFF_TEXT:
    case ElementType::STICKING:
    case ElementType::FINGERING:
    case ElementType::DYNAMIC:
    case ElementType::HARMONY:
    case ElementType::INSTRUMENT_CHANGE:
    case ElementType::REHEARSAL_MARK:
    case ElementType::MEASURE_NUMBER:
    case ElementType::FRET_DIAGRAM:
    case ElementType::HAIRPIN:
    case ElementType::HAIRPIN_SEGMENT:
    case ElementType::OTTAVA_SEGMENT:
    case ElementType::TEXT_LINE_SEGMENT:
    case ElementType::PEDAL_SEGMENT:
    case ElementType::LET_RING_SEGMENT:
    case ElementType::PALM_MUTE_SEGMENT:
    case ElementType::FERMATA:
    case ElementType::LYRICS:
    case ElementType::TRILL_SEGMENT:
    case ElementType::BREATH:
        return true;
    default:
        return false;
    }
}

// The unstyled form of a property's flags, for a value the user chose.
PropertyFlags userFlags(const Element* e, Pid pid)
{
    // A value still marked as styled would count as coming from the style, so it is marked
    // unstyled. Other flags pass through.
    const PropertyFlags pf = e->propertyFlags(pid);
    return pf == PropertyFlags::STYLED ? PropertyFlags::UNSTYLED : pf;
}

// Keeps the user's distance from the default offset, mirrored to the new
// side: y = new default - (old y - old default).
void mirrorUserOffset(Element* e, const QPointF& oldDefault, const QPointF& newDefault)
{
    // A styled offset holds no distance chosen by the user, so there is nothing to mirror.
    if (e->propertyFlags(Pid::OFFSET) == PropertyFlags::STYLED) {
        return;
    }
    QPointF off = e->offset();
    // With an old default of -10, a y of -14 and a new default of 12, the result is 12 - (-14 +
    // 10) = 16: 4 further out, now on the other side.
    off.setY(newDefault.y() - (off.y() - oldDefault.y()));
    e->undoChangeProperty(Pid::OFFSET, off);
    e->setOffsetChanged(false, true, QPointF());
}

// Moves an element above or below the staff. The side is read from the element itself, but the
// change is made on its owner, which for a segment can be the whole line.
void flipPlacement(Element* e)
{
    e->undoChangeProperty(Pid::AUTOPLACE, true);
    const bool above = e->getProperty(Pid::PLACEMENT).toInt() == int(Placement::ABOVE);
    const Placement p = above ? Placement::BELOW : Placement::ABOVE;
    Element* owner = e->propertyDelegate(Pid::PLACEMENT);
    if (!owner) {
        owner = e;
    }
    // The default offset depends on the placement, so it has to be read once before the change and
    // once after it. Reading both on the same side would give the mirroring nothing to work with.
    const QPointF oldDefault = owner->propertyDefault(Pid::OFFSET).toPointF();
    owner->undoChangeProperty(Pid::PLACEMENT, int(p), userFlags(owner, Pid::PLACEMENT));
    const QPointF newDefault = owner->propertyDefault(Pid::OFFSET).toPointF();
    if (owner->isSpanner()) {
        // Each segment can have its own user offset, so all are mirrored against the same pair of
        // defaults.
        for (SpannerSegment* ss : static_cast<Spanner*>(owner)->spannerSegments()) {
            mirrorUserOffset(ss, oldDefault, newDefault);
        }
    } else {
        mirrorUserOffset(owner, oldDefault, newDefault);
    }
}

// Top and bottom swap while staff stays staff and chord stays chord. A plain CHORD anchor names no
// side, so the side in use decides: an articulation that is up goes to BOTTOM_CHORD.
ArticulationAnchor flippedAnchor(const Articulation* a)
{
    switch (ArticulationAnchor(a->getProperty(Pid::ARTICULATION_ANCHOR).toInt())) {
    case ArticulationAnchor::TOP_STAFF: return ArticulationAnchor::BOTTOM_STAFF;
    case ArticulationAnchor::BOTTOM_STAFF: return ArticulationAnchor::TOP_STAFF;
    case ArticulationAnchor::TOP_CHORD: return ArticulationAnchor::BOTTOM_CHORD;
    case ArticulationAnchor::BOTTOM_CHORD: return ArticulationAnchor::TOP_CHORD;
    case ArticulationAnchor::CHORD: break;
    }
    return a->up() ? ArticulationAnchor::BOTTOM_CHORD : ArticulationAnchor::TOP_CHORD;
}

}  // namespace

void Score::cmdFlip()
{
    // Held by value, so the loop does not depend on the selection staying the same while
    // properties change.
    const QList<Element*> el = selection().elements();
    if (el.isEmpty()) {
        Canzo::_error = 5;
        return;
    }
    // a chord, beam, slur, tie, articulation or tuplet flips once
    std::set<Element*> flipped;
    for (Element* e : el) {
        // Notes, stems and hooks all stand for their chord. Two selected notes of one chord
        // therefore lead to one flip; a second would undo the first.
        if (e->type() == ElementType::NOTE || e->type() == ElementType::STEM || e->type() == ElementType::HOOK) {
            Chord* chord = e->type() == ElementType::NOTE ? static_cast<Note*>(e)->chord()
                           : e->type() == ElementType::STEM ? static_cast<Stem*>(e)->chord()
                                                            : static_cast<Hook*>(e)->chord();
            if (!chord) {
                continue;
            }
            // Without a beam, or where the staff is stemless, the chord's own stem direction is
            // flipped. Otherwise the beam decides the direction for its chords.
            if (!chord->beam() || chord->measure()->stemless(chord->staffIdx())) {
                if (flipped.insert(chord).second) {
                    chord->undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(flippedDirection(chord->up())));
                }
                continue;
            }
            // In a range a beamed note does nothing, and the beam flips only if it is itself among
            // the selected elements. Outside a range the note passes the flip on to its beam.
            if (selection().isRange()) {
                continue;
            }
            e = chord->beam();
        }
        switch (e->type()) {
        case ElementType::BEAM: {
            Beam* b = static_cast<Beam*>(e);
            if (flipped.insert(b).second) {
                b->undoChangeProperty(Pid::STEM_DIRECTION, QVariant::fromValue(flippedDirection(b->up())));
            }
            break;
        }
        case ElementType::SLUR_SEGMENT:
        case ElementType::TIE_SEGMENT: {
            // The direction belongs to the whole slur or tie, so several selected segments of one
            // slur flip it once.
            SlurTie* st = static_cast<SlurTieSegment*>(e)->slurTie();
            if (st && flipped.insert(st).second) {
                st->undoChangeProperty(Pid::SLUR_DIRECTION, QVariant::fromValue(flippedDirection(st->up())));
            }
            break;
        }
        case ElementType::ARTICULATION: {
            Articulation* a = static_cast<Articulation*>(e);
            if (flipped.insert(a).second) {
                a->undoChangeProperty(Pid::ARTICULATION_ANCHOR, int(flippedAnchor(a)),
                                      userFlags(a, Pid::ARTICULATION_ANCHOR));
            }
            break;
        }
        case ElementType::TUPLET: {
            Tuplet* t = static_cast<Tuplet*>(e);
            if (flipped.insert(t).second) {
                t->undoChangeProperty(Pid::DIRECTION, QVariant::fromValue(flippedDirection(t->isUp())),
                                      PropertyFlags::UNSTYLED);
            }
            break;
        }
        case ElementType::NOTE_DOT:
            if (e->parent() && e->parent()->type() == ElementType::NOTE) {
                // The dot position is a property of the note, so the change goes to the parent and
                // not to the dot.
                Note* n = static_cast<Note*>(e->parent());
                n->undoChangeProperty(Pid::DOT_POSITION, QVariant::fromValue(flippedDirection(n->dotIsUp())));
            }
            break;
        default:
            if (isPlaceable(e->type())) {
                flipPlacement(e);
            }
            break;
        }
    }
}

// Applies one mode to all selected chords and rests, each as an undoable change.
void Score::cmdSetBeamMode(Beam::Mode mode)
{
    for (ChordRest* cr : getSelectedChordRests()) {
        cr->undoChangeProperty(Pid::BEAM_MODE, int(mode));
    }
}

// The GUI asks the user for the colour; an invalid one is a cancel.
void Score::colorItem(const QColor& color)
{
    if (!color.isValid()) {
        return;
    }
    for (Element* e : selection().elements()) {
        // An element that already has the colour is passed over, which keeps empty steps out of
        // the undo stack and leaves its generated mark as it was.
        if (e->color() == color) {
            continue;
        }
        e->undoChangeProperty(Pid::COLOR, color);
        e->undoChangeProperty(Pid::GENERATED, false);
        addRefresh(e->pageBoundingRect());
    }
    // Runs after the loop, which walks the selection's elements.
    deselectAll();
}

}  // namespace Cv
