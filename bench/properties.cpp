// Property lookups as a file reader makes them: the Pid of every tag name of
// the property table, and the text form of typical values.
#include <benchmark/benchmark.h>

#include <QPointF>
#include <QStringList>

#include "core/fraction.h"
#include "core/property.h"

namespace {

// Collects the names once, outside any timing. Ids whose name is null or empty are skipped, and
// one unknown name is added at the end so that a failed lookup is measured too.
QStringList tagNames()
{
    QStringList names;
    for (int i = 0; i < int(Cv::Pid::END); ++i) {
        const char* n = Cv::propertyName(Cv::Pid(i));
        if (n && *n) {
            names.append(QString(n));
        }
    }
    names.append(QStringLiteral("noSuchProperty"));
    return names;
}

void BM_PropertyId(benchmark::State& state)
{
    const QStringList names = tagNames();
    for (auto _ : state) {
        // The ids are summed and the sum handed to the library, so the compiler cannot drop the
        // lookups.
        int sum = 0;
        for (const QString& n : names) {
            sum += int(Cv::propertyId(n));
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * names.size());
}

void BM_PropertyToString(benchmark::State& state)
{
    // Registered before any value is converted, since the fraction is not a built-in variant type.
    Cv::registerPropertyTypes();
    const QVariant real(1.0 / 3.0);
    const QVariant fraction = QVariant::fromValue(Cv::Fraction(3, 8));
    const QVariant point(QPointF(1.5, -2.0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(Cv::propertyToString(Cv::Pid::MAG, real, true));
        benchmark::DoNotOptimize(Cv::propertyToString(Cv::Pid::SPANNER_TICK, fraction, true));
        // The plain 1 becomes a variant on each pass, so that small cost is timed; the other
        // values are made beforehand.
        benchmark::DoNotOptimize(Cv::propertyToString(Cv::Pid::PLACEMENT, 1, true));
        benchmark::DoNotOptimize(Cv::propertyToString(Cv::Pid::P1, point, false));
    }
    // The 4 must match the number of calls in the loop.
    state.SetItemsProcessed(state.iterations() * 4);
}

}  // namespace

BENCHMARK(BM_PropertyId);
BENCHMARK(BM_PropertyToString);

BENCHMARK_MAIN();
