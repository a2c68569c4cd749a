/*
 * Shows a score on one line that can be slid sideways and takes symbols dropped on its notes. One
 * matrix maps score to widget coordinates for drawing, and its inverse maps mouse positions back
 * for hit tests. A press records its point in the score; the state machine hands later mouse moves
 * to dragExampleView(), which slides the view until that point is under the mouse again. A dragged
 * symbol is built on entering, kept in _dragElement, and deleted on drop or leave.
 */
#include "exampleview.h"

#include <algorithm>
#include <cmath>

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QState>
#include <QStateMachine>
#include <QWheelEvent>

#include "appglobals.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "dragtransitionexampleview.h"
#include "marks/icon.h"
#include "notes/note.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/scoreload.h"
#include "model/system.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {
const char exampleSymbolFormat[] = "application/cantovia/symbol";

double exampleViewMag()
{
    return 0.9 * guiScaling * 0.26666666666666666;
}
}  // namespace

DragTransitionExampleView::DragTransitionExampleView(ExampleView* view)
    : QEventTransition(view, QEvent::MouseMove), _view(view)
{
}

void DragTransitionExampleView::onTransition(QEvent* e)
{
    // The state machine delivers the watched event inside a wrapper. The cast to a mouse event
    // holds because the transition is registered for MouseMove alone.
    auto we = static_cast<QStateMachine::WrappedEvent*>(e);
    _view->dragExampleView(static_cast<QMouseEvent*>(we->event()));
}

ExampleView::ExampleView(QWidget* parent)
    : QFrame(parent)
{
    setAcceptDrops(true);
    setFocusPolicy(Qt::StrongFocus);
    resetMatrix();
    if (preferences.getBool("ui/canvas/foreground/useColor")) {
        _bgColor = preferences.getColor("ui/canvas/foreground/color");
    } else {
        // An image that cannot be loaded leaves a null pixmap, for which drawBackground() falls
        // back to filling with _bgColor.
        _bgPixmap = new QPixmap(preferences.getString("ui/canvas/foreground/wallpaper"));
    }

    _stateMachine = new QStateMachine(this);
    auto top = new QState;
    auto normal = new QState(top);
    normal->setObjectName("example-normal");
    normal->assignProperty(this, "cursor", QCursor(Qt::ArrowCursor));
    auto drag = new QState(top);
    drag->setObjectName("example-drag");
    drag->assignProperty(this, "cursor", QCursor(Qt::SizeAllCursor));
    auto release = new QEventTransition(this, QEvent::MouseButtonRelease);
    release->setTargetState(normal);
    drag->addTransition(release);
    // This transition has no target, so the machine stays in its state and just runs
    // onTransition(). Mouse tracking is not turned on here, and without it Qt sends moves only
    // while a button is held.
    normal->addTransition(new DragTransitionExampleView(this));
    top->setInitialState(normal);
    _stateMachine->addState(top);
    _stateMachine->setInitialState(top);
    _stateMachine->start();
}

ExampleView::~ExampleView()
{
    delete _bgPixmap;
    delete _dragElement;
    delete _score;
}

// Both matrices are set together here; changing _matrix alone would make clicks miss what is
// drawn.
void ExampleView::setMatrix(const QTransform& m)
{
    _matrix = m;
    _imatrix = m.inverted();
}

void ExampleView::resetMatrix()
{
    const double m = exampleViewMag();
    setMatrix(QTransform(m, 0.0, 0.0, m, 25.0 * m, -7.0 * 25.0 * m));
}

// The view owns its score and deletes the previous one first, so the score already shown must not
// be passed in again.
void ExampleView::setScore(Score* s)
{
    delete _score;
    CantoviaView::setScore(s);
    if (!s) {
        return;
    }
    s->addViewer(this);
    s->setLayoutMode(LayoutMode::LINE);
    {
        ScoreLoad loading;
        s->doLayout();
    }
    update();
}

QSize ExampleView::sizeHint() const
{
    const double m = exampleViewMag();
    double h = 10.0 * 25.0 * m;
    // Without a page the height is 250 score units; with one it is the page's tbbox() height plus
    // 150, both scaled to pixels.
    if (_score && !_score->pages().isEmpty()) {
        h = _score->pages().front()->tbbox().height() * m + 6.0 * 25.0 * m;
    }
    return QSize(int(m * 1000.0), int(h));
}

void ExampleView::drawBackground(QPainter* p, const QRectF& r)
{
    if (!_bgPixmap || _bgPixmap->isNull()) {
        p->fillRect(r, _bgColor);
        return;
    }
    // Ties the tile pattern to the matrix offset. After a slide, the newly uncovered strip then
    // continues the pattern of the pixels that were merely shifted.
    const QPoint shift(qRound(_matrix.dx()), qRound(_matrix.dy()));
    p->drawTiledPixmap(r, *_bgPixmap, r.topLeft() - QPointF(shift));
}

void ExampleView::paintEvent(QPaintEvent* ev)
{
    if (_score) {
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing, preferences.getBool("ui/canvas/misc/antialiasedDrawing"));
        p.setRenderHint(QPainter::TextAntialiasing, true);
        drawBackground(&p, QRectF(ev->rect()));
        p.setTransform(_matrix);
        // items() is asked in score coordinates, so the exposed rect is mapped back and only
        // elements there are drawn.
        const QRectF fr = _imatrix.mapRect(QRectF(ev->rect()));
        if (!_score->pages().isEmpty()) {
            QList<Element*> el = _score->pages().front()->items(fr);
            // A stable sort keeps elements that compare equal in the order in which items() gave
            // them.
            std::stable_sort(el.begin(), el.end(), elementLessThan);
            for (Element* e : el) {
                e->setItemDiscovered(false);
                const QPointF pos = e->pagePos();
                // Each element draws relative to its own position, so the painter is moved there
                // and back again.
                p.translate(pos);
                e->draw(&p);
                p.translate(-pos);
            }
        }
    }
    QFrame::paintEvent(ev);
}

Note* ExampleView::noteAt(const QPointF& canvasPoint) const
{
    for (Element* e : elementsAt(canvasPoint)) {
        if (e->type() == ElementType::NOTE) {
            return static_cast<Note*>(e);
        }
    }
    return nullptr;
}

void ExampleView::mousePressEvent(QMouseEvent* ev)
{
    _startMove = _imatrix.map(QPointF(ev->pos()));
    if (Note* n = noteAt(_startMove)) {
        emit noteClicked(n);
    }
}

// Cuts a proposed shift down so that the first system cannot be slid out of sight; without a
// system the shift stays as it is.
void ExampleView::constraintCanvas(int* dxx) const
{
    if (!_score || _score->pages().isEmpty() || _score->pages().front()->systems().isEmpty()) {
        return;
    }
    const QRectF sbox = _score->pages().front()->systems().front()->bbox();
    const double x = sbox.x();
    const double w = sbox.width();
    const double m11 = _matrix.m11();
    const double tx = _matrix.dx();
    const double frameWidth = frameRect().width();
    int dx = *dxx;
    const double left = (x - 25.0) * m11 + tx;
    // Sliding right stops when the left edge, with its margin, reaches 0: left = -30 and dx = 50
    // give 30.
    if (dx > 0) {
        if (left + dx > 0) {
            dx = int(-left);
        }
    } else {
        // Sliding left stops when the right end meets the frame, and content narrower than the
        // frame does not move. With left = -100, width = 500 and a frame of 380, dx = -50 becomes
        // -20.
        const double width = (x + w + 50.0) * m11;
        if (frameWidth > width) {
            dx = 0;
        } else if (left + width + dx < frameWidth) {
            dx = int(frameWidth - (left + width));
        }
    }
    *dxx = dx;
}

void ExampleView::slide(int dx)
{
    constraintCanvas(&dx);
    setMatrix(QTransform(_matrix.m11(), _matrix.m12(), _matrix.m21(), _matrix.m22(), _matrix.dx() + dx, _matrix.dy()));
    // Shifts the pixels already drawn and repaints only the uncovered strip, so the matrix must
    // move by the same whole number of pixels.
    scroll(dx, 0);
}

void ExampleView::dragExampleView(QMouseEvent* ev)
{
    // The press point is mapped with the current matrix, so dx is only the distance still missing.
    // Pressed at 100, a move to 110 slides by 10 and the next one to 115 by 5.
    const QPointF mapped = _matrix.map(_startMove);
    const int dx = qRound(ev->localPos().x()) - qRound(mapped.x());
    if (dx == 0) {
        return;
    }
    slide(dx);
}

void ExampleView::wheelEvent(QWheelEvent* ev)
{
    int dx = 0;
    const QPoint pixels = ev->pixelDelta();
    const QPoint angle = ev->angleDelta();
    if (!pixels.isNull()) {
        dx = pixels.x() != 0 ? pixels.x() : pixels.y();
    } else {
        if (angle.isNull()) {
            return;
        }
        // An angle of 120 is one notch of a usual wheel and slides a tenth of the width, 40 pixels
        // for a view 400 wide. A purely vertical turn slides sideways too.
        dx = int(std::max(2, width() / 10) * angle.x() / 120);
        const int dy = int(std::max(2, height() / 10) * angle.y() / 120);
        if (dx == 0) {
            dx = dy;
        }
    }
    if (dx == 0) {
        return;
    }
    slide(dx);
}

void ExampleView::setDropTarget(const Element* e)
{
    // The flag is taken off the old target before the new one gets it, so at most one element is
    // marked through this view.
    if (e != _dropTarget) {
        if (_dropTarget) {
            const_cast<Element*>(_dropTarget)->setFlag(ElementFlag::DROP_TARGET, false);
        }
        _dropTarget = e;
        if (_dropTarget) {
            const_cast<Element*>(_dropTarget)->setFlag(ElementFlag::DROP_TARGET, true);
        }
    }
    update();
}

void ExampleView::dragEnterEvent(QDragEnterEvent* ev)
{
    const QMimeData* md = ev->mimeData();
    if (!md->hasFormat(exampleSymbolFormat) || !_score) {
        return;
    }
    ev->acceptProposedAction();
    XmlReader e(md->data(exampleSymbolFormat));
    QPointF dragOffset;
    Fraction duration;
    const ElementType type = Element::readType(e, &dragOffset, &duration);
    Element* el = type == ElementType::INVALID ? nullptr : Element::create(type, _score);
    // The former symbol is deleted only once a new one has been built; data without a usable type
    // leaves it in place.
    if (el) {
        el->setParent(nullptr);
        el->read(e);
        el->layout();
        delete _dragElement;
        _dragElement = el;
    }
}

void ExampleView::dragMoveEvent(QDragMoveEvent* ev)
{
    ev->acceptProposedAction();
    if (!_dragElement || _dragElement->type() != ElementType::ICON || !_score) {
        return;
    }
    const QPointF pos = _imatrix.map(QPointF(ev->pos()));
    setDropTarget(noteAt(pos));
    // The lambda captures nothing, so the score and the position reach it through the data
    // pointer.
    struct Move {
        Score* score;
        QPointF pos;
    } move { _score, pos };
    _dragElement->scanElements(&move, [](void* data, Element* e) {
        auto m = static_cast<Move*>(data);
        // Refreshes the area both before and after the move, since the old place has to be redrawn
        // without the icon.
        m->score->addRefresh(e->canvasBoundingRect());
        e->setPos(m->pos);
        m->score->addRefresh(e->canvasBoundingRect());
    });
    _score->update(true);
}

void ExampleView::dragLeaveEvent(QDragLeaveEvent*)
{
    delete _dragElement;
    _dragElement = nullptr;
    setDropTarget(nullptr);
}

void ExampleView::dropEvent(QDropEvent* ev)
{
    const QPointF pos = _imatrix.map(QPointF(ev->pos()));
    if (!_dragElement) {
        return;
    }
    // Symbols other than icons may enter the view but are discarded here without effect.
    if (_dragElement->type() != ElementType::ICON) {
        delete _dragElement;
        _dragElement = nullptr;
        return;
    }
    auto icon = static_cast<Icon*>(_dragElement);
    if (Note* note = noteAt(pos)) {
        Chord* chord = note->chord();
        // Sent before the beam mode changes, so a directly connected slot still sees the old mode.
        // The icon is deleted at the end of the drop, and receivers must not keep the pointer.
        emit beamPropertyDropped(chord, icon);
        switch (icon->iconType()) {
        case 8:
            chord->setBeamMode(Beam::Mode::BEGIN);
            break;
        case 9:
            chord->setBeamMode(Beam::Mode::AUTO);
            break;
        case 11:
            chord->setBeamMode(Beam::Mode::BEGIN32);
            break;
        case 12:
            chord->setBeamMode(Beam::Mode::BEGIN64);
            break;
        // Other icon types set no beam mode here, though the signal has gone out and the layout is
        // still redone.
        default:
            break;
        }
        _score->doLayout();
    }
    ev->acceptProposedAction();
    delete _dragElement;
    _dragElement = nullptr;
    setDropTarget(nullptr);
}

}  // namespace Cv
