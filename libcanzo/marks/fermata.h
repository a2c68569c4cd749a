#ifndef CV_FERMATA_H
#define CV_FERMATA_H

#include "model/element.h"
#include "symid.h"

namespace Cv {

// A fermata over or under a chord, rest or bar line; it stretches the time
// of its segment when played.
class Fermata : public Element
{
public:
    explicit Fermata(Score* s);
    Fermata(SymId id, Score* s);

    Fermata* clone() const override { return new Fermata(*this); }
    ElementType type() const override { return ElementType::FERMATA; }

    SymId symId() const { return _symId; }
    void setSymId(SymId id) { _symId = id; }
    int subtype() const override { return int(_symId); }
    QString userName() const override;

    double timeStretch() const { return _timeStretch; }
    void setTimeStretch(double v) { _timeStretch = v; }
    bool play() const { return _play; }
    void setPlay(bool v) { _play = v; }

    // The above or below form by the placement, centred on its chord, rest
    // or bar line; above, the style offset measures from the box's bottom
    // to the top line, below from its top to the bottom line. Then kept
    // clear of the staff's skyline.
    void layout() override;
    void draw(QPainter*) const override;

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    SymId _symId = SymId::noSym;
    double _timeStretch = 1.0;
    bool _play = true;
};

}  // namespace Cv

#endif
