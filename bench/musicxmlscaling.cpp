// How MusicXML conversion grows with the score: the generated documents of
// the MusicXML benchmark (4 parts of 200, 500 and 1000 measures, 16 parts
// of 200 and one part of 2000) read, laid out and written as SVG, every
// page. Each size is converted three ways in one run, interleaved over five
// rounds, in CPU time, and the two whole processes in wall time too:
// - in this process, the converter's own road (open with validation and
//   layout, then every page as SVG), split into opening and writing;
// - by the converter as a whole process (cantovia -o out.svg in.musicxml),
//   which checks the document against the schema only when it cannot read it;
// - by Verovio in node, reading the file and drawing every page as SVG.
// Every figure is also given per staff measure (parts × measures), and a
// table at the end sets the sizes side by side with the spread of the time
// per measure between the smallest and the largest score.
// CANTOVIA_BENCH_SVG_DIR keeps the pages of both programs in that folder.

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <cstdio>
#include <vector>

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "converter/batch.h"
#include "model/masterscore.h"
#include "mastersynthesizer.h"

#include "benchwindow.h"
#include "childprocess.h"
#include "musicxmlscores.h"

using namespace Cv;
using namespace CvBench;

namespace {

double processCpuSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

QTemporaryDir* workDir()
{
    static QTemporaryDir dir;
    return &dir;
}

// Where the pages go: a folder per size and program.
QString pageFolder(const QString& size, const char* program)
{
    const QString root = qEnvironmentVariableIsSet("CANTOVIA_BENCH_SVG_DIR")
                         ? qEnvironmentVariable("CANTOVIA_BENCH_SVG_DIR") : workDir()->path();
    const QString folder = QString("%1/%2-%3").arg(root, size, program);
    QDir(folder).removeRecursively();
    QDir().mkpath(folder);
    return folder;
}

struct Figures {
    int staffMeasures = 0;
    double open = 0.0;
    double svg = 0.0;
    double converter = 0.0;
    double converterWall = 0.0;
    double converterMB = 0.0;
    double verovio = 0.0;
    double verovioWall = 0.0;
    double verovioMB = 0.0;
    double inProcess() const { return open + svg; }
};

// by size, in the order run, for the table at the end
std::vector<std::pair<QString, Figures>>& results()
{
    static std::vector<std::pair<QString, Figures>> r;
    return r;
}

void BM_MusicXmlScaling(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const int measures = int(state.range(1));
    const QString size = QString("%1x%2").arg(parts).arg(measures);
    const QString path = workDir()->filePath(size + ".musicxml");
    {
        QFile f(path);
        if (!f.open(QIODevice::WriteOnly) || f.write(generateMusicXml(parts, measures)) < 0) {
            state.SkipWithError("the document could not be written");
            return;
        }
    }
    const QString npm = QString(CANTOVIA_NPM_DIR);
    if (!QFile::exists(npm + "/verovio/package.json")) {
        state.SkipWithError("Verovio is not installed in .deps/npm");
        return;
    }
    const QString log = workDir()->filePath("child.log");
    std::vector<double> open, svg, converter, converterWall, converterMB, verovio, verovioWall, verovioMB;
    for (auto _ : state) {
        // this process: the converter's road without its start
        double t = processCpuSeconds();
        MasterScore* score = canzo->openScore(path, false, false);
        if (!score) {
            state.SkipWithError("the import failed");
            return;
        }
        open.push_back(processCpuSeconds() - t);
        t = processCpuSeconds();
        const bool written = canzo->saveSvg(score, pageFolder(size, "ours") + "/page.svg", {}, nullptr);
        svg.push_back(processCpuSeconds() - t);
        delete score;
        if (!written) {
            state.SkipWithError("the SVG export failed");
            return;
        }

        const ChildRun ours = runChild(CANTOVIA_BINARY, { "-o", pageFolder(size, "converter") + "/page.svg", path },
                                       converterEnvironment(), log);
        const ChildRun theirs = runChild("node", { QString(BENCH_SOURCE_DIR) + "/verovio_svg.js", npm, path,
                                                   pageFolder(size, "verovio") }, {}, log);
        if (!ours.ok() || !theirs.ok()) {
            state.SkipWithError("a converter failed");
            return;
        }
        converter.push_back(ours.cpuSeconds);
        converterWall.push_back(ours.wallSeconds);
        converterMB.push_back(ours.peakMegabytes);
        verovio.push_back(theirs.cpuSeconds);
        verovioWall.push_back(theirs.wallSeconds);
        verovioMB.push_back(theirs.peakMegabytes);
    }
    Figures f;
    f.staffMeasures = parts * measures;
    f.open = median(open);
    f.svg = median(svg);
    f.converter = median(converter);
    f.converterWall = median(converterWall);
    f.converterMB = median(converterMB);
    f.verovio = median(verovio);
    f.verovioWall = median(verovioWall);
    f.verovioMB = median(verovioMB);
    auto& all = results();
    all.erase(std::remove_if(all.begin(), all.end(), [&](const auto& r) { return r.first == size; }), all.end());
    all.emplace_back(size, f);
    const double n = f.staffMeasures;
    state.counters["staff_measures"] = n;
    state.counters["open_s"] = f.open;
    state.counters["svg_s"] = f.svg;
    state.counters["in_process_us_per_measure"] = f.inProcess() / n * 1e6;
    state.counters["converter_s"] = f.converter;
    state.counters["converter_us_per_measure"] = f.converter / n * 1e6;
    state.counters["converter_MB"] = f.converterMB;
    state.counters["verovio_s"] = f.verovio;
    state.counters["verovio_us_per_measure"] = f.verovio / n * 1e6;
    state.counters["verovio_MB"] = f.verovioMB;
    state.counters["x_verovio"] = f.verovio / f.converter;
    state.counters["converter_wall_s"] = f.converterWall;
    state.counters["verovio_wall_s"] = f.verovioWall;
    state.counters["x_verovio_wall"] = f.verovioWall / f.converterWall;
}
BENCHMARK(BM_MusicXmlScaling)
    ->Args({ 4, 200 })
    ->Args({ 4, 500 })
    ->Args({ 4, 1000 })
    ->Args({ 16, 200 })
    ->Args({ 1, 2000 })
    ->Unit(benchmark::kSecond)
    ->Iterations(5);

// The sizes side by side, medians of the iterations.
void printTable()
{
    if (results().empty()) {
        return;
    }
    printf("\n%-8s %7s | %9s %9s %7s | %9s %7s %6s %6s | %9s %7s %6s %6s | %6s %6s\n", "size", "staff m",
           "in-proc s", "open s", "us/m", "process s", "us/m", "MB", "wall s", "Verovio s", "us/m", "MB", "wall s",
           "x", "x wall");
    double lowest[3] = { 1e9, 1e9, 1e9 };
    double highest[3] = { 0, 0, 0 };
    for (const auto& [size, f] : results()) {
        const double per[3] = { f.inProcess() / f.staffMeasures * 1e6, f.converter / f.staffMeasures * 1e6,
                                f.verovio / f.staffMeasures * 1e6 };
        for (int i = 0; i < 3; ++i) {
            lowest[i] = std::min(lowest[i], per[i]);
            highest[i] = std::max(highest[i], per[i]);
        }
        printf("%-8s %7d | %9.3f %9.3f %7.1f | %9.3f %7.1f %6.0f %6.3f | %9.3f %7.1f %6.0f %6.3f | %6.2f %6.2f\n",
               qPrintable(size), f.staffMeasures, f.inProcess(), f.open, per[0], f.converter, per[1], f.converterMB,
               f.converterWall, f.verovio, per[2], f.verovioMB, f.verovioWall, f.verovio / f.converter,
               f.verovioWall / f.converterWall);
    }
    printf("time per staff measure, largest over smallest: in process %.2f, converter %.2f, Verovio %.2f\n",
           highest[0] / lowest[0], highest[1] / lowest[1], highest[2] / lowest[2]);
}

}  // namespace

int main(int argc, char** argv)
{
    // as the converter runs: no questions asked
    return runWindowBenchmarks(argc, argv, []() {
        Canzo::noGui = true;
        converterMode = true;
    }, printTable);
}
