// Renders a generated three-minute, sixteen-channel General MIDI piece through the SoundFont
// synthesizer offline, and writes the piece as a Standard MIDI File (format 1) beside it.
// Environment: CANTOVIA_BENCH_SOUNDFONT (default FluidR3_GM.sf2 from the search folders),
// CANTOVIA_BENCH_MIDI (default soundfont_piece.mid in the working folder).
#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <random>
#include <vector>

#include <QCoreApplication>
#include <QFile>
#include <QFileInfo>

#include "midi/fluid/fluid.h"
#include "midi/playevent.h"

#include "smfwriter.h"

namespace {

constexpr int sampleRate = 44100;
constexpr int division = 480;
constexpr double bpm = 120.0;
constexpr int pieceSeconds = 180;
constexpr int blockFrames = 512;

using CvBench::SmfEvent;
using PieceEvent = SmfEvent;

int ticksFor(double seconds)
{
    // At 120 beats a minute and 480 ticks a beat one second is 960 ticks, so the 180 seconds of
    // the piece make 172800. Fractions of a tick are cut off.
    return int(seconds * bpm / 60.0 * division);
}

std::vector<PieceEvent> makePiece()
{
    std::vector<PieceEvent> ev;
    // The fixed seed makes a build produce the same piece on every run. Adding, removing or
    // reordering a draw changes everything drawn after it, and with it the figures.
    std::mt19937 rng(20261214);
    auto rnd = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
    auto add = [&](int tick, uint8_t type, int ch, int a, int b) {
        // The order is the index at insertion, so events of one tick keep the sequence in which
        // they were added once sortEvents() has run.
        ev.push_back({ tick, int(ev.size()), type, uint8_t(ch), uint8_t(a), uint8_t(b) });
    };
    auto note = [&](int tick, int len, int ch, int key, int vel) {
        add(tick, 0x90, ch, key, vel);
        // The note-off comes at least one tick after the note-on. A note added earlier that ends
        // where another begins is released first, because its note-off has the lower order.
        add(tick + std::max(1, len), 0x80, ch, key, 0);
    };
    const int end = ticksFor(pieceSeconds);
    const int bar = 4 * division;
    // Programs of channels 0-15 (9 is drums), and the ones some channels switch to later.
    static const int programs[16] = { 0, 48, 33, 25, 19, 61, 73, 52, 88, 0, 40, 56, 65, 11, 4, 81 };
    static const int laterPrograms[16] = { 1, 49, 34, 27, 16, 62, 71, 53, 89, 0, 41, 57, 66, 12, 5, 80 };
    // Base key of each channel, to which the chord root and an interval are added. The entry for
    // channel 9 is not used, as the drum keys are written out.
    static const int registers[16] = { 60, 60, 36, 55, 60, 60, 72, 60, 60, 0, 67, 67, 62, 72, 64, 72 };
    static const int chordRoots[8] = { 0, 5, 7, 9, 2, 7, 0, 5 };
    for (int ch = 0; ch < 16; ++ch) {
        // Bank select has to precede the program change of the same tick, because a bank takes
        // effect with the next program change.
        add(0, 0xB0, ch, 0, ch == 9 ? 1 : 0);
        add(0, 0xC0, ch, programs[ch], 0);
        add(0, 0xB0, ch, 7, rnd(90, 115));
        add(0, 0xB0, ch, 10, ch == 9 ? 64 : rnd(20, 108));
        add(0, 0xB0, ch, 91, rnd(30, 70));
        add(0, 0xB0, ch, 93, rnd(0, 40));
        if (ch != 9) {
            // One third and two thirds of the piece are ticks 57600 and 115200, the starts of bars
            // 30 and 60 counted from zero. Channels divisible by three switch and later return;
            // the others choose their own program again. Added before the notes, these changes
            // also sort ahead of the notes of their tick.
            add(end / 3, 0xC0, ch, ch % 3 == 0 ? laterPrograms[ch] : programs[ch], 0);
            add(2 * end / 3, 0xC0, ch, programs[ch], 0);
        }
    }
    for (int t = 0, b = 0; t < end; t += bar, ++b) {
        const int root = chordRoots[b % 8];
        // Drums: kick, snare, hats, a crash every eight bars, a fill every fourth.
        for (int beat = 0; beat < 4; ++beat) {
            const int bt = t + beat * division;
            note(bt, 120, 9, beat % 2 ? 38 : 36, rnd(90, 120));
            note(bt, 60, 9, 42, rnd(60, 90));
            // rnd(0, 3) is zero about once in four times, which then picks key 46 instead of 42.
            note(bt + division / 2, 60, 9, rnd(0, 3) ? 42 : 46, rnd(50, 80));
        }
        if (b % 8 == 0) {
            note(t, 960, 9, 49, 110);
        }
        if (b % 4 == 3) {
            for (int i = 0; i < 4; ++i) {
                // Four sixteenths on the last beat, at keys 50, 48, 46 and 44.
                note(t + 3 * division + i * division / 4, 100, 9, 50 - 2 * i, 100);
            }
        }
        // Piano (0): chords with the pedal held through each bar.
        add(t, 0xB0, 0, 64, 0);
        // The keys of the previous chord were released 20 ticks before the bar line and sound on
        // through the pedal. Lifting it at the bar line ends them, and pressing it 10 ticks later
        // catches the new chord without the old one.
        add(t + 10, 0xB0, 0, 64, 127);
        for (int beat = 0; beat < 4; ++beat) {
            for (int k : { 0, 4, 7, 12 }) {
                note(t + beat * division, division - 20, 0, registers[0] + root + k, rnd(60, 95));
            }
        }
        // Strings (1), choir (7), pad (8): sustained chords with expression swells.
        for (int ch : { 1, 7, 8 }) {
            for (int k : { 0, 4, 7 }) {
                // Ending 10 ticks early releases a key shared with the next chord before it is
                // struck again.
                note(t, bar - 10, ch, registers[ch] + root + k, rnd(50, 80));
            }
            for (int i = 0; i < 8; ++i) {
                // Steps of an eighth give 70, 82, 94, 106, 118, 106, 94, 82, so the peak stays
                // below the controller limit of 127 and the next bar starts again from 70.
                add(t + i * bar / 8, 0xB0, ch, 11, 70 + (i < 4 ? i * 12 : (8 - i) * 12));
            }
        }
        // Bass (2): eighths on the root and fifth.
        for (int i = 0; i < 8; ++i) {
            note(t + i * division / 2, division / 2 - 20, 2, registers[2] + root + (i % 4 == 2 ? 7 : 0), rnd(80, 110));
        }
        // Guitar (3) and organ (4): arpeggios.
        for (int i = 0; i < 16; ++i) {
            static const int arp[4] = { 0, 4, 7, 11 };
            note(t + i * division / 4, division / 4, 3, registers[3] + root + arp[i % 4], rnd(60, 90));
            if (i % 2 == 0) {
                // Even steps only, so i / 2 walks through the same arpeggio at half the guitar's
                // speed.
                note(t + i * division / 4, division / 2, 4, registers[4] + root + arp[(i / 2) % 4], rnd(50, 80));
            }
        }
        // Brass (5) and sax (12): stabs and short phrases.
        for (int beat : { 1, 3 }) {
            for (int k : { 0, 4, 7 }) {
                note(t + beat * division, division / 3, 5, registers[5] + root + k, rnd(80, 110));
            }
        }
        for (int i = 0; i < 6; ++i) {
            note(t + i * bar / 6, bar / 8, 12, registers[12] + root + rnd(0, 12), rnd(70, 100));
        }
        // Flute (6), violin (10), trumpet (11), vibes (13), e-piano (14), lead (15): melodies.
        for (int ch : { 6, 10, 11, 13, 14, 15 }) {
            int tick = t;
            while (tick < t + bar) {
                // A quarter, an eighth or a sixteenth: 480, 240 or 120 ticks. The loop checks just
                // the start of a note, so the last one may reach into the next bar.
                const int len = division / (1 << rnd(0, 2));
                note(tick, len - 10, ch, registers[ch] + root + rnd(-5, 12), rnd(60, 105));
                tick += len;
            }
        }
        // Lead (15): a pitch-bend scoop and vibrato by the modulation wheel.
        for (int i = 0; i <= 16; ++i) {
            // Rises from 6144 to 8192, the centre where no bend applies, within 160 ticks. The
            // value is sent as two 7-bit halves, low first: 6144 becomes 0 and 48, 8192 becomes 0
            // and 64.
            const int v = 8192 - 2048 + i * 128;
            add(t + i * 10, 0xE0, 15, v & 127, v >> 7);
        }
        add(t + bar / 2, 0xB0, 15, 1, b % 2 ? 80 : 0);
    }
    for (int ch = 0; ch < 16; ++ch) {
        add(end, 0xB0, ch, 123, 0);
    }
    // The voices were added one after another within each bar, so ticks are out of order until
    // here. The file writer needs rising ticks for its deltas, and the render loop stops at the
    // first event beyond its block.
    CvBench::sortEvents(ev);
    return ev;
}

long peakMemoryKb()
{
    rusage ru;
    getrusage(RUSAGE_SELF, &ru);
    // Linux reports this in kilobytes, which the counter below divides by 1024.
    return ru.ru_maxrss;
}

void BM_RenderGeneralMidiPiece(benchmark::State& state)
{
    const std::vector<PieceEvent> piece = makePiece();
    const QString midiPath = qEnvironmentVariableIsSet("CANTOVIA_BENCH_MIDI") ? qEnvironmentVariable("CANTOVIA_BENCH_MIDI")
                                                                              : QString("soundfont_piece.mid");
    QFile midi(midiPath);
    // If the file cannot be opened, the piece is still rendered and timed.
    if (midi.open(QIODevice::WriteOnly)) {
        midi.write(CvBench::standardMidiFile(piece, division, bpm));
        midi.close();
        fprintf(stderr, "piece written to %s\n", qPrintable(QFileInfo(midiPath).absoluteFilePath()));
    }

    FluidS::Fluid fluid;
    fluid.init(float(sampleRate));
    const QString font = qEnvironmentVariableIsSet("CANTOVIA_BENCH_SOUNDFONT") ? qEnvironmentVariable("CANTOVIA_BENCH_SOUNDFONT")
                                                                               : QString("FluidR3_GM.sf2");
    if (!fluid.loadSoundFonts({ font })) {
        state.SkipWithError("SoundFont not found");
        return;
    }
    // Every preset of the piece is chosen once first, so that its samples are read before timing.
    for (const PieceEvent& e : piece) {
        // Bank selects go along with the program changes so that each program is looked up in its
        // own bank.
        if (e.type == 0xC0 || (e.type == 0xB0 && e.a == 0)) {
            fluid.play(CvBench::playEventOf(e));
        }
    }

    const double framesPerTick = sampleRate * 60.0 / (bpm * division);
    const long totalFrames = long(pieceSeconds) * sampleRate;
    std::vector<float> out(2 * blockFrames);
    std::vector<float> fx1(2 * blockFrames);
    std::vector<float> fx2(2 * blockFrames);
    size_t maxVoices = 0;
    for (auto _ : state) {
        size_t next = 0;
        // 7938000 frames are not a multiple of 512, so the last block runs 48 frames past the end.
        for (long frame = 0; frame < totalFrames; frame += blockFrames) {
            const long blockEnd = frame + blockFrames;
            // One tick is 45.9375 frames. Events falling inside a block are played before it is
            // rendered, thus up to 511 frames early: tick 10, frame 459, sounds at frame 0, while
            // tick 12, frame 551, waits for the second block.
            while (next < piece.size() && long(piece[next].tick * framesPerTick) < blockEnd) {
                fluid.play(CvBench::playEventOf(piece[next++]));
            }
            std::fill(out.begin(), out.end(), 0.0f);
            std::fill(fx1.begin(), fx1.end(), 0.0f);
            std::fill(fx2.begin(), fx2.end(), 0.0f);
            fluid.process(blockFrames, out.data(), fx1.data(), fx2.data());
            maxVoices = std::max(maxVoices, fluid.getActiveVoices().size());
            benchmark::DoNotOptimize(out.data());
        }
        // Cuts the remaining voices so that they do not add to the load of the next pass.
        fluid.allSoundsOff(-1);
    }
    state.counters["audio_seconds"] = pieceSeconds;
    // The rate divides the rendered seconds of all passes by the elapsed time: passes of 2 seconds
    // each would give 90.
    state.counters["x_realtime"] = benchmark::Counter(double(pieceSeconds) * double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["max_voices"] = double(maxVoices);
    state.counters["peak_rss_MiB"] = double(peakMemoryKb()) / 1024.0;
}

BENCHMARK(BM_RenderGeneralMidiPiece)->Unit(benchmark::kSecond)->Iterations(3)->UseRealTime();

}  // namespace

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
