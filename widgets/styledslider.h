/*
 * Declares a self-contained slider widget that holds its range, value and appearance as plain
 * members. Setters double as slots, so other objects can drive it by signals, and changes to the
 * value or its limits are reported by signals of their own. The defaults give a usable control
 * from 0 to 127 without further setup.
 */
#ifndef RIR_STYLEDSLIDER_H
#define RIR_STYLEDSLIDER_H

#include <QColor>
#include <QIcon>
#include <QWidget>

namespace Rir {

// A vertical bar slider with ticks and a head icon.
class StyledSlider : public QWidget
{
    Q_OBJECT

public:
    explicit StyledSlider(QWidget* parent = nullptr);

    double value() const { return _value; }
    double minValue() const { return _minValue; }
    double maxValue() const { return _maxValue; }
    double dclickValue() const { return _dclickValue; }
    // Needs no repaint, as the value is read at the next double click and is not drawn.
    void setDclickValue(double v) { _dclickValue = v; }

    QSize sizeHint() const override { return QSize(50, 50); }

public slots:
    void setValue(double v);
    void setMinValue(double v);
    void setMaxValue(double v);
    void setBarThickness(double v);
    void setMargin(double v);
    void setNumMajorTicks(int v);
    void setNumMinorTicks(int v);
    void setMajorTickWidth(double v);
    void setMinorTickWidth(double v);
    void setBackgroundColor(const QColor& c);
    void setHilightColor(const QColor& c);
    void setTickColor(const QColor& c);
    void setSliderHeadIcon(const QIcon& icon);

signals:
    void valueChanged(double value);
    void minValueChanged(double value);
    void maxValueChanged(double value);
    // Emitted on press before any value change; there is no matching release signal.
    void sliderPressed();

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent*) override;
    void mouseReleaseEvent(QMouseEvent*) override;
    void mouseMoveEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    void mouseDoubleClickEvent(QMouseEvent*) override;

private:
    double clamped(double v) const;

    double _minValue = 0.0;
    double _maxValue = 127.0;
    double _value = 0.0;
    double _barThickness = 4.0;
    // Space kept free above and below the bar. The default of 20 just fits the half of the head
    // that extends above its position at the top.
    double _margin = 20.0;
    int _numMajorTicks = 10;
    // Subdivisions of each major interval; 1 or less draws no minor ticks.
    int _numMinorTicks = 4;
    double _majorTickWidth = 30.0;
    double _minorTickWidth = 10.0;
    double _dclickValue = 63.0;
    QColor _backgroundColor = QColor(10, 10, 10);
    QColor _hilightColor = QColor(0, 255, 0);
    QColor _tickColor = QColor(150, 150, 150);
    QIcon _sliderHeadIcon;
    bool _dragging = false;
    QPoint _mouseDownPos;
    // Meaningful during a drag, when _dragging is true.
    double _startValue = 0.0;
};

}  // namespace Rir

#endif
