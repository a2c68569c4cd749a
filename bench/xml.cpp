// XmlWriter and XmlReader throughput on a generated document of 100,000
// elements of mixed typed tags, written into a QBuffer and read back.
#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QColor>
#include <QPointF>
#include <QSizeF>

#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace {

constexpr int groups = 10000;   // each group: one start tag and nine typed tags
// Used for the items rate alone, so it must follow the tags in writeDocument: 10000 groups of 1 +
// 9 elements count as 100,000, without the root.
constexpr int elementsPerGroup = 10;

// The values come from the group's index, so the document is the same at each call: group 17 gets
// track 1, visible true, Fraction(4, 8), offset x 4.25, size height 2.125 and red 17.
void writeDocument(QIODevice* device)
{
    Cv::XmlWriter xml(nullptr, device);
    xml.header();
    xml.stag("cantoVia version=\"3.02\"");
    for (int i = 0; i < groups; ++i) {
        xml.stag(QStringLiteral("Chord"), nullptr, QStringLiteral("id=\"%1\"").arg(i));
        xml.tag("track", i % 16);
        xml.tag("visible", i % 3 != 0);
        xml.tag("stretch", 1.0 + i / 7.0);
        xml.tag("duration", Cv::Fraction(i % 7 + 1, 8));
        xml.tag("text", QStringLiteral("Allegro <ma> non & \"troppo\""));
        xml.tag("offset", QPointF(i * 0.25, -1.5));
        xml.tag("size", QSizeF(10.0, i * 0.125));
        xml.tag("color", QColor(i % 256, 0, 128));
        xml.tag("stemDirection", Cv::Direction::UP);
        xml.etag();
    }
    xml.etag();
}

// Built at the first call and kept, so that both benchmarks refer to the same bytes.
const QByteArray& document()
{
    static const QByteArray doc = [] {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        writeDocument(&b);
        return b.data();
    }();
    return doc;
}

void BM_XmlWrite(benchmark::State& state)
{
    for (auto _ : state) {
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        writeDocument(&b);
        benchmark::DoNotOptimize(b.data().size());
    }
    state.SetItemsProcessed(state.iterations() * groups * elementsPerGroup);
    // The document is asked for after the loop, so building it here for the first time does not
    // count in the write time.
    state.SetBytesProcessed(state.iterations() * document().size());
}

void BM_XmlRead(benchmark::State& state)
{
    const QByteArray& doc = document();
    for (auto _ : state) {
        QBuffer b;
        b.setData(doc);
        b.open(QIODevice::ReadOnly);
        Cv::XmlReader e(&b, "bench");
        double sum = 0;
        // Enters the root; the two nested loops then step through its groups and their tags, each
        // ending at the closing tag of its parent.
        e.readNextStartElement();
        while (e.readNextStartElement()) {
            sum += e.intAttribute("id");
            while (e.readNextStartElement()) {
                // Each branch must consume its element up to the end tag, or the next
                // readNextStartElement would start inside it. The values go into sum so that the
                // reads have a use.
                const QStringRef tag = e.name();
                if (tag == QLatin1String("track")) {
                    sum += e.readInt();
                } else if (tag == QLatin1String("visible")) {
                    sum += e.readBool();
                } else if (tag == QLatin1String("stretch")) {
                    sum += e.readDouble();
                } else if (tag == QLatin1String("duration")) {
                    sum += e.readFraction().numerator();
                } else if (tag == QLatin1String("text")) {
                    sum += e.readElementText().size();
                } else if (tag == QLatin1String("offset")) {
                    sum += e.readPoint().x();
                } else if (tag == QLatin1String("size")) {
                    sum += e.readSize().height();
                } else if (tag == QLatin1String("color")) {
                    sum += e.readColor().red();
                } else {
                    // Of the nine tags written, stemDirection alone comes here.
                    e.unknown();
                }
            }
        }
        benchmark::DoNotOptimize(sum);
        // A parse error also ends the loops above, so without this check a document read halfway
        // would pass as a fast run.
        if (e.hasError()) {
            state.SkipWithError("parse error");
        }
    }
    state.SetItemsProcessed(state.iterations() * groups * elementsPerGroup);
    state.SetBytesProcessed(state.iterations() * doc.size());
}

}  // namespace

BENCHMARK(BM_XmlWrite)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_XmlRead)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
