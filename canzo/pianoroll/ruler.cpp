/*
 * Turns the horizontal zoom into a bar density and lists the numbered marks for the visible
 * stretch. setMag() picks _magStep, which marks() reads to choose the bars and to decide whether
 * beats are marked too. Both position conversions put tick 0 a width of 480 ticks in from the
 * start.
 */
#include "ruler.h"

#include <algorithm>
#include <cmath>

#include "drumview.h"
#include "model/score.h"
#include "signatures/sigevent.h"

namespace Cv {

Ruler::Ruler(QWidget* parent)
    : PianoRuler(parent)
{
}

void Ruler::setMag(double xmag, double)
{
    if (xmag == xZoom()) {
        return;
    }
    static const struct {
        int above;
        int step;
    } steps[] = { { 63, 0 }, { 31, 1 }, { 16, 2 }, { 7, 3 }, { 4, 4 }, { 2, 5 } };
    // The value is the width in pixels of 1920 ticks, and the first threshold it exceeds wins.
    // Zoom 0.1 gives 192 and step 0, zoom 0.01 gives 19 and step 2; at 2 or less the step stays 6.
    const int b = int(xmag * 1920);
    _magStep = 6;
    for (const auto& s : steps) {
        if (b > s.above) {
            _magStep = s.step;
            break;
        }
    }
    setXZoom(xmag);
}

Pos Ruler::pix2pos(int x) const
{
    if (!score()) {
        return Pos();
    }
    // Clamped before the cast, as a negative tick would wrap to a huge unsigned one.
    const int tick = std::max(0, int(std::lround((x + xpos() + 5) / xZoom() - 480)));
    return Pos(score()->tempomap(), score()->sigmap(), unsigned(tick), timeType());
}

int Ruler::pos2pix(const Pos& pos) const
{
    const unsigned t = timeType() == TType::FRAMES ? pos.frame() : pos.tick();
    return int(std::lround((double(t) + 480) * xZoom())) - xpos() - 1;
}

QVector<PianoRuler::Mark> Ruler::marks(int x1, int x2) const
{
    QVector<Mark> l;
    if (!score()) {
        return l;
    }
    TempoMap* tempo = score()->tempomap();
    TimeSigMap* sig = score()->sigmap();
    int firstBar = 0;
    int lastBar = 0;
    int beat = 0;
    int tick = 0;
    pix2pos(x1).mbt(&firstBar, &beat, &tick);
    pix2pos(x2).mbt(&lastBar, &beat, &tick);
    for (int bar : DrumView::visitedBars(firstBar, lastBar, _magStep)) {
        if (_magStep > 0) {
            const int x = pos2pix(Pos(tempo, sig, bar, 0, 0));
            if (x >= 0) {
                l.append({ x, bar + 1, true, true });
            }
            continue;
        }
        const int n = std::max(1, Pos(tempo, sig, bar, 0, 0).timesig().timesig().numerator());
        for (int b = 0; b < n; ++b) {
            const int x = pos2pix(Pos(tempo, sig, bar, b, 0));
            if (x >= 0) {
                // Numbers count from 1, and the first beat carries the bar's number: the fourth
                // bar in 3/4 is marked 4, 2, 3.
                l.append({ x, b == 0 ? bar + 1 : b + 1, b == 0 });
            }
        }
    }
    return l;
}

}  // namespace Cv
