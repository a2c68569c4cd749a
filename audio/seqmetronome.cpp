// The sequencer's metronome: the two click sounds, their mixing, the
// count-in and the beats sounded while stopped.

#include <cmath>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "playbackhost.h"
#include "seq.h"
#include "signatures/sigevent.h"
#include "maps/tempomap.h"
#include "maps/timesigmap.h"

namespace Cv {

// Each length is both the size of a click's table and the value startClick() loads into its
// counter. mixClickSound() finds its place as table size minus samples left, so the two must stay
// equal. At 44100 samples a second the clicks last about 72 ms and 54 ms.
static constexpr int ACCENT_CLICK_SAMPLES = 3165;
static constexpr int NORMAL_CLICK_SAMPLES = 2369;

// A short percussive click: a tone that swells to its loudest sample at
// peakAt (value peak) and dies away to exactly 0 at the last sample.
static std::vector<double> makeClickSound(int samples, int peakAt, double peak, double hz)
{
    std::vector<double> s(size_t(samples), 0.0);
    const double pi = std::acos(-1.0);
    for (int i = 0; i < samples; ++i) {
        // The rise is a straight line from 0 to 1, and the fall is an exponential times a line
        // that reaches 0 at the last index. In the accent click, 300 samples past the peak, this
        // gives 0.368 * 2424 / 2724, about 0.33. peakAt must lie above 0 and below samples - 1, or
        // a division by zero follows.
        const double env = i <= peakAt ? double(i) / peakAt
                                       : std::exp(-double(i - peakAt) / 300.0) * (samples - 1 - i) / (samples - 1 - peakAt);
        // The phase counts from peakAt, where the cosine is 1, so that sample is exactly peak.
        s[size_t(i)] = peak * env * std::cos(2.0 * pi * hz * (i - peakAt) / 44100.0);
    }
    s.back() = 0.0;
    return s;
}

const std::vector<double>& Seq::accentClick()
{
    static const std::vector<double> click = makeClickSound(ACCENT_CLICK_SAMPLES, 440, -0.99, 1760.0);
    return click;
}

const std::vector<double>& Seq::normalClick()
{
    static const std::vector<double> click = makeClickSound(NORMAL_CLICK_SAMPLES, 363, 1.0, 1320.0);
    return click;
}

void Seq::startClick(const NPlayEvent& e)
{
    // Velocity 64 gives about 0.5, but velocity 0 means full volume, not silence.
    const double volume = e.velo() ? e.velo() / 127.0 : 1.0;
    if (e.type() == ME_TICK1) {
        // This only arms the counter; metronome() does the mixing. A click still sounding starts
        // again from its first sample.
        _accentClickRemaining = ACCENT_CLICK_SAMPLES;
        _accentClickVolume = volume;
    } else if (e.type() == ME_TICK2) {
        _clickRemaining = NORMAL_CLICK_SAMPLES;
        _clickVolume = volume;
    }
}

// Adds the next samples of a click to both channels of up to frames frames.
static void mixClickSound(const std::vector<double>& click, int& remaining, double volume, double gain,
                          unsigned frames, float* buffer)
{
    // A click may span several blocks. With 1024 frames a block, the accent click mixes 1024
    // samples three times and then its last 93.
    const int m = std::min(int(frames), remaining);
    const size_t from = click.size() - size_t(remaining);
    for (int i = 0; i < m; ++i) {
        const double v = click[from + size_t(i)] * volume * gain;
        buffer[2 * i] = float(buffer[2 * i] + v);
        buffer[2 * i + 1] = float(buffer[2 * i + 1] + v);
    }
    remaining -= m;
}

void Seq::metronome(unsigned frames, float* buffer, bool force)
{
    if (!force && !playbackHost->actionChecked("metronome")) {
        // Dropping the rest of both clicks keeps a cut-off tail from sounding when the metronome
        // is switched on again.
        _accentClickRemaining = 0;
        _clickRemaining = 0;
        return;
    }
    if (_accentClickRemaining > 0) {
        // The accent wins: a normal click under way is discarded, not resumed afterwards.
        _clickRemaining = 0;
        mixClickSound(accentClick(), _accentClickRemaining, _accentClickVolume, _metronomeGain, frames, buffer);
    } else if (_clickRemaining > 0) {
        mixClickSound(normalClick(), _clickRemaining, _clickVolume, _metronomeGain, frames, buffer);
    }
}

void Seq::playMetronomeBeat(BeatType type)
{
    if (!isStopped()) {
        return;
    }
    std::lock_guard<std::mutex> lock(_clickQueueMutex);
    _clickQueue.push_back(NPlayEvent(type));
}

void Seq::addCountInClicks()
{
    _countInEvents.clear();
    _countInFrame = 0;
    // Clearing invalidates the old iterator, so it is set again before the early returns, which
    // leave an empty count-in.
    _countInPos = _countInEvents.cbegin();
    if (!_cs) {
        return;
    }
    const Fraction start = score()->pos(POS::CURRENT);
    const Measure* m = score()->tick2measure(start);
    if (!m) {
        return;
    }
    const TempoMap* tm = score()->tempomap();
    const double tempo = tm ? tm->tempo(m->tick().ticks()) : 2.0;
    const TimeSigFrac ts = score()->sigmap()->timesig(m->tick()).nominal();
    const int n = ts.numerator();
    const bool compound = n > 3 && n % 3 == 0;
    // The tempo is in quarter notes a second. 4/4 at 2.0 gives 4 * 2 * 15 = 120 beats a minute;
    // 6/8 gives 240 eighths, or 80 groups of three, so it clicks once a group. At 1.0 the groups
    // fall to 40, below 60, and each eighth clicks.
    double unitsPerMinute = ts.denominator() * tempo * 15.0;
    if (compound) {
        unitsPerMinute /= 3.0;
    }
    int step = ts.dUnitTicks();
    if (unitsPerMinute >= 60.0 && compound) {
        step *= 3;
    }
    const int measureTicks = n * ts.dUnitTicks();
    // One full measure is added to the part before the start position: starting on beat 3 of 4/4
    // counts 2 + 4 = 6 beats.
    Fraction total = (start - m->tick()) + Fraction::fromTicks(measureTicks);
    if (m->isAnacrusis()) {
        // A pickup of one quarter in 4/4 counts 4 + 3 = 7 beats, so the pickup falls on beat 4.
        total += Fraction::fromTicks(measureTicks) - m->ticks();
    }
    const int totalTicks = total.ticks();
    for (int t = 0; t < totalTicks; t += step) {
        _countInEvents.insert(std::make_pair(t, NPlayEvent(ts.rtick2beatType(t % measureTicks))));
    }
    // the count-in lasts until here, where the score's first event sounds
    _countInEvents.insert(std::make_pair(totalTicks, NPlayEvent()));
    _countInPos = _countInEvents.cbegin();
}

}  // namespace Cv
