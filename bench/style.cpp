// Writing and reading a style file with every value (the form saved by the user).
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QTemporaryFile>

#include "style/style.h"
#include "file/xmlwriter.h"

using namespace Cv;

static QByteArray fullStyleFile(const CvStyle& s)
{
    QBuffer buf;
    buf.open(QIODevice::WriteOnly);
    XmlWriter xml(nullptr, &buf);
    xml.header();
    xml.stag("cantoVia version=\"3.02\"");
    s.save(xml, false);
    xml.etag();
    // The bytes are copied while xml still exists, so the writer is flushed first; text it still
    // held back would be missing from the copy.
    xml.flush();
    return buf.data();
}

static void BM_StyleSaveFull(benchmark::State& state)
{
    const CvStyle s;
    for (auto _ : state)
        benchmark::DoNotOptimize(fullStyleFile(s));
}
BENCHMARK(BM_StyleSaveFull)->Unit(benchmark::kMicrosecond);

static void BM_StyleLoadFull(benchmark::State& state)
{
    QTemporaryFile f;
    f.open();
    f.write(fullStyleFile(CvStyle()));
    // Closing hands the written bytes to the file, which stays on disk under its name until f is
    // destroyed at the end of the benchmark.
    f.close();
    for (auto _ : state) {
        // A new style each round, so a load never meets values left by the one before; making it
        // and opening the file are timed too.
        CvStyle s;
        QFile in(f.fileName());
        in.open(QIODevice::ReadOnly);
        benchmark::DoNotOptimize(s.load(&in));
    }
}
BENCHMARK(BM_StyleLoadFull)->Unit(benchmark::kMicrosecond);

static void BM_StyleSaveOptimised(benchmark::State& state)
{
    CvStyle s;
    s.set(Sid::stemWidth, QVariant::fromValue(Spatium(0.2)));
    for (auto _ : state) {
        QBuffer buf;
        buf.open(QIODevice::WriteOnly);
        XmlWriter xml(nullptr, &buf);
        // No header or root element is written here, unlike in fullStyleFile.
        s.save(xml, true);
        xml.flush();
        benchmark::DoNotOptimize(buf.data());
    }
}
BENCHMARK(BM_StyleSaveOptimised)->Unit(benchmark::kMicrosecond);

BENCHMARK_MAIN();
