#ifndef CV_TEST_SVGCHECK_H
#define CV_TEST_SVGCHECK_H

// Checks of written SVG documents by peers: Python's XML reader and
// xmllint with the schema of the documents the SVG device writes. Also the
// drawn shapes of any SVG document (ours, or a PDF page turned into SVG by
// poppler) with their boxes, and the staves found among them.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QPointF>
#include <QPolygonF>
#include <QProcess>
#include <QRectF>
#include <QRegularExpression>
#include <QString>

#include "canzo/pagescores.h"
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

// One drawn element of an SVG document: its points with every transform
// applied, multiplied by the scale given to svgShapes.
struct SvgShape {
    QString tag;
    QString cls;   // the score element's type name; empty in other writers' documents
    bool filled = false;
    bool stroked = false;
    QList<QPointF> points;
    QRectF box;
    QString fill;        // as written; empty for the default black
    QList<QRectF> parts; // the box of each outline of a path: a glyph of a text, a ring of a letter
    QList<QPolygonF> lines; // a stroked path, a slur's or tie's outline or a polyline as drawn, curves in short
                            // straight steps
    QList<QPolygonF> outlines; // the outlines of a glyph (a note head, an accidental, a symbol) or of a
                               // tremolo's slashes as drawn, curves in short straight steps

    bool white() const { return fill == "#ffffff" || fill == "white"; }

    // A straight line of two points.
    bool isLine() const { return tag != "use" && points.size() == 2; }
    bool isHorizontalLine() const { return isLine() && std::abs(points[0].y() - points[1].y()) < 0.01; }
    bool isVerticalLine() const { return isLine() && std::abs(points[0].x() - points[1].x()) < 0.01; }
    // A filled shape of four corners: a rectangle or a slanted beam.
    bool isQuad() const { return tag != "use" && filled && points.size() == 4; }
    double centreY() const { return box.center().y(); }
};

// The shapes of one document as the reader below prints them.
inline QList<SvgShape> svgShapesOfJson(const QString& json)
{
    QList<SvgShape> shapes;
    for (const QJsonValue& v : QJsonDocument::fromJson(json.toUtf8()).array()) {
        SvgShape s;
        s.tag = v["tag"].toString();
        s.cls = v["class"].toString();
        s.filled = v["filled"].toBool();
        s.stroked = v["stroked"].toBool();
        s.fill = v["fill"].toString();
        for (const QJsonValue& p : v["points"].toArray()) {
            s.points.append(QPointF(p[0].toDouble(), p[1].toDouble()));
        }
        for (const QJsonValue& part : v["parts"].toArray()) {
            QPolygonF outline;
            for (const QJsonValue& p : part.toArray()) {
                outline.append(QPointF(p[0].toDouble(), p[1].toDouble()));
            }
            s.parts.append(outline.boundingRect());
        }
        for (const QJsonValue& line : v["lines"].toArray()) {
            QPolygonF drawn;
            for (const QJsonValue& p : line.toArray()) {
                drawn.append(QPointF(p[0].toDouble(), p[1].toDouble()));
            }
            s.lines.append(drawn);
        }
        for (const QJsonValue& outline : v["outlines"].toArray()) {
            QPolygonF drawn;
            for (const QJsonValue& p : outline.toArray()) {
                drawn.append(QPointF(p[0].toDouble(), p[1].toDouble()));
            }
            s.outlines.append(drawn);
        }
        if (s.points.isEmpty()) {
            continue;
        }
        double x1 = s.points[0].x();
        double x2 = x1;
        double y1 = s.points[0].y();
        double y2 = y1;
        for (const QPointF& p : s.points) {
            x1 = std::min(x1, p.x());
            x2 = std::max(x2, p.x());
            y1 = std::min(y1, p.y());
            y2 = std::max(y2, p.y());
        }
        s.box = QRectF(QPointF(x1, y1), QPointF(x2, y2));
        shapes.append(s);
    }
    return shapes;
}

// Every drawn element of each SVG document, glyphs placed by <use> as one
// shape each; coordinates × scale (5 turns PDF points into page units). One
// reader reads them all.
inline QList<QList<SvgShape>> svgShapesOfFiles(const QStringList& paths, double scale = 1.0)
{
    static const char* script = R"(
import json, re, sys, xml.etree.ElementTree as ET
SVG = '{http://www.w3.org/2000/svg}'
XL = '{http://www.w3.org/1999/xlink}href'
scale = float(sys.argv[1])
# the classes whose glyphs (and a tremolo's slashes) are read with their outlines
GLYPHS = ('Accidental', 'Note', 'Symbol', 'Tremolo')

def mul(a, b):
    return (a[0]*b[0] + a[2]*b[1], a[1]*b[0] + a[3]*b[1], a[0]*b[2] + a[2]*b[3], a[1]*b[2] + a[3]*b[3],
            a[0]*b[4] + a[2]*b[5] + a[4], a[1]*b[4] + a[3]*b[5] + a[5])

def parse_transform(t):
    m = (1, 0, 0, 1, 0, 0)
    for name, args in re.findall(r'(\w+)\s*\(([^)]*)\)', t or ''):
        v = [float(x) for x in re.split(r'[\s,]+', args.strip()) if x]
        if name == 'matrix':
            n = tuple(v)
        elif name == 'translate':
            n = (1, 0, 0, 1, v[0], v[1] if len(v) > 1 else 0)
        elif name == 'scale':
            n = (v[0], 0, 0, v[1] if len(v) > 1 else v[0], 0, 0)
        else:
            continue
        m = mul(m, n)
    return m

def apply(m, p):
    return (m[0]*p[0] + m[2]*p[1] + m[4], m[1]*p[0] + m[3]*p[1] + m[5])

def path_commands(d):
    # each command of a path's data: its letter, whether relative, its numbers
    for cmd, args in re.findall(r'([MLCHVZQSmlchvzqs])([^MLCHVZQSmlchvzqs]*)', d):
        yield cmd.upper(), cmd.islower(), [float(x) for x in re.findall(r'-?[0-9.]+(?:e-?[0-9]+)?', args)]

def path_points(d):
    subpaths, cur, start = [], (0.0, 0.0), (0.0, 0.0)
    for c, rel, v in path_commands(d):
        if c == 'Z':
            cur = start
            continue
        if c == 'M':
            subpaths.append([])
        elif not subpaths:
            subpaths.append([cur])
        pts = subpaths[-1]
        if c in 'HV':
            for x in v:
                cur = ((cur[0] + x if rel else x), cur[1]) if c == 'H' else (cur[0], (cur[1] + x if rel else x))
                pts.append(cur)
            continue
        base = cur
        for i in range(0, len(v) - 1, 2):
            p = (v[i] + base[0], v[i + 1] + base[1]) if rel else (v[i], v[i + 1])
            pts.append(p)
            if c in 'ML' and rel:
                base = p
            if c == 'M' and i == 0:
                start = p
        if pts:
            cur = pts[-1]
    out = []
    for pts in subpaths:
        if len(pts) > 2 and abs(pts[-1][0] - pts[0][0]) < 1e-6 and abs(pts[-1][1] - pts[0][1]) < 1e-6:
            pts = pts[:-1]
        if len(pts) > 1:
            out.append(pts)
    return out

def path_lines(d):
    # the path as drawn: curves followed in small straight steps
    lines, cur, start = [], (0.0, 0.0), (0.0, 0.0)
    for c, rel, v in path_commands(d):
        if c == 'Z':
            if lines:
                lines[-1].append(start)
            cur = start
            continue
        if c in 'HV':
            for x in v:
                cur = ((cur[0] + x if rel else x), cur[1]) if c == 'H' else (cur[0], (cur[1] + x if rel else x))
                lines[-1].append(cur)
            continue
        n = {'M': 1, 'L': 1, 'C': 3, 'S': 2, 'Q': 2}[c]
        pts = [(v[i], v[i + 1]) for i in range(0, len(v) - 1, 2)]
        for k in range(0, len(pts) - n + 1, n):
            group = [((p[0] + cur[0], p[1] + cur[1]) if rel else p) for p in pts[k:k + n]]
            if c == 'M' and k == 0:
                lines.append([group[0]])
                start = group[0]
            elif c in 'ML':
                if not lines:
                    lines.append([cur])
                lines[-1].append(group[0])
            else:
                if c == 'S':
                    group = [cur] + group
                ctrl = [cur] + group
                for i in range(1, 17):
                    t = i / 16.0
                    if len(ctrl) == 4:
                        w = ((1 - t) ** 3, 3 * t * (1 - t) ** 2, 3 * t * t * (1 - t), t ** 3)
                    else:
                        w = ((1 - t) ** 2, 2 * t * (1 - t), t * t)
                    lines[-1].append((sum(a * q[0] for a, q in zip(w, ctrl)), sum(a * q[1] for a, q in zip(w, ctrl))))
            cur = group[-1]
    return [l for l in lines if len(l) > 1]

def styled(e, name, inherited):
    for item in (e.get('style') or '').split(';'):
        k, _, v = item.partition(':')
        if k.strip() == name:
            return v.strip()
    return e.get(name, inherited)

out = []
def walk(e, m, fill, stroke, cls):
    tag = e.tag[len(SVG):] if e.tag.startswith(SVG) else e.tag
    if tag in ('defs', 'clipPath', 'mask', 'symbol', 'title', 'desc', 'style'):
        return
    m = mul(m, parse_transform(e.get('transform')))
    fill = styled(e, 'fill', fill)
    stroke = styled(e, 'stroke', stroke)
    cls = e.get('class', cls)
    pts = None
    parts = None
    lines = []
    outlines = []
    if tag == 'path':
        parts = path_points(e.get('d', ''))
        pts = [p for part in parts for p in part]
        if stroke not in (None, 'none') or cls in ('SlurSegment', 'TieSegment'):
            lines = path_lines(e.get('d', ''))
        elif cls in GLYPHS and fill != 'none':
            outlines = path_lines(e.get('d', ''))
    elif tag in ('polyline', 'polygon'):
        v = [float(x) for x in re.split(r'[\s,]+', e.get('points', '').strip()) if x]
        pts = list(zip(v[0::2], v[1::2]))
        lines = [pts + pts[:1] if tag == 'polygon' else pts]
    elif tag in ('rect', 'image'):
        x, y = float(e.get('x', 0)), float(e.get('y', 0))
        w, h = float(e.get('width', 0)), float(e.get('height', 0))
        pts = [(x, y), (x + w, y), (x + w, y + h), (x, y + h)]
    elif tag == 'use':
        ref = ids.get((e.get(XL) or e.get('href') or '')[1:])
        if ref is not None:
            mm = mul(m, (1, 0, 0, 1, float(e.get('x', 0)), float(e.get('y', 0))))
            n = len(out)
            for child in (list(ref) or [ref]):
                walk(child, mm, fill, stroke, cls)
            if len(out) > n + 1:
                merged = [p for s in out[n:] for p in s['points']]
                pieces = [q for s in out[n:] for q in s['parts']]
                drawn = [q for s in out[n:] for q in s.get('outlines', [])]
                del out[n:]
                out.append({'tag': 'use', 'class': cls or '', 'filled': True, 'stroked': False, 'fill': fill or '',
                            'points': merged, 'parts': pieces, 'outlines': drawn})
            elif len(out) == n + 1:
                out[n]['tag'] = 'use'
        return
    if pts is not None:
        if pts:
            moved = lambda ps: [[q * scale for q in apply(m, p)] for p in ps]
            out.append({'tag': tag, 'class': cls or '', 'filled': tag != 'polyline' and fill != 'none',
                        'stroked': stroke not in (None, 'none'), 'fill': fill or '',
                        'points': moved(pts), 'parts': [moved(part) for part in (parts or [pts])],
                        'lines': [moved(l) for l in lines], 'outlines': [moved(l) for l in outlines]})
        return
    for child in e:
        walk(child, m, fill, stroke, cls)

# one line of shapes per document
for path in sys.argv[2:]:
    root = ET.parse(path).getroot()
    ids = {e.get('id'): e for e in root.iter() if e.get('id')}
    out = []
    walk(root, (1, 0, 0, 1, 0, 0), None, None, None)
    print(json.dumps(out))
)";
    QList<QList<SvgShape>> documents;
    if (paths.isEmpty()) {
        return documents;
    }
    const QString out = toolOutput("/usr/bin/python3", QStringList { "-c", script, QString::number(scale) } + paths);
    const QStringList lines = out.split('\n', Qt::SkipEmptyParts);
    for (int k = 0; k < paths.size(); ++k) {
        documents.append(svgShapesOfJson(lines.value(k)));
    }
    return documents;
}

inline QList<SvgShape> svgShapes(const QString& path, double scale = 1.0)
{
    return svgShapesOfFiles({ path }, scale).value(0);
}

inline QList<SvgShape> shapesWhere(const QList<SvgShape>& shapes, const std::function<bool(const SvgShape&)>& keep)
{
    QList<SvgShape> found;
    for (const SvgShape& s : shapes) {
        if (keep(s)) {
            found.append(s);
        }
    }
    return found;
}

inline QList<SvgShape> shapesOfClass(const QList<SvgShape>& shapes, const QString& cls)
{
    return shapesWhere(shapes, [&cls](const SvgShape& s) { return s.cls == cls; });
}

// Where a staff's five lines run: from the top line to the bottom one.
struct StaffBand {
    double top = 0.0;
    double bottom = 0.0;
    double left = 0.0;
    double right = 0.0;

    bool holdsY(double y, double margin = 0.0) const { return y >= top - margin && y <= bottom + margin; }
};

// The staves among horizontal lines at least `minLength` long: lines at one
// y that meet are joined, then every run of five lines one `sp` apart over a
// common stretch is a staff. Top to bottom.
inline QList<StaffBand> staffBands(const QList<SvgShape>& shapes, double sp, double minLength)
{
    struct Run {
        double y, x1, x2;
    };
    std::vector<Run> runs;
    for (const SvgShape& s : shapes) {
        if (s.isHorizontalLine()) {
            runs.push_back({ s.points[0].y(), s.box.left(), s.box.right() });
        }
    }
    std::sort(runs.begin(), runs.end(), [](const Run& a, const Run& b) { return a.y < b.y || (a.y == b.y && a.x1 < b.x1); });
    std::vector<Run> joined;
    for (const Run& r : runs) {
        if (!joined.empty() && std::abs(joined.back().y - r.y) < 0.05 && r.x1 <= joined.back().x2 + 0.5 * sp) {
            joined.back().x2 = std::max(joined.back().x2, r.x2);
        } else {
            joined.push_back(r);
        }
    }
    joined.erase(std::remove_if(joined.begin(), joined.end(), [minLength](const Run& r) { return r.x2 - r.x1 < minLength; }),
                 joined.end());
    QList<StaffBand> bands;
    std::vector<Run> staff;
    for (const Run& r : joined) {
        if (!staff.empty() && (std::abs(r.y - staff.back().y - sp) > 0.1 * sp || r.x1 > staff.back().x2
                               || r.x2 < staff.back().x1)) {
            staff.clear();
        }
        staff.push_back(r);
        if (staff.size() == 5) {
            bands.append({ staff.front().y, staff.back().y, staff.front().x1, staff.front().x2 });
            staff.clear();
        }
    }
    return bands;
}

// The staff whose lines a shape crosses from the top line to the bottom one
// (within tolerance), as bar lines of a staff do, or from the top line on to
// the next staff's top line, as a bar line joined to the staff below does;
// -1 when none.
inline int staffSpanned(const QList<StaffBand>& bands, const QRectF& box, double tolerance)
{
    for (int i = 0; i < bands.size(); ++i) {
        const bool down = std::abs(box.bottom() - bands[i].bottom) <= tolerance
                          || (i + 1 < bands.size() && std::abs(box.bottom() - bands[i + 1].top) <= tolerance);
        if (std::abs(box.top() - bands[i].top) <= tolerance && down && box.right() >= bands[i].left
            && box.left() <= bands[i].right) {
            return i;
        }
    }
    return -1;
}

// The staff whose lines hold the shape's middle; -1 when none.
inline int staffHolding(const QList<StaffBand>& bands, const QRectF& box)
{
    for (int i = 0; i < bands.size(); ++i) {
        if (bands[i].holdsY(box.center().y()) && box.right() >= bands[i].left && box.left() <= bands[i].right) {
            return i;
        }
    }
    return -1;
}

// How many of the stems (vertical lines) standing under a beam's box end in
// it: a beam drawn where it belongs catches the ends of all its stems.
inline int stemEndsInBeam(const SvgShape& beam, const QList<SvgShape>& stems, double tolerance)
{
    int n = 0;
    for (const SvgShape& s : stems) {
        const double x = s.points[0].x();
        if (x < beam.box.left() - tolerance || x > beam.box.right() + tolerance) {
            continue;
        }
        for (const QPointF& end : s.points) {
            if (end.y() >= beam.box.top() - tolerance && end.y() <= beam.box.bottom() + tolerance) {
                ++n;
                break;
            }
        }
    }
    return n;
}

// A glyph of a font: placed by <use> in poppler's documents, an outline of
// many points in ours.
inline bool isGlyph(const SvgShape& s)
{
    return s.tag == "use" || (s.tag == "path" && s.points.size() > 4);
}

// The brace of two staves: exactly one shape taller than a staff stands left
// of the staves, beside them, reaching from the top line of the upper staff
// to the bottom line of the lower one. cls, when given, is the class it must have.
inline void expectBraceBeside(const QList<SvgShape>& shapes, const StaffBand& upper, const StaffBand& lower, double sp,
                              const QString& cls = QString())
{
    const QList<SvgShape> found = shapesWhere(shapes, [&](const SvgShape& s) {
        return s.box.right() < upper.left && s.box.left() > upper.left - 4.0 * sp && s.box.height() > 4.0 * sp
               && s.box.top() < lower.bottom && s.box.bottom() > upper.top;
    });
    ASSERT_EQ(found.size(), 1) << "tall shapes beside the staves at x " << upper.left;
    EXPECT_TRUE(cls.isEmpty() || found.front().cls == cls) << qPrintable(found.front().cls);
    const QRectF b = found.front().box;
    EXPECT_NEAR(b.top(), upper.top, 0.5 * sp);
    EXPECT_NEAR(b.bottom(), lower.bottom, 0.5 * sp);
    EXPECT_GT(b.right(), upper.left - 2.0 * sp);
    EXPECT_GT(b.width(), 0.5 * sp);
    EXPECT_LT(b.width(), 3.0 * sp);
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

}  // namespace CvTest

#endif
