// How one measure of many beamed notes grows: a voice of n beamed 1024th
// notes, or two voices of n beamed 1024th chords (three notes in the first,
// one in the second), in one measure of n/256 quarters, at n, 4n and 16n.
// Each size goes the converter's roads in this process, in CPU time: the
// MusicXML import with validation, the layout, the score file written, and
// that file read and laid out again; and by the converter as a whole
// process, MusicXML to .cvcx and .cvcx to .cvcx, in CPU time and peak
// memory, also less its start. The table at the end gives each figure's
// growth from one size to the next: 4 is linear, 16 quadratic.
// CANTOVIA_BENCH_CONVERTER names another build's converter to run instead.

#include <benchmark/benchmark.h>

#include <time.h>

#include <map>
#include <utility>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "importmusicxml.h"
#include "model/masterscore.h"

#include "benchengine.h"
#include "childprocess.h"

using namespace Cv;
using namespace CvBench;

namespace {

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

QTemporaryDir* workDir()
{
    static QTemporaryDir dir;
    return &dir;
}

QString converter()
{
    return qEnvironmentVariableIsSet("CANTOVIA_BENCH_CONVERTER") ? qEnvironmentVariable("CANTOVIA_BENCH_CONVERTER")
                                                                : QString(CANTOVIA_BINARY);
}

// The measure of n beamed 1024ths per voice.
QByteArray beamedMeasure(int n, int voices)
{
    static const char* const steps[] = { "C", "D", "E", "F", "G", "A", "B" };
    QByteArray d = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>"
                   "<score-part id=\"P1\"><part-name>P</part-name></score-part></part-list>\n<part id=\"P1\">"
                   "<measure number=\"1\"><attributes><divisions>256</divisions><time><beats>"
                   + QByteArray::number(n / 256) + "</beats><beat-type>4</beat-type></time><clef><sign>G</sign>"
                   "<line>2</line></clef></attributes>\n";
    for (int v = 1; v <= voices; ++v) {
        if (v == 2) {
            d += "<backup><duration>" + QByteArray::number(n) + "</duration></backup>\n";
        }
        const int chordNotes = voices == 1 ? 1 : v == 1 ? 3 : 1;
        for (int i = 0; i < n; ++i) {
            const char* beam = i == 0 ? "begin" : i == n - 1 ? "end" : "continue";
            for (int k = 0; k < chordNotes; ++k) {
                d += QByteArray("<note>") + (k ? "<chord/>" : "") + "<pitch><step>" + steps[(i + 2 * k) % 7]
                     + "</step><octave>" + (v == 1 ? "5" : "3") + "</octave></pitch><duration>1</duration><voice>"
                     + QByteArray::number(v) + "</voice><type>1024th</type>"
                     + (k ? QByteArray() : "<beam number=\"1\">" + QByteArray(beam) + "</beam>") + "</note>\n";
            }
        }
    }
    return d + "</measure></part></score-partwise>\n";
}

struct Figures {
    double import = 0;
    double layout = 0;
    double write = 0;
    double read = 0;
    double convert = 0;
    double convertMB = 0;
    double again = 0;
    double againMB = 0;
};

// by (voices, notes)
std::map<std::pair<int, int>, Figures>& results()
{
    static std::map<std::pair<int, int>, Figures> r;
    return r;
}

QString writeMeasure(int n, int voices)
{
    const QString path = workDir()->filePath(QString("beams-%1x%2.musicxml").arg(voices).arg(n));
    QFile f(path);
    if (!f.open(QIODevice::WriteOnly) || f.write(beamedMeasure(n, voices)) < 0) {
        return QString();
    }
    return path;
}

// The converter's runs come first: a child's peak memory counts from what
// this process holds when it starts the child.
void BM_BeamedMeasureConverter(benchmark::State& state)
{
    const int n = int(state.range(0));
    const int voices = int(state.range(1));
    const QString path = writeMeasure(n, voices);
    if (path.isEmpty()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    const QString cvcx = workDir()->filePath(QString("beams-%1x%2.cvcx").arg(voices).arg(n));
    const QString log = workDir()->filePath("child.log");
    ChildRun convert;
    ChildRun again;
    for (auto _ : state) {
        convert = runChild(converter(), { "-o", cvcx, path }, converterEnvironment(), log);
        again = runChild(converter(), { "-o", workDir()->filePath("again.cvcx"), cvcx }, converterEnvironment(), log);
    }
    if (!convert.ok() || !again.ok()) {
        state.SkipWithError("the converter failed");
        return;
    }
    Figures& f = results()[{ voices, n }];
    f.convert = convert.cpuSeconds;
    f.convertMB = convert.peakMegabytes;
    f.again = again.cpuSeconds;
    f.againMB = again.peakMegabytes;
    state.counters["notes"] = double(n * voices);
    state.counters["converter_s"] = f.convert;
    state.counters["converter_MB"] = f.convertMB;
    state.counters["cvcx_converter_s"] = f.again;
    state.counters["cvcx_converter_MB"] = f.againMB;
}
BENCHMARK(BM_BeamedMeasureConverter)
    ->Args({ 256, 1 })
    ->Args({ 4096, 1 })
    ->Args({ 16384, 1 })
    ->Args({ 65536, 1 })
    ->Args({ 2048, 2 })
    ->Args({ 8192, 2 })
    ->Args({ 32768, 2 })
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

void BM_BeamedMeasure(benchmark::State& state)
{
    startEngine();
    Canzo::noGui = true;
    const int n = int(state.range(0));
    const int voices = int(state.range(1));
    const QString path = writeMeasure(n, voices);
    if (path.isEmpty()) {
        state.SkipWithError("the document could not be written");
        return;
    }
    Figures& f = results()[{ voices, n }];
    for (auto _ : state) {
        MasterScore score;
        double t = processCpuSeconds();
        if (importMusicXml(&score, path) != ScoreFileError::NoError) {
            state.SkipWithError("the import failed");
            return;
        }
        f.import = processCpuSeconds() - t;
        t = processCpuSeconds();
        score.doLayout();
        f.layout = processCpuSeconds() - t;
        QByteArray saved;
        QBuffer out(&saved);
        out.open(QIODevice::WriteOnly);
        t = processCpuSeconds();
        if (!score.saveFile(&out, false, false)) {
            state.SkipWithError("the score was not written");
            return;
        }
        f.write = processCpuSeconds() - t;
        MasterScore back;
        QBuffer in(&saved);
        in.open(QIODevice::ReadOnly);
        t = processCpuSeconds();
        if (back.loadCvc("back.cvcx", &in, false) != ScoreFileError::NoError) {
            state.SkipWithError("the score written was not read");
            return;
        }
        back.doLayout();
        f.read = processCpuSeconds() - t;
    }
    state.counters["notes"] = double(n * voices);
    state.counters["import_s"] = f.import;
    state.counters["layout_s"] = f.layout;
    state.counters["write_s"] = f.write;
    state.counters["read_s"] = f.read;
}
BENCHMARK(BM_BeamedMeasure)
    ->Args({ 4096, 1 })
    ->Args({ 16384, 1 })
    ->Args({ 65536, 1 })
    ->Args({ 2048, 2 })
    ->Args({ 8192, 2 })
    ->Args({ 32768, 2 })
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

// The converter's times also without its start, the time it takes for the
// smallest measure.
void printTable()
{
    const auto base = results().find({ 1, 256 });
    const double start = base == results().end() ? 0.0 : base->second.convert;
    const double startAgain = base == results().end() ? 0.0 : base->second.again;
    printf("\nconverter start (256 notes): %.3f s, %.3f s from .cvcx\n", start, startAgain);
    printf("%-6s %6s | %8s %8s %8s %8s | %9s %8s %6s | %9s %8s %6s\n", "voices", "n", "import s", "layout s",
           "write s", "read s", "xml->cvcx", "- start", "MB", "cvcx->cvcx", "- start", "MB");
    const Figures* previous = nullptr;
    int previousVoices = 0;
    for (const auto& [key, f] : results()) {
        if (key.second == 256) {
            continue;
        }
        printf("%-6d %6d | %8.3f %8.3f %8.3f %8.3f | %9.3f %8.3f %6.0f | %9.3f %8.3f %6.0f\n", key.first, key.second,
               f.import, f.layout, f.write, f.read, f.convert, f.convert - start, f.convertMB, f.again,
               f.again - startAgain, f.againMB);
        if (previous && previousVoices == key.first) {
            printf("%-6s %6s | %8.1f %8.1f %8.1f %8.1f | %9.1f %8.1f %6.1f | %9.1f %8.1f %6.1f\n", "", "growth",
                   f.import / previous->import, f.layout / previous->layout, f.write / previous->write,
                   f.read / previous->read, f.convert / previous->convert,
                   (f.convert - start) / (previous->convert - start), f.convertMB / previous->convertMB,
                   f.again / previous->again, (f.again - startAgain) / (previous->again - startAgain),
                   f.againMB / previous->againMB);
        }
        previous = &f;
        previousVoices = key.first;
    }
}

}  // namespace

int main(int argc, char** argv)
{
    QTemporaryDir home;
    useOffscreenHome(home);
    QGuiApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    printTable();
    return 0;
}
