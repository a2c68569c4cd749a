#ifndef CV_VOLTA_H
#define CV_VOLTA_H

#include <vector>

#include "textlinebase.h"

namespace Cv {

// The piece of a volta on one system.
class VoltaSegment : public TextLineBaseSegment
{
public:
    VoltaSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::VOLTA_SEGMENT; }
    VoltaSegment* clone() const override { return new VoltaSegment(*this); }

    void layout() override;
    Element* propertyDelegate(Pid id) override;
};

// An ending bracket over the measures played on some repeats. After an
// ending that closes with an end repeat, the tempo and velocity from before
// the ending are set again.
class Volta : public TextLineBase
{
public:
    // A closed volta has an end hook.
    enum class Type : char {
        OPEN, CLOSED
    };

    explicit Volta(Score* s = nullptr);

    ElementType type() const override { return ElementType::VOLTA; }
    Volta* clone() const override { return new Volta(*this); }

    void setText(const QString& s) { setBeginText(s); }
    const QString& text() const { return beginText(); }
    Type voltaType() const { return endHookType() != HookType::NONE ? Type::CLOSED : Type::OPEN; }
    void setVoltaType(Type t) { setEndHookType(t == Type::CLOSED ? HookType::HOOK_90 : HookType::NONE); }

    // the passes that play the volta's measures
    const std::vector<int>& endings() const { return _endings; }
    // Stores the list sorted.
    void setEndings(const std::vector<int>& l);
    bool hasEnding(int pass) const;
    // 0 without endings.
    int firstEnding() const { return _endings.empty() ? 0 : _endings.front(); }
    int lastEnding() const { return _endings.empty() ? 0 : _endings.back(); }

    LineSegment* createLineSegment() override;
    SpannerSegment* layoutSystem(System* system) override;

    // Set again, one tick before the end of an ending that closes with an
    // end repeat, what was in force one tick before the ending.
    void setTempo() const;
    void setVelocity() const;
    // Each voice of the volta's staff switches back to the channel of
    // before the volta, one tick before its last measure ends.
    void setChannel() const;

    // the endings are written "1, 2", always
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    QString accessibleInfo() const override;

private:
    // The ticks one tick before the ending and one tick before its end;
    // false when the ending does not close with an end repeat.
    bool restoreTicks(Fraction& before, Fraction& end) const;

    std::vector<int> _endings;
};

}  // namespace Cv

#endif
