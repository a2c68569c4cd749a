// Beam layout. The primary line is placed by its outer edge g(x), a straight
// line over the stems: its slope follows the outer notes (half their
// distance, at most one space and a slope of 1/2; flat for a concave group
// or with noSlope), and it lies as close to the notes as the default stem
// length of every chord allows, then moves outwards to hang, straddle or sit
// on a staff line. A user position replaces slope and placement. Stems are
// then lengthened to reach the beam. Further levels lie one beam distance
// nearer the notes each, over runs of members that need them; a member
// alone in a run gets a beamlet. Feathered beams spread their levels from
// growLeft to growRight. Kneed beams (stems both ways) lie flat midway
// between what the two sides need.

#include "beam.h"

#include <algorithm>
#include <cmath>

#include <QPainter>

#include "chord.h"
#include "chordrest.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "note.h"
#include "model/segment.h"
#include "model/score.h"
#include "layout/skyline.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "stem.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Ties the style setting to the property. The constructor registers this table through
// initElementStyle(), and readProperties() leaves the matching tag to readStyledProperty().
const ElementStyle beamStyle {
    { Sid::beamNoSlope, Pid::NO_SLOPE },
};

// The index of a name is the integer value of its Mode, because modeName() and modeFromName() cast
// between the two. A mode added to the enum needs its name at the same position here.
const char* const modeNames[] = { "auto", "begin", "mid", "end", "no", "begin32", "begin64" };

}  // namespace

Beam::Beam(Score* s)
    : Element(s, ElementFlag::NOTHING)
{
    initElementStyle(&beamStyle);
}

// Copies settings and both position slots, but not the members, the lines or the recorded shifts.
// The copy starts empty and has to be given its own chord-rests and a layout before it can be
// drawn.
Beam::Beam(const Beam& b)
    : Element(b),
      _id(b._id), _direction(b._direction), _up(b._up), _cross(b._cross), _isGrace(b._isGrace),
      _distribute(b._distribute), _noSlope(b._noSlope), _grow1(b._grow1), _grow2(b._grow2),
      _beamDist(b._beamDist)
{
    for (int i = 0; i < 2; ++i) {
        _userModified[i] = b._userModified[i];
        _pos[i] = b._pos[i];
    }
}

const char* Beam::modeName(Mode m)
{
    const int i = int(m);
    // A value outside the table gives an empty string instead of reading past the array.
    return (i >= 0 && i < int(sizeof(modeNames) / sizeof(modeNames[0]))) ? modeNames[i] : "";
}

int Beam::iconType(Mode m)
{
    switch (m) {
    case Mode::BEGIN: return 8;
    case Mode::MID: return 9;
    case Mode::NONE: return 10;
    case Mode::BEGIN32: return 11;
    case Mode::BEGIN64: return 12;
    case Mode::AUTO: return 13;
    // Any mode without a case above has no icon here and gives -1.
    default: return -1;
    }
}

Beam::Mode Beam::modeFromName(const QString& s)
{
    for (int i = 0; i < int(sizeof(modeNames) / sizeof(modeNames[0])); ++i) {
        if (s == QLatin1String(modeNames[i])) {
            return Mode(i);
        }
    }
    // An unknown name gives INVALID, not AUTO, so a caller can tell a misspelt name from the
    // default.
    return Mode::INVALID;
}

Beam::~Beam()
{
    // The members outlive the beam, so their pointers to it have to be reset before it goes.
    clear();
}

void Beam::add(Element* e)
{
    if (!e || !e->isChordRest()) {
        return;
    }
    ChordRest* cr = static_cast<ChordRest*>(e);
    // only a chord-rest that names this beam can be a member already
    const bool member = cr->beamPointer() == this && contains(cr);
    // The membership test has to come before this call: afterwards the chord-rest names this beam
    // in any case, and the cheap pointer comparison could no longer spare the search through the
    // members.
    cr->setBeam(this);
    if (member) {
        return;
    }
    // in time order, whatever the order they join in; mostly at the end
    const Fraction tick = cr->tick();
    if (_elements.empty() || _elements.back()->tick() <= tick) {
        _elements.push_back(cr);
        return;
    }
    // The search needs _elements sorted by tick, which both ways of inserting keep up. upper_bound
    // puts a newcomer behind members of the same tick: with members at 0, 1/4 and 1/2, another at
    // 1/4 lands just before 1/2.
    auto at = std::upper_bound(_elements.begin(), _elements.end(), tick,
                               [](const Fraction& t, const ChordRest* m) { return t < m->tick(); });
    _elements.insert(at, cr);
}

void Beam::remove(Element* e)
{
    // An element that is not a member is ignored, and its own beam pointer stays as it is.
    auto i = std::find(_elements.begin(), _elements.end(), e);
    if (i != _elements.end()) {
        (*i)->setBeam(nullptr);
        _elements.erase(i);
    }
}

void Beam::clear()
{
    for (ChordRest* cr : _elements) {
        // A member that has joined another beam in the meantime already points there, and that
        // pointer must survive.
        if (cr->beamPointer() == this) {
            cr->setBeam(nullptr);
        }
    }
    _elements.clear();
}

bool Beam::contains(const ChordRest* e) const
{
    // Compares addresses only and never looks into e. layout2() relies on this when it asks about
    // recorded chord-rests that may have left the beam.
    return std::find(_elements.begin(), _elements.end(), e) != _elements.end();
}

void Beam::setBeamDirection(Direction d)
{
    // With AUTO, _up keeps its last value until layout1() or layoutGraceNotes() decides anew. An
    // explicit direction takes effect at once.
    _direction = d;
    if (d != Direction::AUTO) {
        _up = d == Direction::UP;
    }
}

bool Beam::userModified() const
{
    // Flag and position are kept in two slots, and posIdx() selects the current one. A position
    // set in one slot survives while the other is in use.
    return _userModified[posIdx()];
}

void Beam::setUserModified(bool v)
{
    _userModified[posIdx()] = v;
}

QPointF Beam::beamPos() const
{
    // This is a pair of heights, not a point: x is the height of the beam's outer edge at the
    // first stem and y the height at the last, both in staff spaces. computeGeometry() reads it
    // that way and keepHeights() writes it that way.
    return _pos[posIdx()];
}

void Beam::setBeamPos(const QPointF& p)
{
    _pos[posIdx()] = p;
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Beam::read(XmlReader& e)
{
    // The id is an attribute of the beam's own tag, so it is taken before Element::read() goes on
    // to the content.
    _id = e.intAttribute("id", 0);
    Element::read(e);
}

void Beam::writeProperties(XmlWriter& xml) const
{
    Element::writeProperties(xml);
    for (Pid id : { Pid::STEM_DIRECTION, Pid::DISTRIBUTE, Pid::NO_SLOPE, Pid::GROW_LEFT, Pid::GROW_RIGHT }) {
        writeProperty(xml, id);
    }
    // user positions: one per direction pair that has one
    for (int i = 0; i < 2; ++i) {
        // Only slots the user changed are written. The heights keepHeights() stores after an
        // automatic layout are derived and stay out of the file.
        if (_userModified[i]) {
            xml.tag(QString("beamPos up=\"%1\"").arg(i), _pos[i]);
        }
    }
}

bool Beam::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "StemDirection") {
        readProperty(e, Pid::STEM_DIRECTION);
    } else if (tag == "beamPos") {
        // A missing attribute selects slot 0 and any nonzero value slot 1, so the index always
        // fits the two-element arrays.
        const int i = e.intAttribute("up", 0) ? 1 : 0;
        // The tag is only written for a modified slot, so its presence sets the flag. The slot
        // comes from the tag and not from posIdx(), which follows the beam's current state.
        _userModified[i] = true;
        _pos[i] = e.readPoint();
    } else if (readStyledProperty(e, tag)
               || readProperty(tag, e, Pid::DISTRIBUTE)
               || readProperty(tag, e, Pid::GROW_LEFT)
               || readProperty(tag, e, Pid::GROW_RIGHT)) {
    } else {
        return Element::readProperties(e);
    }
    // A tag matched in the conditions above was already read by the call that matched it, which is
    // why that branch has no body.
    return true;
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Beam::getProperty(Pid id) const
{
    switch (id) {
    case Pid::STEM_DIRECTION: return QVariant::fromValue(_direction);
    case Pid::DISTRIBUTE:     return _distribute;
    case Pid::GROW_LEFT:      return _grow1;
    case Pid::GROW_RIGHT:     return _grow2;
    case Pid::NO_SLOPE:       return _noSlope;
    case Pid::USER_MODIFIED:  return userModified();
    case Pid::BEAM_POSITION:  return beamPos();
    default:                  return Element::getProperty(id);
    }
}

bool Beam::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::STEM_DIRECTION:
        // Goes through the setter so that _up follows an explicit direction immediately.
        setBeamDirection(v.value<Direction>());
        break;
    case Pid::DISTRIBUTE:
        _distribute = v.toBool();
        break;
    case Pid::GROW_LEFT:
        _grow1 = v.toDouble();
        break;
    case Pid::GROW_RIGHT:
        _grow2 = v.toDouble();
        break;
    case Pid::NO_SLOPE:
        _noSlope = v.toBool();
        break;
    case Pid::USER_MODIFIED:
        setUserModified(v.toBool());
        break;
    case Pid::BEAM_POSITION:
        // only a user-modified beam takes a position
        if (!userModified()) {
            // The property counts as handled although nothing changes. Code that sets both
            // properties must therefore set USER_MODIFIED before BEAM_POSITION, or the position is
            // dropped.
            return true;
        }
        setBeamPos(v.toPointF());
        break;
    default:
        return Element::setProperty(id, v);
    }
    // Reached by the properties handled here when they took a value; ids passed on to Element
    // return earlier.
    triggerLayout();
    return true;
}

void Beam::triggerLayout() const
{
    // Without members there is no range of ticks to lay out, which is the state of a beam that is
    // still being read or built.
    if (_elements.empty() || !score()) {
        return;
    }
    const ChordRest* first = _elements.front();
    const ChordRest* last = _elements.back();
    if (!first->parent()) {
        return;
    }
    // The range runs from the first member to the last in time, so it depends on the order add()
    // keeps.
    score()->masterScore()->setLayout(first->tick(), last->tick(), first->vStaffIdx(), last->vStaffIdx(),
                                      const_cast<Beam*>(this));
}

QVariant Beam::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::STEM_DIRECTION: return QVariant::fromValue(Direction::AUTO);
    case Pid::DISTRIBUTE:     return false;
    case Pid::GROW_LEFT:
    // With both values at 1 computeGeometry() draws the levels parallel and broken into runs; any
    // other value switches to feathering.
    case Pid::GROW_RIGHT:     return 1.0;
    case Pid::USER_MODIFIED:  return false;
    // The default equals the current value, so comparing the property with its default never shows
    // a difference. Whether a position is the user's is told by USER_MODIFIED alone.
    case Pid::BEAM_POSITION:  return beamPos();
    default:                  return Element::propertyDefault(id);
    }
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

namespace {

// The steepest slope of a beam and the largest rise, in spaces.
constexpr double maxSlope = 0.5;
// Multiplied by the beam's spatium in use, so the limit shrinks along with small and grace chords.
constexpr double maxRise = 1.0;
// In staff spaces: the least a stem of a kneed beam reaches past the note
// nearest the beam.
constexpr double kneeStem = 1.5;

// Returns a bare number of staff spaces; the caller multiplies it by the spatium that suits the
// beam.
double spatiumValue(const Score* s, Sid id)
{
    return s->styleV(id).value<Spatium>().val();
}

// The chord's size factor for beams: small and grace chords are smaller.
double chordScale(const Chord* c)
{
    const Score* s = c->score();
    // The factors multiply, so a small grace chord gets both: with 0.7 for each it would come out
    // at 0.49.
    double m = c->isSmall() ? s->styleD(Sid::smallNoteMag) : 1.0;
    if (c->isGrace()) {
        m *= s->styleD(Sid::graceNoteMag);
    }
    return m;
}

}  // namespace

// Works on ms and f alone and touches no element, so callers may alter the frame and compute
// again. Heights grow downwards and are relative to the origin collect() chose. Without any
// stemmed member the result has no lines and all stem ends are 0.
Beam::Geometry Beam::computeGeometry(const std::vector<Member>& ms, const Frame& f)
{
    Geometry g;
    const int n = int(ms.size());
    g.stemEnds.assign(ms.size(), 0.0);
    // First and last stemmed member. Rests at either end do not carry the beam, so positions,
    // slope and lines are all taken between a and b.
    int a = -1;
    int b = -1;
    for (int i = 0; i < n; ++i) {
        if (ms[i].stemmed) {
            if (a < 0) {
                a = i;
            }
            b = i;
        }
    }
    if (a < 0) {
        return g;
    }
    const double bw = f.beamWidth;
    // The direction from the notes to the beam, with y growing downwards: -1 for stems up, 1 for
    // stems down. Adding s times a length moves outwards in both cases, which lets the formulas
    // below serve both.
    const double s = f.up ? -1.0 : 1.0;
    const double x0 = ms[a].x;
    const double dx = ms[b].x - x0;

    bool kneed = false;
    for (int i = a; i <= b; ++i) {
        if (ms[i].stemmed && ms[i].up != ms[a].up) {
            kneed = true;
        }
    }

    // where each stem must reach at least: the inner edge of the primary,
    // one line distance further for every beam beyond the second
    std::vector<double> inner(ms.size(), 0.0);
    for (int i = a; i <= b; ++i) {
        if (ms[i].stemmed) {
            const double si = ms[i].up ? -1.0 : 1.0;
            // stemLen carries its own sign, negative for a stem going up. Up to two hooks add
            // nothing; a stem up with four hooks has to reach two beam distances higher to leave
            // room for the extra levels.
            inner[i] = ms[i].stemY + ms[i].stemLen + si * std::max(0, ms[i].hooks - 2) * f.beamDist;
        }
    }

    double slope = 0.0;
    double g0 = 0.0;
    if (f.userModified) {
        g0 = f.userPos.x();
        // With a single stem, or all stems at one x, the second height has no meaning and the beam
        // stays flat.
        slope = dx > 0.0 ? (f.userPos.y() - f.userPos.x()) / dx : 0.0;
    } else if (kneed) {
        // flat, midway between what the down stems and the up stems need
        double lo = -1e10;
        // A kneed group has at least one stem each way, so both start values are replaced and the
        // midpoint is meaningful. It also holds when the bounds cross: 6 and 10 give 8, whichever
        // of them is lo.
        double hi = 1e10;
        for (int i = a; i <= b; ++i) {
            if (!ms[i].stemmed) {
                continue;
            }
            if (ms[i].up) {
                hi = std::min(hi, inner[i] - bw * .5);
            } else {
                lo = std::max(lo, inner[i] + bw * .5);
            }
        }
        double y0 = (lo + hi) * .5;
        // but no stem shorter than kneeStem past the note nearest the beam,
        // between the staves' lines: the flat beam moved, else the least
        // slope that gives them that; a space or three quarters where
        // kneeStem leaves no room
        struct Limit {
            double x;
            double y;
            bool below;   // the centre passes under y, else over it
        };
        // Tries to place the beam's centre line so that each stem is at least least long and the
        // beam stays between the staves. It changes y0 and slope only on success, so a failed try
        // leaves the midpoint untouched for the next one.
        auto place = [&](double least) {
            std::vector<Limit> limits;
            for (int i = a; i <= b; ++i) {
                if (ms[i].stemmed) {
                    limits.push_back({ ms[i].x, ms[i].up ? ms[i].nearY - least : ms[i].nearY + least, !ms[i].up });
                }
            }
            // Half the beam's width, because the limits apply to its centre, plus a tenth of a
            // space of air. The beam is straight, so checking the band at its two ends covers
            // everything between.
            const double margin = bw * .5 + .1 * f.spatium;
            for (double x : { ms[a].x, ms[b].x }) {
                limits.push_back({ x, f.bandTop + margin, true });
                limits.push_back({ x, f.bandBottom - margin, false });
            }
            // the range of the centre at x0 for a slope
            auto range = [&](double sl) {
                double from = -1e10;
                double to = 1e10;
                for (const Limit& l : limits) {
                    // Carries the limit back along the slope to x0, where all limits can be
                    // compared. A limit of 10 at a distance of 20 becomes 8 for a slope of 0.1.
                    // When the largest lower bound passes the smallest upper bound, the slope does
                    // not fit.
                    const double y = l.y - sl * (l.x - x0);
                    if (l.below) {
                        from = std::max(from, y);
                    } else {
                        to = std::min(to, y);
                    }
                }
                return std::make_pair(from, to);
            };
            const auto flat = range(0.0);
            if (flat.first <= flat.second) {
                // The midpoint moves only as far as the limits demand. std::clamp needs its bounds
                // in order, which the test above ensures.
                y0 = std::clamp(y0, flat.first, flat.second);
                return true;
            }
            // where a limit from above and one from below meet
            bool found = false;
            // Once flat fails, the least slope that works is one at which a limit from each side
            // binds at once. Trying the line through every such pair is therefore enough, and the
            // one closest to flat is kept.
            for (const Limit& l1 : limits) {
                for (const Limit& l2 : limits) {
                    if (!l1.below || l2.below || l1.x == l2.x) {
                        continue;
                    }
                    const double sl = (l1.y - l2.y) / (l1.x - l2.x);
                    const auto r = range(sl);
                    // At the slope sought, the two ends of the range coincide, so rounding alone
                    // could put them in the wrong order. The small tolerance accepts that.
                    if (std::abs(sl) <= maxSlope && r.first <= r.second + 1e-9 && (!found || std::abs(sl) < std::abs(slope))) {
                        slope = sl;
                        y0 = (r.first + r.second) * .5;
                        found = true;
                    }
                }
            }
            return found;
        };
        // Each round asks for less stem. If even the last one fails, the beam stays flat at the
        // midpoint. Half the beam's width is added because the limits are measured to its centre
        // and not to its inner edge.
        for (double least : { kneeStem, 1.0, 0.75 }) {
            if (place(least * f.spatium + bw * .5)) {
                break;
            }
        }
        // From the centre line to the outer edge, which is what g0 means in every branch; centre()
        // below undoes exactly this step.
        g0 = y0 + s * bw * .5;
    } else {
        const double yf = ms[a].nearY;
        const double yl = ms[b].nearY;
        // The test of dx also protects the division by dx in the slope below.
        bool flat = f.noSlope || yf == yl || dx <= 0.0;
        for (int i = a + 1; i < b && !flat; ++i) {
            if (!ms[i].stemmed) {
                continue;
            }
            // For stems up a smaller y is nearer the beam. With the outer notes at 4 and 6, an
            // inner note at 3 makes the beam flat while one at 5 does not.
            const double y = ms[i].nearY;
            // an inner note nearer the beam than both ends: a concave group
            if (f.up ? (y < yf && y < yl) : (y > yf && y > yl)) {
                flat = true;
            }
        }
        if (!flat) {
            // The smallest of the three limits wins. With a spatium of 10, outer notes 30 apart
            // and stems 12 apart, they are 15, 10 and 6: the beam rises by 6, a slope of 1/2.
            const double rise = std::min({ std::abs(yl - yf) * .5, maxRise * f.spatium, maxSlope * dx });
            slope = (yl > yf ? rise : -rise) / dx;
        }
        bool firstTerm = true;
        for (int i = a; i <= b; ++i) {
            if (!ms[i].stemmed) {
                continue;
            }
            // The outer edge at x0 that would just satisfy this stem: its inner edge, one beam
            // width outwards, carried back along the slope. The outermost of these values
            // satisfies all stems, and the others grow longer.
            const double v = inner[i] + s * bw - slope * (ms[i].x - x0);
            if (firstTerm || (f.up ? v < g0 : v > g0)) {
                g0 = v;
            }
            firstTerm = false;
        }
        // hang, straddle or sit on a staff line, moving outwards only
        const double ld = f.lineDist;
        const double lo = -.25 * ld;
        const double hi = (f.lines - 1 + .25) * ld;
        const double gl = g0 + slope * dx;
        if (f.quantize && ld > 0.0 && g0 >= lo && g0 <= hi && gl >= lo && gl <= hi) {
            const double eps = 1e-9;
            // The line at or above the edge. The loop takes a line before it and two after, which
            // covers the nearest outward candidate for both directions.
            const int k0 = int(std::floor(g0 / ld));
            double best = g0;
            bool found = false;
            for (int k = k0 - 1; k <= k0 + 2; ++k) {
                const double line = k * ld;
                // Three positions of the outer edge per line. For stems up the first hangs the
                // beam from the line, the second centres it there and the third sits it on top;
                // for stems down the first sits and the last hangs.
                for (double c : { line, line + s * bw * .5, line + s * bw }) {
                    const bool outwards = f.up ? c <= g0 + eps : c >= g0 - eps;
                    if (outwards && (!found || std::abs(c - g0) < std::abs(best - g0))) {
                        best = c;
                        found = true;
                    }
                }
            }
            // Only the left end is aligned. The slope stays, so the right end shifts by the same
            // amount and may lie off a line.
            g0 = best;
        }
    }
    g.g0 = g0;
    g.slope = slope;

    auto edge = [&](double x) { return g0 + slope * (x - x0); };
    auto centre = [&](double x) { return edge(x) - s * bw * .5; };

    // stems reach the primary's inner edge; a kneed beam's its centre line
    for (int i = 0; i < n; ++i) {
        if (ms[i].stemmed) {
            // In a kneed beam the stems arrive from both sides and have no common inner edge; the
            // centre line is hidden under the beam from either side.
            g.stemEnds[i] = kneed ? centre(ms[i].x) : edge(ms[i].x) - s * bw;
        }
    }

    // the ends of a stem where a line starts or stops, covering the stem
    auto left = [&](int i) { return ms[i].x - (ms[i].up ? f.stemWidth : 0.0); };
    // x is the right side of an up stem and the left side of a down stem. Lines therefore extend
    // by the stem's width to the other side, and the beam's ends are flush with the stems.
    auto right = [&](int i) { return ms[i].x + (ms[i].up ? 0.0 : f.stemWidth); };
    g.xFirst = left(a);
    g.xLast = right(b);
    const double span = g.xLast - g.xFirst;
    auto grow = [&](double x) {
        // Linear between the two ends; a beam without any width takes the left value.
        return span > 0.0 ? f.growLeft + (f.growRight - f.growLeft) * (x - g.xFirst) / span : f.growLeft;
    };
    // the centre of level k; sigma points towards the notes of the run's first member
    auto levelY = [&](int k, double x, bool up) {
        const double sigma = up ? 1.0 : -1.0;
        // Level 0 is the primary beam. At a factor of 0 all levels meet on its centre line, and at
        // 1 they lie a full beam distance apart.
        return centre(x) + sigma * k * f.beamDist * grow(x);
    };
    auto addLine = [&](int k, double xa, double xb, bool up) {
        g.lines.push_back({ k, QLineF(xa, levelY(k, xa, up), xb, levelY(k, xb, up)) });
    };

    int maxHooks = 0;
    for (int i = a; i <= b; ++i) {
        maxHooks = std::max(maxHooks, ms[i].hooks);
    }
    // Members without hooks still get a primary beam, which is also how a group held together by
    // hand stays visible.
    maxHooks = std::max(maxHooks, 1);

    // A feathered beam draws every level over its full length. Runs, beamlets and sub-beam breaks
    // are not considered.
    if (f.growLeft != 1.0 || f.growRight != 1.0) {
        for (int k = 0; k < maxHooks; ++k) {
            addLine(k, g.xFirst, g.xLast, f.up);
        }
        return g;
    }

    for (int k = 0; k < maxHooks; ++k) {
        int i = a;
        while (i <= b) {
            // Rests count here by their hooks as well, so a rest short enough carries a level
            // across while a longer one interrupts it.
            if (ms[i].hooks <= k) {
                ++i;
                continue;
            }
            int j = i;
            while (j + 1 <= b && ms[j + 1].hooks > k) {
                const Mode m = ms[j + 1].mode;
                // Levels count from 0, so BEGIN32 lets two beams run through and breaks from the
                // third on, and BEGIN64 lets three run through.
                if ((m == Mode::BEGIN32 && k >= 2) || (m == Mode::BEGIN64 && k >= 3)) {
                    break;
                }
                ++j;
            }
            if (j > i) {
                addLine(k, left(i), right(j), ms[i].up);
            } else if (ms[i].stemmed) {
                // a beamlet: forward at the start, backward at the end, else by the rhythm
                bool forward;
                if (i == a) {
                    forward = true;
                } else if (i == b) {
                    forward = false;
                } else {
                    // A member that starts on a multiple of the unit opens a pair and points
                    // forward, one between multiples points back. At level 1 the unit is 1/8: an
                    // offset of 1/8 gives 1, forward, and 3/16 gives 3/2, backward. The fraction
                    // must be reduced for its denominator to tell.
                    const Fraction unit = Fraction(1, 4 << k);
                    forward = (ms[i].offset / unit).reduced().denominator() == 1;
                }
                double len = f.minLen;
                const int nb = forward ? i + 1 : i - 1;
                if (nb >= 0 && nb < n) {
                    // At most half the way to the neighbour, so that beamlets facing each other
                    // cannot overlap. A lone member has no neighbour and takes the style's length.
                    len = std::min(len, std::abs(ms[nb].x - ms[i].x) * .5);
                }
                if (forward) {
                    addLine(k, left(i), left(i) + len, ms[i].up);
                } else {
                    addLine(k, right(i) - len, right(i), ms[i].up);
                }
            }
            // j is at least i, so the scan always moves on.
            i = j + 1;
        }
    }
    return g;
}

// Translates elements into the plain numbers computeGeometry() needs. It returns false when there
// is nothing to place: no members, a stemless measure or no stemmed chord. On success members has
// one entry per element in the same order, and apply() depends on that pairing.
bool Beam::collect(std::vector<Member>& members, Frame& f, QPointF& origin) const
{
    members.clear();
    if (_elements.empty()) {
        return false;
    }
    const ChordRest* first = _elements.front();
    const Measure* measure = first->measure();
    if (measure && measure->stemless(first->staffIdx())) {
        return false;
    }
    const System* sys = measure ? measure->system() : nullptr;
    // Heights count from the staff of the first member and x from the system, which matches the
    // parent and track apply() gives the beam.
    origin = sys ? QPointF(sys->pagePos().x(), sys->staffYpage(first->staffIdx())) : QPointF();

    double mc = 1.0;
    bool stemmed = false;
    for (const ChordRest* cr : _elements) {
        Member m;
        m.offset = cr->tick() - first->tick();
        m.mode = cr->beamMode();
        m.hooks = cr->durationType().hooks();
        m.up = cr->up();
        m.stemmed = false;
        if (cr->type() == ElementType::CHORD) {
            const Chord* c = static_cast<const Chord*>(cr);
            if (!c->noStem() && c->durationType().hasStem() && !c->notes().empty()) {
                const QPointF p = c->stemPosBeam() - origin;
                const QPointF r = c->stemPos() - origin;
                m.stemmed = true;
                m.x = p.x();
                // Two anchors per chord: nearY serves for slope, concavity and the room in a kneed
                // beam, while stemY is the point the stem's length is measured from.
                m.nearY = p.y();
                m.stemY = r.y();
                m.stemLen = c->defaultStemLength();
                if (!stemmed) {
                    // The first stemmed chord sets the size of the whole beam, even if later ones
                    // are scaled differently.
                    mc = chordScale(c);
                }
                stemmed = true;
            }
        }
        if (!m.stemmed) {
            // A rest has no stem, but its x is still needed for runs that end on it and for the
            // length of a beamlet beside it.
            m.x = cr->pagePos().x() - origin.x();
        }
        members.push_back(m);
    }
    if (!stemmed) {
        return false;
    }

    const Score* s = score();
    const Staff* st = first->staff();
    const Fraction t = first->tick();
    const double sp0 = first->spatium();
    // Beam measures follow the chord's size. Staff lines and user positions below use sp0, because
    // the staff does not shrink with small notes.
    const double sp = sp0 * mc;
    f.up = _up;
    f.spatium = sp;
    f.beamWidth = spatiumValue(s, Sid::beamWidth) * sp;
    // Measured from centre to centre: a width of 5 and a style value of 0.5 give 7.5, leaving a
    // gap of 2.5.
    f.beamDist = f.beamWidth * (1.0 + s->styleD(Sid::beamDistance));
    f.minLen = spatiumValue(s, Sid::beamMinLen) * sp;
    f.stemWidth = spatiumValue(s, Sid::stemWidth) * sp;
    f.lineDist = (st ? st->lineDistance(t) : 1.0) * sp0;
    f.lines = st ? st->lines(t) : 5;
    f.noSlope = _noSlope;
    // Snapping needs the lines of one ordinary staff, so it is off across staves and on tablature.
    f.quantize = !_cross && !(st && st->isTabStaff(t));
    f.growLeft = _grow1;
    f.growRight = _grow2;
    f.userModified = userModified();
    f.userPos = beamPos() * sp0;
    // the lines of the staves the chords stand on, the beam between them
    int upper = -1;
    int lower = -1;
    for (const ChordRest* cr : _elements) {
        const int idx = cr->vStaffIdx();
        upper = upper < 0 ? idx : std::min(upper, idx);
        lower = std::max(lower, idx);
    }
    // Set only when the chords stand on different staves: from the bottom of the upper staff to
    // the top line of the lower one.
    if (sys && upper >= 0 && lower > upper && s->staff(upper)) {
        f.bandTop = sys->staffYpage(upper) + s->staff(upper)->height() - origin.y();
        f.bandBottom = sys->staffYpage(lower) - origin.y();
    }
    return true;
}

// The members must come from the latest collect(), as they are matched to _elements by index and
// the cast to Chord relies on stemmed.
void Beam::apply(const Geometry& g, const std::vector<Member>& members, const Frame& f)
{
    for (size_t i = 0; i < members.size(); ++i) {
        if (!members[i].stemmed) {
            continue;
        }
        Chord* c = static_cast<Chord*>(_elements[i]);
        // Lengths are absolute, since the stem's direction is held by the chord.
        if (Stem* st = c->stem()) {
            // the user's length is added by the stem itself
            st->setLen(std::abs(g.stemEnds[i] - members[i].stemY) - st->userLen());
        }
    }
    const ChordRest* first = _elements.front();
    Measure* m = first->measure();
    if (System* sys = m ? m->system() : nullptr) {
        setParent(sys);
        setTrack(first->track());
        setFlag(ElementFlag::ON_STAFF, true);
    }
    // The beam's position holds only the x of its left end, and the lines are shifted to be
    // relative to it. Their heights stay relative to the staff, hence the 0 for y.
    setPos(g.xFirst, 0.0);
    _lines = g.lines;
    _beamWidth = f.beamWidth;
    for (Line& l : _lines) {
        l.line.translate(-g.xFirst, 0.0);
    }
    QRectF box;
    for (const Line& l : _lines) {
        // The lines are centre lines, so the box takes half a beam width on either side.
        const double top = std::min(l.line.y1(), l.line.y2()) - _beamWidth * .5;
        const double bot = std::max(l.line.y1(), l.line.y2()) + _beamWidth * .5;
        box |= QRectF(l.line.x1(), top, l.line.x2() - l.line.x1(), bot - top);
    }
    setbbox(box);
}

void Beam::layout()
{
    if (_distribute) {
        // Has to run before collect(), because it moves the chords whose positions are read there.
        layout2();
    }
    // Emptied first, so that a beam with nothing to place draws nothing and takes no space instead
    // of keeping its old shape.
    _lines.clear();
    setbbox(QRectF());
    std::vector<Member> members;
    Frame f;
    QPointF origin;
    if (!collect(members, f, origin)) {
        return;
    }
    Geometry g = computeGeometry(members, f);
    apply(g, members, f);

    bool kneed = false;
    const Member* first = nullptr;
    for (const Member& m : members) {
        if (!m.stemmed) {
            continue;
        }
        if (!first) {
            first = &m;
        } else if (m.up != first->up) {
            kneed = true;
        }
    }
    // once: the flipped chords give the beam new anchors
    if ((_cross || kneed) && flipChords(g, members, f, origin) && collect(members, f, origin)) {
        g = computeGeometry(members, f);
        apply(g, members, f);
    }
    if (!_cross && !kneed && !f.userModified) {
        // the stems lengthen until the beam passes the other voices' heads
        const double dy = clearanceOfOtherVoices(g, f, origin);
        if (dy != 0.0) {
            // The edge, the stem ends and the lines all move together: apply() uses the latter
            // two, and keepHeights() reads the edge afterwards. The slope is unaffected.
            g.g0 += dy;
            for (size_t i = 0; i < members.size(); ++i) {
                if (members[i].stemmed) {
                    g.stemEnds[i] += dy;
                }
            }
            for (Line& l : g.lines) {
                l.line.translate(0.0, dy);
            }
            apply(g, members, f);
        }
    }
    // Comes last, so that the stored heights include any flip or shift made above.
    keepHeights(g, members);
}

// Returns how far the whole beam must move, negative for stems up, positive for stems down and 0
// if nothing is in the way. It expects the lines of g as computed, before apply() makes its copy
// relative to the beam.
double Beam::clearanceOfOtherVoices(const Geometry& g, const Frame& f, const QPointF& origin) const
{
    const ChordRest* first = _elements.front();
    const ChordRest* last = _elements.back();
    const Segment* s1 = first->segment();
    const Segment* s2 = last->segment();
    if (!s1 || !s2 || g.lines.empty()) {
        return 0.0;
    }
    const int staffIdx = first->staffIdx();
    const int track0 = staffIdx * VOICES;
    // the heads of the other voices under the beam's length
    std::vector<QRectF> heads;
    for (const Segment* s = s1; s; s = s->next1()) {
        if (s->isChordRestType()) {
            for (int t = track0; t < track0 + VOICES; ++t) {
                const Element* e = s->element(t);
                if (!e || e->type() != ElementType::CHORD || t == first->track()) {
                    continue;
                }
                const Chord* c = static_cast<const Chord*>(e);
                // Only chords shown on the beam's own staff can get in its way here.
                if (c->vStaffIdx() != first->vStaffIdx()) {
                    continue;
                }
                for (const Note* n : c->notes()) {
                    if (n->visible()) {
                        // Brought to the same origin as the lines, so the two can be compared
                        // directly.
                        heads.push_back(n->bbox().translated(n->pagePos() - origin));
                    }
                }
            }
        }
        if (s == s2) {
            // Tested after the segment has been handled, so the last member's segment is included.
            break;
        }
    }
    if (heads.empty()) {
        return 0.0;
    }
    const double gap = 0.25 * f.spatium;
    const double half = f.beamWidth * .5;
    double shift = 0.0;
    // moving past one head may bring the beam to another: a few rounds
    for (int round = 0; round < 4; ++round) {
        double need = 0.0;
        for (const QRectF& h : heads) {
            for (const Line& l : g.lines) {
                const double xa = std::min(l.line.x1(), l.line.x2());
                const double xb = std::max(l.line.x1(), l.line.x2());
                // Heads that merely touch an end do not count. Lines without width are left out
                // too, which keeps yAt() from dividing by zero.
                if (h.right() <= xa || h.left() >= xb || xb <= xa) {
                    continue;
                }
                auto yAt = [&](double x) {
                    // The part of the head beyond the line's end is cut off by clamping. The shift
                    // gathered so far is included, so each round sees the beam where it would now
                    // be.
                    const double u = (std::clamp(x, xa, xb) - l.line.x1()) / (l.line.x2() - l.line.x1());
                    return l.line.y1() + u * (l.line.y2() - l.line.y1()) + shift;
                };
                const double ya = yAt(h.left());
                const double yb = yAt(h.right());
                const double top = std::min(ya, yb) - half;
                const double bottom = std::max(ya, yb) + half;
                // A head is clear on either side of the beam as long as a quarter space remains
                // between them.
                if (h.bottom() + gap <= top || h.top() - gap >= bottom) {
                    continue;
                }
                if (f.up) {
                    // The largest move wins, as it clears the other heads too. With a head top at
                    // 20, a gap of 2.5 and the beam's lower side at 22 the move is -4.5, which
                    // puts that side at 17.5.
                    need = std::min(need, h.top() - gap - bottom);
                } else {
                    need = std::max(need, h.bottom() + gap - top);
                }
            }
        }
        if (need == 0.0) {
            break;
        }
        shift += need;
    }
    return shift;
}

void Beam::keepHeights(const Geometry& g, const std::vector<Member>& members)
{
    // the position a custom one starts from is where the beam is now
    if (userModified()) {
        return;
    }
    const Member* first = nullptr;
    const Member* last = nullptr;
    for (const Member& m : members) {
        if (m.stemmed) {
            if (!first) {
                first = &m;
            }
            last = &m;
        }
    }
    const double sp0 = _elements.front()->spatium();
    if (!first || sp0 <= 0.0) {
        return;
    }
    const double end = g.g0 + g.slope * (last->x - first->x);
    // Stored without setting the user flag, so the next layout computes the beam afresh. Dividing
    // by the unscaled spatium mirrors the multiplication in collect().
    setBeamPos(QPointF(g.g0, end) / sp0);
}

// Turns chords whose heads ended up on the wrong side of the beam and tells whether any turned.
// The caller must then collect and compute again, as the old geometry belongs to the old stems.
bool Beam::flipChords(const Geometry& g, const std::vector<Member>& members, const Frame& f, const QPointF& origin)
{
    const Member* first = nullptr;
    for (const Member& m : members) {
        if (m.stemmed) {
            first = &m;
            break;
        }
    }
    if (!first) {
        return false;
    }
    const double s = f.up ? -1.0 : 1.0;
    auto centre = [&](double x) { return g.g0 + g.slope * (x - first->x) - s * f.beamWidth * .5; };

    bool flipped = false;
    for (size_t i = 0; i < members.size(); ++i) {
        if (!members[i].stemmed) {
            continue;
        }
        Chord* c = static_cast<Chord*>(_elements[i]);
        // A direction set by the user stays, even if the beam then passes on the other side of the
        // notes.
        if (c->stemDirection() != Direction::AUTO) {
            continue;
        }
        const double y0 = centre(members[i].x);
        // A stem up needs its notes below the centre line, so one with its upNote() above it is
        // wrong; for a stem down it is the downNote() lying below.
        const bool wrongSide = c->up() ? c->upNote()->pagePos().y() - origin.y() < y0
                                       : c->downNote()->pagePos().y() - origin.y() > y0;
        if (!wrongSide) {
            continue;
        }
        // The direction must change before the stem is laid out. The heads are then arranged
        // again, since their offsets can depend on the stem's side and collect() reads the anchors
        // from them.
        c->setUp(!c->up());
        c->layoutStem1();
        if (_isGrace) {
            score()->layoutChords3(c->notes(), c->staff(), nullptr);
        } else if (Segment* seg = c->segment()) {
            score()->layoutChords1(seg, c->staffIdx());
            c->layout();
        }
        flipped = true;
    }
    return flipped;
}

void Beam::layout2()
{
    // The first and last member stay fixed, so fewer than three leave nothing to spread.
    if (!_distribute || _elements.size() < 3) {
        return;
    }
    const Measure* m = _elements.front()->measure();
    for (const ChordRest* cr : _elements) {
        if (cr->measure() != m) {
            return;
        }
    }
    // respace adds to x: take back the last shift where nothing has moved since
    for (const Shift& s : _shifts) {
        // Membership is tested first, so a chord-rest that has left the beam is not looked into.
        // The exact comparison works because s.x was copied from this very position: with a shift
        // of 3 ending at 23, the member goes back to 20 before it is spread again.
        if (contains(s.cr) && s.cr->ipos().x() == s.x) {
            s.cr->setPos(s.x - s.dx, s.cr->ipos().y());
        }
    }
    _shifts.clear();
    std::vector<double> before;
    for (size_t i = 1; i + 1 < _elements.size(); ++i) {
        before.push_back(_elements[i]->ipos().x());
    }
    score()->respace(_elements);
    for (size_t i = 1; i + 1 < _elements.size(); ++i) {
        ChordRest* cr = _elements[i];
        // Records the shift and where it ended, which the next call needs for taking it back.
        // before holds only the inner members, hence the offset of one in the index.
        _shifts.push_back({ cr, cr->ipos().x() - before[i - 1], cr->ipos().x() });
    }
}

// Settles the stem directions before layout() places anything. The first rule that applies wins:
// tablature, the beam's own direction, the first chord with a user direction, staff crossing,
// several voices and finally pitch. Rests have no say.
void Beam::layout1()
{
    std::vector<Chord*> chords;
    for (ChordRest* cr : _elements) {
        if (cr->type() == ElementType::CHORD) {
            chords.push_back(static_cast<Chord*>(cr));
        }
    }
    if (chords.empty()) {
        return;
    }
    int topStaff = chords.front()->vStaffIdx();
    // Determined anew each time, since notes can have moved to another staff or back.
    _cross = false;
    for (const Chord* c : chords) {
        if (c->vStaffIdx() != chords.front()->vStaffIdx()) {
            _cross = true;
        }
        topStaff = std::min(topStaff, c->vStaffIdx());
    }

    const Chord* first = chords.front();
    const Measure* m = first->measure();
    const Staff* st = first->staff();
    const Fraction t = first->tick();
    bool up = true;
    const Chord* userChord = nullptr;
    for (const Chord* c : chords) {
        if (c->stemDirection() != Direction::AUTO) {
            userChord = c;
            break;
        }
    }
    const StaffType* stt = st ? st->staffTypeForElement(first) : nullptr;
    if (stt && stt->isTabStaff() && (stt->stemless() || !stt->stemThrough())) {
        // beside a tablature staff the stems keep the staff's side
        up = first->up();
    } else if (_direction != Direction::AUTO) {
        up = _direction == Direction::UP;
    } else if (userChord) {
        up = userChord->stemDirection() == Direction::UP;
    } else if (_cross) {
        // chords on the top staff point down to the beam, the others up
        for (Chord* c : chords) {
            const bool cu = c->stemDirection() != Direction::AUTO ? c->stemDirection() == Direction::UP
                                                                 : c->vStaffIdx() != topStaff;
            if (c->up() != cu) {
                c->setUp(cu);
                c->layoutStem1();
            }
        }
        // There is no common direction here, so _up takes the first chord's, and the early return
        // skips the loop below that would turn all stems the same way.
        _up = chords.front()->up();
        return;
    } else if (m && m->hasVoices(first->staffIdx(), t, chords.back()->tick() + chords.back()->actualTicks() - t)) {
        // the other voices over the beam's span decide by the track
        up = first->track() % 2 == 0;
    } else {
        // the note farthest from the middle line decides
        const int mid = st ? st->middleLine(t) : 4;
        // Line numbers grow downwards, so the highest note has the smallest number.
        int highest = 1000;
        int lowest = -1000;
        int sum = 0;
        for (const Chord* c : chords) {
            for (const Note* n : c->notes()) {
                highest = std::min(highest, n->line());
                lowest = std::max(lowest, n->line());
                sum += n->line() - mid;
            }
        }
        const int below = lowest - mid;
        const int above = mid - highest;
        up = below != above ? below > above : sum > 0;
    }
    _up = up;
    for (Chord* c : chords) {
        // Only chords that change direction need a new stem.
        if (c->up() != up) {
            c->setUp(up);
            c->layoutStem1();
        }
    }
}

void Beam::layoutGraceNotes()
{
    if (_elements.empty()) {
        return;
    }
    const ChordRest* first = _elements.front();
    const Staff* st = first->staff();
    const StaffType* stt = st ? st->staffTypeForElement(first) : nullptr;
    bool up = true;
    if (stt && stt->isTabStaff() && (stt->stemless() || !stt->stemThrough())) {
        // beside a tablature staff the stems keep the staff's side
        up = first->up();
    } else if (_direction != Direction::AUTO) {
        up = _direction == Direction::UP;
    } else {
        const Measure* m = first->measure();
        // Grace stems go up whatever the pitch, except in a measure with several voices, where odd
        // tracks turn down.
        up = !(m && m->hasVoices(first->staffIdx()) && first->track() % 2);
    }
    _up = up;
    for (ChordRest* cr : _elements) {
        if (cr->type() != ElementType::CHORD) {
            continue;
        }
        // an acciaccatura's slash belongs to the beam's first chord only;
        // its stem was laid out before it joined the beam
        const Chord* c = static_cast<const Chord*>(cr);
        const bool slashWrong = c->noteType() == NoteType::ACCIACCATURA
                                && (c->stemSlash() != nullptr) != (cr == _elements.front());
        if (cr->up() != up || slashWrong) {
            cr->setUp(up);
            cr->layoutStem1();
        }
    }
    // provisional: flat, each stem at least its own length
    std::vector<Member> members;
    Frame f;
    QPointF origin;
    if (!collect(members, f, origin)) {
        return;
    }
    // Changes only this local frame; the beam's own settings stay and apply again in layout().
    f.noSlope = true;
    f.quantize = false;
    f.userModified = false;
    apply(computeGeometry(members, f), members, f);
}

Shape Beam::shape() const
{
    // In the beam's own coordinates; addSkyline() adds pos() to get to those of the system.
    Shape sh;
    for (const Line& l : _lines) {
        sh.add(lineShape(l));
    }
    return sh;
}

Shape Beam::lineShape(const Line& l) const
{
    return Shape::lineStrips(l.line, _beamWidth * .5, stripWidth(l));
}

double Beam::stripWidth(const Line& l) const
{
    // the work a beam's outline costs stays bounded in very wide measures
    return std::max(spatium(), std::abs(l.line.dx()) / maxLineStrips);
}

void Beam::addSkyline(Skyline& sk) const
{
    // the strips of shape(), without gathering them first: a long beam has
    // many; a side of the skyline that already reaches past the whole line
    // is checked once and left alone
    const QPointF p = pos();
    const double hw = _beamWidth * .5;
    // beyond the rounding of the strips' edges
    constexpr double margin = 1e-6;
    for (const Line& l : _lines) {
        const double x1 = l.line.x1() + p.x();
        const double x2 = l.line.x2() + p.x();
        // The margin makes the test slightly stricter than the strips require, so a side is
        // skipped only when it clearly reaches past the line.
        const double top = std::min(l.line.y1(), l.line.y2()) - hw + p.y() - margin;
        const double bottom = std::max(l.line.y1(), l.line.y2()) + hw + p.y() + margin;
        const bool north = !sk.north().keeps(x1, x2, top);
        const bool south = !sk.south().keeps(x1, x2, bottom);
        if (north || south) {
            // Both sides are filled in one pass, and each strip goes only to a side that still
            // needs it.
            Shape::forEachLineStrip(l.line, hw, stripWidth(l), [&sk, p, north, south](const QRectF& r) {
                const QRectF s = r.translated(p);
                if (north) {
                    sk.north().add(s);
                }
                if (south) {
                    sk.south().add(s);
                }
            });
        }
    }
}

void Beam::draw(QPainter* p) const
{
    if (_lines.empty()) {
        return;
    }
    p->setPen(Qt::NoPen);
    p->setBrush(QBrush(curColor()));
    const double h = _beamWidth * .5;
    for (const Line& l : _lines) {
        const QLineF& ln = l.line;
        // The ends are cut vertically and the thickness is measured vertically, so the ends of a
        // sloping beam stay flush with the stems.
        const QPolygonF poly({ QPointF(ln.x1(), ln.y1() - h), QPointF(ln.x2(), ln.y2() - h),
                               QPointF(ln.x2(), ln.y2() + h), QPointF(ln.x1(), ln.y1() + h) });
        p->drawPolygon(poly);
    }
}

}  // namespace Cv
