// Texts and lines of 1.14 files: numbered styles, HTML content, alignment
// words, line texts and segments; old offsets are dropped.

#include <gtest/gtest.h>

#include "file/read114.h"
#include "libcanzo/scorefixture.h"
#include "text/stafftext.h"
#include "text/tempotext.h"
#include "text/text.h"
#include "spanners/textline.h"
#include "spanners/volta.h"
#include "file/xmlreader.h"

namespace tst_read114text {

using namespace Cv;

// Feeds small XML fragments to the 1.14 read functions and checks the elements they fill. The
// score is marked as version 114 before each test. The read helper puts the reader on the root of
// the fragment and hands it to the function under test, which then walks the children. Where a
// function takes only one child per call, the test runs the loop itself.
class Read114Text : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        score->setCvcVersion(114);
    }

    // Reads the children of the element body with f.
    template<typename T, typename F>
    void read(const QByteArray& body, T* el, F f)
    {
        XmlReader e(body);
        // A failure here returns from this helper alone, so the calling test goes on with an
        // element that was not read.
        ASSERT_TRUE(e.readNextStartElement());
        f(el, e);
    }
};

TEST_F(Read114Text, StyleNumbers)
{
    const std::pair<int, Tid> cases[] = {
        { 2, Tid::TITLE }, { 5, Tid::POET }, { 13, Tid::EXPRESSION }, { 16, Tid::FOOTER }, { 18, Tid::FOOTER },
        { 19, Tid::FOOTER }, { 35, Tid::FOOTER }, { 33, Tid::DEFAULT }, { 34, Tid::HEADER }, { 1, Tid::DEFAULT },
        { 36, Tid::DEFAULT }, { -4, Tid::DEFAULT },
    };
    for (const auto& c : cases) {
        // Starts as STAFF, which no case expects, so a DEFAULT result shows that the reader set
        // the style rather than left it.
        Text t(score.get(), Tid::STAFF);
        read(QByteArray("<Text><style>") + QByteArray::number(c.first) + "</style></Text>", &t,
             [](Text* x, XmlReader& e) { readTextElement114(e, x); });
        EXPECT_EQ(t.tid(), c.second) << c.first;
    }
}

TEST_F(Read114Text, HtmlAlignmentAndOffsets)
{
    StaffText t(score.get());
    // Values other than the expected ones, so that the null offset and the autoplace checked below
    // must come from the reader.
    t.setOffset(QPointF(3.0, 4.0));
    t.setAutoplace(false);
    // The body names the text's own family and size, and the expected text therefore has no font
    // tags. U+E10C must come out as a sym tag, and the escaped &lt; must stay escaped.
    const QString html = QString("<html><body style=\"font-family:'%1'; font-size:%2pt;\"><p><b><i>f</i></b>"
                                 "%3 &lt;</p></body></html>")
                         .arg(t.family()).arg(t.size()).arg(QChar(0xe10c));
    read(QByteArray("<StaffText><html-data>") + html.toUtf8() + "</html-data><halign>center</halign>"
         "<valign>vcenter</valign><frame>1</frame><rxoffset>4</rxoffset><unknownChild/></StaffText>", &t,
         readStaffText);
    EXPECT_EQ(t.xmlText(), "<b><i>f</i></b><sym>accidentalSharp</sym> &lt;");
    // The two alignment words arrive as separate elements and are joined into one value.
    EXPECT_EQ(int(t.align()), int(Align::HCENTER | Align::VCENTER));
    EXPECT_EQ(t.propertyFlags(Pid::ALIGN), PropertyFlags::UNSTYLED);
    EXPECT_EQ(t.frameType(), 1);
    EXPECT_TRUE(t.offset().isNull());
    EXPECT_TRUE(t.autoplace());

    TempoText tempo(score.get());
    // Here valign comes before halign, the reverse of the text above: neither may wipe out the
    // other.
    read("<Tempo><tempo>1.5</tempo><style>14</style><valign>top</valign><halign>right</halign></Tempo>", &tempo,
         readTempoText);
    EXPECT_DOUBLE_EQ(tempo.tempo(), 1.5);
    EXPECT_EQ(tempo.tid(), Tid::TEMPO);
    EXPECT_EQ(int(tempo.align()), int(Align::RIGHT | Align::TOP));
}

TEST_F(Read114Text, LinesTextsSegmentsAndEndings)
{
    addPartWithMeasures(1, 1);
    TextLine tl(score.get());
    tl.setTrack(0);
    const Text plain(score.get());
    const QString html = QString("<html><body style=\"font-family:'%1'; font-size:%2pt;\"><p>go</p></body></html>")
                         .arg(plain.family()).arg(plain.size());
    XmlReader e(QByteArray("<TextLine><beginText><html-data>") + html.toUtf8() + "</html-data></beginText>"
                           "<beginHook>1</beginHook><endHookType>2</endHookType>"
                           "<Segment><off1 x=\"1\" y=\"2\"/><visible>0</visible></Segment>"
                           "<lineVisible>0</lineVisible></TextLine>");
    ASSERT_TRUE(e.readNextStartElement());
    while (e.readNextStartElement()) {
        // Takes one child per call and returns false for a tag it does not handle.
        if (!readLineProperties114(e, &tl)) {
            e.unknown();
        }
    }
    EXPECT_EQ(tl.beginText(), "go");
    EXPECT_EQ(tl.beginHookType(), HookType::HOOK_90);
    EXPECT_EQ(tl.endHookType(), HookType::HOOK_45);
    ASSERT_EQ(tl.spannerSegments().size(), 1u);
    EXPECT_TRUE(tl.frontSegment()->offset().isNull());
    // The only visible tag stands inside Segment, so a hidden segment hides the whole line. The
    // lineVisible tag is a property of its own.
    EXPECT_FALSE(tl.visible());
    EXPECT_FALSE(tl.lineVisible());

    Volta v(score.get());
    read("<Volta><endings>1, 2,, x</endings><subtype>1</subtype><lineWidth>0.3</lineWidth></Volta>", &v,
         [](Volta* x, XmlReader& r) { readVoltaLine114(r, x); });
    // Four parts give three sorted values: 1 and 2 stay, and the empty part and the x together
    // leave a single 0.
    EXPECT_EQ(v.endings(), std::vector<int>({ 0, 1, 2 }));
    // The file gives the width in spatium units, so 0.3 is scaled by the volta's spatium.
    EXPECT_DOUBLE_EQ(v.lineWidth(), 0.3 * v.spatium());
}

TEST_F(Read114Text, OldLineSymbols)
{
    // The same number can mean different symbols depending on the program version: 139 is a trill
    // for 1.14, but for 1.0 it is moved up by five.
    EXPECT_EQ(oldSymbolName114(139, "1.14"), "ornamentTrill");
    EXPECT_EQ(oldSymbolName114(139, ""), "ornamentTrill");
    EXPECT_EQ(oldSymbolName114(139, "1.0"), "noSym");                  // read as 144
    EXPECT_EQ(oldSymbolName114(192, "1.0"), "keyboardPedalPed");
    EXPECT_EQ(oldSymbolName114(191, "1.2"), "keyboardPedalUp");
    EXPECT_EQ(oldSymbolName114(5, "1.2"), "noSym");
}

}  // namespace tst_read114text
