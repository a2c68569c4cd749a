// The timeline's meta values: stacking, bar-line boxes and icons, time and
// key signatures, measure numbers, marks, collapsing and the scene's end.

#include <gtest/gtest.h>

#include <QGlyphRun>
#include <QGraphicsPixmapItem>
#include <QGraphicsTextItem>
#include <QRawFont>
#include <QTextLayout>

#include "marks/barline.h"
#include "timelinetest.h"

namespace tst_timelinemeta {

using namespace Cv;
using namespace CvTest;

// Values are found as boxes in a meta row; a box leads to its measure, its score element and its
// partner, the text or picture drawn on it.
class TimelineMeta : public TimelineTest
{
protected:
    // Redraws at another column width.
    void zoom(int width)
    {
        // The width takes effect with the redraw that follows. Boxes fetched before it must not be
        // used afterwards, so the tests call row() again.
        timeline->setGridWidth(width);
        timeline->updateGrid(0, -1);
    }
    // The row number is looked up at each call, because it changes when rows are hidden, moved or
    // collapsed.
    std::vector<QGraphicsRectItem*> row(const char* name) const { return boxes(timeline->getMetaRow(name)); }
    static QString tempo(const char* text)
    {
        // The text goes into the XML unescaped, which lets a caller pass a symbol tag in it.
        return QString("<Tempo><tempo>2</tempo><followText>0</followText><text>%1</text></Tempo>").arg(text);
    }
};

TEST_F(TimelineMeta, TempoTextsOfOneMeasureStackFivePixelsApart)
{
    TimelineScore spec;
    spec.before[{ 3, 0 }] = tempo("Allegro") + tempo("Presto");
    openTimeline(spec);
    const auto b = row("Tempo");
    ASSERT_EQ(b.size(), 2u);
    // The first value starts at its column, 3 * 20 = 60, and the next one 5 px further at 65. The
    // later box lies on top, so the start of the earlier one stays visible.
    EXPECT_EQ(b[0]->rect().x(), 3 * 20);
    EXPECT_EQ(b[1]->rect().x(), 3 * 20 + 5);
    EXPECT_GT(b[1]->zValue(), b[0]->zValue());
    EXPECT_EQ(Timeline::itemElement(b[0])->type(), ElementType::TEMPO);
    EXPECT_EQ(Timeline::itemMeasure(b[1])->measureIndex(), 3);
    EXPECT_EQ(shownText(b[1]), "Presto");
}

// A metronome mark's note is drawn from a font that has it, not as the
// window font's missing-glyph box.
TEST_F(TimelineMeta, TempoNoteSymbolHasItsGlyph)
{
    TimelineScore spec;
    spec.before[{ 1, 0 }] = tempo("<sym>metNoteQuarterUp</sym> = 80");
    openTimeline(spec);
    const auto b = row("Tempo");
    ASSERT_EQ(b.size(), 1u);
    auto t = dynamic_cast<QGraphicsTextItem*>(Timeline::itemPartner(b[0]));
    ASSERT_NE(t, nullptr);
    const QString text = t->toPlainText();
    ASSERT_FALSE(text.isEmpty());
    // Music symbols have their code points in the private use area, which begins at U+E000.
    EXPECT_GE(text.front().unicode(), 0xE000) << "the note is not the text's first character";
    // the text laid out in the item's font, as the item draws it
    QTextLayout layout(text, t->font());
    // A layout has glyph runs only after a line was created between beginLayout and endLayout.
    layout.beginLayout();
    layout.createLine();
    layout.endLayout();
    int glyphs = 0;
    for (const QGlyphRun& run : layout.glyphRuns()) {
        for (quint32 g : run.glyphIndexes()) {
            ++glyphs;
            // Glyph index 0 is the missing-glyph box in a font. The runs also name the font really
            // used, which may be a fallback for the item's own.
            EXPECT_NE(g, 0u) << "missing glyph from " << qPrintable(run.rawFont().familyName());
        }
    }
    // Without any glyph the loop above would check nothing and still pass.
    EXPECT_GT(glyphs, 0);
}

TEST_F(TimelineMeta, BarLineBoxesAndIcons)
{
    TimelineScore spec;
    // This measure has a repeat at each end, so one measure yields a left-aligned and a
    // right-aligned box.
    spec.measureExtra[2] = "<startRepeat/><endRepeat>2</endRepeat>";
    spec.after[{ 5, 0 }] = "<BarLine><subtype>end</subtype></BarLine>";
    openTimeline(spec);

    auto inMeasure = [this](int m) {
        std::vector<QGraphicsRectItem*> r;
        for (QGraphicsRectItem* b : row("Barlines")) {
            if (Timeline::itemMeasure(b)->measureIndex() == m) {
                r.push_back(b);
            }
        }
        return r;
    };
    // the default width: 10-wide boxes with their icon 2 px in
    auto end = inMeasure(5);
    ASSERT_EQ(end.size(), 1u);
    // The box of a closing bar line ends where its measure ends: measure 5 ends at x = 120, so the
    // box runs from 110 to 120.
    EXPECT_EQ(end[0]->rect(), QRectF(6 * 20 - 10, timeline->getMetaRow("Barlines") * 20, 10, 20));
    auto icon = dynamic_cast<QGraphicsPixmapItem*>(Timeline::itemPartner(end[0]));
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->x(), 6 * 20 - 10 + 2);
    EXPECT_EQ(icon->pixmap().toImage(), timeline->barlinePixmap(BarLineType::END)->toImage());
    EXPECT_EQ(end[0]->toolTip(), BarLine::userTypeName(BarLineType::END));

    // In 8 px columns a 10 px box does not fit. The start repeat then takes the full column, 16 to
    // 24, and the end repeat its right half, 20 to 24.
    zoom(8);
    auto repeats = inMeasure(2);
    ASSERT_EQ(repeats.size(), 2u);
    EXPECT_EQ(repeats[0]->rect().x(), 2 * 8);
    EXPECT_EQ(repeats[0]->rect().width(), 8);
    EXPECT_EQ(repeats[1]->rect().x(), 3 * 8 - 4);
    EXPECT_EQ(repeats[1]->rect().width(), 4);
    for (QGraphicsRectItem* r : repeats) {
        auto pm = dynamic_cast<QGraphicsPixmapItem*>(Timeline::itemPartner(r));
        ASSERT_NE(pm, nullptr);
        // The partner item is still there but its picture is empty, so code that reads it gets an
        // item and not null.
        EXPECT_TRUE(pm->pixmap().isNull());
    }
}

TEST_F(TimelineMeta, TimeSignatureOnlyWhenEqualOnAllStaves)
{
    TimelineScore spec;
    spec.parts = { { "Flute", "Flute" }, { "Oboe", "Oboe" } };
    spec.before[{ 4, 0 }] = "<TimeSig><sigN>2</sigN><sigD>2</sigD></TimeSig>";
    spec.before[{ 4, 1 }] = "<TimeSig><sigN>2</sigN><sigD>2</sigD></TimeSig>";
    spec.before[{ 8, 0 }] = "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
    // Both staves have 4/4 in measure 8, but this one has another subtype. Equal numbers are not
    // enough, so the measure shows no value.
    spec.before[{ 8, 1 }] = "<TimeSig><subtype>1</subtype><sigN>4</sigN><sigD>4</sigD></TimeSig>";
    spec.measures = 12;
    openTimeline(spec);
    QStringList shown;
    for (QGraphicsRectItem* b : row("Time Signature")) {
        shown.append(QString("%1:%2").arg(Timeline::itemMeasure(b)->measureIndex()).arg(shownText(b)));
    }
    EXPECT_EQ(shown, QStringList({ "0:4/4", "4:2/2" }));
}

TEST_F(TimelineMeta, KeyValueCountsStaves)
{
    auto key = [](int k) { return QString("<KeySig><accidental>%1</accidental></KeySig>").arg(k); };
    struct Case {
        const char* what;
        std::vector<TimelinePart> parts;
        std::vector<int> keys;   // per staff, at measure 2
        QString text;
        QString tooltip;
    };
    const TimelinePart plain { "P", "P" };
    TimelinePart clarinet { "Clarinet", "Clarinet" };
    // The written key is turned into the sounding one: two sharps lowered by two semitones give C,
    // with no accidentals.
    clarinet.transposeDiatonic = -1;
    clarinet.transposeChromatic = -2;
    TimelinePart drums { "Drums", "Drums" };
    drums.group = "percussion";
    // The key that most staves have wins; for equal counts the flat key does. The text is the
    // number of accidentals and their sign, or a natural sign alone for none.
    const Case cases[] = {
        { "three G against two C", { plain, plain, plain, plain, plain }, { 1, 1, 0, 1, 0 },
          "1" + QString(QChar(0x266F)), "G major, E minor" },
        { "a tie goes to the flats", { plain, plain }, { 1, -1 }, "1" + QString(QChar(0x266D)), "F major, D minor" },
        { "written D on a clarinet sounds C", { clarinet }, { 2 }, QString(QChar(0x266E)), "C major, A minor" },
        { "three flats", { plain }, { -3 }, "3" + QString(QChar(0x266D)), "E" + QString(QChar(0x266D)) + " major, C minor" },
    };
    for (const Case& c : cases) {
        TimelineScore spec;
        spec.parts = c.parts;
        spec.measures = 4;
        for (size_t i = 0; i < c.keys.size(); ++i) {
            spec.before[{ 2, int(i) }] = key(c.keys[i]);
        }
        openTimeline(spec);
        QGraphicsRectItem* found = nullptr;
        for (QGraphicsRectItem* b : row("Key Signature")) {
            if (Timeline::itemMeasure(b) && Timeline::itemMeasure(b)->measureIndex() == 2) {
                found = b;
            }
        }
        ASSERT_NE(found, nullptr) << c.what;
        EXPECT_EQ(shownText(found), c.text) << c.what;
        EXPECT_EQ(found->toolTip(), c.tooltip) << c.what;
        // Closes this case's score, so that the next case does not open beside it.
        window->removeTab(0);
    }

    // percussion alone: the start key counts no staff
    TimelineScore perc;
    perc.parts = { drums };
    perc.measures = 4;
    openTimeline(perc);
    // With no staff counted the value falls back to no accidentals, shown as a natural sign, and
    // the box is still drawn.
    const auto b = row("Key Signature");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(shownText(b[0]), QString(QChar(0x266E)));
}

TEST_F(TimelineMeta, GeneratedKeySignaturesAddNothing)
{
    TimelineScore spec;
    // Long enough to need several systems, as a single system would have no repeated key
    // signature.
    spec.measures = 80;
    spec.before[{ 0, 0 }] = "<KeySig><accidental>2</accidental></KeySig>";
    openTimeline(spec);
    // later systems begin with generated key signatures
    int generated = 0;
    for (Measure* m = score->firstMeasure()->nextMeasure(); m; m = m->nextMeasure()) {
        Segment* s = m->first(SegmentType::KeySig);
        generated += s && s->element(0) && s->element(0)->generated() ? 1 : 0;
    }
    // Makes sure the score really has generated signatures; otherwise the single box below would
    // prove nothing.
    ASSERT_GT(generated, 0);
    const auto b = row("Key Signature");
    ASSERT_EQ(b.size(), 1u);
    EXPECT_EQ(Timeline::itemMeasure(b[0])->measureIndex(), 0);
    EXPECT_EQ(shownText(b[0]), "2" + QString(QChar(0x266F)));
}

TEST_F(TimelineMeta, MeasureNumbersFollowTheZoom)
{
    TimelineScore spec;
    spec.measures = 35;
    spec.measureExtra[14] = "<irregular>1</irregular>";
    openTimeline(spec);
    // At 20 px numbers stand at indices 0, 4, 9, 14 and so on. The irregular measure at index 14
    // shows "( )" and is not counted, so index 19 shows 19 and not 20.
    EXPECT_EQ(measureNumbers(), QStringList({ "1", "5", "10", "( )", "19", "24", "29", "34" }));
    zoom(30);
    // At 30 px each of the 35 measures has its own number.
    EXPECT_EQ(measureNumbers().size(), 35);
    EXPECT_EQ(measureNumbers()[14], "( )");
    EXPECT_EQ(measureNumbers()[15], "15");
    zoom(5);
    // At 5 px the step grows to ten measures: indices 0, 9, 19 and 29. Index 14 lies between them,
    // so its "( )" is gone.
    EXPECT_EQ(measureNumbers(), QStringList({ "1", "10", "19", "29" }));
}

TEST_F(TimelineMeta, MarkersAndJumpsSitByTheirKind)
{
    TimelineScore spec;
    spec.measures = 8;
    spec.measureExtra[1] = "<Marker><label>segno</label></Marker>";
    spec.measureExtra[4] = "<Marker><label>fine</label></Marker>";
    spec.measureExtra[6] = "<Jump><text>D.S. al Fine</text><jumpTo>segno</jumpTo><playUntil>fine</playUntil></Jump>";
    openTimeline(spec);
    const int r = timeline->getMetaRow("Jumps and Markers");
    auto b = row("Jumps and Markers");
    ASSERT_EQ(b.size(), 3u);
    // The boxes are put in measure order first, so that b[0], b[1] and b[2] are the segno, "Fine"
    // and the jump.
    std::sort(b.begin(), b.end(), [](QGraphicsRectItem* x, QGraphicsRectItem* y) {
        return Timeline::itemMeasure(x)->measureIndex() < Timeline::itemMeasure(y)->measureIndex();
    });
    // segno at the left, its symbol 2 px above the row
    EXPECT_EQ(b[0]->rect().x(), 20);
    EXPECT_EQ(Timeline::itemPartner(b[0])->y(), r * 20 - 2);
    EXPECT_EQ(shownText(b[0]).isEmpty(), false);
    // "Fine" and the jump end at the right of their measures
    EXPECT_NEAR(b[1]->rect().right(), 5 * 20, 1.0);
    EXPECT_EQ(Timeline::itemElement(b[1])->type(), ElementType::MARKER);
    EXPECT_NEAR(b[2]->rect().right(), 7 * 20, 1.0);
    EXPECT_EQ(Timeline::itemElement(b[2])->type(), ElementType::JUMP);
    EXPECT_EQ(Timeline::itemPartner(b[2])->y(), r * 20 - 1);
}

TEST_F(TimelineMeta, CollapsedValuesShareTheFirstRow)
{
    TimelineScore spec;
    spec.measures = 8;
    spec.before[{ 3, 0 }] = tempo("Lento") + "<RehearsalMark><text>A</text></RehearsalMark>";
    spec.after[{ 3, 0 }] = "<BarLine><subtype>double</subtype></BarLine>";
    openTimeline(spec);
    timeline->setCollapsed(true);
    timeline->updateGrid(-1, -1);
    std::vector<QGraphicsRectItem*> inThree;
    for (QGraphicsRectItem* b : boxes(0)) {
        if (Timeline::itemMeasure(b) && Timeline::itemMeasure(b)->measureIndex() == 3) {
            inThree.push_back(b);
        }
    }
    ASSERT_EQ(inThree.size(), 3u);
    // one counter, nothing right-aligned
    EXPECT_EQ(inThree[0]->rect().x(), 60);
    EXPECT_EQ(inThree[1]->rect().x(), 65);
    EXPECT_EQ(inThree[2]->rect().x(), 70);
    // Row 1 holds the measure numbers, which are not boxes.
    EXPECT_TRUE(boxes(1).empty());
    EXPECT_EQ(measureNumbers().front(), "1");
}

TEST_F(TimelineMeta, ValuesPastTheSceneAreLeftOut)
{
    TimelineScore spec;
    spec.measures = 4;
    // Four measures end the scene at x = 80. Stacked from 60, the five boxes would start at 60,
    // 65, 70, 75 and 80; the fifth would begin at the end itself and is left out.
    spec.before[{ 3, 0 }] = tempo("a") + tempo("b") + tempo("c") + tempo("d") + tempo("e");
    openTimeline(spec);
    const auto b = row("Tempo");
    ASSERT_EQ(b.size(), 4u);
    EXPECT_EQ(b.back()->rect().x(), 3 * 20 + 15);
    // The fourth box starts at 75, so it has at most 5 px left and must not stretch the scene.
    EXPECT_LE(b.back()->rect().right(), 4 * 20);
}

}  // namespace tst_timelinemeta
