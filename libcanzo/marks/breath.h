#ifndef CV_BREATH_H
#define CV_BREATH_H

#include <vector>

#include "model/element.h"
#include "symid.h"

namespace Cv {

// One kind of breath mark: its symbol, whether it is a caesura and its default pause.
struct BreathType {
    SymId id;
    bool isCaesura;
    double pause;   // seconds
};

// A breath mark or caesura between chords; it holds the music for its pause.
class Breath : public Element
{
public:
    static const std::vector<BreathType> breathList;

    explicit Breath(Score* s);

    Breath* clone() const override { return new Breath(*this); }
    ElementType type() const override { return ElementType::BREATH; }

    SymId symId() const { return _symId; }
    void setSymId(SymId id) { _symId = id; }
    int subtype() const override { return int(_symId); }
    double pause() const { return _pause; }
    void setPause(double v) { _pause = v; }
    // The caesura flag of the symbol's entry in the breath list; false for other symbols.
    bool isCaesura() const;

    // A caesura centred on the top line, other marks standing half a space
    // above it; the box starts at the segment's x.
    void layout() override;
    void draw(QPainter*) const override;

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    SymId _symId = SymId::breathMarkComma;
    double _pause = 0.0;
};

}  // namespace Cv

#endif
