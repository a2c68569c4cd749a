// Overture import of a version 4 file of the tests' writer: 16 staves and
// 300 bars of two-note chords with a slur, a dynamic and a lyric in every
// bar. Counters give the load (the reader organizes the song as its last
// step), convert and layout times and the process's peak memory.

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>

#include "ovefilewriter.h"
#include "oveserialize.h"
#include "ovesong.h"
#include "ovetocanzo.h"
#include "spanners/spanner.h"

#include "benchengine.h"

using namespace Cv;
using namespace CvTest;

namespace {

// four quarter chords of C4 and E4, a slur over the first three, a forte
// and a syllable on every chord
QList<QByteArray> barRecords(const OveFileWriter& w)
{
    // Ten records come out, in this order: a chord and its lyric for beats 0 to 3, then the slur
    // and the dynamic.
    QList<QByteArray> r;
    for (int beat = 0; beat < 4; ++beat) {
        // The same position bytes go into the chord and its lyric, which ties the syllable to that
        // chord. Beat 3 gives 1440 and 768.
        const QByteArray c = w.common(beat * 480, beat * 256);
        OveBytes chord;
        // The closing 2 equals the number of note blocks the loop below appends, so the two have
        // to change together.
        chord.u16(0).u8(0).raw(c).u8(0).u8(0).u8(0x10).u8(3).u8(0x85).zeros(2).u8(2);
        for (const int pitch : { 60, 64 }) {
            chord.u8(0).u8(0).u8(0).u8(0x10).zeros(1).u8(pitch == 60 ? 0xFA : 0xFC).zeros(1).u8(pitch).u8(80).u8(64)
                .zeros(2).u16(480).u16(0);
        }
        OveBytes accent;
        accent.u16(40).u8(15).u8(1).u16(0).u16(0).u8(0).zeros(8).u8(0).zeros(14).u16(0).u16(0).zeros(1).u8(0).u16(0);
        chord.raw(accent.bytes());
        r << oveRecord(0x90, chord.bytes(), 7 - 1);
        OveBytes lyric;
        lyric.zeros(3).raw(c).zeros(2).u16(0).u16(0).zeros(7).u8(0).zeros(6).raw("la");
        r << oveRecord(0x18, lyric.bytes());
    }
    const QByteArray c = w.common(0, 0);
    OveBytes slur;
    // 512 is 2 * 256, the second offset of the third chord (beat 2), where the slur ends; c places
    // its start at beat 0.
    slur.zeros(2).u8(0).raw(c).u8(0x80).zeros(1).zeros(4).u16(0).u16(512).zeros(16).zeros(3).u8(100).zeros(36);
    r << oveRecord(0x1B, slur.bytes());
    r << oveRecord(0x14, OveBytes().zeros(1).u8(0).zeros(1).raw(c).u16(0).u8(5).u8(80).zeros(4).bytes());
    return r;
}

// Per-bar records and per-staff bar data are separate lists: 16 staves and 300 bars give 300
// measures, 300 conds and 4,800 bdats.
QByteArray benchSong(int staves, int bars)
{
    OveFileWriter w(4);
    QList<OveTrackRecord> tracks;
    for (int t = 0; t < staves; ++t) {
        OveTrackRecord track;
        track.name = "Flute " + QByteArray::number(t + 1);
        tracks << track;
    }
    w.header().tracks(tracks).pages();
    QList<OveStaffRecord> line;
    for (int t = 0; t < staves; ++t) {
        line << OveStaffRecord();
    }
    w.lines({ line });
    QList<QByteArray> measures;
    QList<QByteArray> conds;
    for (int b = 0; b < bars; ++b) {
        measures << OveFileWriter::measureRecord();
        conds << OveFileWriter::condChunk(4, 4);
    }
    // The bar data is built once and repeated, so the bars have identical content and the list
    // entries share one buffer.
    const QByteArray bdat = OveFileWriter::bdatChunk(barRecords(w));
    QList<QByteArray> bdats;
    for (int i = 0; i < staves * bars; ++i) {
        bdats << bdat;
    }
    w.bars(measures, conds, bdats);
    return w.title(0x00000001, { "Bench" }).end().bytes();
}

// Linux reports ru_maxrss in KiB. It is the high-water mark of the whole process and never falls,
// so it also covers generating the file.
double peakMiB()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

// Needs a started timer and restarts it, so successive calls measure adjacent phases without
// overlap.
double msSince(QElapsedTimer& timer)
{
    const double ms = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    return ms;
}

void BM_ImportOverture(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    // Generated outside the timed loop, and not const because the loader takes a mutable pointer
    // into this buffer.
    QByteArray bytes = benchSong(16, int(state.range(0)));
    double loadMs = 0;
    double convertMs = 0;
    double layoutMs = 0;
    int measures = 0;
    int spanners = 0;
    for (auto _ : state) {
        QElapsedTimer timer;
        timer.start();
        OVE::OveSong song;
        OVE::IOVEStreamLoader* loader = OVE::createOveStreamLoader();
        loader->setOve(&song);
        loader->setFileStream(reinterpret_cast<unsigned char*>(bytes.data()), static_cast<unsigned>(bytes.size()));
        const bool loaded = loader->load();
        // Released before the result is checked, so a failed load does it too. The song is a local
        // of this loop and stays valid for the conversion.
        loader->release();
        if (!loaded) {
            state.SkipWithError("load failed");
            break;
        }
        loadMs = msSince(timer);
        // Created after the load time was taken, so convert_ms includes constructing the score.
        MasterScore score;
        OveToCanzo().convert(&song, &score);
        convertMs = msSince(timer);
        score.doLayout();
        layoutMs = msSince(timer);
        // Read after the last phase, so the counting stays out of layout_ms.
        measures = score.nmeasures();
        spanners = int(score.spannerMap().map().size());
    }
    state.counters["measures"] = double(measures);
    state.counters["spanners"] = double(spanners);
    state.counters["load_ms"] = loadMs;
    state.counters["convert_ms"] = convertMs;
    state.counters["layout_ms"] = layoutMs;
    state.counters["peak_MiB"] = peakMiB();
}
// The argument is the number of bars. With one iteration, the three phase times come from a single
// pass.
BENCHMARK(BM_ImportOverture)->Arg(300)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
