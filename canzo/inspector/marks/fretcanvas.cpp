/*
 * Shows a fretboard diagram as an enlarged grid and turns mouse presses into undoable edits of it.
 * Dots, markers and barres stay in the diagram and are read again at every paint; the widget
 * itself keeps only the pointer, the cell under the mouse and the input modes. A press is mapped
 * to a string and a fret, changes the diagram between startCmd and endCmd, and then asks for a
 * repaint. Hit testing and painting share gridOrigin, so a cell is hit where it is drawn.
 */
#include "fretcanvas.h"

#include <QMouseEvent>
#include <QPainter>

#include "prefs/preferences.h"
#include "model/score.h"

namespace Cv {

namespace {

// Pen widths and the marker text height are in widget pixels, like the grid distances in the
// class, and do not scale with the widget.
const double nutWidth = 6.0;
const double gridLineWidth = 2.4;
const double symbolWidth = 2.88;
const int markerPixelSize = 27;

}  // namespace

FretCanvas::FretCanvas(QWidget* parent) : QFrame(parent)
{
    setAcceptDrops(true);
}

// The pointer is borrowed and is read on each paint and mouse event, so it has to be replaced or
// set to null before the diagram goes away. Null leaves an empty frame.
void FretCanvas::setFretDiagram(FretDiagram* fd)
{
    diagram = fd;
    update();
}

void FretCanvas::clear()
{
    if (!diagram) {
        return;
    }
    Score* score = diagram->score();
    score->startCmd();
    diagram->undoFretClear();
    // The layout request belongs inside the command, before endCmd closes it.
    diagram->triggerLayout();
    score->endCmd(false);
    update();
}

QPointF FretCanvas::gridOrigin() const
{
    if (!diagram) {
        return QPointF();
    }
    // Six strings span 5 * 21 = 105 pixels, so in a widget 200 wide the first string is at 47.5.
    const double x = (width() - (diagram->strings() - 1) * stringDist) / 2.0;
    // The extra half fret is the piece of string drawn below the last fret line. Five frets take 5
    // * 24 + 12 = 132 pixels, which puts the top line at 24 in a widget 180 high.
    const double y = (height() - (diagram->frets() * fretDist + fretDist / 2)) / 2.0;
    return QPointF(x, y);
}

// Fret n covers the space above its line, which is why a whole fret distance is added before
// dividing. A point 30 right of and 30 below the origin gives string int(40.5 / 21) = 1 and fret
// int(54 / 24) = 2; a point 10 above the origin gives fret 0.
void FretCanvas::getPosition(const QPointF& p, int* string, int* fret) const
{
    const QPointF o = gridOrigin();
    // truncated toward zero: a string takes half the distance on either side
    *string = int((p.x() - o.x() + stringDist / 2) / stringDist);
    *fret = int((p.y() - o.y() + fretDist) / fretDist);
}

// A type chosen by the user is used as it is. In automatic mode a single dot is NORMAL, and only
// further dots on the same string vary, so that they can be told apart.
FretDotType FretCanvas::newDotType(int string, bool multidot) const
{
    if (!automaticDotType) {
        return currentDotType;
    }
    if (!multidot) {
        return FretDotType::NORMAL;
    }
    // the first type the string does not have yet
    const std::vector<FretItem::Dot> dots = diagram->dot(string);
    // A string that has NORMAL and SQUARE gets CROSS next. With all four types in use, the
    // function ends on TRIANGLE again.
    for (FretDotType t : { FretDotType::NORMAL, FretDotType::CROSS, FretDotType::SQUARE, FretDotType::TRIANGLE }) {
        bool used = false;
        for (const FretItem::Dot& d : dots) {
            used = used || (d.exists() && d.dtype == t);
        }
        if (!used) {
            return t;
        }
    }
    return FretDotType::TRIANGLE;
}

// The cases are tried in a fixed order: the marker row first, then a barre, then an existing dot,
// then a new dot. A press in the marker row therefore changes the marker even in barre mode.
void FretCanvas::mousePressEvent(QMouseEvent* ev)
{
    if (!diagram) {
        return;
    }
    int string = 0;
    int fret = 0;
    getPosition(QPointF(ev->pos()), &string, &fret);
    // getPosition does not check its result, so cells outside the diagram are turned away here.
    // This has to happen before startCmd, or the early return would leave a command open.
    if (fret < 0 || fret > diagram->frets() || string < 0 || string >= diagram->strings()) {
        return;
    }
    // Shift and Control add to the modes set on the widget; they cannot switch a mode off.
    const bool barre = (ev->modifiers() & Qt::ShiftModifier) || barreMode;
    const bool multidot = (ev->modifiers() & Qt::ControlModifier) || multidotMode;

    Score* score = diagram->score();
    score->startCmd();
    if (fret == 0) {
        if (!multidot) {
            diagram->undoSetFretDot(string, 0, false, FretDotType::NORMAL);
        }
        FretMarkerType next = FretMarkerType::NONE;
        // Repeated presses go round from no marker to circle, to cross and back to none.
        switch (diagram->marker(string).mtype) {
        case FretMarkerType::NONE:
            next = FretMarkerType::CIRCLE;
            break;
        case FretMarkerType::CIRCLE:
            next = FretMarkerType::CROSS;
            break;
        case FretMarkerType::CROSS:
            next = FretMarkerType::NONE;
            break;
        }
        diagram->undoSetFretMarker(string, next);
    } else if (barre) {
        diagram->undoSetFretBarre(string, fret, multidot);
    } else if (diagram->dot(string, fret).front().exists()) {
        // front() needs at least one entry, so dot(string, fret) has to return a placeholder for
        // which exists() is false when the cell is empty. The hover preview relies on this too.
        if (multidot) {
            diagram->undoSetFretDot(string, fret, true, FretDotType::NORMAL);
        } else {
            diagram->undoSetFretDot(string, 0, false, FretDotType::NORMAL);
        }
    } else {
        diagram->undoSetFretDot(string, fret, multidot, newDotType(string, multidot));
    }
    diagram->triggerLayout();
    score->endCmd(false);
    update();
}

void FretCanvas::mouseMoveEvent(QMouseEvent* ev)
{
    if (!diagram) {
        return;
    }
    int string = 0;
    int fret = 0;
    getPosition(QPointF(ev->pos()), &string, &fret);
    // Repaints only when the pointer enters another cell. Cells outside the grid are stored as
    // well, which makes the preview disappear; paintEvent checks the range.
    if (string != hoverString || fret != hoverFret) {
        hoverString = string;
        hoverFret = fret;
        update();
    }
}

// The symbol fills a square of the given size whose top left corner is at x, y. Each case sets the
// painter's pen itself, because NORMAL leaves it without one, and SQUARE also clears the brush a
// filled dot may have left.
void FretCanvas::paintDotSymbol(QPainter& p, QPen& pen, double x, double y, double size, FretDotType dtype)
{
    switch (dtype) {
    case FretDotType::NORMAL:
        p.setPen(Qt::NoPen);
        p.setBrush(pen.color());
        p.drawEllipse(QRectF(x, y, size, size));
        break;
    case FretDotType::CROSS:
        p.setPen(pen);
        p.drawLine(QLineF(x, y, x + size, y + size));
        p.drawLine(QLineF(x + size, y, x, y + size));
        break;
    case FretDotType::SQUARE:
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        p.drawRect(QRectF(x, y, size, size));
        break;
    case FretDotType::TRIANGLE:
        p.setPen(pen);
        p.drawLine(QLineF(x, y + size, x + size / 2, y));
        p.drawLine(QLineF(x + size / 2, y, x + size, y + size));
        p.drawLine(QLineF(x + size, y + size, x, y + size));
        break;
    }
}

void FretCanvas::paintEvent(QPaintEvent* ev)
{
    if (diagram) {
        const int strings = diagram->strings();
        const int frets = diagram->frets();
        const int offset = diagram->fretOffset();
        const double right = (strings - 1) * stringDist;

        QPainter p(this);
        QFont font("FreeSans");
        font.setPixelSize(markerPixelSize);
        p.setRenderHint(QPainter::Antialiasing, preferences.getBool("ui/canvas/misc/antialiasedDrawing"));
        p.setRenderHint(QPainter::TextAntialiasing, true);
        // From here on string 0 is at x = 0 and the top line at y = 0.
        p.translate(gridOrigin());

        QPen pen = p.pen();
        pen.setCapStyle(Qt::FlatCap);
        pen.setWidthF(offset == 0 && diagram->showNut() ? nutWidth : gridLineWidth);
        p.setBrush(QBrush(pen.color()));
        p.setPen(pen);
        // Half a line width is added at both ends so that the flat-capped line covers the outer
        // edges of the first and last string.
        p.drawLine(QLineF(-gridLineWidth / 2, 0.0, right + gridLineWidth / 2, 0.0));

        pen.setWidthF(gridLineWidth);
        p.setPen(pen);
        QPen symPen(pen);
        symPen.setCapStyle(Qt::RoundCap);
        symPen.setWidthF(symbolWidth);

        // strings run past a top line that is not the nut
        const double stringTop = offset ? -6.0 : 0.0;
        const double bottom = frets * fretDist + fretDist / 2;
        for (int i = 0; i < strings; ++i) {
            p.drawLine(QLineF(i * stringDist, stringTop, i * stringDist, bottom));
        }
        for (int j = 1; j <= frets; ++j) {
            p.drawLine(QLineF(0.0, j * fretDist, right, j * fretDist));
        }

        p.setFont(font);
        for (int i = 0; i < strings; ++i) {
            for (const FretItem::Dot& d : diagram->dot(i)) {
                if (d.exists()) {
                    // Centres the symbol on the string and in the middle of the fret space: string
                    // 2, fret 3 gives 42 - 7.5 = 34.5 and 48 + 12 - 7.5 = 52.5.
                    paintDotSymbol(p, symPen, i * stringDist - dotSize / 2,
                                   (d.fret - 1) * fretDist + fretDist / 2 - dotSize / 2, dotSize, d.dtype);
                }
            }
            const FretItem::Marker m = diagram->marker(i);
            if (m.exists()) {
                // The pen has to be set again because paintDotSymbol may have left the painter
                // with none, and text drawn then would not show.
                p.setPen(pen);
                // The rectangle has no size and serves as an anchor: the text is centred on the
                // string, ends just above the top line and is not clipped.
                p.drawText(QRectF(i * stringDist, -gridLineWidth, 0.0, 0.0),
                           Qt::AlignHCenter | Qt::AlignBottom | Qt::TextDontClip,
                           QString(FretItem::markerToChar(m.mtype)));
            }
        }

        pen.setCapStyle(Qt::RoundCap);
        pen.setWidthF(dotSize * diagram->score()->styleD(Sid::barreLineWidth));
        p.setPen(pen);
        for (const auto& fb : diagram->barres()) {
            const FretItem::Barre& b = fb.second;
            if (!b.exists()) {
                continue;
            }
            const double y = (fb.first - 1) * fretDist + fretDist / 2;
            // An end string of -1 means the barre runs to the last string. One from string 1 to
            // string 4 is drawn from x = 21 to x = 84.
            const double end = b.endString == -1 ? right : b.endString * stringDist;
            p.drawLine(QLineF(b.startString * stringDist, y, end, y));
        }

        // The preview is drawn over the dots and barres. An existing dot is shown in red with its
        // own type, a free cell in grey; the marker row has no preview.
        if (hoverFret > 0 && hoverFret <= frets && hoverString >= 0 && hoverString < strings) {
            const FretItem::Dot d = diagram->dot(hoverString, hoverFret).front();
            FretDotType t = automaticDotType ? FretDotType::NORMAL : currentDotType;
            QColor c(Qt::lightGray);
            if (d.exists()) {
                t = d.dtype;
                c = Qt::red;
            }
            symPen.setColor(c);
            paintDotSymbol(p, symPen, hoverString * stringDist - dotSize / 2,
                           (hoverFret - 1) * fretDist + fretDist / 2 - dotSize / 2, dotSize, t);
        }

        if (offset > 0) {
            QFont big(font);
            big.setPixelSize(markerPixelSize * 2);
            p.setFont(big);
            p.setPen(pen.color());
            // The number of the first fret shown, so an offset of 2 is written as 3, to the left
            // of the first fret space.
            p.drawText(QRectF(-3.5 * gridLineWidth, 0.0, 0.0, fretDist),
                       Qt::AlignRight | Qt::AlignVCenter | Qt::TextDontClip, QString("%1").arg(offset + 1));
        }
        // The painter has to be closed before the base class paints, since only one painter can be
        // active on a widget at a time.
        p.end();
    }
    QFrame::paintEvent(ev);
}

}  // namespace Cv
