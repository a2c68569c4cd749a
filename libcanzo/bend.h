#ifndef CV_BEND_H
#define CV_BEND_H

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

#include "element.h"
#include "pitchvalue.h"

namespace Cv {

class Note;

// A guitar bend on a note: a curve of pitch points over the note's length,
// drawn right of the note as arrows rising above the staff (falling for a
// release) with the amount at each raised tip; the amounts of a chord's
// bends stack, its grace notes' and its lowest note's nearest the staff.
class Bend : public Element
{
public:
    explicit Bend(Score* s);

    Bend* clone() const override { return new Bend(*this); }
    ElementType type() const override { return ElementType::BEND; }

    const QList<PitchValue>& points() const { return _points; }
    QList<PitchValue>& points() { return _points; }
    void setPoints(const QList<PitchValue>& p) { _points = p; }
    bool playBend() const { return _playBend; }
    void setPlayBend(bool v) { _playBend = v; }
    double lineWidth() const { return _lineWidth; }

    void layout() override;
    // Laid out to end left of right, in its note's coordinates: where its
    // steps would pass it they stand closer and their amounts stack.
    void layoutWithin(double right);
    // Whether the last layout drew it narrower than its steps' own width.
    bool narrowed() const { return _narrowed; }
    // Laid out again with its releases ending over y (its note's
    // coordinates), as over the arc of its note's tie.
    void layoutOver(double y);
    void draw(QPainter*) const override;
    // The amount a point's pitch names: "full" for a whole tone, "1/2",
    // "1 1/2", "2" ...; empty for none.
    static QString label(int pitch);

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid) const override;
    bool setProperty(Pid, const QVariant&) override;
    QVariant propertyDefault(Pid) const override;

private:
    struct Label {
        QPointF pos;   // centre of the text's baseline
        QString text;
        QRectF box;    // its ink with a margin, in the bend's coordinates
    };
    QVector<QRectF> lowerLabels(const Note* note) const;
    QFont labelFont() const;

    QList<PitchValue> _points;
    QPainterPath _path;
    QVector<QPolygonF> _arrows;
    QVector<Label> _labels;
    bool _playBend = true;
    bool _narrowed = false;
    // the right edge of the last layout, and the lowest y a release reaches
    double _right = 0.0;
    double _floor = 0.0;
    bool _hasFloor = false;
    double _lineWidth;
    QString _fontFace;
    double _fontSize;
    int _fontStyle = 0;
};

}  // namespace Cv

#endif
