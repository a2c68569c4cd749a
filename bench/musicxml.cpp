// Converting large MusicXML documents to SVG and PDF: 4 parts of 500
// measures and 16 parts of 200, with chords, two voices, beams, triplets,
// key and time changes, slurs, ties, dynamics, hairpins, lyrics and chord
// symbols. Schema validation, the two reader passes, layout and the SVG and
// PDF exports are timed apart in CPU time, with two peers in the same run:
// xmllint's validation of the same file, and Verovio (in node) reading it
// and drawing every page as SVG, timed in its own process's CPU time.

#include <benchmark/benchmark.h>

#include <sys/resource.h>
#include <time.h>

#include <QApplication>
#include <QBuffer>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>

#include "appglobals.h"
#include "cantovia.h"
#include "importmusicxml.h"
#include "mastersynthesizer.h"
#include "musicxmlparserpass1.h"
#include "musicxmlparserpass2.h"
#include "mxmllogger.h"
#include "prefs/preferences.h"

#include "benchwindow.h"
#include "musicxmlscores.h"
#include "mxmlschema.h"

using namespace Cv;

namespace {

// Linux gives ru_maxrss in kilobytes, hence the single division. It is a high-water mark of the
// process that never falls, so a later benchmark's figure includes the peak of those run before
// it.
double maxRssMegabytes()
{
    rusage usage {};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_maxrss) / 1024.0;
}

// Sums the CPU time of all threads of this process. Time spent waiting and the work of child
// processes are not in it.
double processCpuMs()
{
    timespec ts {};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) * 1e3 + double(ts.tv_nsec) / 1e6;
}

double childrenCpuMs()
{
    // Covers user and system time of children that have ended and been waited for. A difference of
    // two calls therefore holds a child's run only once waitForFinished has returned, and then all
    // of it, start included.
    rusage ru {};
    getrusage(RUSAGE_CHILDREN, &ru);
    return double(ru.ru_utime.tv_sec + ru.ru_stime.tv_sec) * 1e3
           + double(ru.ru_utime.tv_usec + ru.ru_stime.tv_usec) / 1e3;
}

// Every page as an SVG file of its own.
bool saveSvgPages(Score* score, const QString& folder)
{
    // Files count from 1 while the score's pages count from 0: page index 0 goes to page-1.svg.
    // The first page that cannot be opened or saved ends the export.
    for (int i = 0; i < score->npages(); ++i) {
        QFile f(QString("%1/page-%2.svg").arg(folder).arg(i + 1));
        if (!f.open(QIODevice::WriteOnly) || !canzo->saveSvg(score, &f, i, false, {})) {
            return false;
        }
    }
    return true;
}

// Adds up each stage's time over the iterations and divides by their number at the end. The order
// matters: pass 2 takes the parsed pass 1, layout needs the score they fill, and the exports need
// its pages. A failed stage marks the run as skipped and leaves the loop.
void BM_MusicXmlConvert(benchmark::State& state)
{
    const int parts = int(state.range(0));
    const int measures = int(state.range(1));
    QTemporaryDir dir;
    const QString path = dir.filePath("bench.musicxml");
    // The readers in this process take these bytes through a QBuffer, which only points at them,
    // so data must outlive the loop. The child processes get the copy written to path.
    QByteArray data = CvBench::generateMusicXml(parts, measures);
    {
        QFile f(path);
        f.open(QIODevice::WriteOnly);
        f.write(data);
    }
    const QString schema = CvTest::localMxmlSchema(dir);
    const QString npm = QString(CANTOVIA_NPM_DIR);
    // Verovio is optional: without its package the peer is not run and its counters are not set.
    const bool verovio = QFile::exists(npm + "/verovio/package.json");
    double validateMs = 0;
    double pass1Ms = 0;
    double pass2Ms = 0;
    double layoutMs = 0;
    double svgMs = 0;
    double pdfMs = 0;
    double xmllintMs = 0;
    double verovioMs = 0;
    double verovioInsideMs = 0;
    int pages = 0;
    int verovioPages = 0;
    for (auto _ : state) {
        // validation with both passes, then the passes alone: the difference is the validation
        double t = processCpuMs();
        {
            // The scope closes before the clock is read, so building and destroying this score
            // count in importMs.
            MasterScore validated;
            QBuffer buffer(&data);
            buffer.open(QIODevice::ReadOnly);
            if (validateAndImportMusicXml(&validated, path, &buffer) != ScoreFileError::NoError) {
                state.SkipWithError("the import failed");
                break;
            }
        }
        const double importMs = processCpuMs() - t;

        MasterScore score;
        MxmlLogger logger;
        logger.setLoggingLevel(MxmlLogger::MXML_ERROR);
        QBuffer buffer(&data);
        buffer.open(QIODevice::ReadOnly);
        t = processCpuMs();
        MusicXMLParserPass1 pass1(&score, &logger);
        if (pass1.parse(&buffer) != ScoreFileError::NoError) {
            state.SkipWithError("the first pass failed");
            break;
        }
        const double p1 = processCpuMs() - t;
        pass1Ms += p1;
        // Pass 1 has moved the read position; without the rewind pass 2 would not start at the top
        // of the document.
        buffer.seek(0);
        t = processCpuMs();
        MusicXMLParserPass2 pass2(&score, pass1, &logger);
        if (pass2.parse(&buffer) != ScoreFileError::NoError) {
            state.SkipWithError("the second pass failed");
            break;
        }
        const double p2 = processCpuMs() - t;
        pass2Ms += p2;
        // An import of 900 ms with passes of 200 and 500 ms leaves 200 ms for validation.
        validateMs += importMs - p1 - p2;
        t = processCpuMs();
        score.doLayout();
        layoutMs += processCpuMs() - t;
        t = processCpuMs();
        if (!saveSvgPages(&score, dir.path())) {
            state.SkipWithError("the SVG export failed");
            break;
        }
        svgMs += processCpuMs() - t;
        t = processCpuMs();
        if (!canzo->savePdf(&score, dir.filePath("bench.pdf"))) {
            state.SkipWithError("the PDF export failed");
            break;
        }
        pdfMs += processCpuMs() - t;
        pages = score.npages();

        t = childrenCpuMs();
        QProcess p;
        p.start("xmllint", { "--noout", "--nonet", "--schema", schema, path });
        // Waits at most ten minutes. If the program cannot start, takes longer or ends with a
        // non-zero code, the benchmark is skipped.
        if (!p.waitForFinished(600000) || p.exitCode() != 0) {
            state.SkipWithError("xmllint did not validate the document");
            break;
        }
        xmllintMs += childrenCpuMs() - t;

        if (verovio) {
            t = childrenCpuMs();
            QProcess node;
            node.start("node", { QString(BENCH_SOURCE_DIR) + "/verovio_svg.js", npm, path, dir.path() });
            if (!node.waitForFinished(600000) || node.exitCode() != 0) {
                state.SkipWithError("Verovio did not convert the document");
                break;
            }
            verovioMs += childrenCpuMs() - t;
            const QJsonObject o = QJsonDocument::fromJson(node.readAllStandardOutput()).object();
            // These are the times the script itself prints as JSON; a missing key counts as 0.
            // verovioMs holds the CPU time of the whole process instead.
            verovioInsideMs += o.value("loadMs").toDouble() + o.value("drawMs").toDouble();
            verovioPages = o.value("pages").toInt();
        }
    }
    // The lower bound of 1 keeps the averages from dividing by zero when no iteration was counted.
    const double n = double(qMax<benchmark::IterationCount>(1, state.iterations()));
    const double toSvg = (validateMs + pass1Ms + pass2Ms + layoutMs + svgMs) / n;
    state.counters["validate_ms"] = validateMs / n;
    state.counters["pass1_ms"] = pass1Ms / n;
    state.counters["pass2_ms"] = pass2Ms / n;
    state.counters["layout_ms"] = layoutMs / n;
    state.counters["svg_ms"] = svgMs / n;
    state.counters["pdf_ms"] = pdfMs / n;
    state.counters["to_svg_ms"] = toSvg;
    state.counters["xmllint_ms"] = xmllintMs / n;
    state.counters["pages"] = pages;
    if (verovio) {
        state.counters["verovio_ms"] = verovioMs / n;
        state.counters["verovio_inside_ms"] = verovioInsideMs / n;
        state.counters["verovio_pages"] = verovioPages;
        // Above 1, Verovio takes longer: 1200 ms against a toSvg of 400 ms gives 3. The PDF export
        // is not part of toSvg.
        state.counters["x_verovio"] = verovioMs / n / toSvg;
    }
    state.counters["document_MB"] = double(data.size()) / (1024.0 * 1024.0);
    state.counters["maxRSS_MB"] = maxRssMegabytes();
}
BENCHMARK(BM_MusicXmlConvert)->Args({ 4, 500 })->Args({ 16, 200 })->Unit(benchmark::kMillisecond)->Iterations(2);

}  // namespace

int main(int argc, char** argv)
{
    return runWindowBenchmarks(argc, argv);
}
