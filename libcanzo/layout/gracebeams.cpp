// Beams of the grace chords before or after a chord.

#include <algorithm>

#include "notes/beam.h"
#include "notes/chord.h"
#include "model/score.h"

namespace Cv {

// The beam that only chords of the group of graces[from - 1] and the
// chords after it hold: the beam the group's last chord kept while the group
// was out of the score (taken out by an undo), or the beam of chords that
// others were put in front of. The group takes it again.
static Beam* keptGraceBeam(const std::vector<Chord*>& graces, size_t from)
{
    std::vector<Chord*> group = { graces[from - 1] };
    for (size_t i = from; i < graces.size(); ++i) {
        Chord* g = graces[i];
        const Beam::Mode bm = g->beamMode();
        if (i > from
            && (bm == Beam::Mode::BEGIN || bm == Beam::Mode::NONE
                || g->durationType().type() <= TDuration::DurationType::V_QUARTER)) {
            break;
        }
        group.push_back(g);
        if (bm == Beam::Mode::END) {
            break;
        }
    }
    const auto inGroup = [&group](const ChordRest* cr) {
        return std::find(group.begin(), group.end(), cr) != group.end();
    };
    for (Chord* g : group) {
        Beam* b = g->beam();
        if (b && !b->elements().empty() && std::all_of(b->elements().begin(), b->elements().end(), inGroup)) {
            return b;
        }
    }
    return nullptr;
}

// A beam is laid out once, when it ends: at "end", at the "begin" of the next
// group, at a grace chord that cannot be beamed, or at the end of the list. A
// grace chord left alone loses its beam.
void Score::beamGraceNotes(Chord* mainNote, bool after)
{
    ChordRest* a1 = nullptr;   // a grace chord that may start a beam
    Beam* beam = nullptr;      // the beam being built
    const std::vector<Chord*> graceNotes = after ? mainNote->graceNotesAfter() : mainNote->graceNotesBefore();
    for (size_t i = 0; i < graceNotes.size(); ++i) {
        Chord* cr = graceNotes[i];
        // the grouping gives a grace chord its own mode
        const Beam::Mode bm = cr->beamMode();
        if (bm == Beam::Mode::NONE || cr->durationType().type() <= TDuration::DurationType::V_QUARTER) {
            if (beam) {
                beam->layoutGraceNotes();
                beam = nullptr;
            }
            if (a1) {
                a1->removeDeleteBeam(false);
                a1 = nullptr;
            }
            cr->removeDeleteBeam(false);
            continue;
        }
        if (beam) {
            if (bm == Beam::Mode::BEGIN) {
                beam->layoutGraceNotes();
                beam = nullptr;
                if (a1) {
                    a1->removeDeleteBeam(false);
                }
                a1 = cr;
            } else {
                cr->replaceBeam(beam);
                if (bm == Beam::Mode::END) {
                    beam->layoutGraceNotes();
                    beam = nullptr;
                }
            }
            continue;
        }
        if (!a1) {
            a1 = cr;
            continue;
        }
        if (bm == Beam::Mode::BEGIN) {
            a1->removeDeleteBeam(false);
            a1 = cr;
            continue;
        }
        beam = a1->beam();
        if (!beam || beam->elements().empty() || beam->elements().front() != a1) {
            beam = keptGraceBeam(graceNotes, i);
            if (beam) {
                // its chords join it again in the group's order, a1 first
                beam->clear();
            } else {
                beam = new Beam(this);
                beam->setGenerated(true);
                beam->setTrack(mainNote->track());
            }
            a1->replaceBeam(beam);
        }
        cr->replaceBeam(beam);
        a1 = nullptr;
    }
    if (beam) {
        beam->layoutGraceNotes();
    } else if (a1) {
        a1->removeDeleteBeam(false);
    }
}

}  // namespace Cv
