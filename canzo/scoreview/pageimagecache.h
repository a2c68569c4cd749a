#ifndef CV_PAGEIMAGECACHE_H
#define CV_PAGEIMAGECACHE_H

#include <functional>
#include <vector>

#include <QImage>
#include <QPointF>
#include <QRect>

class QPainter;
class QTransform;

namespace Cv {

class Page;

// What the view shows of pages (paper, border and elements) drawn once and
// kept as images, so that a repaint after a scroll, a cursor move or an
// expose copies pixels instead of drawing every element again. An image
// stands for the view's own device: it is drawn with the same operations
// in the same device coordinates, only shifted by whole pixels, and is
// reused only where the page lies at the same scale and the same fraction
// of a pixel, so the copy is the drawing. The owner drops them all whenever
// anything shown may have changed.
class PageImageCache
{
public:
    // Draws on a painter in the view's device coordinates.
    using Draw = std::function<void(QPainter&)>;

    void clear()
    {
        entries.clear();
        settled = false;
    }
    bool isEmpty() const { return entries.empty(); }
    // Whether a paint has been made since the last clear: images are made
    // only then, so that a change repainted once, as in a drag, is drawn
    // as before.
    bool isSettled() const { return settled; }
    void setSettled() { settled = true; }

    // Copies the page's image into its rectangle on the device (whole
    // pixels, where the view's transform puts the page); false when there
    // is none for that transform.
    bool draw(QPainter& p, const Page* page, const QTransform& view, const QRect& rect);
    // Draws into a new image what draw gives the rectangle of the device
    // and copies it; false, with nothing drawn, when the device's pixel
    // ratio is not whole or the image would be too large.
    bool build(QPainter& p, const Page* page, const QTransform& view, const QRect& rect, const Draw& draw);

    // A paint of the whole view: images it did not use are dropped at its end.
    void beginFullPaint();
    void endFullPaint();

private:
    struct Entry {
        const Page* page;
        QImage image;
        double scaleX;
        double scaleY;
        double pixelRatio;
        QPointF fraction;   // of the page's origin on the device
        QSize size;
        int hints;          // the painter's render hints
        bool used;
    };
    Entry* find(const QPainter& p, const Page* page, const QTransform& view, const QRect& rect);

    std::vector<Entry> entries;
    bool fullPaint = false;
    bool settled = false;
};

}  // namespace Cv

#endif
