#include "undo/undocommands.h"

#include <algorithm>
#include <cstdio>

#include "notes/beam.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "symbols/scorefont.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "text/textbase.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace Cv {

void ChangeStartEndSpanner::flip(EditData*)
{
    Element* s = _spanner->startElement();
    Element* e = _spanner->endElement();
    _spanner->setStartElement(_start);
    _spanner->setEndElement(_end);
    _start = s;
    _end = e;
}

void ChangeStyle::flip(EditData*)
{
    const CvStyle old = _score->style();
    const double oldSpatium = _score->spatium();
    if (_score->styleV(Sid::concertPitch) != _style.value(Sid::concertPitch)) {
        _score->cmdConcertPitchChanged(_style.value(Sid::concertPitch).toBool(), true);
    }
    if (_score->styleV(Sid::MusicalSymbolFont) != _style.value(Sid::MusicalSymbolFont)) {
        _score->setScoreFont(ScoreFont::fontFactory(_style.value(Sid::MusicalSymbolFont).toString()));
    }
    _score->setStyle(_style, _overlap);
    if (_score->spatium() != oldSpatium) {
        _score->spatiumChanged(oldSpatium, _score->spatium());
    }
    _score->styleChanged();
    _style = old;
}

void ChangeStyle::undo(EditData* ed)
{
    _overlap = false;
    UndoCommand::undo(ed);
}

// ---------------------------------------------------------------------------
// adding and removing elements
// ---------------------------------------------------------------------------

namespace {

// Takes de out of its tuplet, and an emptied tuplet out of its own, and so
// on outwards; the links cut are added to cut, innermost first. Detached
// elements keep no pointer to a tuplet that may go before them.
void detachFromTupletChain(DurationElement* de, TupletLinks& cut)
{
    for (Tuplet* t = de->tuplet(); t; t = t->tuplet()) {
        cut.push_back({ de, t });
        t->remove(de);
        de->setTuplet(nullptr);
        if (!t->elements().empty()) {
            break;
        }
        de = t;
    }
}

// The reverse: de joins its tuplet (the one it had when it was cut off, else
// the one it was given), and a tuplet that was empty joins its own.
void attachToTupletChain(DurationElement* de, TupletLinks& cut)
{
    for (const auto& link : cut) {
        link.first->setTuplet(link.second);
    }
    cut.clear();
    for (Tuplet* t = de->tuplet(); t; t = t->tuplet()) {
        t->add(de);
        if (t->elements().size() != 1) {
            break;
        }
        de = t;
    }
}

// A clef or key signature lays out its staff up to the next change of its kind.
void layoutToNextChange(const Element* e)
{
    const Staff* st = e->staff();
    if (!st) {
        return;
    }
    Fraction next(-1, 1);
    if (e->type() == ElementType::CLEF) {
        next = st->nextClefTick(e->tick());
    } else if (e->type() == ElementType::KEY_SIG) {
        next = st->nextKeyTick(e->tick());
    } else {
        return;
    }
    // without a later change the rest of the score is affected
    MasterScore* ms = e->masterScore();
    ms->setLayout(next < Fraction(0, 1) ? ms->endTick() : next, st->idx(), nullptr);
}

// The description of an add or remove command in buf: the verb, the type,
// the plain text of a text element or the kind of a segment, the address.
const char* describeElementCommand(char* buf, size_t size, const char* verb, const Element* e, bool angled)
{
    if (e->isTextBase()) {
        const QByteArray text = static_cast<const TextBase*>(e)->plainText().toLocal8Bit();
        snprintf(buf, size, "%s %s <%s> %p", verb, e->name(), text.constData(), static_cast<const void*>(e));
    } else if (e->type() == ElementType::SEGMENT) {
        snprintf(buf, size, "%s <%s-%s> %p", verb, e->name(), static_cast<const Segment*>(e)->subTypeName(),
                 static_cast<const void*>(e));
    } else if (angled) {
        snprintf(buf, size, "%s <%s> %p", verb, e->name(), static_cast<const void*>(e));
    } else {
        snprintf(buf, size, "%s %s %p", verb, e->name(), static_cast<const void*>(e));
    }
    return buf;
}

// Who holds an element a command put back: the score, or the history for a
// segment its measure did not take, as another of its kind stands there.
void settleAdded(Element* e)
{
    UndoStack* history = e->score()->undoStack();
    if (e->type() != ElementType::SEGMENT || !history) {
        return;
    }
    Measure* m = static_cast<Segment*>(e)->measure();
    if (m && !m->segments().contains(static_cast<Segment*>(e))) {
        history->keepDetached(e);
    } else {
        history->releaseDetached(e);
    }
}

// An element a command took out is the command's own.
void settleRemoved(Element* e)
{
    if (UndoStack* history = e->score()->undoStack()) {
        history->releaseDetached(e);
    }
}

}  // namespace

AddElement::~AddElement()
{
    if (!_added) {
        delete _element;
        // nothing else holds a tuplet the undo emptied: the redo that would
        // fill it again goes with this command
        for (Tuplet* t : _emptiedTuplets) {
            if (t->elements().empty()) {
                delete t;
            }
        }
    }
}

void AddElement::endUndoRedo(bool isUndo)
{
    if (_element->isChordRest()) {
        DurationElement* de = static_cast<DurationElement*>(_element);
        if (isUndo) {
            detachFromTupletChain(de, _tupletLinks);
            for (const auto& link : _tupletLinks) {
                if (link.second->elements().empty()) {
                    _emptiedTuplets.push_back(link.second);
                }
            }
        } else {
            _emptiedTuplets.clear();
            attachToTupletChain(de, _tupletLinks);
        }
    } else if (_element->type() == ElementType::CLEF || _element->type() == ElementType::KEY_SIG) {
        _element->triggerLayout();
        layoutToNextChange(_element);
    } else if (_element->type() == ElementType::SEGMENT && !isUndo) {
        // the notes a segment's chords and their grace notes are tied to
        // point back to them again
        for (Element* e : static_cast<Segment*>(_element)->elist()) {
            if (e && e->type() == ElementType::CHORD) {
                std::vector<Chord*> chords = static_cast<Chord*>(e)->graceNotes();
                chords.push_back(static_cast<Chord*>(e));
                for (const Chord* c : chords) {
                    for (Note* n : c->notes()) {
                        if (n->tieFor() && n->tieFor()->endNote()) {
                            n->tieFor()->endNote()->setTieBack(n->tieFor());
                        }
                    }
                }
            }
        }
    }
}

void AddElement::redo(EditData*)
{
    if (_element->type() != ElementType::TUPLET) {
        _element->score()->addElement(_element);
    }
    _added = true;
    settleAdded(_element);
    endUndoRedo(false);
}

void AddElement::undo(EditData*)
{
    if (_element->type() != ElementType::TUPLET) {
        _element->score()->removeElement(_element);
    }
    _added = false;
    settleRemoved(_element);
    endUndoRedo(true);
}

const char* AddElement::name() const
{
    static char buffer[64];
    return describeElementCommand(buffer, sizeof(buffer), "Add:   ", _element, true);
}

bool AddElement::isFiltered(Filter f, const Element* e) const
{
    return (f == Filter::AddsElement && _element == e)
           || (f == Filter::AddsLinkedCopy && e->linkList().contains(_element));
}

RemoveElement::RemoveElement(Element* e)
    : _element(e)
{
    Score* score = e->score();
    if (e->isChordRest()) {
        ChordRest* cr = static_cast<ChordRest*>(e);
        // the tuplets the removal empties, outwards along the chain
        for (Tuplet* t = cr->tuplet(); t && t->elements().size() <= 1; t = t->tuplet()) {
            score->undo(new RemoveElement(t));
        }
        if (e->type() == ElementType::CHORD) {
            Tremolo* tremolo = static_cast<Chord*>(e)->tremolo();
            if (tremolo && tremolo->twoNotes()) {
                score->undo(new RemoveElement(tremolo));
            }
        }
    }
    // a chord's grace notes go with it, and their ties
    std::vector<Note*> notes;
    if (e->type() == ElementType::CHORD) {
        const Chord* c = static_cast<Chord*>(e);
        for (const Chord* g : c->graceNotes()) {
            notes.insert(notes.end(), g->notes().begin(), g->notes().end());
        }
        notes.insert(notes.end(), c->notes().begin(), c->notes().end());
    } else if (e->type() == ElementType::NOTE) {
        notes.push_back(static_cast<Note*>(e));
    }
    std::vector<Element*> gone;
    for (Note* n : notes) {
        if (n->tieFor() && n->tieFor()->endNote()) {
            gone.push_back(n->tieFor());
        }
        if (n->tieBack()) {
            gone.push_back(n->tieBack());
        }
        gone.insert(gone.end(), n->spannerBack().begin(), n->spannerBack().end());
        gone.insert(gone.end(), n->spannerFor().begin(), n->spannerFor().end());
    }
    for (size_t i = 0; i < gone.size(); ++i) {
        // a spanner may start and end at the same note, or at two of these
        if (std::find(gone.begin(), gone.begin() + long(i), gone[i]) == gone.begin() + long(i)) {
            score->undo(new RemoveElement(gone[i]));
        }
    }
}

RemoveElement::~RemoveElement()
{
    if (_removed) {
        delete _element;
    }
}

void RemoveElement::redo(EditData*)
{
    if (_element->type() != ElementType::TUPLET) {
        _element->score()->removeElement(_element);
    }
    _removed = true;
    settleRemoved(_element);
    if (_element->isChordRest()) {
        detachFromTupletChain(static_cast<DurationElement*>(_element), _tupletLinks);
        if (_element->type() == ElementType::CHORD) {
            for (Note* n : static_cast<Chord*>(_element)->notes()) {
                n->disconnectTiedNotes();
            }
        }
    } else {
        layoutToNextChange(_element);
    }
}

void RemoveElement::undo(EditData*)
{
    if (_element->type() != ElementType::TUPLET) {
        _element->score()->addElement(_element);
    }
    _removed = false;
    settleAdded(_element);
    if (_element->type() == ElementType::BEAM && static_cast<Beam*>(_element)->empty()) {
        // the layout emptied it and beamed its chords anew: no chord comes back to it
        _element->score()->undoStack()->keepDetached(_element);
    }
    if (_element->isChordRest()) {
        if (_element->type() == ElementType::CHORD) {
            for (Note* n : static_cast<Chord*>(_element)->notes()) {
                n->connectTiedNotes();
            }
        }
        attachToTupletChain(static_cast<DurationElement*>(_element), _tupletLinks);
    } else {
        layoutToNextChange(_element);
    }
}

const char* RemoveElement::name() const
{
    static char buffer[64];
    return describeElementCommand(buffer, sizeof(buffer), "Remove:", _element, false);
}

bool RemoveElement::isFiltered(Filter f, const Element* e) const
{
    return (f == Filter::RemovesElement && _element == e)
           || (f == Filter::RemovesLinkedCopy && e->linkList().contains(_element));
}

// Undone, the staff is in no score: only this command holds it.
InsertStaff::~InsertStaff()
{
    if (!_inserted) {
        delete _staff;
    }
}

void InsertStaff::redo(EditData*)
{
    _staff->score()->insertStaff(_staff, _ridx);
    _inserted = true;
}

void InsertStaff::undo(EditData*)
{
    _staff->score()->removeStaff(_staff);
    _inserted = false;
}

RemoveStaff::RemoveStaff(Staff* s)
    : _staff(s), _ridx(s->rstaff())
{
}

RemoveStaff::~RemoveStaff()
{
    if (_removed) {
        delete _staff;
    }
}

void RemoveStaff::redo(EditData*)
{
    _staff->score()->removeStaff(_staff);
    _removed = true;
}

void RemoveStaff::undo(EditData*)
{
    _staff->score()->insertStaff(_staff, _ridx);
    _removed = false;
}

void InsertPart::redo(EditData*)
{
    _part->score()->insertPart(_part, _idx);
}

void InsertPart::undo(EditData*)
{
    _part->score()->removePart(_part);
}

// Not in the destructor: an unwound macro still undoes the part's staves
// after this command is gone.
void InsertPart::cleanup(bool done)
{
    if (!done) {
        delete _part;
        _part = nullptr;
    }
}

RemovePart::~RemovePart()
{
    if (_removed) {
        delete _part;
    }
}

void RemovePart::redo(EditData*)
{
    _part->score()->removePart(_part);
    _removed = true;
}

void RemovePart::undo(EditData*)
{
    _part->score()->insertPart(_part, _idx);
    _removed = false;
}

}  // namespace Cv
