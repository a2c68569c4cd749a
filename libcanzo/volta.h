#ifndef CV_VOLTA_H
#define CV_VOLTA_H

#include <vector>

#include "textlinebase.h"

namespace Cv {

// An ending bracket over the measures played on some repeats. So far the
// line, its endings and its end hook.
class Volta : public TextLineBase
{
public:
    explicit Volta(Score* s = nullptr);

    ElementType type() const override { return ElementType::VOLTA; }
    Volta* clone() const override { return new Volta(*this); }

    // the passes that play the volta's measures
    const std::vector<int>& endings() const { return _endings; }
    // Stores the list sorted.
    void setEndings(const std::vector<int>& l);
    bool hasEnding(int pass) const;
    // 0 without endings.
    int firstEnding() const { return _endings.empty() ? 0 : _endings.front(); }
    int lastEnding() const { return _endings.empty() ? 0 : _endings.back(); }

    // 0 (no hook) for an open volta.
    int endHookType() const { return _endHookType; }
    void setEndHookType(int v) { _endHookType = v; }

private:
    std::vector<int> _endings;
    int _endHookType = 0;
};

}  // namespace Cv

#endif
