/*
 * Builds a bar line from thin lines, thick lines and dots, joins it to the staves below and turns
 * a change of its type into undoable edits. layout works without a system: it takes the measures
 * of the staff, lists the items from left to right and finds the line's own height. layout2 comes
 * later, once the system's staves have their positions, and stretches the line to the next shown
 * staff or hides it. draw paints what these two have stored. Type changes on a segment go through
 * undoChangeBarLineType, because repeats are kept as flags on the measures.
 */
#include "barline.h"

#include <algorithm>

#include <QCoreApplication>
#include <QPainter>

#include "edit/editdata.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "model/system.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

// Rows are found by comparing the type, so their order does not have to follow the enum; it just
// sets what barLineTableItem returns for an index. The last column is the name used in files, the
// middle one is marked here for translation and translated when userTypeName asks for it.
const BarLineTableItem barLineTable[] = {
    { BarLineType::NORMAL,           QT_TRANSLATE_NOOP("symUserNames", "Single barline"),             "normal" },
    { BarLineType::DOUBLE,           QT_TRANSLATE_NOOP("symUserNames", "Double barline"),             "double" },
    { BarLineType::START_REPEAT,     QT_TRANSLATE_NOOP("symUserNames", "Left (start) repeat sign"),   "start-repeat" },
    { BarLineType::END_REPEAT,       QT_TRANSLATE_NOOP("symUserNames", "Right (end) repeat sign"),    "end-repeat" },
    { BarLineType::DASHED,           QT_TRANSLATE_NOOP("symUserNames", "Dashed barline"),             "dashed" },
    { BarLineType::END,              QT_TRANSLATE_NOOP("symUserNames", "Final barline"),              "end" },
    { BarLineType::END_START_REPEAT, QT_TRANSLATE_NOOP("symUserNames", "Right and left repeat sign"), "end-start-repeat" },
    { BarLineType::DOTTED,           QT_TRANSLATE_NOOP("symUserNames", "Dotted barline"),             "dotted" },
    { BarLineType::REVERSE_END,      QT_TRANSLATE_NOOP("symUserNames", "Reverse final barline"),      "reverse-end" },
    { BarLineType::HEAVY,            QT_TRANSLATE_NOOP("symUserNames", "Heavy barline"),              "heavy" },
    { BarLineType::DOUBLE_HEAVY,     QT_TRANSLATE_NOOP("symUserNames", "Heavy double barline"),       "double-heavy" },
};

const BarLineTableItem* tableItem(BarLineType t)
{
    for (const BarLineTableItem& i : barLineTable) {
        if (i.type == t) {
            return &i;
        }
    }
    return nullptr;
}

}  // namespace

// drawn from the top line of its own staff
BarLine::BarLine(Score* s)
    : Element(s, ElementFlag::ON_STAFF)
{
}

// Takes over the type and the span but no layout results, so a copy, and with it a clone, has to
// be laid out before it can be drawn.
BarLine::BarLine(const BarLine& b)
    : Element(b),
      _barLineType(b._barLineType), _spanStaff(b._spanStaff), _spanFrom(b._spanFrom), _spanTo(b._spanTo)
{
}

const BarLineTableItem* BarLine::barLineTableItem(unsigned i)
{
    // An index past the end gives null, so a caller can count up until the table ends.
    return i < barLineTableSize() ? &barLineTable[i] : nullptr;
}

unsigned BarLine::barLineTableSize()
{
    return sizeof(barLineTable) / sizeof(barLineTable[0]);
}

BarLineType BarLine::barLineType(const QString& name)
{
    for (const BarLineTableItem& i : barLineTable) {
        if (name == QLatin1String(i.name)) {
            return i.type;
        }
    }
    // An unknown name, for example from a file, becomes a normal bar line rather than an error.
    return BarLineType::NORMAL;
}

QString BarLine::barLineTypeName(BarLineType t)
{
    const BarLineTableItem* i = tableItem(t);
    return i ? QString(i->name) : QString("??");
}

QString BarLine::userTypeName(BarLineType t)
{
    const BarLineTableItem* i = tableItem(t);
    // The context has to be the one used in the table, or the translation is not found.
    return i ? QCoreApplication::translate("symUserNames", i->userName) : QString();
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void BarLine::writeProperties(XmlWriter& xml) const
{
    xml.tag(propertyName(Pid::BARLINE_TYPE), barLineTypeName());
    for (Pid id : { Pid::SPAN, Pid::SPAN_FROM_OFFSET, Pid::SPAN_TO_OFFSET }) {
        writeProperty(xml, id);
    }
    Element::writeProperties(xml);
}

bool BarLine::readProperties(XmlReader& e)
{
    const QStringRef tag(e.name());
    if (tag == "subtype") {
        setBarLineType(e.readElementText());
    } else if (tag == "span") {
        // a count of staves; older files write a flag
        _spanStaff = e.readInt();
    } else if (tag == "spanFromOffset") {
        _spanFrom = e.readInt();
    } else if (tag == "spanToOffset") {
        _spanTo = e.readInt();
    } else {
        return Element::readProperties(e);
    }
    return true;
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

std::vector<BarLine::Item> BarLine::items() const
{
    using Kind = Item::Kind;
    // The style widths are scaled by the element's magnification, so layout has to set that before
    // it calls this method.
    const double m = mag();
    const double thin = score()->styleP(Sid::barWidth) * m;
    const double thick = score()->styleP(Sid::endBarWidth) * m;
    const double dbl = score()->styleP(Sid::doubleBarWidth) * m;
    const double dblDist = score()->styleP(Sid::doubleBarDistance) * m;
    const double endDist = score()->styleP(Sid::endBarDistance) * m;
    const double dotSep = score()->styleP(Sid::repeatBarlineDotSeparation) * m;
    const double dot = symWidth(SymId::repeatDot);

    std::vector<Item> v;
    // an item by its centre
    auto add = [&](Kind k, double centre) {
        // The style distances used with this helper run from centre to centre, while an item
        // stores its left edge. A thick line of width 6 centred on 9 is stored at x = 6.
        const double w = k == Kind::THIN ? thin : k == Kind::THICK ? thick : dot;
        v.push_back({ k, centre - w * 0.5, w });
    };
    switch (_barLineType) {
    case BarLineType::NORMAL:
    case BarLineType::DASHED:
        add(Kind::THIN, thin * 0.5);
        break;
    case BarLineType::DOTTED:
        // dots of twice the line width
        v.push_back({ Kind::THIN, 0.0, 2.0 * thin });
        break;
    case BarLineType::DOUBLE:
        // Here the distance runs between the left edges, so the free gap is the distance less one
        // line width.
        v.push_back({ Kind::THIN, 0.0, dbl });
        v.push_back({ Kind::THIN, dblDist, dbl });
        break;
    case BarLineType::END:
        add(Kind::THIN, thin * 0.5);
        // With thin 2, thick 6 and a distance of 8, the thin line covers 0 to 2 and the thick one,
        // centred on 9, covers 6 to 12: a gap of 4.
        add(Kind::THICK, thin * 0.5 + endDist);
        break;
    case BarLineType::REVERSE_END:
        add(Kind::THICK, thick * 0.5);
        add(Kind::THIN, thick * 0.5 + endDist);
        break;
    case BarLineType::HEAVY:
        add(Kind::THICK, thick * 0.5);
        break;
    case BarLineType::DOUBLE_HEAVY:
        // the gap of an end bar line between two thick lines
        add(Kind::THICK, thick * 0.5);
        // With the same widths the second line is centred on 6 + 8 - 1 = 13 and covers 10 to 16,
        // which leaves the same gap of 4 after the first.
        add(Kind::THICK, thick + endDist - thin * 0.5);
        break;
    case BarLineType::START_REPEAT:
        add(Kind::THICK, thick * 0.5);
        add(Kind::THIN, thick * 0.5 + endDist);
        add(Kind::DOTS, thick * 0.5 + endDist + dotSep);
        break;
    case BarLineType::END_REPEAT:
        // With dots 4 wide, a dot separation of 5 and an end distance of 8, the centres are 2 for
        // the dots, 7 for the thin line and 15 for the thick one.
        add(Kind::DOTS, dot * 0.5);
        add(Kind::THIN, dot * 0.5 + dotSep);
        add(Kind::THICK, dot * 0.5 + dotSep + endDist);
        break;
    case BarLineType::END_START_REPEAT:
        // one thick line shared by both signs
        add(Kind::DOTS, dot * 0.5);
        add(Kind::THIN, dot * 0.5 + dotSep);
        add(Kind::THICK, dot * 0.5 + dotSep + endDist);
        add(Kind::THIN, dot * 0.5 + dotSep + 2.0 * endDist);
        // Mirrors the first dots about the thick line: with the widths of the end repeat the five
        // centres are 2, 7, 15, 23 and 28.
        add(Kind::DOTS, dot * 0.5 + 2.0 * (dotSep + endDist));
        break;
    }
    return v;
}

void BarLine::layout()
{
    const Staff* st = staff();
    const Fraction t = tick();
    // Without a staff the line is laid out as if on five lines, one space apart.
    _lines = st ? st->lines(t) : 5;
    const double staffSpatium = st ? st->spatium(t) : score()->spatium();
    _lineDistance = (st ? st->lineDistance(t) : 1.0) * staffSpatium;
    setMag((st && score()->styleB(Sid::scaleBarlines)) ? st->mag(t) : 1.0);
    // Has to follow setMag, which items reads, and come before setTips and withTips, which need
    // the thick line and the widths.
    _items = items();

    const double h = 0.5 * _lineDistance;
    double from = _spanFrom;
    double to = _spanTo;
    // A single line has no height of its own, so the bar line reaches one line distance above and
    // below it: -10 to 10 at a distance of 10.
    if (_lines == 1) {
        from -= 2;
        to += 2;
    }
    _y1 = from * h;
    _ownY2 = (2 * (_lines - 1) + to) * h;
    _y2 = _ownY2;
    _shown = true;
    // No system is known yet, so the tips go by the staves' own visibility; layout2 decides again
    // with the system. The box follows because it takes in the tips.
    setTips(nullptr);
    setbbox(withTips(_ownY2));
}

bool BarLine::spans(int idx) const
{
    // For its own staff the bar line's own value counts. For another staff the bar line in the
    // same segment is asked, and the staff's setting stands in where there is none.
    if (idx == staffIdx()) {
        return _spanStaff != 0;
    }
    const Element* p = parent();
    if (p && p->type() == ElementType::SEGMENT) {
        const Element* e = static_cast<const Segment*>(p)->element(idx * VOICES);
        if (e && e->type() == ElementType::BAR_LINE) {
            return static_cast<const BarLine*>(e)->spanStaff() != 0;
        }
    }
    const Staff* st = score()->staff(idx);
    return st && st->barLineSpan() != 0;
}

bool BarLine::shownIn(const System* sys, int idx) const
{
    // Without a system the staff's own setting decides alone; with one, the staff must also be
    // shown in that system.
    const Staff* st = score()->staff(idx);
    if (!st || !st->show()) {
        return false;
    }
    if (!sys) {
        return true;
    }
    const SysStaff* ss = sys->staff(idx);
    return ss && ss->show();
}

// A hidden staff is passed only when its own bar line joins the next staff.
int BarLine::spanTarget(const System* sys) const
{
    // Gives the index of the staff to reach down to, or -1 for none. If staff 1 is hidden between
    // 0 and 2, staff 0 reaches 2 when both 0 and 1 span, and gets -1 when 1 does not.
    const int i = staffIdx();
    if (!spans(i)) {
        return -1;
    }
    for (int j = i + 1; j < score()->nstaves(); ++j) {
        if (shownIn(sys, j)) {
            return j;
        }
        if (!spans(j)) {
            return -1;
        }
    }
    return -1;
}

bool BarLine::joinedFromAbove(const System* sys) const
{
    // The mirror of spanTarget: every staff passed on the way up has to span, including the shown
    // one that is finally reached.
    for (int k = staffIdx() - 1; k >= 0; --k) {
        if (!spans(k)) {
            return false;
        }
        if (shownIn(sys, k)) {
            return true;
        }
    }
    return false;
}

void BarLine::setTips(const System* sys)
{
    const bool repeat = _barLineType == BarLineType::START_REPEAT || _barLineType == BarLineType::END_REPEAT
                        || _barLineType == BarLineType::END_START_REPEAT;
    // Testing the staff first keeps the two searches below from running for a bar line that has
    // none. In a group of joined staves just the outer ends get tips.
    const bool tips = repeat && score()->styleB(Sid::repeatBarTips) && staff();
    _topTip = tips && !joinedFromAbove(sys);
    _bottomTip = tips && spanTarget(sys) < 0;
}

std::vector<std::pair<SymId, QPointF>> BarLine::tipSymbols(bool top) const
{
    std::vector<std::pair<SymId, QPointF>> v;
    if (!(top ? _topTip : _bottomTip)) {
        return v;
    }
    // The tips grow out of the thick line, of which each repeat type has exactly one.
    const Item* thick = nullptr;
    for (const Item& i : _items) {
        if (i.kind == Item::Kind::THICK) {
            thick = &i;
        }
    }
    if (!thick) {
        return v;
    }
    const double y = top ? _y1 : _y2;
    // Tips are switched on for repeat types alone, so this means a start repeat or the double
    // sign. The latter passes both tests and gets a tip to either side.
    if (_barLineType != BarLineType::END_REPEAT) {
        v.emplace_back(top ? SymId::bracketTop : SymId::bracketBottom, QPointF(thick->x, y));
    }
    if (_barLineType != BarLineType::START_REPEAT) {
        const SymId id = top ? SymId::reversedBracketTop : SymId::reversedBracketBottom;
        // Lines up the right edges: for a thick line from 12 to 18 and a glyph whose box ends at
        // 9, the glyph is placed at 9.
        v.emplace_back(id, QPointF(thick->x + thick->width - symBbox(id).right(), y));
    }
    return v;
}

// Needs layout to have run and the system's staves to be in place, since it reads their y
// positions. Without a system the result of layout stands.
void BarLine::layout2()
{
    const Measure* m = findMeasure();
    const System* sys = m ? m->system() : nullptr;
    if (!sys) {
        return;
    }
    const int i = staffIdx();
    // A bar line on a staff not shown gets an empty box and is not drawn; spanTarget of the staves
    // above still passes through it.
    if (!shownIn(sys, i)) {
        _shown = false;
        setbbox(QRectF());
        return;
    }
    // An earlier run may have hidden or stretched the line, so both values start afresh before the
    // target is looked up.
    _shown = true;
    _y2 = _ownY2;
    const int j = spanTarget(sys);
    if (j >= 0) {
        // Measured from the own staff's top down to the top of the target staff, whose own bar
        // line goes on from there.
        _y2 = sys->staff(j)->y() - sys->staff(i)->y();
    }
    setTips(sys);
    setbbox(withTips(_y2));
}

QRectF BarLine::withTips(double y2) const
{
    // tipSymbols puts the bottom tips at _y2 and not at the y2 passed in. The two differ when the
    // line is joined to a staff below, and in that case there is no bottom tip.
    double w = 0.0;
    for (const Item& i : _items) {
        w = std::max(w, i.x + i.width);
    }
    QRectF r(0.0, _y1, w, y2 - _y1);
    for (bool top : { true, false }) {
        for (const auto& t : tipSymbols(top)) {
            r |= symBbox(t.first).translated(t.second);
        }
    }
    return r;
}

// Gives the box as if the line ended at its own staff, so the stretch to the next staff does not
// count.
QRectF BarLine::layoutRect() const
{
    // only a span set by layout2 makes the box differ from the own rectangle
    return _y2 != _ownY2 ? withTips(_ownY2) : bbox();
}

void BarLine::draw(QPainter* p) const
{
    if (!_shown) {
        return;
    }
    const StaffType* stt = staffType();
    if (stt && !stt->showBarlines()) {
        return;
    }
    // The shapes are filled without an outline, which would add to the widths worked out in items.
    p->setPen(Qt::NoPen);
    p->setBrush(curColor());
    const double ld = _lineDistance;
    for (const Item& i : _items) {
        switch (i.kind) {
        case Item::Kind::DOTS: {
            // box-centred on the middle of the staff, one space apart on an
            // odd number of lines, two on an even one
            const double c = (_lines - 1) * 0.5 * ld;
            const double d = (_lines % 2) ? 0.5 * ld : ld;
            const QPointF centre = symBbox(SymId::repeatDot).center();
            for (double y : { c - d, c + d }) {
                // The glyph's box centre is subtracted because a symbol is drawn from its origin
                // and not from its middle.
                drawSymbol(SymId::repeatDot, p, QPointF(i.x + i.width * 0.5, y) - centre);
            }
            break;
        }
        default:
            if (_barLineType == BarLineType::DASHED || _barLineType == BarLineType::DOTTED) {
                // Starts half a distance down so that the marks fall in the middle of the spaces:
                // from 0 to 40 at a distance of 10 they stand at 5, 15, 25 and 35, and a dash
                // covers 2.5 to 7.5.
                for (double y = _y1 + 0.5 * ld; y < _y2; y += ld) {
                    if (_barLineType == BarLineType::DASHED) {
                        p->drawRect(QRectF(i.x, y - 0.25 * ld, i.width, 0.5 * ld));
                    } else {
                        p->drawEllipse(QPointF(i.x + i.width * 0.5, y), i.width * 0.5, i.width * 0.5);
                    }
                }
            } else {
                p->drawRect(QRectF(i.x, _y1, i.width, _y2 - _y1));
            }
            break;
        }
    }
    for (bool top : { true, false }) {
        for (const auto& t : tipSymbols(top)) {
            drawSymbol(t.first, p, t.second);
        }
    }
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant BarLine::getProperty(Pid id) const
{
    switch (id) {
    case Pid::BARLINE_TYPE:     return int(_barLineType);
    case Pid::SPAN:             return _spanStaff;
    case Pid::SPAN_FROM_OFFSET: return _spanFrom;
    case Pid::SPAN_TO_OFFSET:   return _spanTo;
    default:                    return Element::getProperty(id);
    }
}

bool BarLine::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::BARLINE_TYPE:
        _barLineType = BarLineType(v.toInt());
        break;
    case Pid::SPAN:
        _spanStaff = v.toInt();
        break;
    case Pid::SPAN_FROM_OFFSET:
        _spanFrom = v.toInt();
        break;
    case Pid::SPAN_TO_OFFSET:
        _spanTo = v.toInt();
        break;
    default:
        return Element::setProperty(id, v);
    }
    // A bar line whose type or span has been set here no longer counts as generated.
    setGenerated(false);
    triggerLayout();
    return true;
}

void BarLine::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    // A type change in a segment may concern the repeat flags of measures. The method called here
    // stores a plain type through Element's version, as calling this one again would lead straight
    // back to it.
    if (id == Pid::BARLINE_TYPE && parent() && parent()->type() == ElementType::SEGMENT) {
        undoChangeBarLineType(BarLineType(v.toInt()), ps);
    } else {
        Element::undoChangeProperty(id, v, ps);
    }
}

// Repeats are flags of the measures, shown by the layout on the bar lines:
// an end bar line shows the end of a repeat of its measure, the start
// repeat bar line of the next measure its start. A repeat type chosen sets
// the flags it stands for, here or on the neighbouring measure; the flag
// the bar line showed goes when it takes another type. Bar lines inside a
// measure take any type as they are.
void BarLine::undoChangeBarLineType(BarLineType t, PropertyFlags ps)
{
    const BarLineType old = _barLineType;
    Segment* seg = static_cast<Segment*>(parent());
    Measure* m = seg->measure();
    const SegmentType st = seg->segmentType();
    // Past this test the segment is an end or a start repeat bar line, the two kinds that show
    // repeat flags.
    if (!m || (st != SegmentType::EndBarLine && st != SegmentType::StartRepeatBarLine)) {
        Element::undoChangeProperty(Pid::BARLINE_TYPE, int(t), ps);
        return;
    }
    const bool endRepeat = t == BarLineType::END_REPEAT || t == BarLineType::END_START_REPEAT;
    const bool startRepeat = t == BarLineType::START_REPEAT || t == BarLineType::END_START_REPEAT;
    if (st == SegmentType::EndBarLine) {
        // A multi-measure rest stands for several measures, so the flag belongs to the last of
        // them and the next measure is counted from there.
        Measure* last = m->mmRestCount() > 0 ? m->mmRestLast() : m;
        Measure* next = last ? last->nextMeasure() : nullptr;
        // Tested before the first change, so a refused type leaves no half-made edit behind.
        if (startRepeat && !next) {
            return;   // nothing to start after the last measure
        }
        // Sets the flag for a type that ends a repeat, and clears it when the old type showed one
        // and the new one does not.
        if (last && (endRepeat || old == BarLineType::END_REPEAT || old == BarLineType::END_START_REPEAT)) {
            last->undoChangeRepeat(Pid::REPEAT_END, endRepeat);
        }
        if (startRepeat) {
            next->undoChangeRepeat(Pid::REPEAT_START, true);
        }
        // The start half of a repeat goes to the next measure and is not kept here. Choosing a
        // start repeat on a double bar line leaves it double, on an end repeat it becomes normal;
        // the double sign is stored as an end repeat.
        const BarLineType own = endRepeat ? BarLineType::END_REPEAT
                                : startRepeat ? (isRepeatType(old) ? BarLineType::NORMAL : old) : t;
        if (own != old) {
            Element::undoChangeProperty(Pid::BARLINE_TYPE, int(own), ps);
        }
        return;
    }
    // the start repeat bar line of m
    Measure* first = m->mmRestCount() > 0 ? m->mmRestFirst() : m;
    // Taken from the first measure of a multi-measure rest, so that prev lies outside the rest.
    Measure* prev = first ? first->prevMeasure() : nullptr;
    if (endRepeat && !prev) {
        return;   // no measure before the first to end a repeat in
    }
    if (first) {
        // Any type without a start repeat clears the flag. Choosing a double bar line here
        // therefore removes the repeat and passes the type on to the measure before.
        first->undoChangeRepeat(Pid::REPEAT_START, startRepeat);
    }
    if (endRepeat) {
        prev->undoChangeRepeat(Pid::REPEAT_END, true);
    } else if (!startRepeat && prev) {
        // the bar line between the measures is the end bar line of the one
        // before, unless that shows the end of a repeat
        Segment* prevSeg = prev->findSegmentR(SegmentType::EndBarLine, prev->ticks());
        Element* b = prevSeg ? prevSeg->element(track()) : nullptr;
        if (b && b->type() == ElementType::BAR_LINE && !isRepeatType(static_cast<BarLine*>(b)->barLineType())
            && static_cast<BarLine*>(b)->barLineType() != t) {
            // Goes back through BarLine's own version for the end bar line of prev. As t is not a
            // repeat type on this path, it is set there without coming back to this segment.
            b->undoChangeProperty(Pid::BARLINE_TYPE, int(t), ps);
        }
    }
}

bool BarLine::acceptDrop(EditData& data) const
{
    return data.dropElement && data.dropElement->type() == ElementType::BAR_LINE;
}

// A custom span is the dropped bar line's; a repeat is a flag of the
// measure, which the layout shows on every staff: one type change sets it.
// Other types go to each bar line of the segment, or with Control to this
// staff's alone.
Element* BarLine::drop(EditData& data)
{
    auto bl = static_cast<BarLine*>(data.dropElement);
    // From here on the dropped bar line belongs to this method, which deletes it on every path and
    // returns null.
    data.dropElement = nullptr;
    if (!bl || bl->type() != ElementType::BAR_LINE) {
        delete bl;
        return nullptr;
    }
    if (bl->spanFrom() != 0 && bl->spanTo() != 0) {
        undoChangeProperty(Pid::SPAN, bl->spanStaff());
        undoChangeProperty(Pid::SPAN_FROM_OFFSET, bl->spanFrom());
        undoChangeProperty(Pid::SPAN_TO_OFFSET, bl->spanTo());
        delete bl;
        return nullptr;
    }
    // Has to be read before the bar line is deleted.
    const BarLineType t = bl->barLineType();
    delete bl;
    Segment* seg = parent() && parent()->type() == ElementType::SEGMENT ? static_cast<Segment*>(parent()) : nullptr;
    if (!seg || data.control() || isRepeatType(t)) {
        undoChangeProperty(Pid::BARLINE_TYPE, int(t));
        return nullptr;
    }
    for (Element* e : seg->elist()) {
        // Tracks without a bar line are passed over, and those that already have the type get no
        // undo step.
        if (e && e->type() == ElementType::BAR_LINE && static_cast<BarLine*>(e)->barLineType() != t) {
            e->undoChangeProperty(Pid::BARLINE_TYPE, int(t));
        }
    }
    return nullptr;
}

// The span defaults are those of the bar line's staff.
QVariant BarLine::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::BARLINE_TYPE:
        return int(BarLineType::NORMAL);
    case Pid::SPAN:
    case Pid::SPAN_FROM_OFFSET:
    case Pid::SPAN_TO_OFFSET: {
        const Staff* st = staff();
        if (!st) {
            return 0;
        }
        // The bar line and the staff have separate ids for the same three values, so the id is
        // translated before the staff is asked. Without a staff the defaults are 0.
        const Pid sp = id == Pid::SPAN ? Pid::BAR_LINE_SPAN
                       : id == Pid::SPAN_FROM_OFFSET ? Pid::BAR_LINE_SPAN_FROM : Pid::BAR_LINE_SPAN_TO;
        return st->getProperty(sp).toInt();
    }
    default:
        return Element::propertyDefault(id);
    }
}

}  // namespace Cv
