#ifndef CV_TEST_SVGCHECK_H
#define CV_TEST_SVGCHECK_H

// Checks of written SVG documents by peers: Python's XML reader and
// xmllint with the schema of the documents the SVG device writes; where
// shapes land on a page, in our SVG or in a PDF turned into SVG by poppler.

#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include <algorithm>
#include <cmath>

#include "pagescores.h"
#include "testutil.h"

namespace CvTest {

// What Python's XML reader finds in an SVG document: the title, the viewBox
// and per drawn element its tag, class, fill and coordinates.
inline QJsonObject parseSvg(const QString& path)
{
    static const char* script = R"(
import json, sys, xml.etree.ElementTree as ET
svg = '{http://www.w3.org/2000/svg}'
root = ET.parse(sys.argv[1]).getroot()
out = {'root': root.tag, 'title': root.findtext(svg + 'title'), 'viewBox': root.get('viewBox'), 'elements': []}
for e in root:
    tag = e.tag[len(svg):]
    if tag in ('title', 'desc'):
        continue
    out['elements'].append({'tag': tag, 'class': e.get('class'), 'fill': e.get('fill') or '',
                            'coords': e.get('points') or e.get('d') or ''})
print(json.dumps(out))
)";
    return QJsonDocument::fromJson(toolOutput("/usr/bin/python3", { "-c", script, path }).toUtf8()).object();
}

// xmllint's complaints against the schema; empty when the file is valid.
inline QString schemaErrors(const QString& path)
{
    QProcess p;
    p.start("xmllint", QStringList { "--noout", "--relaxng", CvTest::dataPath("svgpage.rng"), path });
    EXPECT_TRUE(p.waitForFinished(60000));
    return p.exitCode() == 0 ? QString() : QString::fromUtf8(p.readAllStandardError());
}

// The x and y numbers of a points or path data text.
inline QList<QPointF> coordinates(const QString& text)
{
    QList<QPointF> points;
    QString cleaned = text;
    cleaned.replace(QRegularExpression("[MLC]"), "");
    for (const QString& pair : cleaned.split(' ', Qt::SkipEmptyParts)) {
        const QStringList xy = pair.split(',');
        points.append(QPointF(xy.value(0).toDouble(), xy.value(1).toDouble()));
    }
    return points;
}

// One drawn shape of an SVG document: the class of its element (empty in
// documents of other programs), the box of its points on the page (curve
// control points included), and whether it holds curves.
struct DrawnShape {
    QString cls;
    QRectF box;
    bool curved = false;
};

// Every path, polyline, line, rect and glyph use of an SVG document, with the
// transforms of the element and its groups applied.
inline QList<DrawnShape> drawnShapes(const QString& path)
{
    static const char* script = R"(
import json, re, sys, xml.etree.ElementTree as ET
svg = '{http://www.w3.org/2000/svg}'
xlink = '{http://www.w3.org/1999/xlink}'
root = ET.parse(sys.argv[1]).getroot()
ids = {e.get('id'): e for e in root.iter() if e.get('id')}
def mul(a, b):
    return (a[0]*b[0] + a[2]*b[1], a[1]*b[0] + a[3]*b[1], a[0]*b[2] + a[2]*b[3], a[1]*b[2] + a[3]*b[3],
            a[0]*b[4] + a[2]*b[5] + a[4], a[1]*b[4] + a[3]*b[5] + a[5])
def parse(t):
    m = (1, 0, 0, 1, 0, 0)
    for name, args in re.findall(r'(\w+)\s*\(([^)]*)\)', t or ''):
        v = [float(x) for x in re.split(r'[\s,]+', args.strip()) if x]
        if name == 'matrix':
            m = mul(m, tuple(v))
        elif name == 'translate':
            m = mul(m, (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0))
        elif name == 'scale':
            m = mul(m, (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0))
    return m
def pathPoints(d):
    pts, curved = [], False
    tokens = re.findall(r'[A-Za-z]|-?[\d.]+(?:e-?\d+)?', d)
    nums = [float(t) for t in tokens if not t.isalpha()]
    curved = any(t in ('C', 'Q', 'c', 'q') for t in tokens)
    for i in range(0, len(nums) - 1, 2):
        pts.append((nums[i], nums[i + 1]))
    return pts, curved
out = []
def walk(e, m, cls):
    tag = e.tag[len(svg):] if e.tag.startswith(svg) else e.tag
    if tag in ('defs', 'symbol', 'clipPath', 'mask', 'title', 'desc'):
        return
    m = mul(m, parse(e.get('transform')))
    cls = e.get('class') or cls
    pts, curved = [], False
    if tag == 'path':
        pts, curved = pathPoints(e.get('d') or '')
    elif tag in ('polyline', 'polygon'):
        pts, curved = pathPoints(e.get('points') or '')
    elif tag == 'line':
        pts = [(float(e.get('x1', 0)), float(e.get('y1', 0))), (float(e.get('x2', 0)), float(e.get('y2', 0)))]
    elif tag == 'rect':
        x, y = float(e.get('x', 0)), float(e.get('y', 0))
        pts = [(x, y), (x + float(e.get('width', 0)), y + float(e.get('height', 0)))]
    elif tag == 'use':
        ref = ids.get((e.get(xlink + 'href') or e.get('href') or '').lstrip('#'))
        if ref is not None:
            um = mul(m, (1, 0, 0, 1, float(e.get('x', 0)), float(e.get('y', 0))))
            for c in ref.iter():
                if c.tag == svg + 'path':
                    p, cv = pathPoints(c.get('d') or '')
                    cm = mul(um, parse(c.get('transform')))
                    emit([(cm[0]*x + cm[2]*y + cm[4], cm[1]*x + cm[3]*y + cm[5]) for x, y in p], cv, cls)
        return
    if pts:
        emit([(m[0]*x + m[2]*y + m[4], m[1]*x + m[3]*y + m[5]) for x, y in pts], curved, cls)
    for c in e:
        walk(c, m, cls)
def emit(pts, curved, cls):
    if not pts:
        return
    xs = [p[0] for p in pts]
    ys = [p[1] for p in pts]
    out.append({'class': cls or '', 'x': min(xs), 'y': min(ys), 'w': max(xs) - min(xs), 'h': max(ys) - min(ys),
                'curved': curved})
walk(root, (1, 0, 0, 1, 0, 0), '')
print(json.dumps(out))
)";
    QList<DrawnShape> shapes;
    const QJsonDocument doc = QJsonDocument::fromJson(toolOutput("/usr/bin/python3", { "-c", script, path }).toUtf8());
    for (const QJsonValue& v : doc.array()) {
        const QJsonObject o = v.toObject();
        shapes.append({ o["class"].toString(),
                        QRectF(o["x"].toDouble(), o["y"].toDouble(), o["w"].toDouble(), o["h"].toDouble()),
                        o["curved"].toBool() });
    }
    return shapes;
}

// The staves of a page from its staff lines: level lines longer than minLength,
// five evenly spaced a staff; each staff as the box from its top line to its
// bottom line, top to bottom, staves side by side on one line kept apart.
inline QList<QRectF> stavesOf(const QList<DrawnShape>& shapes, double minLength)
{
    QList<QRectF> lines;
    for (const DrawnShape& s : shapes) {
        if (s.box.width() >= minLength && s.box.height() < 0.01 * s.box.width() && !s.curved) {
            lines.append(s.box);
        }
    }
    std::sort(lines.begin(), lines.end(), [](const QRectF& a, const QRectF& b) {
        return std::abs(a.center().y() - b.center().y()) > 0.01 ? a.center().y() < b.center().y() : a.left() < b.left();
    });
    // a line drawn in pieces is one line
    QList<QRectF> merged;
    for (const QRectF& l : lines) {
        if (!merged.isEmpty() && std::abs(merged.back().center().y() - l.center().y()) < 0.01) {
            merged.back() |= l;
        } else {
            merged.append(l);
        }
    }
    QList<QRectF> staves;
    for (int i = 0; i + 4 < merged.size();) {
        const double d = merged[i + 1].center().y() - merged[i].center().y();
        bool even = d > 0.0;
        for (int k = 1; even && k < 5; ++k) {
            even = std::abs(merged[i + k].center().y() - merged[i + k - 1].center().y() - d) < 0.05 * d
                   && std::abs(merged[i + k].left() - merged[i].left()) < d;
        }
        if (!even) {
            ++i;
            continue;
        }
        staves.append(QRectF(QPointF(merged[i].left(), merged[i].center().y()),
                             QPointF(merged[i].right(), merged[i + 4].center().y())));
        i += 5;
    }
    return staves;
}

// The brace of two staves, checked on the shapes of a page: exactly one tall
// shape stands left of the staves and beside them, reaching from the top line of
// the upper staff to the bottom line of the lower one. cls, when given, is the
// class the shape must have.
inline void expectBraceBeside(const QList<DrawnShape>& shapes, const QRectF& upper, const QRectF& lower,
                              const QString& cls = QString())
{
    const double space = upper.height() / 4.0;
    QList<QRectF> found;
    for (const DrawnShape& s : shapes) {
        if (s.box.right() < upper.left() && s.box.left() > upper.left() - 4.0 * space
            && s.box.height() > upper.height() && s.box.top() < lower.bottom() && s.box.bottom() > upper.top()) {
            EXPECT_TRUE(cls.isEmpty() || s.cls == cls) << qPrintable(s.cls);
            found.append(s.box);
        }
    }
    ASSERT_EQ(found.size(), 1) << "tall shapes beside the staves at x " << upper.left();
    const QRectF b = found.front();
    EXPECT_NEAR(b.top(), upper.top(), 0.5 * space);
    EXPECT_NEAR(b.bottom(), lower.bottom(), 0.5 * space);
    EXPECT_GT(b.right(), upper.left() - 2.0 * space);
    EXPECT_GT(b.width(), 0.5 * space);
    EXPECT_LT(b.width(), 3.0 * space);
}

// A piano (two staves under a brace) over a violin and a viola under a
// bracket, two measures of whole notes in one repeat; no instrument names.
inline QString braceScoreXml()
{
    auto part = [](int staves, int bracketType) {
        QString s = "<Part>";
        for (int i = 1; i <= staves; ++i) {
            s += QString("<Staff id=\"%1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>").arg(i);
            if (i == 1 && bracketType >= 0) {
                s += QString("<bracket type=\"%1\" span=\"2\" level=\"0\"/>").arg(bracketType);
            }
            s += "</Staff>";
        }
        return s + "<Instrument><Channel><program value=\"0\"/></Channel></Instrument></Part>\n";
    };
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    s += part(2, 1) + part(1, 0) + part(1, -1);
    for (int st = 1; st <= 4; ++st) {
        s += QString("<Staff id=\"%1\">").arg(st);
        s += "<Measure><startRepeat/><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>"
             "<Chord><durationType>whole</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>"
             "</voice></Measure>";
        s += "<Measure><endRepeat>2</endRepeat><voice>"
             "<Chord><durationType>whole</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>"
             "</voice></Measure>";
        s += "</Staff>\n";
    }
    return s + "</Score>\n</cantoVia>\n";
}

}  // namespace CvTest

#endif
