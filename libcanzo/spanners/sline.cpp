/*
 * Gives spanner lines their common data, file form, placement on systems and editing by mouse and
 * keys. A line runs from tick to tick2 and is drawn by segments, one for each system it crosses
 * that isn't a frame. Layout finds the start and end elements, asks linePos for both ends relative
 * to their systems, and sets the position and length of each segment from them. What the user
 * moves is kept apart in offset and offset2, so a new layout doesn't lose it. Dragging may also
 * move the ticks, and the offsets are then corrected to make up for the anchor's jump.
 */
#include "sline.h"

#include <algorithm>

#include "marks/barline.h"
#include "core/canzo.h"
#include "core/cantoviaview.h"
#include "notes/chord.h"
#include "notes/ledgerline.h"
#include "edit/elementeditdata.h"
#include "lyricsline.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/part.h"
#include "notes/rest.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// A missing segment or measure gives null, so callers can pass on the result of a failed search.
System* lineSegmentSystem(const Segment* s)
{
    const Measure* m = s ? s->measure() : nullptr;
    return m ? m->system() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------
// SLine: data and properties
// ---------------------------------------------------------------------------

SLine::SLine(Score* s, ElementFlags f)
    : Spanner(s, f), _lineColor(Canzo::defaultColor)
{
    setTrack(0);
    // Widths are kept in absolute units: 0.15 of a space is 0.75 at a spatium of 5. Without a
    // score there is no spatium to scale by, and the width stays 0.
    _lineWidth = s ? 0.15 * spatium() : 0.0;
}

QVariant SLine::getProperty(Pid id) const
{
    switch (id) {
    case Pid::COLOR: return _lineColor;
    case Pid::DIAGONAL: return _diagonal;
    case Pid::LINE_STYLE: return _lineStyle;
    case Pid::LINE_WIDTH: return _lineWidth;
    case Pid::DASH_LINE_LENGTH: return _dashLineLen;
    case Pid::DASH_GAP_LENGTH: return _dashGapLen;
    default: return Spanner::getProperty(id);
    }
}

bool SLine::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::COLOR:
        _lineColor = v.canConvert<QColor>() ? v.value<QColor>() : QColor();
        break;
    case Pid::DIAGONAL:
        _diagonal = v.toBool();
        break;
    case Pid::LINE_STYLE:
        _lineStyle = v.toInt();
        break;
    case Pid::LINE_WIDTH:
        _lineWidth = v.toDouble();
        break;
    case Pid::DASH_LINE_LENGTH:
        _dashLineLen = v.toDouble();
        break;
    case Pid::DASH_GAP_LENGTH:
        _dashGapLen = v.toDouble();
        break;
    default:
        // Returns at once, so the layout call below serves just the properties stored in this
        // class.
        return Spanner::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant SLine::propertyDefault(Pid id) const
{
    // Any flag other than NOSTYLE counts, so a property the user has overridden still has the
    // style's value as its default, and a reset leads back to the style. The fixed values below
    // are for lines with no style entry for that property.
    const bool styled = propertyFlags(id) != PropertyFlags::NOSTYLE;
    switch (id) {
    case Pid::COLOR:
        return Canzo::defaultColor;
    case Pid::DIAGONAL:
        return false;
    case Pid::LINE_STYLE:
        return styled ? Spanner::propertyDefault(id) : QVariant(int(Qt::SolidLine));
    case Pid::LINE_WIDTH:
        return styled ? Spanner::propertyDefault(id) : QVariant(0.15 * spatium());
    case Pid::DASH_LINE_LENGTH:
    case Pid::DASH_GAP_LENGTH:
        return styled ? Spanner::propertyDefault(id) : QVariant(5.0);
    default:
        return Spanner::propertyDefault(id);
    }
}

void SLine::setLen(double len)
{
    // A line outside a score may have no segment yet, so one is made on demand. It is then laid
    // level from the origin, and only this first segment is changed.
    if (spannerSegments().empty()) {
        add(createLineSegment());
    }
    SpannerSegment* seg = frontSegment();
    seg->setPos(QPointF());
    seg->setPos2(QPointF(len, 0.0));
}

const QRectF& SLine::bbox() const
{
    // The method returns a reference, so the empty case needs an object that outlives the call.
    static const QRectF empty;
    return spannerSegments().empty() ? empty : frontSegment()->bbox();
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void SLine::write(XmlWriter& xml) const
{
    xml.stag(this);
    writeProperties(xml);
    xml.etag();
}

void SLine::writeProperties(XmlWriter& xml) const
{
    // The tick length goes into the file only when no end element can be found. The cast is needed
    // because finding it stores the result in the line, while writing is const.
    if (!endElement()) {
        const_cast<SLine*>(this)->computeEndElement();
        if (!endElement()) {
            xml.tag("ticks", ticks());
        }
    }
    Spanner::writeProperties(xml);
    if (_diagonal) {
        xml.tag("diagonal", 1);
    }
    for (Pid id : { Pid::LINE_WIDTH, Pid::LINE_STYLE, Pid::COLOR, Pid::ANCHOR, Pid::DASH_LINE_LENGTH,
                    Pid::DASH_GAP_LENGTH }) {
        writeProperty(xml, id);
    }
    // A palette line isn't spread over systems, so its length is written in place of segments:
    // four spaces when it has none.
    if (score()->isPaletteScore()) {
        const SpannerSegment* seg = frontSegment();
        xml.tag("length", seg ? seg->pos2().x() : spatium() * 4);
        return;
    }
    const std::vector<SpannerSegment*>& segs = spannerSegments();
    // Segments are written only if the user changed at least one. Then all of them go out, changed
    // or not, so that their number and order survive reading.
    if (std::none_of(segs.begin(), segs.end(), [](const SpannerSegment* s) { return s->isUserModified(); })) {
        return;
    }
    // Offsets are saved in spaces to be independent of the staff size: 10 at a spatium of 5 is
    // written as 2, and reading multiplies it again.
    const double sp = score()->spatium();
    for (const SpannerSegment* seg : segs) {
        xml.stag("Segment", seg);
        xml.tag("subtype", int(seg->spannerSegmentType()));
        xml.tag("offset", seg->offset() / sp);
        xml.tag("off2", seg->offset2() / sp);
        seg->writeProperty(xml, Pid::MIN_DISTANCE);
        seg->Element::writeProperties(xml);
        xml.etag();
    }
}

void SLine::read(XmlReader& e)
{
    // Segments from the file are added one by one, so older ones must go first or they would
    // remain beside them.
    eraseSpannerSegments();
    // For files up to this version the reader is given the line under its id before the content is
    // read; -1 stands for a missing id.
    if (score()->cvcVersion() <= 300) {
        e.addSpanner(e.intAttribute("id", -1), this);
    }
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool SLine::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "tick2") {
        // A start of -1 means that none has been set, so the reader's current position becomes the
        // start before the end is stored.
        if (tick() == Fraction(-1, 1)) {
            setTick(e.tick());
        }
        setTick2(Fraction::fromTicks(e.readInt()));
    } else if (tag == "tick") {
        setTick(Fraction::fromTicks(e.readInt()));
    } else if (tag == "ticks") {
        // a fraction from this writer, a tick count from older ones
        readProperty(e, Pid::SPANNER_TICKS);
    } else if (tag == "Segment") {
        LineSegment* ls = createLineSegment();
        // The track is set before reading so that the segment already belongs to the line's staff
        // when its properties arrive.
        ls->setTrack(track());
        ls->read(e);
        add(ls);
        ls->setFlag(ElementFlag::INVISIBLE, !visible());
    } else if (tag == "length") {
        setLen(e.readDouble());
    } else if (tag == "diagonal") {
        setDiagonal(e.readInt());
    } else if (tag == "anchor") {
        const int a = e.readInt();
        // A number outside the enum is dropped and the line keeps the anchor it had.
        if (e.inBounds("anchor", a, int(Anchor::SEGMENT), int(Anchor::NOTE))) {
            setAnchor(Anchor(a));
        }
    } else if (tag == "lineWidth") {
        // a width from the file stays when the style changes
        _lineWidth = e.readDouble() * spatium();
        setPropertyFlags(Pid::LINE_WIDTH, PropertyFlags::UNSTYLED);
    } else if (tag == "lineStyle") {
        _lineStyle = e.readInt();
    } else if (tag == "dashLineLength") {
        _dashLineLen = e.readDouble();
    } else if (tag == "dashGapLength") {
        _dashGapLen = e.readDouble();
    } else if (tag == "lineColor" || tag == "color") {
        _lineColor = e.readColor();
    } else {
        return Spanner::readProperties(e);
    }
    return true;
}

void LineSegment::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        if (!readProperties(e)) {
            e.unknown();
        }
    }
}

bool LineSegment::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        setSpannerSegmentType(SpannerSegmentType(e.readInt()));
    } else if (tag == "off2") {
        // The file holds spaces; the matching division is in SLine::writeProperties.
        setOffset2(e.readPoint() * score()->spatium());
    } else {
        return Element::readProperties(e);
    }
    return true;
}

// ---------------------------------------------------------------------------
// layout on systems
// ---------------------------------------------------------------------------

SpannerSegment* SLine::layoutSystem(System* system)
{
    const Measure* fm = system->firstMeasure();
    const Measure* lm = system->lastMeasure();
    // A system without measures can't hold a piece of the line, so callers must expect null.
    if (!fm || !lm) {
        return nullptr;
    }
    const Fraction stick = fm->tick();
    const Fraction etick = lm->endTick();
    // The callback lets the subclass make a segment of its own type when a new one is needed.
    SpannerSegment* seg = getNextLayoutSystemSegment(system, [this]() { return createLineSegment(); });

    SpannerSegmentType st;
    // Assumes that the line touches this system, as no case stands for one that misses it. On a
    // system from tick 1920 to 3840, a line from 1920 to 3840 is SINGLE, 2400 to 5760 is BEGIN,
    // 480 to 5760 is MIDDLE and 480 to 3840 is END.
    if (tick() >= stick) {
        // The elements are found on the line's first system; the calls for later systems rely on
        // them.
        computeStartElement();
        computeEndElement();
        st = tick2() <= etick ? SpannerSegmentType::SINGLE : SpannerSegmentType::BEGIN;
    } else {
        st = tick2() > etick ? SpannerSegmentType::MIDDLE : SpannerSegmentType::END;
    }
    seg->setSpannerSegmentType(st);

    System* s = nullptr;
    // Each point is relative to the system of its own end. So BEGIN uses the x of p1 and END that
    // of p2, while MIDDLE takes no more than the y of p1.
    const QPointF p1 = linePos(Grip::START, &s);
    const QPointF p2 = linePos(Grip::END, &s);
    const double right = system->bbox().right();
    switch (st) {
    case SpannerSegmentType::SINGLE:
        seg->setPos(p1);
        // pos2 is measured from pos, not from the system: ends at 40 and 100 give a length of 60.
        seg->setPos2(p2 - p1);
        break;
    case SpannerSegmentType::BEGIN:
        seg->setPos(p1);
        seg->setPos2(QPointF(right - p1.x(), 0.0));
        break;
    case SpannerSegmentType::MIDDLE: {
        // A piece that continues from an earlier system starts where the notes of this one begin
        // and runs on to the right edge.
        const double first = system->firstNoteRestSegmentX(true);
        seg->setPos(first, p1.y());
        seg->setPos2(QPointF(right - first, 0.0));
        break;
    }
    case SpannerSegmentType::END: {
        const double first = system->firstNoteRestSegmentX(true);
        seg->setPos(first, p2.y());
        seg->setPos2(QPointF(p2.x() - first, 0.0));
        break;
    }
    }
    seg->layout();
    return seg;
}

void SLine::layout()
{
    if (score()->isPaletteScore() || tick() == Fraction(-1, 1) || tick2() == Fraction::fromTicks(1)) {
        // not placed in a score: a straight line of 7 spaces
        setLen(score()->spatium() * 7);
        SpannerSegment* seg = frontSegment();
        seg->layout();
        setbbox(seg->bbox());
        return;
    }
    // linePos reads the start and end elements, so they must be up to date before it is called.
    computeStartElement();
    computeEndElement();
    System* s1 = nullptr;
    System* s2 = nullptr;
    const QPointF p1 = linePos(Grip::START, &s1);
    const QPointF p2 = linePos(Grip::END, &s2);

    const QList<System*>& systems = score()->systems();
    const int i1 = systems.indexOf(s1);
    const int i2 = systems.indexOf(s2);
    // indexOf gives -1 for a null system as well as for one not in the list. The line then keeps
    // the segments it has.
    if (i1 < 0 || i2 < 0) {
        return;
    }
    int n = 0;
    // Frames among the systems get no segment: a line over systems 2 to 5 with a frame at 4 needs
    // three.
    for (int i = i1; i <= i2; ++i) {
        if (!systems[i]->vbox()) {
            ++n;
        }
    }
    if (n != nsegments()) {
        const int old = nsegments();
        fixupSegments(n, [this]() { return createLineSegment(); });
        for (int k = old; k < n; ++k) {
            SpannerSegment* seg = spannerSegments()[size_t(k)];
            // A new piece takes over the height of the piece before it, so a line the user has
            // moved up goes on at that height. If the line had no pieces before, its own offset is
            // used.
            const double y = (k > 0 && old > 0) ? spannerSegments()[size_t(k - 1)]->offset().y() : offset().y();
            seg->setOffset(QPointF(0.0, y));
        }
    }
    // The end lies on an earlier system than the start; the count above was 0, and nothing is left
    // to place.
    if (i2 < i1) {
        return;
    }
    // Counted apart from i, because skipped frames use up a system but no segment.
    size_t segIdx = 0;
    for (int i = i1; i <= i2; ++i) {
        System* system = systems[i];
        if (system->vbox()) {
            continue;
        }
        SpannerSegment* seg = spannerSegments()[segIdx++];
        seg->setTrack(track());
        seg->setSystem(system);
        const double right = system->bbox().right();
        if (i1 == i2) {
            seg->setSpannerSegmentType(SpannerSegmentType::SINGLE);
            seg->setPos(p1);
            seg->setPos2(p2 - p1);
        } else if (i == i1) {
            seg->setSpannerSegmentType(SpannerSegmentType::BEGIN);
            seg->setPos(p1);
            seg->setPos2(QPointF(right - p1.x(), 0.0));
        } else if (i < i2) {
            const double first = system->firstNoteRestSegmentX(true);
            seg->setSpannerSegmentType(SpannerSegmentType::MIDDLE);
            seg->setPos(first, p1.y());
            seg->setPos2(QPointF(right - first, 0.0));
        } else {
            const double first = system->firstNoteRestSegmentX(true);
            // Keeps the length from going below zero. With the first note at 60, an end at 100
            // gives a piece from 60 of length 40, and an end at 50 gives one of length 0 that sits
            // at 50.
            const double len = std::max(p2.x() - first, 0.0);
            seg->setSpannerSegmentType(SpannerSegmentType::END);
            seg->setPos(p2.x() - len, p2.y());
            seg->setPos2(QPointF(len, 0.0));
        }
        seg->layout();
    }
}

// The x of a segment-anchored line's end, relative to the end element's
// segment, by line type.
QPointF SLine::segmentAnchorEndPos(const Element* e, double sp) const
{
    // Without a chord or rest at the end, x stays 0 for an ottava and for the hairpin-like lines.
    const ChordRest* cr = e && e->isChordRest() ? static_cast<const ChordRest*>(e) : nullptr;
    double x = 0.0;
    switch (type()) {
    case ElementType::OTTAVA: {
        if (!cr) {
            break;
        }
        // For a full-measure duration the line goes one space past the element itself, and the
        // other voices and the next segment aren't looked at.
        if (cr->actualDurationType().type() == TDuration::DurationType::V_MEASURE) {
            x = cr->x() + cr->width() + sp;
            break;
        }
        // one space past the widest head or rest, but not past the next element of the staff
        const Segment* seg = cr->segment();
        // The octave line concerns the whole staff, so the voices of the staff are searched, not
        // just the line's own track.
        const int strack = cr->staffIdx() * VOICES;
        double r = 0.0;
        for (int t = strack; t < strack + VOICES; ++t) {
            const Element* el = seg->element(t);
            if (!el) {
                continue;
            }
            if (el->type() == ElementType::CHORD) {
                const Chord* c = static_cast<const Chord*>(el);
                for (const Note* n : c->notes()) {
                    r = std::max(r, n->shape().right() + n->x() + c->x());
                }
            } else if (el->type() == ElementType::REST) {
                const Rest* rest = static_cast<const Rest*>(el);
                if (rest->actualDurationType().type() != TDuration::DurationType::V_MEASURE) {
                    r = std::max(r, rest->bbox().right() + rest->x());
                }
            }
        }
        // One space past the widest element is the goal. What follows can pull the end back, but
        // not to the left of r.
        x = sp + r;
        for (const Segment* ns = seg->next(); ns; ns = ns->next()) {
            if (ns->hasElements(strack, strack + VOICES - 1)) {
                // its hook half a space before the next notes' ledger lines and accidentals
                double left = 0.0;
                for (int t = strack; t < strack + VOICES; ++t) {
                    const Element* el = ns->element(t);
                    if (el && el->type() == ElementType::CHORD) {
                        const Chord* c = static_cast<const Chord*>(el);
                        left = std::min(left, c->x() + c->shape().left());
                        for (const LedgerLine* l = c->ledgerLines(); l; l = l->next()) {
                            left = std::min(left, c->x() + l->x());
                        }
                    }
                }
                // d is the room up to the next occupied segment. If that lies 60 away, its
                // accidentals reach 8 to the left and a space is 10, d is 60 - 8 - 5 = 47. With r
                // at 45 the wanted end of 55 is cut to 47; with r at 50 it would be 50. When
                // nothing sticks out to the left, the line width is added instead.
                const double d = ns->x() - seg->x() + (left < 0.0 ? left - 0.5 * sp : _lineWidth);
                if (d < x) {
                    x = std::max(d, r);
                }
                // The first segment with an element on this staff settles the limit; later ones
                // lie further right.
                break;
            }
        }
        break;
    }
    case ElementType::LYRICS_LINE:
        if (static_cast<const LyricsLine*>(this)->isEndMelisma()) {
            // A melisma that reaches a later chord-rest ends at its right edge. One that ends
            // where it starts has no such edge to go to and gets a short fixed length.
            x = (cr && cr != startElement()) ? cr->rightEdge() : spatium() - styleP(Sid::minNoteDistance);
            break;
        }
        // a dash line ends as a hairpin does, but right at a bar line
        [[fallthrough]];
    case ElementType::HAIRPIN:
    case ElementType::TRILL:
    case ElementType::VIBRATO:
    case ElementType::TEXT_LINE: {
        // up to one space before the next chord-rest or bar line
        if (!cr || !cr->parent() || cr->parent()->type() != ElementType::SEGMENT) {
            break;
        }
        const Segment* seg = cr->segment();
        const Measure* m = cr->measure();
        // x counts from the measure in this case, as do the positions it is compared with. It
        // becomes relative to the segment when seg->x() is taken off at the end.
        x = cr->x();
        const Segment* s2 = score()->tick2segmentMM(tick2(), false, SegmentType::ChordRest);
        if (!s2) {
            // No chord-rest follows at all, so the line runs to one space before the right edge of
            // the measure.
            x = m->width() - sp;
        } else if (s2->measure() == m) {
            // With the next chord-rest at 120 and a space of 10 the line ends at 110. The maximum
            // keeps the end from falling before the element it is anchored to.
            x = std::max(x, s2->x() - sp);
        } else {
            // The next chord-rest is in another measure, so the line has to stop at the end of
            // this one. A disabled bar line has no usable place, and the measure's width is taken
            // instead.
            const Segment* b = seg->next(SegmentType::EndBarLine);
            if (!b) {
                b = m->last();
            }
            const double bsp = type() == ElementType::LYRICS_LINE ? 0.0 : sp;
            x = b->enabled() ? std::max(x, b->x() - bsp) : std::max(x, m->width() - bsp);
        }
        x -= seg->x();
        break;
    }
    default:
        break;
    }
    return QPointF(x, 0.0);
}

// Places an end anchored to a measure: the start after whatever precedes the first notes, the end
// at the closing bar line. The x includes the measure's own position and is therefore relative to
// the system, with y at 0. If the measure can't be found, the system is set to null and the point
// is empty.
QPointF SLine::measureLinePos(Grip grip, System** sys) const
{
    const bool mmRests = score()->styleB(Sid::createMultiMeasureRests);
    Measure* m = nullptr;
    double x = 0.0;
    if (grip == Grip::START) {
        m = startMeasure();
        if (!m) {
            *sys = nullptr;
            return QPointF();
        }
        double offset = 0.0;
        if (const Segment* fcr = m->first(SegmentType::ChordRest)) {
            // The segment right before the first chord-rest, if there is one and it is enabled,
            // pushes the start past the width of its element on this staff.
            const Segment* s = fcr->prev();
            if (s && s->enabled()) {
                offset = s->x();
                if (const Element* e = s->element(staffIdx() * VOICES)) {
                    offset += e->width();
                }
            }
        }
        x = m->pos().x() + offset;
        // When a multi-measure rest is shown in place of the measure, the start moves to the left
        // edge of that rest.
        const Measure* mm = mmRests ? m->mmRest1() : nullptr;
        if (mm && mm != m) {
            x = mm->pos().x();
        }
    } else {
        const double sp = spatium();
        m = endMeasure();
        // With multi-measure rests on, the end measure itself may not be shown. Walking from the
        // start through the shown measures finds the one that contains tick2.
        if (mmRests && startMeasure()) {
            Measure* sm = startMeasure();
            m = sm->mmRest() ? sm->mmRest() : sm;
            while (m->nextMeasureMM() && tick2() > m->endTick()) {
                m = m->nextMeasureMM();
            }
        }
        if (!m) {
            *sys = nullptr;
            return QPointF();
        }
        // the bar line the line ends at: this measure's, or the next one's start on the same system
        const Measure* nm = m->nextMeasureMM();
        const bool nextOnSystem = nm && nm->system() == m->system();
        auto nextStart = [nm]() {
            return nm->first(SegmentType::BeginBarLine | SegmentType::StartRepeatBarLine);
        };
        Segment* end = nullptr;
        // Searched from the back, as the end bar line is among the last segments.
        for (Segment* s = m->last(); s; s = s->prev()) {
            if (s->isType(SegmentType::EndBarLine)) {
                end = s;
                break;
            }
        }
        const Segment* b = nullptr;
        // A disabled end bar line gives way to the start bar line of the next measure, but only if
        // that measure is on the same system.
        if (end && end->enabled()) {
            b = end;
        } else if (nextOnSystem) {
            b = nextStart();
        } else {
            b = end;
        }
        // A bar line of the next measure has its x counted from that measure, so it can't be used
        // here; the right edge of this one stands for it.
        x = (b && b->measure() == m) ? b->x() : m->bbox().right();
        x += m->pos().x();
        const SegmentType barTypes = SegmentType::BeginBarLine | SegmentType::StartRepeatBarLine
                                     | SegmentType::BarLine | SegmentType::EndBarLine;
        const Element* e = b && b->isType(barTypes) ? b->element(0) : nullptr;
        if (e && e->type() == ElementType::BAR_LINE) {
            // The line should end within the bar line's strokes, not at its left edge. A normal
            // bar of width 0.2 at a space of 5 adds 0.2 * 0.5 * 5 = 0.5; an end repeat adds its
            // dot and the gap as well.
            switch (static_cast<const BarLine*>(e)->barLineType()) {
            case BarLineType::START_REPEAT:
                x += score()->styleD(Sid::endBarWidth) * 0.5 * sp;
                break;
            case BarLineType::END_REPEAT:
                x += symWidth(SymId::repeatDot) + score()->styleD(Sid::endBarDistance) * sp
                     + score()->styleD(Sid::doubleBarWidth) * 0.5 * sp;
                break;
            case BarLineType::DOUBLE:
                x += score()->styleD(Sid::doubleBarWidth) * 0.5 * sp;
                break;
            default:
                x += score()->styleD(Sid::barWidth) * 0.5 * sp;
                break;
            }
        }
    }
    // a measure the layout has not reached yet may still count itself inside
    // a multi-measure rest that was taken away, and find none
    const Measure* mm = mmRests ? m->mmRest1() : nullptr;
    *sys = (mm ? mm : m)->system();
    return QPointF(x, 0.0);
}

// Gives the place of one end relative to the system stored in *sys. For segment and measure
// anchors the y is 0, and for notes it is that of the note. A null *sys means that the end has no
// place yet, and the point is then of no use.
QPointF SLine::linePos(Grip grip, System** sys) const
{
    // The space of the staff at the line's start is preferred, so gaps shrink with a small staff.
    const double sp = staff() ? staff()->spatium(tick()) : score()->spatium();
    switch (anchor()) {
    case Anchor::SEGMENT: {
        const bool start = grip == Grip::START;
        Element* e = start ? startElement() : endElement();
        if (!start && type() == ElementType::LYRICS_LINE && static_cast<const LyricsLine*>(this)->isEndMelisma()
            && e && e->parent() && e->parent()->type() == ElementType::SEGMENT && e->track() != track()) {
            // a melisma ends on its own voice when that voice has a chord-rest there
            if (Element* own = static_cast<Segment*>(e->parent())->element(track())) {
                e = own;
            }
        }
        const ChordRest* cr = chordRestOf(e);
        double x = 0.0;
        if (start) {
            // A start normally lies at the left of its segment. An octave line on a full-measure
            // duration starts at the element's own x instead, as long as the staff has no further
            // voices in that measure.
            if (cr && type() == ElementType::OTTAVA && cr->measure()
                && cr->actualDurationType().type() == TDuration::DurationType::V_MEASURE
                && !cr->measure()->hasVoices(cr->staffIdx())) {
                x = cr->x();
            }
        } else {
            x = segmentAnchorEndPos(e, sp).x();
        }
        if (cr) {
            const Measure* m = cr->measure();
            if (!m || !cr->segment()) {
                *sys = nullptr;
                return QPointF(x, 0.0);
            }
            // Turns an x counted from the segment into one counted from the system, by adding the
            // segment's place in the measure and the measure's in the system.
            x += cr->segment()->x() + m->pos().x();
            *sys = m->system();
        } else {
            // With no chord-rest to hold on to, the place is worked out from the tick within its
            // measure.
            const Fraction t = start ? tick() : tick2();
            const Measure* m = score()->tick2measure(t);
            if (!m) {
                *sys = nullptr;
                return QPointF(x, 0.0);
            }
            x += m->tick2pos(t);
            *sys = m->system();
        }
        return QPointF(x, 0.0);
    }
    case Anchor::MEASURE:
        return measureLinePos(grip, sys);
    case Anchor::NOTE: {
        Note* n = asNote(grip == Grip::START ? startElement() : endElement());
        const Measure* m = n && n->chord() ? n->chord()->measure() : nullptr;
        System* s = m ? m->system() : nullptr;
        if (!s) {
            *sys = nullptr;
            return QPointF();
        }
        // Both are page positions, so their difference is relative to the system, as for the other
        // anchors.
        QPointF p = n->pagePos() - s->pagePos();
        // Lines between notes meet the head in the middle; a glissando gets the bare note
        // position.
        if (type() != ElementType::GLISSANDO) {
            p.rx() += n->headWidth() * 0.5;
        }
        *sys = s;
        return p;
    }
    case Anchor::CHORD:
        qWarning("Sline::linePos(): anchor not implemented");
        break;
    }
    *sys = nullptr;
    return QPointF();
}

// ---------------------------------------------------------------------------
// LineSegment: grips and editing
// ---------------------------------------------------------------------------

SLine* LineSegment::line() const
{
    return static_cast<SLine*>(spanner());
}

Element* LineSegment::propertyDelegate(Pid id)
{
    // These are stored once on the line, so setting one on a segment changes the line's other
    // segments too.
    switch (id) {
    case Pid::COLOR:
    case Pid::DIAGONAL:
    case Pid::LINE_STYLE:
    case Pid::LINE_WIDTH:
    case Pid::DASH_LINE_LENGTH:
    case Pid::DASH_GAP_LENGTH:
        return spanner();
    default:
        return SpannerSegment::propertyDelegate(id);
    }
}

// The line's width is scaled by its first segment only, once per line.
void LineSegment::spatiumChanged(double oldValue, double newValue)
{
    Element::spatiumChanged(oldValue, newValue);
    // The user's offset grows with the staff: 10 at a spatium of 5 becomes 12 at 6.
    const double f = newValue / oldValue;
    rUserOffset2() *= f;
    SLine* l = line();
    if (l && l->frontSegment() == this) {
        l->setLineWidth(l->lineWidth() * f);
    }
}

void LineSegment::localSpatiumChanged(double oldValue, double newValue)
{
    Element::localSpatiumChanged(oldValue, newValue);
    // Unlike in spatiumChanged, the line width is left alone here.
    rUserOffset2() *= newValue / oldValue;
}

QVector<QPointF> LineSegment::gripsPositions() const
{
    const QPointF p = pagePos();
    // gripAnchorLines indexes this list by Grip, so start, end and middle must keep their order.
    return { p, p + pos2(), p + pos2() * 0.5 };
}

void LineSegment::unstyleOffset()
{
    // Without this a styled offset would be set back to the style's value and the user's move
    // would be lost.
    if (isStyled(Pid::OFFSET)) {
        setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    }
}

void LineSegment::startDrag(EditData& ed)
{
    Element::startDrag(ed);
    // Dragging can move the anchors and change offset2 with them, so its old value is recorded for
    // undo too.
    if (ElementEditData* eed = ed.getData(this)) {
        eed->pushProperty(Pid::OFFSET2);
    }
}

QRectF LineSegment::drag(EditData& ed)
{
    const ElementEditData* eed = ed.getData(this);
    const QRectF r = canvasBoundingRect();
    setOffset((eed ? eed->initOffset : offset()) + ed.delta);
    setOffsetChanged(true, true, QPointF());
    unstyleOffset();
    rebaseAnchors(ed, Grip::MIDDLE);
    // The old and the new area together, so the place the segment has left is redrawn as well.
    return r | canvasBoundingRect();
}

void LineSegment::startEditDrag(EditData& ed)
{
    Element::startEditDrag(ed);
    ed.getData(this)->pushProperty(Pid::OFFSET2);
}

void LineSegment::editDrag(EditData& ed)
{
    SLine* l = line();
    // Unless the line is diagonal, pulling an end changes only its x, which keeps the line level.
    // The middle grip moves freely in both directions.
    const double diag = l->diagonal() ? ed.evtDelta.y() : 0.0;
    const QPointF resize(ed.evtDelta.x(), diag);
    const Grip grip = ed.curGrip;
    if (grip == Grip::END) {
        rUserOffset2() += resize;
        rebaseAnchors(ed, Grip::END);
    } else if (grip == Grip::MIDDLE) {
        setOffset(offset() + ed.evtDelta);
        setOffsetChanged(true, true, QPointF());
        unstyleOffset();
        rebaseAnchors(ed, grip);
    } else if (grip == Grip::START) {
        // the end stays where it is
        setOffset(offset() + resize);
        // offset2 counts from the start, so what the start gains must be taken off here: moving it
        // by 5 changes offset2 by -5.
        rUserOffset2() -= resize;
        unstyleOffset();
        rebaseAnchors(ed, grip);
    }

    // The end grip of a note-anchored line can catch another note under the pointer. The new note
    // must come later than the start note, or the line would have no length or run backwards.
    if (l->anchor() == Spanner::Anchor::NOTE && grip == Grip::END && ed.view) {
        Note* n = asNote(ed.view->elementNear(ed.pos));
        Note* startNote = asNote(l->startElement());
        Note* oldEnd = asNote(l->endElement());
        if (n && n != oldEnd && startNote && n->chord() && startNote->chord()
            && startNote->chord()->tick() < n->chord()->tick()) {
            score()->undoChangeSpannerElements(l, startNote, n);
            if (oldEnd) {
                // The anchor has jumped to the new note, so the distance between the two notes is
                // taken out of the offset and the drawn end stays put.
                rUserOffset2() += oldEnd->canvasPos() - n->canvasPos();
            }
        }
    }
    triggerLayout();
}

bool LineSegment::moveStartEndKey(EditData& ed)
{
    SLine* l = line();
    const bool moveStart = ed.curGrip == Grip::START;
    switch (l->anchor()) {
    case Spanner::Anchor::SEGMENT: {
        Segment* s1 = l->startSegment();
        Segment* s2 = l->endSegment();
        Segment* last = score()->lastSegment();
        // A line that reaches the end of the score may have no end segment of its own, so the last
        // one is used.
        if (last && l->tick2() >= last->tick()) {
            s2 = last;
        }
        int track1 = l->track();
        int track2 = l->effectiveTrack2();
        if (ed.key == Qt::Key_Left) {
            if (moveStart) {
                s1 = s1 ? prevSeg1(s1, track1) : nullptr;
            } else {
                s2 = s2 ? prevSeg1(s2, track2) : nullptr;
            }
        } else if (ed.key == Qt::Key_Right) {
            if (moveStart) {
                s1 = s1 ? nextSeg1(s1, track1) : nullptr;
            } else if (s2) {
                Segment* ns = nextSeg1(s2, track2);
                // Past the last segment of the track the end stops at the end of the score instead
                // of being lost.
                s2 = ns ? ns : score()->lastSegment();
            }
        }
        // Refuses a step that would leave the line empty or reversed.
        if (!s1 || !s2 || s1->tick() >= s2->tick()) {
            return false;
        }
        l->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(s1->tick()));
        // The length is stored apart from the start, so it has to follow: moving the start of a
        // line from 0 to 960 on to 480 needs a length of 480, or the end would move as well.
        l->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(s2->tick() - s1->tick()));
        return true;
    }
    case Spanner::Anchor::MEASURE:
    case Spanner::Anchor::CHORD: {
        if (!l->startMeasure()) {
            l->computeStartElement();
        }
        if (!l->endMeasure()) {
            l->computeEndElement();
        }
        Measure* m1 = l->startMeasure();
        Measure* m2 = l->endMeasure();
        if (!m1 || !m2) {
            return false;
        }
        // A reference to one of the two pointers, so the step below changes m1 or m2 itself and
        // the checks see the new pair.
        Measure*& m = moveStart ? m1 : m2;
        if (ed.key == Qt::Key_Left && m->prevMeasure()) {
            m = m->prevMeasure();
        } else if (ed.key == Qt::Key_Right && m->nextMeasure()) {
            m = m->nextMeasure();
        }
        // Equal ticks are allowed: a line within a single measure is valid, because it runs to
        // that measure's end.
        if (m2->tick() < m1->tick()) {
            return false;
        }
        if (l->startElement() == m1) {
            if (l->endElement() != m2) {
                l->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(m2->endTick() - m1->tick()));
            }
        } else {
            l->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(m1->tick()));
            l->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(m2->endTick() - m1->tick()));
        }
        return true;
    }
    case Spanner::Anchor::NOTE: {
        Note* note1 = asNote(l->startElement());
        Note* note2 = asNote(l->endElement());
        if (!note1 || !note2) {
            return false;
        }
        // Refers to note1 or note2 as above. Left and right go to a neighbouring chord, up and
        // down to another note, and either may end in null.
        Note*& n = moveStart ? note1 : note2;
        switch (ed.key) {
        case Qt::Key_Left: n = prevChordNote(n); break;
        case Qt::Key_Right: n = nextChordNote(n); break;
        case Qt::Key_Up: n = asNote(score()->upAlt(n)); break;
        case Qt::Key_Down: n = asNote(score()->downAlt(n)); break;
        default: return false;
        }
        // The line must run forward in time and stay with one instrument; otherwise the step is
        // dropped before anything is changed.
        if (!note1 || !note2 || !note1->chord() || !note2->chord()
            || note1->chord()->tick() >= note2->chord()->tick()
            || note1->part()->instrument(note1->chord()->tick()) != note2->part()->instrument(note2->chord()->tick())) {
            return false;
        }
        if (note1 != l->startElement() || note2 != l->endElement()) {
            score()->undoChangeSpannerElements(l, note1, note2);
        }
        return true;
    }
    }
    return false;
}

bool LineSegment::edit(EditData& ed)
{
    if (!(ed.modifiers & Qt::ShiftModifier)) {
        return false;
    }
    const Grip grip = ed.curGrip;
    const bool moveStart = grip == Grip::START;
    // The middle grip acts on the end of the line here.
    const bool moveEnd = grip == Grip::END || grip == Grip::MIDDLE;
    // Only the segment that holds the line's real start or end may move it; the others end at a
    // system's edge.
    if (!((moveStart && isSingleBeginType()) || (moveEnd && isSingleEndType()))) {
        return false;
    }
    if (!moveStartEndKey(ed)) {
        // A refused move still counts as handled, so the key isn't passed on to some other action.
        return true;
    }
    SLine* l = line();
    triggerLayout();
    // Laid out at once, because the end may now be on another system. Editing then goes on with
    // the segment that holds it.
    l->layout();
    SpannerSegment* ns = moveStart ? l->frontSegment() : l->backSegment();
    if (ns && ns != this && ed.view) {
        ed.view->changeEditElement(ns);
    }
    return true;
}

// ---------------------------------------------------------------------------
// rebasing the anchors while dragging
// ---------------------------------------------------------------------------

Segment* LineSegment::endAnchorSegment() const
{
    // tick2 is the first tick after the line, so one is taken off: a line up to 1920 is held by
    // the segment that covers 1919.
    return score()->tick2leftSegment(line()->tick2() - Fraction::fromTicks(1), true);
}

Fraction LineSegment::lastSegmentEndTick(const Segment* seg, const Spanner* s)
{
    // The end counts as the segment's tick plus its length on the staff where the line ends: 960
    // with 480 ticks gives 1440.
    return seg->tick() + seg->ticksInStaff(s->effectiveTrack2() / VOICES);
}

QPointF LineSegment::deltaRebaseLeft(const Segment* oldSeg, const Segment* newSeg)
{
    if (oldSeg == newSeg) {
        return QPointF();
    }
    // Old place minus new: an anchor going from x 100 to 130 gives -30, and adding that to the
    // offset leaves the start where it was drawn.
    return oldSeg->canvasPos() - newSeg->canvasPos();
}

QPointF LineSegment::deltaRebaseRight(const Segment* oldSeg, const Segment* newSeg, int staffIdx)
{
    if (oldSeg == newSeg) {
        return QPointF();
    }
    const QPointF o = oldSeg->canvasPos();
    const QPointF n = newSeg->canvasPos();
    // The same for the end, but measured at right edges, since a line ends after its last segment.
    return QPointF(o.x() + oldSeg->width() - n.x() - newSeg->widthInStaff(staffIdx, SegmentType::ChordRest),
                   o.y() - n.y());
}

Segment* LineSegment::findSegmentForGrip(Grip grip, const QPointF& pos) const
{
    if (grip != Grip::START && grip != Grip::END) {
        return nullptr;
    }
    const SLine* l = line();
    const bool left = grip == Grip::START;
    Segment* oldSeg = left ? l->startSegment() : endAnchorSegment();
    if (!oldSeg) {
        return nullptr;
    }
    const int staffIdx = (left ? l->track() : l->effectiveTrack2()) / VOICES;
    const double spacingFactor = left ? 0.5 : 1.0;
    System* oldSystem = lineSegmentSystem(oldSeg);
    const QList<System*> found = score()->searchSystem(pos, oldSystem, spacingFactor, 1.0);
    if (found.empty()) {
        return nullptr;
    }
    // The present system is kept if it is among those found, so the line doesn't hop between
    // systems when the pointer lies near both.
    const System* sys = found.contains(oldSystem) ? oldSystem : found.first();
    Segment* seg = oldSeg;
    int si = staffIdx;
    // The y is that of the line's own staff, not of the pointer, so moving up or down doesn't lead
    // to another staff. The search starts from the present segment.
    score()->dragPosition(QPointF(pos.x(), sys->staffCanvasYpage(staffIdx)), &si, &seg, spacingFactor);
    return seg;
}

LineSegment* LineSegment::rebaseAnchor(Grip grip, Segment* newSeg)
{
    const bool left = grip == Grip::START;
    if (!(left && isSingleBeginType()) && !(grip == Grip::END && isSingleEndType())) {
        return nullptr;
    }
    SLine* l = line();
    Segment* oldSeg = left ? l->startSegment() : endAnchorSegment();
    if (!newSeg || newSeg == oldSeg) {
        return nullptr;
    }
    Fraction t1;
    Fraction t2;
    if (left) {
        t1 = newSeg->tick();
        t2 = l->tick2();
        if (t2 <= t1) {
            // The start was pulled to or past the end, so the end moves along to cover the new
            // segment. A line from 0 to 480 whose start is moved to 960 ends after that segment.
            t2 = lastSegmentEndTick(newSeg, l);
        }
    } else {
        t1 = l->tick();
        t2 = lastSegmentEndTick(newSeg, l);
        if (t2 <= t1) {
            // The mirrored case: the end was pulled before the start, which then moves to the new
            // segment.
            t1 = newSeg->tick();
        }
    }
    bool changed = false;
    if (t1 != l->tick()) {
        l->undoChangeProperty(Pid::SPANNER_TICK, QVariant::fromValue(t1));
        changed = true;
    }
    if (t2 - t1 != l->ticks()) {
        l->undoChangeProperty(Pid::SPANNER_TICKS, QVariant::fromValue(t2 - t1));
        changed = true;
    }
    if (!changed) {
        return nullptr;
    }
    // On the same system the offsets make up for the anchor's jump and null is returned. Otherwise
    // the line needs a new layout, and the caller gets the segment that now holds the dragged end.
    if (oldSeg && lineSegmentSystem(newSeg) == lineSegmentSystem(oldSeg)) {
        // the drawn line keeps its place
        if (left) {
            const QPointF d = deltaRebaseLeft(oldSeg, newSeg);
            setOffset(offset() + d);
            rUserOffset2() -= d;
            setOffsetChanged(true, true, QPointF());
        } else {
            rUserOffset2() += deltaRebaseRight(oldSeg, newSeg, l->effectiveTrack2() / VOICES);
        }
        return nullptr;
    }
    l->layout();
    return static_cast<LineSegment*>(left ? l->frontSegment() : l->backSegment());
}

void LineSegment::rebaseAnchors(EditData& ed, Grip grip)
{
    SLine* l = line();
    // Adjusting by arrow keys or with the control modifier moves just the drawn line and leaves
    // its ticks alone.
    if (l->anchor() != Spanner::Anchor::SEGMENT || ed.key == Qt::Key_Left || ed.key == Qt::Key_Right
        || ed.control()) {
        return;
    }
    if (grip == Grip::START || grip == Grip::END) {
        const bool left = grip == Grip::START;
        if ((left && !isSingleBeginType()) || (!left && !isSingleEndType())) {
            return;
        }
        LineSegment* n = rebaseAnchor(grip, findSegmentForGrip(grip, ed.pos));
        if (!n) {
            return;
        }
        if (n != this) {
            // the drag goes on on the other segment
            if (left) {
                rUserOffset2().rx() -= offset().x();
                setOffset(QPointF());
            } else {
                setOffset2(QPointF());
            }
            if (ed.view) {
                ed.view->changeEditElement(n);
            }
        }
        System* sys = nullptr;
        const QPointF lp = l->linePos(grip, &sys);
        if (!sys) {
            return;
        }
        // The distance from the laid-out end to the pointer, both relative to the system. Stored
        // as the offset, it brings the end back under the pointer after the change of system.
        const double d = ed.pos.x() - sys->canvasPos().x() - lp.x();
        if (left) {
            n->setOffset(QPointF(d, n->offset().y()));
            // Takes back the shift of the start, so the other end of the segment isn't moved.
            n->setOffset2(QPointF(-d, 0.0));
        } else {
            n->rUserOffset2().rx() = d;
        }
    } else if (grip == Grip::MIDDLE && isSingleType()) {
        const System* startSys = lineSegmentSystem(l->startSegment());
        if (!startSys) {
            return;
        }
        const QPointF cp = canvasPos();
        const double cy = startSys->staffCanvasYpage(l->staffIdx());
        Segment* a = findSegmentForGrip(Grip::START, QPointF(cp.x(), cy));
        Segment* b = findSegmentForGrip(Grip::END, QPointF(cp.x() + pos2().x(), cy + pos2().y()));
        // Moving the whole line changes the anchors only if both ends are found on this segment's
        // system, so a drag can't split it across two.
        if (a && b && lineSegmentSystem(a) == system() && lineSegmentSystem(b) == system()) {
            rebaseAnchor(Grip::START, a);
            rebaseAnchor(Grip::END, b);
        }
    }
}

// ---------------------------------------------------------------------------
// guide lines
// ---------------------------------------------------------------------------

QPointF LineSegment::leftAnchorPosition(double y) const
{
    const System* sys = system();
    // This piece continues from an earlier system, so its guide starts at the left of the first
    // measure and not at the line's real start.
    if (isMiddleType() || isEndType()) {
        const Measure* m = sys->firstMeasure();
        return QPointF(m ? m->pagePos().x() : sys->pagePos().x(), y);
    }
    System* s = nullptr;
    const QPointF p = line()->linePos(Grip::START, &s);
    const double sx = s ? s->pagePos().x() : sys->pagePos().x();
    return QPointF(sx + p.x(), y + p.y());
}

QPointF LineSegment::rightAnchorPosition(double y) const
{
    const System* sys = system();
    // The line goes on to the next system, so the guide points to the right edge of this one's
    // last measure.
    if (isBeginType() || isMiddleType()) {
        const Measure* m = sys->lastMeasure();
        return QPointF(m ? m->pagePos().x() + m->bbox().right() : sys->pagePos().x() + sys->bbox().right(), y);
    }
    System* s = nullptr;
    const QPointF p = line()->linePos(Grip::END, &s);
    const double sx = s ? s->pagePos().x() : sys->pagePos().x();
    return QPointF(sx + p.x(), y + p.y());
}

QVector<QLineF> LineSegment::gripAnchorLines(Grip grip) const
{
    QVector<QLineF> result;
    const System* sys = system();
    if (!sys || (grip != Grip::START && grip != Grip::END && grip != Grip::MIDDLE)) {
        return result;
    }
    const SLine* l = line();
    double y;
    if (l->anchor() == Spanner::Anchor::NOTE) {
        // For notes linePos already gives the y within the system, so the guide counts from the
        // system's top. For other anchors it counts from the staff, and from its lower edge when
        // the line stands below.
        y = sys->pagePos().y();
    } else {
        y = sys->staffYpage(l->staffIdx());
        if (l->placeBelow() && l->staff()) {
            y += l->staff()->height();
        }
        if (const StaffType* st = staffType()) {
            y += st->yoffset().val() * spatium();
        }
    }
    const Page* page = sys->page();
    // The points so far are relative to the page; the page's own position turns them into canvas
    // coordinates.
    const QPointF pageOffset = page ? page->pos() : QPointF();
    const QVector<QPointF> gp = gripsPositions();
    if (grip == Grip::START || grip == Grip::MIDDLE) {
        result << QLineF(leftAnchorPosition(y), gp[Grip::START]).translated(pageOffset);
    }
    if (grip == Grip::END || grip == Grip::MIDDLE) {
        result << QLineF(rightAnchorPosition(y), gp[Grip::END]).translated(pageOffset);
    }
    return result;
}

QVector<QLineF> LineSegment::dragAnchorLines() const
{
    // Dragging the whole line can move both ends, and the middle grip yields the guides of both.
    return gripAnchorLines(Grip::MIDDLE);
}

}  // namespace Cv
