#ifndef CV_SLINE_H
#define CV_SLINE_H

#include <QColor>

#include "spanner.h"

namespace Cv {

class SLine;

// The piece of a line on one system; each line type draws its own.
class LineSegment : public SpannerSegment
{
public:
    LineSegment(Spanner* sp, Score* s, ElementFlags f = ElementFlag::NOTHING) : SpannerSegment(sp, s, f) {}
    LineSegment(const LineSegment&) = default;
    LineSegment& operator=(const LineSegment&) = delete;

    SLine* line() const;
    void draw(QPainter*) const override = 0;

    // file form: the segment's type and offsets inside the line's "Segment" tag
    void read(XmlReader& e) override;
    bool readProperties(XmlReader& e) override;

    // grips: start, end and middle
    int normalModeEditBehavior() const override { return 1; }
    int gripsCount() const override { return 3; }
    Grip initialEditModeGrip() const override { return Grip::END; }
    Grip defaultGrip() const override { return Grip::MIDDLE; }
    QVector<QPointF> gripsPositions() const override;
    QVector<QLineF> gripAnchorLines(Grip grip) const override;
    QVector<QLineF> dragAnchorLines() const override;

    // dragging the segment or one grip, and Shift with the arrow keys
    void startDrag(EditData& ed) override;
    QRectF drag(EditData& ed) override;
    void startEditDrag(EditData& ed) override;
    void editDrag(EditData& ed) override;
    bool edit(EditData& ed) override;

    void spatiumChanged(double oldValue, double newValue) override;
    void localSpatiumChanged(double oldValue, double newValue) override;
    Element* propertyDelegate(Pid id) override;

    // The chord-rest segment under a grip dragged to pos (canvas), or null.
    Segment* findSegmentForGrip(Grip grip, const QPointF& pos) const;
    // Moves the line's start (end) to newSeg with undo; the segment to edit
    // on when the line is laid out anew on another system, else null.
    LineSegment* rebaseAnchor(Grip grip, Segment* newSeg);
    void rebaseAnchors(EditData& ed, Grip grip);
    static QPointF deltaRebaseLeft(const Segment* oldSeg, const Segment* newSeg);
    static QPointF deltaRebaseRight(const Segment* oldSeg, const Segment* newSeg, int staffIdx);
    static Fraction lastSegmentEndTick(const Segment* seg, const Spanner* s);

private:
    QPointF leftAnchorPosition(double y) const;
    QPointF rightAnchorPosition(double y) const;
    // The end tick's anchor segment: the last segment before the line's end.
    Segment* endAnchorSegment() const;
    void unstyleOffset();
    bool moveStartEndKey(EditData& ed);
};

// A spanner drawn as a line: hairpins, ottavas, pedals, voltas, text
// lines, trills and the other lines. It holds the look of the line (width,
// pen style, colour, dashes, whether its end may slope) and lays its
// segments out on the systems it crosses.
class SLine : public Spanner
{
public:
    SLine(Score* s, ElementFlags f = ElementFlag::NOTHING);
    SLine(const SLine&) = default;
    SLine& operator=(const SLine&) = delete;

    double lineWidth() const { return _lineWidth; }
    void setLineWidth(double v) { _lineWidth = v; }
    QColor lineColor() const { return _lineColor; }
    void setLineColor(const QColor& c) { _lineColor = c; }
    Qt::PenStyle lineStyle() const { return Qt::PenStyle(_lineStyle); }
    void setLineStyle(Qt::PenStyle s) { _lineStyle = s; }
    double dashLineLen() const { return _dashLineLen; }
    void setDashLineLen(double v) { _dashLineLen = v; }
    double dashGapLen() const { return _dashGapLen; }
    void setDashGapLen(double v) { _dashGapLen = v; }
    bool diagonal() const { return _diagonal; }
    void setDiagonal(bool v) { _diagonal = v; }

    virtual LineSegment* createLineSegment() = 0;
    // The start or end of the line in the coordinates of the system it
    // lies on (out: that system, or null).
    virtual QPointF linePos(Grip grip, System** system) const;

    // Gives the line one straight segment of length len (palettes).
    void setLen(double len);
    const QRectF& bbox() const override;
    using Element::bbox;

    SpannerSegment* layoutSystem(System* system) override;
    void layout() override;

    void write(XmlWriter& xml) const override;
    void read(XmlReader& e) override;
    void writeProperties(XmlWriter& xml) const override;
    bool readProperties(XmlReader& e) override;

    QVariant getProperty(Pid id) const override;
    bool setProperty(Pid id, const QVariant& v) override;
    QVariant propertyDefault(Pid id) const override;

private:
    QPointF segmentAnchorEndPos(const Element* e, double sp) const;
    QPointF measureLinePos(Grip grip, System** system) const;

    double _lineWidth = 0.0;
    QColor _lineColor;
    int _lineStyle = Qt::SolidLine;
    double _dashLineLen = 5.0;
    double _dashGapLen = 5.0;
    bool _diagonal = false;
};

}  // namespace Cv

#endif
