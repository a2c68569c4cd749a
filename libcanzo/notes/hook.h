#ifndef CV_HOOK_H
#define CV_HOOK_H

#include "symbols/symbol.h"

namespace Cv {

class Chord;

// The flag at the end of a stem. The hook type counts the flags; its sign
// is the stem direction (positive up).
class Hook : public Symbol
{
public:
    explicit Hook(Score* s = nullptr);
    Hook(const Hook&) = default;
    Hook& operator=(const Hook&) = delete;

    ElementType type() const override { return ElementType::HOOK; }
    Hook* clone() const override { return new Hook(*this); }

    Chord* chord() const;
    int hookType() const { return _hookType; }
    // Chooses the flag symbol for 1..8 and -1..-8; other values keep the symbol.
    void setHookType(int t);
    // The flag symbol of a hook type, noSym for 0 or more than 8 flags.
    static SymId symIdForHookIndex(int t);

    void layout() override;
    void draw(QPainter*) const override;
    double mag() const override;

private:
    int _hookType = 0;
};

}  // namespace Cv

#endif
