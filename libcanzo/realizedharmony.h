#ifndef CV_REALIZEDHARMONY_H
#define CV_REALIZEDHARMONY_H

#include <map>

#include "fraction.h"

namespace Cv {

class Harmony;

// The notes a chord symbol plays (MIDI pitch to tpc) and how long they
// sound, built again when marked dirty. So far the dirty mark and the
// interface that playback reads.
class RealizedHarmony
{
public:
    using PitchMap = std::multimap<int, int>;

    explicit RealizedHarmony(Harmony* h = nullptr) : _harmony(h) {}
    RealizedHarmony(const RealizedHarmony&) = default;
    RealizedHarmony& operator=(const RealizedHarmony&) = default;
    virtual ~RealizedHarmony() = default;

    Harmony* harmony() const { return _harmony; }
    void setHarmony(Harmony* h) { _harmony = h; }
    bool dirty() const { return _dirty; }
    // Marks the notes for rebuilding; the previous chord symbol's follow once
    // chord symbols can find it.
    void cascadeDirty(bool dirty) { _dirty = dirty; }

    const PitchMap& notes() const { return _notes; }
    // The length the notes sound from utick; durationType -1 is the
    // realization's own setting.
    virtual Fraction getActualDuration(int utick, int durationType = -1) const;

protected:
    PitchMap _notes;

private:
    Harmony* _harmony;
    bool _dirty = true;
};

}  // namespace Cv

#endif
