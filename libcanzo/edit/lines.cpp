// Adding ottavas and hairpins over the selection, and a new verse of
// lyrics on the selected note or rest.

#include "model/score.h"

#include "notes/chord.h"
#include "notes/chordrest.h"
#include "spanners/hairpin.h"
#include "text/lyrics.h"
#include "notes/note.h"
#include "spanners/ottava.h"
#include "model/segment.h"

namespace Cv {

namespace {

// The line runs from the start of cr1 to the end of cr2: with cr2 at 2/4 lasting 1/4, tick2 is
// 3/4. Both ends lie on the track of cr1, even if cr2 is on another. The type is set before
// styleChanged, which depends on it.
Ottava* makeOttava(Score* score, OttavaType type, ChordRest* cr1, ChordRest* cr2)
{
    Ottava* o = new Ottava(score);
    o->setOttavaType(type);
    // the texts, placement, hook and offset of its type, as a read one gets
    o->styleChanged();
    o->setTrack(cr1->track());
    o->setTrack2(cr1->track());
    o->setTick(cr1->tick());
    o->setTick2(cr2->tick() + cr2->actualTicks());
    score->undoAddElement(o);
    return o;
}

}  // namespace

// A range over several staves gets one ottava per staff; anything else gets a single one between
// the selected chords or rests.
void Score::cmdAddOttava(OttavaType type)
{
    const int staffStart = selection().staffStart();
    const int staffEnd = selection().staffEnd();
    if (selection().isRange() && staffEnd - staffStart > 1) {
        // The ends of all staves are read before the first line is added, so they come from the
        // selection as the user made it. A staff with no chord or rest on its first track is
        // passed over.
        std::vector<std::pair<ChordRest*, ChordRest*>> ends;
        for (int staffIdx = staffStart; staffIdx < staffEnd; ++staffIdx) {
            const int track = staffIdx * VOICES;
            ChordRest* cr1 = selection().firstChordRest(track);
            ChordRest* cr2 = selection().lastChordRest(track);
            if (cr1) {
                ends.emplace_back(cr1, cr2 ? cr2 : cr1);
            }
        }
        for (const auto& e : ends) {
            makeOttava(this, type, e.first, e.second);
        }
        deselectAll();
        return;
    }
    ChordRest* cr1 = nullptr;
    ChordRest* cr2 = nullptr;
    getSelectedChordRest2(&cr1, &cr2);
    if (!cr1) {
        return;
    }
    Ottava* o = makeOttava(this, type, cr1, cr2 ? cr2 : cr1);
    // During note entry the selection is left as it is.
    if (!_is.noteEntryMode()) {
        select(o, SelectType::SINGLE, 0);
    }
}

Hairpin* Score::addHairpin(HairpinType type, const Fraction& tick, const Fraction& tick2, int track)
{
    Hairpin* h = new Hairpin(this);
    h->setHairpinType(type);
    // The two line types are given their words here; the other types get no text from this method.
    if (type == HairpinType::CRESC_LINE) {
        h->setBeginText(QStringLiteral("cresc."));
        h->setContinueText(QStringLiteral("(cresc.)"));
    } else if (type == HairpinType::DECRESC_LINE) {
        h->setBeginText(QStringLiteral("dim."));
        h->setContinueText(QStringLiteral("(dim.)"));
    }
    h->setTrack(track);
    h->setTrack2(track);
    h->setTick(tick);
    h->setTick2(tick2);
    undoAddElement(h);
    return h;
}

Hairpin* Score::addHairpin(HairpinType type, ChordRest* cr1, ChordRest* cr2, bool toEnd)
{
    if (!cr1) {
        return nullptr;
    }
    if (!cr2) {
        cr2 = cr1;
    }
    // With cr2 at 1/4 lasting 1/4, the hairpin ends at 1/2 if toEnd is set and at 1/4 if not.
    const Fraction end = toEnd ? cr2->tick() + cr2->actualTicks() : cr2->tick();
    return addHairpin(type, cr1->tick(), end, cr1->track());
}

Lyrics* Score::addLyrics()
{
    Element* e = selection().element();
    ChordRest* cr = nullptr;
    if (e && e->type() == ElementType::NOTE) {
        Chord* c = static_cast<Note*>(e)->chord();
        // a grace note's lyrics go to its main chord
        if (c->isGrace() && c->parent() && c->parent()->type() == ElementType::CHORD) {
            c = static_cast<Chord*>(c->parent());
        }
        cr = c;
    } else if (e && e->type() == ElementType::LYRICS) {
        // Selected lyrics lead back to their chord or rest. As the new lyrics are selected at the
        // end, calling this again adds the next verse to the same place.
        cr = static_cast<ChordRest*>(e->parent());
    } else if (e && e->type() == ElementType::REST) {
        cr = static_cast<ChordRest*>(e);
    }
    if (!cr) {
        Canzo::_error = 3;
        return nullptr;
    }
    Lyrics* l = new Lyrics(this);
    // Verses count from 0: with two already there, the new one gets number 2.
    l->setNo(int(cr->lyrics().size()));
    l->setParent(cr);
    l->setTrack(cr->track());
    undoAddElement(l);
    select(l, SelectType::SINGLE, 0);
    return l;
}

}  // namespace Cv
