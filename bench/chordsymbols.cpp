// Parsing and rendering chord symbol texts against a chord list of 500
// descriptions: the standard file's, completed by descriptions of altered
// chords. Texts the list does not name add a generated description once.
#include "benchengine.h"

#include <QStringList>

#include "text/chordlist.h"
#include "text/harmony.h"
#include "style/style.h"

using namespace Cv;

namespace {

const char* const benchQualities[] = { "", "m", "7", "maj7", "m7", "dim7", "m7b5", "9", "m9", "11", "13",
                                       "6", "m6", "sus4", "7sus4", "aug", "maj9", "m11", "7alt", "mMaj7" };
const char* const benchAlterations[] = { "b5", "#5", "b9", "#9", "#11", "b13", "add9", "add11", "add13",
                                         "b5b9", "#5#9", "b9#11", "#9b13", "b9b13", "#5b9", "b5#9",
                                         "#11b13", "b9#9", "add2", "add4", "no3", "no5", "sus2", "b6" };
const char* const benchRoots[] = { "C", "Db", "D", "Eb", "E", "F", "F#", "G", "Ab", "A", "Bb", "B" };

// The style's chord list filled up to count descriptions with altered chords.
void fillChordList(ChordList* cl, int count)
{
    int id = 1000;
    for (const char* q : benchQualities) {
        for (const char* a : benchAlterations) {
            if (cl->size() >= count) {
                return;
            }
            const QString name = QString(q) + a;
            ChordDescription cd(id++);
            cd.names << name;
            cd.complete(nullptr, cl);
            cl->insert(cd.id, cd);
        }
    }
}

// count chord texts over every root, with extensions of the list and a
// bass every third text.
QStringList benchChordTexts(const ChordList* cl, int count)
{
    QStringList extensions;
    for (const ChordDescription& cd : *cl) {
        extensions << cd.names.value(0);
    }
    QStringList texts;
    for (int i = 0; texts.size() < count; ++i) {
        QString t = QString(benchRoots[i % 12]) + extensions.at(i % extensions.size());
        if (i % 3 == 0) {
            t += QStringLiteral("/") + benchRoots[(i + 4) % 12];
        }
        texts << t;
    }
    return texts;
}

void BM_ParseAndRenderChordTexts(benchmark::State& state)
{
    auto score = makeEmptyScore(1, 1, 1);
    score->style().checkChordList();
    ChordList* cl = score->style().chordList();
    fillChordList(cl, 500);
    const int descriptions = cl->size();
    const QStringList texts = benchChordTexts(cl, 10000);
    Harmony h(score.get());
    h.setTrack(0);
    int runs = 0;
    for (auto _ : state) {
        for (const QString& t : texts) {
            h.setHarmony(t);
            runs += h.textList().size();
        }
    }
    benchmark::DoNotOptimize(runs);
    state.counters["descriptions"] = double(descriptions);
    state.counters["texts"] = double(texts.size());
}
BENCHMARK(BM_ParseAndRenderChordTexts)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
