#include "score.h"

#include "clef.h"

namespace Cv {

// The pages have no spatial index yet: nothing to rebuild.
void Score::rebuildBspTree()
{
}

// Stand-ins until the editing commands exist.

void Score::splitMeasure(Segment*)
{
}

void Score::cmdInsertClef(Clef* clef, ChordRest*)
{
    delete clef;
}

void Score::nextInputPos(ChordRest*, bool)
{
}

}  // namespace Cv
