#ifndef CV_GRIDCANVAS_H
#define CV_GRIDCANVAS_H

#include <QFrame>
#include <QList>

#include "notes/pitchvalue.h"

namespace Cv {

// A click-to-edit curve of pitch over time: a grid of rows (pitch steps)
// and columns (time steps, 0 to 60) with the curve's points on its
// intersections. A click in a free column adds a point, one in a point's
// column moves it to the clicked row, and a second click on an inner
// point removes it. The grid is inset by half a cell on every side.
class GridCanvas : public QFrame
{
    Q_OBJECT

public:
    explicit GridCanvas(QWidget* parent = nullptr);

    QList<PitchValue> points() const { return _points; }
    void setPoints(const QList<PitchValue>& p) { _points = p; }

    int rows() const { return _rows; }
    int columns() const { return _columns; }
    // The centre of an intersection in widget pixels.
    QPointF intersection(int column, int row) const;
    // The time of a column and the pitch of a row.
    int columnTime(int column) const;
    int rowPitch(int row) const;

signals:
    void canvasChanged();

protected:
    void mousePressEvent(QMouseEvent* ev) override;
    void paintEvent(QPaintEvent* ev) override;

    void setGrid(int rows, int columns, int primaryColumnInterval, int primaryRowInterval, bool negativeRows);

private:
    double columnWidth() const { return double(width()) / _columns; }
    double rowHeight() const { return double(height()) / _rows; }
    // the row value of a row: 0 at the bottom, or in the middle with negative rows
    int rowValue(int row) const;
    int pointColumn(const PitchValue& v) const;
    int pointRowValue(const PitchValue& v) const;

    QList<PitchValue> _points;
    int _rows = 0;
    int _columns = 0;
    int _primaryColumnInterval = 0;
    int _primaryRowInterval = 0;
    bool _showNegativeRows = false;
};

}  // namespace Cv

#endif
