/*
 * Edits and draws a curve given as a list of time and pitch points. A press is rounded to a column
 * and a row, these become a time and a pitch, and the list is changed in place; painting goes the
 * other way and rounds each point to its nearest intersection. The points have to be in order of
 * time, and setGrid has to supply the dimensions before the widget reacts or draws. canvasChanged
 * follows every handled press, whereas setPoints neither emits it nor repaints.
 */
#include "gridcanvas.h"

#include <cmath>

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>

#include "prefs/preferences.h"

namespace Cv {

namespace {

// nearest integer, halves away from zero
int nearest(double v)
{
    return int(std::lround(v));
}

}  // namespace

GridCanvas::GridCanvas(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::NoFrame);
}

void GridCanvas::setGrid(int rows, int columns, int primaryColumnInterval, int primaryRowInterval, bool negativeRows)
{
    _rows = rows;
    _columns = columns;
    _primaryColumnInterval = primaryColumnInterval;
    _primaryRowInterval = primaryRowInterval;
    _showNegativeRows = negativeRows;
}

QPointF GridCanvas::intersection(int column, int row) const
{
    return QPointF(column * columnWidth() + columnWidth() / 2, row * rowHeight() + rowHeight() / 2);
}

int GridCanvas::columnTime(int column) const
{
    // With 13 columns each step is 60 / 12 = 5, so column 3 is time 15. At least two columns are
    // needed to avoid dividing by zero.
    return (column * 60) / (_columns - 1);
}

int GridCanvas::rowValue(int row) const
{
    // Rows count from the top but values grow upwards: of 13 rows, row 0 has the value 12, or 6
    // with negative rows.
    return _showNegativeRows ? (_rows - 1) / 2 - row : _rows - 1 - row;
}

int GridCanvas::rowPitch(int row) const
{
    // A primary interval stands for 100 of pitch. With an interval of 4, the value 12 is 300 and
    // the value 1 is 25.
    return (rowValue(row) * 100) / _primaryRowInterval;
}

int GridCanvas::pointColumn(const PitchValue& v) const
{
    return nearest(v.time / 60.0 * (_columns - 1));
}

int GridCanvas::pointRowValue(const PitchValue& v) const
{
    // The whole-number division is needed: 13 / 4 gives 3 and a full scale of 300, so pitch 150
    // lands on 12 * 150 / 300 = 6. A fractional result would shift the points off their rows.
    const int k = (_rows / _primaryRowInterval) * 100;
    return nearest(double(_rows - 1) * v.pitch / k);
}

void GridCanvas::mousePressEvent(QMouseEvent* ev)
{
    if (_rows == 0 || _columns == 0) {
        return;
    }
    const double cw = columnWidth();
    const double rh = rowHeight();
    const QPoint pos = ev->pos();
    // Half a cell is taken off because the lines run through the cell centres. Presses in the
    // margin are clamped to the outermost line.
    const int column = qBound(0, nearest(int(pos.x() - cw / 2) / cw), _columns - 1);
    const int row = qBound(0, nearest(int(pos.y() - rh / 2) / rh), _rows - 1);
    const int v = rowValue(row);
    const int time = columnTime(column);
    const int pitch = rowPitch(row);

    bool done = false;
    const int count = _points.size();
    for (int i = 0; i < count; ++i) {
        PitchValue& pv = _points[i];
        const int pc = pointColumn(pv);
        // The first point to the right marks the place to insert, which keeps the list in order.
        // The loop has to stop here, as inserting can invalidate the reference pv.
        if (pc > column) {
            _points.insert(i, PitchValue(time, pitch, false));
            done = true;
            break;
        }
        if (pc == column) {
            // the first and the last point only move
            if (pointRowValue(pv) == v && i > 0 && i < count - 1) {
                _points.removeAt(i);
            } else {
                pv.pitch = pitch;
            }
            done = true;
            break;
        }
    }
    // Reached when the list is empty or the column lies right of all points.
    if (!done) {
        _points.append(PitchValue(time, pitch, false));
    }
    update();
    emit canvasChanged();
}

void GridCanvas::paintEvent(QPaintEvent* ev)
{
    if (_rows == 0 || _columns == 0) {
        return;
    }
    const double w = width();
    const double h = height();
    const double cw = columnWidth();
    const double rh = rowHeight();
    const double xs = cw / 2;
    const double xe = w - cw / 2;
    const double ys = rh / 2;
    const double ye = h - rh / 2;

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, preferences.getBool("ui/canvas/misc/antialiasedDrawing"));
    p.fillRect(rect(), QApplication::palette().color(QPalette::Window).lighter(150));

    const QColor primary = preferences.isThemeDark() ? Qt::white : Qt::black;
    const QColor secondary = Qt::gray;
    QPen pen = p.pen();
    pen.setWidth(1);
    for (int c = 0; c < _columns; ++c) {
        pen.setColor(c % _primaryColumnInterval == 0 ? primary : secondary);
        p.setPen(pen);
        const int x = int(c * cw + cw / 2);
        p.drawLine(x, int(ys), x, int(ye));
    }
    const int middle = (_rows - 1) / 2;
    for (int r = 0; r < _rows; ++r) {
        pen.setColor(r % _primaryRowInterval == 0 ? primary : secondary);
        pen.setWidth(_showNegativeRows && r == middle ? 3 : 1);
        p.setPen(pen);
        const int y = int(r * rh + rh / 2);
        p.drawLine(int(xs), y, int(xe), y);
    }

    // The height of row value 0: the bottom line, or the middle one with negative rows. Thirteen
    // rows in 260 pixels put the middle at 20 * 12 / 2 + 10 = 130.
    const double base = _showNegativeRows ? rh * (_rows - 1) / 2 + rh / 2 : ye;
    auto position
        = [&](const PitchValue& v) { return QPointF(pointColumn(v) * cw + cw / 2, base - pointRowValue(v) * rh); };
    pen.setWidth(3);
    pen.setColor(Qt::red);
    p.setPen(pen);
    for (int i = 1; i < _points.size(); ++i) {
        p.drawLine(position(_points[i - 1]), position(_points[i]));
    }
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(32, 116, 189));
    for (const PitchValue& v : _points) {
        p.drawEllipse(position(v), 5.0, 5.0);
    }
    // Closed first so that the base class can paint on the same widget.
    p.end();
    QFrame::paintEvent(ev);
}

}  // namespace Cv
