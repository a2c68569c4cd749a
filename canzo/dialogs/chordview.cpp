// The play-event editor. Scene x is the time position plus 50 (0 to 1000
// thousandths of the note's length, a margin on either side); scene y runs
// in rows of 13 units, pitch 127 in the top row. A bar (ChordItem) stands
// for one event of one note, its rectangle as long as the event and 6
// units high in the middle of its row; the current bar carries two
// handles (GripItem) that ignore the view's scale. Bars refer to their
// events by position in the note's list, so appending and removing events
// never leaves a bar pointing at memory the list has moved.

#include "chordview.h"

#include <algorithm>
#include <cmath>

#include <QAction>
#include <QApplication>
#include <QGraphicsLineItem>
#include <QGraphicsSceneMouseEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "core/canzo.h"
#include "notes/chord.h"
#include "chorditem.h"
#include "gripitem.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "model/score.h"
#include "shortcut.h"

namespace Cv {

namespace {

// A bar is set 3 units below the top of its row and so covers units 3 to 9 of the 13.
constexpr int chordViewRowHeight = 13;
constexpr int chordViewBarHeight = 6;
constexpr int chordViewPitches = 128;

// The bars of one note's events after the removed position move up one place.
void renumberBarsAfter(QGraphicsScene* scene, const Note* note, int removed)
{
    // The scene also holds the grips and the locator, which the cast filters out. With four events
    // and number 1 removed, bars 2 and 3 become 1 and 2; the removed bar itself keeps its number.
    for (QGraphicsItem* i : scene->items()) {
        auto* bar = qgraphicsitem_cast<ChordItem*>(i);
        if (bar && bar->note() == note && bar->eventIndex() > removed) {
            bar->setEventIndex(bar->eventIndex() - 1);
        }
    }
}

}  // namespace

//---------------------------------------------------------
//   ChordItem
//---------------------------------------------------------

ChordItem::ChordItem(ChordView* view, Note* note, int eventIndex)
    : QGraphicsRectItem(), _view(view), _note(note), _eventIndex(eventIndex)
{
    setFlags(ItemIsMovable | ItemIsSelectable);
    // The note pointer under key 0 also marks the item as a bar: setChord uses it to leave other
    // items out when it looks for the selected bars.
    setData(0, QVariant::fromValue(static_cast<void*>(note)));
    updateGeometry();
    // A bar takes over the selection of its note. It is not in a scene yet, so this sends no
    // selectionChanged.
    setSelected(note->selected());
}

// Looks the event up anew on each call and returns null when the index is out of range. The
// pointer leads into the note's list, so do not keep it across adding or erasing events.
NoteEvent* ChordItem::event() const
{
    NoteEventList& events = _note->playEvents();
    return _eventIndex >= 0 && _eventIndex < int(events.size()) ? &events[size_t(_eventIndex)] : nullptr;
}

void ChordItem::setCurrent(bool v)
{
    _current = v;
    update();
}

void ChordItem::updateGeometry()
{
    const NoteEvent* e = event();
    if (!e) {
        return;
    }
    // An event's pitch is an offset from its note's. For a note of pitch 60 and an event with
    // offset 4 and on-time 250, the bar goes to x 300 and y (127 - 64) * 13 + 3 = 822.
    setRect(0, 0, e->len(), chordViewBarHeight);
    setPos(ChordView::pos2pix(e->ontime()), ChordView::pitch2y(_note->pitch() + e->pitch()) + 3);
}

void ChordItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(pen());
    // Yellow marks the current bar, blue the other bars of the current note, gray the rest. The
    // current note is read while painting, so a change of note needs the whole scene painted
    // again; setCurItem sees to that.
    QColor c = Qt::gray;
    if (_current) {
        c = Qt::yellow;
    } else if (_note == _view->currentNote()) {
        c = Qt::blue;
    }
    painter->setBrush(c);
    painter->drawRect(rect());
}

void ChordItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    // up and down only: the default move would take the bar sideways
    NoteEvent* e = this->event();
    if (!e) {
        return;
    }
    // Dragging beyond the grid stops at pitch 0 or 127. The bar snaps to the row under the
    // pointer, and the event stores the distance to the note: row 64 for a note of pitch 60 gives
    // 4.
    const int pitch = qBound(0, ChordView::y2pitch(int(event->scenePos().y())), chordViewPitches - 1);
    setPos(x(), ChordView::pitch2y(pitch) + 3);
    e->setPitch(pitch - _note->pitch());
}

//---------------------------------------------------------
//   GripItem
//---------------------------------------------------------

GripItem::GripItem(int part, ChordView* view) : QGraphicsRectItem(), _part(part), _view(view)
{
    setFlags(ItemIsMovable | ItemIsSelectable | ItemIsFocusable | ItemIgnoresTransformations);
    // The square is centred on the item's origin, so the grip's position is exactly the edge of
    // the event it stands for.
    setRect(-7, -7, 14, 14);
}

void GripItem::paint(QPainter* painter, const QStyleOptionGraphicsItem*, QWidget*)
{
    painter->setPen(QPen(Canzo::defaultColor, 2));
    painter->setBrush(isSelected() ? QBrush(Qt::blue) : QBrush(Qt::NoBrush));
    painter->drawRect(rect());
}

void GripItem::mouseMoveEvent(QGraphicsSceneMouseEvent* event)
{
    NoteEvent* e = _event ? _event->event() : nullptr;
    if (!e) {
        return;
    }
    // the event stays within the time range and at least one thousandth long
    const int range = _view->timeRange();
    const double x = event->scenePos().x();
    // Part 1 is the end grip and changes the length; the other one moves the start. With a range
    // of 1000 and an on-time of 400, pulling the end to x 1200 asks for 750 but gets 600.
    if (_part == 1) {
        const int len = std::max(1, std::min(int(x - _event->x()), range - e->ontime()));
        e->setLen(len);
    } else {
        // The end is read before anything is changed, so it stays put while the start moves. For
        // an event from 400 to 600, a pointer at x 700 means position 650, which is cut to 599 and
        // leaves a length of 1.
        const int end = e->offtime();
        const int on = std::max(0, std::min(int(ChordView::pix2pos(int(x))), end - 1));
        e->setLen(std::max(1, end - on));
        e->setOntime(on);
    }
    // The bar is moved first. The grips are its children, so their positions count from its left
    // edge: 0 for the start and the length for the end.
    _event->updateGeometry();
    _view->startGrip()->setPos(0, pos().y());
    _view->endGrip()->setPos(e->len(), pos().y());
    _event->update();
}

//---------------------------------------------------------
//   ChordView
//---------------------------------------------------------

ChordView::ChordView(QWidget* parent) : QGraphicsView(parent), _scene(new QGraphicsScene(this))
{
    setScene(_scene);
    setTransformationAnchor(QGraphicsView::AnchorUnderMouse);
    setResizeAnchor(QGraphicsView::AnchorUnderMouse);
    setRubberBandSelectionMode(Qt::IntersectsItemBoundingRect);
    setDragMode(QGraphicsView::RubberBandDrag);
    // Time is stretched six times and pitch is not, so the 1100 units of the scene's width take
    // 6600 pixels at first.
    setTransform(QTransform::fromScale(6.0, 1.0));
    if (QAction* a = getAction("delete")) {
        addAction(a);
        connect(a, &QAction::triggered, this, &ChordView::deleteItem);
    }
    connect(_scene, &QGraphicsScene::selectionChanged, this, &ChordView::selectionChanged);
}

ChordView::~ChordView()
{
    // the bars go with the scene; nothing is to follow their selection then
    _scene->blockSignals(true);
}

// Integer division maps a whole row to one pitch: y 819 to 831 gives 64. The result is not limited
// to the 128 pitches, as y 1664 gives -1, so code that stores it has to check or clamp it.
int ChordView::y2pitch(int y)
{
    return 127 - y / chordViewRowHeight;
}

// Gives the top edge of the pitch's row, so y2pitch turns the result back into the same pitch.
int ChordView::pitch2y(int pitch)
{
    return (127 - pitch) * chordViewRowHeight;
}

// The 50 units are the left margin. pix2pos is the exact inverse, and neither limits its result to
// the time range.
int ChordView::pos2pix(int pos)
{
    return pos + 50;
}

int ChordView::pix2pos(int x)
{
    return x - 50;
}

// The event must already be in the note's list, because the new bar reads its length and place
// from there at once. The scene owns the bar afterwards.
ChordItem* ChordView::addBar(Note* note, int i)
{
    auto* bar = new ChordItem(this, note, i);
    _scene->addItem(bar);
    return bar;
}

void ChordView::setChord(Chord* chord)
{
    _chord = chord;
    _locatorPos = 0;
    ChordItem* firstBar = nullptr;
    {
        // clear() deletes the old grips while _startGrip and _endGrip still point to them. With
        // the signals blocked, no selection change can reach setCurItem before the new grips are
        // in place.
        const QSignalBlocker blocker(_scene);
        _curItem = nullptr;
        _curNote = nullptr;
        _scene->clear();
        _locator = new QGraphicsLineItem(0, 0, 0, 8255);
        _locator->setPen(QPen(Qt::red, 2));
        _locator->setZValue(1000);
        _locator->setFlag(QGraphicsItem::ItemIgnoresTransformations);
        _scene->addItem(_locator);
        if (chord) {
            for (Note* n : chord->notes()) {
                // The first selected note becomes the current one. If no note is selected,
                // firstBar stays null and the view starts without a current bar.
                if (!_curNote && n->selected()) {
                    _curNote = n;
                }
                for (size_t i = 0; i < n->playEvents().size(); ++i) {
                    ChordItem* bar = addBar(n, int(i));
                    if (!firstBar && n == _curNote) {
                        firstBar = bar;
                    }
                }
            }
        }
        // New grips are needed for each chord, since clear() has deleted the former ones. They
        // wait hidden until setCurItem attaches them to a bar; the end grip lies on top where the
        // two overlap.
        _startGrip = new GripItem(0, this);
        _startGrip->setZValue(100);
        _startGrip->setVisible(false);
        _scene->addItem(_startGrip);
        _endGrip = new GripItem(1, this);
        _endGrip->setZValue(101);
        _endGrip->setVisible(false);
        _scene->addItem(_endGrip);
    }
    // _curNote already is this bar's note, so the call does not select the note in the score
    // again.
    setCurItem(firstBar);
    _scene->setSceneRect(0, 0, _timeRange + 100, pitch2y(0));
    moveLocator();

    // Unites the boxes of the selected bars to centre on them. With none selected the rectangle
    // stays empty and the view centres on the scene's origin.
    QRectF selected;
    for (QGraphicsItem* i : _scene->selectedItems()) {
        if (i->data(0).value<void*>()) {
            selected |= i->sceneBoundingRect();
        }
    }
    centerOn(selected.center());
    _scene->update();
}

// Makes a bar the current one, or none with null. The pair of grips moves from bar to bar as child
// items, and a bar of another note also makes that note current and selects it in the score.
void ChordView::setCurItem(ChordItem* item)
{
    if (_curItem) {
        _curItem->setCurrent(false);
    }
    _curItem = item;
    for (GripItem* g : { _startGrip, _endGrip }) {
        if (!g) {
            continue;
        }
        g->setEvent(item);
        // With null the grips become top-level items again. This has to happen before a current
        // bar is deleted, or the grips would be deleted with it.
        g->setParentItem(item);
        g->setVisible(item != nullptr);
    }
    if (!item) {
        return;
    }
    const NoteEvent* e = item->event();
    if (_startGrip && _endGrip) {
        // In the bar's coordinates y 3 is the middle of its height of 6.
        _startGrip->setPos(0, 3);
        _endGrip->setPos(e ? e->len() : 0, 3);
    }
    item->setCurrent(true);
    if (item->note() != _curNote) {
        _curNote = item->note();
        if (Score* s = _curNote->score()) {
            s->select(_curNote, SelectType::SINGLE, 0);
            s->update();
        }
        // the other note's bars change colour
        _scene->update();
    }
}

void ChordView::selectionChanged()
{
    // If a grip comes first in the selection, neither branch applies and the current bar stays, so
    // that its event can be dragged.
    const QList<QGraphicsItem*> selected = _scene->selectedItems();
    if (selected.isEmpty()) {
        setCurItem(nullptr);
    } else if (auto* bar = qgraphicsitem_cast<ChordItem*>(selected.first())) {
        setCurItem(bar);
    }
}

void ChordView::deleteItem()
{
    // the action is the window's too: only the window in use deletes
    const QWidget* active = QApplication::activeWindow();
    if (!isVisible() || (active && active != window())) {
        return;
    }
    // The list is a copy and stays valid while bars leave the scene. The signals are blocked below
    // because removing a selected bar would otherwise call selectionChanged in the middle of the
    // loop.
    const QList<QGraphicsItem*> selected = _scene->selectedItems();
    {
        const QSignalBlocker blocker(_scene);
        for (QGraphicsItem* i : selected) {
            auto* bar = qgraphicsitem_cast<ChordItem*>(i);
            if (!bar) {
                continue;
            }
            if (bar == _curItem) {
                // Frees the grips before the bar is deleted. _curNote stays, so a Ctrl press can
                // still add events to that note.
                setCurItem(nullptr);
            }
            NoteEventList& events = bar->note()->playEvents();
            const int k = bar->eventIndex();
            if (k >= 0 && k < int(events.size())) {
                events.erase(events.begin() + k);
                // Renumbering after each removal keeps the indexes of the bars still to come
                // right: when 1 and 3 of four events go, bar 3 has become 2 by its turn and erases
                // the correct event.
                renumberBarsAfter(_scene, bar->note(), k);
            }
            // removeItem hands the bar back to the caller, hence the delete.
            _scene->removeItem(bar);
            delete bar;
        }
    }
    _scene->update();
}

void ChordView::moveLocator()
{
    if (_locator) {
        _locator->setPos(pos2pix(_locatorPos), 0);
    }
}

void ChordView::ensureVisible(int t)
{
    // Takes the height at the middle of the viewport, so that bringing t into view moves the view
    // sideways and keeps the rows in place.
    const double y = mapToScene(0, viewport()->height() / 2).y();
    QGraphicsView::ensureVisible(QRectF(pos2pix(t), y, 240, 1), 50, 50);
}

void ChordView::drawBackground(QPainter* p, const QRectF& r)
{
    if (!_chord) {
        return;
    }
    const QColor base(113, 141, 190);
    // Cutting each area to the exposed rectangle lets the margins below be given as huge without
    // painting more than needed.
    auto fill = [p, &r](const QRectF& area, const QColor& c) { p->fillRect(area.intersected(r), c); };
    fill(r, base);
    const double far = 1000000;
    fill(QRectF(-far, 0, far + 50, far), base.darker(150));
    fill(QRectF(_timeRange + 50, 0, far, far), base.darker(150));
    // The rows marked are those of the notes' own pitches, whatever pitches their events play.
    for (const Note* n : _chord->notes()) {
        fill(QRectF(50, pitch2y(n->pitch()), _timeRange, chordViewRowHeight), base.lighter(150));
    }
    // A factor below 100 makes darker() return a lighter colour, so the margins beside the row of
    // pitch 0 stand out brighter.
    const int lowRow = pitch2y(0);
    fill(QRectF(-far, lowRow, far + 50, chordViewRowHeight), base.darker(75));
    fill(QRectF(_timeRange + 50, lowRow, far, chordViewRowHeight), base.darker(75));

    const double top = r.top();
    const double bottom = r.bottom();
    // floor also rounds a negative top up the scene, where a cast alone would round towards zero.
    // A first line above the exposed rectangle is skipped below.
    for (int j = int(std::floor(top / chordViewRowHeight)); j < chordViewPitches - 1; ++j) {
        const double y = j * chordViewRowHeight;
        if (y < top || y > bottom) {
            continue;
        }
        p->setPen(j % 6 == 5 ? Qt::lightGray : Qt::gray);
        p->drawLine(QLineF(r.left(), y, r.right(), y));
    }
    // A line each 50 thousandths, with those at 0, 250, 500, 750 and 1000 in black.
    for (int t = 0; t <= _timeRange; t += 50) {
        p->setPen(t % 250 == 0 ? Qt::black : Qt::lightGray);
        p->drawLine(QLineF(pos2pix(t), top, pos2pix(t), bottom));
    }
}

void ChordView::wheelEvent(QWheelEvent* event)
{
    // One wheel step is 120 units: 240 gives two zoom steps, and anything smaller than 120 gives
    // none.
    const int n = event->angleDelta().y() / 120;
    const Qt::KeyboardModifiers mods = event->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier
                                                               | Qt::AltModifier | Qt::MetaModifier);
    if (mods == Qt::ControlModifier) {
        // The limit is tested before each step, so the last one may pass it: from 6.0, six steps
        // lead to about 10.6 and a seventh does nothing. For a negative n this loop does not run
        // and the next one zooms out.
        for (int i = 0; i < n && transform().m11() <= 10.0; ++i) {
            scale(1.1, 1.0);
        }
        for (int i = 0; i < -n && transform().m11() >= 0.001; ++i) {
            scale(0.9, 1.0);
        }
        emit magChanged(transform().m11(), transform().m22());
        const int x = -mapFromScene(QPointF(0, 0)).x();
        if (x <= 0) {
            emit xposChanged(x);
        }
    } else if (mods == Qt::ShiftModifier) {
        // Turns the vertical movement into a horizontal one and drops Shift, so the base class
        // scrolls sideways.
        QWheelEvent sideways(QPointF(event->position().toPoint()), event->globalPosition(), QPoint(),
                             QPoint(event->angleDelta().y(), 0), event->buttons(), Qt::NoModifier,
                             event->phase(), event->inverted());
        QGraphicsView::wheelEvent(&sideways);
    } else if (mods == Qt::NoModifier) {
        QGraphicsView::wheelEvent(event);
    } else if (mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        for (int i = 0; i < n && transform().m22() <= 3.0; ++i) {
            scale(1.0, 1.1);
        }
        for (int i = 0; i < -n && transform().m22() >= 0.4; ++i) {
            scale(1.0, 0.9);
        }
        emit magChanged(transform().m11(), transform().m22());
    }
}

void ChordView::mousePressEvent(QMouseEvent* event)
{
    // Ctrl with a press adds an event to the current note at the pitch and time pressed. Double
    // clicks come here too.
    if ((event->modifiers() & Qt::ControlModifier) && _curNote) {
        const QPointF sp = mapToScene(event->pos());
        const int pitch = y2pitch(int(sp.y()));
        const int t = pix2pos(int(sp.x()));
        // presses outside the grid add nothing
        if (pitch >= 0 && pitch < chordViewPitches && t >= 0 && t < _timeRange) {
            const int offset = pitch - _curNote->pitch();
            // The new event lasts to the end of the range or to the next event of the same pitch:
            // pressed at 250 with one starting at 600, it gets a length of 350.
            int len = _timeRange - t;
            for (const NoteEvent& e : _curNote->playEvents()) {
                if (e.pitch() != offset) {
                    continue;
                }
                // A press inside an event of that pitch adds nothing. The off-time itself is free,
                // so a new event can start where another ends.
                if (t >= e.ontime() && t < e.offtime()) {
                    event->accept();
                    return;
                }
                if (e.ontime() > t) {
                    len = std::min(len, e.ontime() - t);
                }
            }
            NoteEventList& events = _curNote->playEvents();
            events.push_back(NoteEvent(offset, t, len));
            ChordItem* bar = addBar(_curNote, int(events.size()) - 1);
            // the new bar alone is selected; the press goes no further, as
            // Ctrl on its release would toggle the selection again
            {
                const QSignalBlocker blocker(_scene);
                _scene->clearSelection();
                bar->setSelected(true);
            }
            // Called directly, since the blocked scene did not report the new selection.
            setCurItem(bar);
            event->accept();
            return;
        }
    }
    QGraphicsView::mousePressEvent(event);
}

void ChordView::mouseMoveEvent(QMouseEvent* event)
{
    const QPointF sp = mapToScene(event->pos());
    emit pitchChanged(y2pitch(int(sp.y())));
    const int t = pix2pos(int(sp.x()));
    // Positions left of the grid are sent as -1, the value leaveEvent also sends when the pointer
    // is gone.
    emit posChanged(t < 0 ? -1 : t);
    QGraphicsView::mouseMoveEvent(event);
}

void ChordView::leaveEvent(QEvent* event)
{
    emit pitchChanged(-1);
    emit posChanged(-1);
    QGraphicsView::leaveEvent(event);
}

}  // namespace Cv
