// Layout of a score whose title frame holds one long title: one line of
// words with a bold word now and then, of 16 KB to 1 MB of markup.
#include "benchengine.h"

#include "frames/vbox.h"
#include "text/text.h"

using namespace Cv;

namespace {

// About bytes of markup: words, every tenth one bold.
QString longTitle(int bytes)
{
    QString s;
    s.reserve(bytes + 32);
    for (int i = 0; s.size() < bytes; ++i) {
        const QString word = QString("word%1 ").arg(i % 1000);
        s += i % 10 == 9 ? "<b>" + word + "</b>" : word;
    }
    return s;
}

void BM_LayoutLongTitle(benchmark::State& state)
{
    auto score = makeEmptyScore(1, 1, 4);
    VBox* frame = new VBox(score.get());
    frame->setTick(Fraction(0, 1));
    score->addMeasure(frame, score->firstMeasure());
    Text* title = new Text(score.get(), Tid::TITLE);
    frame->add(title);
    const QString markup = longTitle(int(state.range(0)));
    for (auto _ : state) {
        title->setXmlText(markup);
        score->doLayout();
    }
    state.counters["fragments"] = double(title->textBlock(0).fragments().size());
    state.SetBytesProcessed(int64_t(state.iterations()) * markup.size());
}
BENCHMARK(BM_LayoutLongTitle)->Arg(16 << 10)->Arg(64 << 10)->Arg(1 << 20)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv)
{
    return runBenchmarks(argc, argv);
}
