#include "repeatlist.h"

#include "score.h"
#include "tempomap.h"

namespace Cv {

void RepeatList::update(bool expand)
{
    if (!_scoreChanged && expand == _expand) {
        return;
    }
    _expand = expand;
    _scoreChanged = false;
}

void RepeatList::updateTempo()
{
}

double RepeatList::utick2utime(int utick) const
{
    return _score->tempomap()->tick2time(utick);
}

int RepeatList::utime2utick(double utime) const
{
    return _score->tempomap()->time2tick(utime);
}

}  // namespace Cv
