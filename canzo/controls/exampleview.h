/*
 * Joins a Qt frame to the score's view interface: Qt delivers paint, mouse, wheel and drag events
 * to the protected handlers, while score code reaches the same object as a CantoviaView. Several
 * interface calls are deliberate no-ops here, so removing a score or changing the edit element
 * does nothing through them. What the user does leaves through the two signals, which carry plain
 * pointers.
 */
#ifndef CV_EXAMPLEVIEW_H
#define CV_EXAMPLEVIEW_H

#include <QColor>
#include <QFrame>
#include <QTransform>

#include "core/cantoviaview.h"

class QPixmap;
class QStateMachine;

namespace Cv {

class Chord;
class Element;
class Icon;
class Note;

// A small read-only canvas for a one-line example score in a dialog: it
// slides sideways, reports clicked notes and takes beam icons dropped from
// a palette onto its notes.
class ExampleView : public QFrame, public CantoviaView
{
    Q_OBJECT

public:
    explicit ExampleView(QWidget* parent = nullptr);
    ~ExampleView() override;

    void resetMatrix();
    const QTransform& matrix() const { return _matrix; }
    void dragExampleView(QMouseEvent* ev);
    QSize sizeHint() const override;
    const Element* dropTarget() const { return _dropTarget; }

    // CantoviaView
    Element* elementNear(const QPointF&) override { return nullptr; }
    void layoutChanged() override {}
    // The changed rectangle is ignored, so this call alone repaints nothing; updateAll() does.
    void dataChanged(const QRectF&) override {}
    void updateAll() override { update(); }
    void setScore(Score* s) override;
    void removeScore() override {}
    void changeEditElement(Element*) override {}
    // Gives a default cursor whatever setCursor() was passed, since that override discards its
    // argument.
    QCursor cursor() const override { return QCursor(); }
    void setCursor(const QCursor&) override {}
    void setDropRectangle(const QRectF&) override {}
    void drawBackground(QPainter* p, const QRectF& r) override;
    void setDropTarget(const Element* e) override;
    // QWidget::geometry() is not virtual, so the interface needs this forwarding; the qualified
    // name keeps the call from recursing.
    QRect geometry() const override { return QFrame::geometry(); }

signals:
    void noteClicked(Note* note);
    void beamPropertyDropped(Chord* chord, Icon* icon);

protected:
    void paintEvent(QPaintEvent* ev) override;
    void mousePressEvent(QMouseEvent* ev) override;
    void wheelEvent(QWheelEvent* ev) override;
    void dragEnterEvent(QDragEnterEvent* ev) override;
    void dragMoveEvent(QDragMoveEvent* ev) override;
    void dragLeaveEvent(QDragLeaveEvent* ev) override;
    void dropEvent(QDropEvent* ev) override;

private:
    // Const, so it can only adjust the caller's offset through the pointer and cannot move the
    // canvas itself.
    void constraintCanvas(int* dx) const;
    void slide(int dx);
    void setMatrix(const QTransform& m);
    Note* noteAt(const QPointF& canvasPoint) const;

    QTransform _matrix;
    QTransform _imatrix;
    QColor _bgColor = Qt::white;
    QPixmap* _bgPixmap = nullptr;
    Element* _dragElement = nullptr;
    const Element* _dropTarget = nullptr;
    QPointF _startMove;
    QStateMachine* _stateMachine = nullptr;
};

}  // namespace Cv

#endif
