#ifndef CV_TEST_PAGEMARKS_H
#define CV_TEST_PAGEMARKS_H

// The marks of an exported page read back from its SVG: one per drawn
// shape, with its class, its box on the page and its path's points. Reads
// the program's own SVG and poppler's SVG of a PDF page, whose glyphs are
// symbols placed by use.

#include <QFile>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QRectF>
#include <QRegularExpression>
#include <QString>
#include <QTransform>
#include <QVector>
#include <QXmlStreamReader>

namespace CvTest {

struct PageMark {
    QString cls;              // the class attribute: the element type's name
    QRectF box;               // on the page
    QVector<QPointF> points;  // of the path or polyline, on the page
    bool filled = true;
};

struct PageMarks {
    QSizeF size;              // of the view box
    QList<PageMark> marks;    // in drawing order
};

// The points of path data or a points list: commands and numbers in any
// spacing ("M1,2 L3,4" or "M 1 2 L 3 4"); relative commands are not used
// by either writer.
inline QVector<QPointF> pathPoints(const QString& data)
{
    QVector<QPointF> points;
    static const QRegularExpression number("-?[0-9]*\\.?[0-9]+(?:[eE][-+]?[0-9]+)?");
    QList<double> values;
    auto it = number.globalMatch(data);
    while (it.hasNext()) {
        values.append(it.next().captured().toDouble());
    }
    for (int i = 0; i + 1 < values.size(); i += 2) {
        points.append(QPointF(values[i], values[i + 1]));
    }
    return points;
}

inline QTransform svgTransform(const QString& text)
{
    QTransform t;
    static const QRegularExpression part("(matrix|translate|scale)\\(([^)]*)\\)");
    auto it = part.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        QList<double> v;
        for (const QString& s : m.captured(2).split(QRegularExpression("[ ,]+"), Qt::SkipEmptyParts)) {
            v.append(s.toDouble());
        }
        QTransform step;
        if (m.captured(1) == "matrix" && v.size() == 6) {
            step = QTransform(v[0], v[1], v[2], v[3], v[4], v[5]);
        } else if (m.captured(1) == "translate" && !v.isEmpty()) {
            step = QTransform::fromTranslate(v[0], v.value(1));
        } else if (m.captured(1) == "scale" && !v.isEmpty()) {
            step = QTransform::fromScale(v[0], v.size() > 1 ? v[1] : v[0]);
        }
        t = step * t;
    }
    return t;
}

inline QRectF boxOf(const QVector<QPointF>& points)
{
    if (points.isEmpty()) {
        return QRectF();
    }
    double x0 = points[0].x(), x1 = x0, y0 = points[0].y(), y1 = y0;
    for (const QPointF& p : points) {
        x0 = qMin(x0, p.x());
        x1 = qMax(x1, p.x());
        y0 = qMin(y0, p.y());
        y1 = qMax(y1, p.y());
    }
    return QRectF(QPointF(x0, y0), QPointF(x1, y1));
}

// Every path, polyline, polygon and placed glyph of the file, with the
// transforms of the groups around it applied.
inline PageMarks readPageMarks(const QString& path)
{
    PageMarks page;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        return page;
    }
    QXmlStreamReader xml(&f);
    QList<QTransform> stack { QTransform() };
    QHash<QString, QVector<QPointF>> symbols;   // glyph outlines by id
    QString symbolId;
    int hidden = 0;   // depth inside clip paths, masks and patterns
    QList<bool> hiding;
    while (!xml.atEnd()) {
        xml.readNext();
        if (xml.isEndElement()) {
            if (xml.name() == QLatin1String("symbol")) {
                symbolId.clear();
            }
            stack.removeLast();
            hidden -= hiding.takeLast() ? 1 : 0;
            continue;
        }
        if (!xml.isStartElement()) {
            continue;
        }
        const QXmlStreamAttributes a = xml.attributes();
        const QTransform t = svgTransform(a.value("transform").toString()) * stack.last();
        stack.append(t);
        const QStringRef tag = xml.name();
        const bool hides = tag == QLatin1String("clipPath") || tag == QLatin1String("mask")
                           || tag == QLatin1String("pattern");
        hiding.append(hides);
        hidden += hides ? 1 : 0;
        if (hidden > 0) {
            continue;
        }
        if (tag == QLatin1String("svg")) {
            const QStringList v = a.value("viewBox").toString().split(' ', Qt::SkipEmptyParts);
            page.size = QSizeF(v.value(2).toDouble(), v.value(3).toDouble());
        } else if (tag == QLatin1String("symbol")) {
            symbolId = a.value("id").toString();
        } else if (tag == QLatin1String("path") || tag == QLatin1String("polyline")
                   || tag == QLatin1String("polygon")) {
            const QString data = a.hasAttribute("d") ? a.value("d").toString() : a.value("points").toString();
            QVector<QPointF> points = pathPoints(data);
            if (!symbolId.isEmpty()) {
                symbols[symbolId] += points;
                continue;
            }
            if (points.isEmpty()) {
                continue;
            }
            for (QPointF& p : points) {
                p = t.map(p);
            }
            PageMark m;
            m.cls = a.value("class").toString();
            m.points = points;
            m.box = boxOf(points);
            const QString style = a.value("style").toString() + " fill:" + a.value("fill").toString();
            m.filled = !style.contains("fill:none");
            page.marks.append(m);
        } else if (tag == QLatin1String("use")) {
            QString ref = a.value("xlink:href").toString();
            if (ref.isEmpty()) {
                ref = a.value("href").toString();
            }
            const QVector<QPointF> glyph = symbols.value(ref.mid(1));
            if (glyph.isEmpty()) {
                continue;
            }
            const QTransform at = QTransform::fromTranslate(a.value("x").toDouble(), a.value("y").toDouble()) * t;
            PageMark m;
            m.cls = "glyph";
            for (const QPointF& p : glyph) {
                m.points.append(at.map(p));
            }
            m.box = boxOf(m.points);
            page.marks.append(m);
        }
    }
    return page;
}

}  // namespace CvTest

#endif
