// Pages as PNG images.

#include <algorithm>
#include <climits>
#include <cmath>

#include <QImage>
#include <QPainter>

#include "appglobals.h"
#include "file/scorefiles.h"
#include "core/canzo.h"
#include "model/element.h"
#include "exportstateguard.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "model/score.h"

namespace Cv {

// Moves the origin to the element's place on the page and back again, so the painter must come out
// of draw with the transform it went in with.
void paintAtPagePos(QPainter* painter, const Element* e)
{
    const QPointF pos = e->pagePos();
    painter->translate(pos);
    e->draw(painter);
    painter->translate(-pos);
}

bool ScoreFiles::savePng(Score* score, QIODevice* device, int pageIndex, bool forceWhite)
{
    if (pageIndex < 0 || pageIndex >= score->npages()) {
        return false;
    }
    const double resolution = preferences.getDouble("export/png/resolution");
    const bool transparent = preferences.getBool("export/png/useTransparency");
    // Written as a negation so that NaN, for which each comparison is false, is refused too.
    if (!(resolution > 0.0) || !std::isfinite(resolution)) {
        Canzo::lastError = QString("the resolution %1 dpi is not allowed: it must be a number above 0").arg(resolution);
        return false;
    }
    ExportStateGuard guard(score);
    score->setPrinting(true);

    Page* page = score->pages().at(pageIndex);
    QRectF area = page->bbox();
    // A negative trimMargin means the whole page; from 0 up it is the border left around the
    // page's tight bounding box.
    if (trimMargin >= 0) {
        const double m = trimMargin;
        area = page->tbbox().adjusted(-m, -m, m, m);
    }
    const double mag = resolution / DPI;
    // Kept as doubles so that the product below cannot overflow an int before it is compared with
    // the limit.
    const double w = std::lrint(area.width() * mag);
    const double h = std::lrint(area.height() * mag);
    if (w < 1.0 || h < 1.0) {
        Canzo::lastError = QString("the resolution %1 dpi makes an image of %2 x %3 pixels: it must give at least "
                                   "one pixel a side")
                           .arg(resolution).arg(w).arg(h);
        return false;
    }
    // the bytes of an image are counted in an int
    const double maxPixels = double(INT_MAX / 4);
    if (w * h > maxPixels) {
        // Pixels grow with the square of the resolution, hence the root: a page with four times
        // too many pixels at 1200 dpi may have at most 600. Rounding down keeps the advice within
        // the limit.
        const double largest = std::floor(resolution * std::sqrt(maxPixels / (w * h)));
        Canzo::lastError = QString("the resolution %1 dpi makes an image of %2 x %3 pixels, more than %4 "
                                   "megapixels: for this page it may be at most %5 dpi")
                           .arg(resolution).arg(w, 0, 'f', 0).arg(h, 0, 'f', 0).arg(int(maxPixels / 1e6)).arg(largest);
        return false;
    }
    QImage image(int(w), int(h), QImage::Format_ARGB32_Premultiplied);
    if (image.isNull()) {
        Canzo::lastError = QString("no memory for an image of %1 x %2 pixels at %3 dpi: a lower resolution needs less")
                           .arg(w).arg(h).arg(resolution);
        return false;
    }
    // An inch is 25.4 mm, so 300 dpi is stored as 11811 dots per metre.
    const int dotsPerMeter = int(std::lrint(resolution * 1000.0 / 25.4));
    image.setDotsPerMeterX(dotsPerMeter);
    image.setDotsPerMeterY(dotsPerMeter);
    // A new QImage holds undefined pixels, so it is filled even when transparent. forceWhite
    // overrides the preference.
    image.fill(forceWhite || !transparent ? 0xffffffff : 0);

    // The engine units one image pixel covers, the inverse of the scale given to the painter.
    Canzo::pixelRatio = 1.0 / mag;
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::TextAntialiasing, true);
    p.scale(mag, mag);
    if (trimMargin >= 0) {
        // Comes after the scale, so the shift is in engine units; it brings the trimmed area's
        // corner to the image's origin.
        p.translate(-area.topLeft());
    }
    QList<Element*> elements = page->elements();
    // Later elements paint over earlier ones, so the order decides what stays visible.
    sortForDrawing(elements);
    for (const Element* e : elements) {
        if (e->visible()) {
            paintAtPagePos(&p, e);
        }
    }
    // The painter has to let go of the image before it is saved.
    p.end();
    return image.save(device, "png");
}

bool ScoreFiles::savePng(Score* score, const QString& path, SaveReplacePolicy* replacePolicy)
{
    // savePageFiles supplies the device and page index for each file; false leaves the background
    // to the transparency preference.
    return savePageFiles(score, path, "png", replacePolicy,
                         [&](QIODevice* f, int page) { return savePng(score, f, page, false); });
}

}  // namespace Cv
