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

}  // namespace Cv
