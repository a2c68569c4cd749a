#ifndef CV_REALIZEDHARMONY_H
#define CV_REALIZEDHARMONY_H

namespace Cv {

class Harmony;

// The notes a chord symbol plays, built again when marked dirty. So far the
// dirty mark.
class RealizedHarmony
{
public:
    explicit RealizedHarmony(Harmony* h = nullptr) : _harmony(h) {}

    Harmony* harmony() const { return _harmony; }
    void setHarmony(Harmony* h) { _harmony = h; }
    bool dirty() const { return _dirty; }
    // Marks the notes for rebuilding; the previous chord symbol's follow once
    // chord symbols can find it.
    void cascadeDirty(bool dirty) { _dirty = dirty; }

private:
    Harmony* _harmony;
    bool _dirty = true;
};

}  // namespace Cv

#endif
