// Guitar Pro 5 import of a file of the tests' writer: 8 tracks of chords
// with ties, bends, slides and lyrics at 250, 500 and 1000 bars, imported
// with importGTP and laid out. Counters give import and layout time and the
// process's peak memory so far (run the sizes in rising order).

#include <sys/resource.h>

#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "gpbytes.h"
#include "importgtp.h"

#include "benchengine.h"

using namespace Cv;
using namespace CvTest;

namespace {

// a bend of a whole tone up and back
QByteArray bendBlock()
{
    GpOut o;
    o.byte(1).int32(100).int32(3);
    o.int32(0).int32(0).byte(0);
    o.int32(30).int32(100).byte(0);
    o.int32(60).int32(0).byte(0);
    return o.bytes;
}

GpBeat chordBeat(int bar, int beat, int track)
{
    GpBeat b;
    b.strings = 0x70;   // the three highest strings
    for (int s = 0; s < 3; ++s) {
        GpNote n = fretNote((bar + beat + track + s) % 12);
        if (beat == 1 && s == 0) {
            n.type = 2;   // tied to the beat before
        }
        if (beat == 2 && s == 1) {
            n.flags |= 0x08;
            n.effects = QByteArray("\x01\x00", 2) + bendBlock();
        }
        if (beat == 3 && s == 2) {
            n.flags |= 0x08;
            n.effects = QByteArray("\x00\x08\x01", 3);   // a shift slide to the next bar
        }
        b.notes.push_back(n);
    }
    if (track == 0) {
        b.hasText = true;
        b.text = beat % 2 ? "la" : "li  lo";
    }
    return b;
}

QString benchFile(const QTemporaryDir& dir, int bars)
{
    GpSong song;
    song.version = "FICHIER GUITAR PRO v5.10";
    song.title = "Bench";
    for (int t = 0; t < 8; ++t) {
        GpTrack track;
        track.name = QByteArray("Guitar ") + QByteArray::number(t + 1);
        track.channel = t + 1;
        song.tracks.push_back(track);
    }
    for (int bar = 0; bar < bars; ++bar) {
        std::vector<std::vector<GpBeat>> perTrack;
        for (int t = 0; t < 8; ++t) {
            std::vector<GpBeat> beats;
            for (int beat = 0; beat < 4; ++beat) {
                beats.push_back(chordBeat(bar, beat, t));
            }
            perTrack.push_back(beats);
        }
        song.addBar(perTrack);
    }
    const QString path = dir.filePath(QString("bench%1.gp5").arg(bars));
    QFile f(path);
    if (f.open(QIODevice::WriteOnly)) {
        f.write(song.encode());
    }
    return path;
}

double peakMiB()
{
    rusage u {};
    getrusage(RUSAGE_SELF, &u);
    return double(u.ru_maxrss) / 1024.0;
}

void BM_ImportGuitarPro5(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    QTemporaryDir dir;
    const QString path = benchFile(dir, int(state.range(0)));
    double importMs = 0;
    double layoutMs = 0;
    int measures = 0;
    for (auto _ : state) {
        MasterScore score;
        QElapsedTimer timer;
        timer.start();
        if (importGTP(&score, path) != ScoreFileError::NoError) {
            state.SkipWithError("import failed");
            break;
        }
        importMs = double(timer.nsecsElapsed()) / 1e6;
        timer.restart();
        score.doLayout();
        layoutMs = double(timer.nsecsElapsed()) / 1e6;
        measures = score.nmeasures();
    }
    state.counters["measures"] = double(measures);
    state.counters["import_ms"] = importMs;
    state.counters["layout_ms"] = layoutMs;
    state.counters["peak_MiB"] = peakMiB();
}
BENCHMARK(BM_ImportGuitarPro5)->Arg(250)->Arg(500)->Arg(1000)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
