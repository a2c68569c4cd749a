#include "cmdstate.h"
#include "score.h"

namespace Cv {

// Stand-in until the layout engine lands: the command state stays frozen
// while the range is laid out, so that what layout touches does not widen it.
void Score::doLayoutRange(const Fraction&, const Fraction&)
{
    CmdState& cs = cmdState();
    cs.lock();
    cs.unlock();
}

// Stand-in until measure preparation lands.
void Score::connectTies(bool)
{
}

}  // namespace Cv
