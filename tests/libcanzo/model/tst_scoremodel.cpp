// Score and master score, command state, measure list, measure bases,
// measures and segments.

#include <gtest/gtest.h>

#include <QDate>
#include <QTemporaryDir>

#include "undo/changestyleval.h"
#include "edit/cmdstate.h"
#include "marks/layoutbreak.h"
#include "model/measure.h"
#include "model/movements.h"
#include "model/mstaff.h"
#include "model/page.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "model/staff.h"
#include "model/stafflines.h"
#include "maps/tempomap.h"
#include "libcanzo/testelement.h"
#include "maps/timesigmap.h"
#include "undo/undocommands.h"
#include "file/xmlreader.h"

namespace tst_scoremodel {

using namespace Cv;
using CvTest::TestElement;

// A frame stand-in.
class TestFrame : public MeasureBase
{
public:
    explicit TestFrame(Score* s) : MeasureBase(s) {}
    // Reports a frame type, so lookups that count measures pass over it while the list of measure
    // bases still holds it.
    ElementType type() const override { return ElementType::VBOX; }
    TestFrame* clone() const override { return new TestFrame(*this); }
};

// A spanner given by start, length and track. Those handed to the score with addSpanner are left
// to it unless they are taken out again; the others live on the stack or in a unique_ptr and stay
// the test's own.
class TestSpanner : public Spanner
{
public:
    TestSpanner(Score* s, const Fraction& tick, const Fraction& ticks, int track = 0)
        : Spanner(s)
    {
        setTick(tick);
        setTicks(ticks);
        setTrack(track);
    }
    ElementType type() const override { return ElementType::SLUR; }
    TestSpanner* clone() const override { return new TestSpanner(*this); }
};

class ScoreModel : public CvTest::ElementTestBase
{
protected:
    // Call this before making measures: a measure sets up its staff entries, and a segment its
    // slots, from the staves that exist at that time.
    void addStaves(int n)
    {
        for (int i = 0; i < n; ++i) {
            score->staves().append(new Staff(score.get()));
        }
    }

    Measure* appendMeasure(const Fraction& len = Fraction(4, 4))
    {
        Measure* m = new Measure(score.get());
        // The tick comes from the end of the last base, frame or measure, so it has to be set
        // before the new one joins the list.
        m->setTick(score->last() ? score->last()->endTick() : Fraction(0, 1));
        m->setTicks(len);
        m->setTimesig(len);
        // A null second argument means that nothing follows, so the measure goes to the end.
        score->addMeasure(m, nullptr);
        return m;
    }

    // Follows the next links from the first base. It sees neither the prev links nor the stored
    // size, so tests of the list check those separately.
    std::vector<MeasureBase*> chain() const
    {
        std::vector<MeasureBase*> l;
        for (MeasureBase* m = score->first(); m; m = m->next()) {
            l.push_back(m);
        }
        return l;
    }
};

// ---------------------------------------------------------------------------
// score and master score
// ---------------------------------------------------------------------------

TEST_F(ScoreModel, NewMasterScore)
{
    EXPECT_EQ(score->masterScore(), score.get());
    EXPECT_TRUE(score->isMaster());
    EXPECT_EQ(score->metaTag("platform"), "Linux");
    const char* const empty[] = { "movementNumber", "movementTitle", "workNumber", "workTitle", "arranger",
                                  "composer", "lyricist", "poet", "translator", "source", "copyright" };
    for (const char* tag : empty) {
        EXPECT_TRUE(score->metaTags().contains(tag)) << tag;
        EXPECT_EQ(score->metaTag(tag), QString()) << tag;
    }
    // The eleven empty tags plus platform and creationDate make 13. The empty ones are really in
    // the map, unlike noSuchTag, which also reads as an empty string.
    EXPECT_EQ(score->metaTags().size(), 13);
    EXPECT_EQ(score->metaTag("creationDate"), QDate::currentDate().toString("yyyy-MM-dd"));
    EXPECT_EQ(score->metaTag("noSuchTag"), QString());
    EXPECT_TRUE(Score::validScores.count(score.get()));
    // style values in raster units are ready
    EXPECT_DOUBLE_EQ(score->styleP(Sid::stemWidth), score->styleV(Sid::stemWidth).value<Spatium>().val() * score->spatium());
}

TEST_F(ScoreModel, PartScoreStyle)
{
    // These values are set on the master so that the checks below can tell what a part takes over
    // from what it gets from the default style.
    score->style().set(Sid::spatium, 30.0);
    score->style().set(Sid::pageWidth, 10.0);
    score->style().set(Sid::pageTwosided, false);
    score->style().set(Sid::concertPitch, true);
    score->style().set(Sid::minNoteDistance, QVariant::fromValue(Spatium(0.7)));

    for (bool force : { false, true }) {
        Score part(score.get(), force);
        SCOPED_TRACE(force);
        EXPECT_FALSE(part.isMaster());
        EXPECT_EQ(part.masterScore(), score.get());
        // A part shares the master's undo stack and command state, so one command can cover the
        // master and its parts.
        EXPECT_EQ(part.undoStack(), score->undoStack());
        EXPECT_EQ(&part.cmdState(), &score->cmdState());
        // the page and spatium values come back from the default style
        EXPECT_DOUBLE_EQ(part.spatium(), Canzo::_defaultStyle.value(Sid::spatium).toDouble());
        EXPECT_DOUBLE_EQ(part.styleD(Sid::pageWidth), Canzo::_defaultStyle.value(Sid::pageWidth).toDouble());
        EXPECT_EQ(part.styleB(Sid::pageTwosided), Canzo::_defaultStyle.value(Sid::pageTwosided).toBool());
        // the rest is the master's, with spatium values for the part's spatium
        EXPECT_DOUBLE_EQ(part.styleV(Sid::minNoteDistance).value<Spatium>().val(), 0.7);
        // The value in spatium units is copied but the raster value is worked out again. A copied
        // raster value would still be scaled by the master's 30.0.
        EXPECT_DOUBLE_EQ(part.styleP(Sid::minNoteDistance), 0.7 * part.spatium());
        // With force set, the master's concert pitch is not taken over and multi-measure rests are
        // switched on; without it the master's choices stand.
        EXPECT_EQ(part.styleB(Sid::concertPitch), !force);
        EXPECT_EQ(part.styleB(Sid::createMultiMeasureRests), force);
    }
}

TEST_F(ScoreModel, MovementsFreedWithLastMovement)
{
    // Static, because a local class cannot use an automatic variable of the function around it. It
    // therefore has to be reset before use.
    static bool freed = false;
    struct CountingMovements : Movements {
        ~CountingMovements() override { freed = true; }
    };
    freed = false;
    CountingMovements* mv = new CountingMovements;
    auto* a = new MasterScore;
    auto* b = new MasterScore;
    // Setting the movements also enters the score in their list, as the size of 2 below shows.
    // From then on both scores work with one undo stack and one style.
    a->setMovements(mv);
    b->setMovements(mv);
    ASSERT_EQ(mv->size(), 2u);
    EXPECT_EQ(a->undoStack(), b->undoStack());
    EXPECT_EQ(&a->style(), &b->style());
    // A deleted score takes itself out of the list. The list must outlive it as long as another
    // movement remains, since that one still uses the shared stack and style.
    delete a;
    EXPECT_FALSE(freed);
    ASSERT_EQ(mv->size(), 1u);
    EXPECT_EQ(mv->front(), b);
    delete b;
    EXPECT_TRUE(freed);
}

// A page that counts its deletions.
struct CountedPage : Page {
    // Counts over all instances, so a test sets it to zero before it starts and a double deletion
    // would show as a number too high.
    static int deleted;
    explicit CountedPage(Score* s) : Page(s) {}
    ~CountedPage() override { ++deleted; }
};
int CountedPage::deleted = 0;

TEST_F(ScoreModel, EachPageIsDeletedOnceWithItsScore)
{
    CountedPage::deleted = 0;
    auto* part = new Score(score.get());
    part->pages().append(new CountedPage(part));
    part->pages().append(new CountedPage(part));
    delete part;
    // More than 2 would mean a page deleted twice, fewer a page left behind.
    EXPECT_EQ(CountedPage::deleted, 2);

    // movements share one page list: it goes with the last movement
    CountedPage::deleted = 0;
    auto* a = new MasterScore;
    auto* b = new MasterScore;
    // b gives up the movements it was made with and joins those of a, so both return the very same
    // page list.
    b->setMovements(a->movements());
    ASSERT_EQ(&a->pages(), &b->pages());
    for (int i = 0; i < 3; ++i) {
        a->pages().append(new CountedPage(a));
    }
    delete a;
    // The pages were made for a, but b still shows the list, so none may go yet.
    EXPECT_EQ(CountedPage::deleted, 0);
    delete b;
    EXPECT_EQ(CountedPage::deleted, 3);
}

TEST_F(ScoreModel, SaveAndLoadStyle)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    score->style().set(Sid::spatium, 31.0);
    // The name is given without a suffix and the file is written as mine.cvs.
    ASSERT_TRUE(score->saveStyle(dir.filePath("mine")));
    EXPECT_TRUE(QFile::exists(dir.filePath("mine.cvs")));

    score->style().set(Sid::spatium, 20.0);
    // Loading is recorded as a change inside the command, which is what lets the single undo below
    // bring back 20.0.
    begin();
    ASSERT_TRUE(score->loadStyle(dir.filePath("mine.cvs")));
    end();
    // Compared with a tolerance because the value has been written to a file and read back; the
    // undo restores the stored number itself, so that check is tight.
    EXPECT_NEAR(score->spatium(), 31.0, 1e-3);
    score->undoStack()->undo();
    EXPECT_DOUBLE_EQ(score->spatium(), 20.0);

    Canzo::lastError.clear();
    // Saving into a directory that does not exist returns false and leaves the reason in
    // lastError. The message is checked only up to "failed: ", as the rest comes from the system.
    EXPECT_FALSE(score->saveStyle(dir.filePath("no/such/dir/x.cvs")));
    EXPECT_TRUE(Canzo::lastError.startsWith("Open Style File\n" + dir.filePath("no/such/dir/x.cvs") + "\nfailed: "))
        << Canzo::lastError.toStdString();

    QFile old(dir.filePath("old.cvs"));
    ASSERT_TRUE(old.open(QIODevice::WriteOnly));
    old.write("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"2.06\">\n"
              "  <Style>\n    <Spatium>2.5</Spatium>\n  </Style>\n</cantoVia>\n");
    old.close();
    // A file of the old version is refused as a whole: its Spatium of 2.5 must not reach the
    // style, which stays at 20.0.
    EXPECT_FALSE(score->loadStyle(old.fileName()));
    EXPECT_EQ(Canzo::lastError, "The style file is not compatible with this version of Cantovia.");
    EXPECT_DOUBLE_EQ(score->spatium(), 20.0);
    EXPECT_FALSE(score->loadStyle(dir.filePath("missing.cvs")));
}

TEST_F(ScoreModel, ChangeStyleValSpatium)
{
    appendMeasure();
    // Adding the measure has already marked a range, so it is cleared here; otherwise the range
    // checked below could come from that step and not from the style change.
    score->cmdState().reset();
    const double sp = score->spatium();
    begin();
    score->undo(new ChangeStyleVal(score.get(), Sid::spatium, sp * 2));
    end();
    EXPECT_DOUBLE_EQ(score->spatium(), sp * 2);
    // Stem width is kept in spatium units, so doubling the spatium must double its raster value.
    // This fails if the precomputed values are not refreshed with the style.
    EXPECT_DOUBLE_EQ(score->styleP(Sid::stemWidth), score->styleV(Sid::stemWidth).value<Spatium>().val() * sp * 2);
    EXPECT_GT(score->noteHeadWidth(), 0.0);
    // the score asked for a full layout
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::Layout);
    EXPECT_EQ(score->cmdState().startTick(), Fraction(0, 1));
    // The range runs from the start to the end of the score, here one 4/4 measure.
    EXPECT_EQ(score->cmdState().endTick(), Fraction(4, 4));
    score->undoStack()->undo();
    EXPECT_DOUBLE_EQ(score->spatium(), sp);
}

// ---------------------------------------------------------------------------
// command state and the undo entry
// ---------------------------------------------------------------------------

TEST_F(ScoreModel, CmdStateRange)
{
    CmdState cs;
    // The lowest tick comes neither first nor last, so both ends have to be able to move: 960
    // opens the range, 480 lowers its start and 1920 raises its end.
    for (int t : { 960, 480, 1920 }) {
        cs.setTick(Fraction::fromTicks(t));
    }
    EXPECT_EQ(cs.startTick(), Fraction::fromTicks(480));
    EXPECT_EQ(cs.endTick(), Fraction::fromTicks(1920));
    EXPECT_EQ(cs.updateMode(), UpdateMode::Layout);
    // never lowered
    cs.setUpdateMode(UpdateMode::UpdateAll);
    EXPECT_EQ(cs.updateMode(), UpdateMode::Layout);

    cs.reset();
    cs.setUpdateMode(UpdateMode::UpdateAll);
    score->addRefresh(QRectF(0, 0, 1, 1));
    // While the state is locked, ticks and staves are ignored and the range stays at its unset
    // values of -1. Layout flags still get through.
    cs.lock();
    cs.setTick(Fraction(1, 4));
    cs.setStaff(2);
    EXPECT_EQ(cs.startTick(), Fraction(-1, 1));
    EXPECT_EQ(cs.startStaff(), -1);
    cs.addLayoutFlags(int(LayoutFlag::FIX_PITCH_VELO));
    EXPECT_EQ(cs.layoutFlags(), 1);
}

TEST_F(ScoreModel, CmdStateElement)
{
    addStaves(2);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure();
    Segment* s1 = m1->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    Segment* s2 = m2->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    TestElement a(score.get()), b(score.get()), c(score.get());
    a.setParent(s1);
    b.setParent(s1);
    c.setParent(s2);

    CmdState& cs = score->cmdState();
    cs.reset();
    // A tick of -1/1 leaves the range unset, but the staff and the element are noted all the same.
    score->setLayout(Fraction(-1, 1), 1, &a);
    EXPECT_EQ(cs.startTick(), Fraction(-1, 1));
    EXPECT_EQ(cs.startStaff(), 1);
    EXPECT_EQ(cs.element(), &a);
    score->setLayout(Fraction(0, 1), 1, &b);
    // Two elements of one measure are replaced by that measure, the smallest thing that holds
    // both.
    EXPECT_EQ(cs.element(), m1);
    score->setLayout(Fraction(4, 4), 0, &c);
    // The third element lies in another measure, so no single element covers the change and the
    // pointer becomes null.
    EXPECT_EQ(cs.element(), nullptr);

    // an element of a part score widens the range only
    Score part(score.get());
    TestElement pe(&part);
    cs.reset();
    score->setLayout(Fraction(2, 4), 1, &pe);
    EXPECT_EQ(cs.startTick(), Fraction(2, 4));
    // The element belongs to another score than the one being asked, so neither its staff nor the
    // element itself is noted.
    EXPECT_EQ(cs.startStaff(), -1);
    EXPECT_EQ(cs.element(), nullptr);
}

TEST_F(ScoreModel, SetLayoutAllOnEmptyScore)
{
    score->cmdState().reset();
    score->setLayoutAll();
    // An empty score gives the range 0 to 0, which is still a set range and differs from the unset
    // -1.
    EXPECT_EQ(score->cmdState().startTick(), Fraction(0, 1));
    EXPECT_EQ(score->cmdState().endTick(), Fraction(0, 1));
    score->setUpdateAll();
    // Asking for a mere update after a layout request must not weaken that request.
    EXPECT_EQ(score->cmdState().updateMode(), UpdateMode::Layout);
}

TEST_F(ScoreModel, UndoOutsideCommand)
{
    TestElement e(score.get());
    // With no command open the change takes effect at once but is not recorded, so there is
    // nothing to undo.
    score->undo(new ChangeProperty(&e, Pid::PITCH, 72));
    EXPECT_EQ(e.getProperty(Pid::PITCH).toInt(), 72);
    EXPECT_EQ(score->undoStack()->count(), 0);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(ScoreModel, LinkId)
{
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(score->linkId(), i);
    }
    // Naming an id marks it as used, so the next free one is 6. The lower id 2 given to the part
    // must not pull the counter back.
    score->linkId(5);
    Score part(score.get());
    part.linkId(2);
    // The counter is shared between the part and its master: the part takes 6 and the master goes
    // on with 7.
    EXPECT_EQ(part.linkId(), 6);
    EXPECT_EQ(score->linkId(), 7);
}

// ---------------------------------------------------------------------------
// measure list
// ---------------------------------------------------------------------------

TEST_F(ScoreModel, GetCreateMeasure)
{
    // The time signature goes in before any measure exists, since new measures take their length
    // from this map.
    score->sigmap()->add(0, Fraction(3, 4));
    Measure* m0 = score->getCreateMeasure(Fraction(0, 1));
    ASSERT_TRUE(m0);
    EXPECT_EQ(score->nmeasures(), 1);
    EXPECT_EQ(m0->ticks(), Fraction(3, 4));
    EXPECT_EQ(m0->timesig(), Fraction(3, 4));

    // the tick at which the score ends: one more measure
    Measure* m1 = score->getCreateMeasure(Fraction(3, 4));
    EXPECT_EQ(score->nmeasures(), 2);
    // A measure covers its start but not its end, so a request for 3/4 needs the measure that
    // begins there.
    EXPECT_EQ(m1, score->lastMeasure());
    EXPECT_EQ(m1->tick(), Fraction(3, 4));

    // 6/4 after the end: three more, the third returned
    Measure* m4 = score->getCreateMeasure(Fraction(6, 4) + Fraction(6, 4));
    EXPECT_EQ(score->nmeasures(), 5);
    EXPECT_EQ(m4, score->lastMeasure());
    // The new measures start at 6/4, 9/4 and 12/4. The requested tick is 12/4, so the third is the
    // first to contain it.
    EXPECT_EQ(m4->tick(), Fraction(12, 4));

    // inside the last: nothing appended
    EXPECT_EQ(score->getCreateMeasure(Fraction(13, 4)), m4);
    EXPECT_EQ(score->nmeasures(), 5);
    // Five measures of 3/4 end at 15/4.
    EXPECT_EQ(score->endTick(), Fraction(15, 4));
}

TEST_F(ScoreModel, GetCreateMeasureRefusesZeroLengthTimeSig)
{
    score->sigmap()->add(0, Fraction(0, 1));
    // Measures of no length would never reach the requested tick, so the call gives up with null
    // and must add nothing.
    EXPECT_EQ(score->getCreateMeasure(Fraction(4, 4)), nullptr);
    EXPECT_EQ(score->nmeasures(), 0);
}

TEST_F(ScoreModel, MeasureLookups)
{
    EXPECT_EQ(score->measure(0), nullptr);
    EXPECT_EQ(score->endTick(), Fraction(0, 1));

    TestFrame* title = new TestFrame(score.get());
    score->addMeasure(title, nullptr);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure(Fraction(3, 4));
    TestFrame* tail = new TestFrame(score.get());
    // The end tick of the score comes from its last base, so the closing frame needs a tick of its
    // own: 4/4 + 3/4 = 7/4.
    tail->setTick(m2->endTick());
    score->addMeasure(tail, nullptr);

    EXPECT_EQ(score->measure(0), title);
    // A negative index gives the first base and not null, while an index past the end gives null.
    EXPECT_EQ(score->measure(-3), title);
    // This index counts frames too: the title is 0, the measures 1 and 2, the closing frame 3.
    EXPECT_EQ(score->measure(2), m2);
    EXPECT_EQ(score->measure(4), nullptr);
    // Here only measures count, so the first one is 0 in spite of the title frame.
    EXPECT_EQ(score->crMeasure(0), m1);
    EXPECT_EQ(score->crMeasure(1), m2);
    EXPECT_EQ(score->crMeasure(2), nullptr);
    EXPECT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(score->endTick(), Fraction(7, 4));
    EXPECT_EQ(title->measureIndex(), -1);
    // A frame gets the index of the last measure before it, which is why the title, with none
    // before it, has -1.
    EXPECT_EQ(tail->measureIndex(), 1);
    EXPECT_EQ(m2->index(), 2);
    EXPECT_EQ(m1->nextMeasure(), m2);
    EXPECT_EQ(m2->nextMeasure(), nullptr);
    EXPECT_EQ(tail->prevMeasure(), m2);
    EXPECT_TRUE(title->irregular());
    EXPECT_FALSE(m1->irregular());
}

TEST_F(ScoreModel, MeasureBaseListLinks)
{
    Measure* a = appendMeasure();
    Measure* b = appendMeasure();
    Measure* c = appendMeasure();
    MeasureBaseList* ml = score->measures();
    const std::vector<MeasureBase*> all { a, b, c };

    // remove and add back restores the chain
    ml->remove(b);
    EXPECT_EQ(chain(), (std::vector<MeasureBase*> { a, c }));
    // No position is passed: b still has the links to its neighbours from before its removal and
    // goes back between them. They must therefore be the same neighbours as before.
    ml->add(b);
    EXPECT_EQ(chain(), all);
    EXPECT_EQ(ml->size(), 3);

    // The range form takes out both ends and what lies between them, and the size has to drop by
    // that number.
    ml->remove(a, b);
    EXPECT_EQ(chain(), (std::vector<MeasureBase*> { c }));
    EXPECT_EQ(ml->size(), 1);
    // With the front of the list gone, c becomes the first base and must not point back to a
    // removed one.
    EXPECT_EQ(c->prev(), nullptr);
    ml->insert(a, b);
    EXPECT_EQ(chain(), all);
    EXPECT_EQ(ml->size(), 3);
    EXPECT_EQ(ml->last(), c);

    // next = first: a new first
    TestFrame* f = new TestFrame(score.get());
    // The second argument is the base that will follow the new one.
    score->addMeasure(f, a);
    EXPECT_EQ(score->first(), f);

    // a frame taking a frame's place keeps its parent; a measure does not take one
    TestFrame system(score.get());
    f->setParent(&system);
    TestFrame* g = new TestFrame(score.get());
    LayoutBreak* lb = new LayoutBreak(score.get());
    g->add(lb);
    // g takes over the links and the parent of f, while the break added to g must still name g as
    // its parent.
    ml->change(f, g);
    EXPECT_EQ(g->parent(), &system);
    EXPECT_EQ(lb->parent(), g);
    EXPECT_EQ(score->first(), g);
    EXPECT_EQ(g->next(), a);
    // The change takes f out of the list without deleting it, so the test has to.
    delete f;
    Measure* nb = new Measure(score.get());
    b->setParent(&system);
    ml->change(b, nb);
    // b had a parent, but the new measure starts without one.
    EXPECT_EQ(nb->parent(), nullptr);
    EXPECT_EQ(a->next(), nb);
    EXPECT_EQ(c->prev(), nb);
    delete b;
}

// ---------------------------------------------------------------------------
// measure bases: breaks
// ---------------------------------------------------------------------------

TEST_F(ScoreModel, BreakFlagsExcludeEachOther)
{
    using T = LayoutBreak::Type;
    // A line break, a page break and a no-break push each other out, the last one added winning. A
    // section break can stand beside a page break, but a later line break or no-break removes it.
    const struct {
        std::vector<T> added;
        bool line, page, section, nobreak;
    } cases[] = {
        { { T::LINE }, true, false, false, false },
        { { T::LINE, T::PAGE }, false, true, false, false },
        { { T::PAGE, T::SECTION }, false, true, true, false },
        { { T::SECTION, T::LINE }, true, false, false, false },
        { { T::PAGE, T::SECTION, T::NOBREAK }, false, false, false, true },
        { { T::NOBREAK, T::LINE }, true, false, false, false },
    };
    for (const auto& c : cases) {
        Measure m(score.get());
        for (T t : c.added) {
            LayoutBreak* lb = new LayoutBreak(score.get());
            lb->setLayoutBreakType(t);
            m.add(lb);
        }
        // Adding a break settles the flags; this call then brings the element list in step with
        // them, without undo because no command is open.
        m.cleanupLayoutBreaks(false);
        SCOPED_TRACE(int(c.added.back()));
        EXPECT_EQ(m.lineBreak(), c.line);
        EXPECT_EQ(m.pageBreak(), c.page);
        EXPECT_EQ(m.sectionBreak(), c.section);
        EXPECT_EQ(m.noBreak(), c.nobreak);
        // the element list holds exactly the breaks whose flags are set
        EXPECT_EQ(int(m.el().size()), int(c.line) + int(c.page) + int(c.section) + int(c.nobreak));
        EXPECT_EQ(m.sectionBreakElement() != nullptr, c.section);
        // Goes through a copy, because remove changes the list that is being walked.
        for (Element* e : std::vector<Element*>(m.el())) {
            m.remove(e);
            delete e;
        }
        // Removing the elements must also clear their flags, or a measure would claim a break it
        // no longer holds.
        EXPECT_FALSE(m.lineBreak() || m.pageBreak() || m.sectionBreak() || m.noBreak());
    }
}

TEST_F(ScoreModel, DuplicateBreakFromFileDropped)
{
    Measure m(score.get());
    XmlReader e(QString("<Measure>"
                        "<LayoutBreak><subtype>line</subtype></LayoutBreak>"
                        "<LayoutBreak><subtype>line</subtype></LayoutBreak>"
                        "<LayoutBreak><subtype>section</subtype></LayoutBreak>"
                        "</Measure>"));
    ASSERT_TRUE(e.readNextStartElement());
    while (e.readNextStartElement()) {
        EXPECT_TRUE(m.readProperties(e));
    }
    // the second line break is dropped, the section break replaces the first
    EXPECT_TRUE(m.sectionBreak());
    EXPECT_FALSE(m.lineBreak());
    // Three breaks were read and one is left. Counting the list matters because the flags alone
    // would not show a leftover line break.
    ASSERT_EQ(m.el().size(), 1u);
    EXPECT_EQ(static_cast<LayoutBreak*>(m.el()[0])->layoutBreakType(), LayoutBreak::SECTION);
}

TEST_F(ScoreModel, UndoSetBreak)
{
    Measure* m = appendMeasure();
    begin();
    m->undoSetBreak(true, LayoutBreak::LINE);
    // The no-break replaces the line break within the same command, so one undo has to take back
    // both steps and one redo has to bring back just the no-break.
    m->undoSetBreak(true, LayoutBreak::NOBREAK);
    end();
    EXPECT_TRUE(m->noBreak());
    EXPECT_FALSE(m->lineBreak());
    ASSERT_EQ(m->el().size(), 1u);
    score->undoStack()->undo();
    EXPECT_FALSE(m->noBreak());
    EXPECT_FALSE(m->lineBreak());
    EXPECT_TRUE(m->el().empty());
    score->undoStack()->redo();
    EXPECT_TRUE(m->noBreak());
    EXPECT_EQ(m->el().size(), 1u);
}

// The pause of a section break is the measure's until the break goes, and
// then the pause at the measure's end is gone too.
TEST_F(ScoreModel, SectionBreakGivesItsPause)
{
    Measure* m = appendMeasure();
    EXPECT_DOUBLE_EQ(m->pause(), 0.0);
    LayoutBreak* lb = new LayoutBreak(score.get());
    lb->setLayoutBreakType(LayoutBreak::SECTION);
    lb->setPause(2.5);
    // The parent is set before the add, since the command has no other way to learn which measure
    // the break belongs to.
    lb->setParent(m);
    begin();
    score->undoAddElement(lb);
    end();
    EXPECT_DOUBLE_EQ(m->pause(), 2.5);
    // Puts the pause into the tempo map at the end of the measure, as the removal below has to
    // clear it there too.
    score->setPause(m->endTick(), m->pause());

    begin();
    score->undoRemoveElement(lb);
    end();
    EXPECT_DOUBLE_EQ(m->pause(), 0.0);
    const auto ev = score->tempomap()->find(m->endTick().ticks());
    // The entry at this tick stays in the map; only its pause goes back to zero.
    ASSERT_NE(ev, score->tempomap()->end());
    EXPECT_DOUBLE_EQ(ev->second.pause, 0.0);

    score->undoStack()->undo();
    // Undo puts the break back, and the measure reads its 2.5 seconds from it again.
    EXPECT_DOUBLE_EQ(m->pause(), 2.5);
}

// ---------------------------------------------------------------------------
// measures and segments
// ---------------------------------------------------------------------------

TEST_F(ScoreModel, NewMeasureOfThreeStaves)
{
    addStaves(3);
    Measure m(score.get());
    ASSERT_EQ(m.mstaves().size(), 3u);
    for (int i = 0; i < 3; ++i) {
        ASSERT_TRUE(m.staffLines(i));
        // A staff has four tracks, one for each voice, so the lines of staff i start at track 4 *
        // i.
        EXPECT_EQ(m.staffLines(i)->track(), 4 * i);
        EXPECT_EQ(m.staffLines(i)->parent(), &m);
        EXPECT_TRUE(m.visible(i));
    }
    EXPECT_EQ(m.ticks(), Fraction(4, 4));
    EXPECT_EQ(m.timesig(), Fraction(4, 4));
    EXPECT_EQ(m.repeatCount(), 2);
    EXPECT_DOUBLE_EQ(m.userStretch(), 1.0);
    EXPECT_FALSE(m.irregular());
    // The nominal and the actual time signature have no default value, so an invalid value is
    // returned for them.
    EXPECT_FALSE(m.propertyDefault(Pid::TIMESIG_NOMINAL).isValid());
    EXPECT_FALSE(m.propertyDefault(Pid::TIMESIG_ACTUAL).isValid());
    // A repeat is played twice unless something else is set.
    EXPECT_EQ(m.propertyDefault(Pid::END_REPEAT).toInt(), 2);

    // a copied MStaff keeps its flags only
    MStaff* ms = m.mstaves()[1];
    ms->setVisible(false);
    ms->setStemless(true);
    ms->setHasVoices(true);
    // The spacer belongs to the original. A copy that took the pointer over would have two owners
    // for it, so the copy starts with null.
    ms->setVspacerUp(new TestElement(score.get()));
    MStaff copy(*ms);
    EXPECT_FALSE(copy.visible());
    EXPECT_TRUE(copy.stemless());
    EXPECT_TRUE(copy.hasVoices());
    EXPECT_EQ(copy.vspacerUp(), nullptr);
    ASSERT_TRUE(copy.lines());
    // The copy gets staff lines of its own, for the same reason.
    EXPECT_NE(copy.lines(), ms->lines());

    // staves inserted and removed keep the tracks in step
    Segment* s = m.getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    // The arguments are a range whose end is not included, so this adds one staff: the slots grow
    // from 12 to 16.
    m.insertStaves(1, 2);
    m.insertMStaff(new MStaff, 1);
    EXPECT_EQ(s->elist().size(), 16u);
    // The staff entries are inserted apart from the segment slots, and the lines behind the new
    // entry must move up by four tracks: the old staff 2 is now staff 3 and starts at track 12.
    EXPECT_EQ(m.staffLines(3)->track(), 12);
    m.removeStaves(1, 2);
    delete m.mstaves()[1];
    m.removeMStaff(m.mstaves()[1], 1);
    EXPECT_EQ(s->elist().size(), 12u);
    EXPECT_EQ(m.staffLines(2)->track(), 8);
}

TEST_F(ScoreModel, MeasureAccessibleInfoCountsFromOne)
{
    Measure* m = appendMeasure();
    EXPECT_EQ(m->accessibleInfo(), "Measure: 1");
    // The stored number counts from zero, so 11 is announced as 12.
    m->setNo(11);
    EXPECT_EQ(m->accessibleInfo(), "Measure: 12");
}

TEST_F(ScoreModel, SegmentsStandInTypeOrder)
{
    addStaves(2);
    Measure* m = appendMeasure();
    const Fraction t(1, 4);
    // Requested in mixed order, so the right sequence below can come only from the insertion.
    const SegmentType types[] = { SegmentType::EndBarLine, SegmentType::ChordRest, SegmentType::KeySig,
                                  SegmentType::Clef, SegmentType::TimeSig, SegmentType::Breath,
                                  SegmentType::BarLine };
    for (SegmentType st : types) {
        Segment* s = m->getSegmentR(st, t);
        // Two staves with four voices each need 8 slots, whatever the type of the segment.
        EXPECT_EQ(s->elist().size(), 8u);
    }
    // With segments before and after the tick, the group under test has to be placed inside the
    // list and not just at one of its ends.
    m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    m->getSegmentR(SegmentType::ChordRest, Fraction(3, 4));
    // a second ChordRest segment at the tick goes after the first
    Segment* cr1 = m->findSegmentR(SegmentType::ChordRest, t);
    Segment* cr2 = new Segment(m, SegmentType::ChordRest, t);
    m->add(cr2);
    EXPECT_EQ(cr1->next(), cr2);
    // one segment of another kind per tick
    Segment* dup = new Segment(m, SegmentType::Clef, t);
    m->add(dup);
    // Seven types at 1/4, two more ChordRest segments at other ticks and cr2 make 10; the second
    // Clef was not taken.
    EXPECT_EQ(m->segments().size(), 10);
    // The measure refused the segment, so it still belongs to the test.
    delete dup;

    std::vector<int> order;
    for (Segment* s = m->first(); s; s = s->next()) {
        if (s->rtick() == t) {
            order.push_back(int(s->segmentType()));
        }
    }
    // Segments at one tick stand by rising type value. The value 512 appears twice for the two
    // ChordRest segments.
    EXPECT_EQ(order, (std::vector<int> { 4, 16, 64, 128, 256, 512, 512, 1024 }));

    // the end of a repeat: end bar lines stand before the clef; lookups still find both
    m->setRepeatEnd(true);
    Segment* ebl = m->findSegmentR(SegmentType::EndBarLine, t);
    Segment* clef = m->findSegmentR(SegmentType::Clef, t);
    // Taking the segment out and putting it in front of the clef breaks the type order on purpose,
    // so a lookup that stops early at a higher type would miss the clef.
    m->segments().remove(ebl);
    m->segments().insert(ebl, clef);
    EXPECT_EQ(ebl->next(), clef);
    EXPECT_EQ(m->findSegmentR(SegmentType::EndBarLine, t), ebl);
    EXPECT_EQ(m->findSegmentR(SegmentType::Clef, t), clef);
    // The existing segment has to be returned here; a failed lookup would lead to a second clef
    // segment.
    EXPECT_EQ(m->getSegmentR(SegmentType::Clef, t), clef);
    EXPECT_EQ(m->findFirstR(SegmentType::ChordRest, t), m->first(SegmentType::ChordRest));
    // With several types in the mask, the first match in list order wins, and the bar line stands
    // before the chords.
    EXPECT_EQ(m->findSegmentR(SegmentType::BarLine | SegmentType::ChordRest, t),
              m->findSegmentR(SegmentType::BarLine, t));
}

TEST_F(ScoreModel, FindSegmentRFromEitherEnd)
{
    addStaves(1);
    Measure* m = appendMeasure();
    // many segments sharing ticks on both sides of the half
    for (int q = 0; q < 8; ++q) {
        const Fraction rt(q, 8);
        m->getSegmentR(SegmentType::ChordRest, rt);
        // A second ChordRest at the same tick makes the first of the two the right answer, even
        // for a search that comes from the end.
        m->add(new Segment(m, SegmentType::ChordRest, rt));
        m->getSegmentR(SegmentType::Clef, rt);
        m->getSegmentR(SegmentType::Breath, rt);
    }
    m->getSegmentR(SegmentType::EndBarLine, Fraction(8, 8));
    // A plain walk from the front serves as the reference, and its first match is the expected
    // result.
    auto forward = [m](SegmentType st, const Fraction& rt) -> Segment* {
        for (Segment* s = m->first(); s; s = s->next()) {
            if (s->rtick() == rt && s->isType(st)) {
                return s;
            }
        }
        return nullptr;
    };
    const SegmentType masks[] = { SegmentType::ChordRest, SegmentType::Clef, SegmentType::Breath,
                                  SegmentType::Breath | SegmentType::ChordRest, SegmentType::EndBarLine,
                                  SegmentType::KeySig };
    // Even values name ticks that hold segments, though often not in lowest terms (4/16 for 1/4).
    // Odd values fall between segments and must give null.
    for (int n = 0; n <= 16; ++n) {
        const Fraction rt(n, 16);   // unreduced ticks and ticks between segments too
        for (SegmentType st : masks) {
            EXPECT_EQ(m->findSegmentR(st, rt), forward(st, rt)) << n << " " << int(st);
        }
    }
    // Unlike the lookups above, this one takes a tick of the score, so the measure's own tick is
    // added; 6/8 must match 3/4.
    EXPECT_EQ(m->findSegment(SegmentType::Clef, m->tick() + Fraction(6, 8)), forward(SegmentType::Clef, Fraction(3, 4)));
}

TEST_F(ScoreModel, SegmentWalksAcrossMeasures)
{
    addStaves(1);
    Measure* m1 = appendMeasure();
    Measure* m2 = appendMeasure();
    Segment* a = m1->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    Segment* b = m1->getSegmentR(SegmentType::EndBarLine, Fraction(4, 4));
    Segment* c = m2->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    EXPECT_EQ(a->next1(), b);
    EXPECT_EQ(b->next1(), c);
    EXPECT_EQ(c->prev1(), b);
    // With a type given, the walk passes over the bar line and goes on into the next measure.
    EXPECT_EQ(a->next1(SegmentType::ChordRest), c);
    // The segment stores its place within the measure; the score tick is that plus the measure's
    // start, 0 + 4/4.
    EXPECT_EQ(c->tick(), Fraction(4, 4));
    EXPECT_TRUE(*a < *c);
    EXPECT_TRUE(*c > *a);
    EXPECT_EQ(score->firstSegment(SegmentType::EndBarLine), b);
    EXPECT_EQ(score->lastSegment(), c);
    EXPECT_EQ(score->tick2measure(Fraction(4, 4)), m2);
    // The end tick of the score, 8/4, still belongs to the last measure; past it there is none.
    EXPECT_EQ(score->tick2measure(Fraction(8, 4)), m2);
    EXPECT_EQ(score->tick2measure(Fraction(9, 4)), nullptr);
    // the tick of a bar line is the start of the next measure
    EXPECT_EQ(score->tick2segment(Fraction(4, 4), true, SegmentType::All), c);
    // The search is made in the measure that starts at 4/4, and the bar line at this tick belongs
    // to the one before.
    EXPECT_EQ(score->tick2segment(Fraction(4, 4), false, SegmentType::EndBarLine), nullptr);
    EXPECT_EQ(m2->tick2segment(Fraction(4, 4)), c);

    Segment* c2 = new Segment(m2, SegmentType::ChordRest, Fraction(0, 1));
    m2->add(c2);
    // Both segments have the same tick, so their order in the list decides which is less.
    EXPECT_TRUE(*c < *c2);
    EXPECT_FALSE(*c2 < *c);
}

TEST_F(ScoreModel, SegmentSlotsAndVoices)
{
    addStaves(2);
    Measure* m = appendMeasure();
    Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(0, 1));
    EXPECT_TRUE(s->empty());

    // an annotation leaves the flag until checkEmpty
    TestElement* dyn = new TestElement(score.get(), ElementType::DYNAMIC);
    dyn->setTrack(0);
    s->add(dyn);
    EXPECT_TRUE(s->empty());
    s->checkEmpty();
    EXPECT_FALSE(s->empty());
    // Removing refreshes the flag by itself, so no checkEmpty is needed as it was after the add.
    s->remove(dyn);
    EXPECT_TRUE(s->empty());
    delete dyn;

    TestElement* hidden = new TestElement(score.get(), ElementType::REST);
    hidden->setTrack(5);
    hidden->setVisible(false);
    s->add(hidden);
    // Track 5 is the second voice of staff 1, but a hidden rest does not make the staff count as
    // having voices. The segment is no longer empty all the same.
    EXPECT_FALSE(m->hasVoices(1));
    EXPECT_FALSE(s->empty());
    TestElement* rest = new TestElement(score.get(), ElementType::REST);
    rest->setTrack(6);
    s->add(rest);
    EXPECT_TRUE(m->hasVoices(1));
    EXPECT_EQ(s->element(6), rest);
    // A track past the last slot gives null, so callers need not check the range first.
    EXPECT_EQ(s->element(99), nullptr);
    s->remove(rest);
    // With the visible rest gone the flag has to be worked out anew; the hidden one left behind
    // does not keep it set.
    EXPECT_FALSE(m->hasVoices(1));
    delete rest;

    // a staff inserted before moves the elements up
    s->insertStaff(0);
    // One staff more in front means four tracks more, 5 + 4 = 9, and the element's own track has
    // to follow its slot.
    EXPECT_EQ(s->element(9), hidden);
    EXPECT_EQ(hidden->track(), 9);
    s->removeStaff(0);
    EXPECT_EQ(hidden->track(), 5);
    s->sortStaves({ 1, 0 });
    // The staves change places and the voice stays: second voice of staff 1, track 5, becomes
    // second voice of staff 0, track 1.
    EXPECT_EQ(hidden->track(), 1);
}

TEST_F(ScoreModel, RemovingChordClearsSlurEnds)
{
    addStaves(1);
    Measure* m = appendMeasure();
    appendMeasure();
    Segment* s = m->getSegmentR(SegmentType::ChordRest, Fraction(1, 4));
    TestElement* chord = new TestElement(score.get(), ElementType::CHORD);
    chord->setTrack(0);
    s->add(chord);

    auto* slur = new TestSpanner(score.get(), Fraction(1, 4), Fraction(0, 1));
    slur->setStartElement(chord);
    slur->setEndElement(chord);
    score->addSpanner(slur);
    // Covers the chord's tick but is not attached to it, so removing the chord must record nothing
    // for this one.
    auto* other = new TestSpanner(score.get(), Fraction(0, 1), Fraction(2, 4));
    score->addSpanner(other);

    begin();
    s->remove(chord);
    // One command clears both ends of the slur. The removal of the chord itself is not recorded.
    ASSERT_EQ(recorded(), 1);
    EXPECT_STREQ(score->undoStack()->current()->commands()[0]->name(), "ChangeStartEndSpanner");
    end();
    EXPECT_EQ(slur->startElement(), nullptr);
    EXPECT_EQ(slur->endElement(), nullptr);
    EXPECT_EQ(s->element(0), nullptr);
    score->undoStack()->undo();
    // Undo gives the slur its two ends back, but the chord does not return to the segment, so the
    // test has to delete it.
    EXPECT_EQ(slur->startElement(), chord);
    EXPECT_EQ(slur->endElement(), chord);
    delete chord;
}

// ---------------------------------------------------------------------------
// spanners on the score
// ---------------------------------------------------------------------------

TEST_F(ScoreModel, SpannerStartEnd)
{
    auto* s = new TestSpanner(score.get(), Fraction(1, 4), Fraction(2, 4), 1);
    score->addSpanner(s);
    // Ticks are compared by value, so 2/8 finds the start at 1/4 and 6/8 the end at 1/4 + 2/4. A
    // tick between them is neither, and another track does not match.
    EXPECT_TRUE(score->isSpannerStartEnd(Fraction(2, 8), 1));
    EXPECT_TRUE(score->isSpannerStartEnd(Fraction(6, 8), 1));
    EXPECT_FALSE(score->isSpannerStartEnd(Fraction(2, 4), 1));
    EXPECT_FALSE(score->isSpannerStartEnd(Fraction(1, 4), 0));

    // a tick change through the property moves the map entry
    s->setProperty(Pid::SPANNER_TICK, QVariant::fromValue(Fraction(2, 4)));
    // The map is keyed by whole ticks, 480 to a quarter, so 2/4 becomes 960.
    EXPECT_EQ(score->spannerMap().map().begin()->first, 960);

    TestSpanner u(score.get(), Fraction(0, 1), Fraction(1, 4));
    score->addUnmanagedSpanner(&u);
    // Added twice on purpose: the spanner must be held once, so that a single removal empties the
    // set.
    score->addUnmanagedSpanner(&u);
    EXPECT_EQ(score->unmanagedSpanners().size(), 1u);
    // The query rebuilds the index if needed and so clears the dirty flag, which the failed
    // removal below must leave clear.
    score->spannerMap().findOverlapping(0, 0);
    EXPECT_FALSE(score->removeSpanner(&u));
    EXPECT_FALSE(score->spannerMap().dirty());
    score->removeUnmanagedSpanner(&u);
    EXPECT_TRUE(score->unmanagedSpanners().empty());
}

// ---------------------------------------------------------------------------
// spanner map
// ---------------------------------------------------------------------------

TEST_F(ScoreModel, SpannerMapBoundsAreInclusive)
{
    SpannerMap map;
    EXPECT_TRUE(map.findOverlapping(0, 10000).empty());
    TestSpanner a(score.get(), Fraction::fromTicks(480), Fraction::fromTicks(480));
    TestSpanner z(score.get(), Fraction::fromTicks(2000), Fraction(0, 1));
    map.addSpanner(&a);
    map.addSpanner(&z);
    // The spanner runs from 480 to 960 and both bounds count: a range that starts at 960 or ends
    // at 480 still overlaps, while one tick further out does not.
    const struct { int from, to; bool overlap, contained; } cases[] = {
        { 960, 1200, true, false }, { 0, 480, true, false }, { 480, 960, true, true },
        { 961, 1999, false, false }, { 0, 479, false, false },
    };
    for (const auto& c : cases) {
        auto has = [&](const std::vector<itree::Interval<Spanner*>>& l) {
            return std::any_of(l.begin(), l.end(), [&](const auto& i) { return i.value == &a; });
        };
        EXPECT_EQ(has(map.findOverlapping(c.from, c.to)), c.overlap) << c.from << "-" << c.to;
        EXPECT_EQ(has(map.findContained(c.from, c.to)), c.contained) << c.from << "-" << c.to;
    }
    // A spanner of no length is found by a range of no length at its own tick.
    EXPECT_EQ(map.findOverlapping(2000, 2000).size(), 1u);
    EXPECT_TRUE(map.findOverlapping(2001, 3000).empty());

    // a changed tick: the old key stays, the tree follows once the map is dirty
    a.setTick(Fraction::fromTicks(3000));
    // This map is not the score's, so it hears nothing of the new tick and the query still uses
    // the old tree.
    EXPECT_EQ(map.findOverlapping(3000, 3000).size(), 0u);
    TestSpanner b(score.get(), Fraction(0, 1), Fraction(0, 1));
    map.addSpanner(&b);
    // Adding b made the map dirty, so this query rebuilds the tree from the present ticks and
    // finds a at 3000.
    EXPECT_EQ(map.findOverlapping(3000, 3000).size(), 1u);
    EXPECT_EQ(map.map().begin()->second, &b);
    // The rebuild concerns the tree alone; a is still stored under 480, the tick it had when it
    // was added.
    EXPECT_EQ(std::next(map.map().begin())->first, 480);
}

TEST_F(ScoreModel, SpannerMapIndexFollowsItsOwnSpannersOnly)
{
    // Note that asking also rebuilds a dirty index, so a check of the dirty flag has to come
    // before the query it belongs to.
    auto has = [&](int from, int to, const Spanner* sp) {
        const auto& l = score->spannerMap().findOverlapping(from, to);
        return std::any_of(l.begin(), l.end(), [&](const auto& i) { return i.value == sp; });
    };
    auto* held = new TestSpanner(score.get(), Fraction(1, 4), Fraction(1, 4));
    score->addSpanner(held);
    TestSpanner loose(score.get(), Fraction(0, 1), Fraction(1, 4));
    EXPECT_TRUE(has(480, 480, held));
    ASSERT_FALSE(score->spannerMap().dirty());

    // a spanner the map does not hold, as a tie, moves: the index stands
    loose.setTick(Fraction(3, 4));
    loose.setTicks(Fraction(1, 2));
    EXPECT_FALSE(score->spannerMap().dirty());
    // the same range written otherwise is kept as written, and the index stands
    held->setTick(Fraction(2, 8));
    held->setTicks(Fraction(4, 16));
    // The fraction is stored as given even though its value is unchanged, so the denominators must
    // not be reduced or the assignment skipped.
    EXPECT_EQ(held->tick().denominator(), 8);
    EXPECT_EQ(held->ticks().denominator(), 16);
    EXPECT_FALSE(score->spannerMap().dirty());
    // a held spanner moves or grows: found where it is now
    held->setTick(Fraction(2, 1));
    EXPECT_TRUE(score->spannerMap().dirty());
    EXPECT_TRUE(has(3840, 3840, held));
    EXPECT_FALSE(has(480, 960, held));
    held->setTicks(Fraction(1, 1));
    // It now runs from 3840 for one whole note, 1920 ticks, and its end at 5760 is included.
    EXPECT_TRUE(has(5760, 5760, held));

    // taken out of the map, it no longer touches the index
    ASSERT_TRUE(score->removeSpanner(held));
    // The removal made the index dirty and this query rebuilds it, so the flag checked below can
    // be set only by the tick change.
    EXPECT_FALSE(has(3840, 3840, held));
    held->setTick(Fraction(0, 1));
    EXPECT_FALSE(score->spannerMap().dirty());
    delete held;
}

TEST_F(ScoreModel, SpannerMapTreeSplitsAtMedian)
{
    SpannerMap map;
    std::vector<std::unique_ptr<TestSpanner>> sp;
    // 70 spanners of varied lengths, added out of order
    for (int i = 0; i < 70; ++i) {
        // 37 and 70 have no common factor, so the starts 0 to 6900 each occur once but in jumps:
        // 0, 3700, 400 and so on. The lengths go through 0, 150, 300, 450 and 600.
        const int start = ((i * 37) % 70) * 100;
        const int len = (i % 5) * 150;
        sp.emplace_back(new TestSpanner(score.get(), Fraction::fromTicks(start), Fraction::fromTicks(len)));
        map.addSpanner(sp.back().get());
    }
    // The tree is read directly below, without a query that would build it first.
    map.update();
    std::vector<int> starts;
    for (const auto& s : sp) {
        starts.push_back(s->tick().ticks());
    }
    std::sort(starts.begin(), starts.end());
    const auto& tree = map.tree();
    // Of the 70 sorted starts the one at position 35 is taken, which is 3500.
    EXPECT_EQ(tree.center, starts[starts.size() / 2]);
    ASSERT_TRUE(tree.left);
    ASSERT_TRUE(tree.right);
    for (const auto& i : tree.left->intervals) {
        // Intervals on the left must end before the centre; one that touches it belongs to the
        // node itself, as the next loop checks.
        EXPECT_LT(i.stop, tree.center);
    }
    for (const auto& i : tree.intervals) {
        EXPECT_TRUE(i.start <= tree.center && i.stop >= tree.center);
    }
    // queries agree with a linear scan
    for (int from = -100; from < 7500; from += 230) {
        const int to = from + 333;
        std::set<Spanner*> expectOverlap, expectContained;
        for (const auto& s : sp) {
            const int a = s->tick().ticks(), b = s->tick2().ticks();
            if (b >= from && a <= to) {
                expectOverlap.insert(s.get());
            }
            if (a >= from && b <= to) {
                expectContained.insert(s.get());
            }
        }
        // Sets are compared because the order in which the tree returns its results does not
        // matter here.
        std::set<Spanner*> got;
        for (const auto& i : map.findOverlapping(from, to)) {
            got.insert(i.value);
        }
        EXPECT_EQ(got, expectOverlap) << from;
        got.clear();
        for (const auto& i : map.findContained(from, to)) {
            got.insert(i.value);
        }
        EXPECT_EQ(got, expectContained) << from;
    }
}

}  // namespace tst_scoremodel
