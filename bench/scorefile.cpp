// Writing and reading a whole score document: 1000 measures of 4/4 on 20
// staves (ten parts of two staves), each measure of each staff holding a
// whole-note chord or a measure rest.

#include <benchmark/benchmark.h>

#include <memory>

#include <QBuffer>
#include <QGuiApplication>

#include "canzo.h"
#include "chord.h"
#include "masterscore.h"
#include "measure.h"
#include "note.h"
#include "part.h"
#include "property.h"
#include "rest.h"
#include "scorefileerror.h"
#include "segment.h"
#include "staff.h"
#include "timesigmap.h"

#include "benchengine.h"

using namespace Cv;

namespace {

constexpr int measures = 1000;
constexpr int staves = 20;

std::unique_ptr<MasterScore> makeScore()
{
    auto score = makeEmptyScore(staves / 2, 2, measures);
    int k = 0;
    for (Measure* m = score->firstMeasure(); m; m = m->nextMeasure()) {
        Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
        for (int staffIdx = 0; staffIdx < staves; ++staffIdx, ++k) {
            if (k % 4 == 3) {
                Rest* r = new Rest(score.get(), TDuration(TDuration::DurationType::V_MEASURE));
                r->setTrack(staffIdx * VOICES);
                r->setTicks(m->ticks());
                s->add(r);
                continue;
            }
            Chord* c = new Chord(score.get());
            c->setTrack(staffIdx * VOICES);
            c->setDurationType(TDuration(TDuration::DurationType::V_WHOLE));
            c->setTicks(Fraction(1, 1));
            s->add(c);
            for (int i = 0; i < 1 + k % 3; ++i) {
                Note* n = new Note(score.get());
                n->setTrack(staffIdx * VOICES);
                n->setPitch(60 + (k * 5) % 12 + 4 * i);
                n->setTpcFromPitch();
                c->add(n);
            }
        }
    }
    return score;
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

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
