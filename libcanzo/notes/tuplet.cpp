/*
 * Holds the members of a tuplet in tick order, mends its length and gaps, and lays out its number
 * and bracket. The ratio has the actual notes as numerator and the normal notes as denominator, so
 * a nominal duration divided by it gives the time taken. layout() flattens nested tuplets, chooses
 * the side, prepares the number, notes how far each member reaches and has bracketLine() find a
 * line clear of them. The results stay in _number, _bracket and _shape, from which draw(), shape()
 * and scanElements() work until the next layout.
 */
#include "tuplet.h"

#include <algorithm>

#include <QPainter>

#include "marks/articulation.h"
#include "beam.h"
#include "chord.h"
#include "chordrest.h"
#include "durationlist.h"
#include "model/measure.h"
#include "note.h"
#include "rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "stem.h"
#include "text/text.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Lists only what follows the score style; the ratio and the end offsets P1 and P2 belong to the
// single tuplet.
const ElementStyle tupletStyle {
    { Sid::tupletDirection, Pid::DIRECTION },
    { Sid::tupletNumberType, Pid::NUMBER_TYPE },
    { Sid::tupletBracketType, Pid::BRACKET_TYPE },
    { Sid::tupletMinDistance, Pid::MIN_DISTANCE },
    { Sid::tupletBracketWidth, Pid::LINE_WIDTH },
    { Sid::tupletFontFace, Pid::FONT_FACE },
    { Sid::tupletFontSize, Pid::FONT_SIZE },
    { Sid::tupletFontStyle, Pid::FONT_STYLE },
    { Sid::tupletFontSpatiumDependent, Pid::SIZE_SPATIUM_DEPENDENT },
};

}  // namespace

Tuplet::Tuplet(Score* s)
    : DurationElement(s)
{
    initElementStyle(&tupletStyle);
}

// The members, the number and the bracket of the last layout are not taken over: members point
// back to one tuplet, and the number is deleted by the tuplet that made it.
Tuplet::Tuplet(const Tuplet& t)
    : DurationElement(t),
      _ratio(t._ratio), _baseLen(t._baseLen), _tick(t._tick),
      _direction(t._direction), _numberType(t._numberType), _bracketType(t._bracketType),
      _hasBracket(t._hasBracket), _isUp(t._isUp), _p1(t._p1), _p2(t._p2), _lineWidth(t._lineWidth),
      _fontFace(t._fontFace), _fontSize(t._fontSize), _fontStyle(t._fontStyle)
{
}

Tuplet::~Tuplet()
{
    // members outlive the tuplet only as plain elements
    for (DurationElement* e : _elements) {
        e->setTuplet(nullptr);
    }
    // The number belongs to the tuplet, while the members are only unlinked.
    delete _number;
}

// The track is passed outwards to the enclosing tuplets and to the number, but not down to the
// members.
void Tuplet::setTrack(int val)
{
    if (tuplet()) {
        tuplet()->setTrack(val);
    }
    if (_number) {
        _number->setTrack(val);
    }
    DurationElement::setTrack(val);
}

void Tuplet::add(Element* e)
{
    // Elements of other types are ignored without notice.
    if (e->type() != ElementType::TUPLET && e->type() != ElementType::CHORD
        && e->type() != ElementType::REST && e->type() != ElementType::REPEAT_MEASURE) {
        return;
    }
    DurationElement* de = static_cast<DurationElement*>(e);
    // A member that is already listed only gets its link back, so adding twice makes no duplicate.
    if (containsElement(de)) {
        de->setTuplet(this);
        return;
    }
    const Fraction t = de->tick();
    // Relies on the list being sorted by tick, and places the new member after others at the same
    // tick: adding 1/8 to 0, 1/8, 1/4 puts it third.
    auto i = std::upper_bound(_elements.begin(), _elements.end(), t,
                              [](const Fraction& f, const DurationElement* x) { return f < x->tick(); });
    _elements.insert(i, de);
    de->setTuplet(this);
}

// Unlinks the element without deleting it; an element that is not a member is left untouched. The
// link is cleared only while it still points here, so one that already joined another tuplet keeps
// its new link.
void Tuplet::remove(Element* e)
{
    auto i = std::find(_elements.begin(), _elements.end(), e);
    if (i != _elements.end()) {
        _elements.erase(i);
        // a removed member no longer points here
        if (static_cast<DurationElement*>(e)->tuplet() == this) {
            static_cast<DurationElement*>(e)->setTuplet(nullptr);
        }
    }
}

bool Tuplet::containsElement(const DurationElement* e) const
{
    return std::find(_elements.begin(), _elements.end(), e) != _elements.end();
}

// Adds nominal lengths without applying this tuplet's ratio: three eighths in a 3:2 tuplet give
// 3/8, although they take 1/4.
Fraction Tuplet::elementsDuration() const
{
    Fraction f(0, 1);
    for (const DurationElement* e : _elements) {
        f += e->ticks();
    }
    return f;
}

// Restores the order that add() searches by, for when the members' ticks have changed. Members at
// the same tick keep their order.
void Tuplet::sortElements()
{
    std::stable_sort(_elements.begin(), _elements.end(),
                     [](const DurationElement* a, const DurationElement* b) { return a->tick() < b->tick(); });
}

// Members that follow each other without gaps fix the tuplet's length as
// their nominal sum through the ratio; a tuplet with gaps is left alone, as
// its length cannot be told from its members.
void Tuplet::sanitizeTuplet()
{
    if (_elements.empty() || !_ratio.isValid() || _ratio.numerator() == 0) {
        return;
    }
    Fraction sum(0, 1);
    Fraction expectedTick = _elements.front()->tick();
    for (DurationElement* e : _elements) {
        if (e->type() == ElementType::TUPLET) {
            // Inner tuplets come first, because their length enters the sum just below.
            static_cast<Tuplet*>(e)->sanitizeTuplet();
        }
        if (e->tick() != expectedTick) {
            return;
        }
        sum += e->ticks();
        // In a 3:2 tuplet of eighths the members are expected 1/12 apart, which is 1/8 divided by
        // 3/2.
        expectedTick += e->ticks() / _ratio;
    }
    // Three eighths in 3:2 give 3/8 / (3/2) = 1/4 and a base length of 1/4 / 2 = 1/8.
    const Fraction len = (sum / _ratio).reduced();
    if (len == ticks()) {
        return;
    }
    const TDuration base(len / _ratio.denominator());
    // Length and base length change together or not at all: a base that no single note value
    // expresses exactly leaves both as they were.
    if (base.isValid() && base.fraction() == len / _ratio.denominator()) {
        setTicks(len);
        _baseLen = base;
    }
}

// Members sit at the tick where the previous one ends; a gap between them
// or before the tuplet's end (older files leave them in voices above the
// first) is filled with rests of this tuplet on its track.
void Tuplet::addMissingElements()
{
    // The rests go into segments of the measure, so a tuplet whose parent is anything else is left
    // alone. The ratio is a divisor below and must be positive.
    if (!parent() || parent()->type() != ElementType::MEASURE || !_ratio.isValid() || _ratio.numerator() <= 0) {
        return;
    }
    Measure* measure = static_cast<Measure*>(parent());
    // nominal length of a member -> length in the score's time
    Fraction scale = _ratio;
    // Nested ratios multiply: a 3:2 tuplet inside another has a scale of 9/4.
    for (const Tuplet* t = tuplet(); t; t = t->tuplet()) {
        scale *= t->ratio();
    }
    // ticks() already includes this tuplet's own ratio, so only the outer ones may still shorten
    // it. Without an outer tuplet the factor is 1; for 1/4 inside a 3:2 tuplet it gives 1/4 * 3/2
    // / (9/4) = 1/6.
    const Fraction end = _tick + ticks() * _ratio / scale;

    auto fill = [&](Fraction pos, const Fraction& gapEnd) {
        // The gap is turned into nominal length before it is split into note values: 1/12 of time
        // in a 3:2 tuplet becomes an eighth rest, after which pos moves on by 1/12 again.
        const std::vector<TDuration> durations = toDurationList((gapEnd - pos) * scale, true);
        for (const TDuration& d : durations) {
            Segment* seg = measure->getSegment(SegmentType::ChordRest, pos);
            // Something already stands on this track, so the rest of this gap stays unfilled.
            if (seg->element(track())) {
                return;
            }
            Rest* rest = new Rest(score(), d);
            rest->setTrack(track());
            seg->add(rest);
            add(rest);
            pos += d.fraction() / scale;
        }
    };

    // Walks over a copy, because fill() calls add(), which inserts into _elements and would
    // invalidate the loop's iterators.
    const std::vector<DurationElement*> members = _elements;
    Fraction pos = _tick;
    for (DurationElement* e : members) {
        if (e->tick() > pos) {
            fill(pos, e->tick());
        }
        pos = e->tick() + e->ticks() / scale;
    }
    if (pos < end) {
        fill(pos, end);
    }
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

namespace {

// The chords and rests of t, nested tuplets expanded, in order.
void collectTupletChordRests(const Tuplet* t, std::vector<const ChordRest*>& out)
{
    for (const DurationElement* e : t->elements()) {
        if (e->type() == ElementType::TUPLET) {
            collectTupletChordRests(static_cast<const Tuplet*>(e), out);
        } else if (e->isChordRest()) {
            out.push_back(static_cast<const ChordRest*>(e));
        }
    }
}

}  // namespace

// In automatic mode the bracket is left out only when one beam joins the members, starts and ends
// exactly with them and lies on the tuplet's side. A beam that runs on to a fourth note after a
// group of three does not mark the group, so the bracket stays.
bool Tuplet::computeHasBracket(bool up) const
{
    switch (_bracketType) {
    case BracketType::SHOW_BRACKET:    return true;
    case BracketType::SHOW_NO_BRACKET: return false;
    case BracketType::AUTO_BRACKET:    break;
    }
    if (_elements.empty()) {
        return true;
    }
    const Beam* beam = nullptr;
    for (const DurationElement* e : _elements) {
        if (!e->isChordRest()) {
            return true;   // a nested tuplet
        }
        const Beam* b = static_cast<const ChordRest*>(e)->beam();
        if (!b || (beam && b != beam)) {
            return true;
        }
        beam = b;
    }
    // beam is set here: the list is not empty, and the loop returns at the first member without
    // one.
    const std::vector<ChordRest*>& bl = beam->elements();
    if (bl.empty() || bl.front() != _elements.front() || bl.back() != _elements.back()) {
        return true;   // partly beamed
    }
    // a number on the heads' side needs its bracket
    return beam->up() != up;
}

// A tuplet also counts as crossing through its beams: it is enough that a chord sharing a beam
// with a member, even one outside the tuplet, is moved to a staff above.
bool Tuplet::cross() const
{
    std::vector<const ChordRest*> crs;
    collectTupletChordRests(this, crs);
    for (const ChordRest* cr : crs) {
        if (cr->staffMove() != 0) {
            return true;
        }
        if (const Beam* b = cr->beam()) {
            if (b->cross()) {
                return true;
            }
            for (const ChordRest* m : b->elements()) {
                if (m->staffMove() < 0) {
                    return true;
                }
            }
        }
    }
    return false;
}

// Draws a line through the first and last extents, delta away from them, limits its slope and then
// pushes it outwards as a whole until its inner edge clears every extent. Going up with delta 2
// and limits 0, -6, 0, the line starts level at -2 and is shifted by 6 to -8, leaving its inner
// edge at -6.
std::pair<double, double> Tuplet::bracketLine(double x1, double x2, const std::vector<Extent>& extents, double delta,
                                              double maxSlope, bool up, const double* staffLimit)
{
    if (extents.empty()) {
        return { 0.0, 0.0 };
    }
    // s points away from the notes: up is towards smaller y
    const double s = up ? -1.0 : 1.0;
    double y1 = extents.front().e + s * delta;
    double y2 = extents.back().e + s * delta;
    const double dx = x2 - x1;
    // Ends at the same x, or in reverse order, have no usable slope; lineAt() then takes y1 for
    // any x.
    if (dx > 0.0) {
        const double slope = (y2 - y1) / dx;
        const double clamped = std::max(-maxSlope, std::min(maxSlope, slope));
        if (clamped != slope) {
            // keep the outer end: the one farther from the notes
            if (s * (y1 - y2) > 0.0) {
                // Going up with dx = 100, y1 = -80, y2 = 0 and a largest slope of 0.5, the slope
                // 0.8 is cut back and y2 moves outwards to -30.
                y2 = y1 + clamped * dx;
            } else {
                y1 = y2 - clamped * dx;
            }
        }
    }
    auto lineAt = [&](double x) { return dx > 0.0 ? y1 + (y2 - y1) * (x - x1) / dx : y1; };
    // the line's inner edge, delta towards the notes, stays clear of every extent
    double shift = 0.0;
    for (const Extent& ex : extents) {
        // shift begins at 0 and only grows, so the line never moves towards the notes, and moving
        // both ends alike keeps the slope.
        shift = std::max(shift, -s * (lineAt(ex.x) - s * delta - ex.e));
    }
    if (staffLimit) {
        // Testing the two ends is enough, since a straight line lies between them.
        shift = std::max(shift, -s * (y1 - s * delta - *staffLimit));
        shift = std::max(shift, -s * (y2 - s * delta - *staffLimit));
    }
    y1 += s * shift;
    y2 += s * shift;
    return { y1, y2 };
}

Fraction Tuplet::rtick() const
{
    const Element* p = parent();
    return p ? _tick - p->tick() : _tick;
}

// ---------------------------------------------------------------------------
// layout and drawing
// ---------------------------------------------------------------------------

namespace {

// The gap between the number and the bracket's broken ends, in spaces.
constexpr double tupletNumberGap = 0.25;

// The direction of a tuplet that has none of its own: up in an even voice
// when the measure has voices, else with the majority of stems (up on a
// tie and for rests only).
bool tupletAutoUp(const Tuplet* t, const std::vector<const ChordRest*>& crs)
{
    // Needs at least one chord or rest; layout() returns earlier when none is left.
    const Measure* m = crs.front()->measure();
    if (m && m->hasVoices(crs.front()->staffIdx())) {
        return t->track() % 2 == 0;
    }
    int up = 0;
    int down = 0;
    for (const ChordRest* cr : crs) {
        if (cr->type() == ElementType::CHORD) {
            ++(cr->up() ? up : down);
        }
    }
    return up >= down;
}

// A member's stem when it stands on the bracket's side, else null.
const Stem* tupletSideStem(const ChordRest* cr, bool up)
{
    if (cr->type() != ElementType::CHORD || cr->up() != up) {
        return nullptr;
    }
    return static_cast<const Chord*>(cr)->stem();
}

// The page box of a member's heads (a rest's own box).
QRectF tupletHeadBox(const ChordRest* cr)
{
    if (cr->type() != ElementType::CHORD) {
        return cr->bbox().translated(cr->pagePos());
    }
    QRectF r;
    for (const Note* n : static_cast<const Chord*>(cr)->notes()) {
        r |= n->bbox().translated(n->pagePos());
    }
    return r;
}

// The page box of a chord's visible articulations on one side.
QRectF tupletMarksBox(const ChordRest* cr, bool up)
{
    QRectF r;
    if (cr->type() != ElementType::CHORD) {
        return r;
    }
    for (const Articulation* a : static_cast<const Chord*>(cr)->articulations()) {
        if (a->up() == up && a->visible() && a->autoplace()) {
            r |= a->bbox().translated(a->pagePos());
        }
    }
    return r;
}

// The page x of a stem's line.
double tupletStemX(const Stem* s)
{
    return s->pagePos().x() + s->line().x1();
}

// The page y of a stem's end away from the heads.
double tupletStemEnd(const Stem* s, bool up)
{
    // The line may be stored in either direction, so the outer end is picked by comparing the two.
    const double y1 = s->line().y1();
    const double y2 = s->line().y2();
    return s->pagePos().y() + (up ? std::min(y1, y2) : std::max(y1, y2));
}

}  // namespace

void Tuplet::layout()
{
    std::vector<const ChordRest*> crs;
    collectTupletChordRests(this, crs);
    // Cleared before the early return below, so that a tuplet with nothing to span draws no stale
    // bracket.
    _bracket.clear();
    _shape.clear();
    // a tablature's rhythm beside its staff shows the tuplets of what it
    // draws: stems, and rests where it shows them
    const StaffType* stt = staff() ? staff()->staffType(tick()) : nullptr;
    const bool tabRhythm = stt && stt->isTabStaff() && !stt->stemThrough();
    // and spans them alone, on their side
    if (tabRhythm) {
        // Dropping entries this way keeps the others in order, and the first and last of them
        // become the ends of the bracket.
        crs.erase(std::remove_if(crs.begin(), crs.end(), [stt](const ChordRest* cr) {
                      if (cr->type() == ElementType::CHORD) {
                          return static_cast<const Chord*>(cr)->stem() == nullptr;
                      }
                      return !(stt->showRests() && cr->visible());
                  }),
                  crs.end());
    }
    if (crs.empty() || !parent()) {
        delete _number;
        _number = nullptr;
        setbbox(QRectF());
        return;
    }
    setFlag(ElementFlag::ON_STAFF, true);
    // The offset of the last layout has to go before origin is taken. Members are measured in page
    // coordinates and the results brought back by subtracting origin; autoplacement may move the
    // tuplet again at the end.
    setPos(QPointF());
    const QPointF origin = pagePos();
    const double sp = spatium();
    const double mag = staff() ? staff()->mag(tick()) : 1.0;

    switch (_direction) {
    case Direction::UP:   _isUp = true; break;
    case Direction::DOWN: _isUp = false; break;
    case Direction::AUTO:
        // Where the tablature draws stems, the tuplet lies on the side they point to, whatever the
        // single chords say.
        _isUp = tabRhythm && !stt->stemless() ? !stt->stemsDown() : tupletAutoUp(this, crs);
        break;
    }
    const bool up = _isUp;
    const double s = up ? -1.0 : 1.0;   // away from the notes
    // Comes after the side is settled, since a beam replaces the bracket only on that side.
    _hasBracket = computeHasBracket(up);

    // the number
    if (_numberType == NumberType::NO_TEXT) {
        delete _number;
        _number = nullptr;
    } else {
        // The number is made once and kept between layouts, so other settings on it survive.
        if (!_number) {
            _number = new Text(score(), Tid::TUPLET);
            _number->setFlag(ElementFlag::COMPOSITION, true);
            _number->setParent(this);
            _number->setTrack(track());
        }
        const QString text = _numberType == NumberType::SHOW_RELATION
                             ? QString("%1:%2").arg(_ratio.numerator()).arg(_ratio.denominator())
                             : QString::number(_ratio.numerator());
        // the number takes the tuplet's font
        const bool spDep = sizeIsSpatiumDependent();
        const bool fontChanged = _number->family() != _fontFace || _number->size() != _fontSize
                                 || int(_number->fontStyle()) != _fontStyle
                                 || _number->sizeIsSpatiumDependent() != spDep;
        if (fontChanged) {
            _number->setFamily(_fontFace);
            _number->setSize(_fontSize);
            _number->setFontStyle(FontStyle(_fontStyle));
            _number->setSizeIsSpatiumDependent(spDep);
        }
        // The text is set again after a change of font even if it reads the same.
        if (fontChanged || _number->xmlText() != text) {
            _number->setXmlText(text);
        }
        // Has to run before the number's box is used for the distance and the gap below.
        _number->layout1();
    }

    // the ends and the limits of every member
    const double vHead = score()->styleP(Sid::tupletVHeadDistance) * mag;
    const double vStem = score()->styleP(Sid::tupletVStemDistance) * mag;
    const ChordRest* first = crs.front();
    const ChordRest* last = crs.back();
    double x1;
    // With a stem on the tuplet's side the bracket starts at the stem, otherwise at the left edge
    // of the heads. The right end follows the same rule with its own distances.
    if (const Stem* st = tupletSideStem(first, up)) {
        x1 = tupletStemX(st) + score()->styleP(Sid::tupletStemLeftDistance) * mag;
    } else {
        x1 = tupletHeadBox(first).left() + score()->styleP(Sid::tupletNoteLeftDistance) * mag;
    }
    double x2;
    if (const Stem* st = tupletSideStem(last, up)) {
        x2 = tupletStemX(st) + score()->styleP(Sid::tupletStemRightDistance) * mag;
    } else {
        x2 = tupletHeadBox(last).right() + score()->styleP(Sid::tupletNoteRightDistance) * mag;
    }
    std::vector<Extent> extents;
    // Each member adds one limit: its stem end when the stem is on this side, else the edge of its
    // heads, plus the wanted distance. Marks can only push that limit further out.
    for (const ChordRest* cr : crs) {
        if (const Stem* st = tupletSideStem(cr, up)) {
            extents.push_back({ tupletStemX(st), tupletStemEnd(st, up) + s * vStem });
        } else {
            const QRectF r = tupletHeadBox(cr);
            extents.push_back({ r.center().x(), (up ? r.top() : r.bottom()) + s * vHead });
        }
        // the marks on the tuplet's side stay under the number and the bracket
        const QRectF marks = tupletMarksBox(cr, up);
        if (!marks.isNull()) {
            const double e = (up ? marks.top() : marks.bottom()) + s * vHead;
            extents.back().e = up ? std::min(extents.back().e, e) : std::max(extents.back().e, e);
        }
    }
    // The outer limits move to the bracket's real ends, because bracketLine() puts the line's ends
    // over the first and last extent.
    extents.front().x = x1;
    extents.back().x = x2;

    // the line of the bracket or the number
    const double hook = score()->styleP(Sid::tupletBracketHookHeight) * mag;
    // What reaches from the line towards the notes is the hook of a bracket or, without one, half
    // the height of the number standing on the line.
    const double delta = _hasBracket ? hook : (_number ? _number->bbox().height() * 0.5 : 0.0);
    // The staff's edge plus the head distance. It is used only for a bracket, and only when the
    // style keeps brackets outside the staff.
    double limit = up ? origin.y() - vHead : origin.y() + (staff() ? staff()->height() : 4.0 * sp) + vHead;
    const bool outside = _hasBracket && score()->styleB(Sid::tupletOufOfStaff);
    std::pair<double, double> ys = bracketLine(x1, x2, extents, delta, score()->styleD(Sid::tupletMaxSlope), up,
                                               outside ? &limit : nullptr);
    // The user's offsets, in spaces, are added after the line has been found, so the search for a
    // clear line takes no account of them.
    QPointF p1 = QPointF(x1, ys.first) - origin + _p1 * sp;
    QPointF p2 = QPointF(x2, ys.second) - origin + _p2 * sp;

    Shape sh;
    if (_number) {
        _number->setPos((p1 + p2) * 0.5);
        sh.add(_number->bbox().translated(_number->pos()));
    }
    if (_hasBracket) {
        const QPointF toNotes(0.0, -s * hook);
        const double bw = _lineWidth * mag;
        auto lineAt = [&](double x) {
            return p2.x() != p1.x() ? QPointF(x, p1.y() + (p2.y() - p1.y()) * (x - p1.x()) / (p2.x() - p1.x()))
                                    : QPointF(x, p1.y());
        };
        QPointF l = (p1 + p2) * 0.5;
        QPointF r = l;
        if (_number) {
            const QRectF nb = _number->bbox().translated(_number->pos());
            // a number wider than the bracket: the hooks go beside it, not through it
            const QPointF e1 = lineAt(nb.left() - tupletNumberGap * sp);
            const QPointF e2 = lineAt(nb.right() + tupletNumberGap * sp);
            // If a number with its gaps spans 6 to 24 over a bracket from 10 to 20, the ends move
            // out to 6 and 24. l and r then fall on the ends, so only the hooks remain. The new
            // ends lie on the old line, which keeps its slope.
            if (e1.x() < p1.x()) {
                p1 = e1;
            }
            if (e2.x() > p2.x()) {
                p2 = e2;
            }
            // In the usual case, with a bracket from 0 to 100, a number from 45 to 55 and a gap of
            // 2, the line breaks at 43 and 57.
            l = lineAt(std::max(p1.x(), nb.left() - tupletNumberGap * sp));
            r = lineAt(std::min(p2.x(), nb.right() + tupletNumberGap * sp));
        }
        // Six points in drawing order: hook, corner, break, break, corner, hook. draw() depends on
        // this count and order. Without a number both breaks are the same midpoint.
        _bracket = { p1 + toNotes, p1, l, r, p2, p2 + toNotes };
        const double h = bw * 0.5;
        sh.add(QRectF(_bracket[0], _bracket[1]).normalized().adjusted(-h, -h, h, h));
        sh.add(QRectF(_bracket[4], _bracket[5]).normalized().adjusted(-h, -h, h, h));
        // The sloping halves are added as strips and not as one box, which would also claim the
        // empty corners beside a steep line.
        sh.add(Shape::lineStrips(QLineF(_bracket[1], _bracket[2]), h, sp));
        sh.add(Shape::lineStrips(QLineF(_bracket[3], _bracket[4]), h, sp));
    }
    _shape = sh;
    QRectF box;
    for (const QRectF& r : sh) {
        box |= r;
    }
    setbbox(box);
    // Comes last, when the shape and the box of this layout are in place.
    autoplaceMeasureElement(up, true);
}

Shape Tuplet::shape() const
{
    return _shape;
}

void Tuplet::draw(QPainter* painter) const
{
    // Without a bracket there is nothing to paint here; the number is an element of its own that
    // scanElements() hands out.
    if (_bracket.size() != 6) {
        return;
    }
    const double mag = staff() ? staff()->mag(tick()) : 1.0;
    QPen pen(curColor(), _lineWidth * mag);
    painter->setPen(pen);
    if (_number) {
        // Three points for each half leave the gap for the number open. Without a number the six
        // points form one unbroken line.
        painter->drawPolyline(_bracket.data(), 3);
        painter->drawPolyline(_bracket.data() + 3, 3);
    } else {
        painter->drawPolyline(_bracket.data(), int(_bracket.size()));
    }
}

void Tuplet::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    // A hidden number is reported only when all elements are asked for; the tuplet itself is
    // reported in either case.
    if (_number && (all || _number->visible())) {
        func(data, _number);
    }
    func(data, this);
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Tuplet::writeProperties(XmlWriter& xml) const
{
    DurationElement::writeProperties(xml);
    writeProperty(xml, Pid::DIRECTION);
    writeProperty(xml, Pid::NUMBER_TYPE);
    writeProperty(xml, Pid::BRACKET_TYPE);
    writeProperty(xml, Pid::MIN_DISTANCE);
    for (Pid id : { Pid::LINE_WIDTH, Pid::FONT_FACE, Pid::FONT_SIZE, Pid::FONT_STYLE, Pid::SIZE_SPATIUM_DEPENDENT }) {
        writeProperty(xml, id);
    }
    xml.tag(propertyName(Pid::NORMAL_NOTES), _ratio.denominator());
    xml.tag(propertyName(Pid::ACTUAL_NOTES), _ratio.numerator());
    writeProperty(xml, Pid::P1);
    writeProperty(xml, Pid::P2);
    // The base note has to come before its dots, because reading it creates a new duration and
    // would discard dots read earlier.
    xml.tag("baseNote", _baseLen.name());
    if (_baseLen.dots()) {
        xml.tag("baseDots", _baseLen.dots());
    }
}

void Tuplet::read(XmlReader& e)
{
    _id = e.intAttribute("id", 0);
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
    // the length is normal notes of the base length
    if (_baseLen.isValid() && _ratio.denominator() > 0) {
        // Done after the loop, as ratio and base length arrive in separate tags: two normal notes
        // of 1/8 give 1/4. If either is unusable, the length is left as it was.
        setTicks((_baseLen.fraction() * _ratio.denominator()).reduced());
    }
}

bool Tuplet::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (readStyledProperty(e, tag)) {
        return true;
    }
    if (tag == "normalNotes" || tag == "actualNotes") {
        const bool normal = tag == "normalNotes";
        const int n = e.readInt();
        // A number out of range is refused and that half of the ratio keeps its former value, so a
        // zero never becomes the denominator.
        if (n < 1 || n > maxRatioNumber) {
            e.refuse(normal ? "Tuplet normalNotes" : "Tuplet actualNotes", n);
        } else {
            // Only one half is replaced, so the two tags may come in either order.
            _ratio = normal ? Fraction(_ratio.numerator(), n) : Fraction(n, _ratio.denominator());
        }
    } else if (tag == "p1") {
        readProperty(e, Pid::P1);
    } else if (tag == "p2") {
        readProperty(e, Pid::P2);
    } else if (tag == "baseNote") {
        _baseLen = TDuration(e.readElementText());
    } else if (tag == "baseDots") {
        _baseLen.setDots(e.readInt());
    } else {
        return DurationElement::readProperties(e);
    }
    return true;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Tuplet::getProperty(Pid id) const
{
    switch (id) {
    case Pid::DIRECTION:
        return QVariant::fromValue(_direction);
    case Pid::NUMBER_TYPE:
        return int(_numberType);
    case Pid::BRACKET_TYPE:
        return int(_bracketType);
    case Pid::NORMAL_NOTES:
        return _ratio.denominator();
    case Pid::ACTUAL_NOTES:
        return _ratio.numerator();
    case Pid::P1:
        return _p1;
    case Pid::P2:
        return _p2;
    case Pid::LINE_WIDTH:
        return _lineWidth;
    case Pid::FONT_FACE:
        return _fontFace;
    case Pid::FONT_SIZE:
        return _fontSize;
    case Pid::FONT_STYLE:
        return _fontStyle;
    default:
        return DurationElement::getProperty(id);
    }
}

bool Tuplet::setProperty(Pid id, const QVariant& v)
{
    // Changing either half of the ratio alters only the ratio; the tuplet's length, its base
    // length and its members' ticks stay as they are.
    switch (id) {
    case Pid::DIRECTION:
        _direction = v.value<Direction>();
        break;
    case Pid::NUMBER_TYPE:
        _numberType = NumberType(v.toInt());
        break;
    case Pid::BRACKET_TYPE:
        _bracketType = BracketType(v.toInt());
        break;
    case Pid::NORMAL_NOTES:
        _ratio = Fraction(_ratio.numerator(), v.toInt());
        break;
    case Pid::ACTUAL_NOTES:
        _ratio = Fraction(v.toInt(), _ratio.denominator());
        break;
    case Pid::P1:
        _p1 = v.toPointF();
        break;
    case Pid::P2:
        _p2 = v.toPointF();
        break;
    case Pid::LINE_WIDTH:
        _lineWidth = v.toDouble();
        break;
    case Pid::FONT_FACE:
        _fontFace = v.toString();
        break;
    case Pid::FONT_SIZE:
        _fontSize = v.toDouble();
        break;
    case Pid::FONT_STYLE:
        _fontStyle = v.toInt();
        break;
    default:
        return DurationElement::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Tuplet::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::P1:
    case Pid::P2:
        // Both ends are by default exactly where the layout puts them.
        return QPointF();
    default:
        return DurationElement::propertyDefault(id);
    }
}

}  // namespace Cv
