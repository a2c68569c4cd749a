// The piano roll's time ruler. Bars are numbered at least about 48 pixels
// apart and beats about 30, both in steps of powers of two; below the
// 28-pixel band of numbers only grid lines are drawn.

#include "pianoruler.h"

#include <cmath>

#include <QImage>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>

#include "model/score.h"
#include "signatures/sigevent.h"

namespace Cv {

// Starts empty and is filled by a constructor, because a QPixmap cannot be made before the
// application object exists, which is the case during static initialisation.
QVector<QPixmap> PianoRuler::markIcon;

namespace {

// Ticks of a quarter note; marks() takes four of them as the length of a bar when it spaces the
// numbers.
constexpr int pianoDivision = 480;

// The locator icons: a downward wedge from row 7, 18 pixels wide and one
// pixel narrower each side per row down to 2 at row 15, then a stem of
// columns 8 and 9 to row 17; whole in red, or its left or right part in blue.
QPixmap pianoMarkIcon(int index)
{
    QImage image(18, 18, QImage::Format_ARGB32);
    // A new QImage holds undefined pixels, so the ones outside the shape must be cleared first.
    image.fill(Qt::transparent);
    const QRgb color = index == 0 ? qRgb(255, 0, 0) : qRgb(0, 0, 255);
    // The halves overlap in columns 8 and 9: index 1 keeps columns 0 to 9 and index 2 keeps 8 to
    // 17, so each half has the full stem.
    const int firstColumn = index == 2 ? 8 : 0;
    const int lastColumn = index == 1 ? 9 : 17;
    for (int row = 7; row < 18; ++row) {
        // Row 7 has inset 0 and spans columns 0 to 17, row 12 has inset 5 and spans 5 to 12, and
        // from row 15 on the inset stays 8.
        const int inset = row <= 15 ? row - 7 : 8;
        for (int col = inset; col < 18 - inset; ++col) {
            if (col >= firstColumn && col <= lastColumn) {
                image.setPixel(col, row, color);
            }
        }
    }
    return QPixmap::fromImage(image);
}

// Gives the smallest power of two that is not below the wanted step, and at least 1: 2.5 is
// rounded up to 3 and then to 4, while 0.25 gives 1.
int pianoPowerStep(double wanted)
{
    const int n = std::max(1, int(std::ceil(wanted)));
    return 1 << int(std::ceil(std::log2(double(n))));
}

}  // namespace

PianoRuler::PianoRuler(QWidget* parent)
    : QWidget(parent)
{
    if (markIcon.isEmpty()) {
        for (int i = 0; i < 3; ++i) {
            markIcon.append(pianoMarkIcon(i));
        }
    }
    setMouseTracking(true);
    _smallFont.setPixelSize(10);
    _barFont.setPixelSize(14);
    _barFont.setWeight(75);
    // A disabled widget gets no mouse events; setScore() enables the ruler once there is a score
    // to measure.
    setEnabled(false);
}

void PianoRuler::setScore(Score* score, Pos* locators)
{
    _score = score;
    // The pointer is kept, not the positions: painting reads three entries through it, so the
    // array must outlive its use here.
    _locators = locators;
    if (score) {
        _cursor.setContext(score->tempomap(), score->sigmap());
    }
    setEnabled(score != nullptr);
    update();
}

void PianoRuler::setXpos(int x)
{
    _xpos = x;
    update();
}

void PianoRuler::setXZoom(double zoom)
{
    _xZoom = zoom;
    update();
}

Pos PianoRuler::pix2pos(int x) const
{
    // At zoom 0.1 and no scroll, pixel 96 is 960 ticks from the left edge and so tick 480. Pixels
    // in the lead-in give 0, which also keeps the cast to unsigned below in range.
    const int tick = std::max(0, int((x + _xpos) / _xZoom) - 480);
    if (!_score) {
        return Pos();
    }
    return Pos(_score->tempomap(), _score->sigmap(), unsigned(tick), _timeType);
}

// The inverse of pix2pos() without its clamp: a position scrolled off to the left gives a negative
// pixel. Both ways cut to whole numbers, so a tick may not survive the round trip exactly.
int PianoRuler::pos2pix(const Pos& pos) const
{
    return int((int(pos.tick()) + 480) * _xZoom) - _xpos;
}

QVector<PianoRuler::Mark> PianoRuler::marks(int x1, int x2) const
{
    QVector<Mark> l;
    if (!_score) {
        return l;
    }
    TempoMap* tempo = _score->tempomap();
    TimeSigMap* sig = _score->sigmap();
    int firstBar = 0;
    int lastBar = 0;
    int beat = 0;
    int tick = 0;
    pix2pos(x1).mbt(&firstBar, &beat, &tick);
    pix2pos(x2).mbt(&lastBar, &beat, &tick);
    // At zoom 0.01 a 4/4 bar is 19.2 pixels wide: 48 / 19.2 = 2.5 makes every fourth bar numbered.
    // A beat of 4.8 pixels gives 6.25 and thus step 8, which leaves no beat number but the bar's
    // own.
    const int barStep = pianoPowerStep(48.0 / (4 * pianoDivision * _xZoom));
    const int beatStep = pianoPowerStep(30.0 / (pianoDivision * _xZoom));
    // Starting at a multiple of the step keeps the same bars numbered while scrolling: with step
    // 4, a view that begins in bar index 6 starts at 4.
    firstBar -= firstBar % barStep;
    for (int bar = firstBar; bar <= lastBar; bar += barStep) {
        const TimeSigFrac ts = Pos(tempo, sig, bar, 0, 0).timesig().timesig();
        const int n = ts.denominator() < 0 ? -ts.numerator() : ts.numerator();
        // The count is at least 1, so each bar visited gets its own mark at beat 0.
        for (int b = 0; b < std::max(1, n); b += beatStep) {
            const int x = pos2pix(Pos(tempo, sig, bar, b, 0));
            if (x < 0) {
                continue;
            }
            l.append({ x, b == 0 ? bar + 1 : b + 1, b == 0 });
        }
    }
    return l;
}

void PianoRuler::paintEvent(QPaintEvent* event)
{
    QPainter p(this);
    const QRect r = event->rect();
    p.fillRect(r, palette().window());
    if (!_score) {
        return;
    }
    const int x1 = std::max(r.x(), -_xpos);
    const int x2 = x1 + r.width();
    for (const Mark& m : marks(x1, x2)) {
        p.setPen(Qt::black);
        if (m.barsOnly) {
            p.setFont(_barFont);
            p.drawText(QRect(QPoint(m.x + 2, 12), QPoint(m.x + 1001, 27)), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(m.number));
            p.drawLine(m.x, 12, m.x, 28);
        } else if (m.bar) {
            p.setFont(_barFont);
            p.drawText(QRect(QPoint(m.x + 2, 13), QPoint(m.x + 1001, 28)), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(m.number));
            p.drawLine(m.x, 14, m.x, 28);
        } else {
            p.setFont(_smallFont);
            p.drawText(QRect(QPoint(m.x + 2, 14), QPoint(m.x + 1001, 29)), Qt::AlignLeft | Qt::AlignVCenter,
                       QString::number(m.number));
            p.drawLine(m.x, 20, m.x, 28);
        }
        if (m.x != 0 && r.bottom() > 28) {
            p.setPen(m.bar ? Qt::lightGray : Qt::gray);
            p.drawLine(m.x, std::max(28, r.top()), m.x, r.bottom());
        }
    }
    if (_cursor.valid() && _cursor.tempoMap() && _cursor.timeSigMap()) {
        const int x = pos2pix(_cursor);
        if (x >= x1 && x < x2) {
            p.setPen(Qt::black);
            p.drawLine(x, 0, x, 28);
        }
    }
    for (int i = 0; _locators && i < 3; ++i) {
        const Pos& l = _locators[i];
        if (!l.valid() || !l.tempoMap() || !l.timeSigMap()) {
            continue;
        }
        const int x = pos2pix(l);
        const int w = markIcon[i].width() / 2;
        // The icon reaches half its width to either side of the position, so one centred just
        // outside the exposed strip still has pixels to draw in it.
        if (x1 - w <= x && x < x2 + w) {
            p.drawPixmap(x - w, 10, markIcon[i]);
        }
    }
}

// Reads the buttons held down, not the one that caused the event, so that pressing and dragging
// work alike; a plain move has none held and does nothing. With several held, left wins over
// middle and middle over right. The ruler only emits the wish and leaves the locator itself
// untouched.
void PianoRuler::moveLocator(QMouseEvent* event)
{
    int index = -1;
    if (event->buttons() & Qt::LeftButton) {
        index = 0;
    } else if (event->buttons() & Qt::MiddleButton) {
        index = 1;
    } else if (event->buttons() & Qt::RightButton) {
        index = 2;
    }
    if (index != -1 && _score) {
        emit locatorMoved(index, pix2pos(qRound(event->localPos().x())));
    }
}

void PianoRuler::mousePressEvent(QMouseEvent* event)
{
    moveLocator(event);
}

void PianoRuler::mouseMoveEvent(QMouseEvent* event)
{
    moveLocator(event);
}

void PianoRuler::setPos(const Pos& pos)
{
    if (pos == _cursor) {
        return;
    }
    const int oldX = pos2pix(_cursor);
    const int newX = pos2pix(pos);
    // Repaints the strip that holds both the old and the new line: from 100 to 104 it starts at 99
    // and is 6 wide. update() merely schedules the painting, so the new cursor stored below is the
    // one drawn.
    update(QRect(std::min(oldX, newX) - 1, 0, std::abs(newX - oldX) + 2, height()));
    _cursor = pos;
}

void PianoRuler::leaveEvent(QEvent*)
{
    // Keeps the maps but drops the time the pointer was at. Unlike setPos(), this tells the
    // listeners, as the change starts in the ruler itself.
    _cursor = Pos(_cursor.tempoMap(), _cursor.timeSigMap());
    emit posChanged(_cursor);
    update();
}

}  // namespace Cv
