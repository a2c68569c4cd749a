#ifndef CV_PAGEPICTURE_H
#define CV_PAGEPICTURE_H

#include <functional>

#include <QImage>
#include <QPoint>
#include <QRect>
#include <QRgb>
#include <QSize>
#include <QTransform>

class QPainter;

namespace Cv {

class Score;

// What a score view last painted of the pages and the canvas around them,
// kept as an image, so that a repaint with nothing changed (the same view
// again, an expose, a cursor move) copies pixels instead of drawing every
// element again. The image is drawn by the same painting code in the very
// device coordinates the view's painter has, with the same transforms, so
// the copy is the drawing pixel for pixel: the raster engine does not round
// alike at other places, so a picture is never shifted, only copied where
// it was made. It serves only the transform, size, pixel format and look it
// was drawn for; the owner drops it whenever anything shown may have
// changed.
class PagePicture
{
public:
    // Draws the view's rectangle on a painter set up as the view's.
    using Draw = std::function<void(QPainter&)>;

    // What the picture depends on besides the layout and the view's own
    // repaints: the state of the score and the view.
    struct Look {
        const void* score = nullptr;
        int undoState = 0;      // the history's state id
        int undoCount = 0;      // macros in the history
        int undoMark = 0;       // commands in the open macro or unrecorded
        bool undoOpen = false;
        int selectionState = 0;
        quint64 selection = 0;  // of the selected elements and the range
        int flags = 0;          // the score's show settings
        QRgb paper = 0;
        qint64 paperPixmap = 0;
        QRgb canvas = 0;
        qint64 canvasPixmap = 0;
        bool operator==(const Look& o) const
        {
            return score == o.score && undoState == o.undoState && undoCount == o.undoCount
                   && undoMark == o.undoMark && undoOpen == o.undoOpen && selectionState == o.selectionState
                   && selection == o.selection && flags == o.flags && paper == o.paper
                   && paperPixmap == o.paperPixmap && canvas == o.canvas && canvasPixmap == o.canvasPixmap;
        }
        bool operator!=(const Look& o) const { return !(*this == o); }
    };
    // The look's parts that come from the score: its history, selection and
    // show settings; the paper and canvas are the view's.
    static Look scoreLook(const Score* score);

    // Where and how a painter draws the view.
    struct Place {
        QTransform matrix;     // the view's canvas matrix
        QSize size;            // of the view
        QPoint offset;         // of the view on the painter's device
        QImage::Format format = QImage::Format_Invalid;
        int hints = 0;         // the painter's render hints
        Look look;
        bool operator==(const Place& o) const
        {
            return matrix == o.matrix && size == o.size && offset == o.offset && format == o.format
                   && hints == o.hints && look == o.look;
        }
        bool operator!=(const Place& o) const { return !(*this == o); }
    };

    // Where painter p draws a view of the size at the matrix; false when no
    // picture can stand for it: its device is no image of 32-bit pixels,
    // the view lies on it shifted by part of a pixel, scaled or turned.
    static bool placeOf(const QPainter& p, const QTransform& matrix, const QSize& size, const Look& look,
                        Place* place);

    void clear()
    {
        image = QImage();
        settled = false;
    }
    bool isEmpty() const { return image.isNull(); }

    // Copies the view's rectangle r from the picture; false when there is
    // none for the place.
    bool copy(QPainter& p, const Place& place, const QRect& r) const;
    // A paint of the whole view at the place: when the last one was at the
    // same place with nothing dropped in between, draws the picture with
    // draw, copies it and is true; otherwise (or when the picture would be
    // too large) remembers the place and is false, with nothing drawn.
    bool paintWhole(QPainter& p, const Place& place, const Draw& draw);

private:
    QImage image;
    Place shown;     // of the picture, or of the last whole paint
    bool settled = false;
};

}  // namespace Cv

#endif
