#ifndef RIR_METERSLIDER_H
#define RIR_METERSLIDER_H

#include <vector>

#include <QPixmap>

#include "volslider.h"

namespace Rir {

// A decibel volume slider with peak-holding level meters to the left of its
// scale and a decibel label column.
class MeterSlider : public VolSlider
{
    Q_OBJECT
    Q_PROPERTY(int meterWidth READ meterWidth WRITE setMeterWidth)
    Q_PROPERTY(int channel READ channel WRITE setChannel)

public:
    explicit MeterSlider(QWidget* parent = nullptr);

    int meterWidth() const { return _meterWidth; }
    void setMeterWidth(int v) { _meterWidth = v; }
    int channel() const { return _channel; }
    void setChannel(int n);

    QSize sizeHint() const override;

public slots:
    void setMeterVal(int channel, double value, double peak);
    void resetPeaks();

signals:
    void meterClicked();

protected:
    void mousePressEvent(QMouseEvent*) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;

private:
    // The lit height of a level, in pixels of a usable height.
    int meterHeight(double level, int usable) const;
    QRect meterRect() const;

    int _channel = 0;
    std::vector<double> _meterval;
    std::vector<double> _meterPeak;
    int _meterWidth;
    int _yellowScale = -16;
    int _redScale = 0;
    QPixmap _onPm;
    QPixmap _offPm;
};

}  // namespace Rir

#endif
