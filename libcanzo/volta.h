#ifndef CV_VOLTA_H
#define CV_VOLTA_H

#include <vector>

#include "textlinebase.h"

namespace Cv {

// The piece of a volta on one system.
class VoltaSegment : public TextLineBaseSegment
{
public:
    VoltaSegment(Spanner* sp, Score* s)
        : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF | ElementFlag::SYSTEM) {}

    ElementType type() const override { return ElementType::VOLTA_SEGMENT; }
    VoltaSegment* clone() const override { return new VoltaSegment(*this); }
};

// An ending bracket over the measures played on some repeats.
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

    LineSegment* createLineSegment() override;

private:
    std::vector<int> _endings;
};

}  // namespace Cv

#endif
