// Creating and deleting tuplets.

#include "model/score.h"

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "notes/tuplet.h"

namespace Cv {

// Turns one chord or rest into a tuplet, and takes a tuplet apart again. Creating removes the old
// element, adds a copy of its chord (or a new rest) as first member and fills the remaining places
// with rests. Deleting walks the members, descends into nested tuplets and finally puts a rest
// over the freed span. Track, measure and tick are read before the old element is removed, because
// the new members are placed by them.
void Score::cmdCreateTuplet(ChordRest* ocr, Tuplet* tuplet)
{
    const int track = ocr->track();
    Measure* measure = ocr->measure();
    Fraction tick = ocr->tick();
    if (ocr->tuplet()) {
        tuplet->setTuplet(ocr->tuplet());
    }
    undoRemoveElement(ocr);

    ChordRest* cr;
    if (ocr->type() == ElementType::CHORD) {
        // the first member keeps the notes with what hangs on them (lyrics,
        // articulations, fingerings, grace notes); ties and a tremolo to a
        // neighbour went with the old chord
        Chord* c = new Chord(*static_cast<Chord*>(ocr), false);
        for (Note* n : c->notes()) {
            delete n->tieFor();
            n->setTieFor(nullptr);
            n->setTieBack(nullptr);
        }
        if (Tremolo* t = c->tremolo(); t && t->twoNotes()) {
            c->remove(t);
            delete t;
        }
        cr = c;
    } else {
        cr = new Rest(this);
    }

    const Fraction base = tuplet->baseLen().fraction();
    // Number of base-length members that fit: a triplet of eighths over a quarter gives 1/4 * 3/2
    // / 1/8 = 3. The division below rounds down.
    const Fraction room = tuplet->ticks() * tuplet->ratio() / base;
    const int members = room.numerator() / room.denominator();

    tuplet->setTrack(track);
    tuplet->setTick(tick);
    tuplet->setParent(measure);
    cr->setTuplet(tuplet);
    cr->setTrack(track);
    cr->setDurationType(tuplet->baseLen());
    cr->setTicks(base);
    undoAddCR(cr, measure, tick);

    // The sounding length inside the tuplet, not the written one: a triplet eighth advances by
    // 1/12, so three members fill 1/4.
    const Fraction step = cr->actualTicks();
    for (int i = 1; i < members; ++i) {
        tick += step;
        Rest* rest = new Rest(this);
        rest->setTuplet(tuplet);
        rest->setTrack(track);
        rest->setDurationType(tuplet->baseLen());
        rest->setTicks(base);
        undoAddCR(rest, measure, tick);
    }
}

void Score::cmdDeleteTuplet(Tuplet* tuplet, bool refill)
{
    // removing the last member cuts the tuplet from its chain
    const Fraction tick = tuplet->tick();
    const int track = tuplet->track();
    const Fraction len = tuplet->ticks();
    Tuplet* outer = tuplet->tuplet();
    // A copy, since removing members changes the tuplet's own list during the loop.
    const std::vector<DurationElement*> members = tuplet->elements();
    for (DurationElement* de : members) {
        if (de->type() == ElementType::TUPLET) {
            // Nested tuplets are not refilled one by one; the outermost call covers the whole span
            // with its single setRest.
            cmdDeleteTuplet(static_cast<Tuplet*>(de), false);
        } else if (de->type() == ElementType::CHORD || de->type() == ElementType::REST
                   || de->type() == ElementType::REPEAT_MEASURE) {
            removeChordRest(static_cast<ChordRest*>(de), true);
        }
    }
    if (refill) {
        setRest(tick, track, len, true, outer, true);
    }
}

}  // namespace Cv
