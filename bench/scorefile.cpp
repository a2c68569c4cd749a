// Writing and reading a whole score document: 1000 measures of 4/4 on 20
// staves (ten parts of two staves), each measure of each staff holding a
// whole-note chord or a measure rest. And reading a score of one part of
// many staves: the staves read per second stay the same whatever their
// number.

#include <benchmark/benchmark.h>

#include <memory>

#include <QBuffer>
#include <QGuiApplication>

#include "core/canzo.h"
#include "instruments/channel.h"
#include "instruments/instrument.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/part.h"
#include "core/property.h"
#include "notes/rest.h"
#include "model/scorefileerror.h"
#include "model/segment.h"
#include "model/staff.h"
#include "maps/timesigmap.h"

#include "benchengine.h"

using namespace Cv;

namespace {

constexpr int measures = 1000;
constexpr int staves = 20;

std::unique_ptr<MasterScore> makeScore()
{
    return makeWholeNoteScore(staves, measures);
}

void BM_WriteScore(benchmark::State& state)
{
    auto score = makeScore();
    qint64 bytes = 0;
    for (auto _ : state) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        score->saveFile(&buffer, false, false);
        bytes = buffer.size();
        benchmark::DoNotOptimize(buffer.data().data());
    }
    state.counters["MB"] = double(bytes) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(double(bytes) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_WriteScore)->Unit(benchmark::kMillisecond);

void BM_ReadScore(benchmark::State& state)
{
    QByteArray doc;
    {
        auto score = makeScore();
        QBuffer buffer(&doc);
        buffer.open(QIODevice::WriteOnly);
        score->saveFile(&buffer, false, false);
    }
    for (auto _ : state) {
        MasterScore score;
        QBuffer buffer(&doc);
        buffer.open(QIODevice::ReadOnly);
        if (score.loadCvc("bench.cvcx", &buffer, false) != ScoreFileError::NoError) {
            state.SkipWithError("the document does not read back");
            break;
        }
    }
    state.counters["MB"] = double(doc.size()) / 1e6;
    state.counters["MB/s"] = benchmark::Counter(double(doc.size()) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadScore)->Unit(benchmark::kMillisecond);

// A document of staves staves with a measure rest in each of its measures,
// in one part or in a part each.
QByteArray restsDocument(int staves, bool onePart, int measures)
{
    auto score = onePart ? makeEmptyScore(1, staves, measures) : makeEmptyScore(staves, 1, measures);
    for (Part* part : score->parts()) {
        part->instrument()->appendChannel(new Channel);
    }
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        for (int staffIdx = 0; staffIdx < staves; ++staffIdx) {
            Rest* r = new Rest(score.get(), TDuration(TDuration::DurationType::V_MEASURE));
            r->setTrack(staffIdx * VOICES);
            r->setTicks(m->ticks());
            s->add(r);
        }
    }
    QByteArray doc;
    QBuffer buffer(&doc);
    buffer.open(QIODevice::WriteOnly);
    score->saveFile(&buffer, false, false);
    return doc;
}

// Arguments: the staves, and 1 for one part of them all or 0 for a part each.
void BM_ReadStaves(benchmark::State& state)
{
    const int staves = int(state.range(0));
    const QByteArray doc = restsDocument(staves, state.range(1) == 1, 4);
    for (auto _ : state) {
        MasterScore score;
        QBuffer buffer;
        buffer.setData(doc);
        buffer.open(QIODevice::ReadOnly);
        if (score.loadCvc("bench.cvcx", &buffer, false) != ScoreFileError::NoError || score.nstaves() != staves) {
            state.SkipWithError("the document does not read back");
            break;
        }
    }
    state.counters["staves/s"] = benchmark::Counter(double(staves), benchmark::Counter::kIsIterationInvariantRate);
}
BENCHMARK(BM_ReadStaves)
    ->ArgsProduct({ { 2500, 10000, 40000, 100000 }, { 1 } })
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
