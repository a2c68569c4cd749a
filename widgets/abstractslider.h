/*
 * Declares a slider base that holds value, range, steps and appearance and handles input, but has
 * no paintEvent(), so drawing is left to subclasses. Input changes the stored value and ends in
 * valueChange(), which emits valueChanged() with the linear value and the slider's id. For a
 * decibel slider, call setLog() first, then the linear limit setters, then setValue(), since each
 * of these converts according to the mode in force.
 */
#ifndef RIR_ABSTRACTSLIDER_H
#define RIR_ABSTRACTSLIDER_H

#include <QColor>
#include <QWidget>

namespace Rir {

// A double value in a range, linear or in decibels, moved by keys, the wheel
// and double-clicks. In log mode the value is kept in decibels.
class AbstractSlider : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(double value READ value WRITE setValue)
    Q_PROPERTY(double minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(double maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(double lineStep READ lineStep WRITE setLineStep)
    Q_PROPERTY(double pageStep READ pageStep WRITE setPageStep)
    Q_PROPERTY(double dclickValue1 READ dclickValue1 WRITE setDclickValue1)
    Q_PROPERTY(double dclickValue2 READ dclickValue2 WRITE setDclickValue2)
    Q_PROPERTY(int id READ id WRITE setId)
    Q_PROPERTY(bool log READ log WRITE setLog)
    Q_PROPERTY(bool center READ center WRITE setCenter)
    Q_PROPERTY(bool invertedAppearance READ invertedAppearance WRITE setInvertedAppearance)
    Q_PROPERTY(int scaleWidth READ scaleWidth WRITE setScaleWidth)
    Q_PROPERTY(QColor scaleColor READ scaleColor WRITE setScaleColor)
    Q_PROPERTY(QColor scaleValueColor READ scaleValueColor WRITE setScaleValueColor)

public:
    explicit AbstractSlider(QWidget* parent = nullptr);

    // Called after a key, the wheel or a double-click has changed _value. An override must emit
    // valueChanged() itself or call this one, or listeners miss the change.
    virtual void valueChange();
    virtual double value() const;
    virtual QString userValue() const;

    double minValue() const { return _minValue; }
    // Stored as given, so in log mode this is in decibels; setMinLogValue() takes a linear limit
    // instead. The current value is not moved into the new range here.
    void setMinValue(double v) { _minValue = v; }
    double maxValue() const { return _maxValue; }
    void setMaxValue(double v) { _maxValue = v; }
    double lineStep() const { return _lineStep; }
    void setLineStep(double v) { _lineStep = v; }
    double pageStep() const { return _pageStep; }
    void setPageStep(double v) { _pageStep = v; }
    double dclickValue1() const { return _dclickValue1; }
    void setDclickValue1(double v) { _dclickValue1 = v; }
    double dclickValue2() const { return _dclickValue2; }
    void setDclickValue2(double v) { _dclickValue2 = v; }
    int id() const { return _id; }
    void setId(int v) { _id = v; }
    bool log() const { return _log; }
    // Switches the mode without converting the value or limits already stored.
    void setLog(bool v) { _log = v; }
    bool center() const { return _center; }
    bool invertedAppearance() const { return _invert; }
    int scaleWidth() const { return _scaleWidth; }
    QColor scaleColor() const { return _scaleColor; }
    QColor scaleValueColor() const { return _scaleValueColor; }
    void setMinLogValue(double v);
    void setMaxLogValue(double v);
    // Makes userValue() show the linear value instead of the percentage of the range.
    void setShowActualValue(bool v) { _showActualValue = v; }
    // Hides QWidget::setEnabled(), which is not virtual, so a call through a QWidget pointer skips
    // the extra update().
    void setEnabled(bool v);

    // The approximate decibels of a linear value, and back.
    static double fastLog10Db(double x);
    // Uses the true power while fastLog10Db() is approximate, so a round trip is close but not
    // exact: 2.0 comes back as about 2.004.
    static double dbToLinear(double db);

public slots:
    virtual void setValue(double v);
    virtual void setCenter(bool v);
    virtual void setScaleWidth(int v);
    virtual void setScaleColor(const QColor& c);
    virtual void setScaleValueColor(const QColor& c);
    virtual void setEnableMouseWheel(bool v) { _enableMouseWheel = v; }
    virtual void setInvertedAppearance(bool v) { _invert = v; }

signals:
    // The value is linear in both modes; the id lets one slot serve several sliders.
    void valueChanged(double value, int id);

protected:
    void mouseDoubleClickEvent(QMouseEvent*) override;
    void wheelEvent(QWheelEvent*) override;
    void keyPressEvent(QKeyEvent*) override;
    // Keeps the internal value within the range.
    void clampValue();

    // In the internal unit, as are the limits, steps and double-click values: decibels in log
    // mode.
    double _value = 0.5;
    double _minValue = 0.0;
    double _maxValue = 1.0;
    // Added or taken away by the arrow keys and scaled by the wheel.
    double _lineStep = 0.1;
    double _pageStep = 0.2;
    // Set by a double-click with a button other than the right one, and by Delete or Backspace.
    // The second value belongs to the right button and to Shift with those keys.
    double _dclickValue1 = 0.0;
    double _dclickValue2 = 0.0;
    int _id = 0;
    bool _log = false;
    bool _center = false;
    bool _invert = false;
    int _scaleWidth = 4;
    QColor _scaleColor = Qt::darkGray;
    QColor _scaleValueColor = QColor(36, 86, 170);
    bool _enableMouseWheel = true;
    bool _showActualValue = false;
};

}  // namespace Rir

#endif
