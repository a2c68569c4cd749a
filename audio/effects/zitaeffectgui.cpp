/*
 * Draws the reverb's panel and turns mouse drags into parameter changes. A press picks a knob and
 * notes its value and the screen position; each move works out a new value from that start, sends
 * it to the effect through valueChanged and repaints; the release ends the drag. updateValues goes
 * the other way, and until it is called the knobs stand at 0.
 */
#include "effects/zitaeffectgui.h"

#include <algorithm>
#include <cmath>

#include <QMouseEvent>
#include <QPainter>

#include "effects/zitareverb.h"

namespace Cv {

namespace {

// One section of the panel's strip: a shaded plate with its caption.
QPixmap zitaSectionImage(int width, const QString& caption, const QColor& colour)
{
    QPixmap pm(width, 75);
    pm.fill(colour);
    QPainter p(&pm);
    p.setPen(colour.darker(160));
    p.drawRect(0, 0, width - 1, 74);
    p.setPen(Qt::white);
    QFont f = p.font();
    f.setPixelSize(9);
    p.setFont(f);
    p.drawText(QRect(4, 62, width - 8, 12), Qt::AlignLeft | Qt::AlignVCenter, caption);
    return pm;
}

}  // namespace

ZitaEffectGui::ZitaEffectGui(ZitaReverb* reverb, QWidget* parent) : EffectGui(reverb, parent)
{
    _images = { zitaSectionImage(315, tr("Delay · Crossover · RT low · RT mid · HF damping"), QColor(80, 90, 110)),
                zitaSectionImage(110, tr("EQ 1"), QColor(70, 100, 90)),
                zitaSectionImage(110, tr("EQ 2"), QColor(70, 100, 90)),
                zitaSectionImage(70, tr("Mix"), QColor(110, 90, 70)),
                zitaSectionImage(35, QString(), QColor(150, 40, 40)) };
    const int w0 = _images[0].width();
    const int w1 = _images[1].width();
    const int w2 = _images[2].width();
    // Positions are panel pixels, so later sections add the widths to their left: eq2fr lies at
    // 315 + 110 + 19 = 444. The names must match those in the reverb's parameter table, as values
    // are looked up by them.
    _knobs = { { "delay", 30, 32 },         { "xover", 92, 17 },           { "rtlow", 147, 17 },
               { "rtmid", 207, 17 },        { "fdamp", 267, 17 },          { "eq1fr", w0 + 19, 32 },
               { "eq1gn", w0 + 68, 17 },    { "eq2fr", w0 + w1 + 19, 32 }, { "eq2gn", w0 + w1 + 68, 17 },
               { "opmix", w0 + w1 + w2 + 23, 32 } };
}

void ZitaEffectGui::updateValues()
{
    for (Knob& k : _knobs) {
        k.value = effect()->value(QString::fromLatin1(k.name));
    }
    update();
}

void ZitaEffectGui::mousePressEvent(QMouseEvent* e)
{
    const QPoint pos = e->localPos().toPoint();
    for (size_t i = 0; i < _knobs.size(); ++i) {
        const Knob& k = _knobs[i];
        if (pos.x() >= k.x && pos.x() <= k.x + knobSize - 1 && pos.y() >= k.y && pos.y() <= k.y + knobSize - 1) {
            _idx = int(i);
            _startValue = k.value;
            const QPoint screen = e->screenPos().toPoint();
            _x0 = screen.x();
            _y0 = screen.y();
            return;
        }
    }
}

void ZitaEffectGui::mouseMoveEvent(QMouseEvent* e)
{
    if (_idx < 0) {
        return;
    }
    const int y = qRound(e->screenPos().y());
    // Counted from the press, not from the last move: 100 pixels cover the whole range and up is
    // more, so 30 pixels up from 0.5 gives 0.8.
    const double v = std::clamp(_startValue - 0.01 * (y - _y0), 0.0, 1.0);
    Knob& k = _knobs[size_t(_idx)];
    k.value = v;
    valueChanged(QString::fromLatin1(k.name), v);
    update();
}

void ZitaEffectGui::mouseReleaseEvent(QMouseEvent*)
{
    _idx = -1;
}

void ZitaEffectGui::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    int x = 0;
    for (const QPixmap& pm : _images) {
        p.drawPixmap(x, 0, pm);
        x += pm.width();
    }
    p.setBrush(QColor(63, 63, 63));
    for (const Knob& k : _knobs) {
        p.save();
        // The origin moves to the knob's centre, half of knobSize, so that the pointer turns
        // around it.
        p.translate(k.x + 11.5, k.y + 11.5);
        // 0 points to the lower left (-225 degrees), 0.5 straight up (-90) and 1 to the lower
        // right (45).
        p.rotate(270.0 * k.value - 225.0);
        p.drawRect(QRectF(-2.0, -2.0, 13.5, 4.0));
        p.restore();
    }
}

}  // namespace Cv
