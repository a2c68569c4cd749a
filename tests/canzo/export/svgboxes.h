#ifndef CV_TEST_SVGBOXES_H
#define CV_TEST_SVGBOXES_H

// Marks printed over one another on an exported page, found by the boxes of
// the elements its SVG document holds (each shape carries its score
// element's type as class): dynamics over dynamics, lyrics over lyrics,
// bend amounts over bend amounts, glyphs of texts across stems, beams and
// dots, note heads and fret numbers under beams, fingerings on slurs,
// syllables run together; accidentals, note heads and symbols whose glyphs
// meet, fret numbers beside their tablature, marks through a tablature's
// rhythm, tremolo bars over the music of their staves, a tablature's stems
// over it, fret numbers struck through.

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include <QFile>
#include <QList>
#include <QMap>
#include <QPainterPath>
#include <QPainterPathStroker>
#include <QPolygonF>
#include <QRectF>
#include <QString>
#include <QStringList>

#include "cantovia.h"
#include "model/excerpt.h"
#include "model/masterscore.h"
#include "svgcheck.h"

namespace CvTest {

// Two marks printed over one another, with what was drawn where.
struct Collision {
    QString kind;   // "dynamics", "lyrics", "bend amounts", "text over rhythm", "head under beam",
                    // "bend over amount", "bend amount over rhythm", "bracket over number",
                    // "line text touching", "fingering over slur", "lyrics touching"
    QString first;  // class of the one, then of the other
    QString second;
    QRectF a;
    QRectF b;
};

inline QString describe(const Collision& c)
{
    auto box = [](const QRectF& r) {
        return QString("(%1,%2 %3x%4)").arg(r.x(), 0, 'f', 1).arg(r.y(), 0, 'f', 1).arg(r.width(), 0, 'f', 1)
               .arg(r.height(), 0, 'f', 1);
    };
    return QString("%1: %2 %3 meets %4 %5").arg(c.kind, c.first, box(c.a), c.second, box(c.b));
}

// How far two boxes reach into one another along one axis; a line, which has
// no extent across, meets what it runs through.
inline double overlapAlong(double a1, double a2, double b1, double b2)
{
    const double d = std::min(a2, b2) - std::max(a1, b1);
    if (d >= 0.0 && (a2 - a1 <= 0.0 || b2 - b1 <= 0.0)) {
        return std::numeric_limits<double>::infinity();
    }
    return d;
}

// Whether two boxes overlap by more than depth in both directions.
inline bool boxesOverlap(const QRectF& a, const QRectF& b, double depth)
{
    return overlapAlong(a.left(), a.right(), b.left(), b.right()) > depth
           && overlapAlong(a.top(), a.bottom(), b.top(), b.bottom()) > depth;
}

// Whether a box, shrunk by depth on each side, meets a filled outline
// (a beam, which may slant: its own box is wider than the beam).
inline bool boxMeetsOutline(const QRectF& box, const QList<QPointF>& outline, double depth)
{
    const QRectF inner = box.adjusted(depth, depth, -depth, -depth);
    if (inner.width() <= 0.0 || inner.height() <= 0.0) {
        return false;
    }
    QPainterPath p;
    p.addPolygon(QPolygonF(outline.toVector()));
    p.closeSubpath();
    return p.intersects(inner);
}

// The shapes of a page that print black (white ones clear the staff lines
// behind a fret number).
inline QList<SvgShape> inkOfClass(const QList<SvgShape>& shapes, const QStringList& classes)
{
    return shapesWhere(shapes, [&classes](const SvgShape& s) { return classes.contains(s.cls) && !s.white(); });
}

// Each pair of dynamics whose glyphs overlap by more than depth.
inline QList<Collision> dynamicsOverlapping(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> dyn = inkOfClass(shapes, { "Dynamic" });
    for (int i = 0; i < dyn.size(); ++i) {
        for (int j = i + 1; j < dyn.size(); ++j) {
            if (boxesOverlap(dyn[i].box, dyn[j].box, depth)) {
                found.append({ "dynamics", "Dynamic", "Dynamic", dyn[i].box, dyn[j].box });
            }
        }
    }
    return found;
}

// Each pair of syllables of lyrics that overlap by more than depth: two
// lines of lyrics printed in one place.
inline QList<Collision> lyricsOverlapping(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> syllables = inkOfClass(shapes, { "Lyrics" });
    for (int i = 0; i < syllables.size(); ++i) {
        for (int j = i + 1; j < syllables.size(); ++j) {
            if (boxesOverlap(syllables[i].box, syllables[j].box, depth)) {
                found.append({ "lyrics", "Lyrics", "Lyrics", syllables[i].box, syllables[j].box });
            }
        }
    }
    return found;
}

// Each pair of bend amounts (the texts among a bend's shapes: neither its
// curve nor its arrow heads) that overlap by more than depth.
inline QList<Collision> bendAmountsOverlapping(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> amounts = shapesWhere(inkOfClass(shapes, { "Bend" }), [](const SvgShape& s) {
        return s.filled && !s.stroked && s.points.size() > 4;
    });
    for (int i = 0; i < amounts.size(); ++i) {
        for (int j = i + 1; j < amounts.size(); ++j) {
            if (boxesOverlap(amounts[i].box, amounts[j].box, depth)) {
                found.append({ "bend amounts", "Bend", "Bend", amounts[i].box, amounts[j].box });
            }
        }
    }
    return found;
}

// Each glyph of the marks that a stem, a flag, a beam or an augmentation dot
// runs into by more than depth, found as what; glyph by glyph, so a stem
// between two words passes.
inline QList<Collision> glyphsOverRhythm(const QList<SvgShape>& marks, const QList<SvgShape>& shapes,
                                         const QString& what, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> rhythm = inkOfClass(shapes, { "Stem", "Hook", "Beam", "NoteDot" });
    for (const SvgShape& m : marks) {
        for (const QRectF& glyph : m.parts) {
            for (const SvgShape& r : rhythm) {
                const bool meets = r.cls == "Beam" && r.isQuad() ? boxMeetsOutline(glyph, r.points, depth)
                                                                 : boxesOverlap(glyph, r.box, depth);
                if (meets) {
                    found.append({ what, m.cls, r.cls, glyph, r.box });
                    break;
                }
            }
        }
    }
    return found;
}

// Each glyph of a staff, system or note text that a stem, a flag, a beam or
// an augmentation dot runs into by more than depth.
inline QList<Collision> textsOverRhythm(const QList<SvgShape>& shapes, double depth)
{
    return glyphsOverRhythm(inkOfClass(shapes, { "StaffText", "SystemText", "Text" }), shapes, "text over rhythm",
                            depth);
}

// Each note head or fret number that a beam covers by more than depth.
inline QList<Collision> headsUnderBeams(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> heads = inkOfClass(shapes, { "Note" });
    const QList<SvgShape> beams = shapesWhere(inkOfClass(shapes, { "Beam" }), [](const SvgShape& s) {
        return s.isQuad();
    });
    for (const SvgShape& h : heads) {
        for (const SvgShape& b : beams) {
            if (boxMeetsOutline(h.box, b.points, depth)) {
                found.append({ "head under beam", "Note", "Beam", h.box, b.box });
                break;
            }
        }
    }
    return found;
}

// Whether a line drawn as the polyline runs into the box shrunk by depth.
inline bool polylineMeetsBox(const QPolygonF& line, const QRectF& box, double depth)
{
    const QRectF inner = box.adjusted(depth, depth, -depth, -depth);
    if (inner.width() <= 0.0 || inner.height() <= 0.0) {
        return false;
    }
    for (int i = 1; i < line.size(); ++i) {
        // the segment clipped to the box's columns, then its rows
        QPointF a = line[i - 1];
        QPointF b = line[i];
        double t0 = 0.0;
        double t1 = 1.0;
        const double d[2] = { b.x() - a.x(), b.y() - a.y() };
        const double lo[2] = { inner.left() - a.x(), inner.top() - a.y() };
        const double hi[2] = { inner.right() - a.x(), inner.bottom() - a.y() };
        bool out = false;
        for (int k = 0; k < 2 && !out; ++k) {
            if (d[k] == 0.0) {
                out = lo[k] > 0.0 || hi[k] < 0.0;
                continue;
            }
            double u0 = lo[k] / d[k];
            double u1 = hi[k] / d[k];
            if (u0 > u1) {
                std::swap(u0, u1);
            }
            t0 = std::max(t0, u0);
            t1 = std::min(t1, u1);
            out = t0 > t1;
        }
        if (!out) {
            return true;
        }
    }
    return false;
}

// Each glyph of a bend's amount that its own or another bend's curve or
// arrow head runs into by more than depth.
inline QList<Collision> bendLinesOverAmounts(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> bends = inkOfClass(shapes, { "Bend" });
    const QList<SvgShape> amounts = shapesWhere(bends, [](const SvgShape& s) {
        return s.filled && !s.stroked && s.points.size() > 4;
    });
    const QList<SvgShape> lines = shapesWhere(bends, [](const SvgShape& s) {
        return s.stroked || s.points.size() <= 4;
    });
    for (const SvgShape& a : amounts) {
        for (const QRectF& glyph : a.parts) {
            for (const SvgShape& l : lines) {
                const bool meets = l.stroked ? std::any_of(l.lines.begin(), l.lines.end(), [&](const QPolygonF& p) {
                    return polylineMeetsBox(p, glyph, depth);
                }) : boxMeetsOutline(glyph, l.points, depth);
                if (meets) {
                    found.append({ "bend over amount", "Bend", "Bend", glyph, l.box });
                    break;
                }
            }
        }
    }
    return found;
}

// Each glyph of a bend's amount that a stem, a flag, a beam or an
// augmentation dot runs into by more than depth.
inline QList<Collision> bendAmountsOverRhythm(const QList<SvgShape>& shapes, double depth)
{
    const QList<SvgShape> amounts = shapesWhere(inkOfClass(shapes, { "Bend" }), [](const SvgShape& s) {
        return s.filled && !s.stroked && s.points.size() > 4;
    });
    return glyphsOverRhythm(amounts, shapes, "bend amount over rhythm", depth);
}

// Each glyph of a tuplet's number that a tuplet's bracket runs into by more
// than depth.
inline QList<Collision> tupletBracketsOverNumbers(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> brackets = inkOfClass(shapes, { "Tuplet" });
    const QList<SvgShape> numbers = inkOfClass(shapes, { "Text" });
    for (const SvgShape& n : numbers) {
        for (const QRectF& glyph : n.parts) {
            for (const SvgShape& b : brackets) {
                const bool meets = std::any_of(b.lines.begin(), b.lines.end(), [&](const QPolygonF& p) {
                    return polylineMeetsBox(p, glyph, depth);
                });
                if (meets) {
                    found.append({ "bracket over number", "Text", "Tuplet", glyph, b.box });
                    break;
                }
            }
        }
    }
    return found;
}

// Each text of a line (let ring, palm mute, ottava, text line) that runs
// into or touches, closer than gap at its side, an accidental or the text of
// another line.
inline QList<Collision> lineTextsTouching(const QList<SvgShape>& shapes, double gap, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> texts = shapesWhere(
        inkOfClass(shapes, { "LetRingSegment", "PalmMuteSegment", "OttavaSegment", "TextLineSegment" }),
        [](const SvgShape& s) { return s.tag == "path" && s.filled && !s.stroked; });
    const QList<SvgShape> accidentals = inkOfClass(shapes, { "Accidental" });
    auto touches = [gap, depth](const QRectF& a, const QRectF& b) {
        return overlapAlong(a.left() - gap, a.right() + gap, b.left(), b.right()) > 0.0
               && overlapAlong(a.top(), a.bottom(), b.top(), b.bottom()) > depth;
    };
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            if (touches(texts[i].box, texts[j].box)) {
                found.append({ "line text touching", texts[i].cls, texts[j].cls, texts[i].box, texts[j].box });
            }
        }
        for (const SvgShape& a : accidentals) {
            if (touches(texts[i].box, a.box)) {
                found.append({ "line text touching", texts[i].cls, "Accidental", texts[i].box, a.box });
            }
        }
    }
    return found;
}

// Each glyph of a fingering that a slur's curve runs into or passes closer
// than gap.
inline QList<Collision> fingeringsOverSlurs(const QList<SvgShape>& shapes, double gap)
{
    QList<Collision> found;
    const QList<SvgShape> slurs = inkOfClass(shapes, { "SlurSegment" });
    for (const SvgShape& f : inkOfClass(shapes, { "Fingering" })) {
        for (const QRectF& glyph : f.parts) {
            const auto meets = std::find_if(slurs.begin(), slurs.end(), [&](const SvgShape& s) {
                return std::any_of(s.lines.begin(), s.lines.end(), [&](const QPolygonF& p) {
                    return polylineMeetsBox(p, glyph, -gap);
                });
            });
            if (meets != slurs.end()) {
                found.append({ "fingering over slur", "Fingering", "SlurSegment", glyph, meets->box });
                break;
            }
        }
    }
    return found;
}

// Each pair of syllables on one line of lyrics closer side by side than gap:
// two words or syllables run together.
inline QList<Collision> lyricsTouching(const QList<SvgShape>& shapes, double gap)
{
    QList<Collision> found;
    const QList<SvgShape> syllables = inkOfClass(shapes, { "Lyrics" });
    for (int i = 0; i < syllables.size(); ++i) {
        for (int j = i + 1; j < syllables.size(); ++j) {
            const QRectF& a = syllables[i].box;
            const QRectF& b = syllables[j].box;
            const double across = overlapAlong(a.top(), a.bottom(), b.top(), b.bottom());
            if (across > 0.5 * std::min(a.height(), b.height())
                && overlapAlong(a.left() - gap, a.right() + gap, b.left(), b.right()) > 0.0) {
                found.append({ "lyrics touching", "Lyrics", "Lyrics", a, b });
            }
        }
    }
    return found;
}

// Each syllable that a bar line runs over or through: the bar line between
// its ends, less than ten spaces above it or across it. A syllable stands
// within its bar.
inline QList<Collision> lyricsAcrossBarLines(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    const QList<SvgShape> barLines = inkOfClass(shapes, { "BarLine" });
    for (const SvgShape& l : inkOfClass(shapes, { "Lyrics" })) {
        for (const SvgShape& b : barLines) {
            const double x = b.box.center().x();
            if (x > l.box.left() && x < l.box.right() && b.box.top() < l.box.bottom()
                && l.box.top() - b.box.bottom() < 10.0 * sp) {
                found.append({ "lyric across bar line", "Lyrics", "BarLine", l.box, b.box });
                break;
            }
        }
    }
    return found;
}

// Whether glyph meets what shape draws by more than depth: the lines of a
// stroked shape, a slur or a tie, else the outline of each of its parts.
inline bool glyphMeetsShape(const QRectF& glyph, const SvgShape& shape, double depth)
{
    if (!shape.lines.isEmpty()) {
        return std::any_of(shape.lines.begin(), shape.lines.end(),
                           [&](const QPolygonF& p) { return polylineMeetsBox(p, glyph, depth); });
    }
    const QList<QRectF>& parts = shape.parts.isEmpty() ? QList<QRectF> { shape.box } : shape.parts;
    return std::any_of(parts.begin(), parts.end(), [&](const QRectF& r) { return boxesOverlap(glyph, r, depth); });
}

// The box all staves of a page share; empty when it has none.
inline QRectF stavesBox(const QList<SvgShape>& shapes)
{
    QRectF all;
    for (const SvgShape& s : inkOfClass(shapes, { "StaffLines" })) {
        all = all.isNull() ? s.box : all.united(s.box);
    }
    return all;
}

// Each glyph of the page's header (its texts above the staves' middle) that
// any other mark of the page runs into by more than depth.
inline QList<Collision> headerOverMarks(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QRectF staves = stavesBox(shapes);
    if (staves.isNull()) {
        return found;
    }
    const QList<SvgShape> header = shapesWhere(inkOfClass(shapes, { "Page" }), [&staves](const SvgShape& s) {
        return s.box.center().y() < staves.center().y();
    });
    const QList<SvgShape> marks = shapesWhere(shapes, [](const SvgShape& s) { return s.cls != "Page" && !s.white(); });
    for (const SvgShape& h : header) {
        for (const QRectF& glyph : h.parts) {
            const auto hit = std::find_if(marks.begin(), marks.end(),
                                          [&](const SvgShape& m) { return glyphMeetsShape(glyph, m, depth); });
            if (hit != marks.end()) {
                found.append({ "header over mark", "Page", hit->cls, glyph, hit->box });
                break;
            }
        }
    }
    return found;
}

// Each line or text of a line (let ring, palm mute, ottava, ...) that
// reaches past the right end of the page's staves by more than depth. A
// wavy line (trill, vibrato) is a row of whole glyphs from its start: each
// glyph starts before that end.
inline QList<Collision> linesPastTheMargin(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QRectF staves = stavesBox(shapes);
    if (staves.isNull()) {
        return found;
    }
    static const QStringList lineClasses { "LetRingSegment", "PalmMuteSegment", "TextLineSegment", "VibratoSegment",
                                           "OttavaSegment", "TrillSegment", "HairpinSegment", "PedalSegment",
                                           "VoltaSegment" };
    static const QStringList glyphRows { "VibratoSegment", "TrillSegment" };
    for (const SvgShape& l : inkOfClass(shapes, lineClasses)) {
        const double edge = glyphRows.contains(l.cls) ? l.box.left() : l.box.right();
        if (edge > staves.right() + depth) {
            found.append({ "line past the margin", l.cls, "StaffLines", l.box, QRectF(staves.topRight(), QSizeF(0, staves.height())) });
        }
    }
    return found;
}

// The amounts of the page's bends: the texts among their shapes.
inline QList<SvgShape> bendAmounts(const QList<SvgShape>& shapes)
{
    return shapesWhere(inkOfClass(shapes, { "Bend" }),
                       [](const SvgShape& s) { return s.filled && !s.stroked && s.points.size() > 4; });
}

// Each pair of bend amounts side by side on one line closer than a word
// space (a third of their height): two values read as one number.
inline QList<Collision> bendAmountsTouching(const QList<SvgShape>& shapes)
{
    QList<Collision> found;
    const QList<SvgShape> amounts = bendAmounts(shapes);
    for (int i = 0; i < amounts.size(); ++i) {
        for (int j = i + 1; j < amounts.size(); ++j) {
            const QRectF& a = amounts[i].box;
            const QRectF& b = amounts[j].box;
            const double h = std::min(a.height(), b.height());
            const double space = h / 3.0;
            if (overlapAlong(a.top(), a.bottom(), b.top(), b.bottom()) > 0.5 * h
                && overlapAlong(a.left() - space, a.right() + space, b.left(), b.right()) > 0.0) {
                found.append({ "bend amounts touching", "Bend", "Bend", a, b });
            }
        }
    }
    return found;
}

// Each arrow head of a bend that a tie or a slur runs through or touches.
inline QList<Collision> bendArrowsOnTies(const QList<SvgShape>& shapes)
{
    QList<Collision> found;
    const QList<SvgShape> heads = shapesWhere(inkOfClass(shapes, { "Bend" }), [](const SvgShape& s) {
        return s.filled && !s.stroked && s.points.size() >= 3 && s.points.size() <= 4;
    });
    const QList<SvgShape> arcs = inkOfClass(shapes, { "TieSegment", "SlurSegment" });
    for (const SvgShape& h : heads) {
        const auto hit = std::find_if(arcs.begin(), arcs.end(), [&](const SvgShape& a) { return glyphMeetsShape(h.box, a, 0.0); });
        if (hit != arcs.end()) {
            found.append({ "bend arrow on tie", "Bend", hit->cls, h.box, hit->box });
        }
    }
    return found;
}

// The distance between two straight pieces; 0 where they cross.
inline double pieceDistance(const QPointF& a, const QPointF& b, const QPointF& c, const QPointF& d)
{
    auto cross = [](const QPointF& o, const QPointF& p, const QPointF& q) {
        return (p.x() - o.x()) * (q.y() - o.y()) - (p.y() - o.y()) * (q.x() - o.x());
    };
    const double d1 = cross(c, d, a);
    const double d2 = cross(c, d, b);
    const double d3 = cross(a, b, c);
    const double d4 = cross(a, b, d);
    if (((d1 > 0.0 && d2 < 0.0) || (d1 < 0.0 && d2 > 0.0)) && ((d3 > 0.0 && d4 < 0.0) || (d3 < 0.0 && d4 > 0.0))) {
        return 0.0;
    }
    auto toPiece = [](const QPointF& p, const QPointF& s, const QPointF& e) {
        const QPointF se = e - s;
        const double l = QPointF::dotProduct(se, se);
        const double t = l > 0.0 ? std::clamp(QPointF::dotProduct(p - s, se) / l, 0.0, 1.0) : 0.0;
        const QPointF q = s + t * se - p;
        return std::sqrt(QPointF::dotProduct(q, q));
    };
    return std::min({ toPiece(a, c, d), toPiece(b, c, d), toPiece(c, a, b), toPiece(d, a, b) });
}

// Whether two polylines come closer than d anywhere; with d 0, whether
// they cross.
inline bool polylinesWithin(const QPolygonF& p, const QPolygonF& q, double d)
{
    const double m = std::max(d, 1e-9);
    if (!p.boundingRect().adjusted(-m, -m, m, m).intersects(q.boundingRect().adjusted(-m, -m, m, m))) {
        return false;
    }
    for (int i = 1; i < p.size(); ++i) {
        for (int j = 1; j < q.size(); ++j) {
            const double gap = pieceDistance(p[i - 1], p[i], q[j - 1], q[j]);
            if (d > 0.0 ? gap < d : gap == 0.0) {
                return true;
            }
        }
    }
    return false;
}

// One bend or tremolo bar as printed: the strokes of its curve (a tremolo
// bar's line), its arrow heads' outlines and the glyphs of its amounts.
struct BendInk {
    QString cls;
    QList<QPolygonF> strokes;
    QList<QPolygonF> arrows;
    QList<QRectF> glyphs;
    QList<QRectF> amounts; // the box of each amount

    QList<QPolygonF> lines() const { return strokes + arrows; }
};

// The bends and tremolo bars of a page; each prints its curve first, then
// a bend its arrow heads, and both their amounts.
inline QList<BendInk> bendInks(const QList<SvgShape>& shapes)
{
    QList<BendInk> inks;
    for (const SvgShape& s : shapes) {
        if (s.white() || (s.cls != "Bend" && s.cls != "TremoloBar")) {
            continue;
        }
        if (s.stroked) {
            inks.append({ s.cls, s.lines, {}, {}, {} });
            continue;
        }
        if (s.cls == "TremoloBar") {
            if (!inks.isEmpty() && inks.back().cls == "TremoloBar") {
                inks.back().glyphs += s.parts;
                inks.back().amounts.append(s.box);
            }
            continue;
        }
        if (inks.isEmpty() || inks.back().cls != "Bend") {
            inks.append({ "Bend", {}, {}, {}, {} });
        }
        if (s.points.size() <= 4) {
            QPolygonF outline(s.points.toVector());
            outline.append(s.points.front());
            inks.back().arrows.append(outline);
        } else {
            inks.back().glyphs += s.parts;
            inks.back().amounts.append(s.box);
        }
    }
    return inks;
}

// Each bend or tremolo bar that runs into a text (a glyph of it by more than
// depth), into a line or a tie or slur (their strokes closer than touch), or
// into another bend; each curve of a bend that runs along a stem (upright
// within half a space of it for a space or more); each arrow head or curve
// of a bend closer than 0.3 spaces to an amount, where a tip reads as
// touching its amount.
inline QList<Collision> bendsThroughMarks(const QList<SvgShape>& shapes, double sp)
{
    const double depth = 0.1 * sp;
    const double touch = 0.1 * sp;
    static const QStringList textClasses { "Tempo", "StaffText", "SystemText", "Text", "Lyrics", "Fingering", "Dynamic",
                                           "RehearsalMark", "InstrumentChange", "Harmony", "Sticking", "Jump", "Marker",
                                           "FiguredBass", "MeasureNumber", "InstrumentName" };
    static const QStringList lineClasses { "LetRingSegment", "PalmMuteSegment", "TextLineSegment", "VibratoSegment",
                                           "OttavaSegment", "TrillSegment", "HairpinSegment", "PedalSegment",
                                           "VoltaSegment", "GlissandoSegment", "NoteLineSegment" };
    QList<Collision> found;
    const QList<BendInk> inks = bendInks(shapes);
    // the glyphs of texts, a line's text among them; the strokes of lines and the outlines of ties and slurs
    QList<QPair<QString, QRectF>> texts;
    QList<QPair<QString, QPolygonF>> lines;
    QList<QPair<QString, QPolygonF>> arcs;
    QList<QPolygonF> stems;
    for (const SvgShape& s : shapes) {
        if (s.white()) {
            continue;
        }
        const bool line = lineClasses.contains(s.cls);
        if (textClasses.contains(s.cls) || (line && s.filled && !s.stroked && s.points.size() > 4)) {
            for (const QRectF& g : s.parts) {
                texts.append({ s.cls, g });
            }
        } else if (line) {
            for (const QPolygonF& l : s.lines) {
                lines.append({ s.cls, l });
            }
        } else if (s.cls == "TieSegment" || s.cls == "SlurSegment") {
            for (const QPolygonF& l : s.lines) {
                arcs.append({ s.cls, l });
            }
        } else if (s.cls == "Stem" && s.isVerticalLine()) {
            stems.append(QPolygonF(s.points.toVector()));
        }
    }
    auto name = [](const BendInk& b) { return b.cls == "Bend" ? QString("bend") : QString("tremolo bar"); };
    auto box = [](const BendInk& b) {
        QRectF r;
        for (const QPolygonF& p : b.lines()) {
            r |= p.boundingRect();
        }
        for (const QRectF& g : b.glyphs) {
            r |= g;
        }
        return r;
    };
    auto meetsGlyph = [&](const BendInk& b, const QRectF& glyph) {
        const QList<QPolygonF> drawn = b.lines();
        return std::any_of(drawn.begin(), drawn.end(), [&](const QPolygonF& p) { return polylineMeetsBox(p, glyph, depth); })
               || std::any_of(b.glyphs.begin(), b.glyphs.end(), [&](const QRectF& g) { return boxesOverlap(g, glyph, depth); });
    };
    auto meetsLine = [&](const BendInk& b, const QPolygonF& line) {
        const QList<QPolygonF> drawn = b.lines();
        return std::any_of(drawn.begin(), drawn.end(), [&](const QPolygonF& p) { return polylinesWithin(p, line, touch); })
               || std::any_of(b.glyphs.begin(), b.glyphs.end(), [&](const QRectF& g) { return polylineMeetsBox(line, g, depth); });
    };
    for (int i = 0; i < inks.size(); ++i) {
        const BendInk& b = inks[i];
        const QRectF at = box(b);
        const auto text = std::find_if(texts.begin(), texts.end(), [&](const auto& t) { return meetsGlyph(b, t.second); });
        if (text != texts.end()) {
            found.append({ name(b) + " through text", b.cls, text->first, at, text->second });
        }
        const auto line = std::find_if(lines.begin(), lines.end(), [&](const auto& l) { return meetsLine(b, l.second); });
        if (line != lines.end()) {
            found.append({ name(b) + " through line", b.cls, line->first, at, line->second.boundingRect() });
        }
        const auto arc = std::find_if(arcs.begin(), arcs.end(), [&](const auto& a) { return meetsLine(b, a.second); });
        if (arc != arcs.end()) {
            found.append({ name(b) + " through tie", b.cls, arc->first, at, arc->second.boundingRect() });
        }
        for (int j = i + 1; j < inks.size(); ++j) {
            const BendInk& o = inks[j];
            const QList<QPolygonF> drawn = o.lines();
            const bool meets = std::any_of(drawn.begin(), drawn.end(), [&](const QPolygonF& p) { return meetsLine(b, p); })
                               || std::any_of(o.glyphs.begin(), o.glyphs.end(), [&](const QRectF& g) { return meetsGlyph(b, g); });
            if (meets) {
                found.append({ name(b) + " across " + name(o), b.cls, o.cls, at, box(o) });
            }
        }
        if (b.cls != "Bend") {
            continue;
        }
        // upright pieces of the curve beside a stem
        for (const QPolygonF& stem : stems) {
            const double x = stem.front().x();
            const double top = std::min(stem.front().y(), stem.back().y());
            const double bottom = std::max(stem.front().y(), stem.back().y());
            double along = 0.0;
            for (const QPolygonF& p : b.strokes) {
                for (int k = 1; k < p.size(); ++k) {
                    const QPointF d = p[k] - p[k - 1];
                    const double mx = 0.5 * (p[k].x() + p[k - 1].x());
                    if (std::abs(d.x()) <= 0.15 * std::abs(d.y()) && std::abs(mx - x) < 0.5 * sp) {
                        along += std::max(0.0, std::min(bottom, std::max(p[k].y(), p[k - 1].y()))
                                                   - std::max(top, std::min(p[k].y(), p[k - 1].y())));
                    }
                }
            }
            if (along >= sp) {
                found.append({ "bend along stem", "Bend", "Stem", at, stem.boundingRect() });
                break;
            }
        }
        // its arrows and curve against every bend's amounts
        for (const BendInk& o : inks) {
            const QList<QPolygonF> drawn = b.lines();
            const auto hit = std::find_if(o.glyphs.begin(), o.glyphs.end(), [&](const QRectF& g) {
                return std::any_of(drawn.begin(), drawn.end(), [&](const QPolygonF& p) { return polylineMeetsBox(p, g, -0.3 * sp); });
            });
            if (hit != o.glyphs.end()) {
                found.append({ "bend touching amount", "Bend", "Bend", at, *hit });
                break;
            }
        }
    }
    return found;
}

// Each two amounts of one bend that read as one number: on one line (sharing
// more than half their height) less than 1.5 spaces apart, about twice the
// space inside "2 1/2", or overlapping ("3 1/4" for a rise to 3 and a
// release to 1/4). Each amount of a tremolo bar that its own line runs
// into, a glyph of it.
inline QList<Collision> amountsMisread(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    for (const BendInk& b : bendInks(shapes)) {
        if (b.cls == "TremoloBar") {
            for (const QRectF& a : b.amounts) {
                const bool crossed = std::any_of(b.glyphs.begin(), b.glyphs.end(), [&](const QRectF& g) {
                    return a.contains(g) && std::any_of(b.strokes.begin(), b.strokes.end(), [&](const QPolygonF& p) {
                        return polylineMeetsBox(p, g, 0.0);
                    });
                });
                if (crossed) {
                    found.append({ "tremolo bar amount crossed by its line", "TremoloBar", "TremoloBar", a, QRectF() });
                }
            }
            continue;
        }
        for (int i = 0; i < b.amounts.size(); ++i) {
            for (int j = i + 1; j < b.amounts.size(); ++j) {
                const QRectF& a = b.amounts[i];
                const QRectF& c = b.amounts[j];
                const double h = std::min(a.height(), c.height());
                const bool row = overlapAlong(a.top(), a.bottom(), c.top(), c.bottom()) > 0.5 * h
                                 && overlapAlong(a.left() - 1.5 * sp, a.right() + 1.5 * sp, c.left(), c.right()) > 0.0;
                if (row || a.intersects(c)) {
                    found.append({ "bend labels in a row", "Bend", "Bend", a, c });
                }
            }
        }
    }
    return found;
}

// The counts of bends, tremolo bars and beams: bends and bars through texts,
// lines, ties and one another, along stems and on amounts; beams, cross-staff
// ones too, on note heads.
inline QList<Collision> bendAndBeamCollisions(const QList<SvgShape>& shapes, double sp)
{
    return bendsThroughMarks(shapes, sp) + headsUnderBeams(shapes, 0.1 * sp);
}

// Each rest that a note head, a stem or a flag runs into by more than
// depth: a rest of one voice printed over another voice's notes.
inline QList<Collision> restsOverNotes(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> notes = inkOfClass(shapes, { "Note", "Stem", "Hook" });
    for (const SvgShape& r : inkOfClass(shapes, { "Rest" })) {
        const auto hit = std::find_if(notes.begin(), notes.end(), [&](const SvgShape& n) {
            return boxesOverlap(r.box, n.box, depth);
        });
        if (hit != notes.end()) {
            found.append({ "rest over notes", "Rest", hit->cls, r.box, hit->box });
        }
    }
    return found;
}

// Each pair of syllables printed in one place, on one line: their boxes
// overlap across by more than depth and up and down by more than half the
// taller one (a mark under a syllable, as an elision under its letters, is
// not another line).
inline QList<Collision> lyricLinesOverlapping(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> syllables = inkOfClass(shapes, { "Lyrics" });
    for (int i = 0; i < syllables.size(); ++i) {
        for (int j = i + 1; j < syllables.size(); ++j) {
            const QRectF& a = syllables[i].box;
            const QRectF& b = syllables[j].box;
            if (overlapAlong(a.left(), a.right(), b.left(), b.right()) > depth
                && overlapAlong(a.top(), a.bottom(), b.top(), b.bottom()) > 0.5 * std::max(a.height(), b.height())) {
                found.append({ "lyric lines", "Lyrics", "Lyrics", a, b });
            }
        }
    }
    return found;
}

// The area the outlines of a glyph fill; its box when it has none.
inline QPainterPath glyphArea(const SvgShape& s)
{
    QPainterPath p;
    p.setFillRule(Qt::OddEvenFill);
    for (const QPolygonF& o : s.outlines) {
        p.addPolygon(o);
        p.closeSubpath();
    }
    if (s.outlines.isEmpty()) {
        p.addRect(s.box);
    }
    return p;
}

// Each tremolo bar whose curve or amounts touch the music of a staff: a note
// head or fret number, a stem, flag, beam, accidental, dot or rest, a staff
// or ledger line, or a tie. Each two tremolo-bar amounts, of one bar or of
// two, that overlap or touch, or that stand side by side on one line closer
// than a word space (a third of their height): "-1-1-1" for the dips of
// three sixteenths, a shaken bar's amounts stacked on one another.
inline QList<Collision> tremoloBarsOverMusic(const QList<SvgShape>& shapes, double sp)
{
    static const QStringList music { "Note", "Stem", "Hook", "Beam", "Accidental", "NoteDot", "Rest", "LedgerLine",
                                     "StaffLines", "TieSegment" };
    QList<Collision> found;
    QList<BendInk> bars;
    for (const BendInk& b : bendInks(shapes)) {
        if (b.cls == "TremoloBar") {
            bars.append(b);
        }
    }
    if (bars.isEmpty()) {
        return found;
    }
    auto thin = [sp](const QPolygonF& l) {
        QPainterPath line;
        line.addPolygon(l);
        QPainterPathStroker pen;
        pen.setWidth(1e-3 * sp);
        return pen.createStroke(line);
    };
    // the ink of each mark of the music
    QList<QPair<QString, QPainterPath>> marks;
    for (const SvgShape& s : inkOfClass(shapes, music)) {
        QPainterPath ink;
        if (!s.lines.isEmpty()) {
            for (const QPolygonF& l : s.lines) {
                ink.addPath(thin(l));
            }
        } else if (s.isLine()) {
            ink = thin(QPolygonF(s.points.toVector()));
        } else if (!s.outlines.isEmpty()) {
            ink = glyphArea(s);
        } else if (s.isQuad()) {
            ink.addPolygon(QPolygonF(s.points.toVector()));
            ink.closeSubpath();
        } else {
            ink.addRect(s.box);
        }
        marks.append({ s.cls, ink });
    }
    QList<QRectF> amounts;
    for (const BendInk& b : bars) {
        QList<QPainterPath> inks;
        QRectF at;
        for (const QPolygonF& l : b.strokes) {
            inks.append(thin(l));
            at |= l.boundingRect();
        }
        for (const QRectF& g : b.glyphs) {
            QPainterPath box;
            box.addRect(g);
            inks.append(box);
            at |= g;
        }
        const auto hit = std::find_if(marks.begin(), marks.end(), [&](const QPair<QString, QPainterPath>& m) {
            const QRectF r = m.second.boundingRect();
            return r.intersects(at) && std::any_of(inks.begin(), inks.end(), [&](const QPainterPath& p) {
                       return p.boundingRect().intersects(r) && p.intersects(m.second);
                   });
        });
        if (hit != marks.end()) {
            found.append({ "tremolo bar over music", "TremoloBar", hit->first, at, hit->second.boundingRect() });
        }
        amounts += b.amounts;
    }
    const double touch = 0.05 * sp;
    for (int i = 0; i < amounts.size(); ++i) {
        for (int j = i + 1; j < amounts.size(); ++j) {
            const QRectF& a = amounts[i];
            const QRectF& c = amounts[j];
            const double h = std::min(a.height(), c.height());
            const double space = h / 3.0;
            const bool row = overlapAlong(a.top(), a.bottom(), c.top(), c.bottom()) > 0.5 * h
                             && overlapAlong(a.left() - space, a.right() + space, c.left(), c.right()) > 0.0;
            if (row || a.adjusted(-touch, -touch, touch, touch).intersects(c)) {
                found.append({ "tremolo bar amounts touching", "TremoloBar", "TremoloBar", a, c });
            }
        }
    }
    return found;
}

// Whether the ink of two glyphs meets: their outlines, not only their boxes,
// so that accidentals fitted into each other's cut-outs pass.
inline bool glyphsMeet(const SvgShape& a, const SvgShape& b)
{
    return a.box.intersects(b.box) && glyphArea(a).intersects(glyphArea(b));
}

// Each pair of glyphs of the classes given whose ink meets, found as what;
// with others given, each glyph of the first classes that meets one of those.
inline QList<Collision> glyphsMeeting(const QList<SvgShape>& shapes, const QStringList& classes, const QString& what,
                                      const QStringList& others = {})
{
    QList<Collision> found;
    const QList<SvgShape> glyphs = inkOfClass(shapes, classes);
    if (!others.isEmpty()) {
        const QList<SvgShape> other = inkOfClass(shapes, others);
        for (const SvgShape& g : glyphs) {
            const auto hit = std::find_if(other.begin(), other.end(), [&g](const SvgShape& o) { return glyphsMeet(g, o); });
            if (hit != other.end()) {
                found.append({ what, g.cls, hit->cls, g.box, hit->box });
            }
        }
        return found;
    }
    for (int i = 0; i < glyphs.size(); ++i) {
        for (int j = i + 1; j < glyphs.size(); ++j) {
            if (glyphsMeet(glyphs[i], glyphs[j])) {
                found.append({ what, glyphs[i].cls, glyphs[j].cls, glyphs[i].box, glyphs[j].box });
            }
        }
    }
    return found;
}

// The staves of a page as runs of staff lines at one distance over one
// stretch, whatever their number of lines: tablatures too.
inline QList<StaffBand> lineBands(const QList<SvgShape>& shapes, QList<double>* distances)
{
    struct Line {
        double y, x1, x2;
    };
    std::vector<Line> lines;
    for (const SvgShape& s : inkOfClass(shapes, { "StaffLines" })) {
        if (s.isHorizontalLine()) {
            lines.push_back({ s.points[0].y(), s.box.left(), s.box.right() });
        }
    }
    std::sort(lines.begin(), lines.end(), [](const Line& a, const Line& b) {
        if (std::abs(a.x1 - b.x1) > 0.5) {
            return a.x1 < b.x1;
        }
        if (std::abs(a.x2 - b.x2) > 0.5) {
            return a.x2 < b.x2;
        }
        return a.y < b.y;
    });
    QList<StaffBand> bands;
    size_t i = 0;
    while (i < lines.size()) {
        size_t j = i + 1;
        double d = 0.0;
        while (j < lines.size() && std::abs(lines[j].x1 - lines[i].x1) <= 0.5 && std::abs(lines[j].x2 - lines[i].x2) <= 0.5) {
            const double gap = lines[j].y - lines[j - 1].y;
            if (gap < 0.05 || (d > 0.0 && std::abs(gap - d) > 0.1 * d)) {
                break;
            }
            d = gap;
            ++j;
        }
        if (j - i > 1) {
            bands.append({ lines[i].y, lines[j - 1].y, lines[i].x1, lines[i].x2 });
            distances->append(d);
        }
        i = j;
    }
    return bands;
}

// Each dot of an upright chord diagram that stands off its grid: its middle
// outside the strings or below the last fret line (a dot of a fret the grid
// does not show).
inline QList<Collision> fretDotsOffTheGrid(const QList<SvgShape>& shapes)
{
    QList<Collision> found;
    const QList<SvgShape> marks = inkOfClass(shapes, { "FretDiagram" });
    // the grids: the strings of one diagram run from one top to one bottom, one distance apart
    struct Grid {
        QRectF box;
        double distance = 0.0;
        double lastFret = 0.0;
    };
    QList<QLineF> strings;
    for (const SvgShape& s : marks) {
        if (s.isVerticalLine()) {
            strings.append(QLineF(s.box.left(), s.box.top(), s.box.left(), s.box.bottom()));
        }
    }
    std::sort(strings.begin(), strings.end(), [](const QLineF& a, const QLineF& b) {
        return a.y1() < b.y1() - 0.05 || (std::abs(a.y1() - b.y1()) <= 0.05 && a.x1() < b.x1());
    });
    QList<Grid> grids;
    for (int i = 0; i < strings.size();) {
        int j = i + 1;
        double d = 0.0;
        while (j < strings.size() && std::abs(strings[j].y1() - strings[i].y1()) <= 0.05
               && std::abs(strings[j].y2() - strings[i].y2()) <= 0.05) {
            const double gap = strings[j].x1() - strings[j - 1].x1();
            if (gap < 0.05 || (d > 0.0 && std::abs(gap - d) > 0.1 * d)) {
                break;
            }
            d = gap;
            ++j;
        }
        if (j - i > 1) {
            Grid g;
            g.box = QRectF(QPointF(strings[i].x1(), strings[i].y1()), QPointF(strings[j - 1].x1(), strings[i].y2()));
            g.distance = d;
            g.lastFret = g.box.top();
            for (const SvgShape& s : marks) {
                if (s.isHorizontalLine() && s.box.left() <= g.box.left() + 0.5 && s.box.right() >= g.box.right() - 0.5
                    && s.box.top() >= g.box.top() - 0.5 && s.box.top() <= g.box.bottom() + 0.5) {
                    g.lastFret = std::max(g.lastFret, s.box.top());
                }
            }
            grids.append(g);
        }
        i = j;
    }
    for (const SvgShape& dot : marks) {
        // a dot is a filled round, as wide as high: not the digits of the first fret
        if (!dot.filled || dot.stroked || dot.points.size() < 5
            || std::abs(dot.box.width() - dot.box.height()) > 0.1 * std::max(dot.box.width(), dot.box.height())) {
            continue;
        }
        const QPointF c = dot.box.center();
        const Grid* grid = nullptr;
        double away = std::numeric_limits<double>::infinity();
        for (const Grid& g : grids) {
            if (c.x() < g.box.left() - g.distance || c.x() > g.box.right() + g.distance) {
                continue;
            }
            const double d = std::max({ g.box.top() - c.y(), c.y() - g.box.bottom(), 0.0 });
            if (d < away) {
                away = d;
                grid = &g;
            }
        }
        if (!grid) {
            continue;
        }
        const double slack = 0.05 * grid->distance;
        if (c.x() < grid->box.left() - slack || c.x() > grid->box.right() + slack || c.y() < grid->box.top()
            || c.y() > grid->lastFret) {
            found.append({ "fret dot off the grid", "FretDiagram", "FretDiagram", dot.box, grid->box });
        }
    }
    return found;
}

// The text of each ottava segment of a page with where it stands: its
// glyphs' size in spaces (telling "8" from "15", "8va" from "8vb"), above
// or below its staff, and whether that staff is a tablature (lines further
// apart than a space and a quarter). Its staff is the one its end hook
// points to (the segment's vertical line starting level with the text, to
// its right), else the nearest one whose lines run where it starts.
struct OttavaMark {
    QString text;
    bool above = false;
    bool onTablature = false;
    QRectF box;
};

inline QList<OttavaMark> ottavaMarks(const QList<SvgShape>& shapes, double sp)
{
    QList<OttavaMark> marks;
    QList<double> distances;
    const QList<StaffBand> bands = lineBands(shapes, &distances);
    const QList<SvgShape> segments = inkOfClass(shapes, { "OttavaSegment" });
    for (const SvgShape& t : segments) {
        if (!t.filled || t.stroked || t.points.size() < 5) {
            continue;
        }
        // the hook: down to a staff below, up to one above; 0 without one
        int hook = 0;
        double hookX = std::numeric_limits<double>::infinity();
        for (const SvgShape& h : segments) {
            if (!h.isVerticalLine() || h.box.left() < t.box.right() || h.box.left() >= hookX) {
                continue;
            }
            if (std::abs(h.box.top() - t.centreY()) < 0.6 * sp) {
                hook = 1;
                hookX = h.box.left();
            } else if (std::abs(h.box.bottom() - t.centreY()) < 0.6 * sp) {
                hook = -1;
                hookX = h.box.left();
            }
        }
        int nearest = -1;
        double away = std::numeric_limits<double>::infinity();
        for (int k = 0; k < bands.size(); ++k) {
            if (t.box.left() < bands[k].left || t.box.left() >= bands[k].right) {
                continue;
            }
            if ((hook > 0 && bands[k].top < t.centreY()) || (hook < 0 && bands[k].bottom > t.centreY())) {
                continue;
            }
            const double d = std::max({ bands[k].top - t.centreY(), t.centreY() - bands[k].bottom, 0.0 });
            if (d < away) {
                away = d;
                nearest = k;
            }
        }
        if (nearest < 0) {
            continue;
        }
        const StaffBand& b = bands[nearest];
        const QString text = QString("%1x%2").arg(std::round(4.0 * t.box.width() / sp) / 4.0)
                                 .arg(std::round(4.0 * t.box.height() / sp) / 4.0);
        marks.append({ text, t.centreY() < 0.5 * (b.top + b.bottom), distances[nearest] > 1.25 * sp, t.box });
    }
    return marks;
}

// Each ottava printed by a tablature, where it means nothing.
inline QList<Collision> ottavasOnTablature(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    for (const OttavaMark& m : ottavaMarks(shapes, sp)) {
        if (m.onTablature) {
            found.append({ "ottava on tablature", "OttavaSegment", "StaffLines", m.box, QRectF() });
        }
    }
    return found;
}

// Each fret number of a tablature (a note drawn over a white ground that
// clears the lines behind it) that stands off its staff: its middle further
// than half a line distance above the top line or below the bottom line,
// with no ledger line through it.
inline QList<Collision> fretsOffTheTablature(const QList<SvgShape>& shapes)
{
    QList<Collision> found;
    QList<double> distances;
    const QList<StaffBand> bands = lineBands(shapes, &distances);
    const QList<SvgShape> grounds = shapesWhere(shapes, [](const SvgShape& s) { return s.cls == "Note" && s.white(); });
    const QList<SvgShape> ledgers = inkOfClass(shapes, { "LedgerLine" });
    for (const SvgShape& f : inkOfClass(shapes, { "Note" })) {
        const QPointF c = f.box.center();
        if (std::none_of(grounds.begin(), grounds.end(), [&c](const SvgShape& g) { return g.box.contains(c); })) {
            continue;
        }
        if (std::any_of(ledgers.begin(), ledgers.end(), [&f](const SvgShape& l) {
                return l.box.left() < f.box.right() && l.box.right() > f.box.left() && l.box.top() >= f.box.top()
                       && l.box.top() <= f.box.bottom();
            })) {
            continue;
        }
        int nearest = -1;
        double away = std::numeric_limits<double>::infinity();
        for (int k = 0; k < bands.size(); ++k) {
            if (c.x() < bands[k].left || c.x() > bands[k].right) {
                continue;
            }
            const double d = std::max({ bands[k].top - c.y(), c.y() - bands[k].bottom, 0.0 });
            if (d < away) {
                away = d;
                nearest = k;
            }
        }
        if (nearest >= 0 && away > 0.5 * distances[nearest]) {
            const StaffBand& b = bands[nearest];
            found.append({ "fret off the tablature", "Note", "StaffLines", f.box,
                           QRectF(b.left, b.top, b.right - b.left, b.bottom - b.top) });
        }
    }
    return found;
}

// The tablatures of a page: the staves with a fret number (a note drawn
// over a white ground) on their lines.
inline QList<StaffBand> tablatureBands(const QList<SvgShape>& shapes)
{
    QList<double> distances;
    QList<StaffBand> tabs;
    const QList<SvgShape> grounds = shapesWhere(shapes, [](const SvgShape& s) { return s.cls == "Note" && s.white(); });
    const QList<StaffBand> bands = lineBands(shapes, &distances);
    for (int k = 0; k < bands.size(); ++k) {
        const StaffBand& b = bands[k];
        // a number on the outer lines too, its middle a hair past them
        const double margin = 0.25 * distances[k];
        if (std::any_of(grounds.begin(), grounds.end(), [&b, margin](const SvgShape& g) {
                const QPointF c = g.box.center();
                return c.x() >= b.left && c.x() <= b.right && b.holdsY(c.y(), margin);
            })) {
            tabs.append(b);
        }
    }
    return tabs;
}

// The rhythm a tablature draws beside its staff, as the ink of each piece
// and its class: the stems starting within two spaces of the top or bottom
// line and running away from the staff, the flags at their far ends and the
// beams holding them.
inline QList<QPair<QString, QPainterPath>> tablatureRhythm(const QList<SvgShape>& shapes, double sp)
{
    QList<QPair<QString, QPainterPath>> rhythm;
    const QList<StaffBand> tabs = tablatureBands(shapes);
    if (tabs.isEmpty()) {
        return rhythm;
    }
    const QList<SvgShape> flags = inkOfClass(shapes, { "Hook" });
    const QList<SvgShape> beams = shapesWhere(inkOfClass(shapes, { "Beam" }), [](const SvgShape& s) { return s.isQuad(); });
    QList<int> flagsTaken;
    QList<int> beamsTaken;
    const double tol = 0.15 * sp;
    for (const SvgShape& s : inkOfClass(shapes, { "Stem" })) {
        if (!s.isVerticalLine()) {
            continue;
        }
        const double x = s.points[0].x();
        const double top = std::min(s.points[0].y(), s.points[1].y());
        const double bottom = std::max(s.points[0].y(), s.points[1].y());
        double end = 0.0;
        const bool beside = std::any_of(tabs.begin(), tabs.end(), [&](const StaffBand& b) {
            if (x < b.left || x > b.right) {
                return false;
            }
            if (bottom <= b.top && b.top - bottom <= 2.0 * sp) {
                end = top;
                return true;
            }
            if (top >= b.bottom && top - b.bottom <= 2.0 * sp) {
                end = bottom;
                return true;
            }
            return false;
        });
        if (!beside) {
            continue;
        }
        QPainterPath stem(QPointF(x, top));
        stem.lineTo(x, bottom);
        QPainterPathStroker pen;
        pen.setWidth(1e-3 * sp);
        rhythm.append({ "Stem", pen.createStroke(stem) });
        for (int i = 0; i < flags.size(); ++i) {
            const QRectF& f = flags[i].box;
            if (!flagsTaken.contains(i) && std::abs(f.left() - x) <= tol && end >= f.top() - tol && end <= f.bottom() + tol) {
                flagsTaken.append(i);
                rhythm.append({ "Hook", glyphArea(flags[i]) });
            }
        }
        for (int i = 0; i < beams.size(); ++i) {
            if (!beamsTaken.contains(i) && beams[i].box.adjusted(-tol, -tol, tol, tol).contains(QPointF(x, end))) {
                beamsTaken.append(i);
                QPainterPath b;
                b.addPolygon(QPolygonF(beams[i].points.toVector()));
                b.closeSubpath();
                rhythm.append({ "Beam", b });
            }
        }
    }
    return rhythm;
}

// Each text, line (its strokes and its text), bend or tremolo bar (its
// curve, arrow heads and amounts) whose ink crosses a stem, a flag or a beam
// of a tablature's rhythm: a mark above or below the tablature stands beyond
// its rhythm. A bend's rise starts at its fret number: from there under a
// beam it can but cross that beam.
inline QList<Collision> marksThroughTablatureStems(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    const QList<QPair<QString, QPainterPath>> rhythm = tablatureRhythm(shapes, sp);
    if (rhythm.isEmpty()) {
        return found;
    }
    const QList<StaffBand> tabs = tablatureBands(shapes);
    static const QStringList textClasses { "Tempo", "StaffText", "SystemText", "Text", "Lyrics", "Fingering", "Dynamic",
                                           "RehearsalMark", "InstrumentChange", "Harmony", "Sticking", "Jump", "Marker",
                                           "FiguredBass", "InstrumentName" };
    static const QStringList lineClasses { "LetRingSegment", "PalmMuteSegment", "TextLineSegment", "VibratoSegment",
                                           "OttavaSegment", "TrillSegment", "HairpinSegment", "PedalSegment",
                                           "VoltaSegment", "Bend", "TremoloBar" };
    auto thin = [sp](const QPolygonF& l) {
        QPainterPath line;
        line.addPolygon(l);
        QPainterPathStroker pen;
        pen.setWidth(1e-3 * sp);
        return pen.createStroke(line);
    };
    for (const SvgShape& s : inkOfClass(shapes, textClasses + lineClasses)) {
        // the pieces of its ink, each with whether it is a bend's rise from a fret number
        QList<QPair<QPainterPath, bool>> inks;
        if (s.stroked && !s.lines.isEmpty()) {
            for (int i = 0; i < s.lines.size(); ++i) {
                const QPolygonF& l = s.lines[i];
                const bool rise = s.cls == "Bend" && i == 0 && !l.isEmpty()
                                  && std::any_of(tabs.begin(), tabs.end(), [&l](const StaffBand& b) {
                                         return l.front().x() >= b.left && l.front().x() <= b.right && b.holdsY(l.front().y());
                                     });
                inks.append({ thin(l), rise });
            }
        } else if ((s.cls == "Bend" || s.cls == "TremoloBar") && s.filled && s.points.size() <= 4) {
            // an arrow head
            QPainterPath head;
            head.addPolygon(QPolygonF(s.points.toVector()));
            head.closeSubpath();
            inks.append({ head, false });
        } else if (s.filled) {
            inks.append({ glyphArea(s), false });
        }
        for (const auto& [ink, rise] : inks) {
            const QRectF at = ink.boundingRect();
            const double from = rise ? s.lines.front().front().x() : 0.0;
            const auto hit = std::find_if(rhythm.begin(), rhythm.end(), [&](const QPair<QString, QPainterPath>& r) {
                const QRectF box = r.second.boundingRect();
                if (rise && r.first == "Beam" && from >= box.left() && from <= box.right()) {
                    return false;
                }
                return box.intersects(at) && r.second.intersects(ink);
            });
            if (hit != rhythm.end()) {
                found.append({ "mark through tablature stem", s.cls, hit->first, at, hit->second.boundingRect() });
                break;
            }
        }
    }
    return found;
}

// Each stem of a tablature's rhythm drawn over the tablature, between it
// and the staff above: a stem whose lower end stands within two spaces
// above the top line, with no note head at either of its ends, and not
// within two spaces under another tablature, in whose rhythm it stands.
inline QList<Collision> tablatureStemsAbove(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    const QList<StaffBand> tabs = tablatureBands(shapes);
    if (tabs.isEmpty()) {
        return found;
    }
    const QList<SvgShape> heads = shapesWhere(inkOfClass(shapes, { "Note" }), [](const SvgShape& s) { return !s.isQuad(); });
    const double tol = 0.3 * sp;
    for (const SvgShape& s : inkOfClass(shapes, { "Stem" })) {
        if (!s.isVerticalLine()) {
            continue;
        }
        const double x = s.points[0].x();
        const double top = std::min(s.points[0].y(), s.points[1].y());
        const double bottom = std::max(s.points[0].y(), s.points[1].y());
        const auto tab = std::find_if(tabs.begin(), tabs.end(), [&](const StaffBand& b) {
            return x >= b.left && x <= b.right && bottom <= b.top && b.top - bottom <= 2.0 * sp;
        });
        // the rhythm of a tablature above, under it
        const bool below = std::any_of(tabs.begin(), tabs.end(), [&](const StaffBand& b) {
            return x >= b.left && x <= b.right && top >= b.bottom && top - b.bottom <= 2.0 * sp;
        });
        if (tab == tabs.end() || below) {
            continue;
        }
        const bool headed = std::any_of(heads.begin(), heads.end(), [&](const SvgShape& h) {
            const QRectF near = h.box.adjusted(-tol, -tol, tol, tol);
            return near.contains(QPointF(x, top)) || near.contains(QPointF(x, bottom));
        });
        if (!headed) {
            found.append({ "tablature stem above the tab", "Stem", "StaffLines", s.box,
                           QRectF(tab->left, tab->top, tab->right - tab->left, tab->bottom - tab->top) });
        }
    }
    return found;
}

// Each fret number of a tablature (a note drawn over a white ground) and
// each tremolo's slash, slide or chord line whose ink meets its digits, or
// arc of a slur or a tie that comes closer than clear to their box (an arc
// set on their tops strikes them too).
inline QList<Collision> fretsStruck(const QList<SvgShape>& shapes, double sp, double clear)
{
    QList<Collision> found;
    const QList<SvgShape> grounds = shapesWhere(shapes, [](const SvgShape& s) { return s.cls == "Note" && s.white(); });
    if (grounds.isEmpty()) {
        return found;
    }
    // the ink of each mark that may strike a number, and whether it is an arc
    struct Stroke {
        const SvgShape* mark;
        QPainterPath ink;
        bool arc;
    };
    QList<Stroke> strokes;
    const QList<SvgShape> marks = inkOfClass(shapes, { "Tremolo", "GlissandoSegment", "ChordLine", "SlurSegment",
                                                       "TieSegment" });
    for (const SvgShape& m : marks) {
        QPainterPath ink;
        const bool arc = m.cls == "SlurSegment" || m.cls == "TieSegment";
        if (arc) {
            ink.setFillRule(Qt::WindingFill);
            for (const QPolygonF& l : m.lines) {
                ink.addPolygon(l);
                ink.closeSubpath();
            }
        } else if (m.stroked) {
            QPainterPath line;
            for (const QPolygonF& l : m.lines) {
                line.addPolygon(l);
            }
            QPainterPathStroker pen;
            pen.setWidth(1e-3 * sp);
            ink = pen.createStroke(line);
        } else {
            ink = glyphArea(m);
        }
        strokes.append({ &m, ink, arc });
    }
    for (const SvgShape& f : inkOfClass(shapes, { "Note" })) {
        const QPointF c = f.box.center();
        if (std::none_of(grounds.begin(), grounds.end(), [&c](const SvgShape& g) { return g.box.contains(c); })) {
            continue;
        }
        const QPainterPath digits = glyphArea(f);
        QPainterPath near;
        near.addRect(f.box.adjusted(-clear, -clear, clear, clear));
        for (const Stroke& s : strokes) {
            if (s.mark->box.adjusted(-sp, -sp, sp, sp).intersects(f.box) && s.ink.intersects(s.arc ? near : digits)) {
                found.append({ "fret struck", "Note", s.mark->cls, f.box, s.mark->box });
            }
        }
    }
    return found;
}

// Each tremolo's slashes drawn in a tablature (their middle between its
// outer lines) over a stem of its rhythm beside it: the slashes of a note
// with a stem stand on the stem.
inline QList<Collision> slashesOffTheirStems(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    const QList<StaffBand> tabs = tablatureBands(shapes);
    if (tabs.isEmpty()) {
        return found;
    }
    const QList<SvgShape> stems = shapesWhere(inkOfClass(shapes, { "Stem" }), [](const SvgShape& s) {
        return s.isVerticalLine();
    });
    for (const SvgShape& t : inkOfClass(shapes, { "Tremolo" })) {
        const QPointF c = t.box.center();
        const auto tab = std::find_if(tabs.begin(), tabs.end(), [&c](const StaffBand& b) {
            return c.x() >= b.left && c.x() <= b.right && b.holdsY(c.y());
        });
        if (tab == tabs.end()) {
            continue;
        }
        const auto stem = std::find_if(stems.begin(), stems.end(), [&](const SvgShape& s) {
            const double top = s.box.top();
            const double bottom = s.box.bottom();
            return std::abs(s.box.left() - c.x()) <= 0.3 * sp
                   && ((top >= tab->bottom && top - tab->bottom <= 2.0 * sp)
                       || (bottom <= tab->top && tab->top - bottom <= 2.0 * sp));
        });
        if (stem != stems.end()) {
            found.append({ "slashes off the stem", "Tremolo", "Stem", t.box, stem->box });
        }
    }
    return found;
}

// Each glyph of a text that a slide's line (a glissando or a chord line)
// runs into or passes closer than gap.
inline QList<Collision> slidesThroughTexts(const QList<SvgShape>& shapes, double sp, double gap)
{
    QList<Collision> found;
    const QList<SvgShape> slides = inkOfClass(shapes, { "GlissandoSegment", "ChordLine" });
    if (slides.isEmpty()) {
        return found;
    }
    QList<QPainterPath> lines;
    for (const SvgShape& s : slides) {
        QPainterPath line;
        for (const QPolygonF& l : s.lines) {
            line.addPolygon(l);
        }
        QPainterPathStroker pen;
        pen.setWidth(1e-3 * sp);
        lines.append(pen.createStroke(line));
    }
    const QList<SvgShape> texts = inkOfClass(shapes, { "StaffText", "SystemText", "Text", "Tempo", "RehearsalMark",
                                                       "InstrumentChange", "Dynamic", "Fingering", "Harmony",
                                                       "Lyrics" });
    for (const SvgShape& t : texts) {
        for (const QRectF& glyph : t.parts) {
            QPainterPath near;
            near.addRect(glyph.adjusted(-gap, -gap, gap, gap));
            const auto hit = std::find_if(lines.begin(), lines.end(), [&near](const QPainterPath& l) {
                return l.intersects(near);
            });
            if (hit != lines.end()) {
                const SvgShape& slide = slides[int(hit - lines.begin())];
                found.append({ "slide through text", t.cls, slide.cls, glyph, slide.box });
                break;
            }
        }
    }
    return found;
}

// Each line (its wavy row, its hooks and its text) and each text of a system
// that reaches past the system's last bar line by more than depth: the
// rightmost bar line across its staff, before the courtesy signatures the
// staff lines run on under, or the right end of the staff without one. A
// mark belongs to the staff nearest it whose lines run where it starts, a
// mark of the whole system (tempo, rehearsal mark, system text) to the
// nearest such staff under it, the top staff of its system, where one lies
// within ten spaces; a text further than ten spaces from every staff stands
// in a frame.
inline QList<Collision> marksPastTheLastBarLine(const QList<SvgShape>& shapes, double sp, double depth)
{
    QList<Collision> found;
    QList<double> distances;
    const QList<StaffBand> bands = lineBands(shapes, &distances);
    const QList<SvgShape> barLines = inkOfClass(shapes, { "BarLine" });
    QMap<const StaffBand*, double> ends;
    for (const StaffBand& b : bands) {
        double last = -1.0;
        for (const SvgShape& l : barLines) {
            if (l.box.left() >= b.left && l.box.left() < b.right && l.box.top() <= b.bottom && l.box.bottom() >= b.top) {
                last = std::max(last, l.box.right());
            }
        }
        ends[&b] = last > b.left ? std::min(b.right, last) : b.right;
    }
    static const QStringList lineClasses { "LetRingSegment", "PalmMuteSegment", "TextLineSegment", "VibratoSegment",
                                           "OttavaSegment", "TrillSegment", "HairpinSegment", "PedalSegment",
                                           "VoltaSegment", "GlissandoSegment", "LyricsLineSegment", "SlurSegment",
                                           "TieSegment" };
    static const QStringList textClasses { "Text", "StaffText", "SystemText", "Fingering", "Lyrics", "Harmony",
                                           "Dynamic", "Tempo", "RehearsalMark", "Jump", "Marker", "FiguredBass",
                                           "InstrumentChange", "Sticking" };
    static const QStringList systemClasses { "Tempo", "RehearsalMark", "SystemText" };
    for (const SvgShape& s : inkOfClass(shapes, lineClasses + textClasses)) {
        const StaffBand* staff = nullptr;
        double away = std::numeric_limits<double>::infinity();
        const double y = s.box.center().y();
        for (const StaffBand& b : bands) {
            if (s.box.left() < b.left || s.box.left() >= b.right) {
                continue;
            }
            const double d = std::max({ b.top - y, y - b.bottom, 0.0 });
            if (d < away) {
                away = d;
                staff = &b;
            }
        }
        if (systemClasses.contains(s.cls)) {
            const StaffBand* under = nullptr;
            for (const StaffBand& b : bands) {
                const double d = b.top - s.box.bottom();
                if (s.box.left() >= b.left && s.box.left() < b.right && d >= 0.0 && d <= 10.0 * sp
                    && (!under || b.top < under->top)) {
                    under = &b;
                }
            }
            if (under) {
                staff = under;
                away = 0.0;
            }
        }
        if (!staff || (textClasses.contains(s.cls) && away > 10.0 * sp)) {
            continue;
        }
        const double end = ends.value(staff);
        if (s.box.right() > end + depth) {
            found.append({ "past the last bar line", s.cls, "BarLine", s.box,
                           QRectF(end, staff->top, 0.0, staff->bottom - staff->top) });
        }
    }
    return found;
}

// Each rest that a beam runs into, and each pair of rests printed on one
// another, by more than depth: a rest of one voice on another voice's beam
// or rest.
inline QList<Collision> restsOnBeamsAndRests(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> beams = shapesWhere(inkOfClass(shapes, { "Beam" }), [](const SvgShape& s) { return s.isQuad(); });
    const QList<SvgShape> rests = inkOfClass(shapes, { "Rest" });
    for (int i = 0; i < rests.size(); ++i) {
        const auto beam = std::find_if(beams.begin(), beams.end(), [&](const SvgShape& b) {
            return boxMeetsOutline(rests[i].box, b.points, depth);
        });
        if (beam != beams.end()) {
            found.append({ "rest on beam", "Rest", "Beam", rests[i].box, beam->box });
        }
        for (int j = i + 1; j < rests.size(); ++j) {
            if (boxesOverlap(rests[i].box, rests[j].box, depth)) {
                found.append({ "rest on rest", "Rest", "Rest", rests[i].box, rests[j].box });
            }
        }
    }
    return found;
}

// Each pair of accidentals of which one stands in the other's box by more
// than depth both ways: one tucked under the other reads as touching it.
inline QList<Collision> accidentalsOnAccidentals(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> accidentals = inkOfClass(shapes, { "Accidental" });
    for (int i = 0; i < accidentals.size(); ++i) {
        for (int j = i + 1; j < accidentals.size(); ++j) {
            if (boxesOverlap(accidentals[i].box, accidentals[j].box, depth)) {
                found.append({ "accidentals on accidentals", "Accidental", "Accidental", accidentals[i].box,
                               accidentals[j].box });
            }
        }
    }
    return found;
}

// Each tie whose outline crosses a stem standing between its two ends, more
// than margin inside them: a tie joins two neighbouring chords of one voice,
// so such a stem is another voice's (its own chords' stems stand at or past
// its ends).
inline QList<Collision> tiesThroughStems(const QList<SvgShape>& shapes, double margin)
{
    QList<Collision> found;
    const QList<SvgShape> stems = shapesWhere(inkOfClass(shapes, { "Stem" }), [](const SvgShape& s) {
        return s.isVerticalLine();
    });
    for (const SvgShape& t : inkOfClass(shapes, { "TieSegment" })) {
        const auto hit = std::find_if(stems.begin(), stems.end(), [&](const SvgShape& s) {
            const double x = s.points[0].x();
            if (x <= t.box.left() + margin || x >= t.box.right() - margin) {
                return false;
            }
            const QPolygonF stem(s.points.toVector());
            return std::any_of(t.lines.begin(), t.lines.end(),
                               [&](const QPolygonF& l) { return polylinesWithin(l, stem, 0.0); });
        });
        if (hit != stems.end()) {
            found.append({ "tie through another voice's stem", "TieSegment", "Stem", t.box, hit->box });
        }
    }
    return found;
}

// Each dynamic that comes within gap of an articulation, a fermata or the
// arrow of an arpeggio or a brush, beside it or over it: an "mp" right
// before an accent reads as "mp>".
inline QList<Collision> dynamicsTouchingMarks(const QList<SvgShape>& shapes, double gap)
{
    QList<Collision> found;
    const QList<SvgShape> marks = inkOfClass(shapes, { "Articulation", "Fermata", "Arpeggio" });
    for (const SvgShape& d : inkOfClass(shapes, { "Dynamic" })) {
        const QRectF grown = d.box.adjusted(-gap, -gap, gap, gap);
        for (const SvgShape& m : marks) {
            if (grown.intersects(m.box)) {
                found.append({ "dynamic touching mark", d.cls, m.cls, d.box, m.box });
                break;
            }
        }
    }
    return found;
}

// Each dynamic squeezed between two rows of marks: an articulation, a
// fermata or an arrow over it and another under it, both overlapping it
// sideways, each closer than a space (rounded down a hundredth): "f"
// between the pick strokes of a staff and those of the staff under it
// reads as either staff's.
inline QList<Collision> dynamicsBetweenMarks(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    const QList<SvgShape> marks = inkOfClass(shapes, { "Articulation", "Fermata", "Arpeggio" });
    for (const SvgShape& d : inkOfClass(shapes, { "Dynamic" })) {
        const SvgShape* over = nullptr;
        const SvgShape* under = nullptr;
        for (const SvgShape& m : marks) {
            if (overlapAlong(d.box.left(), d.box.right(), m.box.left(), m.box.right()) <= 0.0) {
                continue;
            }
            if (m.box.bottom() <= d.box.center().y() && d.box.top() - m.box.bottom() < 0.99 * sp) {
                over = &m;
            } else if (m.box.top() >= d.box.center().y() && m.box.top() - d.box.bottom() < 0.99 * sp) {
                under = &m;
            }
        }
        if (over && under) {
            found.append({ "dynamic between marks", over->cls, under->cls, over->box, under->box });
        }
    }
    return found;
}

// Each text of a note (a harmonic's label: a text wider than two spaces and
// a half, not a tuplet's number, which stands alone or between the halves of
// its bracket) whose glyph comes
// closer than three quarters of a space to a beam's outline, over, under or
// beside it: capitals half a space under a slanted beam read as hanging on
// it.
inline QList<Collision> noteTextsByBeams(const QList<SvgShape>& shapes, double sp)
{
    QList<Collision> found;
    const QList<SvgShape> beams
        = shapesWhere(inkOfClass(shapes, { "Beam" }), [](const SvgShape& s) { return s.isQuad(); });
    const QList<SvgShape> brackets = inkOfClass(shapes, { "Tuplet" });
    for (const SvgShape& t : inkOfClass(shapes, { "Text" })) {
        const bool number = std::any_of(brackets.begin(), brackets.end(), [&](const SvgShape& b) {
            return b.box.left() < t.box.left() && b.box.right() > t.box.right()
                   && overlapAlong(b.box.top(), b.box.bottom(), t.box.top(), t.box.bottom()) > 0.0;
        });
        if (number || t.box.width() < 2.5 * sp) {
            continue;
        }
        const auto near = [&](const SvgShape& b) {
            return std::any_of(t.parts.begin(), t.parts.end(),
                               [&](const QRectF& g) { return boxMeetsOutline(g, b.points, -0.75 * sp); });
        };
        const auto hit = std::find_if(beams.begin(), beams.end(), near);
        if (hit != beams.end()) {
            found.append({ "note text by beam", t.cls, "Beam", t.box, hit->box });
        }
    }
    return found;
}

// The grids of the chord diagrams of a page: each a stack of frets,
// horizontal lines of one width less than two spaces apart, from its top
// line to its last fret.
inline QList<QRectF> fretGrids(const QList<SvgShape>& shapes, double sp)
{
    QList<QRectF> frets;
    for (const SvgShape& s : inkOfClass(shapes, { "FretDiagram" })) {
        if (s.isHorizontalLine()) {
            frets.append(s.box);
        }
    }
    std::sort(frets.begin(), frets.end(), [](const QRectF& a, const QRectF& b) { return a.top() < b.top(); });
    QList<QRectF> grids;
    for (const QRectF& l : frets) {
        const auto same = std::find_if(grids.begin(), grids.end(), [&](const QRectF& g) {
            return std::abs(g.left() - l.left()) < 0.1 * sp && std::abs(g.right() - l.right()) < 0.1 * sp
                   && l.top() - g.bottom() < 2.0 * sp;
        });
        if (same != grids.end()) {
            *same = same->united(QRectF(same->left(), same->top(), same->width(), l.bottom() - same->top()));
        } else {
            grids.append(QRectF(l.left(), l.top(), l.width(), 0.0));
        }
    }
    return grids;
}

// Each chord diagram that stands lower than another beside it, over the
// same staff of one system: its grid's top more than a tenth of a space
// under the other's; grids of one row share some height.
inline QList<Collision> fretDiagramsStaggered(const QList<SvgShape>& shapes, double sp)
{
    const QList<QRectF> grids = fretGrids(shapes, sp);
    QList<Collision> found;
    for (const QRectF& g : grids) {
        for (const QRectF& o : grids) {
            if (o.top() < g.top() - 0.1 * sp && o.bottom() > g.top() && o.top() < g.bottom()) {
                found.append({ "fret diagrams staggered", "FretDiagram", "FretDiagram", g, o });
                break;
            }
        }
    }
    return found;
}

// Each pair of chord diagrams side by side at some common height whose
// grids come closer than a space: they read as one grid of both their
// strings.
inline QList<Collision> fretDiagramsTouching(const QList<SvgShape>& shapes, double sp)
{
    const QList<QRectF> grids = fretGrids(shapes, sp);
    QList<Collision> found;
    for (int i = 0; i < grids.size(); ++i) {
        for (int j = i + 1; j < grids.size(); ++j) {
            const QRectF& a = grids[i];
            const QRectF& b = grids[j];
            const double apart = std::max(b.left() - a.right(), a.left() - b.right());
            if (overlapAlong(a.top(), a.bottom(), b.top(), b.bottom()) > 0.0 && apart < sp) {
                found.append({ "fret diagrams touching", "FretDiagram", "FretDiagram", a, b });
            }
        }
    }
    return found;
}

// Each pair of chord symbols printed over one another: glyphs of two of
// their runs overlapping by more than depth (the runs of one symbol stand
// side by side); and each chord symbol's glyph on a chord diagram's lines,
// dots or number.
inline QList<Collision> chordSymbolsOverlapping(const QList<SvgShape>& shapes, double depth)
{
    QList<Collision> found;
    const QList<SvgShape> runs = inkOfClass(shapes, { "Harmony" });
    const QList<SvgShape> diagrams = inkOfClass(shapes, { "FretDiagram" });
    for (int i = 0; i < runs.size(); ++i) {
        for (int j = i + 1; j < runs.size(); ++j) {
            if (!boxesOverlap(runs[i].box, runs[j].box, depth)) {
                continue;
            }
            const bool meet = std::any_of(runs[i].parts.begin(), runs[i].parts.end(), [&](const QRectF& a) {
                return std::any_of(runs[j].parts.begin(), runs[j].parts.end(),
                                   [&](const QRectF& b) { return boxesOverlap(a, b, depth); });
            });
            if (meet) {
                found.append({ "chord symbols overlapping", "Harmony", "Harmony", runs[i].box, runs[j].box });
            }
        }
        for (const QRectF& glyph : runs[i].parts) {
            const auto hit = std::find_if(diagrams.begin(), diagrams.end(),
                                          [&](const SvgShape& d) { return glyphMeetsShape(glyph, d, depth); });
            if (hit != diagrams.end()) {
                found.append({ "chord symbol on diagram", "Harmony", "FretDiagram", glyph, hit->box });
                break;
            }
        }
    }
    return found;
}

// Each line of an ottava, its dashes or its hook, that runs into a note
// head by more than depth or crosses a ledger line (taken a tenth of a
// space thick).
inline QList<Collision> ottavasOnNotes(const QList<SvgShape>& shapes, double sp, double depth)
{
    QList<Collision> found;
    QList<QPair<QRectF, QString>> notes;
    for (const SvgShape& n : inkOfClass(shapes, { "Note" })) {
        notes.append({ n.box.adjusted(depth, depth, -depth, -depth), n.cls });
    }
    for (const SvgShape& l : inkOfClass(shapes, { "LedgerLine" })) {
        notes.append({ l.box.adjusted(0.0, -0.05 * sp, 0.0, 0.05 * sp), l.cls });
    }
    for (const SvgShape& o : inkOfClass(shapes, { "OttavaSegment" })) {
        for (const QPolygonF& line : o.lines) {
            const auto hit = std::find_if(notes.begin(), notes.end(),
                                          [&](const QPair<QRectF, QString>& n) { return polylineMeetsBox(line, n.first, 0.0); });
            if (hit != notes.end()) {
                found.append({ "ottava on note", o.cls, hit->second, line.boundingRect(), hit->first });
                break;
            }
        }
    }
    return found;
}

// Each measure number that stands over or under a bracket or a brace,
// overlapping it sideways, closer than gap: a number on a bracket's tip
// reads as a part of it.
inline QList<Collision> measureNumbersOnBrackets(const QList<SvgShape>& shapes, double gap)
{
    QList<Collision> found;
    const QList<SvgShape> brackets = inkOfClass(shapes, { "Bracket" });
    for (const SvgShape& n : inkOfClass(shapes, { "MeasureNumber" })) {
        for (const SvgShape& b : brackets) {
            const double apart = std::max(b.box.top() - n.box.bottom(), n.box.top() - b.box.bottom());
            if (overlapAlong(n.box.left(), n.box.right(), b.box.left(), b.box.right()) > 0.0 && apart < gap) {
                found.append({ "measure number on bracket", "MeasureNumber", "Bracket", n.box, b.box });
                break;
            }
        }
    }
    return found;
}

// Each pair of texts of one kind and size side by side at one height,
// closer than a word space (a third of their height): two labels read as
// one word ("P.H.P.H."). Of a chord symbol, a tempo or a dynamic each part
// is a shape of its own, so only kinds drawn in one piece are meant; a
// tuplet's number, smaller and of the same class, is not a label.
inline QList<Collision> textsInARowTouching(const QList<SvgShape>& shapes, const QStringList& classes)
{
    QList<Collision> found;
    const QList<SvgShape> texts = shapesWhere(inkOfClass(shapes, classes), [](const SvgShape& s) {
        return s.tag == "path" && s.filled && !s.stroked;
    });
    for (int i = 0; i < texts.size(); ++i) {
        for (int j = i + 1; j < texts.size(); ++j) {
            const SvgShape& a = texts[i];
            const SvgShape& b = texts[j];
            const double h = std::min(a.box.height(), b.box.height());
            const double space = h / 3.0;
            if (a.cls == b.cls && h > 0.9 * std::max(a.box.height(), b.box.height())
                && overlapAlong(a.box.top(), a.box.bottom(), b.box.top(), b.box.bottom()) > 0.5 * h
                && overlapAlong(a.box.left() - space, a.box.right() + space, b.box.left(), b.box.right()) > 0.0) {
                found.append({ "texts in a row touching", a.cls, b.cls, a.box, b.box });
            }
        }
    }
    return found;
}

// The checks of the ends of systems, of rests and ties among voices and of
// stacked accidentals on one page.
inline QList<Collision> systemEndVoiceAndColumnCollisions(const QList<SvgShape>& shapes, double sp)
{
    const double depth = 0.1 * sp;
    return marksPastTheLastBarLine(shapes, sp, depth) + restsOnBeamsAndRests(shapes, depth)
           + accidentalsOnAccidentals(shapes, depth) + tiesThroughStems(shapes, 0.2 * sp);
}

// The page checks of every page of a file: the header, the right margin,
// bend amounts and arrows, rests of voices, lines of lyrics, accidentals on
// note heads and on each other, symbols (the parentheses of heads) on each
// other, fret numbers beside their tablature, ottavas by one, chord
// diagrams' dots off their grids, dynamics against articulations or
// arrows and between two rows of them, notes' texts by beams,
// chord diagrams of one row at unlike heights or side by side closer than
// a space, chord symbols over each other or on diagrams, ottavas on notes,
// measure numbers on
// brackets and texts side by side closer than a word space.
inline QList<Collision> pageMarkCollisions(const QList<SvgShape>& shapes, double sp)
{
    const double depth = 0.1 * sp;
    return headerOverMarks(shapes, depth) + linesPastTheMargin(shapes, depth) + bendAmountsTouching(shapes)
           + bendArrowsOnTies(shapes) + restsOverNotes(shapes, depth) + lyricLinesOverlapping(shapes, depth)
           + glyphsMeeting(shapes, { "Accidental" }, "accidental on head", { "Note" })
           + glyphsMeeting(shapes, { "Accidental" }, "accidentals touching")
           + glyphsMeeting(shapes, { "Symbol" }, "symbols touching") + fretsOffTheTablature(shapes)
           + ottavasOnTablature(shapes, sp) + fretDotsOffTheGrid(shapes) + dynamicsTouchingMarks(shapes, 0.2 * sp)
           + dynamicsBetweenMarks(shapes, sp) + noteTextsByBeams(shapes, sp)
           + fretDiagramsStaggered(shapes, sp) + fretDiagramsTouching(shapes, sp)
           + chordSymbolsOverlapping(shapes, depth) + ottavasOnNotes(shapes, sp, depth)
           + measureNumbersOnBrackets(shapes, 0.9 * sp)
           + textsInARowTouching(shapes, { "Text" });
}

// The staff space of a page: the smallest distance between two of its
// staff lines; 25 (the default) when it has none.
inline double pageSpatium(const QList<SvgShape>& shapes)
{
    QList<double> ys;
    for (const SvgShape& s : inkOfClass(shapes, { "StaffLines" })) {
        ys.append(s.box.center().y());
    }
    std::sort(ys.begin(), ys.end());
    double sp = 0.0;
    for (int i = 1; i < ys.size(); ++i) {
        const double d = ys[i] - ys[i - 1];
        if (d > 1.0 && (sp == 0.0 || d < sp)) {
            sp = d;
        }
    }
    return sp > 0.0 ? sp : 25.0;
}

// All collisions of one page.
inline QList<Collision> collisions(const QList<SvgShape>& shapes, double sp)
{
    // touching is not printing over: a tenth of a space may be shared
    const double depth = 0.1 * sp;
    return dynamicsOverlapping(shapes, depth) + lyricsOverlapping(shapes, depth) + bendAmountsOverlapping(shapes, depth)
           + textsOverRhythm(shapes, depth) + headsUnderBeams(shapes, depth) + bendLinesOverAmounts(shapes, depth)
           + bendAmountsOverRhythm(shapes, depth) + tupletBracketsOverNumbers(shapes, depth)
           + lineTextsTouching(shapes, 2.0 * depth, depth) + fingeringsOverSlurs(shapes, 2.0 * depth)
           + lyricsTouching(shapes, 2.0 * depth);
}

// Page index of score written by the program's SVG export into file, read
// back; the file is removed again. With classes given, a page that draws
// none of them is not read.
inline QList<SvgShape> exportedPage(Cv::Cantovia* window, Cv::Score* score, int index, const QString& file,
                                    const QStringList& classes = {})
{
    QFile f(file);
    if (!f.open(QIODevice::WriteOnly) || !window->saveSvg(score, &f, index, false, {})) {
        ADD_FAILURE() << "not written: " << qPrintable(file);
        return {};
    }
    f.close();
    if (!classes.isEmpty()) {
        QFile in(file);
        const QByteArray text = in.open(QIODevice::ReadOnly) ? in.readAll() : QByteArray();
        const bool drawn = std::any_of(classes.begin(), classes.end(), [&text](const QString& c) {
            return text.contains(QString("class=\"%1\"").arg(c).toUtf8());
        });
        if (!drawn) {
            QFile::remove(file);
            return {};
        }
    }
    const QList<SvgShape> shapes = svgShapes(file);
    QFile::remove(file);
    return shapes;
}

// Every page of the score and of each of its part scores written by the
// program's SVG export into dir, read back and checked; the collisions found,
// each named with its score and page. With classes given, only the pages
// that draw one of them.
inline QList<QPair<QString, Collision>> scoreCollisions(Cv::Cantovia* window, Cv::MasterScore* master,
                                                        const QString& dir, const QStringList& classes = {})
{
    QList<QPair<QString, Collision>> found;
    QList<Cv::Score*> scores { master };
    QStringList names { "score" };
    for (Cv::Excerpt* e : master->excerpts()) {
        if (e->partScore()) {
            scores.append(e->partScore());
            names.append(QString("part \"%1\"").arg(e->title()));
        }
    }
    for (int k = 0; k < scores.size(); ++k) {
        Cv::Score* score = scores[k];
        const QString& name = names[k];
        for (int i = 0; i < score->npages(); ++i) {
            const QString file = QString("%1/%2-%3.svg").arg(dir).arg(k).arg(i + 1);
            for (const Collision& c : collisions(exportedPage(window, score, i, file, classes), score->spatium())) {
                found.append({ QString("%1 page %2").arg(name).arg(i + 1), c });
            }
        }
    }
    return found;
}

// How many collisions of each kind.
inline QMap<QString, int> countByKind(const QList<QPair<QString, Collision>>& found)
{
    QMap<QString, int> n;
    for (const auto& c : found) {
        ++n[c.second.kind];
    }
    return n;
}

}  // namespace CvTest

#endif
