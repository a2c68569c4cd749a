// How a small conversion starts and ends. A score of one bar (MusicXML) is
// converted to SVG, PDF, MusicXML and a score file by the converter as a
// whole process, beside `cantovia --version`, all of them once a round in
// turn over the rounds; the medians of their wall and CPU time. And where
// the time of such a run goes, phase by phase, in a fresh process of this
// program for each round, which takes the converter's road with the
// converter's libraries: the start up to main (exec and the libraries), the
// application, the fonts (the font database, the program's text fonts and
// the score font with its metadata), the services (settings, preferences,
// engine), the import, the layout and the writing of the SVG page.
// CANTOVIA_BENCH_OTHER names another build of the program (an older one, say)
// whose whole processes run in the same rounds, for figures side by side.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <vector>

#include <QFile>
#include <QGuiApplication>
#include <QPageLayout>
#include <QScreen>
#include <QSettings>
#include <QTemporaryDir>

#include "appglobals.h"
#include "converter/converterapp.h"
#include "core/canzo.h"
#include "file/resources.h"
#include "file/scorefiles.h"
#include "importmusicxml.h"
#include "instruments/instrumenttemplate.h"
#include "model/masterscore.h"
#include "prefs/preferences.h"
#include "startup/startservices.h"
#include "symbols/scorefont.h"

#include "childprocess.h"

using namespace Cv;

namespace {

const char oneBar[] =
    "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
    "<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\"><part-name>Piano</part-name></score-part>"
    "</part-list><part id=\"P1\"><measure number=\"1\"><attributes><divisions>1</divisions><key><fifths>0</fifths>"
    "</key><time><beats>4</beats><beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef>"
    "</attributes><note><pitch><step>C</step><octave>4</octave></pitch><duration>4</duration><type>whole</type>"
    "</note></measure></part></score-partwise>\n";

const char* const phaseNames[] = { "start to main", "application", "fonts", "services", "import", "layout",
                                   "writing" };
constexpr int phaseCount = int(sizeof(phaseNames) / sizeof(phaseNames[0]));

double monotonicSeconds()
{
    timespec ts {};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) / 1e9;
}

double cpuSeconds()
{
    rusage ru {};
    getrusage(RUSAGE_SELF, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e6;
}

double median(std::vector<double> v)
{
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// The phases of one conversion in this process, started at the time given
// (the parent's monotonic clock before it forked): each phase's wall and
// CPU seconds on one line of standard output, after "phases".
int runPhases(int argc, char** argv)
{
    const double atMain = monotonicSeconds();
    const double cpuAtMain = cpuSeconds();
    std::vector<double> wall { atMain - QByteArray(argv[2]).toDouble() };
    std::vector<double> cpu { cpuAtMain };
    double t = atMain;
    double c = cpuAtMain;
    const auto phaseDone = [&]() {
        const double now = monotonicSeconds();
        const double cpuNow = cpuSeconds();
        wall.push_back(now - t);
        cpu.push_back(cpuNow - c);
        t = now;
        c = cpuNow;
    };
    const QString in = QString::fromLocal8Bit(argv[3]);
    const QString out = QString::fromLocal8Bit(argv[4]);

    // as the converter starts: the resources, the document read ahead, the application
    initResources();
    readMusicXmlAhead(in);
    new QGuiApplication(argc, argv);
    nameApplication();
    QSettings::setDefaultFormat(QSettings::IniFormat);
    registerPreferenceTypes();
    Canzo::noGui = true;
    converterMode = true;
    phaseDone();

    QGuiApplication::font();
    Canzo::paintDevice();
    ScoreFont::fallbackFont()->load();
    phaseDone();

    startFolders();
    startEngine([](QPageLayout* layout) {
        *layout = QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
        return true;
    });
    QScreen* screen = QGuiApplication::primaryScreen();
    Canzo::pixelRatio = DPI / (screen ? screen->logicalDotsPerInch() : 96.0);
    ScoreFiles files;
    phaseDone();

    loadInstrumentTemplates(preferences.getString("application/paths/instrumentList1"));
    auto score = new MasterScore(Canzo::_baseStyle);
    if (importMusicXml(score, in) != ScoreFileError::NoError) {
        return 1;
    }
    phaseDone();

    score->doLayout();
    phaseDone();

    if (!files.saveSvg(score, out, {}, nullptr)) {
        return 1;
    }
    phaseDone();

    printf("phases");
    for (int i = 0; i < phaseCount; ++i) {
        printf(" %g %g", wall[size_t(i)], cpu[size_t(i)]);
    }
    printf("\n");
    fflush(stdout);
    // the process ends with the job, as the converter's does
    _exit(0);
}

QString selfPath()
{
    return QFile::symLinkTarget("/proc/self/exe");
}

struct Figures {
    std::vector<double> wall;
    std::vector<double> cpu;
};

std::map<std::string, Figures>& results()
{
    static std::map<std::string, Figures> r;
    return r;
}

std::vector<std::vector<double>>& phaseRuns()
{
    static std::vector<std::vector<double>> r;
    return r;
}

void BM_OneBarConversion(benchmark::State& state)
{
    QTemporaryDir dir;
    const QString in = dir.filePath("one.musicxml");
    {
        QFile f(in);
        if (!f.open(QIODevice::WriteOnly) || f.write(oneBar) < 0) {
            state.SkipWithError("the score could not be written");
            return;
        }
    }
    const QProcessEnvironment env = CvBench::converterEnvironment();
    const QString log = dir.filePath("child.log");
    const struct {
        const char* name;
        QStringList args;
    } runs[] = {
        { "--version", { "--version" } },
        { "SVG", { "-o", dir.filePath("out.svg"), in } },
        { "PDF", { "-o", dir.filePath("out.pdf"), in } },
        { "MusicXML", { "-o", dir.filePath("out.musicxml"), in } },
        { "score file", { "-o", dir.filePath("out.cvcz"), in } },
    };
    QStringList programs { CANTOVIA_BINARY };
    if (qEnvironmentVariableIsSet("CANTOVIA_BENCH_OTHER")) {
        programs << qEnvironmentVariable("CANTOVIA_BENCH_OTHER");
    }
    for (auto _ : state) {
        for (int p = 0; p < programs.size(); ++p) {
            for (const auto& r : runs) {
                const CvBench::ChildRun run = CvBench::runChild(programs[p], r.args, env, log);
                if (!run.ok()) {
                    state.SkipWithError("the converter failed");
                    return;
                }
                Figures& f = results()[(p ? "other " : "") + std::string(r.name)];
                f.wall.push_back(run.wallSeconds);
                f.cpu.push_back(run.cpuSeconds);
            }
        }
        const QString output = dir.filePath("phases.txt");
        char started[64];
        snprintf(started, sizeof(started), "%.9f", monotonicSeconds());
        const CvBench::ChildExit phases = CvBench::runChildProcess(
            selfPath(), { "--phases", started, in, dir.filePath("phases.svg") }, env, output);
        // the line of figures among what the child wrote
        QFile f(output);
        QList<QByteArray> numbers;
        if (f.open(QIODevice::ReadOnly)) {
            for (const QByteArray& line : f.readAll().split('\n')) {
                if (line.startsWith("phases ")) {
                    numbers = line.mid(7).simplified().split(' ');
                }
            }
        }
        if (phases.status != 0 || numbers.size() != 2 * phaseCount) {
            state.SkipWithError("the phases could not be measured");
            return;
        }
        std::vector<double> v;
        for (const QByteArray& n : numbers) {
            v.push_back(n.toDouble());
        }
        v.push_back(phases.wallSeconds);
        v.push_back(phases.cpuSeconds);
        phaseRuns().push_back(v);
    }
    for (const auto& [name, f] : results()) {
        state.counters[name + " ms"] = median(f.wall) * 1e3;
        state.counters[name + " cpu ms"] = median(f.cpu) * 1e3;
    }
}
BENCHMARK(BM_OneBarConversion)->Iterations(9)->Unit(benchmark::kMillisecond);

void printTable()
{
    if (results().empty()) {
        return;
    }
    const bool other = results().count("other SVG") > 0;
    printf("\nwhole processes, medians of %zu rounds\n%-12s %9s %9s", results().begin()->second.wall.size(), "run",
           "wall ms", "CPU ms");
    printf(other ? " %15s %14s\n" : "\n", "other's wall ms", "other's CPU ms");
    for (const char* name : { "--version", "SVG", "PDF", "MusicXML", "score file" }) {
        const Figures& f = results()[name];
        printf("%-12s %9.1f %9.1f", name, median(f.wall) * 1e3, median(f.cpu) * 1e3);
        if (other) {
            const Figures& o = results()["other " + std::string(name)];
            printf(" %15.1f %14.1f", median(o.wall) * 1e3, median(o.cpu) * 1e3);
        }
        printf("\n");
    }
    printf("\nphases of a one-bar conversion to SVG, medians\n%-14s %9s %9s\n", "phase", "wall ms", "CPU ms");
    double wallSum = 0.0;
    double cpuSum = 0.0;
    for (int i = 0; i <= phaseCount; ++i) {
        std::vector<double> wall;
        std::vector<double> cpu;
        for (const std::vector<double>& v : phaseRuns()) {
            wall.push_back(v[size_t(2 * i)]);
            cpu.push_back(v[size_t(2 * i + 1)]);
        }
        if (i < phaseCount) {
            wallSum += median(wall);
            cpuSum += median(cpu);
            printf("%-14s %9.1f %9.1f\n", phaseNames[i], median(wall) * 1e3, median(cpu) * 1e3);
        } else {
            printf("%-14s %9.1f %9.1f\n", "the process", median(wall) * 1e3, median(cpu) * 1e3);
            printf("%-14s %9.1f %9.1f\n", "other (end)", (median(wall) - wallSum) * 1e3, (median(cpu) - cpuSum) * 1e3);
        }
    }
}

}  // namespace

int main(int argc, char** argv)
{
    if (argc == 5 && QByteArray(argv[1]) == "--phases") {
        return runPhases(argc, argv);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    printTable();
    return 0;
}
