// The drum view. Octave o of the pitch layout runs from y = 975 - 91(o + 1)
// to 975 - 91o; within it each pitch class owns a band counted from the
// octave's bottom edge, as a keyboard's keys are wide. Diamonds ignore the
// view's transform, so the zoom spreads them without changing their size.

#include "drumview.h"

#include <algorithm>

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QWheelEvent>

#include "core/canzo.h"
#include "notes/chord.h"
#include "drumitem.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/score.h"
#include "model/segment.h"
#include "signatures/sigevent.h"
#include "model/staff.h"

namespace Cv {

namespace {

// The highest unit, counted from its octave's bottom edge, of each pitch
// class's band, and the offset of its top below which its diamonds sit.
constexpr int bandTop[12] = { 9, 16, 22, 29, 38, 48, 55, 61, 68, 74, 81, 90 };
constexpr int topOffset[12] = { 12, 19, 25, 32, 38, 51, 58, 64, 71, 77, 84, 90 };
constexpr int octaveHeight = 91;

const QColor drumBackground(113, 141, 190);

}  // namespace

DrumView::DrumView(QWidget* parent)
    : QGraphicsView(parent)
{
    setScene(new QGraphicsScene(this));
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    // Tracking delivers moves with no button held, so the pitch and position under the pointer are
    // reported outside a drag too.
    setMouseTracking(true);
    viewport()->setMouseTracking(true);
    setDragMode(QGraphicsView::RubberBandDrag);
    setRubberBandSelectionMode(Qt::IntersectsItemBoundingRect);
    // a layout shorter than the view stays at the top, where the keyboard draws it
    setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // the grid starts where the ruler above it does
    setFrameStyle(QFrame::NoFrame);
}

// Splits the distance from the bottom edge into an octave and a unit from 0 to 90. For y = 520 it
// is 455: octave 5, unit 0, pitch 60. At y = 0 it is 975: octave 10, unit 65, which would be pitch
// 128 and so gives -1.
int DrumView::y2pitch(int y)
{
    const int d = layoutHeight - y;
    if (d < 0) {
        return -1;
    }
    const int unit = d % octaveHeight;
    int pitchClass = 0;
    while (bandTop[pitchClass] < unit) {
        ++pitchClass;
    }
    const int pitch = pitchClass + 12 * (d / octaveHeight);
    return pitch < 128 ? pitch : -1;
}

// The pitch must not be negative, as it indexes the table. The result is not a y to feed back into
// y2pitch: pitch 60 gives 975 - 455 - 12 = 508, which reads as 61, while 511, where the diamond
// sits, reads as 60.
int DrumView::pitch2y(int pitch)
{
    return std::max(0, layoutHeight - octaveHeight * (pitch / 12) - topOffset[pitch % 12]);
}

// At step 3, s is 5: bars 7 to 12 start from 5 - 1 = 4 and run up to the limit 15, giving 4, 9,
// 14. From bar 0 the first stride is one shorter: 0, 4, 9.
QVector<int> DrumView::visitedBars(int firstVisible, int lastVisible, int magStep)
{
    static const int barSteps[] = { 1, 1, 2, 5, 10, 20, 50 };
    const int s = barSteps[std::min(6, std::max(0, magStep))];
    int bar = firstVisible - firstVisible % s;
    if (bar != 0 && s > 1) {
        bar -= 1;
    }
    const int last = (lastVisible + s - 1) / s * s;
    QVector<int> bars;
    while (bar <= last) {
        bars.append(bar);
        bar = bar == 0 && s > 1 ? s - 1 : bar + s;
    }
    return bars;
}

// Rebuilds the whole scene, so earlier pointers to its items are dead afterwards. The locators are
// kept by pointer and read again by moveLocator: the array needs three entries and must outlive
// its use here.
void DrumView::setStaff(Staff* staff, Pos* locators)
{
    static const QColor locatorColors[3] = { Qt::red, Qt::blue, Qt::blue };
    _staff = staff;
    _locators = locators;
    Score* score = staff ? staff->score() : nullptr;
    if (score) {
        _cursor.setContext(score->tempomap(), score->sigmap());
    }

    // Removing selected items would otherwise emit selectionChanged in the middle of the rebuild.
    // The former state is put back afterwards, so a caller's own block survives.
    const bool blocked = scene()->blockSignals(true);
    // This deletes the old locator lines too; the loop below replaces all three pointers before
    // moveLocator uses them.
    scene()->clear();
    for (int i = 0; i < 3; ++i) {
        // The line ignores the zoom, so its length is in pixels: 4875 exceeds the layout's height
        // even at the largest vertical wheel zoom, about 3.3 times 975.
        auto line = new QGraphicsLineItem(0.0, 0.0, 0.0, 4875.0);
        line->setPen(QPen(locatorColors[i], 2));
        // the play line over the loop's lines
        line->setZValue(i == 0 ? 1003 : 1000 + i);
        line->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        scene()->addItem(line);
        _locatorLines[i] = line;
    }
    if (score) {
        // A staff has four consecutive tracks: index 2 covers 8 to 11.
        const int firstTrack = staff->idx() * 4;
        for (Segment* s = score->firstSegment(SegmentType::All); s; s = s->next1()) {
            for (int track = firstTrack; track < firstTrack + 4; ++track) {
                Element* e = s->element(track);
                if (!e || e->type() != ElementType::CHORD) {
                    continue;
                }
                for (Note* note : static_cast<Chord*>(e)->notes()) {
                    // A tied chain gets one diamond, at its first note.
                    if (!note->tieBack()) {
                        scene()->addItem(new DrumItem(note));
                    }
                }
            }
        }
    }
    scene()->blockSignals(blocked);

    Measure* last = score ? score->lastMeasure() : nullptr;
    _ticks = last ? last->endTick().ticks() : 0;
    // The 960 are the left margin and an equal one after the end: 7680 ticks give a width of 8640,
    // with the music between 480 and 8160.
    scene()->setSceneRect(0.0, 0.0, _ticks + 960, layoutHeight);
    for (int i = 0; i < 3; ++i) {
        moveLocator(i);
    }

    QRectF selected;
    for (QGraphicsItem* item : scene()->selectedItems()) {
        if (item->data(0).value<void*>()) {
            selected |= item->sceneBoundingRect();
        }
    }
    if (!selected.isNull()) {
        centerOn(selected.center());
    } else {
        showFirstNotes();
    }
}

// At zoom 0.5 a viewport 800 pixels wide shows 1600 units, and the margin is 50 / 0.5 = 100. Notes
// less than 1400 units after the first decide the vertical middle; centring on first + 700 puts
// the left edge at first - 100.
void DrumView::showFirstNotes()
{
    const QList<DrumItem*> items = diamonds();
    if (items.isEmpty()) {
        centerOn(QPointF(0.0, 0.0));
        return;
    }
    // The list is in stacking order, not time order, so the earliest note has to be searched for.
    qreal first = items.front()->x();
    for (DrumItem* d : items) {
        first = std::min(first, d->x());
    }
    // the first note near the left edge, the rows of the notes of the
    // first screenful in the middle
    const QRectF visible = mapToScene(viewport()->rect()).boundingRect();
    const qreal margin = std::min(visible.width() / 4, 50.0 / std::max(0.001, transform().m11()));
    qreal top = layoutHeight;
    qreal bottom = 0.0;
    for (DrumItem* d : items) {
        if (d->x() < first + visible.width() - 2 * margin) {
            top = std::min(top, d->y());
            bottom = std::max(bottom, d->y());
        }
    }
    centerOn(QPointF(first - margin + visible.width() / 2, (top + bottom) / 2));
}

void DrumView::moveLocator(int i)
{
    QGraphicsLineItem* line = _locatorLines[i];
    if (!line) {
        return;
    }
    const Pos* l = _locators ? &_locators[i] : nullptr;
    if (l && l->valid() && l->tempoMap() && l->timeSigMap()) {
        line->setPos(pos2pix(*l), 0.0);
        line->setVisible(true);
    } else {
        line->setVisible(false);
    }
}

void DrumView::ensureVisible(int tick)
{
    // Taking the height of the viewport's middle lets the view follow a tick sideways while the
    // rows stay where they are.
    const qreal y = mapToScene(QPoint(0, viewport()->height() / 2)).y();
    QGraphicsView::ensureVisible(QRectF(tick + 480, y, 240.0, 1.0), 50, 50);
}

Pos DrumView::pix2pos(int x) const
{
    if (!_staff) {
        return Pos();
    }
    Score* score = _staff->score();
    // The left margin counts as tick 0: x = 300 and x = 480 both give 0, and 1440 gives 960.
    return Pos(score->tempomap(), score->sigmap(), unsigned(std::max(0, x - 480)), TType::TICKS);
}

int DrumView::pos2pix(const Pos& pos) const
{
    return int(_timeType == TType::FRAMES ? pos.frame() : pos.tick()) + 480;
}

QList<DrumItem*> DrumView::diamonds() const
{
    QList<DrumItem*> l;
    for (QGraphicsItem* item : scene()->items(Qt::AscendingOrder)) {
        // The locator lines share the scene but are given no data; a pointer under key 0 marks the
        // items that may be cast to DrumItem.
        if (item->data(0).value<void*>()) {
            l.append(static_cast<DrumItem*>(item));
        }
    }
    return l;
}

QList<DrumItem*> DrumView::selectedItems() const
{
    QList<DrumItem*> l;
    for (QGraphicsItem* item : scene()->selectedItems()) {
        if (item->data(0).value<void*>()) {
            l.append(static_cast<DrumItem*>(item));
        }
    }
    return l;
}

// Works in whole bars, so lines may fall outside x1 to x2. Above step 0 there are bar lines alone,
// at 0 one line a beat, and below it 2 to the power of -step lines a beat: 8 at step -3.
QVector<DrumView::GridLine> DrumView::gridLines(qreal x1, qreal x2) const
{
    QVector<GridLine> lines;
    if (!_staff) {
        return lines;
    }
    Score* score = _staff->score();
    TempoMap* tempo = score->tempomap();
    TimeSigMap* sig = score->sigmap();
    int firstBar = 0;
    int lastBar = 0;
    int beat = 0;
    int tick = 0;
    pix2pos(int(x1)).mbt(&firstBar, &beat, &tick);
    pix2pos(int(x2)).mbt(&lastBar, &beat, &tick);
    for (int bar : visitedBars(firstBar, lastBar, _magStep)) {
        const Pos start(tempo, sig, bar, 0, 0);
        if (_magStep > 0) {
            lines.append({ pos2pix(start), true });
            continue;
        }
        const TimeSigFrac ts = start.timesig().timesig();
        const int beats = std::max(1, ts.numerator());
        const int n = _magStep == 0 ? 1 : 1 << -_magStep;
        const int beatTicks = 4 * Canzo::division / std::max(1, ts.denominator());
        for (int b = 0; b < beats; ++b) {
            const int x = pos2pix(Pos(tempo, sig, bar, b, 0));
            for (int i = 0; i < n; ++i) {
                // Multiplying before dividing keeps rounding from adding up: 60 ticks in 8 parts
                // fall at 0, 7, 15, 22, not 0, 7, 14, 21.
                lines.append({ x + i * beatTicks / n, b == 0 && i == 0 });
            }
        }
    }
    return lines;
}

void DrumView::drawBackground(QPainter* p, const QRectF& r)
{
    if (!_staff) {
        return;
    }
    p->fillRect(r, drumBackground);
    const QColor outside = drumBackground.darker(150);
    if (r.left() < 480) {
        p->fillRect(QRectF(r.left(), r.top(), 480 - r.left(), r.height()) & r, outside);
    }
    const qreal end = _ticks + 480;
    if (r.right() > end) {
        p->fillRect(QRectF(end, r.top(), r.right() - end, r.height()) & r, outside);
    }
    // cosmetic pens: one pixel at every zoom
    QPen light(Qt::lightGray, 0);
    QPen grey(Qt::gray, 0);
    // 75 rows of 13 units fill the 975, and seven rows make an octave. Row 5 lies at y = 65 = 975
    // - 10 * 91, so the light lines are the octave boundaries.
    for (int k = 0; k < 75; ++k) {
        const qreal y = 13 * k;
        if (y < r.top() || y > r.bottom()) {
            continue;
        }
        p->setPen(k % 7 == 5 ? light : grey);
        p->drawLine(QLineF(r.left(), y, r.right(), y));
    }
    for (const GridLine& l : gridLines(r.left(), r.right())) {
        p->setPen(l.bar ? light : grey);
        p->drawLine(QLineF(l.x, r.top(), l.x, r.bottom()));
    }
}

void DrumView::setMagStep(double xmag)
{
    static const struct {
        int above;
        int step;
    } steps[] = { { 4000, -5 }, { 2000, -4 }, { 1000, -3 }, { 500, -2 }, { 128, -1 },
                  { 64, 0 },    { 32, 1 },    { 16, 2 },    { 8, 3 },    { 4, 4 },    { 2, 5 } };
    // c is the width in pixels of 1920 ticks, and the first threshold it exceeds wins. Zoom 1.0
    // gives 1920, above 1000, hence step -3; zoom 0.01 gives 19, above 16, hence step 2.
    const int c = int(xmag * 1920);
    _magStep = 6;
    for (const auto& s : steps) {
        if (c > s.above) {
            _magStep = s.step;
            break;
        }
    }
}

void DrumView::wheelEvent(QWheelEvent* event)
{
    const int steps = event->angleDelta().y() / 120;
    const Qt::KeyboardModifiers mods = event->modifiers();
    if (mods == Qt::NoModifier) {
        QGraphicsView::wheelEvent(event);
        return;
    }
    event->accept();
    if (mods == Qt::ShiftModifier) {
        // The vertical delta is passed on as a horizontal one with Shift removed, so the base
        // class scrolls sideways.
        QWheelEvent horizontal(event->position(), event->globalPosition(), QPoint(),
                               QPoint(event->angleDelta().y(), 0), event->buttons(), Qt::NoModifier,
                               event->phase(), event->inverted());
        QGraphicsView::wheelEvent(&horizontal);
        return;
    }
    const bool vertical = mods == (Qt::ControlModifier | Qt::ShiftModifier);
    if (mods != Qt::ControlModifier && !vertical) {
        return;
    }
    const double high = vertical ? 3.0 : 10.0;
    const double low = vertical ? 0.4 : 0.001;
    auto mag = [this, vertical]() { return vertical ? transform().m22() : transform().m11(); };
    // The limit is tested before the first step and after each one, so a single step may pass it:
    // from 1.0, twelve vertical notches reach about 3.14 and a thirteenth does nothing.
    if (steps > 0 && !(mag() > high)) {
        for (int i = 0; i < steps; ++i) {
            scale(vertical ? 1.0 : 1.1, vertical ? 1.1 : 1.0);
            if (mag() > high) {
                break;
            }
        }
    } else if (steps < 0 && !(mag() < low)) {
        for (int i = 0; i < -steps; ++i) {
            scale(vertical ? 1.0 : 0.9, vertical ? 0.9 : 1.0);
            if (mag() < low) {
                break;
            }
        }
    }
    emit magChanged(transform().m11(), transform().m22());
    if (vertical) {
        return;
    }
    setMagStep(transform().m11());
    const int x = mapFromScene(QPointF(0.0, 0.0)).x();
    // Reports the layout's left edge when it lies inside the view: an edge 30 pixels in is sent as
    // -30.
    if (x >= 0) {
        emit xposChanged(-x);
    }
}

void DrumView::resizeEvent(QResizeEvent* event)
{
    QGraphicsView::resizeEvent(event);
    // a layout narrower than the view is centred in it: the ruler counts
    // from where the view shows the layout's left edge
    emit xposChanged(-mapFromScene(QPointF(0.0, 0.0)).x());
}

void DrumView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF p = mapToScene(event->pos());
    emit pitchChanged(y2pitch(qRound(p.y())));
    const int tick = qRound(p.x()) - 480;
    if (tick < 0) {
        // Left of tick 0 the cursor has no position, but it keeps its maps so that a later setTick
        // can still convert.
        _cursor = Pos(_cursor.tempoMap(), _cursor.timeSigMap());
    } else {
        _cursor.setTick(unsigned(tick));
    }
    emit posChanged(_cursor);
    QGraphicsView::mouseMoveEvent(event);
}

void DrumView::leaveEvent(QEvent* event)
{
    // Sends the same -1 that y2pitch gives outside the layout, so listeners need one case for no
    // pitch.
    emit pitchChanged(-1);
    _cursor = Pos(_cursor.tempoMap(), _cursor.timeSigMap());
    emit posChanged(_cursor);
    QGraphicsView::leaveEvent(event);
}

}  // namespace Cv
