/*
 * Builds tremolo strokes as a painter path and places them on one chord's stem or between two
 * chords. setTremoloType() fixes the number of strokes, basePath() stacks that many bars around x
 * = 0, and layout() picks the placement: a palette cell, beside a tablature, on one stem or
 * between two. The two-chord placement scales and shears _path in place, so it needs the fresh
 * path that layout() makes just before. Style and spatium changes go through computeShape(), which
 * leaves a placed two-chord tremolo to its next layout.
 */
#include "tremolo.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QPainter>
#include <QTransform>

#include "beam.h"
#include "chord.h"
#include "note.h"
#include "model/score.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "stem.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Indexed by the value of TremoloType, so the order must follow the enum: C16 is 6 and finds
// "c16". tremoloUserNames runs parallel and is guarded by the same count, so a new type needs an
// entry in both tables.
const char* const tremoloNames[] = { "r8", "r16", "r32", "r64", "buzzroll", "c8", "c16", "c32", "c64" };
const char* const tremoloUserNames[] = {
    QT_TRANSLATE_NOOP("Tremolo", "Eighth through stem"),
    QT_TRANSLATE_NOOP("Tremolo", "16th through stem"),
    QT_TRANSLATE_NOOP("Tremolo", "32nd through stem"),
    QT_TRANSLATE_NOOP("Tremolo", "64th through stem"),
    QT_TRANSLATE_NOOP("Tremolo", "Buzz roll"),
    QT_TRANSLATE_NOOP("Tremolo", "Eighth between notes"),
    QT_TRANSLATE_NOOP("Tremolo", "16th between notes"),
    QT_TRANSLATE_NOOP("Tremolo", "32nd between notes"),
    QT_TRANSLATE_NOOP("Tremolo", "64th between notes"),
};
constexpr int tremoloNameCount = int(sizeof(tremoloNames) / sizeof(tremoloNames[0]));

const ElementStyle tremoloStyle {
    { Sid::tremoloStyle, Pid::TREMOLO_STYLE },
};

double tremoloSpaces(const Score* s, Sid id)
{
    return s->styleV(id).value<Spatium>().val();
}

}  // namespace

Tremolo::Tremolo(Score* s)
    : Element(s, ElementFlag::MOVABLE)
{
    // Without a score there is no style to read and the stroke style stays 0.
    if (s) {
        initElementStyle(&tremoloStyle);
        _strokeStyle = s->styleI(Sid::tremoloStyle);
    }
}

Tremolo::Tremolo(const Tremolo& t)
    : Element(t), _chord1(t._chord1), _chord2(t._chord2), _durationType(t._durationType),
      _strokeStyle(t._strokeStyle)
{
    // The path is not copied but built again, after the chords are set because computeShape()
    // looks at them. A copy that stands between two chords gets no path here and has none until it
    // is laid out.
    setTremoloType(t._tremoloType);
}

void Tremolo::setTremoloType(TremoloType t)
{
    _tremoloType = t;
    switch (t) {
    case TremoloType::R16:
    case TremoloType::C16:
        _lines = 2;
        break;
    case TremoloType::R32:
    case TremoloType::C32:
        _lines = 3;
        break;
    case TremoloType::R64:
    case TremoloType::C64:
        _lines = 4;
        break;
    // Eighths, the buzz roll and an invalid type count as one stroke.
    default:
        _lines = 1;
        break;
    }
    computeShape();
}

Fraction Tremolo::tremoloLen() const
{
    switch (_lines) {
    case 1: return Fraction(1, 8);
    case 2: return Fraction(1, 16);
    case 3: return Fraction(1, 32);
    case 4: return Fraction(1, 64);
    default: return Fraction(0, 1);
    }
}

const char* Tremolo::type2name(TremoloType t)
{
    const int i = int(t);
    return (i >= 0 && i < tremoloNameCount) ? tremoloNames[i] : "??";
}

// The match is exact, including case, so "R8" is not found.
TremoloType Tremolo::name2Type(const QString& s)
{
    for (int i = 0; i < tremoloNameCount; ++i) {
        if (s == QLatin1String(tremoloNames[i])) {
            return TremoloType(i);
        }
    }
    return TremoloType::INVALID_TREMOLO;
}

QString Tremolo::subtypeName() const
{
    const int i = int(_tremoloType);
    return (i >= 0 && i < tremoloNameCount) ? QCoreApplication::translate("Tremolo", tremoloUserNames[i]) : QString();
}

QString Tremolo::accessibleInfo() const
{
    return QString("%1: %2").arg(Element::accessibleInfo(), subtypeName());
}

Chord* Tremolo::ownerChord() const
{
    if (_chord1) {
        return _chord1;
    }
    Element* p = parent();
    return (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
}

// Follows chord 1 only and is 1.0 until that is set, whereas mag() asks the parent, whatever it
// is.
double Tremolo::chordMag() const
{
    return _chord1 ? _chord1->chordMag() : 1.0;
}

double Tremolo::mag() const
{
    return parent() ? parent()->mag() : 1.0;
}

// One stroke thickness plus one distance for each further stroke. With a thickness of 0.5, a
// distance of 0.8 and three strokes at full size this gives 0.5 + 2 * 0.8 = 2.1 spaces.
double Tremolo::minHeight() const
{
    if (!score()) {
        return 0.0;
    }
    const double m = chordMag();
    return tremoloSpaces(score(), Sid::tremoloStrokeWidth) * m
           + (_lines - 1) * tremoloSpaces(score(), Sid::tremoloDistance) * m;
}

// Guards the stroke style in setProperty() and decides in the two-chord layout which edges of the
// stems the strokes reach. A tremolo without a staff counts as being off tablature.
bool Tremolo::customStyleApplicable() const
{
    if (!twoNotes() || _durationType.type() != TDuration::DurationType::V_HALF) {
        return false;
    }
    const Staff* st = staff();
    return !(st && st->isTabStaff(tick()));
}

bool Tremolo::crossStaffBeamBetween() const
{
    if (!twoNotes() || !_chord1 || !_chord2) {
        return false;
    }
    const int m1 = _chord1->staffMove();
    const int m2 = _chord2->staffMove();
    // The chord on the upper staff must have its stem down and the other its stem up; the two
    // halves of the test are the same case with the chords swapped.
    return (m1 < m2 && !_chord1->up() && _chord2->up()) || (m1 > m2 && _chord1->up() && !_chord2->up());
}

// The bars are centred on x = 0 and stack downwards from y = 0, so a caller places the top of the
// first stroke. The path is empty for a buzz roll, which is drawn as a symbol, and without a
// score.
QPainterPath Tremolo::basePath() const
{
    if (_tremoloType == TremoloType::BUZZ_ROLL || !score()) {
        return QPainterPath();
    }
    const double sp = spatium() * chordMag();
    double w2 = tremoloSpaces(score(), Sid::tremoloWidth) * sp * 0.5;
    if (twoNotes()) {
        // Takes the chord size out of the width again, since layoutTwoNotesTremolo() scales the
        // path from an unscaled full width. The thickness and the distances keep the chord size.
        w2 /= chordMag();
    }
    const double w1 = score()->styleD(Sid::tremoloStrokeLengthMultiplier) * w2;
    const double lw = tremoloSpaces(score(), Sid::tremoloStrokeWidth) * sp;
    const double td = tremoloSpaces(score(), Sid::tremoloDistance) * sp;
    const bool onChordBetweenNotes = _chord1 && twoNotes();

    QPainterPath ppath;
    // Between two chords, style 0 makes all strokes short, style 1 makes them all full, and style
    // 2 makes the first full and the others short. The strokes on one chord are full width.
    if (onChordBetweenNotes && _strokeStyle == 0) {
        ppath.addRect(-w1, 0.0, 2.0 * w1, lw);
    } else {
        ppath.addRect(-w2, 0.0, 2.0 * w2, lw);
    }
    for (int i = 1; i < _lines; ++i) {
        const double y = i * td;
        if (onChordBetweenNotes && _strokeStyle != 1) {
            ppath.addRect(-w1, y, 2.0 * w1, lw);
        } else {
            ppath.addRect(-w2, y, 2.0 * w2, lw);
        }
    }
    // Strokes already between two chords are left level here, because their slant depends on both
    // stem ends and is added by the layout.
    if (!_chord1 || !twoNotes()) {
        // each stroke rises by its thickness from left to right
        QTransform shear;
        shear.shear(0.0, -(lw * 0.5) / w2);
        ppath = shear.map(ppath);
    }
    return ppath;
}

void Tremolo::computeShape()
{
    if (_chord1 && twoNotes()) {
        return;   // placed between the stems by the layout
    }
    // The roll is a font symbol, so its box comes from the symbol and the path stays empty.
    if (_tremoloType == TremoloType::BUZZ_ROLL) {
        _path = QPainterPath();
        setbbox(symBbox(SymId::buzzRoll));
    } else {
        _path = basePath();
        setbbox(_path.boundingRect());
    }
}

void Tremolo::layout()
{
    if (!score()) {
        return;
    }
    Element* p = parent();
    // The parent decides the owner on every layout and replaces whatever setChords() or
    // setChord1() stored; with a parent that is not a chord the tremolo becomes a palette cell.
    _chord1 = (p && p->type() == ElementType::CHORD) ? static_cast<Chord*>(p) : nullptr;
    // Must be built anew here: the two-chord layout transforms _path in place, and starting from
    // the last result would scale and slant it twice.
    _path = basePath();
    if (!_chord1) {
        // a palette cell: room for the stem below the strokes
        if (_tremoloType != TremoloType::BUZZ_ROLL) {
            const QRectF r = _path.boundingRect();
            setbbox(r.united(QRectF(r.x(), r.bottom(), r.width(), spatium())));
        }
        return;
    }
    if (twoNotes()) {
        layoutTwoNotesTremolo(spatium());
        return;
    }
    computeShape();
    const StaffType* stt = _chord1->staffType();
    if (stt && stt->isTabStaff() && !stt->stemThrough()) {
        layoutBesideTablature();
        return;
    }
    // The strokes are centred on the stem, or on the middle of the top note's head when there is
    // no stem.
    double x = 0.0;
    if (const Stem* s = _chord1->stem()) {
        x = s->pos().x();
    } else if (const Note* n = _chord1->upNote()) {
        x = n->pos().x() + n->headWidth() * 0.5;
    }
    layoutOneNoteTremolo(x, spatium());
}

void Tremolo::layoutBesideTablature()
{
    const Chord* c = _chord1;
    const double sp = spatium();
    // The path of a buzz roll is empty, so its symbol box is measured instead.
    const QRectF r = _tremoloType == TremoloType::BUZZ_ROLL ? bbox() : _path.boundingRect();
    if (const Stem* s = c->stem()) {
        const double from = s->pos().y();
        const double clear = tabStemClearance * sp;
        // The strokes' near edge ends up clear of the stem's start. For an up stem starting at -20
        // with a clearance of 5 and a stroke bottom at 12, y becomes -37 and the lowest point lies
        // at -25.
        setPos(s->pos().x(), c->up() ? from - clear - r.bottom() : from + clear - r.top());
        return;
    }
    // right of the fret marks, across the strings they stand on
    double right = 0.0;
    double top = 0.0;
    double bottom = 0.0;
    bool first = true;
    for (const Note* n : c->notes()) {
        const QRectF b = n->bbox().translated(n->pos());
        // The first note sets the limits outright; starting from zero would distort them when the
        // notes lie wholly at negative coordinates.
        right = first ? b.right() : std::max(right, b.right());
        top = first ? n->y() : std::min(top, n->y());
        bottom = first ? n->y() : std::max(bottom, n->y());
        first = false;
    }
    setPos(right + 0.25 * sp - r.left(), 0.5 * (top + bottom) - r.center().y());
}

// Works in staff lines counted from the top in half spaces, hence the doubling of minH, which is
// in spaces, and the final factor 0.5. Since the path hangs down from its position, an up stem has
// to allow for the stroke height as well.
void Tremolo::layoutOneNoteTremolo(double x, double sp)
{
    const Chord* c = _chord1;
    const bool up = c->up();
    const int line = up ? c->upLine() : c->downLine();
    const double m = chordMag();
    const double minH = minHeight();
    const bool odd = line % 2 != 0;
    double t;
    if (c->hook() || c->beam()) {
        t = up ? -3.0 * m - 2.0 * minH : 3.0 * m;
    } else {
        const double off = 2.0 * tremoloSpaces(score(), Sid::tremoloStrokeWidth);
        if (up) {
            t = std::min(-3.0 * m - 2.0 * minH, odd ? -5.0 * m : (-4.0 - off) * m);
        } else {
            t = std::max(3.0 * m, odd ? 5.0 * m - 2.0 * minH : (4.0 + off) * m - 2.0 * minH);
        }
    }
    double yLine = line + t;
    if (up) {
        const Staff* st = staff();
        const int staffLines = st ? st->lines(tick()) : 5;
        const double h = _tremoloType == TremoloType::BUZZ_ROLL ? 0.0 : minH;
        // Keeps the strokes from sinking below the bottom line: with five lines that is 8, and a
        // height of 0.5 spaces leaves 7 as the lowest start. Down stems are held at or below the
        // top line in the same way.
        yLine = std::min(yLine, 2.0 * staffLines - 2.0 - 2.0 * h);
    } else {
        yLine = std::max(yLine, 0.0);
    }
    setPos(x, yLine * 0.5 * sp);
}

void Tremolo::layoutTwoNotesTremolo(double S)
{
    const Chord* c1 = _chord1;
    const Chord* c2 = _chord2;
    if (!c1 || !c2) {
        setbbox(_path.boundingRect());
        return;
    }
    const bool up1 = c1->up();
    const bool up2 = c2->up();
    const int h1 = c1->durationType().hooks();
    const int h2 = c2->durationType().hooks();
    const double lw = tremoloSpaces(score(), Sid::tremoloStrokeWidth) * S;
    const Stem* st1 = c1->stem();
    const Stem* st2 = c2->stem();
    const double sw1 = st1 ? st1->lineWidth() * st1->mag() : 0.0;
    const double sw2 = st2 ? st2->lineWidth() * st2->mag() : 0.0;
    const bool defaultStyle = !customStyleApplicable() || _strokeStyle == 0;
    // With style 2 the full stroke alone is lined up with the stem ends, so only its thickness
    // counts as height.
    const double H = _strokeStyle == 2 ? lw : _path.boundingRect().height();
    const bool crossStaff = crossStaffBeamBetween();

    double staffY;
    double y1;
    double y2;
    if (st1 && st2) {
        // y1 and y2 are the stem ends measured from the first chord's origin, which is why the
        // second one goes through page coordinates. If either stem is missing, both ends are
        // estimated from the default stem lengths.
        staffY = st1->pagePos().y() - st1->y();
        y1 = st1->y() + st1->line().p2().y();
        y2 = st2->pagePos().y() - staffY + st2->line().p2().y();
    } else {
        staffY = c1->pagePos().y() - c1->y();
        y1 = c1->defaultStemLength() + c1->stemPos().y() - staffY;
        y2 = c2->defaultStemLength() + c2->stemPos().y() - staffY;
    }

    if (h1 == 0 && h2 == 0) {
        if (defaultStyle) {
            // a chord read without notes has no middle
            if (up1 != up2 && !crossStaff && !c1->notes().empty() && !c2->notes().empty()) {
                const auto middle = [staffY](const Chord* c) {
                    return (c->upNote()->pagePos().y() + c->downNote()->pagePos().y()) * 0.5 - staffY;
                };
                // For opposite stems each end is drawn halfway back to the middle of its own
                // notes: an end at -30 with its notes centred on 0 becomes -15.
                y1 = (y1 + middle(c1)) * 0.5;
                y2 = (y2 + middle(c2)) * 0.5;
            }
        } else if (up1 && up2) {
            // Half a thickness outwards centres the full stroke on the stem ends instead of
            // hanging it inside them.
            y1 -= lw * 0.5;
            y2 -= lw * 0.5;
        } else if (!up1 && !up2) {
            y1 += lw * 0.5;
            y2 += lw * 0.5;
        }
    }
    // The strokes hang from the midpoint of the ends, and each down stem lifts them by half their
    // height. With both ends at 0 and H = 20, they start at 0, -10 or -20 for no, one or two down
    // stems.
    double y = (y1 + y2) * 0.5;
    if (!up1) {
        y -= H * 0.5;
    }
    if (!up2) {
        y -= H * 0.5;
    }

    double x1 = c1->stemPosBeam().x();
    double x2 = c2->stemPosBeam().x();
    // The default style fills the gap between the inner edges of the stems; the other styles run
    // over both stems to their outer edges.
    if (defaultStyle) {
        if (st2 && up2) {
            x2 -= sw2;
        }
        if (st1 && !up1) {
            x1 += sw1;
        }
    } else {
        if (st2 && !up2) {
            x2 += sw2;
        }
        if (st1 && up1) {
            x1 -= sw1;
        }
    }
    const double xPos = (x1 + x2) * 0.5 - c1->pagePos().x();
    const double dx = x2 - x1;
    const double mult = score()->styleD(Sid::tremoloStrokeLengthMultiplier);
    // In the default style the short strokes are what is seen, so they are capped at 12 spaces and
    // the full width is worked back from them. With dx = 200, mult = 0.6 and S = 5, visible is 60
    // and target 100. Scaling x alone leaves the thickness unchanged.
    const double visible = std::min(dx * mult, 12.0 * S);
    const double target = defaultStyle ? visible / mult : dx;
    const double fullWidth = tremoloSpaces(score(), Sid::tremoloWidth) * S;
    _path = QTransform::fromScale(target / fullWidth, 1.0).map(_path);

    double yB = 0.0;
    // Moves the strokes past the beams: down from beams on up stems, up from beams on down stems.
    // This needs the same number of hooks on both chords and a beam on the first.
    if (h1 == h2 && c1->beam()) {
        const double bw = tremoloSpaces(score(), Sid::beamWidth) * S * 0.5 * chordMag();
        const double base = h1 * c1->beam()->beamDist() - bw;
        if (up1 && up2) {
            yB = base;
        } else if (!up1 && !up2) {
            yB = -base;
        } else {
            yB = 2.0 * base + bw;
        }
    }

    double dy = y2 - y1;
    if (h1 == 0 && h2 == 0 && up1 != up2) {
        // Opposite stems meet opposite edges of the stack, so its height comes off the slant. With
        // y1 = 0, y2 = 40 and H = 10, dy is 30: the top left corner touches 0 and the bottom right
        // corner 40.
        if (up1) {
            dy -= H;
            if (!defaultStyle) {
                dy += lw;
            }
        } else {
            dy += H;
            if (!defaultStyle) {
                dy -= lw;
            }
        }
    }
    if (defaultStyle && up1 != up2 && !crossStaff && visible > 0.0) {
        // Limits the rise over the visible part to one space. For dx = 100, visible = 60 and S = 5
        // the limit is 8.33, which is 5 over those 60.
        const double limit = S * dx / visible;
        dy = std::max(-limit, std::min(dy, limit));
    }
    if (dx != 0.0) {
        QTransform shear;
        shear.shear(0.0, dy / dx);
        _path = shear.map(_path);
    }
    if (_strokeStyle == 2 && !up1 && !up2) {
        // the full stroke comes last
        QTransform turn;
        // A half turn about the middle of the first bar leaves the full stroke in place, keeps the
        // slant and swings the short ones above it, towards the heads.
        turn.translate(0.0, lw * 0.5);
        turn.rotate(180.0);
        turn.translate(0.0, -lw * 0.5);
        _path = turn.map(_path);
    }
    setbbox(_path.boundingRect());
    setPos(xPos, y + yB);
}

void Tremolo::draw(QPainter* painter) const
{
    const bool buzz = _tremoloType == TremoloType::BUZZ_ROLL;
    if (buzz) {
        painter->setPen(curColor());
        drawSymbol(SymId::buzzRoll, painter);
    } else {
        painter->setBrush(QBrush(curColor()));
        // Fills without an outline, which would thicken the strokes.
        painter->setPen(Qt::NoPen);
        painter->drawPath(_path);
    }
    if (!ownerChord() && !twoNotes()) {
        // a palette cell shows the stem it goes on
        const double sp = spatium();
        const double lw = tremoloSpaces(score(), Sid::stemWidth) * sp;
        painter->setPen(QPen(curColor(), lw, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        if (buzz) {
            painter->drawLine(QLineF(0.0, -sp, 0.0, bbox().bottom() + sp));
        } else {
            painter->drawLine(QLineF(0.0, -sp * 0.5, 0.0, _path.boundingRect().height() + sp));
        }
    }
}

// Sizes are fixed in _path when it is built, so this and the next two handlers have to build it
// again.
void Tremolo::spatiumChanged(double oldValue, double newValue)
{
    Element::spatiumChanged(oldValue, newValue);
    computeShape();
}

void Tremolo::localSpatiumChanged(double oldValue, double newValue)
{
    Element::localSpatiumChanged(oldValue, newValue);
    computeShape();
}

void Tremolo::styleChanged()
{
    Element::styleChanged();
    computeShape();
}

void Tremolo::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    writeProperty(xml, Pid::TREMOLO_TYPE);
    writeProperty(xml, Pid::TREMOLO_STYLE);
    Element::writeProperties(xml);
    xml.etag();
}

bool Tremolo::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        const QString s = e.readElementText();
        TremoloType t = name2Type(s);
        // The name is tried first. A text such as "1" then yields R16; anything else leaves the
        // type invalid.
        if (t == TremoloType::INVALID_TREMOLO) {
            // some writers stored the type's number
            bool ok = false;
            const int i = s.toInt(&ok);
            if (ok && i >= 0 && i < tremoloNameCount) {
                t = TremoloType(i);
            }
        }
        setTremoloType(t);
        return true;
    }
    if (tag == "strokeStyle") {
        _strokeStyle = e.readInt();
        // Marks the value as the tremolo's own and no longer the style's.
        setPropertyFlags(Pid::TREMOLO_STYLE, PropertyFlags::UNSTYLED);
        return true;
    }
    return readStyledProperty(e, tag) || Element::readProperties(e);
}

QVariant Tremolo::getProperty(Pid id) const
{
    switch (id) {
    case Pid::TREMOLO_TYPE:  return int(_tremoloType);
    case Pid::TREMOLO_STYLE: return _strokeStyle;
    default:                 return Element::getProperty(id);
    }
}

bool Tremolo::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::TREMOLO_TYPE:
        setTremoloType(TremoloType(v.toInt()));
        break;
    case Pid::TREMOLO_STYLE:
        // A style that does not apply is dropped quietly; the call still returns true and asks for
        // a layout.
        if (customStyleApplicable()) {
            _strokeStyle = v.toInt();
        }
        break;
    default:
        return Element::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Tremolo::propertyDefault(Pid id) const
{
    if (id == Pid::TREMOLO_STYLE) {
        return score() ? score()->styleI(Sid::tremoloStyle) : 0;
    }
    return Element::propertyDefault(id);
}

Pid Tremolo::propertyId(const QStringRef& name) const
{
    if (name == "subtype") {
        return Pid::TREMOLO_TYPE;
    }
    return Element::propertyId(name);
}

QString Tremolo::propertyUserValue(Pid id) const
{
    if (id == Pid::TREMOLO_TYPE) {
        return subtypeName();
    }
    return Element::propertyUserValue(id);
}

}  // namespace Cv
