#ifndef CV_HAIRPIN_H
#define CV_HAIRPIN_H

#include "maps/changemap.h"
#include "marks/dynamic.h"
#include "textlinebase.h"

namespace Cv {

class Hairpin;

enum class HairpinType : signed char {
    INVALID = -1,
    CRESC_HAIRPIN, DECRESC_HAIRPIN, CRESC_LINE, DECRESC_LINE
};

// The piece of a hairpin on one system: a wedge of two lines, fitted
// between the dynamics at its ends, or a text line.
class HairpinSegment : public TextLineBaseSegment
{
public:
    HairpinSegment(Spanner* sp, Score* s);

    ElementType type() const override { return ElementType::HAIRPIN_SEGMENT; }
    HairpinSegment* clone() const override { return new HairpinSegment(*this); }
    Hairpin* hairpin() const;

    bool tipCircleVisible() const { return _tipCircleVisible; }
    const QPointF& tipCircleCentre() const { return _tipCircleCentre; }
    double tipCircleRadius() const { return _tipCircleRadius; }

    void layout() override;
    void draw(QPainter* painter) const override;
    Shape shape() const override;

    // grips: start, end, middle and the opening of the wedge
    int gripsCount() const override { return 4; }
    QVector<QPointF> gripsPositions() const override;
    void startEditDrag(EditData& ed) override;
    void editDrag(EditData& ed) override;

    // A dropped dynamic becomes the end text.
    bool acceptDrop(EditData& ed) const override;
    Element* drop(EditData& ed) override;
    std::unique_ptr<ElementGroup> getDragGroup(std::function<bool(const Element*)> isDragged) override;

    Element* propertyDelegate(Pid id) override;
    Sid getPropertyStyle(Pid id) const override;

private:
    bool _tipCircleVisible = false;
    QPointF _tipCircleCentre;
    double _tipCircleRadius = 0.0;
};

// A crescendo or decrescendo over a range of one staff: a wedge or a text
// line, with the velocity ramp playback takes from it.
class Hairpin : public TextLineBase
{
public:
    explicit Hairpin(Score* s = nullptr);

    ElementType type() const override { return ElementType::HAIRPIN; }
    Hairpin* clone() const override { return new Hairpin(*this); }
    LineSegment* createLineSegment() override;
    void layout() override;

    HairpinType hairpinType() const { return _hairpinType; }
    // A new type brings its styled texts, line style and offset.
    void setHairpinType(HairpinType t);
    bool isLineType() const { return _hairpinType == HairpinType::CRESC_LINE || _hairpinType == HairpinType::DECRESC_LINE; }
    bool isDecrescendo() const
    {
        return _hairpinType == HairpinType::DECRESC_HAIRPIN || _hairpinType == HairpinType::DECRESC_LINE;
    }
    int veloChange() const { return _veloChange; }
    void setVeloChange(int v) { _veloChange = v; }
    ChangeMethod veloChangeMethod() const { return _veloChangeMethod; }
    void setVeloChangeMethod(ChangeMethod m) { _veloChangeMethod = m; }
    bool hairpinCircledTip() const { return _hairpinCircledTip; }
    void setHairpinCircledTip(bool v) { _hairpinCircledTip = v; }
    Dynamic::Range dynRange() const { return _dynRange; }
    void setDynRange(Dynamic::Range r) { _dynRange = r; }
    bool singleNoteDynamics() const { return _singleNoteDynamics; }
    void setSingleNoteDynamics(bool v) { _singleNoteDynamics = v; }
    Spatium hairpinHeight() const { return _hairpinHeight; }
    void setHairpinHeight(Spatium v) { _hairpinHeight = v; }
    Spatium hairpinContHeight() const { return _hairpinContHeight; }
    void setHairpinContHeight(Spatium v) { _hairpinContHeight = v; }

    // "subtype" is the type's number and the change method its name.
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    Sid getPropertyStyle(Pid id) const override;
    Pid propertyId(const QStringRef& name) const override;
    QString accessibleInfo() const override;

private:
    HairpinType _hairpinType = HairpinType::INVALID;
    int _veloChange = 0;
    bool _hairpinCircledTip = false;
    Dynamic::Range _dynRange = Dynamic::Range::PART;
    bool _singleNoteDynamics = true;
    ChangeMethod _veloChangeMethod = ChangeMethod::NORMAL;
    Spatium _hairpinHeight { 0.0 };
    Spatium _hairpinContHeight { 0.0 };
};

}  // namespace Cv

#endif
