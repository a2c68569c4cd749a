/*
 * Renders pages through a painter: print draws one page in sorted order, and createThumbnail lays
 * the score out in page mode, prints page 0 into a small image and puts the former layout mode
 * back. A score without pages gives a null image.
 */
#include "model/score.h"

#include <algorithm>

#include <QImage>
#include <QPainter>

#include "core/canzo.h"
#include "model/element.h"
#include "model/page.h"

namespace Cv {

QImage Score::createThumbnail()
{
    const LayoutMode mode = layoutMode();
    setLayoutMode(LayoutMode::PAGE);
    doLayoutRange(Fraction(0, 1), Fraction(-1, 1));

    QImage image;
    if (!pages().isEmpty()) {
        const QRectF box = pages().front()->bbox();
        // The longer side becomes 256 pixels: a box of 1024 by 2048 gives a scale of 0.125 and an
        // image of 128 by 256.
        const double scale = 256.0 / qMax(box.width(), box.height());
        image = QImage(int(box.width() * scale), int(box.height() * scale), QImage::Format_ARGB32_Premultiplied);
        // 360 dots per inch
        const int dotsPerMeter = qRound(360 * 1000 / 25.4);
        image.setDotsPerMeterX(dotsPerMeter);
        image.setDotsPerMeterY(dotsPerMeter);
        image.fill(Qt::white);

        const double pixelRatio = Canzo::pixelRatio;
        Canzo::pixelRatio = 1.0;
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing, true);
        p.setRenderHint(QPainter::TextAntialiasing, true);
        p.scale(scale, scale);
        print(&p, 0);
        p.end();
        Canzo::pixelRatio = pixelRatio;
    }
    if (mode != LayoutMode::PAGE) {
        setLayoutMode(mode);
        doLayoutRange(Fraction(0, 1), Fraction(-1, 1));
    }
    return image;
}

void Score::print(QPainter* painter, int pageIndex)
{
    if (pageIndex < 0 || pageIndex >= pages().size()) {
        return;
    }
    _printing = true;
    Canzo::pdfPrinting = true;
    Page* page = pages().at(pageIndex);
    QList<Element*> elements = page->items(page->bbox());
    // Elements that compare equal keep the order the page gave them.
    std::stable_sort(elements.begin(), elements.end(), elementLessThan);
    for (const Element* e : elements) {
        if (!e->visible()) {
            continue;
        }
        painter->save();
        // Each element is drawn from its own position; save and restore keep the shifts from
        // adding up.
        painter->translate(e->pagePos());
        e->draw(painter);
        painter->restore();
    }
    _printing = false;
    Canzo::pdfPrinting = false;
}

}  // namespace Cv
