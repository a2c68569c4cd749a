/*
 * Keeps pages as images and copies them back when the same page is painted under matching
 * conditions. A caller tries draw first, which looks for an entry through find; build makes a new
 * entry and paints it at once. Both mark the entry as used, and a full paint, bracketed by
 * beginFullPaint and endFullPaint, removes entries that stayed unmarked. A false result means
 * nothing was painted, so the caller has to draw the page itself.
 */
#include "pageimagecache.h"

#include <cmath>

#include <QPaintDevice>
#include <QPainter>
#include <QTransform>

#include "page.h"

namespace Cv {

namespace {

// Bounds of one image and of all images, in device pixels.
constexpr qint64 maxImagePixels = qint64(8) << 20;
constexpr qint64 maxTotalPixels = qint64(16) << 20;

double pixelRatioOf(const QPainter& p)
{
    return p.device() ? p.device()->devicePixelRatioF() : 1.0;
}

QPointF fractionOf(const QPointF& p)
{
    // floor rather than truncation keeps the fraction in 0 to 1 for pages left of or above the
    // origin: -0.25 gives 0.75.
    return QPointF(p.x() - std::floor(p.x()), p.y() - std::floor(p.y()));
}

}  // namespace

PageImageCache::Entry* PageImageCache::find(const QPainter& p, const Page* page, const QTransform& view,
                                            const QRect& rect)
{
    const double ratio = pixelRatioOf(p);
    const QPointF f = fractionOf(view.map(page->pos()));
    for (Entry& e : entries) {
        // Only the two scale factors are compared, because build accepts no rotated or sheared
        // view. The pointer returned is valid only until entries changes.
        if (e.page == page && e.scaleX == view.m11() && e.scaleY == view.m22() && e.pixelRatio == ratio
            && e.size == rect.size() && e.hints == int(p.renderHints()) && std::abs(e.fraction.x() - f.x()) < 1e-9
            && std::abs(e.fraction.y() - f.y()) < 1e-9) {
            return &e;
        }
    }
    return nullptr;
}

bool PageImageCache::draw(QPainter& p, const Page* page, const QTransform& view, const QRect& rect)
{
    Entry* e = find(p, page, view, rect);
    if (!e) {
        return false;
    }
    e->used = true;
    p.save();
    // rect is already in device coordinates, so the painter's transform must not apply to it
    // again.
    p.setWorldMatrixEnabled(false);
    p.drawImage(rect.topLeft(), e->image);
    p.restore();
    return true;
}

bool PageImageCache::build(QPainter& p, const Page* page, const QTransform& view, const QRect& rect,
                           const Draw& draw)
{
    const double ratio = pixelRatioOf(p);
    if (ratio != std::floor(ratio) || ratio < 1.0 || view.type() > QTransform::TxScale || rect.isEmpty()) {
        return false;
    }
    // Counted in device pixels: 2000 by 2000 at ratio 2 is 16,000,000, above the bound of
    // 8,388,608.
    const qint64 pixels = qint64(rect.width() * ratio) * qint64(rect.height() * ratio);
    if (pixels > maxImagePixels) {
        return false;
    }
    // The page's old image goes first, so a page has one entry at most and its old size does not
    // count in the total.
    for (auto it = entries.begin(); it != entries.end();) {
        it = it->page == page ? entries.erase(it) : it + 1;
    }
    qint64 total = pixels;
    for (const Entry& e : entries) {
        total += qint64(e.image.width()) * e.image.height();
    }
    if (total > maxTotalPixels) {
        return false;
    }
    QImage image(int(rect.width() * ratio), int(rect.height() * ratio), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        return false;
    }
    image.setDevicePixelRatio(ratio);
    // text is sized by the device's resolution
    if (QPaintDevice* d = p.device()) {
        image.setDotsPerMeterX(qRound(d->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(d->logicalDpiY() / 0.0254));
    }
    // A new QImage holds undefined pixels; transparent ones let what lies beneath show wherever
    // draw paints nothing.
    image.fill(Qt::transparent);
    {
        QPainter q(&image);
        q.setRenderHints(p.renderHints());
        // Moves the rectangle's corner to the image's origin: a rectangle at (100, 50) is drawn at
        // (0, 0). The enclosing block ends this painter before the image is stored.
        q.translate(-rect.topLeft());
        draw(q);
    }
    entries.push_back({ page, image, view.m11(), view.m22(), ratio, fractionOf(view.map(page->pos())), rect.size(),
                        int(p.renderHints()), true });
    p.save();
    p.setWorldMatrixEnabled(false);
    p.drawImage(rect.topLeft(), entries.back().image);
    p.restore();
    return true;
}

void PageImageCache::beginFullPaint()
{
    fullPaint = true;
    for (Entry& e : entries) {
        e.used = false;
    }
}

void PageImageCache::endFullPaint()
{
    // Without a matching begin the used flags may be left from an earlier paint, so nothing is
    // dropped.
    if (!fullPaint) {
        return;
    }
    fullPaint = false;
    for (auto it = entries.begin(); it != entries.end();) {
        it = it->used ? it + 1 : entries.erase(it);
    }
}

}  // namespace Cv
