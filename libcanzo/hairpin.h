#ifndef CV_HAIRPIN_H
#define CV_HAIRPIN_H

#include "changemap.h"
#include "textlinebase.h"

namespace Cv {

enum class HairpinType : signed char {
    INVALID = -1,
    CRESC_HAIRPIN, DECRESC_HAIRPIN, CRESC_LINE, DECRESC_LINE
};

// The piece of a hairpin on one system. So far drawn as a text line.
class HairpinSegment : public TextLineBaseSegment
{
public:
    HairpinSegment(Spanner* sp, Score* s)
        : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF) {}

    ElementType type() const override { return ElementType::HAIRPIN_SEGMENT; }
    HairpinSegment* clone() const override { return new HairpinSegment(*this); }
};

// A crescendo or decrescendo over a range of one staff: a wedge or a text
// line. So far its type and playback values with their properties.
class Hairpin : public TextLineBase
{
public:
    explicit Hairpin(Score* s = nullptr);

    ElementType type() const override { return ElementType::HAIRPIN; }
    Hairpin* clone() const override { return new Hairpin(*this); }
    LineSegment* createLineSegment() override;

    HairpinType hairpinType() const { return _hairpinType; }
    void setHairpinType(HairpinType t) { _hairpinType = t; }
    int veloChange() const { return _veloChange; }
    void setVeloChange(int v) { _veloChange = v; }
    ChangeMethod veloChangeMethod() const { return _veloChangeMethod; }
    void setVeloChangeMethod(ChangeMethod m) { _veloChangeMethod = m; }

    // "subtype" is the type's number and the change method its name.
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    HairpinType _hairpinType = HairpinType::CRESC_HAIRPIN;
    int _veloChange = 0;
    ChangeMethod _veloChangeMethod = ChangeMethod::NORMAL;
};

}  // namespace Cv

#endif
