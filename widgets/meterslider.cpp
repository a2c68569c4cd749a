/*
 * Draws level meters beside a volume scale and keeps a level and a peak per channel. resizeEvent
 * prepares a lit and an unlit gradient for one channel, and paintEvent combines slices of both for
 * each meter. A changed level repaints only the meter rectangle, which lets paintEvent skip the
 * scale, labels and knob. Dragging is left to the base class.
 */
#include "meterslider.h"

#include <algorithm>
#include <cmath>

#include <QLinearGradient>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

namespace Rir {

namespace {

// Room for the labels, which end at x 14, and their ticks at x 17.
const int meterLeft = 18;

// The base colour with its hue lowered.
QColor hueLowered(const QColor& base, int by)
{
    // The hue must not fall below 0. Yellow has 60, so lowering it by 16 gives 44, nearer to red.
    return QColor::fromHsv(base.hue() - by, base.saturation(), base.value());
}

}  // namespace

MeterSlider::MeterSlider(QWidget* parent) : VolSlider(parent)
{
    setAttribute(Qt::WA_NoSystemBackground);
    _meterWidth = _scaleWidth * 3;
    setChannel(1);
    setMinimumHeight(50);
}

void MeterSlider::setChannel(int n)
{
    if (n > int(_meterval.size())) {
        // The arrays only grow, so _channel and not their size tells how many meters are in use.
        _meterval.resize(size_t(n), 0.0);
        _meterPeak.resize(size_t(n), 0.0);
    }
    _channel = n;
}

QSize MeterSlider::sizeHint() const
{
    const int w = _meterWidth + 2 * _scaleWidth + 30;
    return orientation() == Qt::Vertical ? QSize(w, 200) : QSize(200, w);
}

QRect MeterSlider::meterRect() const
{
    // Half a knob height stays free at either end, so that meters and scale share the same extent.
    // paintEvent compares against this very rectangle.
    const int kh = _sliderSize.height();
    return QRect(meterLeft, kh / 2, _meterWidth - 1, height() - kh);
}

void MeterSlider::setMeterVal(int channel, double v, double peak)
{
    if (channel < 0 || channel >= _channel) {
        return;
    }
    const size_t c = size_t(channel);
    bool changed = false;
    if (v != _meterval[c]) {
        _meterval[c] = v;
        changed = true;
    }
    if (peak != _meterPeak[c]) {
        _meterPeak[c] = peak;
        changed = true;
    }
    if (changed) {
        update(meterRect());
    }
}

void MeterSlider::resetPeaks()
{
    for (int i = 0; i < _channel; ++i) {
        // A peak drops to the present level rather than to nothing.
        _meterPeak[size_t(i)] = _meterval[size_t(i)];
    }
    update();
}

void MeterSlider::mousePressEvent(QMouseEvent* e)
{
    if (qRound(e->localPos().x()) < _meterWidth) {
        emit meterClicked();
        // Slider never sees this press, so no drag starts.
        return;
    }
    Slider::mousePressEvent(e);
}

void MeterSlider::resizeEvent(QResizeEvent* e)
{
    VolSlider::resizeEvent(e);
    const int kh = _sliderSize.height();
    const int h = height() - kh;
    const int pw = _channel > 0 ? _meterWidth / _channel : _meterWidth;
    const double range = _maxValue - _minValue;
    _onPm = QPixmap(std::max(pw, 1), std::max(h, 1));
    _offPm = QPixmap(std::max(pw, 1), std::max(h, 1));
    if (h <= 0 || range <= 0.0) {
        return;
    }
    // Pixels from the top for the two colour limits. With a maximum of 10, a minimum of -60 and a
    // height of 350, red's 0 lies at 50 and yellow's -16 at 130.
    const double yr = double(std::lrint((_maxValue - _redScale) * h / range));
    const double yy = double(std::lrint((_maxValue - _yellowScale) * h / range));
    const auto paintGradient = [&](QPixmap& pm, const QColor& top, const QColor& yellow, const QColor& bottom) {
        QLinearGradient g(0, 0, 0, h);
        g.setColorAt(0.0, top);
        // setColorAt accepts only 0 to 1, which a low slider or a limit outside the range would
        // leave.
        g.setColorAt(std::clamp((yr + 5) / h, 0.0, 1.0), hueLowered(yellow, 16));
        g.setColorAt(std::clamp((yr + 6) / h, 0.0, 1.0), hueLowered(yellow, 8));
        g.setColorAt(std::clamp(yy / h, 0.0, 1.0), yellow);
        g.setColorAt(1.0, bottom);
        QPainter p(&pm);
        p.fillRect(0, 0, pw, h, g);
    };
    paintGradient(_onPm, Qt::red, QColor(Qt::yellow), Qt::green);
    paintGradient(_offPm, Qt::darkRed, QColor(Qt::darkYellow), Qt::darkGreen);
}

int MeterSlider::meterHeight(double level, int usable) const
{
    const double range = _maxValue - _minValue;
    // A result of 0 from fastLog10Db fills the usable height, and each unit below takes off usable
    // / range pixels: -35 on a range of 70 and 350 pixels gives 175. The range must not be 0 here.
    const int m = int(std::lrint(float(fastLog10Db(level)) * float(usable) / float(range))) + usable;
    return std::max(0, std::min(m, usable));
}

void MeterSlider::paintEvent(QPaintEvent* ev)
{
    const int h = height();
    const int kh = _sliderSize.height();
    const int kh2 = kh / 2;
    const int usable = h - kh;
    const double range = _maxValue - _minValue;
    const int pw = _channel > 0 ? _meterWidth / _channel : 0;

    int ppos = range != 0.0 ? int((_value - _minValue) * usable / range) : 0;
    if (_invert) {
        ppos = usable - ppos;
    }

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, false);
    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));

    int x = meterLeft;
    for (int i = 0; i < _channel; ++i) {
        const int m = range != 0.0 ? meterHeight(_meterval[size_t(i)], usable) : 0;
        // a source size of 0 would mean the whole pixmap
        if (m > 0) {
            // Source and target start at the same height, so a colour keeps its place as the level
            // moves.
            p.drawPixmap(x, kh2 + usable - m, _onPm, 0, usable - m, pw, m);
        }
        if (usable - m > 0) {
            p.drawPixmap(x, kh2, _offPm, 0, 0, pw, usable - m);
        }
        const int pk = range != 0.0 ? meterHeight(_meterPeak[size_t(i)], usable) : 0;
        if (pk > 0) {
            p.drawLine(x, h - kh2 - pk, x + pw, h - kh2 - pk);
        }
        x += pw;
    }
    x += 4;

    if (ev->rect() == meterRect()) {
        return;
    }

    const QColor c1 = isEnabled() ? _scaleColor : QColor(Qt::gray);
    const QColor c2 = isEnabled() ? _scaleValueColor : QColor(Qt::gray);
    p.setBrush(c2);
    const int sw = _scaleWidth;
    const int ypos = h - (ppos + kh2);
    p.fillRect(QRect(QPoint(x, kh2), QPoint(x + sw - 1, ypos - 1)), c1);
    p.fillRect(QRect(QPoint(x, ypos), QPoint(x + sw - 1, h - kh2 - 1)), c2);

    QFont f = p.font();
    f.setPointSize(6);
    p.setFont(f);
    p.setPen(QPen(Qt::darkGray, 2));
    for (int i = 0; range >= 0.0 && i <= range; i += 10) {
        int y = kh2 + int(std::lrint(double(i * usable) / range));
        if (i == int(range)) {
            y -= 2;
        }
        const QString s = i == 0 ? QStringLiteral("dB") : QString("-%1").arg(i);
        p.drawText(QRect(QPoint(0, y - 3), QPoint(14, y + 5)), Qt::AlignRight, s);
        p.drawLine(17, y + 1, 17, y + 1);
    }

    // drawKnob draws the knob with its tip at the origin and fills it with the brush set above.
    p.translate(QPointF(x + sw / 2, ypos));
    drawKnob(p, c2);
}

}  // namespace Rir
