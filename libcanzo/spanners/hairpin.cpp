/*
 * Lays out, draws, edits and saves crescendo and decrescendo marks, either as wedges of two lines
 * or as text lines. Hairpin holds the settings, and a HairpinSegment fetches them through
 * hairpin() to build its part of the mark. The segment's layout() fits the ends between nearby
 * dynamics, computes the wedge, moves it clear of what the staff already holds and then brings
 * those dynamics to its height; draw() uses the tip circle that layout() stored. The type decides
 * style ids and default texts, so reading and property changes set it through setHairpinType(),
 * which restyles the line.
 */
#include "hairpin.h"

#include <cmath>

#include <QPainter>
#include <QTransform>

#include "edit/editdata.h"
#include "edit/elementeditdata.h"
#include "edit/hairpinwithdynamicsdraggroup.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/singleelementgroup.h"
#include "model/staff.h"
#include "layout/skylineline.h"
#include "model/system.h"
#include "text/text.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Begin, continue and end texts share one set of font styles. The end text itself has no entry.
// The ids for offset, line style and texts are those of a wedge below the staff;
// getPropertyStyle() replaces them according to the actual type and placement.
const ElementStyle hairpinStyle {
    { Sid::hairpinFontFace, Pid::BEGIN_FONT_FACE },
    { Sid::hairpinFontSize, Pid::BEGIN_FONT_SIZE },
    { Sid::hairpinFontStyle, Pid::BEGIN_FONT_STYLE },
    { Sid::hairpinText, Pid::BEGIN_TEXT },
    { Sid::hairpinTextAlign, Pid::BEGIN_TEXT_ALIGN },
    { Sid::hairpinFontFace, Pid::CONTINUE_FONT_FACE },
    { Sid::hairpinFontSize, Pid::CONTINUE_FONT_SIZE },
    { Sid::hairpinFontStyle, Pid::CONTINUE_FONT_STYLE },
    { Sid::hairpinText, Pid::CONTINUE_TEXT },
    { Sid::hairpinTextAlign, Pid::CONTINUE_TEXT_ALIGN },
    { Sid::hairpinFontFace, Pid::END_FONT_FACE },
    { Sid::hairpinFontSize, Pid::END_FONT_SIZE },
    { Sid::hairpinFontStyle, Pid::END_FONT_STYLE },
    { Sid::hairpinTextAlign, Pid::END_TEXT_ALIGN },
    { Sid::hairpinLineWidth, Pid::LINE_WIDTH },
    { Sid::hairpinHeight, Pid::HAIRPIN_HEIGHT },
    { Sid::hairpinContHeight, Pid::HAIRPIN_CONT_HEIGHT },
    { Sid::hairpinPlacement, Pid::PLACEMENT },
    { Sid::hairpinPosBelow, Pid::OFFSET },
    { Sid::hairpinLineStyle, Pid::LINE_STYLE },
};

const ElementStyle hairpinSegmentStyle {
    { Sid::hairpinPosBelow, Pid::OFFSET },
    { Sid::hairpinMinDistance, Pid::MIN_DISTANCE },
};

// The style id of a hairpin property that depends on the type and the
// placement; NOSTYLE for the others.
Sid hairpinTypeStyle(const Hairpin* h, Pid id)
{
    // For the begin text, a decrescendo line gets hairpinDecrescText, while a wedge gets
    // hairpinText whichever way it opens.
    const bool line = h->isLineType();
    const bool decresc = h->isDecrescendo();
    switch (id) {
    case Pid::OFFSET:
        if (line) {
            return h->placeAbove() ? Sid::hairpinLinePosAbove : Sid::hairpinLinePosBelow;
        }
        return h->placeAbove() ? Sid::hairpinPosAbove : Sid::hairpinPosBelow;
    case Pid::LINE_STYLE:
        return line ? Sid::hairpinLineLineStyle : Sid::hairpinLineStyle;
    case Pid::BEGIN_TEXT:
        return !line ? Sid::hairpinText : decresc ? Sid::hairpinDecrescText : Sid::hairpinCrescText;
    case Pid::CONTINUE_TEXT:
        return !line ? Sid::hairpinText : decresc ? Sid::hairpinDecrescContText : Sid::hairpinCrescContText;
    default:
        return Sid::NOSTYLE;
    }
}

// Whole raster units, toward zero.
QLineF truncatedLine(double x1, double y1, double x2, double y2)
{
    return QLineF(std::trunc(x1), std::trunc(y1), std::trunc(x2), std::trunc(y2));
}

QLineF roundedLine(const QLineF& l)
{
    // Goes to the nearest whole unit, where truncatedLine() drops the fraction: 2.7 becomes 3 here
    // and 2 there.
    return QLineF(std::round(l.x1()), std::round(l.y1()), std::round(l.x2()), std::round(l.y2()));
}

// The x of an element on a segment, in its system.
double hairpinSystemX(const Element* e, const Segment* s)
{
    return e->x() + s->x() + s->measure()->x();
}

}  // namespace

// ---------------------------------------------------------------------------
// HairpinSegment
// ---------------------------------------------------------------------------

HairpinSegment::HairpinSegment(Spanner* sp, Score* s)
    : TextLineBaseSegment(sp, s, ElementFlag::MOVABLE | ElementFlag::ON_STAFF)
{
    initElementStyle(&hairpinSegmentStyle);
}

Hairpin* HairpinSegment::hairpin() const
{
    // The cast is unchecked, so the spanner must be a Hairpin. It may be null, which layout(),
    // draw() and shape() test for.
    return static_cast<Hairpin*>(spanner());
}

// The order of the steps matters. Fitting the ends to the dynamics settles the length, the length
// gives the wedge and its box, and the box is needed to find the height at which the segment
// clears the staff.
void HairpinSegment::layout()
{
    Hairpin* h = hairpin();
    if (!h) {
        return;
    }
    const double sp = spatium();
    const bool above = h->placeAbove();
    // A start value that has no effect: min() above the staff and max() below it pass it over
    // unless a dynamic supplies a height.
    double dymax = above ? 10000.0 : -10000.0;
    Dynamic* sd = nullptr;
    Dynamic* ed = nullptr;

    // fit the wedge between the dynamics at its ends
    if (autoplace() && !score()->isPaletteScore() && system()) {
        const Staff* st = staff();
        const double m = score()->styleP(Sid::autoplaceHairpinDynamicsDistance) * (st ? st->mag(tick()) : 1.0);
        // Remembers where the start dynamic was looked for, so that the end does not take up the
        // same segment again.
        Segment* searched = nullptr;
        if (isSingleBeginType()) {
            Segment* start = h->startSegment();
            if (start && start->measure() && start->measure()->system() == system()) {
                searched = start;
                sd = hairpinEndDynamic(start, track());
                if (!sd) {
                    // A dynamic on the chord or rest just before the start also counts, as long as
                    // it is on this system.
                    Segment* prev = start->prev(SegmentType::ChordRest);
                    if (prev && prev->measure()->system() == system()) {
                        searched = prev;
                        sd = hairpinEndDynamic(prev, track());
                    }
                }
            }
            // Only a visible, automatically placed dynamic on the hairpin's own side of the staff
            // pushes the start.
            if (sd && sd->visible() && sd->autoplace() && sd->placement() == h->placement()) {
                const Segment* ds = sd->segment();
                const double right = sd->bbox().right() + hairpinSystemX(sd, ds);
                // The start moves right just far enough to clear the dynamic, never left, and pos2
                // loses the same amount so that the end stays. With the dynamic's right edge at
                // 50, the start at 40 and m 5, dist is 15.
                const double dist = std::max(right - x() + m, 0.0);
                move(QPointF(dist, 0.0));
                rpos2().rx() -= dist;
                dymax = sd->y();
            } else {
                // Cleared so that the alignment at the end of layout() leaves this dynamic alone.
                sd = nullptr;
            }
        }
        if (isSingleEndType()) {
            Segment* end = h->endSegment();
            // An end at the system's last tick falls together with the start of the next system,
            // so no dynamic is looked for there.
            if (end && end->tick() < system()->endTick() && end != searched) {
                ed = hairpinEndDynamic(end, track());
            }
            if (ed && ed->visible() && ed->autoplace() && ed->placement() == h->placement()) {
                const Segment* ds = ed->segment();
                const double left = ed->bbox().left() + hairpinSystemX(ed, ds);
                const double dist = left - pos2().x() - x() - m;
                // A negative distance shortens the hairpin: with the dynamic's left edge at 100,
                // the end at 110 and m 5, dist is -15. A gap of three spatiums or more is closed
                // by stretching, unless there is an end text or the style distance is zero.
                // Smaller gaps stay.
                if (dist < 0.0 || (dist >= 3.0 * sp && h->endText().isEmpty() && m > 0.0)) {
                    rpos2().rx() += dist;
                }
                // Of the two dynamics the one further from the staff sets the height.
                dymax = above ? std::min(dymax, ed->y()) : std::max(dymax, ed->y());
            } else {
                ed = nullptr;
            }
        }
    }

    if (h->isLineType()) {
        TextLineBaseSegment::layout();
        // A line that was a wedge before would otherwise keep its circle, since draw() looks at
        // this flag.
        _tipCircleVisible = false;
        _tipCircleRadius = 0.0;
    } else {
        // The alignments have to be set before the base layout; the text widths read below are
        // taken after it.
        h->setBeginTextAlign(Align::LEFT | Align::VCENTER);
        h->setEndTextAlign(Align::RIGHT | Align::VCENTER);
        TextLineBaseSegment::layout();
        _twoLines = true;

        const double x1 = _text->empty() ? 0.0 : _text->width() + sp * 0.5;
        // Half the height, because the two lines spread to both sides of the axis: a height of 1.2
        // with a spatium of 10 gives h1 6. h2 is the same for the opening at a system break.
        const double h1 = h->hairpinHeight().val() * sp * 0.5;
        const double h2 = h->hairpinContHeight().val() * sp * 0.5;
        double x = pos2().x();
        if (!_endText->empty()) {
            x -= _endText->width() + sp * 0.5;
        }
        // Keeps the wedge at least one spatium long, so len is above zero when it divides below.
        x = std::max(x, sp);
        const double y = pos2().y();
        const double len = std::sqrt(x * x + y * y);
        QTransform t;
        // The wedge is built level, from x1 to len, and then turned to follow pos2. With x 30 and
        // y 40, len is 50 and the angle about 53 degrees, downward on the page.
        t.rotateRadians(std::asin(y / len));

        _tipCircleVisible = h->hairpinCircledTip();
        // Without a circle the radius is 0, so the same formulas place the tip in both cases.
        const double r = _tipCircleVisible ? 0.6 * sp * 0.5 : 0.0;
        _tipCircleRadius = r;
        QLineF l1;
        QLineF l2;
        QPointF circle;
        bool hasCircle = false;
        const bool firstPiece = isSingleBeginType();
        const bool lastPiece = isSingleEndType();
        if (!h->isDecrescendo()) {
            // Only the first piece of a crescendo begins at the tip, after the circle's full width
            // of 2 * r. Later pieces are already open by h2 when they start, and each piece ends
            // open by h1.
            if (firstPiece) {
                l1 = truncatedLine(x1 + 2 * r, 0.0, len, h1);
                l2 = truncatedLine(x1 + 2 * r, 0.0, len, -h1);
                circle = QPointF(x1 + r, 0.0);
                hasCircle = true;
            } else {
                l1 = truncatedLine(x1, h2, len, h1);
                l2 = truncatedLine(x1, -h2, len, -h1);
            }
        } else {
            // The mirror case: a decrescendo closes to the tip on its last piece, and earlier
            // pieces end still open by h2.
            if (lastPiece) {
                l1 = truncatedLine(x1, h1, len - 2 * r, 0.0);
                l2 = truncatedLine(x1, -h1, len - 2 * r, 0.0);
                circle = QPointF(len - r, 0.0);
                hasCircle = true;
            } else {
                l1 = truncatedLine(x1, h1, len, h2);
                l2 = truncatedLine(x1, -h1, len, -h2);
            }
        }
        // The circle belongs to the tip, so a piece without the tip shows none even if the
        // property is on.
        if (!hasCircle) {
            _tipCircleVisible = false;
        }
        _tipCircleCentre = t.map(circle);
        // Turning gives fractions again, so the ends are rounded once more to whole units.
        l1 = roundedLine(t.map(l1));
        l2 = roundedLine(t.map(l2));
        _points[0] = l1.p1();
        _points[1] = l1.p2();
        _points[2] = l2.p1();
        _points[3] = l2.p2();
        _npoints = 4;

        // normalized() is needed because a line that runs upward would give a rectangle of
        // negative height.
        QRectF r1 = QRectF(l1.p1(), l1.p2()).normalized() | QRectF(l2.p1(), l2.p2()).normalized();
        if (!_text->empty()) {
            r1 |= _text->bbox().translated(_text->pos());
        }
        if (!_endText->empty()) {
            // The end text is aligned to the right, so its position is its right edge. x was
            // shortened above to make room for it.
            _endText->setPos(x + _endText->bbox().width(), 0.0);
            r1 |= _endText->bbox().translated(_endText->pos());
        }
        const double w = score()->styleP(Sid::hairpinLineWidth);
        setbbox(r1.adjusted(-w * 0.5, -w * 0.5, w, w));
    }

    // Without a parent there is no system to keep clear of, so the segment stays at the origin.
    if (!parent()) {
        setPos(QPointF());
        setOffset(QPointF());
        return;
    }
    // A styled offset is fetched again because it depends on type and placement; one set by hand
    // is kept.
    if (isStyled(Pid::OFFSET)) {
        setOffset(h->propertyDefault(Pid::OFFSET).toPointF());
    }
    double rebase = 0.0;
    if (offsetChanged() != 0) {
        rebase = rebaseOffset();
    }

    if (autoplace() && system()) {
        const bool line = h->isLineType();
        double ymax = y();
        // The wedge's axis lies half a spatium above the dynamic's y, while a text line shares
        // that y.
        const double ddiff = line ? 0.0 : sp * 0.5;
        double md = minDistance().val() * sp;
        SkylineLine sl(!above);
        const Shape sh = shape();
        sl.add(sh.translated(pos()));
        if (above) {
            const double d = system()->topDistance(staffIdx(), sl);
            if (d > -md) {
                ymax -= d + md;
            }
            if (!h->diagonal()) {
                ymax = std::min(ymax, dymax - ddiff);
            }
        } else {
            const double d = system()->bottomDistance(staffIdx(), sl);
            // d grows as the shapes come closer, and it may be at most -md. With md 7 and d -3 the
            // segment moves 4 down.
            if (d > -md) {
                ymax += d + md;
            }
            // A diagonal hairpin has no single height, so it does not follow the dynamics.
            if (!h->diagonal()) {
                ymax = std::max(ymax, dymax - ddiff);
            }
        }
        double yd = ymax - y();
        if (yd != 0.0) {
            if (offsetChanged() != 0) {
                const double adj = ipos().y() + rebase;
                // Tells whether the shape at its moved place reaches into the staff: above, if its
                // lower edge is under the top line at 0; below, if its upper edge is over the
                // staff's height.
                const bool inStaff = above ? sh.bottom() + adj > 0.0 : sh.top() + adj < (staff() ? staff()->height() : 0.0);
                rebaseMinDistance(md, yd, sp, rebase, above, inStaff);
            }
            move(QPointF(0.0, yd));
        }

        // the dynamics at the ends line up with the wedge, never nearer the staff
        if (h->visible() && h->autoplace() && !h->diagonal()) {
            // Comes after the move, since the dynamics take over the final y(). Those dropped
            // during the fitting are null here.
            for (Dynamic* d : { sd, ed }) {
                if (!d || !d->autoplace() || d->placement() != h->placement()) {
                    continue;
                }
                // Undoes the half spatium from above and takes off the dynamic's own offset,
                // because the result is compared with ipos() and stored by setPos().
                const double ny = y() + ddiff - d->offset().y();
                if ((above && ny < d->ipos().y()) || (!above && ny > d->ipos().y())) {
                    d->setPos(d->ipos().x(), ny);
                    if (d->visible() && d->autoplace()) {
                        Segment* s = d->segment();
                        // The dynamic has moved, so its new box is added to the segment's shape
                        // and to the staff's skyline; elements placed later can then keep clear of
                        // it.
                        s->staffShape(d->staffIdx()).add(d->bbox().translated(d->pos()));
                        const QRectF r = d->bbox().translated(d->pos() + s->pos() + s->measure()->pos());
                        system()->staff(d->staffIdx())->skyline().add(r);
                    }
                }
            }
        }
    }
    setOffsetChanged(false, true, QPointF());
}

void HairpinSegment::draw(QPainter* painter) const
{
    // The base class draws lines and texts; what follows adds the circle at the tip.
    TextLineBaseSegment::draw(painter);
    const Hairpin* h = hairpin();
    if (!h || !_tipCircleVisible) {
        return;
    }
    double w = h->lineWidth();
    if (h->staff()) {
        w *= h->staff()->mag(h->tick());
    }
    painter->setPen(QPen(curColor(h->visible(), h->lineColor()), w, h->lineStyle(), Qt::SquareCap, Qt::BevelJoin));
    painter->setBrush(Qt::NoBrush);
    const double r = _tipCircleRadius;
    painter->drawEllipse(QRectF(_tipCircleCentre.x() - r, _tipCircleCentre.y() - r, 2 * r, 2 * r));
}

Shape HairpinSegment::shape() const
{
    const Hairpin* h = hairpin();
    if (h && !h->isLineType()) {
        // A wedge counts as its full box, so the space between its two lines is taken as well.
        return Shape(bbox());
    }
    return TextLineBaseSegment::shape();
}

QVector<QPointF> HairpinSegment::gripsPositions() const
{
    const Hairpin* h = hairpin();
    const double sp = spatium();
    // The same lower limit as in layout(), which also keeps len above zero.
    const double x = std::max(sp, pos2().x());
    const double y = pos2().y();
    const double len = std::sqrt(x * x + y * y);
    const double h1 = (h ? h->hairpinHeight().val() : 0.0) * sp * 0.5;
    // The opening grip sits on one of the two lines, 10 units from the open end, or a third of the
    // length on a wedge shorter than 30. Its height is the spread there: with len 100 and h1 6 it
    // is 90 * 6 / 100, so 5.4.
    const double k = len < 30.0 ? len / 3.0 : 10.0;
    const double oy = (len - k) * h1 / len;
    // A crescendo wedge is open at its right end; for the other types the grip lies near the left
    // end.
    const QPointF opening(h && h->hairpinType() == HairpinType::CRESC_HAIRPIN ? len - k : k, oy);
    QTransform t;
    t.rotateRadians(std::asin(y / len));
    const QPointF p = pagePos();
    return { p, p + QPointF(x, y), p + QPointF(x, y) * 0.5, p + t.map(opening) };
}

void HairpinSegment::startEditDrag(EditData& ed)
{
    LineSegment::startEditDrag(ed);
    ElementEditData* eed = ed.getData(this);
    // editDrag() sets the height directly on the hairpin, so the old values have to be recorded
    // before the drag.
    eed->pushProperty(Pid::HAIRPIN_HEIGHT);
    eed->pushProperty(Pid::HAIRPIN_CONT_HEIGHT);
}

void HairpinSegment::editDrag(EditData& ed)
{
    if (ed.curGrip == Grip::OPENING) {
        Hairpin* h = hairpin();
        // The distance is turned into spatiums and doubled, because the grip follows one line
        // while the height spans both. Dragging 5 units down with a spatium of 10 adds 1. The
        // height does not go below 0.5.
        const double height = h->hairpinHeight().val() + ed.evtDelta.y() / spatium() * 2.0;
        h->setHairpinHeight(Spatium(std::max(0.5, height)));
        triggerLayout();
    }
    LineSegment::editDrag(ed);
}

bool HairpinSegment::acceptDrop(EditData& ed) const
{
    return ed.dropElement && ed.dropElement->type() == ElementType::DYNAMIC;
}

Element* HairpinSegment::drop(EditData& ed)
{
    Element* e = ed.dropElement;
    if (e && e->type() == ElementType::DYNAMIC) {
        // The dynamic is not added to the score: its text becomes the hairpin's end text through
        // an undoable change. The dropped element is then deleted here, so the caller must not use
        // it again; an element of another type is left alone.
        hairpin()->undoChangeProperty(Pid::END_TEXT, static_cast<Dynamic*>(e)->xmlText());
        delete e;
    }
    return nullptr;
}

std::unique_ptr<ElementGroup> HairpinSegment::getDragGroup(std::function<bool(const Element*)> isDragged)
{
    // A hairpin that can be dragged together with its dynamics gets a common group; when none is
    // detected it moves alone.
    if (auto g = HairpinWithDynamicsDragGroup::detectFor(this, isDragged)) {
        return g;
    }
    return std::make_unique<SingleElementGroup>(this);
}

Element* HairpinSegment::propertyDelegate(Pid id)
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:
    case Pid::HAIRPIN_CIRCLED_TIP:
    case Pid::HAIRPIN_HEIGHT:
    case Pid::HAIRPIN_CONT_HEIGHT:
    case Pid::VELO_CHANGE:
    case Pid::VELO_CHANGE_METHOD:
    case Pid::DYNAMIC_RANGE:
    case Pid::SINGLE_NOTE_DYNAMICS:
    case Pid::LINE_STYLE:
        // These values belong to the whole hairpin, so editing one segment changes all its pieces.
        return spanner();
    default:
        return TextLineBaseSegment::propertyDelegate(id);
    }
}

Sid HairpinSegment::getPropertyStyle(Pid id) const
{
    if (const Hairpin* h = hairpin()) {
        // Segment and hairpin ask the same function, so both name the same style for a property.
        const Sid sid = hairpinTypeStyle(h, id);
        if (sid != Sid::NOSTYLE) {
            return sid;
        }
    }
    return TextLineBaseSegment::getPropertyStyle(id);
}

// ---------------------------------------------------------------------------
// Hairpin
// ---------------------------------------------------------------------------

Hairpin::Hairpin(Score* s)
    : TextLineBase(s)
{
    // Without a score there is no style to take values from, and propertyDefault() needs one for
    // the placement; only the type is set.
    if (!s) {
        _hairpinType = HairpinType::CRESC_HAIRPIN;
        return;
    }
    initElementStyle(&hairpinStyle);
    // These properties are not in the style table and take their values from propertyDefault().
    for (Pid id : { Pid::BEGIN_TEXT_PLACE, Pid::CONTINUE_TEXT_PLACE, Pid::HAIRPIN_TYPE, Pid::LINE_VISIBLE }) {
        resetProperty(id);
    }
}

LineSegment* Hairpin::createLineSegment()
{
    HairpinSegment* hs = new HairpinSegment(this, score());
    hs->setTrack(track());
    return hs;
}

void Hairpin::layout()
{
    setPos(0.0, 0.0);
    TextLineBase::layout();
}

void Hairpin::setHairpinType(HairpinType t)
{
    if (_hairpinType == t) {
        return;
    }
    _hairpinType = t;
    // Style ids depend on the type, so the styled values have to be fetched again.
    styleChanged();
}

Sid Hairpin::getPropertyStyle(Pid id) const
{
    const Sid sid = hairpinTypeStyle(this, id);
    return sid != Sid::NOSTYLE ? sid : TextLineBase::getPropertyStyle(id);
}

Pid Hairpin::propertyId(const QStringRef& name) const
{
    if (name == QLatin1String("subtype")) {
        return Pid::HAIRPIN_TYPE;
    }
    return TextLineBase::propertyId(name);
}

QString Hairpin::accessibleInfo() const
{
    QString rez = TextLineBase::accessibleInfo();
    switch (_hairpinType) {
    case HairpinType::CRESC_HAIRPIN:
        rez += ": " + QObject::tr("Crescendo");
        break;
    case HairpinType::DECRESC_HAIRPIN:
        rez += ": " + QObject::tr("Decrescendo");
        break;
    default:
        rez += ": " + QObject::tr("Custom");
        break;
    }
    return rez;
}

void Hairpin::write(XmlWriter& xml) const
{
    if (!xml.canWrite(this)) {
        return;
    }
    xml.stag(this);
    // Comes before the other properties, because reading it restyles the line.
    xml.tag("subtype", int(_hairpinType));
    writeProperty(xml, Pid::VELO_CHANGE);
    writeProperty(xml, Pid::HAIRPIN_CIRCLED_TIP);
    writeProperty(xml, Pid::DYNAMIC_RANGE);
    // an end text equal to the line types' default must come back as it was
    if (!endText().isEmpty()) {
        xml.tag("endText", endText());
    } else {
        writeProperty(xml, Pid::END_TEXT);
    }
    writeProperty(xml, Pid::LINE_VISIBLE);
    writeProperty(xml, Pid::SINGLE_NOTE_DYNAMICS);
    if (_veloChangeMethod != ChangeMethod::NORMAL) {
        // Saved by name, and only when it differs from the default. A value that is not in the
        // table is saved as normal.
        xml.tag("veloChangeMethod", ChangeMap::isChangeMethod(int(_veloChangeMethod))
                                        ? ChangeMap::changeMethodToName(_veloChangeMethod) : QString("normal"));
    }
    writeStyledProperties(xml);
    // This calls the version of SLine directly, so what belongs to TextLineBase has to be written
    // above.
    SLine::writeProperties(xml);
    xml.etag();
}

void Hairpin::read(XmlReader& e)
{
    eraseSpannerSegments();
    TextLineBase::read(e);
    // Done again after all tags are in, so that properties still styled follow the final type and
    // placement.
    styleChanged();
}

bool Hairpin::readProperties(XmlReader& e)
{
    // Handles one tag and returns true once it is consumed. For styled properties the reading
    // happens in the condition itself, so that branch is empty.
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        setHairpinType(HairpinType(e.readInt()));
    } else if (readStyledProperty(e, tag)) {
    } else if (tag == "hairpinCircledTip") {
        _hairpinCircledTip = e.readInt() != 0;
    } else if (tag == "veloChange") {
        _veloChange = e.readInt();
    } else if (tag == "dynType") {
        _dynRange = Dynamic::Range(e.readInt());
    } else if (tag == "singleNoteDynamics") {
        _singleNoteDynamics = e.readBool();
    } else if (tag == "veloChangeMethod") {
        _veloChangeMethod = ChangeMap::nameToChangeMethod(e.readElementText());
    } else if (tag == "useTextLine") {
        // The value is read only to consume it; the tag alone turns a wedge into the text line of
        // the same direction. It has to follow the subtype, which would otherwise set the wedge
        // type again.
        e.readInt();
        if (_hairpinType == HairpinType::CRESC_HAIRPIN) {
            setHairpinType(HairpinType::CRESC_LINE);
        } else if (_hairpinType == HairpinType::DECRESC_HAIRPIN) {
            setHairpinType(HairpinType::DECRESC_LINE);
        }
    } else {
        return TextLineBase::readProperties(e);
    }
    return true;
}

QVariant Hairpin::getProperty(Pid id) const
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:         return int(_hairpinType);
    case Pid::HAIRPIN_CIRCLED_TIP:  return _hairpinCircledTip;
    case Pid::HAIRPIN_HEIGHT:       return QVariant::fromValue(_hairpinHeight);
    case Pid::HAIRPIN_CONT_HEIGHT:  return QVariant::fromValue(_hairpinContHeight);
    case Pid::VELO_CHANGE:          return _veloChange;
    case Pid::VELO_CHANGE_METHOD:   return int(_veloChangeMethod);
    case Pid::DYNAMIC_RANGE:        return int(_dynRange);
    case Pid::SINGLE_NOTE_DYNAMICS: return _singleNoteDynamics;
    default:                        return TextLineBase::getProperty(id);
    }
}

bool Hairpin::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::HAIRPIN_TYPE:
        setHairpinType(HairpinType(v.toInt()));
        break;
    case Pid::HAIRPIN_CIRCLED_TIP:
        _hairpinCircledTip = v.toBool();
        break;
    case Pid::HAIRPIN_HEIGHT:
        _hairpinHeight = v.value<Spatium>();
        break;
    case Pid::HAIRPIN_CONT_HEIGHT:
        _hairpinContHeight = v.value<Spatium>();
        break;
    case Pid::VELO_CHANGE:
        _veloChange = v.toInt();
        break;
    case Pid::VELO_CHANGE_METHOD: {
        // only the methods of the table
        if (!ChangeMap::isChangeMethod(v.toInt())) {
            // The old method stays, and no layout is requested.
            return false;
        }
        _veloChangeMethod = ChangeMethod(v.toInt());
        break;
    }
    case Pid::DYNAMIC_RANGE:
        _dynRange = Dynamic::Range(v.toInt());
        break;
    case Pid::SINGLE_NOTE_DYNAMICS:
        _singleNoteDynamics = v.toBool();
        break;
    default:
        return TextLineBase::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Hairpin::propertyDefault(Pid id) const
{
    // Texts and line style depend on the current type: a decrescendo line begins with "dim." and
    // goes on with "(dim.)", while a wedge has empty texts and a solid line.
    const bool line = isLineType();
    const bool decresc = isDecrescendo();
    switch (id) {
    case Pid::HAIRPIN_TYPE:         return int(HairpinType::CRESC_HAIRPIN);
    case Pid::HAIRPIN_CIRCLED_TIP:  return false;
    case Pid::VELO_CHANGE:          return 0;
    case Pid::VELO_CHANGE_METHOD:   return int(ChangeMethod::NORMAL);
    case Pid::DYNAMIC_RANGE:        return int(Dynamic::Range::PART);
    case Pid::SINGLE_NOTE_DYNAMICS: return true;
    case Pid::PLACEMENT:            return score()->styleV(Sid::hairpinPlacement);
    case Pid::LINE_STYLE:           return int(line ? Qt::CustomDashLine : Qt::SolidLine);
    case Pid::LINE_VISIBLE:         return true;
    case Pid::BEGIN_TEXT:
        return line ? QString(decresc ? "dim." : "cresc.") : QString();
    case Pid::CONTINUE_TEXT:
    case Pid::END_TEXT:
        return line ? QString(decresc ? "(dim.)" : "(cresc.)") : QString();
    case Pid::BEGIN_TEXT_PLACE:
    case Pid::CONTINUE_TEXT_PLACE:  return int(PlaceText::LEFT);
    case Pid::BEGIN_HOOK_TYPE:
    case Pid::END_HOOK_TYPE:        return int(HookType::NONE);
    case Pid::BEGIN_HOOK_HEIGHT:
    case Pid::END_HOOK_HEIGHT:      return QVariant::fromValue(Spatium(0.0));
    case Pid::BEGIN_TEXT_OFFSET:
    case Pid::CONTINUE_TEXT_OFFSET:
    case Pid::END_TEXT_OFFSET:      return QPointF();
    default:                        return TextLineBase::propertyDefault(id);
    }
}

}  // namespace Cv
