// The debugger's window on laid-out scores: the tree, showing elements and
// the history, the buttons, and what the dialog does after a command freed
// the shown element or its score was closed.

#include <algorithm>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QSettings>
#include <QSplitter>
#include <QStackedWidget>
#include <QStringList>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "appglobals.h"
#include "notes/chord.h"
#include "debugger/boxview.h"
#include "debugger/chorddebug.h"
#include "debugger/debugger.h"
#include "debugger/elementitem.h"
#include "debugger/elementview.h"
#include "debugger/shownotewidget.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "spanners/slur.h"
#include "maps/spannermap.h"
#include "notes/stem.h"
#include "spanners/tie.h"
#include "notes/tremolo.h"
#include "undo/undo.h"
#include "debuggerscores.h"
#include "debuggerviewtest.h"
#include "settingsfolder.h"

namespace tst_debuggerwindow {

using namespace Cv;
using namespace CvTest;

// Each test gets a new Debugger with its settings under a folder of its own. A test normally loads
// a score, calls open() to build the tree, finds nodes with node() or top(), and acts through
// click() or the named buttons. The helpers look widgets up by object name on every call, so they
// depend on the names given in the dialog.
class DebuggerWindow : public DebuggerViews
{
protected:
    void SetUp() override
    {
        // The folder and both settings paths must be in place before the Debugger is made: its
        // constructor restores the splitter state, as the last test shows, and would otherwise
        // read settings from elsewhere.
        settingsDir = std::make_unique<CvTest::SettingsFolder>();
        // setPath affects only QSettings objects made afterwards. Both formats are redirected, so
        // the target does not depend on which one a default QSettings uses.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, settingsDir->filePath("config"));
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, settingsDir->filePath("config"));
        debugger = std::make_unique<Debugger>();
        // Clicks are sent to the rectangles of visible rows, so the dialog needs enough room to
        // lay out the tree beside the element view.
        debugger->resize(1400, 800);
    }
    void TearDown() override
    {
        // The dialog is destroyed before the base class tears down its own state, so it does not
        // outlive anything released there.
        debugger.reset();
        DebuggerViews::TearDown();
    }
    // Opens the dialog on a score, as the window does.
    void open(Score* s)
    {
        debugger->updateList(s);
        debugger->show();
        // A failed ASSERT here only returns from open(). The calling test records the failure but
        // runs on.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(debugger.get()));
    }
    QTreeWidget* tree() const { return debugger->findChild<QTreeWidget*>("list"); }
    QToolButton* button(const char* name) const { return debugger->findChild<QToolButton*>(name); }
    // Matches the whole text of column 0 among the top-level items only and gives null when there
    // is none, so callers check the result before using it.
    QTreeWidgetItem* top(const QString& text) const
    {
        for (int i = 0; i < tree()->topLevelItemCount(); ++i) {
            if (tree()->topLevelItem(i)->text(0) == text) {
                return tree()->topLevelItem(i);
            }
        }
        return nullptr;
    }
    // The node of an element, made with its children, null when the tree has none.
    ElementItem* node(const Element* e) const { return debugger->itemOf(e); }
    // The texts of a node's children, the node opened first.
    static QStringList texts(QTreeWidgetItem* item)
    {
        // A null item gives an empty list. A missing node therefore shows up as a failed
        // comparison instead of a crash.
        QStringList l;
        if (item) {
            // Opening comes first because the children of a closed node are not made yet:
            // childCount() would be 0 and the list empty.
            item->setExpanded(true);
        }
        for (int i = 0; item && i < item->childCount(); ++i) {
            l << item->child(i)->text(0);
        }
        return l;
    }
    // A click on a node as the user makes it, its parents opened first; not
    // so soon after the last that the tree takes it for a double click.
    void click(QTreeWidgetItem* item)
    {
        // scrollToItem also expands collapsed parents. The new layout may still be pending, so
        // events are processed before the rectangle is read.
        tree()->scrollToItem(item);
        QApplication::processEvents();
        const QRect r = tree()->visualItemRect(item);
        // An item that is not laid out has an empty rectangle, and a click at its coordinates
        // would hit some other place.
        ASSERT_FALSE(r.isEmpty());
        // The event goes to the viewport because visualItemRect uses viewport coordinates. The
        // delay runs before the press: with a double click interval of 400 ms it waits 401 ms, so
        // two calls in a row remain two single clicks.
        QTest::mouseClick(tree()->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 10, r.center().y()),
                          QApplication::doubleClickInterval() + 1);
    }
    // With no element shown this is the widget named "page", otherwise the view for the type of
    // the shown element. Tests tell the views apart by casting the result.
    QWidget* shownView() const { return debugger->findChild<QStackedWidget*>("stack")->currentWidget(); }
    // The chords and rests of track 0 in measure n, in order.
    static std::vector<ChordRest*> chordRests(Score* s, int n)
    {
        // Segments where track 0 is empty are left out, so an index counts the chords and rests of
        // that track and not the segments. Grace chords hang on their main chord and take no
        // index. In measure 1 of the chords score, index 3 is the chord of two notes and 4 and 5
        // are the beamed eighths.
        std::vector<ChordRest*> l;
        for (Segment* seg = measure(s, n)->first(SegmentType::ChordRest); seg; seg = seg->next(SegmentType::ChordRest)) {
            if (seg->element(0)) {
                l.push_back(static_cast<ChordRest*>(seg->element(0)));
            }
        }
        return l;
    }

    // Declared before the dialog and so destroyed after it, which keeps the settings folder in
    // place for the dialog's whole life.
    std::unique_ptr<CvTest::SettingsFolder> settingsDir;
    std::unique_ptr<Debugger> debugger;
};

TEST_F(DebuggerWindow, OpensOnTheMovementsTheSpannersAndThePages)
{
    // no score: nothing is built
    debugger->updateList(nullptr);
    // Showing the dialog must not build a tree either when it has no score.
    debugger->show();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    debugger->hide();

    MasterScore* s = load(chordsScoreXml());
    // Set before the tree is built, because the child of "Movements" takes its text from this tag.
    s->setMetaTag("movementTitle", "First");
    open(s);
    // The items at 0, 1 and 2 are used without a null check below, so a shorter tree has to end
    // the test here.
    ASSERT_GE(tree()->topLevelItemCount(), 3);
    EXPECT_EQ(tree()->topLevelItem(0)->text(0), "Movements");
    EXPECT_EQ(texts(tree()->topLevelItem(0)), QStringList{ "First" });
    EXPECT_EQ(tree()->topLevelItem(1)->text(0), "Global");
    // the spanners by start tick: the ties of measure 2
    const QStringList global = texts(tree()->topLevelItem(1));
    // The sizes are compared as well as the entries: the loop below walks the map and would not
    // notice extra children at the end.
    EXPECT_EQ(global.size(), int(s->spannerMap().map().size()));
    int i = 0;
    for (const auto& entry : s->spannerMap().map()) {
        EXPECT_EQ(static_cast<ElementItem*>(tree()->topLevelItem(1)->child(i++))->element(), entry.second);
    }
    // Two group nodes come before the pages, so a score of one page gives 3 top-level items.
    EXPECT_EQ(tree()->topLevelItemCount(), 2 + s->npages());
    EXPECT_EQ(tree()->topLevelItem(2)->text(0), "Page-1");
    // A node's item type is its element type shifted by UserType, which keeps it clear of the
    // values Qt reserves for itself.
    EXPECT_EQ(tree()->topLevelItem(2)->type(), QTreeWidgetItem::UserType + int(ElementType::PAGE));
    EXPECT_EQ(debugger->element(), nullptr) << "no element shown";
    EXPECT_EQ(shownView(), debugger->findChild<QWidget*>("page"));
}

TEST_F(DebuggerWindow, TreeHoldsSystemsMeasuresSegmentsAndTheirElements)
{
    MasterScore* s = load(chordsScoreXml());
    open(s);
    QTreeWidgetItem* page = top("Page-1");
    ASSERT_NE(page, nullptr);
    // The whole score has to fit in one system on this page, since the measures are read from
    // child 0 alone.
    ASSERT_EQ(texts(page), QStringList{ "System" });
    QTreeWidgetItem* system = page->child(0);
    QStringList measures;
    // A system's children are filtered by prefix because it may hold other elements beside its
    // measures.
    for (const QString& t : texts(system)) {
        if (t.startsWith("Measure-")) {
            measures << t;
        }
    }
    EXPECT_EQ(measures, (QStringList{ "Measure-1", "Measure-2", "Measure-3", "Measure-4" }));
    // a measure's segments in order
    ElementItem* m1 = node(measure(s, 1));
    ASSERT_NE(m1, nullptr);
    QStringList segments;
    // The expected texts come from the measure itself, so the check follows whatever segments the
    // layout made, in their order.
    for (Segment* seg = measure(s, 1)->first(); seg; seg = seg->next()) {
        segments << QString("Segment ") + seg->subTypeName();
    }
    EXPECT_EQ(texts(m1), segments);

    const std::vector<ChordRest*> m1c = chordRests(s, 1);
    const std::vector<ChordRest*> m4c = chordRests(s, 4);
    // The table below uses indices up to 5 in measure 1 and index 0 in measure 4.
    ASSERT_GE(m1c.size(), 6u);
    ASSERT_GE(m4c.size(), 1u);
    // The cast is unchecked: it holds only because the chosen indices are chords and not rests.
    auto chord = [](ChordRest* cr) { return static_cast<Chord*>(cr); };
    // Children are compared in order and with repeats. A beam or tuplet is listed only under the
    // chord that starts it, so the second chord of the triplet has just "Stem" and "Note". In the
    // chord of two notes, "Note" appears twice and "Chord" is the grace chord.
    const struct {
        const char* what;
        Element* e;
        QStringList children;
    } cases[] = {
        // the triplet of eighths: the first chord starts the beam and the tuplet
        { "first of a triplet", m1c[0], { "Stem", "Note", "Beam", "Tuplet" } },
        { "second of the triplet", m1c[1], { "Stem", "Note" } },
        { "chord of two notes with staccato and grace", m1c[3],
          { "Stem", "Articulation", "LedgerLine", "Note", "Note", "Chord", "Lyrics", "Lyrics" } },
        { "first of two beamed eighths", m1c[4], { "Stem", "Note", "Beam" } },
        { "second of the beam", m1c[5], { "Stem", "Note" } },
        // nested tuplets side by side under the chord that starts both
        { "start of nested tuplets", m4c[0], { "Stem", "Note", "Beam", "Tuplet", "Tuplet" } },
        { "tied note with a sharp", chord(chordRests(s, 2)[0])->notes().front(), { "Accidental", "Tie" } },
    };
    for (const auto& c : cases) {
        ElementItem* item = node(c.e);
        ASSERT_NE(item, nullptr) << c.what;
        EXPECT_EQ(texts(item), c.children) << c.what;
    }
    // a tie holds its segments
    Note* tied = chord(chordRests(s, 2)[0])->notes().front();
    ASSERT_NE(tied->tieFor(), nullptr);
    QStringList tieSegments;
    // One entry is expected for each segment the layout gave the tie, so the check does not depend
    // on where systems break.
    for (size_t k = 0; k < tied->tieFor()->spannerSegments().size(); ++k) {
        tieSegments << "TieSegment";
    }
    // Without this, a tie that has no segments would match a node that has no children and the
    // check would prove nothing.
    ASSERT_FALSE(tieSegments.isEmpty());
    EXPECT_EQ(texts(node(tied->tieFor())), tieSegments);
}

TEST_F(DebuggerWindow, TwoChordTremoloUnderItsFirstChordAndASlurOfAChordWithItsSegments)
{
    MasterScore* s = load(spannersScoreXml());
    const std::vector<ChordRest*> m4 = chordRests(s, 4);
    ASSERT_GE(m4.size(), 2u);
    auto first = static_cast<Chord*>(m4[0]);
    auto second = static_cast<Chord*>(m4[1]);
    Tremolo* tremolo = first->tremolo();
    ASSERT_NE(tremolo, nullptr);
    // Both chords point to the same tremolo, so a tree that simply listed each chord's tremolo
    // would show it twice. These checks make sure the score really has that case.
    ASSERT_TRUE(tremolo->twoNotes());
    ASSERT_EQ(tremolo->chord2(), second);
    ASSERT_EQ(second->tremolo(), tremolo);

    // a slur kept in its start chord's element list
    Slur* slur = nullptr;
    // With several slurs in the map the last one is kept. Any slur that starts on a chord will do.
    for (const auto& entry : s->spannerMap().map()) {
        if (entry.second->type() == ElementType::SLUR) {
            slur = static_cast<Slur*>(entry.second);
        }
    }
    ASSERT_NE(slur, nullptr);
    ASSERT_FALSE(slur->spannerSegments().empty());
    auto start = static_cast<Chord*>(slur->startElement());
    ASSERT_NE(start, nullptr);
    // The slur is in the chord's list only while open() runs and is taken out right after, so the
    // chord does not keep an entry added by the test. The checks below still expect a "Slur" child
    // once the entry is gone.
    start->el().push_back(slur);
    open(s);
    start->el().erase(std::find(start->el().begin(), start->el().end(), slur));

    EXPECT_TRUE(texts(node(first)).contains("Tremolo"));
    EXPECT_FALSE(texts(node(second)).contains("Tremolo")) << "listed under its first chord only";
    // The item's parent is compared too, which ties the tremolo's node to this very chord and not
    // just to a node with the right text.
    EXPECT_EQ(node(tremolo)->parent(), node(first));

    ElementItem* chord = node(start);
    ASSERT_NE(chord, nullptr);
    QTreeWidgetItem* slurItem = nullptr;
    for (int i = 0; i < chord->childCount(); ++i) {
        if (chord->child(i)->text(0) == "Slur") {
            slurItem = chord->child(i);
        }
    }
    ASSERT_NE(slurItem, nullptr);
    EXPECT_EQ(static_cast<ElementItem*>(slurItem)->element(), slur);
    QStringList segments;
    for (size_t i = 0; i < slur->spannerSegments().size(); ++i) {
        segments << "SlurSegment";
    }
    EXPECT_EQ(texts(slurItem), segments);
    // Texts alone cannot tell one segment from another, so the first child is also checked by its
    // element.
    EXPECT_EQ(static_cast<ElementItem*>(slurItem->child(0))->element(), slur->spannerSegments().front());
}

TEST_F(DebuggerWindow, NodesAreOpenedByKeyAsTheUserOpensThem)
{
    MasterScore* s = load(chordsScoreXml());
    open(s);
    QTreeWidgetItem* page = top("Page-1");
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->childCount(), 0) << "nothing below a closed node is made";
    click(page);
    // Keys act on the tree's current item, so the click must have made the page current before the
    // first key is sent.
    ASSERT_EQ(tree()->currentItem(), page);
    QTest::keyClick(tree(), Qt::Key_Right);
    EXPECT_TRUE(page->isExpanded());
    ASSERT_EQ(page->childCount(), 1);
    QTreeWidgetItem* system = page->child(0);
    EXPECT_EQ(system->text(0), "System");
    // Down moves to the next visible row, which is the system only because the page has just been
    // opened.
    QTest::keyClick(tree(), Qt::Key_Down);
    ASSERT_EQ(tree()->currentItem(), system);
    QTest::keyClick(tree(), Qt::Key_Right);
    EXPECT_TRUE(system->isExpanded());
    QStringList measures;
    for (int i = 0; i < system->childCount(); ++i) {
        if (system->child(i)->text(0).startsWith("Measure-")) {
            measures << system->child(i)->text(0);
        }
    }
    EXPECT_EQ(measures, (QStringList { "Measure-1", "Measure-2", "Measure-3", "Measure-4" }));
    // closed and opened again: the same nodes, not made twice
    const int children = system->childCount();
    // Left closes the open node and keeps it current, so the following Right opens the same node
    // again. If opening filled a node each time, the count would double here.
    QTest::keyClick(tree(), Qt::Key_Left);
    EXPECT_FALSE(system->isExpanded());
    QTest::keyClick(tree(), Qt::Key_Right);
    EXPECT_EQ(system->childCount(), children);
}

TEST_F(DebuggerWindow, MultiMeasureRestHoldsItsMeasuresThenItsOwnSegments)
{
    MasterScore* s = load(restsScoreXml());
    open(s);
    // The multi-measure rest hangs on the first measure it covers, here measure 2, and covers
    // measures 2 to 5.
    Measure* mm = measure(s, 2)->mmRest();
    ASSERT_NE(mm, nullptr);
    ElementItem* item = node(mm);
    ASSERT_NE(item, nullptr);
    ASSERT_EQ(mm->mmRestCount(), 4);
    // Four covered measures and at least one segment of its own: child 4 is read below without a
    // null check.
    ASSERT_GE(item->childCount(), 5);
    for (int i = 0; i < 4; ++i) {
        auto u = static_cast<ElementItem*>(item->child(i));
        // Child i stands for measure 2 + i, so the last one, i = 3, is measure 5.
        EXPECT_EQ(u->element(), measure(s, 2 + i)) << i;
        // The covered measure's node is filled when it opens, so this has to come before its
        // children are counted.
        u->setExpanded(true);
        EXPECT_GT(u->childCount(), 0) << "filled like a measure";
        EXPECT_TRUE(u->child(0)->text(0).startsWith("Segment ")) << i;
    }
    EXPECT_TRUE(item->child(4)->text(0).startsWith("Segment ")) << "then its own segments";
}

TEST_F(DebuggerWindow, ShowingAndTheHistoryGoBackAndForthAsInABrowser)
{
    MasterScore* s = load(chordsScoreXml());
    open(s);
    const std::vector<ChordRest*> m1 = chordRests(s, 1);
    Chord* c = static_cast<Chord*>(m1[3]);
    Note* a = c->notes().front();
    Element* b = c;
    Element* d = c->stem();

    click(node(a));
    EXPECT_EQ(debugger->element(), a);
    EXPECT_EQ(debugger->windowTitle(), "Debugger: Note");
    EXPECT_EQ(tree()->currentItem(), node(a));
    EXPECT_TRUE(tree()->visualItemRect(node(a)).intersects(tree()->viewport()->rect()));
    EXPECT_NE(qobject_cast<ShowNoteWidget*>(shownView()), nullptr);
    // The first element shown has no predecessor, so it adds nothing to the history.
    EXPECT_FALSE(button("back")->isEnabled());

    // the note's parent link, then a jump of the chord view
    QTest::mouseClick(shownView()->findChild<QPushButton*>("parentButton"), Qt::LeftButton);
    EXPECT_EQ(debugger->element(), b);
    EXPECT_NE(qobject_cast<ChordDebug*>(shownView()), nullptr);
    // At this point the history is back = [a, b] with d shown. The steps below start from there.
    debugger->setElement(d);
    EXPECT_EQ(debugger->element(), d);

    // Each row gives the state after one press. The first back shows b with back = [a] and forward
    // = [d]; the second shows a with back empty and forward = [b, d]. The third changes nothing.
    // Forward then shows b again, leaving a behind it and d ahead, so both buttons are enabled.
    const struct {
        const char* press;
        Element* shown;
        bool back;
        bool forward;
    } steps[] = {
        { "back", b, true, true },
        { "back", a, false, true },
        { "back", a, false, true },  // nothing more to go back to
        { "forward", b, true, true },
    };
    for (const auto& st : steps) {
        QTest::mouseClick(button(st.press), Qt::LeftButton);
        EXPECT_EQ(debugger->element(), st.shown) << st.press;
        EXPECT_EQ(button("back")->isEnabled(), st.back) << st.press;
        EXPECT_EQ(button("forward")->isEnabled(), st.forward) << st.press;
        // Moving through the history also moves the tree's current item, so the tree and the view
        // agree after each step.
        EXPECT_EQ(tree()->currentItem(), node(st.shown)) << st.press;
    }
    // a new link from B empties the forward history
    debugger->setElement(c->notes().back());
    EXPECT_FALSE(button("forward")->isEnabled());
    EXPECT_EQ(debugger->forwardCount(), 0);
    // b was pushed on top of a by the new link, which makes two.
    EXPECT_EQ(debugger->backCount(), 2);

    // group and movement nodes change nothing
    Element* shown = debugger->element();
    click(top("Global"));
    click(top("Movements"));
    EXPECT_EQ(debugger->element(), shown);
    EXPECT_EQ(debugger->backCount(), 2);

    // an element of another score rebuilds the tree for it, without history
    MasterScore* other = load(restsScoreXml(), "other.cvcx");
    debugger->setElement(other->firstMeasure());
    EXPECT_EQ(debugger->score(), other);
    EXPECT_EQ(debugger->element(), other->firstMeasure());
    // The earlier entries belong to the first score. Carried over, the count would be 3 here
    // instead of 0.
    EXPECT_EQ(debugger->backCount(), 0);
    EXPECT_EQ(debugger->forwardCount(), 0);
    EXPECT_FALSE(button("back")->isEnabled());
    EXPECT_FALSE(button("forward")->isEnabled());
    EXPECT_NE(node(other->firstMeasure()), nullptr);
}

TEST_F(DebuggerWindow, EachTypeGetsAViewOfItsOwn)
{
    MasterScore* s = load(debugScoreXml());
    open(s);
    std::vector<MeasureBase*> frames;
    // Walks all measure bases, since frames stand between the measures and a walk over measures
    // alone would pass them by.
    for (MeasureBase* mb = s->first(); mb; mb = mb->next()) {
        if (mb->type() == ElementType::VBOX || mb->type() == ElementType::HBOX) {
            frames.push_back(mb);
        }
    }
    // One vertical and one horizontal frame are needed: two frames of the same type would share a
    // view and fail the comparison below.
    ASSERT_EQ(frames.size(), 2u);
    debugger->setElement(frames[0]);
    // The pointer is kept before the next element is shown, because shownView() gives only the
    // current view.
    QWidget* first = shownView();
    debugger->setElement(frames[1]);
    QWidget* second = shownView();
    EXPECT_NE(qobject_cast<BoxView*>(first), nullptr);
    EXPECT_NE(qobject_cast<BoxView*>(second), nullptr);
    EXPECT_NE(first, second) << "two frame types, two views";
    // a type without a view of its own gets the element view
    Chord* c = static_cast<Chord*>(chordRests(s, 1)[0]);
    debugger->setElement(c->stem());
    EXPECT_EQ(qobject_cast<ElementView*>(shownView()), nullptr) << "a stem has its own view";
    bool found = false;
    // next1() goes on across measure ends, so the search covers the whole score and stops at the
    // first tempo or fret diagram.
    for (Segment* seg = s->firstMeasure()->first(); seg && !found; seg = seg->next1()) {
        for (Element* e : seg->annotations()) {
            if (e->type() == ElementType::TEMPO || e->type() == ElementType::FRET_DIAGRAM) {
                debugger->setElement(e);
                EXPECT_NE(qobject_cast<ElementView*>(shownView()), nullptr) << e->name();
                found = true;
                break;
            }
        }
    }
    // If no such annotation was found, the check inside the loop never ran.
    EXPECT_TRUE(found);
}

TEST_F(DebuggerWindow, SelectResetAndLayoutActOnTheShownElement)
{
    MasterScore* s = load(chordsScoreXml());
    open(s);
    // without an element the buttons do nothing
    const int steps = s->undoStack()->count();
    for (const char* b : { "selectButton", "resetButton", "layoutButton", "back", "forward" }) {
        QTest::mouseClick(button(b), Qt::LeftButton);
    }
    EXPECT_EQ(s->undoStack()->count(), steps);
    EXPECT_TRUE(s->selection().elements().isEmpty());

    Chord* c = static_cast<Chord*>(chordRests(s, 1)[4]);
    // Something else is selected first, so the button has to replace the selection and not add to
    // it.
    s->select(c->notes().front());
    click(node(c));
    QTest::mouseClick(button("selectButton"), Qt::LeftButton);
    EXPECT_EQ(s->selection().elements(), QList<Element*>{ c });

    // The saved text from before the change also covers the placement, which is not compared
    // directly after the reset.
    const QByteArray before = savedText(s);
    // Both property changes lie between startCmd and endCmd and so form one undo step.
    s->startCmd();
    c->undoChangeProperty(Pid::OFFSET, QPointF(3.0, -1.5));
    c->undoChangeProperty(Pid::PLACEMENT, int(Placement::BELOW));
    s->endCmd();
    ASSERT_EQ(c->offset(), QPointF(3.0, -1.5));
    // Counted after the change, so the comparison below sees only what the reset adds: one step
    // although it takes back two properties.
    const int moved = s->undoStack()->count();
    QTest::mouseClick(button("resetButton"), Qt::LeftButton);
    EXPECT_EQ(c->offset(), QPointF());
    EXPECT_EQ(s->undoStack()->count(), moved + 1) << "one undo step";
    // A command left open by the button would still be active here and would take in later
    // changes.
    EXPECT_FALSE(s->undoStack()->active());
    EXPECT_EQ(savedText(s), before);
    s->undoStack()->undo(nullptr);
    s->update();
    EXPECT_EQ(c->offset(), QPointF(3.0, -1.5)) << "the reset taken back as a whole";

    const int count = s->undoStack()->count();
    // The element has to survive the reload, as the layout button acts on the shown element and
    // does nothing without one.
    debugger->reloadClicked();
    ASSERT_EQ(debugger->element(), c);
    QTest::mouseClick(button("layoutButton"), Qt::LeftButton);
    EXPECT_EQ(s->undoStack()->count(), count) << "no undo step";
    EXPECT_FALSE(s->undoStack()->active());
}

TEST_F(DebuggerWindow, ReloadShowsOnlyWhatTheNewTreeHolds)
{
    MasterScore* s = load(chordsScoreXml());
    open(s);
    // reload with nothing shown: a tree, no element
    QTest::mouseClick(button("reload"), Qt::LeftButton);
    EXPECT_NE(top("Page-1"), nullptr);
    EXPECT_EQ(debugger->element(), nullptr);

    // The pointers are fetched before anything is deleted, because the indices may shift once
    // chords are removed.
    std::vector<ChordRest*> m1 = chordRests(s, 1);
    Chord* kept = static_cast<Chord*>(m1[3]);
    Chord* gone = static_cast<Chord*>(m1[4]);
    Note* last = static_cast<Chord*>(m1[5])->notes().front();
    click(node(kept));
    click(node(gone->notes().front()));
    click(node(gone));
    click(node(last));
    // Four elements were clicked and the last is shown, so back holds kept, then the note of gone,
    // then gone.
    ASSERT_EQ(debugger->backCount(), 3);

    // the shown chord's beam partner removed by a command: the note stays shown
    s->startCmd();
    s->deleteItem(gone);
    s->endCmd();
    QTest::mouseClick(button("reload"), Qt::LeftButton);
    ASSERT_EQ(node(gone), nullptr) << "the tree no longer holds the chord";
    // Back passes over the chord and its note, which went with it
    QTest::mouseClick(button("back"), Qt::LeftButton);
    EXPECT_EQ(debugger->element(), kept);
    // The entries for gone and its note were dropped and kept was taken, so nothing is left behind
    // it. last is now the forward entry.
    EXPECT_FALSE(button("back")->isEnabled());
    // and a shown element removed by a command is not shown again
    s->startCmd();
    s->deleteItem(kept);
    s->endCmd();
    debugger->reloadClicked();
    EXPECT_EQ(debugger->element(), nullptr);
    // The chord view must let go of the element too, not just the dialog, or it would hold a
    // pointer to a removed chord.
    EXPECT_EQ(qobject_cast<ChordDebug*>(debugger->elementView(ElementType::CHORD))->shownElement(), nullptr);
    EXPECT_EQ(shownView(), debugger->findChild<QWidget*>("page"));
    // the note left forward is still there
    QTest::mouseClick(button("forward"), Qt::LeftButton);
    EXPECT_EQ(debugger->element(), last);
    // No element was shown before this step, so going forward had nothing to put on the back
    // history.
    EXPECT_FALSE(button("back")->isEnabled());
    EXPECT_FALSE(button("forward")->isEnabled());

    // a hidden dialog builds no tree and keeps its history
    click(node(last->chord()));
    debugger->hide();
    debugger->reloadClicked();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    // The click on the chord put last on the back history. That entry outlives the hidden reload
    // and is used after the tree is built again by show().
    EXPECT_EQ(debugger->backCount(), 1);
    debugger->show();
    EXPECT_NE(top("Page-1"), nullptr);
    QTest::mouseClick(button("back"), Qt::LeftButton);
    EXPECT_EQ(debugger->element(), last);
}

TEST_F(DebuggerWindow, ClosedScoreIsForgottenWithItsHistoryAndViews)
{
    MasterScore* s = load(chordsScoreXml());
    open(s);
    Chord* c = static_cast<Chord*>(chordRests(s, 1)[3]);
    click(node(c->notes().front()));
    click(node(c));
    click(node(c->stem()));
    QTest::mouseClick(button("back"), Qt::LeftButton);
    // The stem was left by going back, so forward holds the stem, the chord is shown and its note
    // is still in back. Closing the score has to clear all three places.
    ASSERT_EQ(debugger->forwardCount(), 1);

    // the score closes
    held.clear();
    // From here on s and c must not be used, and the test looks only at the dialog.
    _main = nullptr;
    debugger->reloadClicked();
    EXPECT_EQ(debugger->score(), nullptr);
    EXPECT_EQ(debugger->element(), nullptr);
    EXPECT_EQ(debugger->backCount(), 0);
    EXPECT_EQ(debugger->forwardCount(), 0);
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
    // Each of these three views showed an element in turn. Views that are not on top are checked
    // as well, since they too could keep a pointer into the closed score.
    for (ElementType t : { ElementType::NOTE, ElementType::CHORD, ElementType::STEM }) {
        ASSERT_NE(debugger->elementView(t), nullptr);
        EXPECT_EQ(debugger->elementView(t)->shownElement(), nullptr) << int(t);
    }
    // every button stays safe
    for (const char* b : { "back", "forward", "selectButton", "resetButton", "layoutButton", "reload" }) {
        QTest::mouseClick(button(b), Qt::LeftButton);
    }
    // Hiding and showing runs the path that builds the tree again, which must find no score to
    // build from.
    debugger->hide();
    debugger->show();
    EXPECT_EQ(tree()->topLevelItemCount(), 0);
}

TEST_F(DebuggerWindow, SplitterAndGeometryComeBackUnlessFactorySettings)
{
    debugger->show();
    QSplitter* split = debugger->findChild<QSplitter*>("split");
    split->setSizes({ 150, 600 });
    // The state is compared instead of the sizes given above, since a splitter spreads the sizes
    // over the width it has.
    const QByteArray state = split->saveState();
    debugger->writeSettings();
    {
        // A default QSettings reads from the folder set in SetUp, the same place writeSettings()
        // has just written to.
        QSettings settings;
        EXPECT_EQ(settings.value("Debugger/splitter").toByteArray(), state);
        EXPECT_FALSE(settings.value("Geometries/Debugger").toByteArray().isEmpty());
    }
    // A second dialog stands for the next program start: it gets the splitter state from the
    // settings alone.
    Debugger next;
    EXPECT_EQ(next.findChild<QSplitter*>("split")->saveState(), state);
    // The flag is global and is read while the dialog is constructed, so it is put back right
    // after that and does not reach other tests.
    const bool saved = useFactorySettings;
    useFactorySettings = true;
    Debugger factory;
    useFactorySettings = saved;
    // The stored state is still there, so a different one shows that the constructor ignored it.
    EXPECT_NE(factory.findChild<QSplitter*>("split")->saveState(), state);
}

}  // namespace tst_debuggerwindow
