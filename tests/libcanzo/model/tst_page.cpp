// Pages: margins of odd and even pages, the text macros of headers and
// footers and the elements that draw them, the end tick, the elements of a
// page and its spatial index, and the page's file form.

#include <gtest/gtest.h>

#include <QDate>
#include <QFileInfo>
#include <QLocale>

#include "core/cvversion.h"
#include "libcanzo/inkcount.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "model/page.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/scorefixture.h"
#include "model/stafflines.h"
#include "model/system.h"
#include "text/text.h"
#include "undo/undo.h"
#include "frames/vbox.h"

namespace tst_page {

using namespace Cv;

// Pages, systems and boxes are placed by hand here and not by a layout run, so the positions and
// boxes the tests expect can be worked out from the numbers in these helpers.
class PageTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPart(1);
    }

    // n pages of 1000 x 1400, side by side; the score owns them.
    void addPages(int n)
    {
        // The number is taken from npages() before the page is appended, so it equals the page's
        // index, and a second call would go on counting. The x position follows from the number:
        // pages 0, 1 and 2 start at 0, 1100 and 2200, which leaves a gap of 100 between them.
        for (int i = 0; i < n; ++i) {
            Page* p = new Page(score.get());
            p->setNo(score->npages());
            p->bbox() = QRectF(0, 0, 1000, 1400);
            p->setPos(1100.0 * p->no(), 0);
            score->pages().append(p);
        }
    }
    Page* page(int i) const { return score->pages()[i]; }

    // A system on page p holding the measure bases, each 400 wide.
    System* addSystem(Page* p, std::initializer_list<MeasureBase*> ml, double y = 100)
    {
        // The system must go both into the score's list and onto the page; the page's end tick,
        // scan and index are tested through the second link. With x fixed at 50, two bases fill
        // the 800 wide box exactly, at 0 and 400. An empty list gives a system without measures.
        System* s = new System(score.get());
        score->systems().append(s);
        p->appendSystem(s);
        s->setPos(50, y);
        s->bbox() = QRectF(0, 0, 800, 200);
        double x = 0;
        for (MeasureBase* mb : ml) {
            s->appendMeasure(mb);
            mb->setPos(x, 0);
            mb->bbox() = QRectF(0, 0, 400, 200);
            x += 400;
        }
        return s;
    }

    // Makes the score differ from its saved state.
    void makeDirty()
    {
        // The property change has to sit between beginMacro and endMacro to become one undo step,
        // and that step is what makes the score dirty. The appended measure stays in the score.
        // ASSERT_TRUE in a helper leaves just the helper, so a test calling it would run on after
        // a failure.
        Measure* m = appendMeasure();
        score->undoStack()->beginMacro(score.get());
        score->undo(new ChangeProperty(m, Pid::STRETCH, 2.0));
        score->undoStack()->endMacro(false);
        ASSERT_TRUE(score->dirty());
    }
};

TEST_F(PageTest, MarginsOfOddAndEvenPages)
{
    score->style().set(Sid::pageOddTopMargin, 1.0);
    score->style().set(Sid::pageEvenTopMargin, 2.0);
    score->style().set(Sid::pageOddBottomMargin, 0.5);
    score->style().set(Sid::pageEvenBottomMargin, 0.25);
    score->style().set(Sid::pageOddLeftMargin, 0.75);
    score->style().set(Sid::pageEvenLeftMargin, 1.25);
    score->style().set(Sid::pageWidth, 8.0);
    score->style().set(Sid::pagePrintableWidth, 6.0);
    addPages(2);
    const struct {
        bool twoSided;
        int offset;
        int index;
        bool odd;
        bool oddMargins;
    } cases[] = {
        { true, 0, 0, true, true },
        { true, 0, 1, false, false },
        { false, 0, 1, false, true },    // one-sided: the odd margins everywhere
        { true, 1, 0, false, false },    // the offset makes the first page even
        { true, 1, 1, true, true },
        { true, -2, 0, true, true },
    };
    // Parity comes from the index plus the offset, where an even sum is an odd page: index 0 with
    // offset 1 gives 1, an even page, and index 0 with offset -2 is odd again. Whether the score
    // is two-sided changes the margins used but not isOdd(), as the third case shows.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        SCOPED_TRACE(c.offset);
        score->style().set(Sid::pageTwosided, c.twoSided);
        score->setPageNumberOffset(c.offset);
        const Page* p = page(c.index);
        EXPECT_EQ(p->isOdd(), c.odd);
        EXPECT_DOUBLE_EQ(p->tm(), (c.oddMargins ? 1.0 : 2.0) * 360);
        EXPECT_DOUBLE_EQ(p->bm(), (c.oddMargins ? 0.5 : 0.25) * 360);
        EXPECT_DOUBLE_EQ(p->lm(), (c.oddMargins ? 0.75 : 1.25) * 360);
        // The right margin has no style value of its own. It is what the page width leaves beside
        // the printable width and the left margin: 8 - 6 = 2 inches, so a left margin of 0.75
        // gives 1.25 on the right, and the other way round.
        EXPECT_DOUBLE_EQ(p->rm(), 2.0 * 360 - p->lm());
    }
}

TEST_F(PageTest, TextMacros)
{
    addPages(3);
    // The tags hold characters that are special in XML, because a macro's value must come out
    // escaped just like the plain text around it.
    score->setMetaTag("workTitle", "Kyrie <I>");
    score->setMetaTag("copyright", "A & B");
    score->setMetaTag("partName", "Flute");
    const struct {
        const char* text;
        int index;
        int offset;
        const char* result;
    } cases[] = {
        { "Page $P of $n", 1, 0, "Page 2 of 3" },
        { "A & B", 0, 0, "A &amp; B" },
        { "$:workTitle:", 0, 0, "Kyrie &lt;I&gt;" },
        { "$:workTitle", 0, 0, "workTitle" },       // no closing colon
        { "[$:nothing:]", 0, 0, "[]" },
        { "$p", 0, 0, "" },                         // not on the first page
        { "$p", 2, 0, "3" },
        { "$N", 0, 0, "1" },
        { "$P", 0, -5, "" },                        // no page number below 1
        { "$n", 0, 1, "4" },
        { "$C|$c", 0, 0, "A &amp; B|A &amp; B" },   // copyright
        { "$C|$c", 1, 0, "|A &amp; B" },
        { "$i|$I", 0, 0, "|Flute" },                // part name
        { "$i|$I", 1, 0, "Flute|Flute" },
        { "$x $$ 5$", 0, 0, "$x $ 5$" },
    };
    // A page's number is its index plus 1 plus the offset: index 1 gives 2, and index 0 with
    // offset -5 gives -4, which prints as nothing. The offset also goes into the page count, so 3
    // pages with offset 1 give 4. An unknown macro and a dollar sign at the end stay as they are,
    // and a doubled one gives a single sign.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        SCOPED_TRACE(c.index);
        // The offset belongs to the score and not to the page, so it is set in each round;
        // otherwise the -5 of one case would still hold in the next.
        score->setPageNumberOffset(c.offset);
        EXPECT_EQ(page(c.index)->replaceTextMacros(c.text).toStdString(), c.result);
    }
}

// Here $N gives nothing and $P gives "1". In the score of three pages above, $N on the first page
// does give "1".
TEST_F(PageTest, OnAOnePageScoreThePageNumberIsLeftOut)
{
    addPages(1);
    EXPECT_EQ(page(0)->replaceTextMacros("$N$P"), "1");
}

TEST_F(PageTest, FileVersionAndDateMacros)
{
    addPages(1);
    score->setMetaTag("creationDate", "2020-03-04");
    score->setProgramVersion("3.5.0");
    const struct {
        int revision;
        const char* text;
    } revisions[] = { { 4711, "4711" }, { 99999, "99999" }, { 0x1a2b3c, "1a2b3c" } };
    // A small revision is printed in decimal and a large one in hexadecimal: 99999 still keeps its
    // decimal digits, while 0x1a2b3c, which is 1715004, appears as 1a2b3c.
    for (const auto& r : revisions) {
        score->setProgramRevision(r.revision);
        EXPECT_EQ(page(0)->replaceTextMacros("$v $r").toStdString(), std::string("3.5.0 ") + r.text);
    }
    // The tag holds an ISO date, and the macro shows it in the short format of the locale. The
    // expected text is built with the same QLocale, so the test does not depend on the machine's
    // language.
    EXPECT_EQ(page(0)->replaceTextMacros("$D"), QLocale().toString(QDate(2020, 3, 4), QLocale::ShortFormat));
    score->setFileInfo(QFileInfo("/tmp/songs/A&B.song.cvcz"));
    // Just the last suffix is cut off, so "A&B.song.cvcz" keeps its ".song". The longer form below
    // keeps the whole path with its suffix; both are escaped.
    EXPECT_EQ(page(0)->replaceTextMacros("$f"), "A&amp;B.song");
    EXPECT_EQ(page(0)->replaceTextMacros("$F"), QFileInfo("/tmp/songs/A&B.song.cvcz").absoluteFilePath()
              .toHtmlEscaped());

    // a modified score shows this program and today
    makeDirty();
    // The revision is a global that outlives this test, so it is put back right after the check.
    // EXPECT_EQ does not leave the function on a failure, so the restoring line is reached in that
    // case too.
    const QString savedRevision = revision;
    revision = "abc123";
    EXPECT_EQ(page(0)->replaceTextMacros("$v $r"), QString(CANTOVIA_VERSION) + " abc123");
    revision = savedRevision;
    EXPECT_EQ(page(0)->replaceTextMacros("$M"), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    EXPECT_EQ(page(0)->replaceTextMacros("$d"), QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
}

// The texts are made while a page is drawn, and they belong to the score, in three slots for
// headers and three for footers: 0 is left, 1 is centre and 2 is right.
TEST_F(PageTest, HeadersAndFootersGetTheirTextsWhenDrawn)
{
    addPages(2);
    score->style().set(Sid::headerFirstPage, true);
    score->style().set(Sid::oddHeaderL, "");
    score->style().set(Sid::oddHeaderC, "Title $P");
    score->style().set(Sid::oddHeaderR, "$p");     // empty on the first page
    score->style().set(Sid::oddFooterC, "$:copyright:");
    score->style().set(Sid::oddFooterR, "end");
    QImage img(100, 100, QImage::Format_ARGB32);
    {
        // The painter has a block of its own because an image can have one active painter at a
        // time; it must have ended before the second page is drawn on the same image.
        QPainter p(&img);
        page(0)->draw(&p);
    }
    EXPECT_EQ(score->headerText(0), nullptr);    // an empty text makes no element
    EXPECT_EQ(score->headerText(2), nullptr);
    EXPECT_EQ(score->footerText(1), nullptr);
    const Text* title = score->headerText(1);
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->tid(), Tid::HEADER);
    EXPECT_EQ(title->xmlText(), "Title 1");
    EXPECT_TRUE(title->generated());
    EXPECT_FALSE(title->isMovable());
    EXPECT_EQ(title->parent(), nullptr);
    const Text* end = score->footerText(2);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end->tid(), Tid::FOOTER);
    EXPECT_EQ(end->xmlText(), "end");

    // laid out inside the margins (the text style's offset comes on top):
    // the title centred at the top, the footer right-aligned at the bottom
    const Page* p0 = page(0);
    // The centre is that of the space between the margins, which is the middle of the page just
    // when both margins are equal.
    const double middle = p0->lm() + (p0->width() - p0->lm() - p0->rm()) * 0.5;
    EXPECT_NEAR((title->bbox().left() + title->bbox().right()) * 0.5 + title->ipos().x(), middle, 1e-6);
    EXPECT_NEAR(title->bbox().top() + title->ipos().y(), p0->tm(), 1e-6);
    EXPECT_NEAR(end->bbox().right() + end->ipos().x(), p0->width() - p0->rm(), 1e-6);
    EXPECT_NEAR(end->bbox().bottom() + end->ipos().y(), p0->height() - p0->bm(), 1e-6);

    // the elements live on; the second page's header is drawn with the same one
    score->style().set(Sid::headerOddEven, false);
    {
        QPainter p(&img);
        page(1)->draw(&p);
    }
    EXPECT_EQ(score->headerText(1), title);
    EXPECT_EQ(title->xmlText(), "Title 2");
    EXPECT_NE(score->headerText(2), nullptr);
}

TEST_F(PageTest, HeaderTextIsPainted)
{
    addPages(1);
    score->style().set(Sid::headerFirstPage, true);
    score->style().set(Sid::oddHeaderC, "Title");
    score->style().set(Sid::oddFooterC, "");
    // The page has no systems and its centre footer is emptied, so the header is what leaves ink.
    // The count of 0 after the switch is turned off confirms that nothing else was painted.
    EXPECT_GT(CvTest::inkedPixels(*page(0), QPointF(), QSize(1000, 1400)), 0);
    score->style().set(Sid::showHeader, false);
    EXPECT_EQ(CvTest::inkedPixels(*page(0), QPointF(), QSize(1000, 1400)), 0);
}

TEST_F(PageTest, HeadersObeyTheirSwitches)
{
    addPages(2);
    score->style().set(Sid::evenHeaderC, "even");
    score->style().set(Sid::oddHeaderC, "odd");
    score->style().set(Sid::evenFooterC, "");
    score->style().set(Sid::oddFooterC, "");
    const struct {
        LayoutMode mode;
        int index;
        bool firstPage;
        bool oddEven;
        const char* header;     // null: none drawn
    } cases[] = {
        { LayoutMode::PAGE, 0, false, true, nullptr },   // not on the first page
        { LayoutMode::PAGE, 0, true, true, "odd" },
        { LayoutMode::PAGE, 1, false, true, "even" },
        { LayoutMode::PAGE, 1, false, false, "odd" },    // odd and even alike
        { LayoutMode::LINE, 1, true, true, nullptr },    // pages only
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        score->setLayoutMode(c.mode);
        score->style().set(Sid::headerFirstPage, c.firstPage);
        score->style().set(Sid::headerOddEven, c.oddEven);
        // The element outlives the case that made it, and a draw without headers leaves its text
        // alone. Without this clearing, the "odd" of the fourth case would still be found in the
        // last one and look as if it had been drawn.
        if (Text* t = score->headerText(1)) {
            t->setXmlText(QString());
        }
        QImage img(100, 100, QImage::Format_ARGB32);
        {
            QPainter p(&img);
            page(c.index)->draw(&p);
        }
        const Text* t = score->headerText(1);
        // No element and an element with an empty text both count as no header. Qt compares a null
        // string and an empty one as equal, so one comparison covers both.
        EXPECT_EQ(t ? t->xmlText() : QString(), QString(c.header ? c.header : ""));
    }
}

TEST_F(PageTest, EndTickIsThatOfTheLastSystemHoldingAMeasure)
{
    addPages(3);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure(Fraction(3, 4));
    VBox* frame = new VBox(score.get());
    score->addMeasure(frame, nullptr);
    VBox* lone = new VBox(score.get());
    score->addMeasure(lone, nullptr);
    addSystem(page(0), { m1 });
    addSystem(page(0), { m2 }, 400);
    addSystem(page(0), { frame }, 700);     // a text frame can end a score
    addSystem(page(1), { lone });
    // The last system on the page holds just a frame, so the search goes back to the one before
    // it: 4/4 for the first measure plus 3/4 for the second gives 7/4.
    EXPECT_EQ(page(0)->endTick(), Fraction(7, 4));
    // A page whose one system holds just a frame and a page without systems give the same answer,
    // -1/1, which cannot be mistaken for a real tick.
    EXPECT_EQ(page(1)->endTick(), Fraction(-1, 1));
    EXPECT_EQ(page(2)->endTick(), Fraction(-1, 1));
}

TEST_F(PageTest, ElementsAreScannedSystemBySystemAndThePageLast)
{
    addPages(1);
    Measure* m1 = appendMeasure();
    VBox* frame = new VBox(score.get());
    score->addMeasure(frame, nullptr);
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::LINE);
    m1->add(lb);
    System* s1 = addSystem(page(0), { m1 });
    addSystem(page(0), { frame }, 400);
    EXPECT_EQ(s1->parent(), page(0));
    Element* lines = m1->staffLines(0);
    // a measure does not report itself, a frame does; systems hold nothing else yet
    EXPECT_EQ(page(0)->elements(), (QList<Element*> { lb, lines, frame, page(0) }));

    // an invisible element only when all are asked for
    lb->setVisible(false);
    score->setShowInvisible(false);
    EXPECT_EQ(page(0)->elements(), (QList<Element*> { lines, frame, page(0) }));
    QList<Element*> all;
    // The last argument asks for all elements, so the hidden break is reported even though the
    // score does not show invisible ones; elements() above leaves it out.
    page(0)->scanElements(&all, collectElements, true);
    EXPECT_EQ(all, (QList<Element*> { lb, lines, frame, page(0) }));
}

TEST_F(PageTest, TheSpatialIndexIsRebuiltOnTheFirstQueryAfterAChange)
{
    addPages(1);
    Measure* m1 = appendMeasure();
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::LINE);
    m1->add(lb);
    addSystem(page(0), { m1 });
    lb->setPos(100, 50);
    // The position on the page adds up the parents: system (50, 100), measure (0, 0) and break
    // (100, 50) give (150, 150), and 5 more each way lands inside the break.
    const QPointF at = lb->pagePos() + QPointF(5, 5);   // (155, 155)
    EXPECT_FALSE(page(0)->bspTreeValid());
    EXPECT_EQ(page(0)->items(at), (QList<Element*> { lb, page(0) }));
    EXPECT_TRUE(page(0)->bspTreeValid());
    EXPECT_EQ(page(0)->bspTree().depth(), 5);
    EXPECT_EQ(page(0)->bspTree().area(), QRectF(0, 0, 1000, 1400));

    // moved without a rebuild, it is still answered from the old place
    lb->setPos(500, 50);
    // The query point is now (555, 155), but the index still holds the break around (150, 150), so
    // just the page is found.
    EXPECT_EQ(page(0)->items(lb->pagePos() + QPointF(5, 5)), QList<Element*> { page(0) });
    // This call merely marks the index as out of date; the next items() call does the building.
    score->rebuildBspTree();
    EXPECT_FALSE(page(0)->bspTreeValid());
    EXPECT_EQ(page(0)->items(lb->pagePos() + QPointF(5, 5)), (QList<Element*> { lb, page(0) }));
    // This box covers the old place, which shows that the old entry is gone. The next one ends at
    // (550, 150), the break's new position.
    EXPECT_EQ(page(0)->items(QRectF(0, 0, 300, 300)), QList<Element*> { page(0) });
    EXPECT_EQ(page(0)->items(QRectF(540, 140, 10, 10)), (QList<Element*> { lb, page(0) }));

    // hiding invisible elements takes them out
    lb->setVisible(false);
    score->setShowInvisible(false);
    EXPECT_EQ(page(0)->items(QRectF(540, 140, 10, 10)), QList<Element*> { page(0) });
}

TEST_F(PageTest, InContinuousLayoutTheIndexCoversTheFirstSystem)
{
    score->setLayoutMode(LayoutMode::LINE);
    addPages(2);
    // doRebuildBspTree() builds at once and does not wait for a query. The score has no system
    // yet, so there is nothing to take an area from, and the query must still cope with the empty
    // index.
    page(1)->doRebuildBspTree();
    EXPECT_EQ(page(1)->bspTree().area(), QRectF());
    EXPECT_EQ(page(1)->items(QPointF(10, 10)), QList<Element*> { page(1) });

    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure();
    addSystem(page(0), { m1, m2 });
    page(0)->doRebuildBspTree();
    // The area is the system's own box of 800 x 200, without its position (50, 100), and no longer
    // the page's 1000 x 1400.
    EXPECT_EQ(page(0)->bspTree().area(), QRectF(0, 0, 800, 200));
}

TEST_F(PageTest, TightBoxOfThePrintableContent)
{
    addPages(2);
    Measure* m1 = appendMeasure();
    addSystem(page(0), { m1 });   // at (50, 100)
    m1->staffLines(0)->bbox() = QRectF(0, 0, 400, 80);
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::LINE);
    m1->add(lb);
    lb->setPos(10, -50);
    lb->bbox() = QRectF(0, 0, 30, 40);
    // The staff lines cover x 50 to 450 and y 100 to 180. The break sits at (60, 50) and is 30 x
    // 40, so it reaches above them and moves the top to 50: the height is 180 - 50 = 130.
    EXPECT_EQ(page(0)->tbbox(), QRectF(50, 50, 400, 130));
    // Once removed, the break no longer belongs to the measure, so the test deletes it itself.
    m1->remove(lb);
    delete lb;
    EXPECT_EQ(page(0)->tbbox(), QRectF(50, 100, 400, 80));

    // frames, measures and the page are not printed
    VBox* frame = new VBox(score.get());
    score->addMeasure(frame, nullptr);
    addSystem(page(1), { frame });
    // With nothing printable the result falls back to the whole page box and is not an empty one.
    EXPECT_EQ(page(1)->tbbox(), QRectF(0, 0, 1000, 1400));
}

TEST_F(PageTest, CloneSharesTheSystems)
{
    addPages(1);
    Measure* m1 = appendMeasure();
    System* s = addSystem(page(0), { m1 });
    // The number is moved away from the index 0 so that a copied value can be told from a fresh
    // one. The index is built before cloning, since the clone is expected to start with a valid
    // one.
    page(0)->setNo(4);
    page(0)->doRebuildBspTree();
    std::unique_ptr<Page> c(page(0)->clone());
    EXPECT_EQ(c->systems(), QList<System*> { s });
    EXPECT_EQ(c->no(), 4);
    EXPECT_TRUE(c->bspTreeValid());
    EXPECT_EQ(c->bspTree().nodeCount(), page(0)->bspTree().nodeCount());
    EXPECT_TRUE(c->flag(ElementFlag::NOT_SELECTABLE));
    EXPECT_EQ(c->pagePos(), QPointF());
}

TEST_F(PageTest, FileFormHoldsTheSystems)
{
    addPages(1);
    addSystem(page(0), {});
    addSystem(page(0), {});
    const QString doc = CvTest::writeElement(*page(0));
    // The search text leaves the bracket open, so it matches opening tags with or without
    // attributes but not the closing ones.
    EXPECT_EQ(doc.count("<System"), 2);
    EXPECT_TRUE(doc.startsWith("<Page>"));

    // systems read go to the score, not to the page
    const int before = score->systems().size();
    Page back(score.get());
    // The unknown tag stands between two systems: it has to be skipped as a whole, or the second
    // system would not be read.
    CvTest::readElement(back, "<Page><System/><bogus>1</bogus><System/></Page>");
    EXPECT_TRUE(back.systems().isEmpty());
    EXPECT_EQ(score->systems().size(), before + 2);
}

}  // namespace tst_page
