#ifndef CV_FINGERING_H
#define CV_FINGERING_H

#include "element.h"
#include "textstyle.h"

namespace Cv {

// A fingering, string number or similar text on a note. Styles of the
// chord kind lay the text out with the whole chord, others with the note.
class Fingering : public Element
{
public:
    explicit Fingering(Score* s, ElementFlags f = ElementFlag::MOVABLE);
    Fingering(Score* s, Tid tid, ElementFlags f = ElementFlag::MOVABLE);

    Fingering* clone() const override { return new Fingering(*this); }
    ElementType type() const override { return ElementType::FINGERING; }

    Tid tid() const { return _tid; }
    void setTid(Tid t) { _tid = t; }
    const QString& xmlText() const { return _text; }
    void setXmlText(const QString& s) { _text = s; }

    // CHORD for the fingering, right-hand guitar fingering and string number styles, else NOTE.
    ElementType layoutType() const;
    // Below on an odd track of a measure with voices, above on an even one; else the style's.
    Placement calculatePlacement() const;

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    Tid _tid = Tid::FINGERING;
    QString _text;
};

}  // namespace Cv

#endif
