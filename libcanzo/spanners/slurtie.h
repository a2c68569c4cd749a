#ifndef CV_SLURTIE_H
#define CV_SLURTIE_H

#include <QPainterPath>

#include "core/direction.h"
#include "edit/editdata.h"
#include "layout/shape.h"
#include "spanner.h"

namespace Cv {

class SlurTie;
class XmlReader;
class XmlWriter;

// The two end points of a slur or tie, each in the coordinates of its system.
struct SlurPos {
    QPointF p1;
    System* system1 = nullptr;
    QPointF p2;
    System* system2 = nullptr;
};

// One grip of a slur or tie segment: its computed place and the user's move of it.
struct UP {
    QPointF p;
    QPointF off;
};

// The piece of a slur or tie on one system: a curved band with six grips
// (start, end, two control points, the shoulder and the middle).
class SlurTieSegment : public SpannerSegment
{
public:
    static constexpr int GRIPS = 6;

    explicit SlurTieSegment(Score* s);
    // Copies the grip offsets and the path; positions and shape are left to the next layout.
    SlurTieSegment(const SlurTieSegment&);
    SlurTieSegment& operator=(const SlurTieSegment&) = delete;

    SlurTie* slurTie() const;

    const UP& ups(Grip g) const { return _ups[int(g)]; }
    UP& ups(Grip g) { return _ups[int(g)]; }
    const QPainterPath& path() const { return _path; }
    // Whether any grip was moved by the user.
    bool isEdited() const;

    // Moves the slur or tie's start or end onto e (the grip of ed decides which).
    virtual void changeAnchor(EditData& ed, Element* e) = 0;
    // Rebuilds path, shape and grip positions; p6 moves the shoulder.
    virtual void computeBezier(QPointF p6 = QPointF()) = 0;

    // The segment's tag when it differs from a fresh one; no is its index.
    void writeSlur(XmlWriter& xml, int no) const;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    void reset() override;
    using SpannerSegment::undoChangeProperty;
    void undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps) override;

    void move(const QPointF& s) override;
    Shape shape() const override { return _shape; }
    void setShape(const Shape& s) { _shape = s; }
    void spatiumChanged(double oldValue, double newValue) override;

    bool isEditable() const override { return true; }
    int normalModeEditBehavior() const override { return 1; }
    int gripsCount() const override { return GRIPS; }
    Grip initialEditModeGrip() const override { return Grip::END; }
    Grip defaultGrip() const override { return Grip::DRAG; }
    QVector<QPointF> gripsPositions() const override;
    QVector<QLineF> gripAnchorLines(Grip grip) const override;
    void startEditDrag(EditData& ed) override;
    void editDrag(EditData& ed) override;
    void endEditDrag(EditData& ed) override;
    void drawEditMode(QPainter* p, EditData& ed) override;

protected:
    // Whether grip g is a real end of the slur or tie on this segment.
    bool isRealEnd(Grip g) const;
    // Steps shared by slurs and ties once the arch is chosen: in the frame
    // where the chord start-end lies on the x axis (rot turns segment
    // coordinates into it, toSeg back), with length len, the control points
    // c1 and c2, the shoulder move p6 (p6r rotated) and half thickness t;
    // steps rectangles approximate the curve.
    void buildCurve(const QTransform& rot, const QTransform& toSeg, double len, const QPointF& c1, const QPointF& c2,
                    const QPointF& p6, const QPointF& p6r, double t, int steps);
    // The band in the line type and colour of the slur or tie.
    void drawBand(QPainter* p) const;
    // Moves path, shape and grip positions by d.
    void translateCurve(const QPointF& d);

private:
    UP _ups[GRIPS];
    QPainterPath _path;
    Shape _shape;
};

// The base of slurs and ties: a spanner drawn as a curved band, with a
// direction and a line type.
class SlurTie : public Spanner
{
public:
    SlurTie(Score* s);
    // A copy has no segments.
    SlurTie(const SlurTie&);
    SlurTie& operator=(const SlurTie&) = delete;

    // The direction the layout chose: true when the curve arches upward.
    bool up() const { return _up; }
    void setUp(bool v) { _up = v; }
    Direction slurDirection() const { return _slurDirection; }
    void setSlurDirection(Direction d) { _slurDirection = d; }
    int lineType() const { return _lineType; }
    void setLineType(int t) { _lineType = t; }

    void undoSetLineType(int t);
    void undoSetSlurDirection(Direction d);

    virtual void layout2(const QPointF&, int, UP&) {}
    virtual bool contains(const QPointF&) const { return false; }
    virtual void slurPos(SlurPos*) = 0;
    virtual SlurTieSegment* newSlurTieSegment() = 0;

    // Brings the number of segments to n.
    void fixupSegments(unsigned n);
    SlurTieSegment* frontSegment() const { return static_cast<SlurTieSegment*>(Spanner::frontSegment()); }
    SlurTieSegment* backSegment() const { return static_cast<SlurTieSegment*>(Spanner::backSegment()); }
    SlurTieSegment* segmentAt(int i) const { return static_cast<SlurTieSegment*>(spannerSegments()[size_t(i)]); }

    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;
    void read(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;
    void reset() override;

private:
    int _lineType = 0;
    bool _up = true;
    Direction _slurDirection = Direction::AUTO;
};

}  // namespace Cv

#endif
