/*
 * Works out which way a tie bends, where its ends sit and what curve joins them, then lets the
 * user drag the result. For each layout, layoutFor settles the direction first, because slurPos
 * reads up() to place the ends; the ends then go to layoutSegment, which has computeBezier build
 * the curve. A tie within one system gets one segment, which may be flipped or shortened to avoid
 * other voices' stems. A tie across systems gets two, the second placed by layoutBack with the
 * direction already stored in the tie. Y grows downward, so an upward tie has negative offsets.
 */
#include "tie.h"

#include <QtMath>

#include <limits>

#include "notes/accidental.h"
#include "marks/bend.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "notes/stem.h"
#include "model/system.h"
#include "tiesegment.h"
#include "undo/changespannerelements.h"
#include "file/xmlwriter.h"

namespace Cv {

//---------------------------------------------------------
//   TieSegment
//---------------------------------------------------------

Tie* TieSegment::tie() const
{
    return static_cast<Tie*>(spanner());
}

int TieSegment::subtype() const
{
    return int(tie()->type());
}

// Takes the whole shift wanted, not an increment: the curve moves only by the difference from the
// shift already stored. Passing the same value twice therefore does nothing, and passing a null
// point takes the shift back.
void TieSegment::setAutoAdjust(const QPointF& p)
{
    const QPointF d = p - _autoAdjustOffset;
    if (d.isNull()) {
        return;
    }
    translateCurve(d);
    _autoAdjustOffset = p;
}

// Builds the curve in a frame turned so that the line between the ends lies on the x axis, then
// maps it back. p6 is the drag of the shoulder grip in unrotated coordinates and displaces the
// control points.
void TieSegment::computeBezier(QPointF p6)
{
    const QPointF a = ups(Grip::START).p + ups(Grip::START).off;
    const QPointF b = ups(Grip::END).p + ups(Grip::END).off;
    const QPointF v = b - a;
    // Ends exactly above one another would divide by zero in the slope below, so the curve is left
    // as it was.
    if (v.x() == 0.0) {
        return;
    }
    const double sp = spatium();
    const double r = std::atan(v.y() / v.x());
    QTransform rot;
    rot.rotateRadians(-r);
    const double len = rot.map(v).x();
    const QPointF p6r = rot.map(p6);

    // The height of the control points grows with length but stays between 0.4 and 1.3 spatium. A
    // tie 5 spatium long gets 5 * 0.4 * 0.38 = 0.76 spatium; at 2 spatium the lower bound applies,
    // at 10 the upper one.
    const double h = qBound(0.4, len / sp * 0.4 * 0.38, 1.3) * sp - p6r.y();
    const bool up = tie()->up();
    const double y = up ? -h : h;
    // Without a shoulder drag the control points stand at 20% and 80% of the length.
    const double w = len * 0.6;
    const QPointF c1((len - w) * 0.5 + p6r.x(), y);
    const QPointF c2(c1.x() + w + p6r.x(), y);

    double t = score()->styleP(Sid::SlurMidWidth) - score()->styleP(Sid::SlurEndWidth);
    if (staff()) {
        t *= staff()->mag(tie()->tick());
    }
    double ty = a.y();
    // On tablature the whole curve sits 0.2 spatium further out on the side it bends to; the
    // stored grip positions are not changed by this.
    if (staff() && staff()->isTabStaff(tie()->tick())) {
        ty += (up ? -0.2 : 0.2) * sp;
    }
    QTransform toSeg;
    toSeg.translate(a.x(), ty);
    toSeg.rotateRadians(r);
    buildCurve(rot, toSeg, len, c1, c2, p6, p6r, t, 15);
}

// Places the ends, builds the curve and, for a flat tie that nobody has moved, shifts it off a
// staff line it would lie along. The points are in system coordinates; the segment's own position
// holds just the vertical offset of the staff type.
void TieSegment::layoutSegment(const QPointF& p1, const QPointF& p2)
{
    const double sp = spatium();
    setPos(QPointF());
    ups(Grip::START).p = p1;
    ups(Grip::END).p = p2;
    if (staff()) {
        setPos(0.0, staff()->staffType(tick())->yoffset().val() * sp);
    }
    computeBezier();
    const QRectF bb = path().boundingRect();

    Tie* t = tie();
    bool reverse = false;
    Note* sn = t->startNote();
    const bool tab = staff() && staff()->isTabStaff(t->tick());
    if (!tab && sn) {
        t->setTick(sn->tick());
        const size_t n = sn->chord()->notes().size();
        const bool onLine = (sn->line() & 1) == 0;
        // In a chord of two or more notes with this note on a line, or of three or more with it in
        // a space, the shift below goes back towards the notes instead of away from them.
        reverse = (n >= 2 && onLine) || (n >= 3 && !onLine);
    }
    // computeBezier has built the curve from the bare ends, so the shift of an earlier layout must
    // be forgotten first. Otherwise setAutoAdjust would move the new curve only by the difference
    // from the old shift.
    _autoAdjustOffset = QPointF();

    if (staff() && bb.height() < sp && !tab) {
        const double ld = staff()->lineDistance(tick());
        const double topY = bb.top() / (ld * sp);
        const double bottomY = bb.bottom() / (ld * sp);
        // Rounds the outer edge of the curve to the nearest staff line; the test below then wants
        // both edges within half a unit of that line. A user offset or an edited shape turns the
        // shift off.
        const int lineY = int(std::floor((t->up() ? topY : bottomY) + 0.5));
        if (lineY >= 0 && lineY < staff()->lines(tick()) * ld && qAbs(topY - lineY) < 0.5
            && qAbs(bottomY - lineY) < 0.5 && offset().isNull() && !isEdited()) {
            const double offY = reverse == t->up() ? lineY + 0.5 - bottomY : lineY - 0.5 - topY;
            setAutoAdjust(QPointF(0.0, offY * sp));
        }
    }
    // The box is taken last because the shift above moves the path.
    setbbox(path().boundingRect());
}

// Moves the dragged end to another note through an undoable command. Elements other than notes are
// ignored, and so is a note that would put the end before the start; chords at the same tick are
// accepted.
void TieSegment::changeAnchor(EditData& ed, Element* element)
{
    if (!element || element->type() != ElementType::NOTE) {
        return;
    }
    Tie* t = tie();
    Note* note = static_cast<Note*>(element);
    Note* start = t->startNote();
    Note* end = t->endNote();
    if (ed.curGrip == Grip::END) {
        if (start && note->chord()->tick() >= start->chord()->tick()) {
            score()->undo(new ChangeSpannerElements(t, start, note));
        }
    } else if (end && note->chord()->tick() <= end->chord()->tick()) {
        score()->undo(new ChangeSpannerElements(t, note, end));
    }
    // The drag offset brought the grip to the note; kept, it would be added again to the end that
    // the next layout computes.
    ups(ed.curGrip).off = QPointF();
    triggerLayoutAll();
}

bool TieSegment::edit(EditData& ed)
{
    if (ed.key == Qt::Key_X) {
        // Sets an explicit direction opposite to the one drawn, so upward() no longer derives it
        // from the chords.
        tie()->undoSetSlurDirection(tie()->up() ? Direction::DOWN : Direction::UP);
        return true;
    }
    if (ed.key == Qt::Key_Home) {
        ups(ed.curGrip).off = QPointF();
        return true;
    }
    return false;
}

// Applies one step of a drag. The delta first goes into the grip's own offset; the shoulder and
// whole-curve grips clear that offset again, since their movement is passed on elsewhere.
void TieSegment::editDrag(EditData& ed)
{
    const Grip g = ed.curGrip;
    ups(g).off += ed.evtDelta;
    Tie* t = tie();

    if (g == Grip::START || g == Grip::END) {
        computeBezier();
        if (isRealEnd(g) && ed.view) {
            Element* e = ed.view->elementNear(ed.pos);
            Note* note = e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
            if (note && g == Grip::END) {
                Note* sn = t->startNote();
                if (note->tick() > t->tick()) {
                    // The end can attach only to a later note of the same pitch as the start note.
                    if (sn && note->pitch() == sn->pitch() && note->chord()->tick() > sn->chord()->tick()) {
                        ed.view->setDropTarget(note);
                        if (note != t->endNote()) {
                            changeAnchor(ed, note);
                            // Leaves at once because changeAnchor has already cleared the offset
                            // and asked for a new layout.
                            return;
                        }
                    }
                } else {
                    ed.view->setDropTarget(nullptr);
                }
            } else if (note) {
                if (note->tick() >= t->tick2()) {
                    ed.view->setDropTarget(nullptr);
                }
            } else {
                ed.view->setDropTarget(nullptr);
            }
        }
    } else if (g == Grip::CONTROL1 || g == Grip::CONTROL2) {
        computeBezier();
    } else if (g == Grip::SHOULDER) {
        // The shoulder has no lasting offset: its delta is handed to computeBezier, which bends
        // the control points by it.
        ups(g).off = QPointF();
        computeBezier(ed.evtDelta);
    } else if (g == Grip::DRAG) {
        ups(g).off = QPointF();
        setOffset(offset() + ed.evtDelta);
    }
    // Turns the automatic shift into a user offset. The value is copied first because
    // setAutoAdjust zeroes the field, and the resulting offset, unless null, keeps layoutSegment
    // from shifting the curve again.
    if (!_autoAdjustOffset.isNull()) {
        const QPointF adjust = _autoAdjustOffset;
        setAutoAdjust(QPointF());
        setOffset(offset() + adjust);
    }
}

void TieSegment::draw(QPainter* p) const
{
    const Note* en = tie()->endNote();
    // A tie into a chord marked as SECOND is still laid out, but nothing is painted for it.
    if (en && en->chord()->crossMeasure() == CrossMeasure::SECOND) {
        return;
    }
    drawBand(p);
}

//---------------------------------------------------------
//   Tie
//---------------------------------------------------------

Tie::Tie(Score* s)
    : SlurTie(s)
{
    setAnchor(Anchor::NOTE);
}

Tie::Tie(const Tie& t)
    : SlurTie(t)
{
    // Until setEndNote is called, endNote() is null and layoutFor draws the copy as a short open
    // tie.
    setEndElement(nullptr);
}

SlurTieSegment* Tie::newSlurTieSegment()
{
    TieSegment* s = new TieSegment(score());
    s->setTrack(track());
    return s;
}

Note* Tie::startNote() const
{
    Element* e = startElement();
    return e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
}

Note* Tie::endNote() const
{
    Element* e = endElement();
    return e && e->type() == ElementType::NOTE ? static_cast<Note*>(e) : nullptr;
}

void Tie::setStartNote(Note* n)
{
    setStartElement(n);
    // The start note is also made the parent; setEndNote does not touch the parent.
    setParent(n);
}

void Tie::setEndNote(Note* n)
{
    setEndElement(n);
}

void Tie::setTrack(int t)
{
    Spanner::setTrack(t);
    for (SpannerSegment* s : spannerSegments()) {
        // Segments carry their own track, so existing ones must follow the tie; new ones take it
        // in newSlurTieSegment.
        s->setTrack(t);
    }
}

TieSegment* Tie::frontSegment() const
{
    return static_cast<TieSegment*>(Spanner::frontSegment());
}

TieSegment* Tie::backSegment() const
{
    return static_cast<TieSegment*>(Spanner::backSegment());
}

void Tie::write(XmlWriter& xml) const
{
    xml.stag(this);
    SlurTie::writeProperties(xml);
    xml.etag();
}

namespace {

// Tied notes of a chord ordered from the lowest: higher staff position
// (smaller line), then smaller string, then higher pitch counts as greater.
bool tieNoteGreater(const Note* a, const Note* b)
{
    if (a->line() != b->line()) {
        return a->line() < b->line();
    }
    if (a->string() != b->string()) {
        return a->string() < b->string();
    }
    return a->pitch() > b->pitch();
}

// The stems, note heads and rests, and accidentals of the staff's other
// voices, from the first chord's segment to the last's, in system
// coordinates; none when a chord shows on another staff or the chords lie on
// two systems. Only the stems unless all is set.
struct VoiceMarks {
    std::vector<QRectF> stems;
    std::vector<QRectF> heads;
    std::vector<QRectF> accidentals;
};

VoiceMarks otherVoicesBetween(const Chord* c1, const Chord* c2, bool all)
{
    VoiceMarks marks;
    const int staffIdx = c1->staffIdx();
    // The boxes are built from measure, segment and chord positions without any staff offset, so
    // marks could not be compared with the arc if a chord were shown on another staff.
    if (c1->vStaffIdx() != staffIdx || c2->vStaffIdx() != staffIdx
        || c1->measure()->system() != c2->measure()->system()) {
        return marks;
    }
    const int first = staffIdx * VOICES;
    for (Segment* s = c1->segment(); s && s->tick() <= c2->tick(); s = s->next1(SegmentType::ChordRest)) {
        for (int track = first; track < first + VOICES; ++track) {
            const Element* e = s->element(track);
            // The whole track of the first chord is skipped, which leaves out the tie's own voice,
            // along with invisible elements and those shown on another staff.
            if (track == c1->track() || !e || !e->visible() || e->vStaffIdx() != staffIdx) {
                continue;
            }
            if (e->type() == ElementType::REST) {
                if (all) {
                    marks.heads.push_back(e->bbox().translated(s->measure()->pos() + s->pos() + e->pos()));
                }
                continue;
            }
            if (e->type() != ElementType::CHORD) {
                continue;
            }
            const Chord* c = static_cast<const Chord*>(e);
            const QPointF at = s->measure()->pos() + s->pos() + c->pos();
            if (const Stem* stem = c->stem()) {
                if (stem->visible()) {
                    marks.stems.push_back(stem->bbox().translated(at + stem->pos()));
                }
            }
            if (!all) {
                continue;
            }
            for (const Note* n : c->notes()) {
                marks.heads.push_back(n->bbox().translated(at + n->pos()));
                if (const Accidental* a = n->accidental()) {
                    if (a->visible()) {
                        marks.accidentals.push_back(a->bbox().translated(at + n->pos() + a->pos()));
                    }
                }
            }
        }
        if (s == c2->segment()) {
            break;
        }
    }
    return marks;
}

// The boxes that the segment's arc runs into and that stand between its ends.
std::vector<QRectF> crossedBetween(const TieSegment* segment, const std::vector<QRectF>& boxes)
{
    const QPainterPath arc = segment->path().translated(segment->pos());
    const QRectF r = arc.boundingRect();
    std::vector<QRectF> crossed;
    for (const QRectF& b : boxes) {
        // The test on the centre ignores marks at or beyond the tips, such as a stem beside one of
        // the tied notes. The path counts as filled, so a box wholly inside the arc is a hit too.
        if (b.center().x() > r.left() && b.center().x() < r.right() && arc.intersects(b)) {
            crossed.push_back(b);
        }
    }
    return crossed;
}

}  // namespace

void Tie::clearOtherVoicesStems(TieSegment* segment, const SlurPos& pos)
{
    Note* sn = startNote();
    Note* en = endNote();
    // Ties that the user has shaped or moved, and ties on tablature, keep their layout.
    if (!sn || !en || segment->isEdited() || !segment->offset().isNull() || (staff() && staff()->isTabStaff(tick()))) {
        return;
    }
    const std::vector<QRectF> crossed = crossedBetween(segment, otherVoicesBetween(sn->chord(), en->chord(), false).stems);
    if (crossed.empty()) {
        return;
    }
    const VoiceMarks marks = otherVoicesBetween(sn->chord(), en->chord(), true);
    // the other side, where it is clear of their stems, heads and rests
    if (slurDirection() == Direction::AUTO) {
        // The ends depend on the direction, so slurPos must run again after the flip. If the other
        // side is free, the tie keeps the flipped direction until calculateDirection next runs.
        setUp(!up());
        SlurPos other;
        slurPos(&other);
        segment->layoutSegment(other.p1, other.p2);
        if (crossedBetween(segment, marks.stems).empty() && crossedBetween(segment, marks.heads).empty()) {
            return;
        }
        setUp(!up());
    }
    // else it stops short of the stems it passed through, and of the
    // accidentals it then meets: each nearer its end moves that end before
    // it, each nearer its start moves the start past it
    std::vector<QRectF> stops = marks.stems;
    stops.insert(stops.end(), marks.accidentals.begin(), marks.accidentals.end());
    const double gap = 0.2 * spatium();
    double x1 = pos.p1.x();
    double x2 = pos.p2.x();
    std::vector<QRectF> hit = crossed;
    // The first pass uses the stems found before the flip was tried, as the segment may now hold
    // the rejected curve. Each pass lays the tie out shorter and tests it again, since the new arc
    // may meet other marks; four passes or a length under one spatium end it.
    for (int i = 0; i < 4 && !hit.empty() && x2 - x1 >= spatium(); ++i, hit = crossedBetween(segment, stops)) {
        for (const QRectF& r : hit) {
            // Distances are measured from the untrimmed ends, so a mark stays assigned to the same
            // side in every pass. With ends at 0 and 10, spatium 1 and a stem from 6.9 to 7.1, the
            // centre is nearer the end and x2 becomes 6.9 - 0.2 = 6.7.
            if (r.center().x() - pos.p1.x() > pos.p2.x() - r.center().x()) {
                x2 = std::min(x2, r.left() - gap);
            } else {
                x1 = std::max(x1, r.right() + gap);
            }
        }
        segment->layoutSegment(QPointF(x1, pos.p1.y()), QPointF(x2, pos.p2.y()));
    }
    // Gives up on trimming if too little is left or a stem is still crossed; accidentals alone do
    // not cause this. The full layout also replaces a curve left over from the flip.
    if (x2 - x1 < spatium() || !crossedBetween(segment, marks.stems).empty()) {
        segment->layoutSegment(pos.p1, pos.p2);
    }
}

void Tie::calculateDirection()
{
    setUp(upward());
}

bool Tie::upward() const
{
    if (slurDirection() != Direction::AUTO) {
        return slurDirection() == Direction::UP;
    }
    Note* sn = startNote();
    Note* en = endNote();
    if (!sn) {
        return up();
    }
    Chord* c1 = sn->chord();
    Chord* c2 = en ? en->chord() : nullptr;
    Measure* m1 = c1->measure();
    Measure* m2 = c2 ? c2->measure() : nullptr;
    // beside a tablature the rhythm of every voice stands on one side: the
    // ties of each keep the other
    const StaffType* stt = c1->staff() ? c1->staff()->staffTypeForElement(c1) : nullptr;
    // True for tablature whose stems are drawn and do not run through the staff.
    const bool rhythmBeside = stt && stt->isTabStaff() && !stt->stemless() && !stt->stemThrough();
    const bool voices1 = m1 && m1->hasVoices(c1->staffIdx(), c1->tick(), c1->actualTicks());
    const bool voices2 = m2 && m2->hasVoices(c2->staffIdx(), c2->tick(), c2->actualTicks());
    // With several voices at either end, the tie bends to the stem side of the first chord.
    if (!rhythmBeside && (voices1 || voices2)) {
        return c1->up();
    }
    if (c1->notes().size() == 1) {
        // a bend takes the room above the note
        if (Bend::risingBend(sn)) {
            return false;
        }
        // an end chord in a later measure may not be laid out yet in this
        // pass (on a later line): its direction is read from its notes, as
        // any pass finds it
        const bool up2 = c2 && (m2 == m1 ? c2->up() : c2->stemUp(true));
        // For single notes, stems in opposite directions give an upward tie; otherwise it bends
        // away from the stem, so two stems up give a tie below.
        return c2 && c1->up() != up2 ? true : !c1->up();
    }
    const Note* above = nullptr;
    const Note* below = nullptr;
    int tied = 0;
    for (const Note* n : c1->notes()) {
        if (!n->tieFor()) {
            continue;
        }
        ++tied;
        if (n == sn) {
            continue;
        }
        // Keeps the nearest tied neighbour on each side: the lowest of those above and the highest
        // of those below. Untied notes play no part.
        if (tieNoteGreater(n, sn)) {
            if (!above || tieNoteGreater(above, n)) {
                above = n;
            }
        } else if (!below || tieNoteGreater(n, below)) {
            below = n;
        }
    }
    const bool tab = staff() && staff()->isTabStaff(tick());
    if (above && below) {
        const int m = tab ? sn->string() : sn->line();
        const int l = tab ? below->string() : below->line();
        const int o = tab ? above->string() : above->line();
        const int middle = tab ? 2 : 4;
        return m <= middle ? (l - m <= 1 || m - o > 1) : (l - m <= 1 && m - o > 1);
    }
    if (below) {
        return true;
    }
    // With tied notes only above it, the tie bends down. A chord's sole tied note bends up unless
    // it is the lowest note.
    return !above && tied <= 1 && sn != c1->downNote();
}

// Computes both ends in system coordinates for the current up(), so the direction must be set
// beforehand. Without a start note the result is left untouched.
void Tie::slurPos(SlurPos* sp)
{
    Note* sn = startNote();
    Note* en = endNote();
    if (!sn) {
        return;
    }
    const bool tab = staff() && staff()->isTabStaff(tick());
    const StaffType* st = tab ? staff()->staffType(tick()) : nullptr;
    const double spatium = this->spatium();
    const double hw = sn->tabHeadWidth(st);
    const double s = up() ? -1.0 : 1.0;
    double outside;
    double inside;
    if (tab) {
        // Two heights are prepared: outside clears the note head or the fret box, while inside is
        // for an end that sits beside the head.
        st->setFretMetrics();
        outside = magS() * (up() ? st->fretBoxY() : st->fretBoxY() + st->fretBoxH());
        inside = outside * 0.5;
    } else {
        outside = 0.75 * spatium * s;
        inside = 0.3 * hw * s;
    }

    Chord* c1 = sn->chord();
    sp->system1 = c1->measure()->system();
    sp->p1 = c1->measure()->pos() + c1->segment()->pos() + c1->pos();
    bool startInside;
    double startDy;
    // the bends climbing by the note rise before it starts
    const double clear = Bend::tieStart(sn, up());
    // Over the head is possible only for a single note with no stem on the tie's side and no bend
    // in the way; minus infinity is the value for no bend. Otherwise the tie starts right of the
    // head, or further right where the bend ends.
    if (c1->notes().size() == 1 && (!c1->stem() || up() != c1->up()) && clear == -std::numeric_limits<double>::infinity()) {
        sp->p1.rx() += sn->x() + 0.65 * hw;
        startDy = sn->y() + outside;
        startInside = false;
    } else {
        sp->p1.rx() += std::max(sn->x() + 1.12 * hw, clear);
        startDy = sn->y() + inside;
        startInside = true;
    }
    sp->p1.ry() += startDy;

    if (!en) {
        // An open tie runs level for three spatium and stays on the start note's system.
        sp->p2 = sp->p1 + QPointF(3.0 * spatium, 0.0);
        sp->system2 = sp->system1;
        return;
    }
    Chord* c2 = en->chord();
    sp->system2 = c2->measure()->system();
    sp->p2 = c2->measure()->pos() + c2->segment()->pos() + c2->pos();
    // Notes on the same line and staff share the start's vertical distance, which keeps the tie
    // horizontal even if its two ends would otherwise use different heights.
    const bool level = sn->line() == en->line() && c1->vStaffIdx() == c2->vStaffIdx();
    const double hw2 = en->tabHeadWidth(st);
    if (c2->notes().size() > 1 || (c2->stem() && !c2->up() && !up())) {
        sp->p2.rx() += en->x() - 0.12 * hw2;
        if (!level) {
            sp->p2.ry() += en->y() + inside;
        }
    } else {
        sp->p2.rx() += en->x() + (startInside ? 0.15 : 0.35) * hw2;
        if (!level) {
            sp->p2.ry() += en->y() + outside;
        }
    }
    if (level) {
        sp->p2.ry() += startDy;
    }

    // Positions so far are relative to the staff on which the chord is shown. A chord shown on a
    // staff at 60 while the tie belongs to one at 40 has its end moved by 20.
    if (c1->vStaffIdx() != staffIdx() && sp->system1 && sp->system1->staff(c1->vStaffIdx())
        && sp->system1->staff(staffIdx())) {
        sp->p1.ry() += sp->system1->staff(c1->vStaffIdx())->y() - sp->system1->staff(staffIdx())->y();
    }
    if (c2->vStaffIdx() != staffIdx() && sp->system2 && sp->system2->staff(c2->vStaffIdx())
        && sp->system2->staff(staffIdx())) {
        sp->p2.ry() += sp->system2->staff(c2->vStaffIdx())->y() - sp->system2->staff(staffIdx())->y();
    }
}

// Not a mere query: when the tie is hidden it also removes the segments left from an earlier
// layout.
bool Tie::hiddenOnTablature()
{
    const Note* sn = startNote();
    const Fraction t = sn ? sn->tick() : Fraction(0, 1);
    const StaffType* st = staff() ? staff()->staffType(t) : nullptr;
    if (st && st->isTabStaff() && !st->showBackTied()) {
        fixupSegments(0);
        return true;
    }
    return false;
}

TieSegment* Tie::layoutFor(System* system)
{
    if (hiddenOnTablature()) {
        return nullptr;
    }
    Note* sn = startNote();
    if (!sn) {
        return nullptr;
    }
    SlurPos sPos;
    // With no end note, the tie bends to the stem side if other voices sound and away from the
    // stem if not, unless a direction is set. The segment goes to the start note's own system, not
    // the one passed in.
    if (!endNote()) {
        if (slurDirection() != Direction::AUTO) {
            setUp(slurDirection() == Direction::UP);
        } else {
            const Chord* c = sn->chord();
            const Measure* m = c->measure();
            const bool voices = m && m->hasVoices(c->staffIdx(), c->tick(), c->actualTicks());
            setUp(voices ? c->up() : !c->up());
        }
        slurPos(&sPos);
        fixupSegments(1);
        TieSegment* segment = frontSegment();
        segment->setSpannerSegmentType(SpannerSegmentType::SINGLE);
        segment->setSystem(sn->chord()->measure()->system());
        segment->layoutSegment(sPos.p1, sPos.p1 + QPointF(3.0 * spatium(), 0.0));
        return segment;
    }
    // The order matters: slurPos needs the direction, and the systems it reports decide the number
    // of segments.
    calculateDirection();
    slurPos(&sPos);
    setPos(QPointF());
    const bool single = sPos.system1 == sPos.system2;
    fixupSegments(single ? 1 : 2);
    TieSegment* segment = frontSegment();
    segment->setSystem(system);
    if (single) {
        segment->setSpannerSegmentType(SpannerSegmentType::SINGLE);
        segment->layoutSegment(sPos.p1, sPos.p2);
        clearOtherVoicesStems(segment, sPos);
    } else {
        segment->setSpannerSegmentType(SpannerSegmentType::BEGIN);
        // The first half runs level to the right edge of the system; layoutBack draws the rest.
        segment->layoutSegment(sPos.p1, QPointF(system->bbox().width(), sPos.p1.y()));
    }
    return segment;
}

// Does not work out the direction again but relies on the one layoutFor stored, so that both
// halves bend the same way.
TieSegment* Tie::layoutBack(System* system)
{
    if (hiddenOnTablature()) {
        return nullptr;
    }
    SlurPos sPos;
    slurPos(&sPos);
    fixupSegments(2);
    TieSegment* segment = backSegment();
    segment->setSpannerSegmentType(SpannerSegmentType::END);
    segment->setSystem(system);
    // The second half is level at the height of the end note, starting from the x given by the
    // system's first note or rest segment.
    segment->layoutSegment(QPointF(system->firstNoteRestSegmentX(true), sPos.p2.y()), sPos.p2);
    return segment;
}

}  // namespace Cv
