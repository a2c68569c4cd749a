// Position documents for score following: elements with their page
// geometry, events with their times in the unrolled performance.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QXmlStreamReader>

#include "core/canzo.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "canzo/pagescores.h"
#include "model/segment.h"
#include "layout/shape.h"
#include "model/system.h"
#include "testutil.h"
#include "canzo/windowtest.h"

namespace tst_positions {

using namespace Cv;

// Exports position documents with window->savePositions and compares them with the layout and with
// times worked out by hand. The fixture opens a score, lays it out and exports it in one of two
// modes, an element for each segment or for each measure, and parsePositions splits the XML into
// elements and events. An event names an element by its id and gives a time in milliseconds, so a
// repeated element has one geometry entry but several events. Layout has to come before the
// export, because the geometry is read from it.
struct PositionDoc {
    bool wellFormed = false;
    QList<QXmlStreamAttributes> elements;
    QList<QPair<int, int>> events;   // elid, position
};

// Collects both kinds of tag in document order, wherever they are nested, so tests can compare
// lists by index. A missing or non-numeric event attribute becomes 0 through toInt.
PositionDoc parsePositions(const QByteArray& data)
{
    PositionDoc doc;
    QXmlStreamReader r(data);
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement() && r.name() == QLatin1String("element")) {
            doc.elements.append(r.attributes());
        } else if (r.isStartElement() && r.name() == QLatin1String("event")) {
            doc.events.append({ r.attributes().value("elid").toInt(), r.attributes().value("position").toInt() });
        }
    }
    // The reader also reports atEnd after an error, so broken or cut-off XML ends the loop with
    // whatever was read so far. Only this check tells that apart from a complete document.
    doc.wellFormed = !r.hasError();
    return doc;
}

// Measures of four quarters, whole rests from restsFrom to restsTo, with
// multimeasure rests in the style when asked.
QString quarterScoreXml(int measures, int restsFrom, int restsTo, bool mmRests)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n";
    if (mmRests) {
        s += "<Style><createMultiMeasureRests>1</createMultiMeasureRests></Style>\n";
    }
    s += CvTest::partXml("Flute") + "<Staff id=\"1\">";
    // With measures at 0 the staff is written without a measure, which the empty-score test uses.
    for (int m = 1; m <= measures; ++m) {
        s += "<Measure><voice>";
        if (m == 1) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        // Both bounds are included and count from 1: 6 measures with rests from 2 to 5 leave
        // quarters in measures 1 and 6. A restsFrom above restsTo gives no rests.
        if (m >= restsFrom && m <= restsTo) {
            s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>";
        } else {
            for (int q = 0; q < 4; ++q) {
                s += "<Chord><durationType>quarter</durationType><Note><pitch>72</pitch><tpc>14</tpc></Note></Chord>";
            }
        }
        s += "</voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

class ScorePositions : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        Canzo::init();
        WindowTest::SetUp();
    }
    void TearDown() override
    {
        // The resolution scales the exported geometry, so a value set by one test would change the
        // numbers of the next.
        preferences.setPreference("export/png/resolution", 360.0);
        WindowTest::TearDown();
    }
    MasterScore* openFile(const QString& file)
    {
        MasterScore* score = window->openScore(file);
        // ASSERT cannot be used in a function that returns a value, so a failure is recorded here
        // and null is passed on. Tests have to check the result themselves before using it.
        EXPECT_NE(score, nullptr);
        if (score) {
            score->doLayout();
        }
        return score;
    }
    MasterScore* openXml(const QString& name, const QString& xml)
    {
        MasterScore* score = openWritten(name, xml);
        if (score) {
            score->doLayout();
        }
        return score;
    }
    // Exports into memory and returns the raw bytes, which lets tests compare whole documents as
    // well as parse them. The flag chooses segments when true and measures when false.
    QByteArray positions(Score* score, bool segments)
    {
        QBuffer b;
        b.open(QIODevice::ReadWrite);
        EXPECT_TRUE(window->savePositions(score, &b, segments));
        return b.data();
    }
};

TEST_F(ScorePositions, RepeatedBarIsListedOnceAndVisitedTwice)
{
    MasterScore* score = openFile(CvTest::dataPath("positions.cvcx"));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->systems().size(), 2u);

    const PositionDoc segs = parsePositions(positions(score, true));
    ASSERT_TRUE(segs.wellFormed);
    // Four quarters in the first bar, two halves in the second and one element in the last make
    // seven. The repeat adds none.
    ASSERT_EQ(segs.elements.size(), 7);
    for (int i = 0; i < segs.elements.size(); ++i) {
        EXPECT_EQ(segs.elements[i].value("id").toInt(), i);
        EXPECT_EQ(segs.elements[i].value("page"), "0");
    }
    // the last bar stands on the second system
    EXPECT_GT(segs.elements[6].value("y").toInt(), segs.elements[5].value("y").toInt());
    // quarters at 120 bpm, the repeated halves twice
    const QList<QPair<int, int>> segEvents { { 0, 0 },    { 1, 500 },  { 2, 1000 }, { 3, 1500 }, { 4, 2000 },
                                             { 5, 3000 }, { 4, 4000 }, { 5, 5000 }, { 6, 6000 } };
    // A quarter lasts 500 ms, so the second bar starts at 2000 and its halves at 2000 and 3000.
    // The repeat comes back to elements 4 and 5 at 4000 and 5000, and the last bar follows at
    // 6000.
    EXPECT_EQ(segs.events, segEvents);

    const PositionDoc bars = parsePositions(positions(score, false));
    ASSERT_TRUE(bars.wellFormed);
    ASSERT_EQ(bars.elements.size(), 3);
    const QList<QPair<int, int>> barEvents { { 0, 0 }, { 1, 2000 }, { 1, 4000 }, { 2, 6000 } };
    EXPECT_EQ(bars.events, barEvents);
    // Exporting must leave the score's repeat expansion switched on.
    EXPECT_TRUE(score->masterScore()->expandRepeats());

    // a second export numbers from 0 again and gives the same document
    EXPECT_EQ(positions(score, true), positions(score, true));
}

TEST_F(ScorePositions, GeometryIsInTwelfthsOfAPixelOfThePngResolution)
{
    MasterScore* score = openFile(CvTest::dataPath("positions.cvcx"));
    ASSERT_NE(score, nullptr);
    // The second chord or rest segment of the first bar and the second bar both have index 1 in
    // their documents, which is why at(1) is read below.
    const Segment* seg = score->firstMeasure()->first(SegmentType::ChordRest)->next(SegmentType::ChordRest);
    const Measure* bar = score->firstMeasure()->nextMeasure();
    const System* system = bar->system();
    // The scale is 12 * dpi / 360, as layout units are 360 to the inch: 72 dpi gives 12 * 0.2 =
    // 2.4.
    const struct {
        double dpi;
        double scale;
    } rows[] = { { 360.0, 12.0 }, { 72.0, 2.4 } };
    for (const auto& row : rows) {
        preferences.setPreference("export/png/resolution", row.dpi);
        const QXmlStreamAttributes s = parsePositions(positions(score, true)).elements.at(1);
        // In segment mode x, y and sy are cut to whole numbers, not rounded, so 1234.9 is written
        // as 1234. The width sx keeps its fraction and is therefore compared as a number with a
        // tolerance.
        EXPECT_EQ(s.value("x"), QString::number(int(seg->pagePos().x() * row.scale))) << row.dpi;
        EXPECT_EQ(s.value("y"), QString::number(int(seg->pagePos().y() * row.scale))) << row.dpi;
        EXPECT_EQ(s.value("sy"), QString::number(int(system->height() * row.scale))) << row.dpi;
        const Shape chord = seg->element(0)->shape();
        ASSERT_GT(chord.right(), 0.0);
        EXPECT_NEAR(s.value("sx").toDouble(), (chord.left() + chord.right()) * row.scale, 0.01) << row.dpi;

        const QXmlStreamAttributes m = parsePositions(positions(score, false)).elements.at(1);
        // six significant digits
        EXPECT_EQ(m.value("x"), QString::number(bar->pagePos().x() * row.scale)) << row.dpi;
        // A measure takes its y and its height from the system, while x and width are its own.
        EXPECT_EQ(m.value("y"), QString::number(system->pagePos().y() * row.scale)) << row.dpi;
        EXPECT_EQ(m.value("sx"), QString::number(bar->width() * row.scale)) << row.dpi;
        EXPECT_EQ(m.value("sy"), QString::number(system->height() * row.scale)) << row.dpi;
    }
}

TEST_F(ScorePositions, MultimeasureRestIsOneElement)
{
    MasterScore* score = openXml("rests.cvcx", quarterScoreXml(6, 2, 5, true));
    ASSERT_NE(score, nullptr);
    // quarters, a rest standing for four bars, quarters
    ASSERT_NE(score->firstMeasure()->nextMeasure()->mmRest(), nullptr);
    const PositionDoc segs = parsePositions(positions(score, true));
    // The four resting bars add a single element and a single event between the quarters of the
    // first and last bars.
    EXPECT_EQ(segs.elements.size(), 4 + 1 + 4);
    EXPECT_EQ(segs.events.size(), 4 + 1 + 4);
    EXPECT_EQ(segs.events.at(4), qMakePair(4, 2000));
    // The rest starts at 2000 and lasts four bars of 2000 ms each, so the last bar begins at 2000
    // + 8000 = 10000.
    EXPECT_EQ(segs.events.at(5), qMakePair(5, 10000));
    const PositionDoc bars = parsePositions(positions(score, false));
    EXPECT_EQ(bars.elements.size(), 3);
    const QList<QPair<int, int>> barEvents { { 0, 0 }, { 1, 2000 }, { 2, 10000 } };
    EXPECT_EQ(bars.events, barEvents);
}

TEST_F(ScorePositions, ElementsCarryTheIndexOfTheirPage)
{
    CvTest::PageScoreSpec spec;
    spec.measures = 3;
    // A break after measures 1 and 2 puts one measure on each of three pages. Either mode then
    // gives one element a page, so the element's index is also the expected page index, counted
    // from 0.
    spec.pageBreaksAfter = { 1, 2 };
    MasterScore* score = openXml("pages.cvcx", CvTest::pageScoreXml(spec));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->npages(), 3);
    for (bool segments : { true, false }) {
        const PositionDoc doc = parsePositions(positions(score, segments));
        ASSERT_EQ(doc.elements.size(), 3) << segments;
        for (int i = 0; i < 3; ++i) {
            EXPECT_EQ(doc.elements[i].value("page").toInt(), i) << segments;
        }
    }
}

TEST_F(ScorePositions, EmptyScoreHasNoElementsAndNoEvents)
{
    MasterScore* score = openXml("empty.cvcx", quarterScoreXml(0, 1, 0, false));
    ASSERT_NE(score, nullptr);
    for (bool segments : { true, false }) {
        const QByteArray data = positions(score, segments);
        const PositionDoc doc = parsePositions(data);
        EXPECT_TRUE(doc.wellFormed) << segments;
        EXPECT_TRUE(doc.elements.isEmpty()) << segments;
        EXPECT_TRUE(doc.events.isEmpty()) << segments;
        // Both list tags are written even when there is nothing to put in them, so a reader can
        // rely on finding them.
        EXPECT_TRUE(data.contains("<elements>")) << segments;
        EXPECT_TRUE(data.contains("<events>")) << segments;
    }
}

TEST_F(ScorePositions, UnwritableTargetsFail)
{
    MasterScore* score = openFile(CvTest::dataPath("positions.cvcx"));
    ASSERT_NE(score, nullptr);
    // On Linux /dev/full opens normally and then refuses the data for lack of space. As QFile
    // buffers its output, the error may appear only on flushing, and the export has to notice it
    // there too.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_FALSE(window->savePositions(score, &full, true));
    // The path overload has to report a missing folder, and likewise a place such as /proc where
    // no file can be created.
    EXPECT_FALSE(window->savePositions(score, path("no/such/folder/a.spos"), true));
    EXPECT_FALSE(window->savePositions(score, "/proc/a.mpos", false));
    EXPECT_FALSE(QFile::exists("/proc/a.mpos"));

    // written whole, the file replaces an older one
    ASSERT_TRUE(CvTest::writeText(path("a.spos"), "old"));
    EXPECT_TRUE(window->savePositions(score, path("a.spos"), true));
    // Equality with an export to memory shows that the text written before is gone and that both
    // overloads give the same bytes.
    EXPECT_EQ(CvTest::readBytes(path("a.spos")), positions(score, true));
}

}  // namespace tst_positions
