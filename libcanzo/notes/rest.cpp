#include "rest.h"

#include <algorithm>
#include <cmath>

#include <QCoreApplication>
#include <QPainter>
#include <QPen>

#include "accidental.h"
#include "chord.h"
#include "core/canzo.h"
#include "edit/editdata.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "edit/inputstate.h"
#include "model/measure.h"
#include "notedot.h"
#include "model/score.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "note.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "symbols/symbol.h"
#include "tabdurationsymbol.h"
#include "undo/undo.h"
#include "core/utils.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace Cv {

namespace {

const ElementStyle restStyle {
    { Sid::mmRestNumberPos, Pid::MM_REST_NUMBER_POS },
};

}  // namespace

// ---------------------------------------------------------------------------
// construction
// ---------------------------------------------------------------------------

Rest::Rest(Score* s)
    : ChordRest(s)
{
    _beamMode = Beam::Mode::NONE;
    if (s) {
        initElementStyle(&restStyle);
    }
}

Rest::Rest(Score* s, const TDuration& d)
    : Rest(s)
{
    setDurationType(d);
    const Fraction f = d.fraction();
    if (f.denominator() != 0) {
        setTicks(f);
    }
}

Rest::Rest(const Rest& r, bool link)
    : ChordRest(r, link)
{
    if (link) {
        score()->undo(new Link(this, const_cast<Rest*>(&r)));
        setAutoplace(true);
    }
    _gap = r._gap;
    _sym = r._sym;
    _dotline = r._dotline;
    _mmWidth = r._mmWidth;
    _mmRestNumberPos = r._mmRestNumberPos;
    for (NoteDot* dot : r._dots) {
        add(new NoteDot(*dot));
    }
}

Rest::~Rest()
{
    for (NoteDot* d : _dots) {
        delete d;
    }
}

Measure* Rest::measure() const
{
    const Segment* s = segment();
    return s ? s->measure() : nullptr;
}

bool Rest::isMeasureRest() const
{
    return actualDurationType().type() == TDuration::DurationType::V_MEASURE;
}

double Rest::mag() const
{
    double m = staff() ? staff()->mag(this) : 1.0;
    if (isSmall()) {
        m *= score()->styleD(Sid::smallNoteMag);
    }
    return m;
}

// ---------------------------------------------------------------------------
// children
// ---------------------------------------------------------------------------

void Rest::add(Element* e)
{
    e->setParent(this);
    e->setTrack(track());
    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::IMAGE:
        el().push_back(e);
        break;
    case ElementType::NOTE_DOT:
        _dots.push_back(static_cast<NoteDot*>(e));
        break;
    default:
        ChordRest::add(e);
        break;
    }
}

void Rest::remove(Element* e)
{
    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::IMAGE: {
        auto i = std::find(el().begin(), el().end(), e);
        if (i != el().end()) {
            el().erase(i);
        }
        break;
    }
    case ElementType::NOTE_DOT:
        // always the last dot, whichever is named
        if (!_dots.empty()) {
            _dots.pop_back();
        }
        break;
    default:
        ChordRest::remove(e);
        break;
    }
}

void Rest::setTrack(int t)
{
    ChordRest::setTrack(t);
    for (NoteDot* d : _dots) {
        d->setTrack(t);
    }
}

void Rest::localSpatiumChanged(double oldValue, double newValue)
{
    ChordRest::localSpatiumChanged(oldValue, newValue);
    for (NoteDot* d : _dots) {
        d->localSpatiumChanged(oldValue, newValue);
    }
}

void Rest::scanElements(void* data, void (*func)(void*, Element*), bool all)
{
    ChordRest::scanElements(data, func, all);
    for (Element* e : el()) {
        e->scanElements(data, func, all);
    }
    for (NoteDot* d : _dots) {
        d->scanElements(data, func, all);
    }
    if (!_gap) {
        func(data, this);
    }
}

// ---------------------------------------------------------------------------
// dots
// ---------------------------------------------------------------------------

int Rest::getDotline(TDuration::DurationType t)
{
    using DT = TDuration::DurationType;
    switch (t) {
    case DT::V_32ND:
    case DT::V_64TH:
        return -3;
    case DT::V_128TH:
    case DT::V_256TH:
    case DT::V_512TH:
    case DT::V_1024TH:
        return -5;
    default:
        return -1;
    }
}

void Rest::checkDots()
{
    const int n = actualDots() - int(_dots.size());
    for (int i = 0; i < n; ++i) {
        NoteDot* d = new NoteDot(score());
        d->setParent(this);
        d->setVisible(visible());
        score()->undoAddElement(d);
    }
    for (int i = 0; i < -n; ++i) {
        score()->undoRemoveElement(_dots.back());
    }
}

NoteDot* Rest::dot(int n)
{
    checkDots();
    return _dots.at(size_t(n));
}

void Rest::undoChangeDotsVisible(bool v)
{
    for (NoteDot* d : _dots) {
        d->undoChangeProperty(Pid::VISIBLE, v);
    }
}

// ---------------------------------------------------------------------------
// small rests in voices 3 and 4
// ---------------------------------------------------------------------------

bool Rest::accent() const
{
    return voice() >= 2 && isSmall();
}

void Rest::setAccent(bool f)
{
    undoChangeProperty(Pid::SMALL, f);
    if (voice() % 2 == 0 && f) {
        double yOffset = -(bbox().y() + bbox().height());
        if (actualDurationType() >= TDuration(TDuration::DurationType::V_HALF)) {
            yOffset -= staff()->spatium(tick()) * 0.5;
        }
        setPos(ipos().x(), ipos().y() + yOffset);
    }
}

// ---------------------------------------------------------------------------
// texts
// ---------------------------------------------------------------------------

QString Rest::accessibleInfo() const
{
    const QString voice = QCoreApplication::translate("QObject", "Voice: %1").arg(QString::number(track() % 4 + 1));
    return QCoreApplication::translate("QObject", "%1; Duration: %2; %3")
           .arg(Element::accessibleInfo(), durationUserName(), voice);
}

QString Rest::screenReaderInfo() const
{
    const Measure* m = measure();
    QString voice;
    if (m && m->hasVoices(staffIdx())) {
        voice = QCoreApplication::translate("QObject", "Voice: %1").arg(QString::number(track() % 4 + 1));
    }
    return QString("%1 %2 %3").arg(Element::accessibleInfo(), durationUserName(), voice);
}

Element* Rest::nextElement()
{
    return ChordRest::nextElement();
}

Element* Rest::prevElement()
{
    return ChordRest::prevElement();
}

// ---------------------------------------------------------------------------
// properties
// ---------------------------------------------------------------------------

QVariant Rest::getProperty(Pid id) const
{
    switch (id) {
    case Pid::GAP:
        return _gap;
    case Pid::MM_REST_NUMBER_POS:
        return QVariant::fromValue(_mmRestNumberPos);
    default:
        return ChordRest::getProperty(id);
    }
}

bool Rest::setProperty(Pid id, const QVariant& v)
{
    switch (id) {
    case Pid::GAP:
        _gap = v.toBool();
        break;
    case Pid::VISIBLE:
        setVisible(v.toBool());
        break;
    case Pid::OFFSET: {
        score()->addRefresh(canvasBoundingRect());
        setOffset(v.toPointF());
        layout();
        score()->addRefresh(canvasBoundingRect());
        Measure* m = measure();
        if (m && isMeasureRest()) {
            m->triggerLayout();
        }
        break;
    }
    case Pid::MM_REST_NUMBER_POS:
        _mmRestNumberPos = v.value<Spatium>();
        break;
    default:
        return ChordRest::setProperty(id, v);
    }
    triggerLayout();
    return true;
}

QVariant Rest::propertyDefault(Pid id) const
{
    switch (id) {
    case Pid::GAP:
        return false;
    case Pid::MM_REST_NUMBER_POS:
        return score()->styleV(Sid::mmRestNumberPos);
    default:
        return ChordRest::propertyDefault(id);
    }
}

void Rest::resetProperty(Pid id)
{
    setProperty(id, propertyDefault(id));
}

void Rest::reset()
{
    undoChangeProperty(Pid::BEAM_MODE, int(Beam::Mode::NONE));
    ChordRest::reset();
}

void Rest::undoChangeProperty(Pid id, const QVariant& v, PropertyFlags ps)
{
    ChordRest::undoChangeProperty(id, v, ps);
    const Measure* m = measure();
    if (id != Pid::MM_REST_NUMBER_POS || !m || m->mmRestCount() <= 0) {
        return;
    }
    const Measure* first = m->mmRestFirst();
    const Segment* s = first ? first->first(SegmentType::ChordRest) : nullptr;
    Element* e = s ? s->element(track()) : nullptr;
    if (e && e != this && e->type() == ElementType::REST) {
        e->undoChangeProperty(id, v, ps);
    }
}

Sid Rest::getPropertyStyle(Pid id) const
{
    if (id == Pid::MM_REST_NUMBER_POS) {
        return Sid::mmRestNumberPos;
    }
    return ChordRest::getPropertyStyle(id);
}

// ---------------------------------------------------------------------------
// symbol and vertical position
// ---------------------------------------------------------------------------

SymId Rest::getSymbol(TDuration::DurationType type, int line, int lines, int* yoffset) const
{
    using DT = TDuration::DurationType;
    *yoffset = 2;
    auto whole = [&]() {
        *yoffset = 1;
        return (line < -1 || line >= lines - 1) ? SymId::restWholeLegerLine : SymId::restWhole;
    };
    switch (type) {
    case DT::V_LONG:
        return SymId::restLonga;
    case DT::V_BREVE:
        return SymId::restDoubleWhole;
    case DT::V_MEASURE:
        if (ticks() >= Fraction(2, 1)) {
            return SymId::restDoubleWhole;
        }
        return whole();
    case DT::V_WHOLE:
        return whole();
    case DT::V_HALF:
        return (line < -2 || line >= lines - 2) ? SymId::restHalfLegerLine : SymId::restHalf;
    case DT::V_EIGHTH:
        return SymId::rest8th;
    case DT::V_16TH:
        return SymId::rest16th;
    case DT::V_32ND:
        return SymId::rest32nd;
    case DT::V_64TH:
        return SymId::rest64th;
    case DT::V_128TH:
        return SymId::rest128th;
    case DT::V_256TH:
        return SymId::rest256th;
    case DT::V_512TH:
        return SymId::rest512th;
    case DT::V_1024TH:
        return SymId::rest1024th;
    default:
        return SymId::restQuarter;
    }
}

namespace {

// The step offset of a rest alone in its staff.
int singleVoiceOffset(TDuration::DurationType type, int lines)
{
    using DT = TDuration::DurationType;
    int off = (lines == 2 || lines % 2) ? lines - 5 : lines - 4;
    switch (type) {
    case DT::V_HALF:
        if (off % 2) {
            ++off;
        }
        break;
    case DT::V_LONG:
    case DT::V_BREVE:
    case DT::V_WHOLE:
    case DT::V_MEASURE:
        if (off % 2) {
            ++off;
        } else if (lines < 4) {
            off += 2;
        }
        break;
    default:
        break;
    }
    return off;
}

// The step offset of a rest sharing its staff with other voices, before the
// correction for the line count; bound is the nearest note line of the
// voices going the other way.
int multiVoiceOffset(TDuration::DurationType type, bool longMeasure, bool up, int b)
{
    using DT = TDuration::DurationType;
    if (type == DT::V_MEASURE) {
        if (longMeasure) {
            return up ? std::min(b, 3) - 6 : (b > 5 ? b + 1 : 5);
        }
        type = DT::V_WHOLE;
    }
    switch (type) {
    case DT::V_LONG:
        return up ? std::min(b, 5) - 8 : std::max(b, 5);
    case DT::V_BREVE:
        return up ? std::min(b, 3) - 6 : std::max(b, 5);
    case DT::V_WHOLE:
        return up ? std::min(b, 2) - 6 : (b > 6 ? b + 1 : 6);
    case DT::V_HALF:
        return up ? (b < 2 ? b - 7 : -4) : (b <= 5 ? 4 : b);
    case DT::V_QUARTER:
        return up ? std::min(b, 4) - 8 : std::max(b, 3) + 1;
    case DT::V_EIGHTH:
        return up ? std::min(b, 4) - 8 : std::max(b, 4);
    case DT::V_16TH:
        return up ? std::min(b, 4) - 10 : std::max(b, 4);
    case DT::V_32ND:
        return up ? std::min(b, 4) - 10 : std::max(b, 4) + 2;
    case DT::V_64TH:
        return up ? std::min(b, 4) - 12 : std::max(b, 4) + 2;
    case DT::V_128TH:
        return up ? std::min(b, 4) - 12 : std::max(b, 4) + 4;
    case DT::V_256TH:
    case DT::V_512TH:
    case DT::V_1024TH:
        // the shortest rests sit two steps lower, not four
        return up ? std::min(b, 4) - 14 : std::max(b, 4) + 2;
    default:
        return 0;
    }
}

}  // namespace

bool Rest::placedAlone() const
{
    Segment* s = segment();
    Measure* m = measure();
    if (!s || !m || !m->hasVoices(staffIdx(), tick(), actualTicks())) {
        return true;
    }
    const int base = staffIdx() * VOICES;
    // an invisible rest of the same length in voice 2
    if (voice() == 0) {
        const Element* e = s->element(base + 1);
        if (e && e->type() == ElementType::REST && !e->visible() && !static_cast<const Rest*>(e)->isGap()
            && static_cast<const Rest*>(e)->globalTicks() == globalTicks()) {
            return true;
        }
    }
    // slash notation in any voice
    for (int t = base; t < base + VOICES; ++t) {
        const Element* e = s->element(t);
        if (e && e->type() == ElementType::CHORD && static_cast<const Chord*>(e)->slash()) {
            return true;
        }
    }
    // matching rests merged into one
    if (staff() && staff()->mergeMatchingRests()) {
        bool match = false;
        for (int t = base; t < base + VOICES; ++t) {
            if (t == track()) {
                continue;
            }
            const Element* e = s->element(t);
            if (!e) {
                continue;
            }
            if (e->type() != ElementType::REST || static_cast<const Rest*>(e)->globalTicks() != globalTicks()) {
                return false;
            }
            match = true;
        }
        return match;
    }
    return false;
}

int Rest::computeLineOffset(int lines) const
{
    const TDuration::DurationType type = actualDurationType().type();
    if (placedAlone()) {
        return singleVoiceOffset(type, lines);
    }

    const bool up = track() % 2 == 0;
    int b = up ? 10 : -10;
    if (std::abs(offset().y()) <= 1e-12 && autoplace()) {
        const int extra = lines < 5 ? 2 : 0;
        const int base = staffIdx() * VOICES;
        const int tracks[2] = { base + (up ? 1 : 0), base + (up ? 3 : 2) };
        Segment* first = segment();
        Segment* last = first ? first->next() : nullptr;
        if (type == TDuration::DurationType::V_MEASURE && measure()) {
            first = measure()->first();
            last = nullptr;
        }
        for (Segment* s = first; s && s != last; s = s->next()) {
            for (int t : tracks) {
                const Element* e = s->element(t);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                const Chord* c = static_cast<const Chord*>(e);
                const bool tab = c->staff() && c->staff()->isTabStaff(c->tick());
                for (const Note* n : c->notes()) {
                    const int l = (tab ? 2 * n->string() : n->line()) - (lines - 5);
                    const int acc = n->accidentalType() != AccidentalType::NONE ? 1 : 0;
                    if (up && l <= b) {
                        b = l - extra - acc;
                    } else if (!up && l >= b) {
                        b = l + extra + acc;
                    }
                }
            }
        }
    }

    int off = multiVoiceOffset(type, ticks() >= Fraction(2, 1), up, b);
    if (lines == 5) {
        return off;
    }
    off += lines - 5;
    if (lines % 2) {
        return off;
    }
    if (lines == 2 && staff() && staff()->lineDistance(tick()) < 2.0) {
        return off;
    }
    if (lines <= 6) {
        off += off > 0 ? -1 : 1;
    } else {
        off += off > 0 ? 1 : -1;
    }
    return off;
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

bool Rest::inMMRest() const
{
    const Measure* m = measure();
    return m && m->mmRestCount() > 0;
}

void Rest::layout()
{
    if (_gap) {
        return;
    }
    for (Element* e : el()) {
        e->layout();
    }
    if (inMMRest()) {
        // the measure sets the final width through layoutMMRest
        _mmWidth = styleP(Sid::minMMRestWidth) * mag();
        return;
    }
    setPos(0.0, ipos().y());

    const StaffType* tabType = staffType();
    if (tabType && tabType->isTabStaff()) {
        if (tabType->showRests() && tabType->genDurations()) {
            TDuration d = actualDurationType();
            int dots = actualDots();
            if (d.isMeasure() && measure()) {
                d = TDuration(measure()->ticks(), 4, TDuration::DurationType::V_LONG);
                dots = 0;
            }
            if (tabDur()) {
                tabDur()->setDuration(d.type(), dots, tabType);
            } else {
                setTabDur(new TabDurationSymbol(score(), tabType, d.type(), dots));
            }
            tabDur()->setParent(this);
            tabDur()->layout();
            setbbox(tabDur()->bbox());
            setPos(0.0, 0.0);
            return;
        }
        if (tabDur()) {
            delete tabDur();
            setTabDur(nullptr);
        }
    }

    const TDuration::DurationType type = actualDurationType().type();
    _dotline = getDotline(type);

    const StaffType* stt = staff() ? staff()->staffTypeForElement(this) : nullptr;
    const double ld = stt ? stt->lineDistance().val() : 1.0;
    const int lines = stt ? stt->lines() : 5;
    const double sp = spatium();
    const int userLine = offset().y() == 0.0 ? 0 : int(std::lrint(offset().y() / (ld * sp)));
    const int lo = computeLineOffset(lines);
    int yo = 0;
    _sym = getSymbol(type, userLine + lo / 2, lines, &yo);
    setPos(ipos().x(), (yo + lo * 0.5) * ld * sp);
    setbbox(symBbox(_sym));
    clearSameWayVoice(ld * sp);
    layoutDots();
}

// A rest of voice 3 or 4 goes the way of voice 1 or 2, which its placement
// does not look at: where that voice's chord at the rest stands in its
// place, head, stem or flag, the rest moves on that way a space at a time
// until it is clear.
void Rest::clearSameWayVoice(double space)
{
    const Segment* s = segment();
    if (!s || track() % VOICES < 2 || !autoplace() || std::abs(offset().y()) > 1e-12 || placedAlone()) {
        return;
    }
    const Element* e = s->element(track() - 2);
    if (!e || e->type() != ElementType::CHORD || !e->visible()) {
        return;
    }
    const Shape chord = static_cast<const Chord*>(e)->shape().translated(e->pos());
    const bool up = track() % 2 == 0;
    const double gap = 0.25 * space;
    for (int i = 0; i < 12; ++i) {
        const QRectF r = bbox().translated(pos()).adjusted(0.0, -gap, 0.0, gap);
        if (!chord.intersects(r)) {
            return;
        }
        setPos(ipos().x(), ipos().y() + (up ? -space : space));
    }
}

bool Rest::placedAmongVoices() const
{
    if (_gap || !visible() || !autoplace() || std::abs(offset().y()) > 1e-12 || inMMRest()) {
        return false;
    }
    const StaffType* st = staffType();
    return !(st && st->isTabStaff()) && !placedAlone();
}

void Rest::layoutDots()
{
    checkDots();
    double x = symWidth(_sym) + styleP(Sid::dotNoteDistance) * mag();
    const double dx = styleP(Sid::dotDotDistance) * mag();
    const double y = _dotline * spatium() * 0.5;
    for (NoteDot* d : _dots) {
        d->layout();
        d->setPos(x, y);
        x += dx;
    }
}

// ---------------------------------------------------------------------------
// multimeasure rests
// ---------------------------------------------------------------------------

std::vector<SymId> Rest::mmRestNumberSymbols() const
{
    const Measure* m = measure();
    return toTimeSigString(QString("%1").arg(m ? m->mmRestCount() : 0));
}

QPointF Rest::mmRestNumberPosition(const QRectF& box) const
{
    const double staffHeight = staff() ? staff()->height() : 0.0;
    return QPointF((_mmWidth - box.width()) * 0.5, _mmRestNumberPos.val() * spatium() - staffHeight * 0.5);
}

void Rest::layoutMMRest(double width)
{
    _mmWidth = width;
    const double sp = spatium();
    setbbox(QRectF(0.0, -sp, width, 2.0 * sp) | mmRestNumberRect());
}

QRectF Rest::mmRestNumberRect() const
{
    const QRectF box = symBbox(mmRestNumberSymbols());
    return box.translated(mmRestNumberPosition(box));
}

// ---------------------------------------------------------------------------
// drawing
// ---------------------------------------------------------------------------

void Rest::draw(QPainter* painter) const
{
    const StaffType* stt = staff() ? staff()->staffTypeForElement(this) : nullptr;
    if (stt && stt->isTabStaff() && (!stt->showRests() || stt->genDurations()) && !inMMRest()) {
        return;
    }
    if (generated()) {
        return;
    }
    painter->setPen(curColor());
    if (inMMRest()) {
        if (track() % VOICES) {
            return;
        }
        const double sp = spatium();
        const std::vector<SymId> digits = mmRestNumberSymbols();
        const QRectF box = symBbox(digits);
        const QPointF np = mmRestNumberPosition(box);
        drawSymbols(digits, painter, np);

        const double w = 0.7 * sp;
        const double x1 = w * 0.5;
        const double x2 = _mmWidth - w * 0.5;
        QPen pen(painter->pen());
        pen.setCapStyle(Qt::FlatCap);
        pen.setWidthF(w);
        painter->setPen(pen);
        const double y = np.y();
        const double h = box.height();
        if (y + h * 0.5 > -w * 0.5 && w * 0.5 > y - h * 0.5) {
            // the number crosses the bar: leave a gap for it
            const double mid = (x1 + x2) * 0.5;
            const double gap = sp + box.width() * 0.5;
            painter->drawLine(QLineF(x1, 0.0, mid - gap, 0.0));
            painter->drawLine(QLineF(mid + gap, 0.0, x2, 0.0));
        } else {
            painter->drawLine(QLineF(x1, 0.0, x2, 0.0));
        }
        pen.setWidthF(0.2 * sp);
        painter->setPen(pen);
        painter->drawLine(QLineF(0.0, -sp, 0.0, sp));
        painter->drawLine(QLineF(_mmWidth, -sp, _mmWidth, sp));
        return;
    }
    drawSymbol(_sym, painter);
}

// ---------------------------------------------------------------------------
// offset and dragging
// ---------------------------------------------------------------------------

void Rest::setOffset(const QPointF& o)
{
    const long line = std::lrint(o.y() / spatium());
    if (_sym == SymId::restWhole && (line < -1 || line > 2)) {
        _sym = SymId::restWholeLegerLine;
    } else if (_sym == SymId::restWholeLegerLine && line >= -1 && line <= 3) {
        _sym = SymId::restWhole;
    } else if (_sym == SymId::restHalf && (line < -2 || line > 2)) {
        _sym = SymId::restHalfLegerLine;
    } else if (_sym == SymId::restHalfLegerLine && line >= -2 && line <= 2) {
        _sym = SymId::restHalf;
    }
    Element::setOffset(o);
}

QRectF Rest::drag(EditData& ed)
{
    if (isMeasureRest() && measure()) {
        return QRectF();
    }
    const QRectF old = canvasBoundingRect();
    // each rest is held within five of its own spaces sideways
    const double range = 5.0 * spatium();
    const double dx = std::max(-range, std::min(range, ed.delta.x()));
    setOffset(QPointF(dx, ed.delta.y()));
    layout();
    score()->rebuildBspTree();
    return old | canvasBoundingRect();
}

void Rest::editDrag(EditData& ed)
{
    Segment* seg = segment();
    if ((ed.modifiers & Qt::ShiftModifier) && seg) {
        const double sp = spatium();
        const Spatium ls = seg->getProperty(Pid::LEADING_SPACE).value<Spatium>();
        seg->undoChangeProperty(Pid::LEADING_SPACE, QVariant::fromValue(Spatium(ls.val() + ed.delta.x() / sp)));
    } else {
        setOffset(offset() + ed.evtDelta);
    }
    triggerLayout();
}

// ---------------------------------------------------------------------------
// shape and vertical queries
// ---------------------------------------------------------------------------

Shape Rest::shape() const
{
    Shape shape;
    if (!_gap) {
        shape.add(ChordRest::shape());
        if (inMMRest()) {
            const double sp = spatium();
            shape.add(QRectF(0.0, -sp, _mmWidth, 2.0 * sp));
            shape.add(mmRestNumberRect());
        } else {
            shape.add(bbox());
        }
        for (const NoteDot* d : _dots) {
            shape.add(symBbox(SymId::augmentationDot).translated(d->pos()));
        }
    }
    for (const Element* e : el()) {
        if (e->visible() && e->autoplace()) {
            shape.add(e->shape().translated(e->pos()));
        }
    }
    return shape;
}

double Rest::upPos() const
{
    return symBbox(_sym).y();
}

double Rest::downPos() const
{
    return symBbox(_sym).y() + symHeight(_sym);
}

int Rest::upLine() const
{
    const double sp = spatium();
    return int(std::lrint((pos().y() + bbox().y() + sp) * 2.0 / sp));
}

int Rest::downLine() const
{
    return upLine();
}

QPointF Rest::stemPos() const
{
    return pagePos();
}

double Rest::stemPosX() const
{
    return up() ? bbox().right() : bbox().left();
}

QPointF Rest::stemPosBeam() const
{
    QPointF p(pagePos());
    const double sp = spatium();
    p.ry() += up() ? bbox().top() + 1.5 * sp : bbox().bottom() - 1.5 * sp;
    return p;
}

double Rest::rightEdge() const
{
    return x() + width();
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

void Rest::write(XmlWriter& xml) const
{
    if (_gap) {
        return;
    }
    writeBeam(xml);
    xml.stag(this);
    writeProperties(xml);
    writeProperty(xml, Pid::MM_REST_NUMBER_POS);
    for (const Element* e : el()) {
        e->write(xml);
    }
    // dots are written only when one of them differs from the default dot
    bool writeDots = false;
    for (const NoteDot* d : _dots) {
        if (!d->offset().isNull() || !d->visible() || d->color() != QColor(Qt::black)
            || d->visible() != visible()) {
            writeDots = true;
            break;
        }
    }
    if (writeDots) {
        for (const NoteDot* d : _dots) {
            d->write(xml);
        }
    }
    xml.etag();
}

void Rest::read(XmlReader& e)
{
    while (e.readNextStartElement()) {
        const QStringRef tag(e.name());
        if (tag == "Symbol") {
            Symbol* s = new Symbol(score());
            s->setTrack(track());
            s->read(e);
            add(s);
        } else if (tag == "Image") {
            if (Canzo::noImages) {
                e.skipCurrentElement();
            } else {
                Image* image = new Image(score());
                image->setTrack(track());
                image->read(e);
                add(image);
            }
        } else if (tag == "NoteDot") {
            NoteDot* dot = new NoteDot(score());
            dot->read(e);
            add(dot);
        } else if (readStyledProperty(e, tag)) {
        } else if (!readProperties(e)) {
            e.unknown();
        }
    }
}

// ---------------------------------------------------------------------------
// drops
// ---------------------------------------------------------------------------

bool Rest::acceptDrop(EditData& data) const
{
    const Element* e = data.dropElement;
    switch (e->type()) {
    case ElementType::ICON: {
        const int t = static_cast<const Icon*>(e)->iconType();
        return t >= 8 && t <= 13;   // the beam-mode icons
    }
    case ElementType::CLEF:
    case ElementType::KEY_SIG:
    case ElementType::TIME_SIG:
    case ElementType::FERMATA:
    case ElementType::BAR_LINE:
    case ElementType::NOTE:
    case ElementType::BREATH:
    case ElementType::DYNAMIC:
    case ElementType::TEMPO:
    case ElementType::STAFF_TEXT:
    case ElementType::SYSTEM_TEXT:
    case ElementType::REHEARSAL_MARK:
    case ElementType::INSTRUMENT_CHANGE:
    case ElementType::HARMONY:
    case ElementType::FRET_DIAGRAM:
    case ElementType::TREMOLO_BAR:
    case ElementType::STAFF_STATE:
    case ElementType::HAIRPIN:
    case ElementType::CHORD:
    case ElementType::SYMBOL:
    case ElementType::IMAGE:
        return true;
    case ElementType::REPEAT_MEASURE:
        return isMeasureRest();
    default:
        return false;
    }
}

Element* Rest::drop(EditData& data)
{
    Element* e = data.dropElement;
    switch (e->type()) {
    case ElementType::SYMBOL:
    case ElementType::IMAGE:
        e->setParent(this);
        score()->undoAddElement(e);
        return e;
    case ElementType::REPEAT_MEASURE:
        delete e;
        if (isMeasureRest()) {
            if (Measure* m = measure()) {
                m->cmdInsertRepeatMeasure(staffIdx());
            }
        }
        return nullptr;
    case ElementType::ARTICULATION:
        delete e;
        return nullptr;
    case ElementType::CHORD: {
        Chord* c = static_cast<Chord*>(e);
        const Fraction len = score()->inputState().duration().ticks();
        Note* n = c->upNote();
        if (len > Fraction(0, 1) && n) {
            NoteVal nval;
            nval.pitch = n->pitch();
            nval.headGroup = n->headGroup();
            Segment* s = score()->setNoteRest(segment(), track(), nval, len, c->stemDirection());
            if (s && s->element(track())) {
                score()->nextInputPos(static_cast<ChordRest*>(s->element(track())), false);
            }
        }
        delete e;
        return nullptr;
    }
    default:
        return ChordRest::drop(data);
    }
}

}  // namespace Cv
