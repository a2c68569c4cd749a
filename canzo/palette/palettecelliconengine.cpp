/*
 * Paints a palette cell into an icon rectangle: background, tag, then either an action icon or a
 * score element, with staff lines if the cell asks for them. An element is laid out in score
 * units, scaled to the palette's staff space and centred. If it has no staff and comes near the
 * cell's width, it is first drawn into a scratch image to measure its real extent, then shrunk or
 * broken into two lines. Measuring and painting share one drawing callback, so both see the same
 * parts.
 */
#include "palettecelliconengine.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <utility>

#include <QApplication>
#include <QImage>
#include <QPainter>
#include <QPalette>
#include <QWidget>

#include "appglobals.h"
#include "mainwindow.h"
#include "core/canzo.h"
#include "model/element.h"
#include "marks/icon.h"
#include "model/masterscore.h"
#include "palettecell.h"
#include "core/spatium.h"
#include "style/style.h"
#include "text/textbase.h"

namespace Cv {

namespace {

// Pixels kept free at each side of a cell by an element made smaller to fit.
constexpr int kCellMargin = 2;

}  // namespace

void PaletteCellIconEngine::paint(QPainter* painter, const QRect& rect, QIcon::Mode mode, QIcon::State state)
{
    // The cell painting below leaves the painter translated and its pen changed, so the state is
    // saved around it.
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing, true);
    paintCell(*painter, rect, mode == QIcon::Selected, state == QIcon::On);
    painter->restore();
}

namespace {

QPalette iconPalette()
{
    // Falls back to the application's palette when there is no main window to ask.
    return canzo ? mainWindowWidget()->palette() : QApplication::palette();
}

void paintPart(void* data, Element* e)
{
    auto p = static_cast<QPainter*>(data);
    p->save();
    // Each part draws relative to its own position, so the painter is moved there and put back
    // before the next part.
    p->translate(e->pos());
    e->draw(p);
    p->restore();
}

// The columns, in pixels from the centre of its box, between which the
// element draws when it is scaled by scale and centred on its box.
std::pair<double, double> drawnExtent(Element* e, double scale, const QRectF& box)
{
    // The image is twice the scaled box plus 16 pixels, leaving room for drawing outside the box:
    // a box 40 wide at scale 1.5 gives 136 columns, with the centre at column 68.
    const int w = int(std::ceil(box.width() * scale * 2.0)) + 16;
    const int h = int(std::ceil(box.height() * scale * 2.0)) + 16;
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    {
        QPainter q(&img);
        q.setRenderHint(QPainter::Antialiasing, true);
        q.setPen(QPen(Qt::black));
        q.translate(w / 2, h / 2);
        q.scale(scale, scale);
        q.translate(-(box.left() + box.width() * 0.5), -(box.top() + box.height() * 0.5));
        e->scanElements(&q, paintPart, true);
    }
    int left = w;
    int right = -1;
    for (int y = 0; y < h; ++y) {
        const QRgb* line = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            if (qAlpha(line[x]) > 0) {
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    // Nothing was drawn, so the extent of the scaled box stands in.
    if (right < 0) {
        return { -box.width() * scale * 0.5, box.width() * scale * 0.5 };
    }
    // The right edge is exclusive: with the centre at 68, inked columns 40 to 95 give -28 and 28,
    // a width of 56.
    return { left - w / 2, right + 1 - w / 2 };
}

}  // namespace

void PaletteCellIconEngine::paintCell(QPainter& p, const QRect& r, bool selected, bool current) const
{
    const QColor base = Canzo::selectColor[0];
    if (current || selected) {
        QColor c(base);
        // Selection wins over being current: a cell that is both gets the stronger tint.
        c.setAlpha(selected ? 100 : 60);
        p.fillRect(r, c);
    }
    if (!_cell) {
        return;
    }
    const int cx = (r.left() + r.right()) / 2;
    const int cy = (r.top() + r.bottom()) / 2;

    // The tag is drawn before the element is looked at, so a cell without an element can still
    // show one.
    if (!_cell->tag.isEmpty()) {
        p.save();
        p.setPen(QColor(Qt::darkGray));
        QFont f(p.font());
        f.setPointSize(12);
        p.setFont(f);
        if (_cell->tag == "ShowMore") {
            p.drawText(r, Qt::AlignCenter, "???");
        } else {
            p.drawText(r, Qt::AlignLeft | Qt::AlignTop, _cell->tag);
        }
        p.restore();
    }

    Element* e = _cell->element;
    if (!e) {
        return;
    }
    if (e->type() == ElementType::ICON) {
        auto icon = static_cast<Icon*>(e);
        // The icon is a square that leaves 4 pixels of the shorter side free: a 50 by 60 cell
        // gives 46.
        const int extent = qMin(r.width(), r.height()) - 4;
        icon->setExtent(extent);
        p.save();
        p.translate(cx - extent / 2, cy - extent / 2);
        icon->draw(&p);
        p.restore();
        return;
    }

    const double spatium = _cell->mag * paletteSpatium * _extraMag;
    QPointF origin(cx, cy);
    if (_cell->drawStaff) {
        p.save();
        const double lineWidth = Canzo::_defaultStyle.value(Sid::staffLineWidth).value<Spatium>().val() * spatium;
        p.setPen(QPen(Qt::black, lineWidth));
        // The middle line lies on the cell's centre: with a staff space of 5 and the centre at 30,
        // the lines are at 20, 25, 30, 35 and 40.
        const double top = cy - 2 * spatium;
        for (int i = 0; i < 5; ++i) {
            const double y = top + i * spatium;
            p.drawLine(QLineF(r.left() + 3, y, r.right() - 3, y));
        }
        p.restore();
        // On a staff the element's vertical zero is the top line, not the centre of the cell.
        origin.setY(top);
    }
    // These translations are not undone here, so a caller must save and restore the painter.
    p.translate(origin);
    p.translate(_cell->xoffset * spatium, _cell->yoffset * spatium);

    const QPalette pal = iconPalette();
    QColor color;
    if (selected) {
        color = pal.color(QPalette::Active, QPalette::HighlightedText);
    } else if (e->type() == ElementType::CHORD) {
        color = e->curColor();
    } else {
        color = pal.color(QPalette::Active, QPalette::Text);
    }
    p.setPen(QPen(color));

    p.save();
    // Converts score units to pixels: a palette staff space of 10 against 25 in the score's style
    // gives 0.4.
    const double fullScale = spatium / gscore->style().value(Sid::spatium).toDouble();
    double scale = fullScale;
    // Layout must come before the box is read, as the box is its result.
    e->layout();
    QRectF box = e->bbox();
    double shift = 0.0;
    // an element without staff wider than the cell (a long tempo or text)
    // is made smaller to fit it rather than cut at both sides; small text
    // is drawn wider than it is laid out, so what it draws is measured
    const double room = r.width() - 2.0 * kCellMargin;
    // Shrinks in up to three rounds, because small text does not narrow in proportion to the
    // scale. A drawing 92 wide with room for 46 halves the scale and is measured again. The shift
    // moves the middle of what is drawn, not of the box, to the cell's centre.
    auto fitWidth = [&](Element* drawn, const QRectF& b, double* s, double* dx) {
        for (int i = 0; i < 3; ++i) {
            const std::pair<double, double> extent = drawnExtent(drawn, *s, b);
            const double width = extent.second - extent.first;
            *dx = -(extent.first + extent.second) * 0.5;
            if (width <= room) {
                break;
            }
            *s *= room / width;
        }
    };
    std::unique_ptr<Element> twoLines;
    // Measuring starts at three quarters of the room, since the drawing may be wider than its box
    // suggests.
    if (!_cell->drawStaff && room > 0 && box.width() * scale > room * 0.75) {
        fitWidth(e, box, &scale, &shift);
        // words that would be written much smaller on one line are written
        // on two, as large as the cell's height allows
        const QString words = e->isTextBase() ? static_cast<TextBase*>(e)->xmlText() : QString();
        int at = -1;
        // Finds the space nearest the middle, never the first or last character; on a tie the
        // earlier one stays. In "Allegro ma non troppo", 21 characters long, the spaces at 7, 10
        // and 14 are compared with 10, which gives "Allegro ma" and "non troppo". Text with markup
        // is left alone, as a space may belong to a tag.
        for (int i = 1; !words.contains('<') && i + 1 < words.size(); ++i) {
            if (words.at(i) == ' ' && (at < 0 || std::abs(i - words.size() / 2) < std::abs(at - words.size() / 2))) {
                at = i;
            }
        }
        if (scale < fullScale * 0.9 && at > 0) {
            // The break is made in a clone, so the cell's own element keeps its text.
            std::unique_ptr<Element> broken(e->clone());
            QString text = words;
            text[at] = QChar::LineFeed;
            static_cast<TextBase*>(broken.get())->setXmlText(text);
            broken->layout();
            const QRectF brokenBox = broken->bbox();
            double brokenScale = std::min(fullScale, (r.height() - 2.0 * kCellMargin) / brokenBox.height());
            double brokenShift = 0.0;
            fitWidth(broken.get(), brokenBox, &brokenScale, &brokenShift);
            // Two lines are used if they come out larger than one; otherwise the clone is dropped.
            if (brokenScale > scale) {
                scale = brokenScale;
                shift = brokenShift;
                box = brokenBox;
                // The owner is declared outside this block so that the clone lives until it is
                // painted below.
                twoLines = std::move(broken);
                e = twoLines.get();
            }
        }
    }
    // With a staff the height is kept, since it carries the pitch or line position; without one
    // the box is centred vertically.
    const double dy = _cell->drawStaff ? 0.0 : -(box.top() + box.height() * 0.5);
    p.translate(shift, 0.0);
    p.scale(scale, scale);
    p.translate(-(box.left() + box.width() * 0.5), dy);
    e->scanElements(&p, paintPart, true);
    p.restore();
}

}  // namespace Cv
