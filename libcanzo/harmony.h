#ifndef CV_HARMONY_H
#define CV_HARMONY_H

#include "realizedharmony.h"
#include "textbase.h"

namespace Cv {

// A chord symbol. So far the text, the spellings of root and bass, its play
// flag, and the stand-ins for naming, rendering and realizing that the
// chord-symbol engine completes.
class Harmony : public TextBase
{
public:
    explicit Harmony(Score* s = nullptr);
    Harmony(const Harmony&);

    ElementType type() const override { return ElementType::HARMONY; }
    Harmony* clone() const override { return new Harmony(*this); }
    QVariant propertyDefault(Pid id) const override;

    // spellings (tpc) of root and bass; -9 (invalid) when not set
    int rootTpc() const { return _rootTpc; }
    void setRootTpc(int v) { _rootTpc = v; }
    int baseTpc() const { return _baseTpc; }
    void setBaseTpc(int v) { _baseTpc = v; }

    // The chord as the user would type it.
    virtual QString harmonyName() const;
    // Builds the drawn text runs from the chord.
    virtual void render();

    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }
    // Whether the symbol can be played: it has a root.
    virtual bool isRealizable() const { return _rootTpc != -9; }

    RealizedHarmony& realizedHarmony() { return _realizedHarmony; }
    const RealizedHarmony& realizedHarmony() const { return _realizedHarmony; }
    // The realization, brought up to date.
    virtual const RealizedHarmony& getRealizedHarmony() { return _realizedHarmony; }

private:
    int _rootTpc = -9;
    int _baseTpc = -9;
    bool _play = true;
    RealizedHarmony _realizedHarmony;
};

}  // namespace Cv

#endif
