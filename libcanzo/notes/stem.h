#ifndef CV_STEM_H
#define CV_STEM_H

#include <QLineF>
#include <QVector>

#include "model/element.h"

namespace Cv {

class Chord;

// The vertical line of a chord. Chord layout gives it a length; the user
// adds to it (userLen) by dragging its end. On tablature it also draws the
// slashes of half notes and the duration dots.
class Stem : public Element
{
public:
    explicit Stem(Score* s = nullptr);
    Stem(const Stem&) = default;
    Stem& operator=(const Stem&) = delete;

    ElementType type() const override { return ElementType::STEM; }
    Stem* clone() const override { return new Stem(*this); }

    Chord* chord() const;
    // The chord's up flag; true without a chord.
    bool up() const;

    // From the start to the end, at x 0.
    QLineF line() const { return QLineF(0.0, _y1, 0.0, _y2); }
    double lineWidth() const { return _lineWidth; }
    void setLineWidth(double v) { _lineWidth = v; }
    double userLen() const { return _userLen; }
    void setUserLen(double v) { _userLen = v; }
    double len() const { return _len; }
    // The length, negative for a stem up.
    double stemLen() const { return up() ? -_len : _len; }
    // Stores the absolute value and lays the stem out.
    void setLen(double l);
    QPointF hookPos() const;
    int vStaffIdx() const override;

    void layout() override;
    void draw(QPainter*) const override;
    void spatiumChanged(double oldValue, double newValue) override;

    // editing: one grip at the stem's end, usable without edit mode
    bool isEditable() const override { return true; }
    void startEdit(EditData&) override;
    void editDrag(EditData&) override;
    int normalModeEditBehavior() const override { return 1; }
    int gripsCount() const override { return 1; }
    Grip initialEditModeGrip() const override { return 0; }
    Grip defaultGrip() const override { return 0; }
    QVector<QPointF> gripsPositions() const override;

    bool acceptDrop(EditData&) const override;
    Element* drop(EditData&) override;

    void write(XmlWriter&) const override;
    void read(XmlReader&) override;
    bool readProperties(XmlReader&) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;
    void reset() override;

private:
    // the heights of the line's ends; it stands at x 0
    double _y1 = 0.0;
    double _y2 = 0.0;
    double _lineWidth = 0.0;
    double _userLen = 0.0;
    double _len = 0.0;
};

}  // namespace Cv

#endif
