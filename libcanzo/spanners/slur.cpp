/*
 * Works out where a slur's ends sit beside their chords or rests, which side it curves to and what
 * curve it draws on each system, and moves its ends when the user edits it. On the slur's side,
 * computeUp sets the up flag, slurPos reads it to find both end points, and layoutSystem or layout
 * passes points to SlurSegment::layoutSegment. The segment turns them into a curve in
 * computeBezier and arches or shifts it where notes are in the way. Since slurPos depends on the
 * up flag, computeUp has to run before it. Edits pass through arrowTarget and changeAnchor, which
 * records the change for undo and lays the slur out again. The broken flag links the two classes:
 * computeBezier sets it, a new layout from the start clears it, and write leaves out a slur that
 * has it.
 */
#include "slur.h"

#include <QtMath>

#include "marks/articulation.h"
#include "notes/beam.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "model/system.h"
#include "tie.h"
#include "undo/changespannerelements.h"
#include "undo/undo.h"
#include "undo/undocommands.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// How far a slur's end keeps from the box of the fret mark it starts or ends
// at, in spaces.
constexpr double tabFretClearance = 0.3;

}  // namespace

//---------------------------------------------------------
//   SlurSegment
//---------------------------------------------------------

Slur* SlurSegment::slur() const
{
    return static_cast<Slur*>(spanner());
}

int SlurSegment::subtype() const
{
    return int(slur()->type());
}

// Shapes the curve in a turned frame, with the start at the origin and the end on the x axis, then
// maps it back to the segment. p6 displaces the arch and is given in segment coordinates; a zero
// p6 gives the plain shape.
void SlurSegment::computeBezier(QPointF p6)
{
    const QPointF a = ups(Grip::START).p + ups(Grip::START).off;
    const QPointF b = ups(Grip::END).p + ups(Grip::END).off;
    const QPointF v = b - a;
    // Ends that coincide give no direction to turn to. The slur is marked broken, which keeps it
    // out of the written score, and no curve is built.
    if (v.isNull()) {
        slur()->setBroken(true);
        return;
    }
    const double sp = spatium();
    // For a vertical slur v.x() is zero: the floating-point division gives infinity and atan a
    // quarter turn, so that case needs no branch of its own.
    const double r = std::atan(v.y() / v.x());
    QTransform rot;
    rot.rotateRadians(-r);
    const double len = rot.map(v).x();
    const QPointF p6r = rot.map(p6);

    // The arch depends on the length in spaces. Both height formulas give 0.5 spaces at d = 2, so
    // the curve does not jump there. At d = 20 the height is 2 * log10(10) + 0.5 = 2.5 spaces, and
    // the cap of 3.5 is reached near d = 63. _extraHeight counts only above d = 2 and is added
    // after the cap, so it can exceed it.
    const double d = len / sp;
    double h;
    double w;
    if (d <= 2.0) {
        h = d * 0.5 * 0.5 * sp;
        w = 0.6;
    } else {
        h = qMin(2.0 * std::log10((d - 2.0) * 0.5 + 1.0) + 0.5, 3.5) * sp + _extraHeight;
        w = d > 18.0 ? 0.7 : (d > 10.0 ? 0.6 : 0.5);
    }
    h -= p6r.y();
    // y grows downwards, so an upward slur has its control points at negative y.
    const double y = slur()->up() ? -h : h;
    // w is the share of the length that lies between the control points. With p6 zero, a slur 10
    // spaces long has w = 0.5 and its control points at 2.5 and 7.5 spaces.
    const QPointF c1((len - w * len) * 0.5 + p6r.x(), y);
    const QPointF c2(c1.x() + w * len + p6r.x(), y);

    double t = score()->styleP(Sid::SlurMidWidth) - score()->styleP(Sid::SlurEndWidth);
    if (staff()) {
        t *= staff()->mag(slur()->tick());
    }
    // With control points no more than a space apart, full thickness would look heavy, so it is
    // halved. Without p6 this affects slurs up to about 1.67 spaces long, where w is 0.6.
    if (c2.x() - c1.x() <= sp) {
        t *= 0.5;
    }
    // QTransform applies the later call to a point first: the curve is turned back by r and then
    // moved to the start point.
    QTransform toSeg;
    toSeg.translate(a.x(), a.y());
    toSeg.rotateRadians(r);
    buildCurve(rot, toSeg, len, c1, c2, p6, p6r, t, 32);
}

// Draws the plain curve first and measures it against the notes, since the clearance needed
// depends on the shape. p1 and p2 are in system coordinates; user offsets on the grips are kept
// apart and added in computeBezier.
void SlurSegment::layoutSegment(const QPointF& p1, const QPointF& p2)
{
    const double sp = spatium();
    setPos(QPointF());
    ups(Grip::START).p = p1;
    ups(Grip::END).p = p2;
    // Has to be cleared before the first curve, or the height gained in an earlier layout would
    // add up with each new one.
    _extraHeight = 0.0;
    if (staff()) {
        setPos(0.0, staff()->staffType(tick())->yoffset().val() * sp);
    }
    computeBezier();

    if (autoplace() && system()) {
        Slur* s = slur();
        // The style distance is in the score's spatium; dividing by it and multiplying by sp
        // scales it to the segment's own, which may differ.
        const double minDistance = score()->styleP(Sid::SlurMinDistance) / score()->spatium() * sp;
        const Segment* startSeg = s->startSegment();
        const Segment* endSeg = s->endSegment();
        // a mark closer than a fifth of a space inside the curve is in its way
        const double clear = 0.2 * sp;
        // The first pass may raise the arch, and the second measures the new curve and shifts the
        // whole segment by what is still lacking. There is no third pass, so the arch is raised
        // once at most.
        for (int pass = 0; pass < 2; ++pass) {
            // A copy of the curve pushed towards the notes: downwards for an upward slur, upwards
            // for a downward one.
            const Shape near = shape().translated(QPointF(0.0, s->up() ? clear : -clear));
            bool intersection = false;
            double gdist = 0.0;
            const Segment* last = system()->lastMeasure()->last();
            for (Segment* seg = system()->firstMeasure()->first(); seg && seg != last; seg = seg->next1()) {
                // The segments holding the slur's own ends are left out because slurPos has
                // already set the ends against those chords; testing them would push the slur off
                // its own notes.
                if (!seg->enabled() || seg == startSeg || seg == endSeg || seg->isType(SegmentType::BarLineType)) {
                    continue;
                }
                const double x1 = seg->x() + seg->measure()->x();
                const double x2 = x1 + seg->width();
                if (p1.x() > x2) {
                    continue;
                }
                if (x1 > p2.x()) {
                    break;
                }
                const Shape segShape = seg->staffShape(staffIdx()).translated(seg->pos() + seg->measure()->pos());
                // One hit is enough to make the slur give way, but gdist goes on gathering the
                // largest distance over all segments tested, not just over the one that was hit.
                // Negative distances drop out, as gdist starts at zero.
                if (!intersection) {
                    intersection = segShape.intersects(shape()) || segShape.intersects(near);
                }
                const double dist = s->up() ? shape().minVerticalDistance(segShape)
                                            : segShape.minVerticalDistance(shape());
                gdist = qMax(gdist, dist);
            }
            if (!intersection) {
                break;
            }
            // Up to one space is settled by moving the segment, keeping its shape. With gdist 0.6
            // spaces and minDistance 0.5, it moves 1.1 spaces away from the notes. If only the
            // shifted copy touched and gdist is zero, nothing moves.
            if (gdist <= sp || pass == 1) {
                if (gdist > 0.0) {
                    const double dy = gdist + minDistance;
                    move(QPointF(0.0, s->up() ? -dy : dy));
                }
                break;
            }
            // More than a space in the way: a higher arch clears the middle while the ends stay at
            // their chords.
            _extraHeight += gdist;
            computeBezier();
        }
    }
    setbbox(path().boundingRect());
}

// Moves the end held by the current grip to the chord, rest or repeat measure e, for the slur and
// its linked copies. Other element types, null, or a slur lacking a start or end chord-rest leave
// things unchanged.
void SlurSegment::changeAnchor(EditData& ed, Element* e)
{
    if (!e || (e->type() != ElementType::REST && e->type() != ElementType::CHORD
               && e->type() != ElementType::REPEAT_MEASURE)) {
        return;
    }
    Slur* sl = slur();
    ChordRest* cr1 = sl->startCR();
    ChordRest* cr2 = sl->endCR();
    if (!cr1 || !cr2) {
        return;
    }
    ChordRest* cr = static_cast<ChordRest*>(e);
    const QList<ScoreElement*> links = sl->linkList();
    // Records the present end elements before ticks and tracks change. Undo runs backwards, so it
    // comes to these records last, once the other values are back.
    for (ScoreElement* se : links) {
        Spanner* copy = static_cast<Spanner*>(se);
        score()->undoStack()->push1(new ChangeStartEndSpanner(copy, copy->startElement(), copy->endElement()));
    }
    const bool moveEnd = ed.curGrip != Grip::START;
    ChordRest* newStart = cr1;
    ChordRest* newEnd = cr2;
    if (moveEnd) {
        // Moving the end changes only the length; the start tick stays.
        sl->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(cr->tick() - cr1->tick()));
        for (ScoreElement* se : links) {
            Spanner* copy = static_cast<Spanner*>(se);
            // Keeps each copy's distance in tracks from this slur: with this slur on track 0, a
            // copy on track 4 and cr on track 1, the copy's end goes to track 5.
            copy->undoChangeProperty(Pid::SPANNER_TRACK2, cr->track() + copy->track() - sl->track());
        }
        newEnd = cr;
    } else {
        sl->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(cr->tick()));
        // The length has to change with the start, or the end would shift along. For a slur from
        // 1/4 to 3/4 whose start goes to 1/2, the length becomes 1/4 and the end stays at 3/4.
        sl->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(cr2->tick() - cr->tick()));
        for (ScoreElement* se : links) {
            Spanner* copy = static_cast<Spanner*>(se);
            copy->undoChangeProperty(Pid::TRACK, cr->track() + copy->track() - sl->track());
        }
        newStart = cr;
    }
    for (ScoreElement* se : links) {
        Spanner* copy = static_cast<Spanner*>(se);
        if (copy == sl) {
            score()->undo(new ChangeSpannerElements(sl, newStart, newEnd));
            continue;
        }
        // A copy needs the chord-rests of its own score and track, found among the links of the
        // new ends. The search relies on the copy's tracks having been set above; an end without a
        // match is passed on as null.
        Element* s = nullptr;
        Element* en = nullptr;
        for (ScoreElement* l : newStart->linkList()) {
            Element* le = static_cast<Element*>(l);
            if (le->score() == copy->score() && le->track() == copy->track()) {
                s = le;
            }
        }
        for (ScoreElement* l : newEnd->linkList()) {
            Element* le = static_cast<Element*>(l);
            if (le->score() == copy->score() && le->track() == copy->track2()) {
                en = le;
            }
        }
        score()->undo(new ChangeStartEndSpanner(copy, s, en));
        copy->layout();
    }

    // The offset was made by hand for the old anchor and would misplace the end at the new one.
    ups(ed.curGrip).off = QPointF();
    const int segments = sl->nsegments();
    sl->layout();
    // A different number of segments means the edited end may now lie on another one, so editing
    // restarts on the last segment for the end grip and on the first for the others.
    if (segments != sl->nsegments()) {
        SlurSegment* ss = ed.curGrip == Grip::END ? sl->backSegment() : sl->frontSegment();
        if (ed.view) {
            ed.view->startEdit(ss, ed.curGrip);
        }
        triggerLayout();
    }
}

// Left and right step along in time. Up and down look for another voice or staff of the same part,
// nearest track first, in the chord-rest's own segment and then in later ones up to the end of the
// measure. From track 4 in a part that starts at track 0, up tries 3, 2, 1 and 0 before going on
// to the next segment.
ChordRest* SlurSegment::arrowTarget(ChordRest* cr, int key) const
{
    switch (key) {
    case Qt::Key_Left:
        return prevChordRest(cr, false);
    case Qt::Key_Right:
        return nextChordRest(cr, false);
    case Qt::Key_Up:
    case Qt::Key_Down: {
        const bool upward = key == Qt::Key_Up;
        const int first = cr->part()->startTrack();
        const int last = cr->part()->endTrack() - 1;
        Segment* seg = cr->segment();
        for (Segment* s = seg; s && s->measure() == seg->measure(); s = s->next(SegmentType::ChordRest)) {
            if (upward) {
                for (int t = cr->track() - 1; t >= first; --t) {
                    if (Element* e = s->element(t)) {
                        return static_cast<ChordRest*>(e);
                    }
                }
            } else {
                for (int t = cr->track() + 1; t <= last; ++t) {
                    if (Element* e = s->element(t)) {
                        return static_cast<ChordRest*>(e);
                    }
                }
            }
        }
        return nullptr;
    }
    default:
        return nullptr;
    }
}

// Returns true when the key is used up, even if the end could not move, and false to leave it to
// others. X flips the side and Home clears the offset of the current grip, both without Shift.
bool SlurSegment::edit(EditData& ed)
{
    Slur* sl = slur();
    if (ed.key == Qt::Key_X) {
        sl->undoSetSlurDirection(sl->up() ? Direction::DOWN : Direction::UP);
        sl->layout();
        return true;
    }
    if (ed.key == Qt::Key_Home) {
        ups(ed.curGrip).off = QPointF();
        sl->layout();
        return true;
    }
    if (!(ed.modifiers & Qt::ShiftModifier)) {
        return false;
    }
    ChordRest* cr = nullptr;
    ChordRest* other = nullptr;
    // An end can be moved only from the segment that shows it: a begin segment has just the start,
    // an end segment just the end, and a middle segment neither.
    if (isSingleType()) {
        cr = ed.curGrip == Grip::START ? sl->startCR() : sl->endCR();
        other = ed.curGrip == Grip::START ? sl->endCR() : sl->startCR();
    } else if (isBeginType() && ed.curGrip == Grip::START) {
        cr = sl->startCR();
        other = sl->endCR();
    } else if (isEndType() && ed.curGrip == Grip::END) {
        cr = sl->endCR();
        other = sl->startCR();
    } else {
        return false;
    }
    if (!cr) {
        return true;
    }
    ChordRest* target = arrowTarget(cr, ed.key);
    // Refusing the chord-rest at the other end keeps the slur from shrinking to a single one.
    if (target && target != other) {
        changeAnchor(ed, target);
    }
    return true;
}

//---------------------------------------------------------
//   Slur
//---------------------------------------------------------

Slur::Slur(Score* s)
    : SlurTie(s)
{
    setAnchor(Anchor::CHORD);
}

SlurTieSegment* Slur::newSlurTieSegment()
{
    return new SlurSegment(score());
}

// Segments made during layout did not exist when setTrack last ran, so they take the slur's track
// here.
SlurSegment* Slur::newLayoutSegment()
{
    SlurSegment* s = new SlurSegment(score());
    s->setTrack(track());
    return s;
}

void Slur::setTrack(int t)
{
    Spanner::setTrack(t);
    for (SpannerSegment* s : spannerSegments()) {
        s->setTrack(t);
    }
}

void Slur::write(XmlWriter& xml) const
{
    if (broken() || !xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    SlurTie::writeProperties(xml);
    xml.etag();
}

// y and the result are relative to the chord. s is -1 for a slur above and 1 for one below. With s
// = -1, spatium 5 and an upper articulation at y = -10 of height 4, the limit is -10 - (4 + 1.5) =
// -15.5, so a y of -12 becomes -15.5 while -20 stays. A null chord leaves y unchanged.
double Slur::articulationClearance(double y, const Chord* c, double s, bool stemSide) const
{
    if (!c) {
        return y;
    }
    const double sp = score()->spatium();
    for (const Articulation* a : c->articulations()) {
        if (!a->layoutCloseToNote() || !a->visible() || !a->autoplace()) {
            continue;
        }
        const bool matches = stemSide ? a->up() == c->up() : a->up() != c->up();
        if (!matches) {
            continue;
        }
        const double ay = a->y() + (a->height() + 0.3 * sp) * s;
        y = a->up() ? qMin(y, ay) : qMax(y, ay);
    }
    return y;
}

// The scan stops at c2 or at the end of the start measure, whichever comes first, so a differing
// stem in a later measure does not count.
bool Slur::stemsMixed(const Chord* c1, const Chord* c2) const
{
    const Segment* endSeg = c2->segment();
    for (Segment* seg = c1->segment(); seg && seg->measure() == c1->measure(); seg = seg->next(SegmentType::ChordRest)) {
        Element* e = seg->element(track());
        if (e && e->type() == ElementType::CHORD && static_cast<Chord*>(e)->up() != c1->up()) {
            return true;
        }
        if (seg == endSeg) {
            break;
        }
    }
    return false;
}

// A direction set by the user wins outright. Otherwise the slur goes opposite the start's stem,
// and the rules further down override that in turn, so their order matters. layoutSystem applies
// the cross-staff beam rule and layout does not.
void Slur::computeUp(bool withCrossBeam)
{
    switch (slurDirection()) {
    case Direction::UP:
        setUp(true);
        return;
    case Direction::DOWN:
        setUp(false);
        return;
    case Direction::AUTO:
        break;
    }
    ChordRest* cr1 = startCR();
    ChordRest* cr2 = endCR();
    if (!cr1 || !cr2) {
        setUp(true);
        return;
    }
    Chord* c1 = cr1->type() == ElementType::CHORD ? static_cast<Chord*>(cr1) : nullptr;
    Chord* c2 = cr2->type() == ElementType::CHORD ? static_cast<Chord*>(cr2) : nullptr;
    if (withCrossBeam && c1 && c1->beam() && c1->beam()->cross()) {
        setUp(true);
        return;
    }
    Measure* m1 = cr1->measure();
    bool up = !cr1->up();
    // A slur longer than its start measure goes above: in 4/4, one of 5/4 does and one of exactly
    // 4/4 does not. Voices and ties can still override this below.
    if (m1 && cr2->tick() - cr1->tick() > m1->ticks()) {
        up = true;
    }
    // beside a tablature the rhythm of every voice stands on one side: the
    // slurs of each keep the other
    const StaffType* stt = cr1->staff() ? cr1->staff()->staffTypeForElement(cr1) : nullptr;
    const bool rhythmBeside = stt && stt->isTabStaff() && !stt->stemless() && !stt->stemThrough();
    const bool voices = !rhythmBeside && m1 && m1->hasVoices(cr1->staffIdx(), tick(), ticks());
    if (c1 && c2) {
        bool tied = false;
        for (const Note* n : c1->notes()) {
            if (n->tieFor() && n->tieFor()->endNote() && n->tieFor()->endNote()->chord() == c2) {
                tied = true;
            }
        }
        // Mixed stems come first, then voices, then a tie between the two chords. With several
        // voices the slur takes the stem side, which keeps it out of the other voice; a grace note
        // not tied to the end chord keeps the side chosen so far.
        if (stemsMixed(c1, c2) && !c1->isGrace()) {
            up = true;
        } else if (voices) {
            if (!(c1->isGrace() && !tied)) {
                up = c1->up();
            }
        } else if (tied) {
            up = c1->up();
        }
    } else if (voices && c1 && !c1->isGrace()) {
        up = c1->up();
    }
    setUp(up);
}

// Fills in both end points in system coordinates, and the systems they lie on. Each end starts
// from its chord-rest's position, then gets either a place at the stem's tip (sa1, sa2) or one by
// the notehead. Without a start chord-rest sp is left untouched.
void Slur::slurPos(SlurPos* sp)
{
    const double spatium = this->spatium();
    ChordRest* scr = startCR();
    ChordRest* ecr = endCR();
    if (!scr) {
        return;
    }
    // With no end yet, the slur is a stub five spaces long, running from the right edge of its
    // start.
    if (!ecr) {
        sp->p1 = scr->pagePos();
        sp->p1.rx() += scr->width();
        sp->p2 = sp->p1;
        sp->p2.rx() += 5.0 * spatium;
        sp->system1 = scr->measure()->system();
        sp->system2 = sp->system1;
        return;
    }
    const bool useTablature = staff() && staff()->isTabStaff(ecr->tick());
    const StaffType* stt = useTablature ? staff()->staffType(tick()) : nullptr;
    // On a tablature whose stems do not run through the staff, the stems stand away from the fret
    // marks. Both stem pointers then stay null and the ends are placed by the marks alone.
    const bool stemsCount = !stt || stt->stemThrough();

    Chord* sc = scr->type() == ElementType::CHORD ? static_cast<Chord*>(scr) : nullptr;
    Chord* ec = ecr->type() == ElementType::CHORD ? static_cast<Chord*>(ecr) : nullptr;
    const bool isUp = up();
    const double s = isUp ? -1.0 : 1.0;
    Note* note1 = sc ? (isUp ? sc->upNote() : sc->downNote()) : nullptr;
    Note* note2 = ec ? (isUp ? ec->upNote() : ec->downNote()) : nullptr;
    Stem* stem1 = sc && stemsCount ? sc->stem() : nullptr;
    Stem* stem2 = ec && stemsCount ? ec->stem() : nullptr;

    sp->system1 = scr->measure()->system();
    sp->system2 = ecr->measure()->system();
    if (!sp->system1) {
        return;
    }
    sp->p1 = scr->measure()->pos() + scr->segment()->pos() + scr->pos();
    sp->p2 = ecr->measure()->pos() + ecr->segment()->pos() + ecr->pos();

    // A chord drawn on another staff has its position relative to that one, so the distance
    // between the two staves is added. The end gets the same treatment.
    if (scr->vStaffIdx() != staffIdx() && sp->system1->staff(scr->vStaffIdx()) && sp->system1->staff(staffIdx())) {
        sp->p1.ry() += sp->system1->staff(scr->vStaffIdx())->y() - sp->system1->staff(staffIdx())->y();
    }
    if (sp->system2 && ecr->vStaffIdx() != staffIdx() && sp->system2->staff(ecr->vStaffIdx())
        && sp->system2->staff(staffIdx())) {
        sp->p2.ry() += sp->system2->staff(ecr->vStaffIdx())->y() - sp->system2->staff(staffIdx())->y();
    }
    // A mirrored head sits on the other side of the stem; leaving out its x keeps the slur on the
    // chord's main column.
    if (note1 && !note1->mirror()) {
        sp->p1.rx() += note1->x();
    }
    if (note2 && !note2->mirror()) {
        sp->p2.rx() += note2->x();
    }

    // An end goes to the stem's tip when both stems point to the slur's side and neither chord is
    // beamed. A flag on the start's stem also forces this, since a slur begun at the head would
    // run through the flag.
    bool sa1 = false;
    bool sa2 = false;
    if (scr->up() == ecr->up() && !scr->beam() && !ecr->beam() && isUp == scr->up()) {
        sa1 = stem1 != nullptr;
        sa2 = stem2 != nullptr;
    }
    if (isUp == scr->up() && stem1 && sc->hook()) {
        sa1 = true;
        if (ecr->up() == scr->up() && stem2 && (!ecr->beam() || !ecr->beam()->cross())) {
            sa2 = true;
        }
    }
    const double hw1 = note1 ? note1->tabHeadWidth(stt) : scr->width();
    const double hw2 = note2 ? note2->tabHeadWidth(stt) : ecr->width();

    // The stem's tip relative to its chord, taken through page positions because stem and chord
    // may have different parents.
    auto stemEnd = [](const Chord* c, const Stem* st) {
        return st->pagePos() - c->pagePos() + st->line().p2();
    };
    if (sa1) {
        double x;
        if (useTablature) {
            x = hw1 * 0.5 + (note1 ? note1->bboxXShift() : 0.0);
        } else {
            x = stemEnd(sc, stem1).x();
        }
        // Subtracting a quarter space times s sets the end slightly back from the tip towards the
        // notes.
        double y = stemEnd(sc, stem1).y() - 0.25 * spatium * s;
        y = articulationClearance(y, sc, s, true);
        sp->p1 += QPointF(x + 0.35 * spatium, y);
    }
    if (sa2) {
        const double x = useTablature ? hw2 * 0.5 : stemEnd(ec, stem2).x();
        // Under a beam the end goes 0.75 spaces beyond the tip to clear it; with no beam it sits a
        // quarter space short of it, like the start.
        double y = stemEnd(ec, stem2).y() + s * spatium * (ecr->beam() ? 0.75 : -0.25);
        y = articulationClearance(y, ec, s, true);
        sp->p2 += QPointF(x - 0.35 * spatium, y);
    }
    if (sa1 && sa2) {
        return;
    }

    // over a fret mark the end keeps clear of its box, whose digits it
    // would else touch
    auto nearNote = [&](const Note* n) {
        if (useTablature) {
            return n->y() + (isUp ? n->bbox().top() : n->bbox().bottom()) + s * tabFretClearance * spatium;
        }
        return n->y() + 0.9 * spatium * s;
    };
    // start
    double x1 = hw1 * 0.5 + (note1 ? note1->bboxXShift() : 0.0);
    // A rest has no note to measure from, so its box edge serves. The 0.9 spaces at the end of the
    // line belong to the rest case only, as nearNote adds its own.
    double y1 = note1 ? nearNote(note1) : (isUp ? scr->bbox().top() : scr->bbox().bottom()) + 0.9 * spatium * s;
    bool stemPos = false;
    if (!stem1) {
        if (sc) {
            y1 = articulationClearance(y1, sc, s, isUp == sc->up());
        }
    } else if (sc->beam() && sc->beam()->cross()) {
        y1 = articulationClearance(y1, sc, s, false);
    } else if (sc->beam() && sc->beam()->elements().back() != sc && isUp == sc->up()) {
        const double sh = stem1->height() + spatium;
        y1 = isUp ? sc->downNote()->y() - sh : sc->upNote()->y() + sh;
        x1 = stem1->x();
        y1 = articulationClearance(y1, sc, s, true);
        stemPos = true;
    } else {
        // An upward stem stands at the right of the head, so the start moves past it.
        if (sc->up() && isUp) {
            x1 = hw1 + 0.3 * spatium;
        }
        // Stems point opposite ways and the start's is on the slur's side. The start goes half the
        // way towards the end's height to flatten the slope, but no farther than a space beyond
        // the stem's length. stemPos then tells the end below that the start lies on the stem
        // side.
        if ((sc->up() && isUp && !ecr->up()) || (!sc->up() && !isUp && ecr->up())) {
            const Note* ref = sc->up() ? sc->upNote() : sc->downNote();
            const Note* endRef = ec ? (ec->up() ? ec->upNote() : ec->downNote()) : nullptr;
            const double t = endRef ? endRef->y() : ecr->y();
            const double d = (t - ref->y()) * 0.5;
            const double h = stem1->height();
            if (isUp && d < 0.0) {
                y1 = qMax(sc->downNote()->y() - h - spatium, y1 + d);
            } else if (!isUp && d > 0.0) {
                y1 = qMin(y1 + d, sc->upNote()->y() + h + spatium);
            }
            y1 = articulationClearance(y1, sc, s, true);
            stemPos = true;
        } else {
            y1 = articulationClearance(y1, sc, s, isUp == sc->up());
        }
    }
    // y1 is worked out even when the start already sits at the stem's tip, because the branches
    // above also set stemPos, which the end depends on.
    if (!sa1) {
        sp->p1 += QPointF(x1, y1);
    }
    if (sa2) {
        return;
    }

    // end
    double x2 = hw2 * 0.5 + (note2 ? note2->bboxXShift() : 0.0);
    double y2 = note2 ? nearNote(note2) : (isUp ? ecr->bbox().top() : ecr->bbox().bottom()) + 0.9 * spatium * s;
    // Mirrors the slope rule of the start: the end goes half the height difference towards the
    // start, within a space past its stem. It uses ec and stem2 unchecked, so it may be called
    // only where stem2 is known to exist.
    auto levelToStart = [&]() {
        double refY = scr->y();
        if (sc) {
            refY = (sc->up() ? sc->upNote() : sc->downNote())->y();
        }
        const Note* endRef = ec->up() ? ec->upNote() : ec->downNote();
        const double d = (endRef->y() - refY) * 0.5;
        const double h = stem2->height();
        if (isUp && d > 0.0) {
            y2 = qMax(ec->downNote()->y() - h - spatium, y2 - d);
        } else if (!isUp && d < 0.0) {
            y2 = qMin(y2 - d, ec->upNote()->y() + h + spatium);
        }
        y2 = articulationClearance(y2, ec, s, true);
    };
    if (!stem2) {
        if (ec) {
            y2 = articulationClearance(y2, ec, s, isUp == ec->up());
        }
    } else if (ec->beam() && ec->beam()->cross()) {
        y2 = articulationClearance(y2, ec, s, false);
    } else if ((stemPos && scr->up() == ecr->up())
               || (ec->beam() && !ec->beam()->elements().empty() && ec->beam()->elements().front() != ec
                   && isUp == ec->up() && sc && !sc->isGrace())) {
        const double sh = stem2->height() + spatium;
        y2 = isUp ? ec->downNote()->y() - sh : ec->upNote()->y() + sh;
        x2 = stem2->x();
        y2 = articulationClearance(y2, ec, s, true);
    } else if (ec->up()) {
        if (ec->up() != scr->up()) {
            if (isUp) {
                levelToStart();
            } else {
                y2 = articulationClearance(y2, ec, s, false);
            }
        } else {
            y2 = articulationClearance(y2, ec, s, isUp);
        }
    } else if (isUp) {
        y2 = articulationClearance(y2, ec, s, false);
    } else {
        // A downward stem stands at the left of the head, so the end stops short of it.
        x2 = (note2 ? note2->x() : 0.0) - 0.3 * spatium;
        if (!scr->up()) {
            y2 = articulationClearance(y2, ec, s, true);
        } else {
            levelToStart();
        }
    }
    sp->p2 += QPointF(x2, y2);
}

// Lays out the part on one system. The side is chosen only on the system where the slur starts and
// later ones reuse it, so that system has to be laid out first.
SpannerSegment* Slur::layoutSystem(System* system)
{
    const Fraction stick = system->firstMeasure()->tick();
    const Fraction etick = system->lastMeasure()->endTick();
    SlurSegment* slurSegment = static_cast<SlurSegment*>(
        getNextLayoutSystemSegment(system, [this]() -> SpannerSegment* { return newLayoutSegment(); }));

    SlurPos sPos;
    if (tick() < stick) {
        // An end exactly at etick belongs to the first chord of the next system, so the slur runs
        // on past this one.
        const bool ends = tick2() < etick;
        slurSegment->setSpannerSegmentType(ends ? SpannerSegmentType::END : SpannerSegmentType::MIDDLE);
        slurPos(&sPos);
        const double x = system->firstNoteRestSegmentX(true);
        if (ends) {
            slurSegment->layoutSegment(QPointF(x, sPos.p2.y()), sPos.p2);
        } else {
            // along the top line of the slur's staff
            slurSegment->layoutSegment(QPointF(x, 0.0), QPointF(system->bbox().width(), 0.0));
        }
        return slurSegment;
    }
    if (track2() == -1) {
        setTrack2(track());
    }
    setBroken(false);
    if (!startCR() || !startCR()->measure()) {
        return slurSegment;
    }
    // A slur without an end closes on its own start, so that computeUp and slurPos have two
    // chord-rests to work with.
    if (!endCR()) {
        setEndElement(startCR());
        setTick2(tick());
    }
    computeUp(true);
    const bool single = tick2() < etick;
    slurSegment->setSpannerSegmentType(single ? SpannerSegmentType::SINGLE : SpannerSegmentType::BEGIN);
    slurPos(&sPos);
    if (single) {
        slurSegment->layoutSegment(sPos.p1, sPos.p2);
    } else {
        slurSegment->layoutSegment(sPos.p1, QPointF(system->bbox().width(), sPos.p1.y()));
    }
    return slurSegment;
}

// Lays out all segments at once, as changeAnchor and edit need after a change.
void Slur::layout()
{
    if (track2() == -1) {
        setTrack2(track());
    }
    const double sp = spatium();
    // In a palette, or before the slur has a place in the score, there are no chords to measure,
    // so a sample six spaces long is drawn.
    if (score()->isPaletteScore() || tick() == Fraction(-1, 1)) {
        if (spannerSegments().empty()) {
            add(newLayoutSegment());
        }
        SlurSegment* s = frontSegment();
        s->setSpannerSegmentType(SpannerSegmentType::SINGLE);
        s->layoutSegment(QPointF(), QPointF(sp * 6.0, 0.0));
        setbbox(s->bbox());
        return;
    }
    setBroken(false);
    ChordRest* cr1 = startCR();
    if (!cr1 || !cr1->measure()) {
        setbbox(frontSegment() ? frontSegment()->bbox() : QRectF());
        return;
    }
    if (!endCR()) {
        setEndElement(cr1);
        setTick2(tick());
    }
    computeUp(false);
    SlurPos sPos;
    slurPos(&sPos);
    setPos(QPointF());

    const QList<System*>& sl = score()->systems();
    const int startIdx = sl.indexOf(sPos.system1);
    unsigned nsegs = 1;
    // Counts the systems from start to end, passing over those that hold a vertical box, as they
    // have no notes. If the start's system is not in the list, one segment is kept and not placed.
    if (startIdx >= 0) {
        nsegs = 0;
        for (int i = startIdx; i < sl.size(); ++i) {
            if (sl[i]->vbox()) {
                continue;
            }
            ++nsegs;
            if (sl[i] == sPos.system2) {
                break;
            }
        }
    }
    fixupSegments(nsegs);
    if (startIdx >= 0) {
        int j = 0;
        // Skips the same systems as the count, so that segment j matches its system. With a start
        // system, a box, a plain system and the end system, the three segments become begin,
        // middle and end.
        for (int i = startIdx; i < sl.size() && j < nsegments(); ++i) {
            System* system = sl[i];
            if (system->vbox()) {
                continue;
            }
            SlurSegment* segment = static_cast<SlurSegment*>(segmentAt(j));
            segment->setSystem(system);
            if (sPos.system1 == sPos.system2) {
                segment->setSpannerSegmentType(SpannerSegmentType::SINGLE);
                segment->layoutSegment(sPos.p1, sPos.p2);
            } else if (j == 0) {
                segment->setSpannerSegmentType(SpannerSegmentType::BEGIN);
                segment->layoutSegment(sPos.p1, QPointF(system->bbox().width(), sPos.p1.y()));
            } else if (system == sPos.system2) {
                segment->setSpannerSegmentType(SpannerSegmentType::END);
                segment->layoutSegment(QPointF(system->firstNoteRestSegmentX(true), sPos.p2.y()), sPos.p2);
            } else {
                segment->setSpannerSegmentType(SpannerSegmentType::MIDDLE);
                segment->layoutSegment(QPointF(system->firstNoteRestSegmentX(true), 0.0),
                                       QPointF(system->bbox().width(), 0.0));
            }
            ++j;
            if (system == sPos.system2) {
                break;
            }
        }
    }
    setbbox(frontSegment() ? frontSegment()->bbox() : QRectF());
}

}  // namespace Cv
