/*
 * Marks a chord symbol's realization dirty when a setting really changes, and passes the mark back
 * to the chord symbols before it.
 */
#include "realizedharmony.h"

#include "harmony.h"

namespace Cv {

void RealizedHarmony::setVoicing(Voicing v)
{
    if (_voicing != v) {
        _voicing = v;
        cascadeDirty(true);
    }
}

void RealizedHarmony::setDuration(HDuration d)
{
    if (_duration != d) {
        _duration = d;
        cascadeDirty(true);
    }
}

void RealizedHarmony::setLiteral(bool l)
{
    if (_literal != l) {
        _literal = l;
        cascadeDirty(true);
    }
}

void RealizedHarmony::cascadeDirty(bool dirty)
{
    // Only a step from clean to dirty travels on, so the backward chain ends at the first symbol
    // already marked or at one without a predecessor.
    const bool newlyDirty = dirty && !_dirty;
    _dirty = dirty;
    if (newlyDirty && _harmony) {
        if (Harmony* prev = _harmony->findPrev()) {
            prev->realizedHarmony().cascadeDirty(true);
        }
    }
}

// The voicing of the notes is playback's; here the update only clears the mark.
void RealizedHarmony::update(int, int, int)
{
    _dirty = false;
}

Fraction RealizedHarmony::getActualDuration(int, int) const
{
    return Fraction(0, 1);
}

}  // namespace Cv
