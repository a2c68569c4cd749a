// The staff of the key signature editor. The widget maps canvas
// coordinates (score units of the palette score, origin on the left end of
// the top staff line) to pixels by one uniform scale, one staff space being
// the palette's staff space times the GUI scaling, and centres the staff
// vertically.

#include "keycanvas.h"

#include <QAction>
#include <QDragEnterEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>

#include "notes/accidental.h"
#include "appglobals.h"
#include "core/canzo.h"
#include "signatures/clef.h"
#include "model/masterscore.h"
#include "palette/palettecelliconengine.h"
#include "core/spatium.h"
#include "file/xmlreader.h"

namespace Cv {

namespace {

constexpr const char* symbolMime = "application/cantovia/symbol";

double staffSpace()
{
    return gscore->spatium();
}

}  // namespace

// Reads the spatium of gscore, so the palette score must exist before a canvas is made. The matrix
// set here has no vertical offset yet; setTransform adds it on each resize and paint.
KeyCanvas::KeyCanvas(QWidget* parent) : QFrame(parent)
{
    setAcceptDrops(true);
    _extraMag = guiScaling;
    const double m = PaletteCellIconEngine::paletteSpatium * _extraMag / staffSpace();
    _matrix = QTransform(m, 0.0, 0.0, m, 0.0, 0.0);
    _imatrix = _matrix.inverted();
    // room for the staff with four spaces above and below it
    const double pixelSp = PaletteCellIconEngine::paletteSpatium * _extraMag;
    setMinimumSize(int(16.0 * pixelSp), int(12.0 * pixelSp));
    setFocusPolicy(Qt::StrongFocus);
    auto a = new QAction("delete", this);
    a->setShortcut(Qt::Key_Delete);
    addAction(a);
    connect(a, &QAction::triggered, this, &KeyCanvas::deleteElement);
    // The clef is decoration owned by the canvas: it is not in the accidentals list, so clicks,
    // clear and deleteElement pass it by.
    _clef = new Clef(gscore);
    _clef->setClefType(ClefType::G);
}

KeyCanvas::~KeyCanvas()
{
    qDeleteAll(_accidentals);
    delete _dragElement;
    delete _clef;
}

// Canvas y = 0 is the top line and the middle line lies two spaces lower, hence the subtraction.
// With a height of 120 pixels and 10 pixels per space the offset is 40, which puts the lines at
// 40, 50, 60, 70 and 80.
void KeyCanvas::setTransform()
{
    const double sp = PaletteCellIconEngine::paletteSpatium * _extraMag;
    const double m = sp / staffSpace();
    // the staff's middle line at the widget's middle
    _matrix = QTransform(m, 0.0, 0.0, m, 0.0, height() * 0.5 - 2.0 * sp);
    _imatrix = _matrix.inverted();
}

void KeyCanvas::clear()
{
    qDeleteAll(_accidentals);
    _accidentals.clear();
    // It points into the list just deleted, so a following mouse move would otherwise use a dead
    // accidental.
    _moveElement = nullptr;
    update();
}

void KeyCanvas::deleteElement()
{
    for (int i = 0; i < _accidentals.size(); ++i) {
        Accidental* a = _accidentals[i];
        if (!a->selected()) {
            continue;
        }
        // Taken out of the list before the delete, so that no paint or click can meet the freed
        // pointer. Changing the list inside the loop is fine because the function returns right
        // after.
        _accidentals.removeAt(i);
        if (_moveElement == a) {
            _moveElement = nullptr;
        }
        delete a;
        update();
        return;
    }
}

void KeyCanvas::snap(Accidental* a) const
{
    // Lines and spaces alternate every half staff space, so that is the step. At y = 1.6 steps,
    // adding a half gives 2.1, which truncates to 2: the second line from the top.
    const double s = staffSpace() * 0.5;
    const double y = a->ipos().y();
    // truncated toward zero: just above the top line counts as on it
    const int line = int((y + 0.5 * s) / s);
    a->setPos(a->ipos().x(), line * s);
}

void KeyCanvas::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing, true);
    setTransform();
    painter.setWorldTransform(_matrix);
    const double sp = staffSpace();
    // The painter already works in canvas units, so the widget's rectangle is mapped back to cover
    // every pixel.
    painter.fillRect(_imatrix.mapRect(QRectF(rect())), Qt::white);

    const double lw = Canzo::_defaultStyle.value(Sid::staffLineWidth).value<Spatium>().val() * sp;
    painter.setPen(QPen(Qt::black, lw));
    // Only the left and right edges are used: they leave a margin of 3 pixels at both ends of the
    // staff lines, whatever the scale.
    const QRectF r = _imatrix.mapRect(QRectF(3.0, _matrix.dy(), width() - 6.0, height()));
    for (int i = 0; i < 5; ++i) {
        painter.drawLine(QLineF(r.left(), i * sp, r.right(), i * sp));
    }
    const auto drawAt = [&painter](const Element* e) {
        painter.save();
        painter.translate(e->pos());
        e->draw(&painter);
        painter.restore();
    };
    // Drawn first, so the dragged accidental appears beneath the placed ones.
    if (_dragElement) {
        drawAt(_dragElement);
    }
    for (const Accidental* a : qAsConst(_accidentals)) {
        drawAt(a);
    }
    _clef->setPos(QPointF());
    _clef->layout();
    drawAt(_clef);
}

void KeyCanvas::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    // pointer positions map right before the next paint
    setTransform();
}

void KeyCanvas::mousePressEvent(QMouseEvent* event)
{
    _startMove = toCanvas(event->localPos());
    _moveElement = nullptr;
    // The loop doesn't stop at a hit: each accidental under the pointer becomes selected, the
    // others are deselected, and the one dropped last is the one that moves. A click on empty
    // staff clears the selection.
    for (Accidental* a : qAsConst(_accidentals)) {
        const bool hit = a->bbox().translated(a->pos()).contains(_startMove);
        a->setSelected(hit);
        if (hit) {
            _moveElement = a;
        }
    }
    update();
}

void KeyCanvas::mouseMoveEvent(QMouseEvent* event)
{
    if (!_moveElement) {
        return;
    }
    const QPointF p = toCanvas(event->localPos());
    // Moves by the step since the last event, so the start point must advance each time. A pointer
    // going from x = 10 to 12 and then 15 adds 2 and then 3.
    _moveElement->move(p - _startMove);
    _startMove = p;
    update();
}

void KeyCanvas::mouseReleaseEvent(QMouseEvent*)
{
    // Snapping waits for the release, so the accidental follows the pointer freely during the
    // drag.
    if (_moveElement) {
        snap(_moveElement);
        update();
    }
}

void KeyCanvas::dragEnterEvent(QDragEnterEvent* event)
{
    const QMimeData* data = event->mimeData();
    if (!data->hasFormat(symbolMime)) {
        return;
    }
    XmlReader e(data->data(symbolMime));
    QPointF dragOffset;
    Fraction duration;
    // Reads the element's type from the same reader that a->read continues with, so it has to come
    // first. Other element types are left unaccepted.
    if (Element::readType(e, &dragOffset, &duration) != ElementType::ACCIDENTAL) {
        return;
    }
    event->acceptProposedAction();
    auto a = static_cast<Accidental*>(Element::create(ElementType::ACCIDENTAL, gscore));
    a->setParent(nullptr);
    a->read(e);
    a->layout();
    // Frees an accidental left from an earlier drag before the pointer is replaced.
    delete _dragElement;
    _dragElement = a;
}

void KeyCanvas::dragMoveEvent(QDragMoveEvent* event)
{
    if (!_dragElement) {
        return;
    }
    event->acceptProposedAction();
    _dragElement->setPos(toCanvas(QPointF(event->pos())));
    update();
}

void KeyCanvas::dragLeaveEvent(QDragLeaveEvent*)
{
    // the drag took its accidental elsewhere
    delete _dragElement;
    _dragElement = nullptr;
    update();
}

void KeyCanvas::dropEvent(QDropEvent* event)
{
    if (!_dragElement) {
        return;
    }
    event->acceptProposedAction();
    for (Accidental* a : qAsConst(_accidentals)) {
        a->setSelected(false);
    }
    _dragElement->setSelected(true);
    _accidentals.append(_dragElement);
    snap(_dragElement);
    // The list owns the accidental from here on; a pointer kept here would have it deleted twice.
    _dragElement = nullptr;
    update();
}

}  // namespace Cv
