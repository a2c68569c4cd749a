// Chord symbols rendered from the chord list into runs of text, the capo
// chord, and the alignment and position that layout gives them.

#include <cmath>

#include <gtest/gtest.h>

#include "text/chordlist.h"
#include "marks/fretdiagram.h"
#include "libcanzo/harmonyfixture.h"
#include "model/staff.h"

namespace tst_harmonyrender {

using namespace Cv;
using namespace CvTest;

class HarmonyRender : public HarmonyFixture
{
protected:
    ChordList* chordList()
    {
        score->style().checkChordList();
        return score->style().chordList();
    }

    static QStringList runs(const Harmony* h)
    {
        QStringList l;
        for (const TextSegment* ts : h->textList()) {
            l << ts->text;
        }
        return l;
    }
};

const QString flat = QString::fromUtf8("♭");

TEST_F(HarmonyRender, CapoChordIsAppended)
{
    const struct {
        int capo;
        const char* text;
        QString expected;
    } cases[] = {
        { 2, "C", "C(B" + flat + ")" },
        { 2, "C/E", "C/E(B" + flat + "/D)" },
        { 2, "C7", "C7(B" + flat + "7)" },
        { 1, "F", "F(E)" },
        { 5, "Fb", "F" + flat + "(B)" },     // 7 is respelled a twelfth up
        { 3, "G#/B#", "G#/B#(F/A)" },        // too sharp: both respelled down
        { 0, "C/E", "C/E" },
        { 12, "C/E", "C/E" },
        { 2, "xyz", "xyz" },                  // no root, no capo chord
    };
    for (const auto& c : cases) {
        setStyle(Sid::capoPosition, c.capo);
        Harmony* h = chord(c.text);
        QString expected = c.expected;
        expected.replace("#", QString::fromUtf8("♯"));
        EXPECT_EQ(rendered(h), expected) << c.capo << " " << c.text;
    }
}

TEST_F(HarmonyRender, ParenthesesAndRootOnly)
{
    // a root render list alone, without description runs
    ChordList* cl = chordList();
    Harmony* plain = chord("C");
    EXPECT_EQ(runs(plain), QStringList { "C" });
    Harmony* both = chord("(C)");
    EXPECT_EQ(runs(both), (QStringList { "( ", "C", " )" }));
    EXPECT_EQ(runs(chord("(C")), (QStringList { "( ", "C" }));
    // every run of the symbol is in a font of the list, the plain ones in the first
    EXPECT_EQ(both->fontList().size(), cl->fonts.size());
    EXPECT_EQ(both->textList().first()->font, both->fontList().first());
}

TEST_F(HarmonyRender, RenderListActions)
{
    ChordList* cl = chordList();
    // a pop without push stays; a move shifts by fifths of a space
    cl->renderListRoot = { RenderAction(RenderActionType::POP), RenderAction(RenderActionType::NOTE),
                           RenderAction(RenderActionType::PUSH), RenderAction(RenderActionType::MOVE),
                           RenderAction(RenderActionType::ACCIDENTAL), RenderAction(RenderActionType::POP),
                           RenderAction(RenderActionType::ACCIDENTAL) };
    cl->renderListRoot[3].movex = 2.0;
    cl->renderListRoot[3].movey = -5.0;
    Harmony* h = chord("Eb");
    const QList<TextSegment*>& tl = h->textList();
    ASSERT_EQ(runs(h), (QStringList { "E", flat, flat }));
    const double unit = h->spatium() * h->magS() * 0.2;
    EXPECT_DOUBLE_EQ(tl[0]->x, 0.0);
    EXPECT_DOUBLE_EQ(tl[1]->x, tl[0]->width() + 2.0 * unit);
    EXPECT_DOUBLE_EQ(tl[1]->y, -5.0 * unit);
    EXPECT_DOUBLE_EQ(tl[2]->x, tl[0]->width());
    EXPECT_DOUBLE_EQ(tl[2]->y, 0.0);
}

TEST_F(HarmonyRender, NashvilleAndGermanRuns)
{
    // the function's accidental and digit stand in for the note
    Harmony nashville(score.get());
    nashville.setHarmonyType(HarmonyType::NASHVILLE);
    nashville.setHarmony("b3");
    EXPECT_EQ(runs(&nashville), (QStringList { flat, "3" }));
    nashville.setHarmony("3");
    EXPECT_EQ(runs(&nashville), QStringList { "3" });

    // German B (flat) looks its accidental up under its own prefix
    for (Sid s : { Sid::useStandardNoteNames, Sid::useGermanNoteNames }) {
        setStyle(s, s == Sid::useGermanNoteNames);
    }
    EXPECT_EQ(runs(chord("B")), (QStringList { "B", QString(QChar(0x200b)) }));
    EXPECT_EQ(runs(chord("Es")), (QStringList { "E", flat }));
}

TEST_F(HarmonyRender, CommonChordsRenderFromEveryShippedFile)
{
    for (const char* file : { "chords_std.xml", "chords_jazz.xml", "chords.xml" }) {
        ChordList cl;
        ASSERT_TRUE(cl.read(QString(file))) << file;
        score->style().setChordList(&cl, false);
        for (const char* text : { "C", "Cm", "C7", "Cmaj7", "Cm7", "Cdim7", "Cm7b5", "Caug", "Csus4", "C7b9",
                                  "C6/9", "C13", "Cadd9", "F#m7/C#" }) {
            Harmony* h = chord(text);
            EXPECT_GT(h->chordId(), 0) << file << " " << text;
            EXPECT_GE(h->textList().size(), 1) << file << " " << text;
            EXPECT_TRUE(rendered(h).startsWith(text[0])) << file << " " << text;
        }
    }
}

// ---------------------------------------------------------------------------
// layout
// ---------------------------------------------------------------------------

TEST_F(HarmonyRender, RunsAreAlignedAsOneBlock)
{
    Harmony* h = chord("C7/E", Fraction(0, 1));
    const double cw = h->symWidth(SymId::noteheadBlack);
    const struct {
        Align align;
        double left;    // of the bounding box, NAN when not checked
        double right;
        double top;
        double bottom;
    } cases[] = {
        { Align::LEFT | Align::TOP, 0.0, NAN, 0.0, NAN },
        { Align::RIGHT | Align::BOTTOM, NAN, cw, NAN, 0.0 },
        { Align::HCENTER | Align::TOP, NAN, NAN, 0.0, NAN },
    };
    for (const auto& c : cases) {
        h->setAlign(c.align);
        h->layout();
        const QRectF bb = h->bbox();
        if (!std::isnan(c.left)) {
            EXPECT_NEAR(bb.left(), c.left, 1e-9) << int(c.align);
        }
        if (!std::isnan(c.right)) {
            EXPECT_NEAR(bb.right(), c.right, 1e-9) << int(c.align);
        }
        if (!std::isnan(c.top)) {
            EXPECT_NEAR(bb.top(), c.top, 1e-9) << int(c.align);
        }
        if (!std::isnan(c.bottom)) {
            EXPECT_NEAR(bb.bottom(), c.bottom, 1e-9) << int(c.align);
        }
        EXPECT_DOUBLE_EQ(h->harmonyHeight(), bb.height());
        for (const TextSegment* ts : h->textList()) {
            EXPECT_EQ(ts->offset, h->textList().first()->offset);
        }
    }
    h->setAlign(Align::HCENTER | Align::TOP);
    h->layout();
    EXPECT_NEAR(h->bbox().center().x(), cw / 2.0, 1e-9);
    // on the baseline the runs keep their height
    h->setAlign(Align::BASELINE);
    h->layout();
    EXPECT_EQ(h->textList().first()->offset.y(), 0.0);
    EXPECT_EQ(h->baseLine(), 0.0);

    // placed below, the symbol stands at the staff's height
    h->setPlacement(Placement::BELOW);
    h->layout();
    EXPECT_EQ(h->ipos(), QPointF(0.0, std::trunc(h->staff()->height())));
}

// A frame is drawn around the symbol: laid out, the symbol keeps the box and
// position of its text, as the same symbol without a frame has them.
TEST_F(HarmonyRender, FramedSymbolKeepsTheBoxOfItsText)
{
    for (const Placement placement : { Placement::ABOVE, Placement::BELOW }) {
        for (const int frame : { 1, 2 }) {
            Harmony* plain = chord("C7/E", Fraction(0, 1), 0);
            Harmony* framed = chord("C7/E", Fraction(0, 1), 1);
            for (Harmony* h : { plain, framed }) {
                h->setPlacement(placement);
                h->setAlign(Align::HCENTER | Align::BOTTOM);
            }
            framed->setFrameType(frame);
            plain->layout();
            framed->layout();
            ASSERT_GT(plain->bbox().width(), 1.0);
            EXPECT_EQ(framed->bbox(), plain->bbox()) << frame << " " << int(placement);
            EXPECT_EQ(framed->ipos(), plain->ipos()) << frame << " " << int(placement);
            // the frame itself lies around the text
            EXPECT_TRUE(framed->frameRect().contains(plain->bbox()))
                << frame << " " << int(placement);
        }
    }
}

TEST_F(HarmonyRender, PositionsAreWholeUnits)
{
    // unrendered text in a right-aligned diagram: half the diagram's width, the own y
    auto fd = std::make_unique<FretDiagram>(score.get());
    fd->setbbox(QRectF(0.0, 0.0, 25.4, 40.0));
    Harmony* h = new Harmony(score.get());
    fd->add(h);
    ASSERT_TRUE(h->textList().isEmpty());
    h->setAlign(Align::RIGHT);
    h->setPos(5.0, -3.4);
    EXPECT_EQ(h->calculateBoundingRect(), QPointF(12.0, -3.0));
    EXPECT_EQ(h->xShapeOffset(), fd->centerX());
    h->setHarmony("C7");
    EXPECT_EQ(h->xShapeOffset(), 0.0);

    // without a parent the symbol sits at the origin
    Harmony* loose = chord("C7");
    loose->setPos(7.0, 8.0);
    loose->setOffset(QPointF(1.0, 2.0));
    loose->layout();
    EXPECT_EQ(loose->ipos(), QPointF());
    EXPECT_EQ(loose->offset(), QPointF());
}

}  // namespace tst_harmonyrender
