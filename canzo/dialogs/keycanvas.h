#ifndef CV_KEYCANVAS_H
#define CV_KEYCANVAS_H

#include <QFrame>
#include <QList>
#include <QPointF>
#include <QTransform>

namespace Cv {

class Accidental;
class Clef;

// A five-line staff on which accidentals dragged from a palette are placed
// freely and snapped to lines and spaces. Coordinates are score units of
// the palette score, y = 0 on the top line.
class KeyCanvas : public QFrame
{
    Q_OBJECT

public:
    explicit KeyCanvas(QWidget* parent = nullptr);
    ~KeyCanvas() override;

    // Deletes all placed accidentals.
    void clear();
    // Moves the accidental onto the nearest line or space; x stays.
    void snap(Accidental* a) const;
    // In the order they were dropped.
    const QList<Accidental*>& getAccidentals() const { return _accidentals; }
    // The accidental shown while a drag is over the canvas.
    const Accidental* dragElement() const { return _dragElement; }

public slots:
    // Deletes the first selected accidental.
    void deleteElement();

protected:
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void dragEnterEvent(QDragEnterEvent*) override;
    void dragMoveEvent(QDragMoveEvent*) override;
    void dragLeaveEvent(QDragLeaveEvent*) override;
    void dropEvent(QDropEvent*) override;

private:
    void setTransform();
    QPointF toCanvas(const QPointF& p) const { return _imatrix.map(p); }

    QList<Accidental*> _accidentals;
    Accidental* _dragElement = nullptr;
    Accidental* _moveElement = nullptr;
    QPointF _startMove;
    QTransform _matrix;
    QTransform _imatrix;
    double _extraMag = 1.0;
    Clef* _clef = nullptr;
};

}  // namespace Cv

#endif
