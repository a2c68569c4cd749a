/*
 * Declares a knob whose look is set through properties and whose drag state and mark outline
 * persist between events in private fields.
 */
#ifndef RIR_KNOB_H
#define RIR_KNOB_H

#include <QIcon>
#include <QPainterPath>

#include "abstractslider.h"

namespace Rir {

// A rotary control: a scale arc with the value's part and a pointer, turned
// by dragging vertically.
class Knob : public AbstractSlider
{
    Q_OBJECT
    Q_PROPERTY(int spanDegrees READ spanDegrees WRITE setSpanDegrees)
    Q_PROPERTY(int markSize READ markSize WRITE setMarkSize)
    Q_PROPERTY(int border READ border WRITE setBorder)
    Q_PROPERTY(QString text READ text WRITE setText)

public:
    explicit Knob(QWidget* parent = nullptr);

    // Drops the fraction, which the painting keeps.
    int spanDegrees() const { return int(_spanDegrees); }
    void setSpanDegrees(double v);
    int markSize() const { return _markSize; }
    void setMarkSize(int v);
    int border() const { return _border; }
    void setBorder(int v);
    QString text() const { return _text; }
    void setText(const QString& s);
    void setKnobIcon(const QIcon& icon);

    QSize sizeHint() const override { return QSize(50, 50); }
    int heightForWidth(int w) const override { return w; }

signals:
    void sliderPressed(int id);
    void sliderReleased(int id);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;

private:
    // Sweep of the arc in degrees; the gap left over is centred at the bottom.
    double _spanDegrees = 270.0;
    int _markSize = 6;
    int _border = 2;
    QString _text;
    QIcon _knobIcon;
    // Centre mark in widget coordinates as last painted, also used as the click area.
    QPainterPath _points;
    // Pointer height at the last press or move, the base of the next step.
    int _startY = 0;
};

}  // namespace Rir

#endif
