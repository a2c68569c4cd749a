/*
 * Painting on a RecordingDevice ends up in the LineRecorder it holds, whose draw overrides map
 * each primitive through the current transform and append it to a public vector for its kind. Pen
 * and transform arrive separately through updateState, so a primitive is recorded with the state
 * last announced before it. The vectors are not cleared by begin or end: several painters on one
 * device add to the same recording.
 */
#ifndef CV_TEST_PAINTRECORDER_H
#define CV_TEST_PAINTRECORDER_H

// A paint device whose engine keeps what is drawn on it: lines with the pen
// width of each, ellipses, rectangles, polygons, paths, the target boxes of
// pixmaps and texts, in device coordinates.

#include <vector>

#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QTextItem>

namespace CvTest {

class LineRecorder : public QPaintEngine
{
public:
    struct Line {
        QLineF line;
        double width;
    };
    struct Text {
        QPointF pos;
        QString text;
        QFont font;
    };

    // Because transforms are among the features claimed, QPainter passes untransformed coordinates
    // and leaves the mapping to the draw methods here.
    LineRecorder() : QPaintEngine(QPaintEngine::AllFeatures) {}
    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    void updateState(const QPaintEngineState& s) override
    {
        // The flags mark what changed since the last update; the other member keeps its earlier
        // value.
        if (s.state() & QPaintEngine::DirtyPen) {
            _pen = s.pen();
        }
        if (s.state() & QPaintEngine::DirtyTransform) {
            _transform = s.transform();
        }
    }
    void drawLines(const QLineF* lines, int n) override
    {
        for (int i = 0; i < n; ++i) {
            recorded.push_back({ _transform.map(lines[i]), _pen.widthF() });
        }
    }
    // mapRect gives an upright bounding box, so under a rotation this is the box around the turned
    // rectangle.
    void drawEllipse(const QRectF& r) override { ellipses.push_back(_transform.mapRect(r)); }
    void drawRects(const QRectF* r, int n) override
    {
        for (int i = 0; i < n; ++i) {
            rects.push_back(_transform.mapRect(r[i]));
        }
    }
    void drawPixmap(const QRectF& r, const QPixmap&, const QRectF&) override
    {
        pixmaps.push_back(_transform.mapRect(r));
    }
    void drawPath(const QPainterPath& path) override { paths.push_back(_transform.map(path)); }
    void drawPolygon(const QPointF* points, int n, PolygonDrawMode) override
    {
        polygons.push_back(_transform.map(QPolygonF(QVector<QPointF>(points, points + n))));
    }
    void drawTextItem(const QPointF& p, const QTextItem& t) override
    {
        texts.push_back({ _transform.map(p), t.text(), t.font() });
    }
    Type type() const override { return QPaintEngine::User; }

    std::vector<Line> recorded;
    std::vector<QRectF> ellipses;
    std::vector<QRectF> rects;
    std::vector<QPolygonF> polygons;
    std::vector<QPainterPath> paths;
    std::vector<QRectF> pixmaps;
    std::vector<Text> texts;

private:
    QPen _pen;
    QTransform _transform;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &engine; }
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
        case PdmHeight:
            return 2000;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return 360;
        case PdmDepth:
            return 32;
        case PdmDevicePixelRatio:
            return 1;
        default:
            return 1000;
        }
    }
    // Mutable because paintEngine() is const yet has to return a pointer through which the painter
    // changes the engine.
    mutable LineRecorder engine;
};

}  // namespace CvTest

#endif
