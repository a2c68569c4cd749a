#ifndef CV_BEND_H
#define CV_BEND_H

#include <algorithm>
#include <utility>
#include <vector>

#include <QList>
#include <QPainterPath>
#include <QPolygonF>
#include <QVector>

#include "model/element.h"
#include "notes/pitchvalue.h"

namespace Cv {

class Chord;
class Note;

// A guitar bend on a note: a curve of pitch points over the note's length,
// drawn right of the note as arrows rising above the staff (falling for a
// release) with the amount at each raised tip, a release's right of its
// arrow, each off its neighbours' line or well apart; the amounts of a chord's
// bends stack, its grace notes' and its lowest note's nearest the staff.
// A bend that would cross the bends of the notes below it or a tie of its
// chord first climbs straight up beside the heads, each in a column of its
// own, the top note's nearest; the ties it passes start right of it.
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
    // Whether it draws above its note: a point of it bends the pitch up.
    bool rises() const
    {
        return std::any_of(_points.begin(), _points.end(), [](const PitchValue& p) { return p.pitch > 0; });
    }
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
    // Laid out again over the rhythm a tablature draws above its staff, the
    // boxes of its stems, flags and beams, and stems, the x of its stems
    // (all in its note's coordinates): its tips and amounts, and the curve
    // between them, over y; its rise from the note left of the first stem
    // past its start; a release ending over the boxes under its arrow. The
    // later layouts over ties keep it there.
    void layoutOverRhythm(double y, const std::vector<double>& stems, const std::vector<QRectF>& boxes);
    // Laid out again as the last time, within the same right edge and over
    // the same ties: after the amounts below it moved.
    void layoutAgain() { layoutWithin(_right); }
    void draw(QPainter*) const override;
    // Its ink with a margin: the pieces of the curve, the arrow heads and
    // the amounts.
    Shape shape() const override;
    // The note's visible bend that rises, if any.
    static const Bend* risingBend(const Note* note);
    // The climbing bends of a chord, top first: each bend with a bent note
    // of its chord below it, or a drawn tie at a note above it (or at its
    // own when that tie rises), first rises straight up in a column of its
    // own right of the heads and of an up-stem, the top one's nearest. Each
    // is its note and the column's x in the chord's coordinates.
    static std::vector<std::pair<const Note*, double>> climbingColumns(const Chord* chord);
    // The x, in the chord's coordinates, right of which the tie of the note
    // starts: past the columns of the bends climbing by it (its own when the
    // tie rises); minus infinity for none.
    static double tieStart(const Note* note, bool up);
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
    QVector<QRectF> lowerLabels(const Note* note, bool graces = true) const;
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
    // the top of the tablature rhythm under it and that rhythm's stems
    double _rhythmTop = 0.0;
    bool _hasRhythm = false;
    std::vector<double> _rhythmStems;
    std::vector<QRectF> _rhythmBoxes;
    double _lineWidth;
    QString _fontFace;
    double _fontSize;
    int _fontStyle = 0;
};

}  // namespace Cv

#endif
