// Lyrics: centring past a verse number, verse swaps, syllable-by-syllable
// pasting, the file form; the dashes and melisma lines after a syllable.

#include <gtest/gtest.h>

#include <QClipboard>
#include <QGuiApplication>

#include "core/cantoviaview.h"
#include "edit/editdata.h"
#include "spanners/glissando.h"
#include "libcanzo/linefixture.h"
#include "text/lyrics.h"
#include "spanners/lyricsline.h"
#include "libcanzo/roundtrip.h"
#include "text/textbase.h"
#include "spanners/tie.h"

namespace tst_lyrics {

using namespace Cv;
using namespace CvTest;

// A view that records which lyrics command a paste asked for.
class LyricsView : public CantoviaView
{
public:
    // Reports no element at any position, so a paste finds nothing through the view.
    Element* elementNear(const QPointF&) override { return nullptr; }
    void lyricsTab(bool back, bool moveOnly, bool end) override
    {
        // The flags are written as 0 or 1, so "tab 0 0 1" means back and moveOnly are false and
        // end is true.
        calls << QString("tab %1 %2 %3").arg(back).arg(moveOnly).arg(end);
    }
    void lyricsMinus() override { calls << "minus"; }
    void lyricsUnderscore() override { calls << "underscore"; }

    // Calls in the order they came; the paste test joins them with commas, so an unexpected second
    // call would show as well.
    QStringList calls;
};

// Adds syllables by hand and runs their layout passes directly, so that a test decides when each
// pass happens.
class LyricsTest : public LineFixture
{
protected:
    void TearDown() override
    {
        // The edit data is emptied first, while the score that its elements belong to is still
        // there.
        ed.clearData();
        LineFixture::TearDown();
    }

    // The syllable is handed to the chord or rest with add(). A test that takes it off again with
    // remove() has to delete it itself.
    Lyrics* addLyrics(ChordRest* cr, const QString& text, Lyrics::Syllabic syl = Lyrics::Syllabic::SINGLE,
                      int verse = 0)
    {
        Lyrics* l = new Lyrics(score.get());
        l->setNo(verse);
        l->setSyllabic(syl);
        l->setPlainText(text);
        l->setTrack(cr->track());
        cr->add(l);
        return l;
    }

    // Both layout passes of the syllables, none above the staff.
    static void layoutLyrics(std::initializer_list<Lyrics*> ls)
    {
        // The first pass is completed for the whole list before the second begins, so no syllable
        // enters layout2 while another still lacks its first layout.
        for (Lyrics* l : ls) {
            l->layout();
        }
        for (Lyrics* l : ls) {
            l->layout2(0);
        }
    }

    // The line's segment on system s after a fresh system pass.
    static SpannerSegment* layoutLine(LyricsLine* line, System* s)
    {
        // dashesOver() lays out the same line twice; segments from the first time are detached
        // from their system before the next pass.
        for (SpannerSegment* ss : line->spannerSegments()) {
            ss->setSystem(nullptr);
        }
        return line->layoutSystem(s);
    }

    static QClipboard* clipboard() { return QGuiApplication::clipboard(); }
    // Platforms with a selection clipboard use that one, the others the ordinary clipboard. The
    // paste test must set and read back the text in the same mode.
    static QClipboard::Mode clipboardMode()
    {
        return clipboard()->supportsSelection() ? QClipboard::Selection : QClipboard::Clipboard;
    }

    EditData ed;
};

// ---------------------------------------------------------------------------
// syllables
// ---------------------------------------------------------------------------

TEST_F(LyricsTest, AVerseNumberHangsLeftOfTheCentredSyllable)
{
    build(1, 1, false);
    Chord* c = chord(Fraction(0, 1));
    system({ score->firstMeasure() }, 0.0);
    const double halfHead = c->symWidth(SymId::noteheadBlack) * 0.5;
    for (bool alignNumber : { true, false }) {
        SCOPED_TRACE(alignNumber);
        score->style().set(Sid::lyricsAlignVerseNumber, alignNumber);
        Lyrics* l = addLyrics(c, "1. Glo-", Lyrics::Syllabic::BEGIN);
        // A BEGIN syllable with nothing after it counts as a melisma and would take the melisma
        // alignment from the style. Centring is therefore set by hand and marked unstyled.
        l->setProperty(Pid::ALIGN, QVariant::fromValue(Align::HCENTER | Align::BASELINE));
        l->setPropertyFlags(Pid::ALIGN, PropertyFlags::UNSTYLED);
        l->layout();
        const TextBlock& line = l->textBlock(0);
        // With the style on, only the word is centred on the notehead: the "1. " before it and the
        // hyphen at column 6 are left out.
        if (alignNumber) {
            // "Glo" lies between columns 3 and 6
            const double glo = (line.xpos(3, l) + line.xpos(6, l)) * 0.5;
            EXPECT_NEAR(l->ipos().x() + glo, halfHead, 1e-6);
            EXPECT_LT(l->ipos().x() + line.xpos(0, l), 0.0) << "the number starts left of the head";
        } else {
            // With the style off the whole text box is centred, number and hyphen included.
            const QRectF box = line.boundingRect();
            EXPECT_NEAR(l->ipos().x() + (box.left() + box.right()) * 0.5, halfHead, 1e-6);
        }
        // Each round starts from a chord without lyrics, so the second syllable does not meet the
        // first in verse 0.
        c->remove(l);
        delete l;
    }
}

TEST_F(LyricsTest, ABeginSyllableWithoutContinuationIsAMelisma)
{
    build(1, 1, false);
    Chord* c1 = chord(Fraction(0, 1));
    Chord* c2 = chord(Fraction(1, 4));
    Lyrics* l = addLyrics(c1, "Glo", Lyrics::Syllabic::BEGIN);
    // No later syllable exists in this verse, so BEGIN has nothing to lead to, and the default
    // alignment follows the melisma style.
    EXPECT_TRUE(l->isMelisma());
    EXPECT_EQ(l->propertyDefault(Pid::ALIGN).value<Align>(), score->styleV(Sid::lyricsMelismaAlign).value<Align>());
    addLyrics(c2, "ry", Lyrics::Syllabic::END);
    EXPECT_FALSE(l->isMelisma());
    // The extra syllable is in verse 1 and leaves the answer for verse 0 as it was.
    addLyrics(c2, "other verse", Lyrics::Syllabic::SINGLE, 1);
    EXPECT_FALSE(l->isMelisma());
}

TEST_F(LyricsTest, ChangingToAnOccupiedVerseSwapsInOneStep)
{
    build(1, 1, false);
    Chord* c = chord(Fraction(0, 1));
    Lyrics* first = addLyrics(c, "one");
    Lyrics* second = addLyrics(c, "two", Lyrics::Syllabic::SINGLE, 1);
    // set by hand, so that layout does not take it back to the style's
    second->setProperty(Pid::PLACEMENT, int(Placement::ABOVE));
    second->setPropertyFlags(Pid::PLACEMENT, PropertyFlags::UNSTYLED);

    score->startCmd();
    // Only the first syllable is changed explicitly. The second moves to the freed verse in the
    // same command, and placement is exchanged too: first goes from BELOW to ABOVE, second the
    // other way.
    first->undoChangeProperty(Pid::VERSE, 1);
    score->endCmd();
    EXPECT_EQ(first->no(), 1);
    EXPECT_EQ(first->placement(), Placement::ABOVE);
    EXPECT_EQ(second->no(), 0);
    EXPECT_EQ(second->placement(), Placement::BELOW);

    // One undo restores both verse numbers and both placements, which shows the swap was recorded
    // as a single step.
    score->undoRedo(true, nullptr);
    EXPECT_EQ(first->no(), 0);
    EXPECT_EQ(first->placement(), Placement::BELOW);
    EXPECT_EQ(second->no(), 1);
    EXPECT_EQ(second->placement(), Placement::ABOVE);
}

TEST_F(LyricsTest, PastingTakesOneSyllableAndMovesOn)
{
    build(1, 1, false);
    Chord* c = chord(Fraction(0, 1));
    struct Case {
        const char* clipboard;
        const char* inserted;
        const char* left;
        const char* call;   // empty: none
    };
    // Text is taken up to the first separator, which is consumed along with the spaces around it.
    // "Hal-le-lu-jah" inserts "Hal", leaves "le-lu-jah" and asks for a minus. A leading underscore
    // inserts nothing but still asks for its command. A no-break space does not separate, so it
    // stays inside the syllable, and a clipboard of blanks only is left untouched with no command.
    const Case cases[] = {
        { "a - b", "a", "b", "minus" },
        { "_ next", "", "next", "underscore" },
        { "Hal-le-lu-jah", "Hal", "le-lu-jah", "minus" },
        { "a_b c", "a", "b c", "underscore" },
        { "a _ b", "a", "b", "underscore" },
        { "word", "word", "", "tab 0 0 1" },
        { "a\u00a0b  c", "a\u00a0b", "c", "tab 0 0 1" },
        { " \t ", "", " \t ", "" },
    };
    for (const Case& cs : cases) {
        SCOPED_TRACE(cs.clipboard);
        // Starts empty, so the text after the paste is exactly what was inserted.
        Lyrics* l = addLyrics(c, QString());
        LyricsView view;
        ed.view = &view;
        ed.element = l;
        ed.startMove = QPointF(-1.0e6, -1.0e6);
        l->startEdit(ed);
        clipboard()->setText(QString::fromUtf8(cs.clipboard), clipboardMode());

        l->paste(ed);
        EXPECT_EQ(l->plainText(), QString::fromUtf8(cs.inserted));
        EXPECT_EQ(clipboard()->text(clipboardMode()), QString::fromUtf8(cs.left));
        EXPECT_EQ(view.calls.join(","), QString::fromUtf8(cs.call));
        // Edit data and view pointer are cleared before the next round, because the syllable is
        // deleted below and the view is local to the loop body.
        ed.clearData();
        ed.view = nullptr;
        c->remove(l);
        delete l;
    }
}

TEST_F(LyricsTest, FileFormKeepsTextSyllabicAndMelisma)
{
    build(1, 1, false);
    Chord* c = chord(Fraction(0, 1));
    Lyrics* l = addLyrics(c, "Glo", Lyrics::Syllabic::BEGIN, 1);
    l->setTicks(Fraction(1, 2));
    const QString xml = writeElement(*l);
    EXPECT_TRUE(xml.contains("<syllabic>begin</syllabic>")) << xml.toStdString();
    // The length is written twice, as ticks and as a fraction: at 480 ticks to a quarter, 1/2 is 2
    // * 480 = 960.
    EXPECT_TRUE(xml.contains("<ticks>960</ticks>")) << xml.toStdString();
    EXPECT_TRUE(xml.contains("<ticks_f>1/2</ticks_f>")) << xml.toStdString();

    Lyrics back(score.get());
    readElement(back, xml);
    EXPECT_EQ(back.plainText(), "Glo");
    EXPECT_EQ(back.no(), 1);
    EXPECT_EQ(back.syllabic(), Lyrics::Syllabic::BEGIN);
    EXPECT_EQ(back.ticks(), Fraction(1, 2));

    // Either form alone must be enough to read the length.
    for (const char* form : { "<Lyrics><ticks>960</ticks><text>a</text></Lyrics>",
                              "<Lyrics><ticks_f>1/2</ticks_f><text>a</text></Lyrics>" }) {
        Lyrics r(score.get());
        readElement(r, form);
        EXPECT_EQ(r.ticks(), Fraction(1, 2)) << form;
    }
}

TEST_F(LyricsTest, RemovingAMelismaSyllableClearsItsEndAndLine)
{
    build(1);
    ChordRest* first = score->findCR(Fraction(0, 1), 0);
    ChordRest* last = score->findCR(Fraction(2, 4), 0);
    Lyrics* l = addLyrics(first, "Ah");
    l->setTicks(Fraction(2, 4));
    // Layout creates the melisma line and marks the chord or rest at the end, 0 + 2/4, as the
    // melisma's end.
    l->layout();
    EXPECT_TRUE(last->isMelismaEnd());
    LyricsLine* line = l->separator();
    ASSERT_NE(line, nullptr);
    // The line is kept among the score's unmanaged spanners, so removing the syllable has to take
    // it out there too or the score would hold a line without a syllable.
    EXPECT_EQ(score->unmanagedSpanners().count(line), 1u);

    first->remove(l);
    EXPECT_FALSE(last->isMelismaEnd());
    EXPECT_EQ(l->separator(), nullptr);
    EXPECT_TRUE(score->unmanagedSpanners().empty());
    delete l;
}

// ---------------------------------------------------------------------------
// lines
// ---------------------------------------------------------------------------

class LyricsLineTest : public LyricsTest
{
protected:
    // "a-" on the first beat and "b" on the second, the room between them
    // (dash pads taken off) set to room; the dash line's segment.
    SpannerSegment* dashesOver(double room)
    {
        build(1, 1, false);
        c1 = chord(Fraction(0, 1));
        c2 = chord(Fraction(1, 4));
        sys = system({ score->firstMeasure() }, 0.0, false, 5000.0);
        a = addLyrics(c1, "a", Lyrics::Syllabic::BEGIN);
        b = addLyrics(c2, "b", Lyrics::Syllabic::END);
        layoutLyrics({ a, b });
        // The first pass only measures the length the line has now. The second chord's segment is
        // then shifted by the difference: with 30 measured and 20 wanted it moves by -10.
        SpannerSegment* seg = layoutLine(a->separator(), sys);
        const double now = seg->ipos2().x();
        c2->segment()->setPos(c2->segment()->ipos().x() + room - now, 0.0);
        // Both syllables and the line are laid out again, since the earlier results belong to the
        // old segment position.
        layoutLyrics({ a, b });
        return layoutLine(a->separator(), sys);
    }

    // Filled by dashesOver() and valid only until the next TearDown(), which is why tests that
    // rebuild the score call dashesOver() again.
    Chord* c1 = nullptr;
    Chord* c2 = nullptr;
    System* sys = nullptr;
    Lyrics* a = nullptr;
    Lyrics* b = nullptr;
};

TEST_F(LyricsLineTest, DashCountFollowsTheRoom)
{
    // Rooms are in staff spaces. Twice the room gives three dashes instead of one, and a room of 1
    // still gets its single dash.
    const struct {
        double room;
        int dashes;
    } cases[] = { { 20.0, 1 }, { 40.0, 3 }, { 1.0, 1 } };
    for (const auto& cs : cases) {
        SCOPED_TRACE(cs.room);
        // The fixture is already set up for the first case. Later cases need a new score, because
        // dashesOver() builds its measure and chords afresh.
        if (&cs != cases) {
            TearDown();
            SetUp();
        }
        auto* seg = static_cast<LyricsLineSegment*>(dashesOver(cs.room * sp));
        ASSERT_NE(seg, nullptr);
        EXPECT_NEAR(seg->ipos2().x(), cs.room * sp, 1e-6);
        EXPECT_EQ(seg->dashCount(), cs.dashes);
        // A dash is 0.8 spaces long unless the room is smaller; all three rooms are larger, so
        // each case expects 0.8.
        EXPECT_NEAR(seg->dashLength(), std::min(cs.room, 0.8) * sp, 1e-6);
    }
}

TEST_F(LyricsLineTest, NoRoomGivesAForcedDashOrMovesTheNextSyllable)
{
    // When dashes are forced, a room of 0.2 spaces still gets one dash of 0.4, and the segment is
    // lengthened to match.
    score->style().set(Sid::lyricsDashForce, true);
    auto* seg = static_cast<LyricsLineSegment*>(dashesOver(0.2 * sp));
    EXPECT_EQ(seg->dashCount(), 1);
    EXPECT_NEAR(seg->dashLength(), 0.4 * sp, 1e-6);
    EXPECT_NEAR(seg->ipos2().x(), 0.4 * sp, 1e-6);
    // The second half needs a clean score; the style is then set before any syllable is laid out.
    TearDown();

    SetUp();
    score->style().set(Sid::lyricsDashForce, false);
    seg = static_cast<LyricsLineSegment*>(dashesOver(0.2 * sp));
    // The room measured by dashesOver() leaves out the pad on either side, so the full gap is 0.2
    // spaces plus two pads.
    const double pads = 2.0 * score->styleP(Sid::lyricsDashPad);
    EXPECT_EQ(seg->dashCount(), 0);
    // Laying out the line has already moved b. This puts it back at its own place, so that the
    // next line layout shifts it exactly once from a known position.
    layoutLyrics({ a, b });
    const double placed = b->ipos().x();
    layoutLine(a->separator(), sys);
    EXPECT_NEAR(b->ipos().x(), placed - (0.2 * sp + pads), 1e-6) << "the gap closes";
}

TEST_F(LyricsLineTest, AMelismaThatLostItsLastChordShortensUndoably)
{
    build(1);
    Chord* lastChord = static_cast<Chord*>(score->findCR(Fraction(3, 4), 0));
    Lyrics* l = addLyrics(score->findCR(Fraction(0, 1), 0), "Ah");
    // A melisma's length runs to the start of its last chord, here the one at 3/4, not to that
    // chord's end.
    l->setTicks(Fraction(3, 4));
    l->layout();
    LyricsLine* line = l->separator();
    ASSERT_NE(line, nullptr);

    Segment* s = lastChord->segment();
    // The last chord is replaced by a rest behind the line's back, so the syllable's length now
    // points at something that is not a chord.
    s->remove(lastChord);
    delete lastChord;
    rest(Fraction(3, 4));

    // The line's layout changes the syllable's length, and the command around it is what lets that
    // change be undone.
    score->startCmd();
    line->layout();
    score->endCmd();
    EXPECT_EQ(l->ticks(), Fraction(2, 4)) << "to the last chord still under it";
    // The line reaches to the end of the chord at 2/4, which is 2/4 + 1/4, while the syllable's
    // length stops at its start.
    EXPECT_EQ(line->tick2(), Fraction(3, 4));
    // undone without a layout, which would shorten it again
    score->undoStack()->undo(nullptr);
    EXPECT_EQ(l->ticks(), Fraction(3, 4));
}

TEST_F(LyricsLineTest, AMelismaWithoutChordsDisappears)
{
    build(1, 1, false);
    chord(Fraction(0, 1));
    rest(Fraction(1, 4));
    rest(Fraction(2, 4));
    Lyrics* l = addLyrics(score->findCR(Fraction(0, 1), 0), "Ah");
    // The melisma is made to end on the rest at 1/4. No other chord follows the first, so
    // shortening goes all the way to zero.
    l->setTicks(Fraction(1, 4));
    l->layout();
    score->startCmd();
    l->separator()->layout();
    score->endCmd();
    EXPECT_EQ(l->ticks(), Fraction(0, 1));
    // the layout at the command's end drops the empty line
    EXPECT_TRUE(!l->separator() || l->separator()->ticks().isZero());
}

// ---------------------------------------------------------------------------
// a whole score
// ---------------------------------------------------------------------------

class LyricsDocumentTest : public ScoreFixture
{
};

// Two verses with hyphenated words and a melisma, a slur, a tie with a
// moved segment and a glissando with text read and write back unchanged.
TEST_F(LyricsDocumentTest, ScoreWithLyricsAndLinesRoundTrips)
{
    const QByteArray document = loadFixture(score.get(), "score_lyrics.cvcx");
    ASSERT_FALSE(document.isEmpty()) << qPrintable(Canzo::lastError);

    QStringList verses[2];
    QList<Fraction> melismas;
    // An ASSERT inside the lambda leaves only the lambda, not the test. It keeps a bad verse
    // number from indexing past the two lists.
    score->forAllLyrics([&](Lyrics* l) {
        ASSERT_TRUE(l->no() == 0 || l->no() == 1);
        // BEGIN and MIDDLE get a hyphen to show that the word goes on, so the expected strings
        // check the syllabic along with the text.
        verses[l->no()] << l->plainText() + (l->syllabic() == Lyrics::Syllabic::BEGIN
                                            || l->syllabic() == Lyrics::Syllabic::MIDDLE ? "-" : "");
        if (l->ticks().isNotZero()) {
            melismas << l->ticks();
        }
    });
    EXPECT_EQ(verses[0].join(" "), "Glo- ri- a Ah sing");
    EXPECT_EQ(verses[1].join(" "), "Praise be hea- ven");
    EXPECT_EQ(melismas, QList<Fraction>({ Fraction(1, 4) }));

    // Only the slur is in the score's spanner map; the glissando and the tie are reached through
    // their start notes.
    ASSERT_EQ(score->spannerMap().size(), 1u);
    EXPECT_EQ(score->spannerMap().begin()->second->type(), ElementType::SLUR);
    const Note* glissStart = static_cast<const Chord*>(score->findCR(Fraction(6, 4), 0))->upNote();
    ASSERT_EQ(glissStart->spannerFor().size(), 1u);
    ASSERT_EQ(glissStart->spannerFor().front()->type(), ElementType::GLISSANDO);
    EXPECT_EQ(static_cast<const Glissando*>(glissStart->spannerFor().front())->text(), "gliss.");
    const ChordRest* tied = score->findCR(Fraction(4, 4), 0);
    ASSERT_TRUE(tied && tied->type() == ElementType::CHORD);
    const Tie* tie = static_cast<const Chord*>(tied)->upNote()->tieFor();
    ASSERT_NE(tie, nullptr);
    // The tie must lead to the note object in the score itself, not merely to one of equal pitch.
    EXPECT_EQ(tie->endNote(), static_cast<const Chord*>(score->findCR(Fraction(5, 4), 0))->upNote());

    const QByteArray out = savedDocument(score.get());
    // The saved bytes have to match the file exactly, and the first difference is reported if they
    // don't.
    EXPECT_TRUE(out == document) << qPrintable(firstDifference(document, out));
}

}  // namespace tst_lyrics
