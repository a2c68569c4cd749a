// Toggling articulations, brackets and parentheses, the side of note
// heads and the direction of hairpins; entering frets and inserting clefs.

#include "model/score.h"

#include <set>

#include <QObject>

#include "notes/accidental.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "notes/note.h"
#include "model/position.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "symbols/sym.h"
#include "signatures/timesig.h"
#include "undo/notecommands.h"

namespace Cv {

namespace {

// Returns null for anything but a note or chord, which lets callers pass over other elements. e
// itself must not be null, since its type is read at once.
Chord* chordOfNoteOrChord(Element* e)
{
    if (e->type() == ElementType::NOTE) {
        return static_cast<Note*>(e)->chord();
    }
    return e->type() == ElementType::CHORD ? static_cast<Chord*>(e) : nullptr;
}

// Gives every selected accidental the bracket b.
void bracketSelectedAccidentals(Score* score, AccidentalBracket b)
{
    // The value is set, not toggled, so running the same command twice leaves the bracket in
    // place.
    for (Element* e : score->selection().elements()) {
        if (e->type() == ElementType::ACCIDENTAL) {
            e->undoChangeProperty(Pid::ACCIDENTAL_BRACKET, int(b));
        }
    }
}

}  // namespace

// Toggles a on the chord of e and returns true only when a was attached. On false, either e has no
// chord or a matching articulation was removed instead; a was not taken then, and the caller still
// has to free it.
bool Score::addArticulation(Element* e, Articulation* a)
{
    Chord* c = chordOfNoteOrChord(e);
    if (!c) {
        return false;
    }
    if (Articulation* old = c->hasArticulation(a)) {
        undoRemoveElement(old);
        return false;
    }
    a->setParent(c);
    a->setTrack(c->track());
    undoAddElement(a);
    return true;
}

// Needs a new articulation for each chord, because one that is added stays with its chord.
void Score::addArticulation(SymId id)
{
    std::set<Chord*> handled;
    int added = 0;
    int removed = 0;
    // A separate copy of the list keeps the loop steady should an add or a removal alter the
    // selection.
    const QList<Element*> el = selection().elements();
    for (Element* e : el) {
        Chord* c = chordOfNoteOrChord(e);
        if (!c) {
            continue;
        }
        // Three selected notes of one chord must toggle it once; without the set the articulation
        // would be added, removed and added again.
        if (e->type() == ElementType::NOTE && !handled.insert(c).second) {
            continue;
        }
        Articulation* a = new Articulation(id, this);
        if (addArticulation(e, a)) {
            ++added;
        } else {
            // The chord is known to exist here, so false can only mean that an articulation was
            // removed.
            delete a;
            ++removed;
        }
    }
    const QString name = Sym::id2userName(id);
    QString msg;
    // One change gets a short message. Two chords gaining the mark and one losing it give "added
    // 2, removed 1", and a selection without chords reports two zeros.
    if (added == 1 && removed == 0) {
        msg = QObject::tr("%1 added").arg(name);
    } else if (added == 0 && removed == 1) {
        msg = QObject::tr("%1 removed").arg(name);
    } else {
        msg = QObject::tr("%1, added %2, removed %3").arg(name).arg(added).arg(removed);
    }
    setAccessibleInfo(msg);
}

void Score::cmdAddBracket()
{
    bracketSelectedAccidentals(this, AccidentalBracket::BRACKET);
}

void Score::cmdAddBraces()
{
    bracketSelectedAccidentals(this, AccidentalBracket::BRACE);
}

void Score::cmdAddParentheses()
{
    // Accidentals are dealt with here, so the switch below has no case for them.
    bracketSelectedAccidentals(this, AccidentalBracket::PARENTHESIS);
    const QList<Element*> el = selection().elements();
    for (Element* e : el) {
        switch (e->type()) {
        case ElementType::NOTE:
            static_cast<Note*>(e)->addParentheses();
            break;
        case ElementType::HARMONY:
            // saved with the score, so changed through undo
            undo(new ChangeHarmonyParentheses(static_cast<Harmony*>(e), true, true));
            break;
        case ElementType::TIME_SIG:
            static_cast<TimeSig*>(e)->setLargeParentheses(true);
            break;
        default:
            break;
        }
    }
}

void Score::cmdMirrorNoteHead()
{
    const QList<Element*> el = selection().elements();
    for (Element* e : el) {
        if (e->type() == ElementType::NOTE) {
            Note* note = static_cast<Note*>(e);
            // On a tablature staff the command toggles the ghost property instead, and the side of
            // the head stays as it is.
            if (note->staff() && note->staff()->isTabStaff(note->chord()->tick())) {
                note->undoChangeProperty(Pid::GHOST, !note->ghost());
                continue;
            }
            using D = Canzo::DirectionH;
            D d = note->userMirror();
            if (d == D::LEFT) {
                d = D::RIGHT;
            } else if (d == D::RIGHT) {
                d = D::LEFT;
            } else {
                // With no side set yet, the stem decides: stem up gives RIGHT, stem down LEFT.
                // From then on each call swaps the two, so a stem-up note goes RIGHT, LEFT, RIGHT
                // and does not return to the automatic side.
                d = note->chord()->up() ? D::RIGHT : D::LEFT;
            }
            undoChangeUserMirror(note, d);
        } else if (e->type() == ElementType::HAIRPIN_SEGMENT) {
            Hairpin* h = static_cast<HairpinSegment*>(e)->hairpin();
            HairpinType t = h->hairpinType();
            // Hairpins stay hairpins and lines stay lines; only the direction flips. Other types
            // keep their value.
            switch (t) {
            case HairpinType::CRESC_HAIRPIN: t = HairpinType::DECRESC_HAIRPIN; break;
            case HairpinType::DECRESC_HAIRPIN: t = HairpinType::CRESC_HAIRPIN; break;
            case HairpinType::CRESC_LINE: t = HairpinType::DECRESC_LINE; break;
            case HairpinType::DECRESC_LINE: t = HairpinType::CRESC_LINE; break;
            default: break;
            }
            h->undoChangeProperty(Pid::HAIRPIN_TYPE, int(t));
        }
    }
}

void Score::cmdAddFret(int fret)
{
    // Both a track and a segment are needed, since the staff index and the position are derived
    // from them below.
    if (_is.track() == -1 || !_is.segment()) {
        return;
    }
    Position pos;
    pos.segment = _is.segment();
    pos.staffIdx = _is.track() / VOICES;
    // The input state holds the physical string, while a position wants the line as drawn, which
    // depends on the staff type at this tick.
    pos.line = staff(pos.staffIdx)->staffType(_is.tick())->physStringToVisual(_is.string());
    pos.fret = fret;
    putNote(pos, false);
}

void Score::cmdInsertClef(ClefType type)
{
    // outside note input the clef goes before the selection's first chord
    // or rest, not where an earlier input position was left
    inputAtSelectionStart();
    const int staffIdx = _is.track() / VOICES;
    // The track itself is tested because -1 / VOICES truncates to 0 and would pass for the first
    // staff.
    if (_is.track() < 0 || staffIdx >= nstaves()) {
        return;
    }
    ChordRest* cr = _is.cr();
    if (!cr) {
        return;
    }
    undoChangeClef(staff(staffIdx), cr, type);
}

// Takes ownership of clef: only its type is used, and the object is deleted afterwards. cr must
// not be null, as it supplies the staff.
void Score::cmdInsertClef(Clef* clef, ChordRest* cr)
{
    undoChangeClef(cr->staff(), cr, clef->clefType());
    delete clef;
}

}  // namespace Cv
