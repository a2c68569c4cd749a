// Re-spacing the chord-rests under one beam: the gaps between neighbours are
// springs whose stretch grows with the logarithm of the duration; the first
// and last chord-rest stay, the inner ones move.

#include <algorithm>
#include <cmath>

#include "chordrest.h"
#include "score.h"
#include "segment.h"
#include "shape.h"

namespace Cv {

// Finds one common force at which the gaps together fill the distance between the outer segments,
// then sums the gap widths from the left to place the inner chord-rests. Fewer than three elements
// leave nothing to move.
void Score::respace(const std::vector<ChordRest*>& elements)
{
    const int n = int(elements.size());
    if (n < 3) {
        return;
    }
    const double x1 = elements.front()->segment()->x();
    const double x2 = elements.back()->segment()->x();

    std::vector<double> width(size_t(n) - 1);
    std::vector<int> ticks(size_t(n) - 1);
    int minTicks = 100000;
    for (int i = 0; i < n - 1; ++i) {
        width[size_t(i)] = elements[size_t(i)]->shape().minHorizontalDistance(elements[size_t(i) + 1]->shape());
        ticks[size_t(i)] = elements[size_t(i)]->ticks().ticks();
        minTicks = std::min(minTicks, ticks[size_t(i)]);
    }

    struct Spring {
        int gap;
        double stretch;
        double fix;
        double preTension;
    };
    std::vector<Spring> springs;
    double minimum = 0.0;
    for (int i = 0; i < n - 1; ++i) {
        // The shortest duration has stretch 1; one twice as long gets about 1 + 0.8656 * 0.693 =
        // 1.6.
        const double stretch = 1.0 + 0.865617 * std::log(double(ticks[size_t(i)]) / double(minTicks));
        // The pre-tension is the force at which a gap starts to grow beyond its minimum width.
        springs.push_back({ i, stretch, width[size_t(i)], width[size_t(i)] / stretch });
        minimum += width[size_t(i)];
    }
    std::stable_sort(springs.begin(), springs.end(),
                     [](const Spring& a, const Spring& b) { return a.preTension < b.preTension; });

    const double available = x2 - x1;
    double force = 0.0;
    // Without spare room the force stays 0 and the gaps keep their minimum widths.
    if (available > minimum) {
        double c = springs.front().stretch;
        for (size_t i = 0; i < springs.size(); ++i) {
            minimum -= springs[i].fix;
            // Springs join in order of pre-tension until the next would not yield. With minimum
            // widths 10 and 32, stretches 1 and 1.6 and 60 available, the first alone gives 28,
            // above 20, so both share 60 / 2.6 = 23.1.
            force = (available - minimum) / c;
            if (i + 1 == springs.size() || force <= springs[i + 1].preTension) {
                break;
            }
            c += springs[i + 1].stretch;
        }
    }
    for (const Spring& s : springs) {
        width[size_t(s.gap)] = std::max(width[size_t(s.gap)], s.stretch * force);
    }

    double x = x1;
    for (int i = 1; i < n - 1; ++i) {
        ChordRest* cr = elements[size_t(i)];
        x += width[size_t(i) - 1];
        cr->setPos(cr->ipos().x() + x - cr->segment()->x(), cr->ipos().y());
    }
}

}  // namespace Cv
