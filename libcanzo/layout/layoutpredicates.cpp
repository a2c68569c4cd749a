/*
 * Sorts the beams and tuplets a chord-rest opens into those of one staff and those that reach
 * another. The two functions of a pair ask the same helper and then test its answer in opposite
 * ways, so at most one of them is true.
 */
#include "layout/layoutpredicates.h"

#include <algorithm>

#include "notes/chordrest.h"
#include "notes/tuplet.h"

namespace Cv {

bool beamNoContinue(Beam::Mode mode)
{
    return mode == Beam::Mode::END || mode == Beam::Mode::NONE || mode == Beam::Mode::INVALID;
}

// The beam that cr starts, or null.
static const Beam* beamStartedBy(const ChordRest* cr)
{
    const Beam* b = cr->beam();
    return (b && !b->elements().empty() && b->elements().front() == cr) ? b : nullptr;
}

// One element with a negative staffMove is enough, even where cross() is false; a positive move
// alone does not count here.
static bool beamLeavesStaff(const Beam* b)
{
    return b->cross() || std::any_of(b->elements().begin(), b->elements().end(),
                                     [](const ChordRest* e) { return e->staffMove() < 0; });
}

bool isTopBeam(const ChordRest* cr)
{
    const Beam* b = beamStartedBy(cr);
    return b && !beamLeavesStaff(b);
}

bool notTopBeam(const ChordRest* cr)
{
    const Beam* b = beamStartedBy(cr);
    return b && beamLeavesStaff(b);
}

// The outermost tuplet of the tuplet that cr starts, or null.
static const Tuplet* outerTupletStartedBy(const ChordRest* cr)
{
    // cr has to be first in its innermost tuplet; the climb then finds the outermost one, whose
    // cross() decides.
    const Tuplet* t = cr->tuplet();
    if (!t || t->elements().empty() || t->elements().front() != cr) {
        return nullptr;
    }
    while (t->tuplet()) {
        t = t->tuplet();
    }
    return t;
}

bool isTopTuplet(const ChordRest* cr)
{
    const Tuplet* t = outerTupletStartedBy(cr);
    return t && !t->cross();
}

bool notTopTuplet(const ChordRest* cr)
{
    const Tuplet* t = outerTupletStartedBy(cr);
    return t && t->cross();
}

}  // namespace Cv
