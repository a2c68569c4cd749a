/*
 * Holds a glissando's type and text flag as properties and guesses the note at which a glissando
 * should end. The spanner is anchored to notes, so guessFinalNote() returns a note rather than a
 * time: it looks first at the grace notes and parent of the start chord, then at the chords that
 * follow in the same part.
 */
#include "glissando.h"

#include "glissandosegment.h"

#include "chord.h"
#include "measure.h"
#include "note.h"
#include "part.h"
#include "score.h"
#include "segment.h"
#include "staff.h"

namespace Cv {

Glissando::Glissando(Score* s)
    : Spanner(s)
{
    setAnchor(Anchor::NOTE);
}

Glissando::Glissando(const Glissando& g)
    : Spanner(g), _glissandoType(g._glissandoType), _showText(g._showText), _glissandoStyle(g._glissandoStyle),
      _playGlissando(g._playGlissando), _easeInSpin(g._easeInSpin), _easeOutSpin(g._easeOutSpin)
{
}

GlissandoSegment* Glissando::frontSegment() const
{
    return static_cast<GlissandoSegment*>(Spanner::frontSegment());
}

Glissando* GlissandoSegment::glissando() const
{
    return static_cast<Glissando*>(spanner());
}

QVariant Glissando::getProperty(Pid id) const
{
    switch (id) {
    case Pid::GLISS_TYPE:
        return _glissandoType;
    case Pid::GLISS_SHOW_TEXT:
        return _showText;
    default:
        return Spanner::getProperty(id);
    }
}

bool Glissando::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::GLISS_TYPE:
        _glissandoType = v.toInt();
        break;
    case Pid::GLISS_SHOW_TEXT:
        _showText = v.toBool();
        break;
    default:
        return Spanner::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Glissando::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::GLISS_TYPE:
        return 0;
    case Pid::GLISS_SHOW_TEXT:
        return true;
    default:
        return Spanner::propertyDefault(id);
    }
}

Note* Glissando::guessFinalNote(Chord* chord)
{
    switch (chord->noteType()) {
    case NoteType::ACCIACCATURA:
    case NoteType::APPOGGIATURA:
    case NoteType::GRACE4:
    case NoteType::GRACE16:
    case NoteType::GRACE32: {
        Element* p = chord->parent();
        // A grace note before its chord leads into that chord, so the parent's note is the goal
        // and no search is needed.
        return p && p->type() == ElementType::CHORD ? static_cast<Chord*>(p)->upNote() : nullptr;
    }
    case NoteType::GRACE8_AFTER:
    case NoteType::GRACE16_AFTER:
    case NoteType::GRACE32_AFTER: {
        Element* p = chord->parent();
        if (!p || p->type() != ElementType::CHORD) {
            return nullptr;
        }
        // A grace note after its chord comes at that chord's end, so the search below goes on from
        // the parent.
        chord = static_cast<Chord*>(p);
        break;
    }
    case NoteType::NORMAL: {
        const std::vector<Chord*> after = chord->graceNotesAfter();
        // Grace notes after a normal chord come sooner than the next chord, so the first of them
        // wins.
        if (!after.empty()) {
            return after.front()->upNote();
        }
        break;
    }
    default:
        break;
    }

    Segment* segment = chord->segment();
    if (!segment) {
        return nullptr;
    }
    const int track = chord->track();
    const Part* part = chord->part();
    // The search begins where the chord ends: a chord at tick 960 lasting 480 ticks starts it at
    // 1440.
    Segment* s = chord->score()->tick2rightSegment(chord->tick() + chord->actualTicks());
    for (; s; s = s->next1(SegmentType::ChordRest)) {
        if (!s->isChordRestType()) {
            continue;
        }
        Element* e = s->element(track);
        Chord* target = e && e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
        // The chord's own track has priority within a segment; if it has no chord there, the first
        // one in another track of the part wins, even when the own track plays again later.
        if (!target && part) {
            for (int t = part->startTrack(); t < part->endTrack() && !target; ++t) {
                Element* o = s->element(t);
                if (o && o->type() == ElementType::CHORD) {
                    target = static_cast<Chord*>(o);
                }
            }
        }
        if (target) {
            // Grace notes before the target are reached ahead of it, so the first of them is the
            // end.
            const std::vector<Chord*> before = target->graceNotesBefore();
            return before.empty() ? target->upNote() : before.front()->upNote();
        }
    }
    // No chord follows in the part up to the end of the score; callers have to handle null.
    return nullptr;
}

}  // namespace Cv
