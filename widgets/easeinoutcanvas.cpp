/*
 * Draws a pitch glide as a graph of time against pitch, working from the ease values, the pitch
 * difference and the list of events. Layers go from back to front: bars and separators, pitch
 * lines and note names, the smooth curve, the event steps, and the border. With events the steps
 * are the main line and the curve is a thin reference; without events the curve itself is the main
 * line.
 */
#include "easeinoutcanvas.h"

#include <algorithm>
#include <cmath>

#include <QApplication>
#include <QPainter>
#include <QPainterPath>

#include "core/easeinout.h"
#include "prefs/preferences.h"

namespace Cv {

EaseInOutCanvas::EaseInOutCanvas(QWidget* parent) : QFrame(parent)
{
    // No frame from QFrame, because paintEvent() draws its own border.
    setFrameStyle(0);
}

void EaseInOutCanvas::paintEvent(QPaintEvent* ev)
{
    const int W = width() - 1;
    const int H = height() - 1;
    const double w2 = width() - 2;
    const double h2 = height() - 2;
    const int n = int(_events.size());
    // One lane for each pitch including both ends: a difference of -3 gives 4 lanes.
    const int pc = std::abs(_pitchDelta) + 1;
    // A falling glide starts from the top, so its events, counted from 0 downwards, are shifted up
    // by the full height.
    const double low = _pitchDelta < 0 ? 1.0 : 0.0;
    const double ei = _easeIn / 100.0;
    const double eo = _easeOut / 100.0;
    // X and Y are a cubic Bezier curve whose control points lie at x = ei and x = 1 - eo. With
    // both eases 0, X equals Y and the curve is a straight diagonal.
    const auto X = [ei, eo](double t) {
        return 3 * ei * t * (1 - t) * (1 - t) + 3 * (1 - eo) * t * t * (1 - t) + t * t * t;
    };
    const auto Y = [](double t) { return 3 * t * t - 2 * t * t * t; };

    const bool dark = preferences.isThemeDark();
    const auto rgb = [](double r, double g, double b) { return QColor::fromRgbF(r, g, b); };
    const QColor barColor = dark ? rgb(0.078, 0.284, 0.463) : rgb(0.891, 0.932, 0.968);
    const QColor lineColor = rgb(0.125, 0.455, 0.741);
    const QColor refColor = dark ? rgb(0.621, 0.315, 0.132) : rgb(0.914, 0.71, 0.588);
    const QColor borderColor = dark ? rgb(0.891, 0.932, 0.968) : rgb(0.016, 0.057, 0.093);
    const QColor letterColor = dark ? rgb(0.935, 0.782, 0.691) : rgb(0.31, 0.157, 0.066);
    QColor separatorColor(Qt::gray);
    separatorColor.setAlphaF(0.5);
    QColor pitchLineColor(Qt::gray);
    pitchLineColor.setAlphaF(0.25);

    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing, preferences.getBool("ui/canvas/misc/antialiasedDrawing"));
    p.fillRect(rect(), QApplication::palette().color(QPalette::Window).lighter(150));

    std::vector<QPointF> points;
    for (int j = 0; j < n; ++j) {
        // Events are spaced evenly along the curve's height, j / n, and X() turns the matching
        // parameter into a time, so easing changes their widths.
        const double t = EaseInOut::tFromY(double(j) / n);
        points.emplace_back(X(t) * w2 + 1.0, H - (double(_events[size_t(j)]) / pc + low) * h2);
    }
    if (points.size() > 1) {
        for (size_t i = 0; i < points.size(); ++i) {
            const double x = points[i].x();
            const double next = i + 1 < points.size() ? points[i + 1].x() : W;
            // The extra pixel covers gaps left by cutting the coordinates to whole numbers; the
            // last bar runs to the right edge.
            const double top = points[i].y();
            p.fillRect(QRectF(int(x), top, int(next - x + 1), H - top), barColor);
        }
        p.setPen(QPen(separatorColor, 0));
        for (size_t i = 1; i < points.size(); ++i) {
            const int x = int(points[i].x());
            p.drawLine(QLineF(x, 1, x, H));
        }
    }

    p.setPen(QPen(pitchLineColor, 0));
    for (int k = 1; k < pc; ++k) {
        const int y = int(double(k) / pc * h2 + 1);
        p.drawLine(QLineF(1, y, W, y));
    }

    static const char* const names[12] = { "C", "", "D", "", "E", "F", "", "G", "", "A", "", "B" };
    // Letters shrink to fit the lanes: a height of 98 with 20 lanes gives about 4.3. The pixel
    // size is kept at 1 or more because Qt rejects 0.
    const double f = std::min(12.0, h2 * 0.875 / pc);
    QFont font = p.font();
    font.setPixelSize(std::max(1, int(f)));
    p.setFont(font);
    p.setPen(letterColor);
    for (int k = 0; k <= pc; ++k) {
        const int pitch = _bottomPitch + k;
        // The double modulo keeps the index in range for negative pitches: -1 gives 11, "B". Notes
        // with an empty name get no letter.
        p.drawText(QPointF(4, h2 * (1.0 - double(k) / pc) + 0.3 * f + 1), names[((pitch % 12) + 12) % 12]);
    }

    // The reference always rises from the bottom left, while the main curve is turned over for a
    // falling glide.
    const auto curve = [&](bool reference) {
        QPainterPath path;
        if (reference) {
            path.moveTo(1, H);
        } else {
            path.moveTo(1, _pitchDelta < 0 ? 1 : H);
        }
        for (int i = 1; i <= 33; ++i) {
            const double t = i / 33.0;
            double y = Y(t);
            if (!reference && _pitchDelta < 0) {
                y = 1 - y;
            }
            path.lineTo(X(t) * w2 + 1, H - y * h2);
        }
        p.setBrush(Qt::NoBrush);
        p.drawPath(path);
    };
    if (n == 0) {
        p.setPen(QPen(lineColor, 3));
        curve(false);
    } else if (_easeIn != 0 || _easeOut != 0) {
        p.setPen(QPen(refColor, 2));
        curve(true);
    }

    if (points.size() > 1) {
        // Flat caps keep each thick step from reaching into its neighbours.
        p.setPen(QPen(lineColor, 3, Qt::SolidLine, Qt::FlatCap));
        for (size_t i = 0; i < points.size(); ++i) {
            const double next = i + 1 < points.size() ? points[i + 1].x() : W;
            p.drawLine(QLineF(points[i].x(), points[i].y(), next, points[i].y()));
        }
    }

    p.setPen(QPen(borderColor, 1));
    p.setBrush(Qt::NoBrush);
    p.drawRect(QRect(QPoint(1, 1), QPoint(width() - 2, height() - 2)));
    // Ended here because the base class may open its own painter on this widget.
    p.end();
    QFrame::paintEvent(ev);
}

}  // namespace Cv
