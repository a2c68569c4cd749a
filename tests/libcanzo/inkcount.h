#ifndef CV_TEST_INKCOUNT_H
#define CV_TEST_INKCOUNT_H

// Counting what an element's draw puts on a transparent image.

#include <QImage>
#include <QPainter>

#include "model/element.h"

namespace CvTest {

// The pixels e paints when drawn at origin on a transparent image of size.
inline int inkedPixels(const Cv::Element& e, const QPointF& origin = QPointF(50, 50), const QSize& size = { 200, 200 })
{
    QImage img(size, QImage::Format_ARGB32);
    img.fill(Qt::transparent);
    {
        QPainter p(&img);
        p.translate(origin);
        e.draw(&p);
    }
    int n = 0;
    for (int y = 0; y < img.height(); ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            n += qAlpha(line[x]) != 0;
        }
    }
    return n;
}

}  // namespace CvTest

#endif
