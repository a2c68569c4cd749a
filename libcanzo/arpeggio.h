#ifndef CV_ARPEGGIO_H
#define CV_ARPEGGIO_H

#include "element.h"

namespace Cv {

class Chord;

enum class ArpeggioType : char {
    NORMAL, UP, DOWN, BRACKET, UP_STRAIGHT, DOWN_STRAIGHT
};

// The wavy line or bracket before a chord that is played rolled.
class Arpeggio : public Element
{
public:
    explicit Arpeggio(Score* s = nullptr);

    ElementType type() const override { return ElementType::ARPEGGIO; }
    Arpeggio* clone() const override { return new Arpeggio(*this); }
    int subtype() const override { return int(_arpeggioType); }

    Chord* chord() const;
    ArpeggioType arpeggioType() const { return _arpeggioType; }
    void setArpeggioType(ArpeggioType t) { _arpeggioType = t; }
    // The number of staves of the part the arpeggio reaches over.
    int span() const { return _span; }
    void setSpan(int v) { _span = v; }
    void setHeight(double h) override { _height = h; }
    double height() const override { return _height; }

    void write(XmlWriter&) const override;
    bool readProperties(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    ArpeggioType _arpeggioType = ArpeggioType::NORMAL;
    int _span = 1;
    double _height = 0.0;
};

}  // namespace Cv

#endif
