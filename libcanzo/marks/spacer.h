#ifndef CV_SPACER_H
#define CV_SPACER_H

#include <QPainterPath>

#include "model/element.h"

namespace Cv {

// A request for vertical space around one staff of one measure: up asks
// for at least its gap above the staff, down for at least its gap below,
// fixed sets the space below to exactly its gap. The gap is held in raster
// units; its symbol is rebuilt whenever kind, gap or spatium change.
class Spacer : public Element
{
public:
    enum class Type : signed char { UP, DOWN, FIXED };

    explicit Spacer(Score* s);
    Spacer(const Spacer&) = default;

    Spacer* clone() const override { return new Spacer(*this); }
    ElementType type() const override { return ElementType::SPACER; }

    Type spacerType() const { return _spacerType; }
    void setSpacerType(Type t) { _spacerType = t; }
    double gap() const { return _gap; }
    // Stores the gap and rebuilds the symbol.
    void setGap(double v);
    const QPainterPath& path() const { return _path; }

    void layout() override { layout0(); }
    void spatiumChanged(double oldValue, double newValue) override;
    void draw(QPainter* painter) const override;

    // One handle, at the end of the gap, usable without entering edit mode;
    // a drag of it is one undo step.
    bool isEditable() const override { return true; }
    int normalModeEditBehavior() const override { return 1; }
    int gripsCount() const override { return 1; }
    Grip initialEditModeGrip() const override { return 0; }
    Grip defaultGrip() const override { return 0; }
    QVector<QPointF> gripsPositions() const override;
    void startEditDrag(EditData& ed) override;
    // Up spacers grow upwards, the others downwards; a drag leaves at least 2 spaces.
    void editDrag(EditData& ed) override;

    // The element form: kind and gap (in spaces) are always written.
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    void layout0();

    Type _spacerType = Type::UP;
    double _gap = 0.0;
    QPainterPath _path;
};

}  // namespace Cv

#endif
