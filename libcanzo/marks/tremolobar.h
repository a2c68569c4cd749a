#ifndef CV_TREMOLOBAR_H
#define CV_TREMOLOBAR_H

#include <QFont>
#include <QList>
#include <QPolygonF>
#include <QStringList>
#include <QVector>

#include "model/element.h"
#include "notes/pitchvalue.h"

namespace Cv {

// A whammy-bar curve over a chord, a pitch of 100 rising 2 sp: on its own a
// small curve 3 sp above the chord, each point's time in score units; laid
// out along its note, each point at its time within the note. The amount of
// each dive, pull and hold stands at the point where it is reached, on the
// side of it the curve does not run through, apart from the amounts before
// it, further from the curve where both sides are taken.
class TremoloBar : public Element
{
public:
    explicit TremoloBar(Score* s = nullptr);

    ElementType type() const override { return ElementType::TREMOLO_BAR; }
    TremoloBar* clone() const override { return new TremoloBar(*this); }

    const QList<PitchValue>& points() const { return _points; }
    void setPoints(const QList<PitchValue>& p) { _points = p; }
    const QPolygonF& polygon() const { return _polygon; }
    // The amounts the last layout printed, in the order of the points.
    QStringList amounts() const;
    // The amount a pitch names in tones, as a guitarist reads it: "-1",
    // "-1/2", "+1 1/2" ...; empty for the written pitch.
    static QString label(int pitch);
    double lineWidth() const { return _lineWidth; }
    double userMag() const { return _userMag; }
    void setUserMag(double m) { _userMag = m; }
    bool play() const { return _play; }

    void layout() override;
    // Laid out along its note, from left to right in its segment's
    // coordinates: a point at time 60 at right (times the magnification).
    void layoutAlong(double left, double right);
    void draw(QPainter* painter) const override;
    // The pieces of its curve with a margin.
    Shape shape() const override;
    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    struct Label {
        QPointF pos;   // centre of the text's baseline
        QString text;
        QRectF box;    // its ink, in the element's coordinates
    };
    QFont labelFont() const;
    // The curve from x0, each time unit timeFactor wide, and its amounts;
    // whether each amount stands at its point.
    bool layoutCurve(double x0, double timeFactor);

    double _lineWidth = 0.0;
    double _userMag = 1.0;
    bool _play = true;
    QList<PitchValue> _points;
    QPolygonF _polygon;
    QVector<Label> _labels;
    // laid out along its note
    bool _along = false;
};

}  // namespace Cv

#endif
