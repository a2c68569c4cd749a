#ifndef CV_DURATIONELEMENT_H
#define CV_DURATIONELEMENT_H

#include "model/element.h"

namespace Cv {

class Tuplet;
class XmlWriter;

// The base of chords, rests and tuplets: an element with a nominal length
// that may lie in a tuplet. The length as heard follows from the ratios of
// the enclosing tuplets and the local time stretch of the staff.
class DurationElement : public Element
{
public:
    explicit DurationElement(Score* s, ElementFlags f = ElementFlag::ON_STAFF | ElementFlag::MOVABLE);
    // A copy starts outside any tuplet.
    DurationElement(const DurationElement&);
    ~DurationElement() override;

    // The nominal length; for a tuplet its length in the enclosing time.
    virtual Fraction ticks() const { return _duration; }
    virtual void setTicks(const Fraction& f) { _duration = f; }
    // The nominal length through the ratios of every enclosing tuplet.
    Fraction globalTicks() const;
    // The global length divided by the staff's time stretch at the element's tick.
    Fraction actualTicks() const;

    Tuplet* tuplet() const { return _tuplet; }
    void setTuplet(Tuplet* t) { _tuplet = t; }
    // The outermost enclosing tuplet, or null.
    Tuplet* topTuplet() const;
    // Makes t this element's tuplet and adds this element to it.
    void readAddTuplet(Tuplet* t);

    // The "Tuplet" elements of the tuplets this element begins (outermost
    // first), respectively the "endTuplet" tags of those it ends (innermost first).
    void writeTupletStart(XmlWriter& xml) const;
    void writeTupletEnd(XmlWriter& xml) const;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;

private:
    Fraction _duration;
    Tuplet* _tuplet = nullptr;
};

}  // namespace Cv

#endif
