/*
 * Paints a score view into an image and later copies rectangles out of it. The caller gathers the
 * score's state with scoreLook, and placeOf combines it with the painter's transform, format and
 * hints into a Place, the key for reuse. copy serves a repaint only if that key equals the stored
 * one. paintWhole records the key on a first whole paint and makes the image on the next one with
 * an equal key, drawing through an OffsetImage. Each false result leaves the painting to the
 * caller.
 */
#include "pagepicture.h"

#include <cmath>

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>

#include "model/score.h"
#include "edit/selection.h"
#include "undo/undo.h"

namespace Cv {

namespace {

// The largest picture, in pixels of the device: a view lying far into its
// device is drawn as before.
constexpr qint64 maxPixels = qint64(16) << 20;

// An image seen through an offset, as a widget is through its window's
// backing store: a painter begun on it paints on the image with the offset
// as its redirection, so it computes every device coordinate as the view's
// painter does.
class OffsetImage : public QPaintDevice
{
public:
    // The image is borrowed, so it must outlive this device and any painter on it.
    OffsetImage(QImage* image, const QPoint& offset) : target(image), at(offset) {}
    ~OffsetImage() override = default;
    QPaintEngine* paintEngine() const override { return target->paintEngine(); }

protected:
    int metric(PaintDeviceMetric m) const override
    {
        switch (m) {
        case PdmWidth:
            // What remains right of the offset: an image 1300 wide with the view at 300 reports
            // 1000.
            return target->width() - at.x();
        case PdmHeight:
            return target->height() - at.y();
        case PdmWidthMM:
            return qRound((target->width() - at.x()) * 1000.0 / target->dotsPerMeterX());
        case PdmHeightMM:
            return qRound((target->height() - at.y()) * 1000.0 / target->dotsPerMeterY());
        case PdmNumColors:
            return 0;
        case PdmDepth:
            return target->depth();
        case PdmDpiX:
        case PdmPhysicalDpiX:
            // Rounding brings back the whole resolution: 96 dpi is stored as 3780 dots per metre,
            // and 3780 * 0.0254 is 96.012, so 96.
            return qRound(target->dotsPerMeterX() * 0.0254);
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return qRound(target->dotsPerMeterY() * 0.0254);
        case PdmDevicePixelRatio:
            // placeOf turns down devices with another ratio, so 1 is right for every picture made.
            return 1;
        case PdmDevicePixelRatioScaled:
            return int(devicePixelRatioFScale());
        }
        return 0;
    }
    // The painter subtracts this offset from its coordinates, hence the minus sign: with the view
    // at (300, 100), its point (0, 0) lands on image pixel (300, 100).
    QPaintDevice* redirected(QPoint* offset) const override
    {
        *offset = -at;
        return target;
    }

private:
    QImage* target;
    QPoint at;
};

QImage::Format formatOf(const QPainter& p)
{
    const QPaintEngine* engine = p.paintEngine();
    // The engine is asked, not the painter, since a painter on a widget names the widget as its
    // device while the engine draws on the image behind it.
    const QPaintDevice* d = engine ? engine->paintDevice() : nullptr;
    // Guards the cast below, which is valid only for a QImage.
    if (d && d->devType() == QInternal::Image) {
        const QImage::Format f = static_cast<const QImage*>(d)->format();
        if (f == QImage::Format_RGB32 || f == QImage::Format_ARGB32 || f == QImage::Format_ARGB32_Premultiplied) {
            return f;
        }
    }
    return QImage::Format_Invalid;
}

}  // namespace

// Without an undo stack the history fields keep their zeros. The paper and canvas fields are left
// for the caller to fill.
PagePicture::Look PagePicture::scoreLook(const Score* score)
{
    PagePicture::Look look;
    look.score = score;
    if (const UndoStack* u = score->undoStack()) {
        look.undoState = u->state();
        look.undoCount = u->count();
        look.undoMark = u->pushMark();
        look.undoOpen = u->active();
    }
    const Selection& sel = score->selection();
    look.selectionState = int(sel.state());
    // FNV-1a over the selected elements and the range's ends
    quint64 h = 14695981039346656037ull;
    // The result depends on the order of the values, so the same elements listed differently count
    // as a change; that costs a redraw, not a wrong picture.
    const auto mix = [&h](quint64 v) { h = (h ^ v) * 1099511628211ull; };
    for (const Element* e : sel.elements()) {
        mix(quint64(quintptr(e)));
    }
    mix(quint64(quintptr(sel.startSegment())));
    mix(quint64(quintptr(sel.endSegment())));
    mix(quint64(sel.staffStart()));
    mix(quint64(sel.staffEnd()));
    look.selection = h;
    // One bit for each setting: invisible elements and frames shown, the others not, gives 1 + 4 =
    // 5.
    look.flags = int(score->showInvisible()) | int(score->showUnprintable()) << 1
                 | int(score->showFrames()) << 2 | int(score->showPageborders()) << 3;
    return look;
}

// On false the place may be partly written, so it is of use only after true.
bool PagePicture::placeOf(const QPainter& p, const QTransform& matrix, const QSize& size, const Look& look,
                          Place* place)
{
    // the painter's own transform still the identity: what is left is where
    // the view lies on the device
    const QTransform d = p.deviceTransform() * p.worldTransform().inverted();
    // The offset becomes a pixel position in the image, so 12.5 or a negative value cannot be
    // used.
    if (d.type() > QTransform::TxTranslate || d.dx() != std::floor(d.dx()) || d.dy() != std::floor(d.dy())
        || d.dx() < 0.0 || d.dy() < 0.0 || !p.worldTransform().isIdentity()) {
        return false;
    }
    place->format = formatOf(p);
    if (place->format == QImage::Format_Invalid || (p.device() && p.device()->devicePixelRatioF() != 1.0)) {
        return false;
    }
    place->matrix = matrix;
    place->size = size;
    place->offset = QPoint(int(d.dx()), int(d.dy()));
    place->hints = int(p.renderHints());
    place->look = look;
    return true;
}

bool PagePicture::copy(QPainter& p, const Place& place, const QRect& r) const
{
    // The null test is needed besides the key: after a first whole paint shown already matches but
    // no image exists.
    if (image.isNull() || place != shown) {
        return false;
    }
    p.save();
    p.resetTransform();
    // The target is in view coordinates and the source in image pixels: with the view at (300,
    // 100), r at (10, 20) is read from (310, 120).
    p.drawImage(r.topLeft(), image, r.translated(place.offset));
    p.restore();
    return true;
}

bool PagePicture::paintWhole(QPainter& p, const Place& place, const Draw& draw)
{
    // Has to be worked out before shown and settled are overwritten below.
    const bool again = settled && place == shown;
    image = QImage();
    shown = place;
    settled = true;
    // The image reaches from the device's origin to the view's far corner, so that coordinates
    // match: a view of 1000 by 800 at (300, 100) takes 1300 by 900 pixels.
    const int w = place.offset.x() + place.size.width();
    const int h = place.offset.y() + place.size.height();
    if (!again || qint64(w) * h > maxPixels) {
        return false;
    }
    image = QImage(w, h, place.format);
    if (image.isNull()) {
        return false;
    }
    // text is sized by the device's resolution
    if (const QPaintDevice* d = p.device()) {
        image.setDotsPerMeterX(qRound(d->logicalDpiX() / 0.0254));
        image.setDotsPerMeterY(qRound(d->logicalDpiY() / 0.0254));
    }
    image.fill(Qt::transparent);
    {
        // Declared before the painter and so destroyed after it; both are gone before the image is
        // copied from.
        OffsetImage device(&image, place.offset);
        QPainter q(&device);
        // A painter on this device starts with defaults, so the state of the view's painter is
        // carried over for draw to find.
        q.setRenderHints(p.renderHints());
        q.setPen(p.pen());
        q.setBrush(p.brush());
        q.setFont(p.font());
        q.setBackground(p.background());
        q.setBrushOrigin(p.brushOrigin());
        q.setLayoutDirection(p.layoutDirection());
        draw(q);
    }
    return copy(p, place, QRect(QPoint(), place.size));
}

}  // namespace Cv
