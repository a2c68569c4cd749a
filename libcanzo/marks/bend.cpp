#include "bend.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>
#include <vector>

#include <QFontMetricsF>
#include <QPainter>

#include "core/canzo.h"
#include "notes/chord.h"
#include "notes/hook.h"
#include "core/cvpaintdevice.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "spanners/tie.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// The curve's pen width in staff spaces; no style sets it.
constexpr double defaultLineWidth = 0.15;
// In staff spaces: the width of one rise or fall, the arrow head, the gap
// between the note and the curve, the margin kept around an amount, the gap
// between a tip (or a curve passing under an amount) and the amount's ink,
// and how high above the staff the tip of a whole-tone bend stands.
constexpr double stepWidth = 1.0;
constexpr double arrowWidth = 0.5;
constexpr double arrowHeight = 0.6;
constexpr double noteGap = 0.2;
constexpr double labelGap = 0.25;
constexpr double tipGap = 0.4;
constexpr double riseAboveStaff = 1.5;
// In staff spaces: the least height between the tips of neighbouring steps,
// over half an amount's height, so that their amounts stand on lines of
// their own.
constexpr double stepRise = 0.75;
// In staff spaces: between the columns a chord's climbing bends rise in,
// from an up-stem to a bend rising beside it, and from a climbing bend's
// column to the ties it passes.
constexpr double columnStep = 0.5;
constexpr double stemClear = 0.6;
constexpr double tieClear = 0.3;

// Whether the tie that starts at the note is drawn: a tablature may hide
// its ties.
bool drawnTie(const Note* n)
{
    const Tie* t = n->tieFor();
    if (!t || !t->visible()) {
        return false;
    }
    const Staff* st = n->staff();
    const StaffType* type = st ? st->staffType(n->tick()) : nullptr;
    return !(type && type->isTabStaff() && !type->showBackTied());
}

// The chord's notes from the top one down, as drawn.
std::vector<const Note*> notesDown(const Chord* c)
{
    std::vector<const Note*> notes(c->notes().begin(), c->notes().end());
    std::stable_sort(notes.begin(), notes.end(), [](const Note* a, const Note* b) { return a->y() < b->y(); });
    return notes;
}

}  // namespace

const Bend* Bend::risingBend(const Note* note)
{
    for (const Element* e : note->el()) {
        if (e->type() == ElementType::BEND && e->visible() && static_cast<const Bend*>(e)->rises()) {
            return static_cast<const Bend*>(e);
        }
    }
    return nullptr;
}

std::vector<std::pair<const Note*, double>> Bend::climbingColumns(const Chord* chord)
{
    std::vector<std::pair<const Note*, double>> columns;
    // only a rising bend climbs
    if (std::none_of(chord->notes().begin(), chord->notes().end(), [](const Note* n) { return risingBend(n); })) {
        return columns;
    }
    const std::vector<const Note*> notes = notesDown(chord);
    std::vector<bool> climbs(notes.size(), false);
    bool bentBelow = false;
    for (size_t i = notes.size(); i-- > 0;) {
        const bool bent = risingBend(notes[i]);
        climbs[i] = bent && bentBelow;
        bentBelow = bentBelow || bent;
    }
    bool tiedAbove = false;
    bool any = false;
    for (size_t i = 0; i < notes.size(); ++i) {
        const bool tied = drawnTie(notes[i]);
        if (risingBend(notes[i]) && (tiedAbove || (tied && notes[i]->tieFor()->upward()))) {
            climbs[i] = true;
        }
        tiedAbove = tiedAbove || tied;
        any = any || climbs[i];
    }
    if (!any) {
        return columns;
    }
    const double sp = chord->spatium();
    double x = -std::numeric_limits<double>::infinity();
    for (const Note* n : notes) {
        x = std::max(x, n->x() + n->bbox().right());
    }
    x += noteGap * sp;
    const Stem* stem = chord->stem();
    if (stem && stem->visible() && chord->up()) {
        x = std::max(x, stem->x() + stem->bbox().right() + stemClear * sp);
    }
    // right of the amounts of the grace notes' bends that reach over the chord
    if (!chord->isGrace()) {
        for (const Chord* g : chord->graceNotesBefore()) {
            for (const Note* n : g->notes()) {
                const Bend* b = risingBend(n);
                for (const Label& l : b ? b->_labels : QVector<Label>()) {
                    x = std::max(x, l.box.right() + b->pos().x() + n->x() + g->x() + (tipGap - 0.5 * labelGap) * sp);
                }
            }
        }
    }
    for (size_t i = 0; i < notes.size(); ++i) {
        if (climbs[i]) {
            columns.emplace_back(notes[i], x);
            x += columnStep * sp;
        }
    }
    return columns;
}

double Bend::tieStart(const Note* note, bool up)
{
    double x = -std::numeric_limits<double>::infinity();
    const Chord* c = note->chord();
    if (!c) {
        return x;
    }
    for (const auto& column : climbingColumns(c)) {
        const Note* n = column.first;
        if ((n == note && up) || (n != note && n->y() > note->y())) {
            x = std::max(x, column.second + tieClear * c->spatium());
        }
    }
    return x;
}

Bend::Bend(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
    _lineWidth = defaultLineWidth * s->spatium();
    _fontFace = propertyDefault(Pid::FONT_FACE).toString();
    _fontSize = propertyDefault(Pid::FONT_SIZE).toDouble();
    _fontStyle = propertyDefault(Pid::FONT_STYLE).toInt();
}

void Bend::writeProperties(XmlWriter& xml) const
{
    writePitchValues(xml, _points);
    for (Pid id : { Pid::PLAY, Pid::LINE_WIDTH, Pid::FONT_FACE, Pid::FONT_SIZE, Pid::FONT_STYLE }) {
        writeProperty(xml, id);
    }
    Element::writeProperties(xml);
}

bool Bend::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "point") {
        _points.append(readPitchValue(e));
        return true;
    }
    for (Pid id : { Pid::PLAY, Pid::LINE_WIDTH, Pid::FONT_FACE, Pid::FONT_SIZE, Pid::FONT_STYLE }) {
        if (readProperty(tag, e, id)) {
            return true;
        }
    }
    return Element::readProperties(e);
}

QVariant Bend::getProperty(Pid id) const
{
    switch (id) {
    case Pid::PLAY:       return _playBend;
    case Pid::LINE_WIDTH: return _lineWidth;
    case Pid::FONT_FACE:  return _fontFace;
    case Pid::FONT_SIZE:  return _fontSize;
    case Pid::FONT_STYLE: return _fontStyle;
    default:              return Element::getProperty(id);
    }
}

bool Bend::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::PLAY:       _playBend = v.toBool(); break;
    case Pid::LINE_WIDTH: _lineWidth = v.toDouble(); break;
    case Pid::FONT_FACE:  _fontFace = v.toString(); break;
    case Pid::FONT_SIZE:  _fontSize = v.toDouble(); break;
    case Pid::FONT_STYLE: _fontStyle = v.toInt(); break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

// The label font follows the bend text style.
QVariant Bend::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::PLAY:
        return true;
    case Pid::LINE_WIDTH:
        return defaultLineWidth * score()->spatium();
    case Pid::FONT_FACE:
    case Pid::FONT_SIZE:
    case Pid::FONT_STYLE:
        return ScoreElement::propertyDefault(id, Tid::BEND);
    default:
        return Element::propertyDefault(id);
    }
}

QString Bend::label(int pitch)
{
    if (pitch <= 0) {
        return QString();
    }
    if (pitch == 100) {
        return QStringLiteral("full");
    }
    // in quarter tones of a whole tone
    const int quarters = (pitch + 12) / 25;
    const int whole = quarters / 4;
    static const char* const parts[] = { "", "1/4", "1/2", "3/4" };
    const QString part = QLatin1String(parts[quarters % 4]);
    if (!whole) {
        return part.isEmpty() ? QStringLiteral("1/4") : part;
    }
    return part.isEmpty() ? QString::number(whole) : QString("%1 %2").arg(whole).arg(part);
}

QFont Bend::labelFont() const
{
    QFont font(_fontFace);
    // the size is given for a staff space of 25 units
    font.setPointSizeF(_fontSize * spatium() / 25.0);
    font.setBold(_fontStyle & 1);
    font.setItalic(_fontStyle & 2);
    font.setUnderline(_fontStyle & 4);
    return font;
}

void Bend::layout()
{
    _hasFloor = false;
    _hasRhythm = false;
    _rhythmStems.clear();
    _rhythmBoxes.clear();
    layoutWithin(std::numeric_limits<double>::infinity());
}

void Bend::layoutOverRhythm(double y, const std::vector<double>& stems, const std::vector<QRectF>& boxes)
{
    _hasRhythm = true;
    _rhythmTop = y;
    _rhythmStems = stems;
    _rhythmBoxes = boxes;
    layoutWithin(_right);
}

void Bend::layoutOver(double y)
{
    _hasFloor = true;
    _floor = y;
    layoutWithin(_right);
}

void Bend::layoutWithin(double right)
{
    _right = right;
    const double sp = spatium();
    _path = QPainterPath();
    _arrows.clear();
    _labels.clear();
    _narrowed = false;
    setPos(QPointF());
    const Note* note = parent() && parent()->type() == ElementType::NOTE ? static_cast<const Note*>(parent()) : nullptr;
    if (_points.isEmpty()) {
        setbbox(QRectF());
        return;
    }

    // from right of the note's head, near its top, to above the staff; a
    // bend of no note (a palette's) rises as high from a head at its origin
    const QRectF head = note ? note->bbox() : QRectF(-1.2 * sp, -0.5 * sp, 1.2 * sp, sp);
    // a bend starts right of the heads above it in its chord as well, so that
    // it rises past a wider fret mark above ("(7)" over "7"), not through it
    const double headRight = head.right() + noteGap * sp;
    double x0 = headRight;
    if (note && note->chord()) {
        for (const Note* n : note->chord()->notes()) {
            if (n != note && n->y() < note->y()) {
                x0 = std::max(x0, n->x() - note->x() + n->bbox().right() + noteGap * sp);
            }
        }
    }
    const double y0 = head.top() + 0.25 * head.height();
    const double staffTop = note ? -(note->y() + (note->chord() ? note->chord()->y() : 0.0)) : y0;
    // the amounts of the bends of the chord's lower notes: this bend's tips
    // stand over them, and where it rises past them it does so beside them
    const QVector<QRectF> below = lowerLabels(note);
    double top = std::min(staffTop, y0) - riseAboveStaff * sp;
    double belowTop = top;
    std::vector<QRectF> lower(below.begin(), below.end());
    std::sort(lower.begin(), lower.end(), [](const QRectF& a, const QRectF& b) { return a.left() < b.left(); });
    for (const QRectF& o : lower) {
        belowTop = std::min(belowTop, o.top());
    }
    if (!lower.empty()) {
        top = std::min(top, belowTop - (arrowHeight + labelGap) * sp);
    }
    std::vector<PitchValue> points(_points.begin(), _points.end());
    std::stable_sort(points.begin(), points.end(),
                     [](const PitchValue& a, const PitchValue& b) { return a.time < b.time; });
    const QFontMetricsF fm = Canzo::fontMetrics(labelFont());
    // amounts side by side keep twice the space inside an amount ("1 1/2")
    // between them, so that two values never read as one number
    const double wordSpace = std::max(labelGap * sp, 2.0 * fm.horizontalAdvance(QLatin1Char(' ')));
    // the amounts of one bend side by side on one line keep about twice the
    // space inside "2 1/2" between them: each reads on its own, not as one
    // number with the next ("3 1/4")
    const double apart = std::max(1.5 * sp, 3.0 * fm.horizontalAdvance(QLatin1Char(' ')));
    // a climbing bend first rises straight up in its column, over the ties
    // it passes and the amounts of the bends below it; every bend's tips
    // stand right of the columns of the bends climbing above it
    const Chord* chord = note ? note->chord() : nullptr;
    bool climbs = false;
    double column = x0;
    double upperColumn = -std::numeric_limits<double>::infinity();
    if (chord) {
        for (const auto& c : climbingColumns(chord)) {
            const double cx = c.second - note->x();
            if (c.first == note) {
                climbs = true;
                column = cx;
            } else if (c.first->y() < note->y()) {
                upperColumn = std::max(upperColumn, cx);
            }
        }
    }
    double turn = y0;
    if (climbs) {
        for (const Note* n : chord->notes()) {
            if (drawnTie(n) && (n->y() < note->y() || (n == note && n->tieFor()->upward()))) {
                turn = std::min(turn, n->y() - note->y() + n->bbox().top() - 0.25 * sp);
            }
        }
        if (_hasFloor) {
            turn = std::min(turn, _floor);
        }
        // over the amounts of its chord's lower notes; its tips pass its
        // grace notes' amounts beside them
        for (const QRectF& o : lowerLabels(note, false)) {
            turn = std::min(turn, o.top() - (tipGap - 0.5 * labelGap) * sp);
        }
        top = std::min(top, turn - (arrowHeight + labelGap) * sp);
    }
    // the chord's stem rising where the first amount goes (a tablature's
    // rhythm above its staff): the tips stand over the stem's end
    const Stem* stem = chord ? chord->stem() : nullptr;
    const auto firstUp = std::find_if(points.begin(), points.end(), [](const PitchValue& p) { return p.pitch > 0; });
    QRectF stemBox;
    if (stem && stem->visible() && firstUp != points.end()) {
        const QRectF sr = stem->bbox().translated(stem->pos() - note->pos());
        stemBox = sr;
        const double c = points.front().pitch > 0 ? x0 : x0 + stepWidth * sp;
        const QString text = label(firstUp->pitch);
        const double half = 0.5 * fm.horizontalAdvance(text) + labelGap * sp;
        // the amount's ink, a gap under it, over the stem's end
        const double inkBottom = top - tipGap * sp + 0.5 * labelGap * sp;
        if (sr.top() < inkBottom && sr.right() > c - half && sr.left() < c + half) {
            top -= inkBottom - sr.top();
        }
    }
    // the x of a tip at height tipY reached from (fromX, fromY), straight up
    // or along a curve that runs across, then up: moved right until arrow and
    // curve pass the lower amounts
    auto besideLower = [&](double x, double fromX, double fromY, double tipY, bool curved) {
        if (fromY <= belowTop) {
            return x;
        }
        const double half = 0.5 * arrowWidth * sp + 0.5 * labelGap * sp;
        const double endY = tipY + arrowHeight * sp;
        for (size_t i = 0; i < lower.size(); ++i) {
            const QRectF& o = lower[i];
            // straight up it passes neither an amount nor the curve that runs under it from an
            // amount before it on its line
            double left = o.left();
            for (size_t j = 0; !curved && j < i; ++j) {
                const QRectF& b = lower[j];
                if (o.left() - b.right() < 2.0 * apart && std::min(o.bottom(), b.bottom()) - std::max(o.top(), b.top())
                                                              > 0.5 * std::min(o.height(), b.height())) {
                    left = std::min(left, b.left());
                }
            }
            if (x + half > left && x - half < o.right()) {
                x = o.right() + half;
            }
            // where the curve rises through the amount's height it lies left of its tip
            if (curved && o.bottom() < fromY && o.bottom() > endY && x > fromX && x + half > o.left()) {
                const double t = std::sqrt((fromY - o.bottom()) / (fromY - endY));
                const double along = 1.0 - (1.0 - t) * (1.0 - t);
                const double need = o.right() + half;
                if (fromX + (x - fromX) * along < need) {
                    x = fromX + (need - fromX) / along;
                }
            }
        }
        return x;
    };
    // over a tablature's rhythm its arrow heads and what runs between its
    // tips stand clear of the stems, flags and beams
    if (_hasRhythm) {
        top = std::min(top, _rhythmTop - (arrowHeight + labelGap) * sp);
    }
    // over the arcs of the chord's ties the tips stand higher and a release
    // ends over them, its arrow head clear
    if (_hasFloor) {
        top = std::min(top, _floor - 2.0 * arrowHeight * sp);
    }
    const double rest = std::min(_hasFloor ? std::min(y0, _floor) : y0, turn);
    auto level = [&](int pitch) { return pitch <= 0 ? rest : top - std::max(0, pitch - 100) / 100.0 * sp; };
    // the arrow heads' width: narrower where the tips stand closer
    double arrowW = arrowWidth * sp;
    auto arrow = [&](const QPointF& tip, bool up) {
        const double h = up ? arrowHeight * sp : -arrowHeight * sp;
        _arrows.append(QPolygonF({ tip, QPointF(tip.x() - 0.5 * arrowW, tip.y() + h),
                                   QPointF(tip.x() + 0.5 * arrowW, tip.y() + h) }));
        return QPointF(tip.x(), tip.y() + h);
    };
    QRectF box;
    // right edge of the last amount: the next one keeps clear of it
    double labelsRight = -1e9;
    // the ink of the last amount
    QRectF lastInk;
    // one meeting a box of over goes over it; the boxes from own on are the
    // bend's own amounts, which it keeps further from
    auto addLabel = [&](const QPointF& tip, int pitch, const QVector<QRectF>& over, int own = -1) {
        const QString text = label(pitch);
        if (text.isEmpty()) {
            return;
        }
        // its ink (a fraction's slash reaches under the baseline) that far over the tip
        const QRectF tight = fm.tightBoundingRect(text);
        QPointF pos(tip.x(), tip.y() - tipGap * sp - std::max(0.0, tight.bottom()));
        const double w = fm.horizontalAdvance(text);
        // the ink, a gap around it
        const double g = 0.5 * labelGap * sp;
        QRectF ink = tight.translated(pos.x() - 0.5 * w, pos.y()).adjusted(-g, -g, g, g);
        // moved up only, over each box at most once: a box the label was put
        // on, its bottom rounded a little into the box, is not met again
        const double touch = 1e-3 * sp;
        bool moved = true;
        for (int pass = 0; moved && pass <= over.size(); ++pass) {
            moved = false;
            for (int i = 0; i < over.size(); ++i) {
                const QRectF& o = over[i];
                const double space = own >= 0 && i >= own ? apart : wordSpace;
                if (ink.left() - space + 2.0 * g < o.right() && o.left() < ink.right() + space - 2.0 * g
                    && ink.top() < o.bottom() && o.top() < ink.bottom() - touch) {
                    const double dy = o.top() - ink.bottom();
                    ink.translate(0.0, dy);
                    pos.ry() += dy;
                    moved = true;
                }
            }
        }
        _labels.append({ pos, text, ink });
        labelsRight = pos.x() + 0.5 * w;
        lastInk = ink.adjusted(g, g, -g, -g);
        box |= QRectF(pos.x() - 0.5 * w, pos.y() - fm.ascent(), w, fm.ascent() + fm.descent());
    };

    // the x right of which a tip stands, whose arrow and amount (of pitch)
    // keep clear of the columns of the bends climbing above
    auto clearOfColumns = [&](double x, int pitch) {
        const QString text = pitch > 0 ? label(pitch) : QString();
        const double half = std::max(0.5 * arrowWidth * sp, 0.5 * fm.horizontalAdvance(text) + 0.5 * labelGap * sp);
        return std::max(x, upperColumn + 0.5 * _lineWidth + tipGap * sp + half);
    };
    // the tip of a bend before the note is struck, straight up from the
    // note, or from its column; clear of an up-stem beside the note
    const bool prebend = points.front().pitch > 0;
    double startX = climbs ? column : x0;
    if (prebend) {
        if (climbs) {
            startX = besideLower(column, column, turn, level(points.front().pitch), false);
        } else {
            startX = besideLower(x0, x0, y0, level(points.front().pitch), false);
            if (stem && stem->visible() && chord->up()) {
                startX = std::max(startX, stem->x() - note->x() + stem->bbox().right() + stemClear * sp);
                // and of the flag hanging from its end
                const Hook* hook = chord->hook();
                if (hook && hook->visible()) {
                    startX = std::max(startX, hook->x() - note->x() + hook->bbox().right() + labelGap * sp);
                }
            }
        }
        startX = clearOfColumns(startX, points.front().pitch);
    }
    // a rise from the note ends left of the first stem of the rhythm past
    // its start, so that its curve passes none
    auto leftOfStems = [&](double from, double tipX) {
        const double gap = labelGap * sp;
        for (double sx : _rhythmStems) {
            if (sx > from && sx < tipX + gap) {
                tipX = std::min(tipX, std::max(from, sx - gap));
            }
        }
        return tipX;
    };
    // a release coming down from fromY towards tipY at x ends over the
    // rhythm under its arrow
    auto overRhythm = [&](double x, double fromY, double tipY) {
        const double half = 0.5 * arrowWidth * sp + labelGap * sp;
        for (const QRectF& r : _rhythmBoxes) {
            if (r.left() < x + half && r.right() > x - half && r.top() < tipY && r.bottom() > fromY) {
                tipY = std::max(std::min(tipY, r.top() - labelGap * sp), fromY + arrowHeight * sp);
            }
        }
        return tipY;
    };
    // the curve through the points, each amount right of the one before;
    // or, with a step, the tips that far apart and the amounts left to place
    std::vector<std::pair<QPointF, int>> amounts;
    auto trace = [&](double step) {
        _path = QPainterPath();
        _arrows.clear();
        _labels.clear();
        amounts.clear();
        box = QRectF();
        labelsRight = -1e9;
        lastInk = QRectF();
        arrowW = step > 0.0 ? std::min(arrowWidth * sp, step) : arrowWidth * sp;
        auto amount = [&](const QPointF& tip, int p) {
            if (step > 0.0) {
                amounts.emplace_back(tip, p);
            } else {
                addLabel(tip, p, below);
            }
        };
        double x = x0;
        double y = y0;
        int pitch = 0;
        _path.moveTo(headRight, y0);
        if (x0 != headRight) {
            _path.lineTo(x0, y0);
        }
        if (climbs && column != x0) {
            _path.lineTo(column, y0);
        }
        if (climbs) {
            x = column;
        }
        if (prebend) {
            pitch = points.front().pitch;
            const QPointF tip(startX, level(pitch));
            if (tip.x() == x) {
                _path.lineTo(arrow(tip, true));
            } else if (climbs) {
                _path.lineTo(x, turn);
                _path.quadTo(QPointF(tip.x(), turn), arrow(tip, true));
            } else {
                _path.lineTo(tip.x(), y0);
                _path.lineTo(arrow(tip, true));
            }
            amount(tip, pitch);
            x = tip.x();
            y = tip.y();
        } else if (climbs) {
            _path.lineTo(x, turn);
            y = turn;
        }
        // a release's amount stands at its tip, right of the arrow coming
        // down, and over the curve leaving the tip: placed when that is known
        bool beside = false;
        QPointF besideAt;
        int besidePitch = 0;
        double besideRight = 0.0;
        // its ink at the tip, and the ink of the amount before it
        QRectF besideInk;
        QRectF besidePrev;
        for (const PitchValue& p : points) {
            if (p.pitch == pitch) {
                continue;
            }
            const bool up = p.pitch > pitch;
            const bool labelled = up || p.pitch > 0;
            const QString text = labelled ? label(p.pitch) : QString();
            const double half = 0.5 * fm.horizontalAdvance(text);
            // from a release's tip to the middle of its amount
            const double aside = 0.5 * arrowW + tipGap * sp + half;
            const bool atTip = step <= 0.0 && !up && !text.isEmpty();
            // a step from a tip climbs or falls a least height: a release's curve does not
            // rise into its arrow, a rise's does not dip into it
            double tipY = level(p.pitch);
            if (up && pitch > 0) {
                tipY = std::min(tipY, y - stepRise * sp);
            } else if (!up && p.pitch > 0) {
                tipY = std::max(tipY, y + stepRise * sp);
            }
            // the amount's ink, were it at its tip
            const QRectF tight = fm.tightBoundingRect(text);
            const QRectF ink(0.0, tipY - tipGap * sp - tight.height(), 1.0, tight.height());
            const bool oneLine = !lastInk.isNull()
                                 && std::min(ink.bottom(), lastInk.bottom()) - std::max(ink.top(), lastInk.top())
                                        > 0.5 * std::min(ink.height(), lastInk.height());
            double tipX = clearOfColumns(x + (step > 0.0 ? step : stepWidth * sp), labelled ? p.pitch : 0);
            if (up && pitch == 0 && !climbs) {
                tipX = leftOfStems(x, tipX);
            }
            if (step <= 0.0 && !text.isEmpty()) {
                tipX = std::max(tipX, labelsRight + (oneLine ? apart : wordSpace) + (atTip ? half - aside : half));
            }
            if (beside) {
                // the curve rising from under it lifts it at most until it would stand on
                // the line of the amount before it: beyond that the curve rises further right
                double highest = besideInk.bottom();
                if (!besidePrev.isNull()) {
                    highest = std::min(highest, besidePrev.bottom() + 0.5 * std::min(besideInk.height(), besidePrev.height())
                                                    + 0.05 * sp);
                }
                const double allowed = y - highest - tipGap * sp;
                const double rise = y - tipY - (up ? arrowHeight * sp : -arrowHeight * sp);
                const double past = besideRight + tipGap * sp - x;
                if (allowed > 0.0 && rise > allowed && past > 0.0) {
                    const double t = std::sqrt(allowed / rise);
                    tipX = std::max(tipX, x + past / (1.0 - (1.0 - t) * (1.0 - t)));
                }
            }
            // the curve rising from under the amount before it passes that amount's right
            // end a gap under it
            if (step <= 0.0 && !lastInk.isNull() && !beside && up) {
                const double clear = 0.32 * sp;
                const double allowed = y - lastInk.bottom() - clear;
                const double rise = y - tipY - arrowHeight * sp;
                const double past = lastInk.right() + clear - x;
                if (allowed > 0.0 && rise > allowed && past > 0.0 && tipX > x) {
                    const double t = std::sqrt(allowed / rise);
                    tipX = std::max(tipX, x + past / (1.0 - (1.0 - t) * (1.0 - t)));
                }
            }
            const QPointF tip(up ? besideLower(tipX, x, y, tipY, true) : tipX, up ? tipY : overRhythm(tipX, y, tipY));
            _path.moveTo(x, y);
            const QPointF end = arrow(tip, up);
            _path.quadTo(QPointF(tip.x(), y), end);
            if (beside) {
                // over the curve leaving the tip where it passes the amount's right end, a
                // tip's gap beyond it: the curve runs across, then up
                const double along = std::clamp((besideRight + tipGap * sp - x) / (tip.x() - x), 0.0, 1.0);
                const double t = 1.0 - std::sqrt(1.0 - along);
                addLabel(QPointF(besideAt.x(), std::min(besideAt.y(), y + t * t * (end.y() - y))), besidePitch, below);
                beside = false;
            }
            if (atTip) {
                beside = true;
                besideAt = QPointF(tip.x() + aside, tip.y());
                besidePitch = p.pitch;
                besideRight = besideAt.x() + half;
                labelsRight = besideRight;
                besidePrev = lastInk;
                besideInk = QRectF(besideRight - 2.0 * half, ink.top(), 2.0 * half, ink.height());
                lastInk = besideInk;
            } else if (labelled) {
                // with the tips closer, a release's amount goes over the top of its curve, clear
                // of the arrow coming down
                amount(up ? tip : QPointF(tip.x(), std::min(end.y(), y)), p.pitch);
            }
            x = tip.x();
            y = tip.y();
            pitch = p.pitch;
        }
        if (beside) {
            addLabel(besideAt, besidePitch, below);
        }
        box |= _path.boundingRect();
        for (const QPolygonF& a : qAsConst(_arrows)) {
            box |= a.boundingRect();
        }
    };
    const double w = 0.5 * _lineWidth;
    trace(0.0);

    // too wide for the room: the tips closer, each amount over the curve,
    // the arrows, the stem and the amounts before it that it would meet
    if (box.right() + w > right) {
        // how far right of its tip each step's ink reaches
        std::vector<double> reach;
        int pitch = points.front().pitch > 0 ? points.front().pitch : 0;
        for (const PitchValue& p : points) {
            if (p.pitch == pitch) {
                continue;
            }
            const QString text = p.pitch > pitch || p.pitch > 0 ? label(p.pitch) : QString();
            reach.push_back(std::max(0.5 * arrowWidth * sp, 0.5 * fm.horizontalAdvance(text)));
            pitch = p.pitch;
        }
        const double minStep = 0.25 * arrowWidth * sp;
        double step = stepWidth * sp;
        for (size_t i = 0; i < reach.size(); ++i) {
            step = std::min(step, (right - w - startX - reach[i]) / double(i + 1));
        }
        // the lower amounts may still move tips right: a few tries closer
        for (int tries = 0; !reach.empty() && tries < 4; ++tries) {
            step = std::max(step, minStep);
            trace(step);
            QVector<QRectF> over = below;
            if (!stemBox.isNull()) {
                over.append(stemBox);
            }
            // the curve and the arrows with the gap an amount keeps over a tip
            const double m = w + (tipGap - 0.5 * labelGap) * sp;
            for (const QPolygonF& line : _path.toSubpathPolygons()) {
                for (int i = 1; i < line.size(); ++i) {
                    over.append(QRectF(line[i - 1], line[i]).normalized().adjusted(-m, -m, m, m));
                }
            }
            for (const QPolygonF& a : qAsConst(_arrows)) {
                const double ma = m - w;
                over.append(a.boundingRect().adjusted(-ma, -ma, ma, ma));
            }
            const int own = over.size();
            for (const auto& a : amounts) {
                const int placed = _labels.size();
                addLabel(a.first, a.second, over, own);
                if (_labels.size() > placed) {
                    over.append(_labels.back().box);
                }
            }
            _narrowed = true;
            const double past = box.right() + w - right;
            if (past <= 0.0 || step <= minStep) {
                break;
            }
            step -= past / double(reach.size());
        }
    }
    setbbox(box.adjusted(-w, -w, w, w));
}

// The boxes of the amounts of the bends laid out before this one at its
// chord: of the grace notes before the chord and of the notes below note;
// in note's coordinates.
QVector<QRectF> Bend::lowerLabels(const Note* note, bool graces) const
{
    QVector<QRectF> boxes;
    const Chord* c = note ? note->chord() : nullptr;
    if (!c) {
        return boxes;
    }
    auto collect = [&boxes, note](const Chord* chord, const QPointF& chordPos) {
        for (const Note* n : chord->notes()) {
            if (n == note) {
                return;
            }
            for (const Element* e : n->el()) {
                if (e->type() != ElementType::BEND || !e->visible()) {
                    continue;
                }
                const QPointF d = e->pos() + n->pos() + chordPos - note->pos();
                for (const Label& l : static_cast<const Bend*>(e)->_labels) {
                    boxes.append(l.box.translated(d));
                }
            }
        }
    };
    if (graces && !c->isGrace()) {
        for (const Chord* g : c->graceNotesBefore()) {
            collect(g, g->pos());
        }
    }
    collect(c, QPointF());
    return boxes;
}

Shape Bend::shape() const
{
    Shape s;
    const double m = 0.5 * _lineWidth + 0.15 * spatium();
    for (const QPolygonF& line : _path.toSubpathPolygons()) {
        s.addPolyline(line, m);
    }
    for (const QPolygonF& a : _arrows) {
        s.add(a.boundingRect().adjusted(-m, -m, m, m));
    }
    for (const Label& l : _labels) {
        s.add(l.box);
    }
    return s;
}

void Bend::draw(QPainter* painter) const
{
    const QColor color = curColor();
    painter->setPen(QPen(color, _lineWidth, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    painter->setBrush(Qt::NoBrush);
    painter->drawPath(_path);
    painter->setBrush(color);
    painter->setPen(Qt::NoPen);
    for (const QPolygonF& a : _arrows) {
        painter->drawPolygon(a);
    }
    if (_labels.isEmpty()) {
        return;
    }
    QFont font = labelFont();
    font.setPointSizeF(font.pointSizeF() * Canzo::pixelRatio);
    painter->setFont(font);
    painter->setPen(color);
    const QFontMetricsF fm(font, painter->device());
    for (const Label& l : _labels) {
        painter->drawText(QPointF(l.pos.x() - 0.5 * fm.horizontalAdvance(l.text), l.pos.y()), l.text);
    }
}

}  // namespace Cv
