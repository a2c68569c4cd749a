#include "excerpt.h"

#include "score.h"

namespace Cv {

Excerpt::~Excerpt()
{
    delete _partScore;
}

void Excerpt::setPartScore(Score* s)
{
    _partScore = s;
    if (s) {
        s->setExcerpt(this);
    }
}

// Stand-in until linked staff cloning exists: ranges are written into
// unlinked staves only so far.
void Excerpt::cloneStaff2(Staff*, Staff*, const Fraction&, const Fraction&)
{
}

}  // namespace Cv
