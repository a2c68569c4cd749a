// The comparison dock in the real window: the score and version boxes as
// tabs, saves and the split window set them; comparing versions through
// temporary copies; the rows of both modes; the refresh after commands;
// activating a row; the difference's lifetime; the score list's notices;
// browsing, a change of language and the dock's name and state.

#include <gtest/gtest.h>

#include <algorithm>

#include <QAction>
#include <QApplication>
#include <QBrush>
#include <QComboBox>
#include <QFile>
#include <QFileDialog>
#include <QDir>
#include <QFileInfo>
#include <QGroupBox>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTest>
#include <QTranslator>

#include "notes/chord.h"
#include "comparison/rawscorediffmodel.h"
#include "comparison/scorecomparisontool.h"
#include "comparison/scorediffmodel.h"
#include "comparisondock.h"
#include "diff/elementdiff.h"
#include "diff/scorediff.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "modalscript.h"
#include "notes/note.h"
#include "notes/rest.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "text/stafftext.h"

namespace Cv {

// sets the text runs of a difference
struct ScoreDiffSteps {
    // Hands out the difference's own list rather than a copy, so assigning to the result replaces
    // the runs that a model built on that difference will show.
    static QList<TextDiff>& textDiffs(ScoreDiff& d) { return d._textDiffs; }
};

}  // namespace Cv

using namespace Cv;
using namespace CvTest;

namespace tst_scorecomparisontool {

// The fixture bears the same name as the dock's class. Inside this namespace the plain name means
// the fixture, so the dock's class has to be written Cv::ScoreComparisonTool, as the signal spy
// further down does.
class ScoreComparisonTool : public ComparisonDock
{
protected:
    // Takes the name without its suffix; it may carry a folder, as in "two/set/band". The result
    // is null when the score could not be opened, so callers assert on it before using it.
    MasterScore* openXml(const QString& name, const QString& xml)
    {
        MasterScore* s = openWritten(name + ".cvcx", xml);
        if (s) {
            // Opening moves the window on to the new score, so the view is fetched again. After a
            // failed opening it keeps its former value.
            view = window->currentScoreView();
        }
        return s;
    }
    // Two open scores picked in the score boxes, their current versions
    // compared.
    void compareOpen(const QString& first, const QString& second)
    {
        // The scores are picked before the versions, because picking a score fills the version box
        // beside it. The texts must match the rows exactly, so a changed score has to be named
        // with its star, "a*".
        choose(score1, first);
        choose(score2, second);
        choose(version1, "Current version");
        choose(version2, "Current version");
        click(compareButton);
        // A dropped or failed comparison leaves the bare title "Comparison", which this prefix
        // does not match. A failed ASSERT leaves just this helper: the calling test runs on.
        ASSERT_TRUE(title->title().startsWith("Comparison of")) << qPrintable(title->title());
    }
    // Finds the first row that starts with the prefix. Ending the prefix with the colon matters:
    // "Measure 5:" does not match a row of measure 50, while "Measure 5" would.
    int row(const QString& prefix) const
    {
        const QStringList texts = rows(intelligentView);
        for (int i = 0; i < texts.size(); ++i) {
            if (texts[i].startsWith(prefix)) {
                return i;
            }
        }
        // The failure is recorded with all the rows listed, and 0 is returned so that the caller
        // can go on with a usable number; the test fails in the end all the same.
        ADD_FAILURE() << qPrintable(prefix) << " in " << qPrintable(texts.join('\n'));
        return 0;
    }
    // Objects given to deleteLater() wait for a DeferredDelete event, which processEvents() need
    // not deliver inside a running test. Sending these events by hand, for all receivers, makes
    // the moment of deletion certain.
    static void flushDeletes() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
    // Reads the first view's tab bar, which serves as the reference for what the score boxes
    // should list.
    QStringList tabTexts() const
    {
        QStringList texts;
        for (int i = 0; i < window->scoreTab1()->count(); ++i) {
            texts.append(window->scoreTab1()->getTab()->tabText(i));
        }
        return texts;
    }
};

// Another tab made current, saves and the split window: which scores and
// versions the boxes offer and choose.
TEST_F(ScoreComparisonTool, TheBoxesFollowTheTabsTheSavesAndTheSplitWindow)
{
    // All three scores have the same content; what sets them apart here is which versions exist of
    // each.
    const QString xml = longScoreXml(LongScore());
    MasterScore* a = openXml("a", xml);
    // Saving is what gives a score a session start to go back to. b is opened but not saved, so it
    // has its file and no session start.
    ASSERT_TRUE(window->saveFile(a));
    MasterScore* b = openXml("b", xml);
    MasterScore* c = openXml("c", xml);
    ASSERT_TRUE(a && b && c);
    // Without its file, c has no last saved version to offer and is left with the score in memory.
    // This is done before the dock builds its lists.
    ASSERT_TRUE(QFile::remove(path("c.cvcx")));
    showDock();

    const QStringList all { "Current version", "Last saved version", "Session start" };
    struct Case {
        int tab;
        const char* score;
        QStringList versions;
        const char* version2;
    };
    // Version 2 takes the session start where there is one and the current version otherwise. The
    // first tab comes round again at the end, so that a's three entries must be rebuilt after c's
    // list of one.
    const std::vector<Case> cases {
        { 0, "a", all, "Session start" },
        { 1, "b", { "Current version", "Last saved version" }, "Current version" },
        { 2, "c", { "Current version" }, "Current version" },
        { 0, "a", all, "Session start" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.score);
        clickTab(window->scoreTab1(), k.tab);
        EXPECT_EQ(score1->currentText(), k.score);
        EXPECT_EQ(score2->currentText(), k.score);
        EXPECT_EQ(rows(version1), k.versions);
        EXPECT_EQ(rows(version2), k.versions);
        EXPECT_EQ(version1->currentText(), "Current version");
        EXPECT_EQ(version2->currentText(), k.version2);
        EXPECT_TRUE(compareButton->isEnabled());
    }

    // b saved: its lists gain the session start, which version 2 takes
    clickTab(window->scoreTab1(), 1);
    // b's tab is already current, so the lists have to change because of the save itself and not
    // because a tab was picked.
    ASSERT_TRUE(window->saveFile(b));
    EXPECT_EQ(rows(version1), all);
    EXPECT_EQ(version1->currentText(), "Current version");
    EXPECT_EQ(version2->currentText(), "Session start");

    // split: score 2 follows the second view's tabs, score 1 stays
    QAction* split = menuEntry("Documents Side by Side");
    ASSERT_NE(split, nullptr);
    split->trigger();
    QApplication::processEvents();
    ASSERT_TRUE(window->splitScreen());
    ASSERT_NE(window->scoreTab2(), nullptr);
    // Neither tab is b's, so score 2 cannot pass by keeping its old choice, and score 1 staying at
    // b shows that the two boxes are independent. Tab 0 is a, which does have a session start:
    // while split, version 2 still takes the current version.
    for (int tab : { 2, 0 }) {
        clickTab(window->scoreTab2(), tab);
        EXPECT_EQ(score2->currentText(), window->scores()[tab]->title());
        EXPECT_EQ(score1->currentText(), "b");
        EXPECT_EQ(version2->currentText(), "Current version") << "split: the score in memory";
    }
}

TEST_F(ScoreComparisonTool, CompareWaitsForTwoVersions)
{
    // The dock is shown before any score is open, so both version boxes start out empty.
    showDock();
    EXPECT_EQ(version1->count(), 0);
    EXPECT_EQ(version2->count(), 0);
    EXPECT_FALSE(compareButton->isEnabled());
    // a score opened meanwhile is offered in both boxes
    ASSERT_NE(openXml("a", longScoreXml(LongScore())), nullptr);
    choose(score1, "a");
    EXPECT_EQ(version1->currentText(), "Current version");
    // One side alone is not enough: the button waits until the second box has a version as well.
    EXPECT_FALSE(compareButton->isEnabled());
    choose(score2, "a");
    EXPECT_EQ(version2->currentText(), "Current version");
    EXPECT_TRUE(compareButton->isEnabled());
}

// The session start's copy: read-only, in a tab of its own, gone from the
// disk; a version that cannot be copied compares nothing.
TEST_F(ScoreComparisonTool, ComparingVersionsOpensCopiesAndAFailedCopyComparesNothing)
{
    MasterScore* a = openXml("a", longScoreXml(LongScore()));
    ASSERT_NE(a, nullptr);
    // The save creates the session start that is compared below.
    ASSERT_TRUE(window->saveFile(a));
    // The change made after the save is what the comparison has to find: the composer goes from
    // empty to "someone". It also puts the star on a's tab, so the boxes call the score "a*" from
    // here on.
    makeDirty(a);
    showDock();
    MasterScore* copy = compareSessionStart();
    ASSERT_NE(copy, nullptr);
    // named by the version, without the random part of the copy's name
    EXPECT_EQ(copy->title(), "[Session start] a");
    EXPECT_EQ(copy->fileInfo().suffix(), "cvcx") << "the backup's comma dropped";
    // The copy still knows its path, but the file there has been removed: the open score lives in
    // memory alone.
    EXPECT_FALSE(QFileInfo::exists(copy->fileInfo().filePath()));
    ASSERT_TRUE(window->splitScreen());
    EXPECT_EQ(view1()->score(), copy);
    EXPECT_EQ(view2()->score(), a);
    // The group title is built from the scores' titles, so it says "a" where the box, built from
    // the tab texts, says "a*".
    EXPECT_EQ(title->title(), QString("Comparison of \"%1\" and \"a\"").arg(copy->title())) << qPrintable(title->title());
    // The session start is the first score and a the second, so the row reads from the old value
    // to the new one.
    EXPECT_EQ(rows(intelligentView), QStringList { "Score: composer changed from  to someone" });
    // the boxes followed the views; the copy offers only itself
    EXPECT_EQ(score1->currentText(), window->scoreTab1()->getTab()->tabText(1));
    // The copy's file is gone and it was not saved in this session, so neither of the other two
    // versions exists for it.
    EXPECT_EQ(rows(version1), QStringList { "Current version" });
    EXPECT_EQ(score2->currentText(), "a*");

    // a's saved file gone after listing: its copy fails, the comparison is dropped
    choose(score1, "a*");
    choose(version1, "Last saved version");
    // The file goes after the version was listed and chosen, so the failure can come up only when
    // the copy is made.
    ASSERT_TRUE(QFile::remove(path("a.cvcx")));
    // A QPointer turns null when its object is deleted, which lets the test watch the old model go
    // without touching freed memory.
    QPointer<QAbstractItemModel> before = intelligentView->model();
    click(compareButton);
    EXPECT_EQ(title->title(), "Comparison");
    // The two are a and the session start's copy from the first comparison.
    EXPECT_EQ(window->scores().size(), 2) << "nothing opened";
    flushDeletes();
    EXPECT_TRUE(before.isNull());
    EXPECT_EQ(intelligentView->model(), nullptr);
}

// a has a staff text in measure 10; b has measure 5's first chord an
// octave higher and a staff text in measure 20.
TEST_F(ScoreComparisonTool, RowsOfBothModes)
{
    const QString xml = longScoreXml(LongScore());
    MasterScore* a = openXml("a", withMeasure(xml, 10, [](const QString& l) { return addStaffText(l, "dolce"); }));
    MasterScore* b = openXml("b", withMeasure(withMeasure(xml, 5, raiseFirstChord), 20,
                                              [](const QString& l) { return addStaffText(l, "cantabile"); }));
    ASSERT_TRUE(a && b);
    // Measure 5 is unchanged in a, so this is the pitch before the change; in b the same note lies
    // 12 semitones higher. With a pitch of 60 the row would read "from 60 to 72".
    const int from = firstNote(a, 5)->pitch();
    showDock();
    compareOpen("a", "b");

    // intelligent: the item report's lines
    const QStringList items = rows(intelligentView);
    ASSERT_EQ(items.size(), 3) << qPrintable(items.join('\n'));
    EXPECT_EQ(items[0], QString("Measure 5: Note: property pitch changed from %1 to %2").arg(from).arg(from + 12));
    EXPECT_TRUE(items[1].startsWith("Measure 10: ") && items[1].endsWith("removed element Staff Text"))
        << qPrintable(items[1]);
    EXPECT_TRUE(items[2].startsWith("Measure 20: ") && items[2].endsWith("inserted element Staff Text"))
        << qPrintable(items[2]);
    // A difference computed afresh from the same two scores must report the same lines in the same
    // order, one row for each line that is not empty.
    EXPECT_EQ(items, ScoreDiff(a, b).userDiff().split('\n', Qt::SkipEmptyParts));
    // Kept to prove below that changing the mode does not build a second model. Were the model
    // deleted meanwhile, this would be null instead of dangling.
    QPointer<QAbstractItemModel> intelligentModel = intelligentView->model();
    EXPECT_EQ(rawView->model(), nullptr) << "the raw model waits for its mode";

    // raw: the old pitch's line red, the new one's green, the removed text
    // red, the inserted one green, no equal run
    click(rawButton);
    ASSERT_TRUE(rawView->isVisible());
    QAbstractItemModel* raw = rawView->model();
    ASSERT_NE(raw, nullptr);
    struct Row {
        QString contains;
        QVariant background;
    };
    // The rows follow the order of the score: the changed pitch in measure 5 gives two rows, the
    // old line and the new one, then come measure 10 and measure 20.
    const std::vector<Row> expected {
        { QString("<pitch>%1</pitch>").arg(from), QBrush(Qt::red) },
        { QString("<pitch>%1</pitch>").arg(from + 12), QBrush(Qt::green) },
        { "dolce", QBrush(Qt::red) },
        { "cantabile", QBrush(Qt::green) },
    };
    ASSERT_EQ(raw->rowCount(), int(expected.size()));
    for (int i = 0; i < raw->rowCount(); ++i) {
        SCOPED_TRACE(i);
        const QString text = raw->index(i, 0).data().toString();
        EXPECT_TRUE(text.contains(expected[size_t(i)].contains)) << qPrintable(text);
        // The text of a run must not carry the "<" and ">" marks that a textual diff puts before
        // its lines. Looking for them after a line break keeps the XML's own brackets inside a
        // line from counting.
        EXPECT_FALSE(text.contains("\n<") || text.contains("\n>")) << "no line prefixes";
        EXPECT_EQ(raw->index(i, 0).data(Qt::BackgroundRole), expected[size_t(i)].background);
    }
    // With four rows, index 4 is one past the end and must give an empty value.
    EXPECT_EQ(raw->index(4, 0).data(), QVariant());

    // back and forth: the same difference and models
    click(intelligentButton);
    EXPECT_TRUE(intelligentView->isVisible());
    EXPECT_EQ(intelligentView->model(), intelligentModel.data());
    EXPECT_EQ(rows(intelligentView), items);
    click(rawButton);
    EXPECT_EQ(rawView->model(), raw);
    EXPECT_TRUE(title->title().startsWith("Comparison of \"a\""));
}

// Runs of every kind, a replaced one among them, as the raw rows show
// them with and without the equal runs.
TEST_F(ScoreComparisonTool, RawRowsOfEveryKindOfRun)
{
    const QString xml = longScoreXml(LongScore());
    // Both files hold the same XML; the runs to be shown are put in by hand below, so the test
    // does not depend on what the text comparison would produce.
    ScoreDiff diff(readWritten("a.cvcx", xml), readWritten("b.cvcx", xml), true);
    // Side 0 is the old text and side 1 the new one. Each run covers a single line, with the same
    // number on both sides.
    auto run = [](DiffType t, const QString& old, const QString& now, int line) {
        TextDiff d;
        d.type = t;
        d.text[0] = old;
        d.text[1] = now;
        d.start[0] = d.start[1] = line;
        d.end[0] = d.end[1] = line;
        return d;
    };
    // Equal runs stand at both ends, so leaving them out has to work for the first and the last
    // run too.
    ScoreDiffSteps::textDiffs(diff) = {
        run(EQUAL, "same\n", "same\n", 1),  run(DELETE, "gone\n", QString(), 2),
        run(REPLACE, "was\n", "now\n", 3), run(INSERT, QString(), "added\n", 4),
        run(EQUAL, "last\n", "last\n", 5),
    };
    struct Row {
        const char* text;
        QVariant background;
    };
    struct Case {
        bool skipEqual;
        std::vector<Row> rows;
    };
    // A replaced run gives two rows, the old text and then the new, neither coloured. The five
    // runs therefore make six rows, and four once the two equal runs are skipped.
    const std::vector<Case> cases {
        { true, { { "gone", QBrush(Qt::red) }, { "was", QVariant() }, { "now", QVariant() },
                  { "added", QBrush(Qt::green) } } },
        { false, { { "same", QVariant() }, { "gone", QBrush(Qt::red) }, { "was", QVariant() }, { "now", QVariant() },
                   { "added", QBrush(Qt::green) }, { "last", QVariant() } } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.skipEqual);
        RawScoreDiffModel model(&diff, k.skipEqual);
        ASSERT_EQ(model.rowCount(), int(k.rows.size()));
        for (int i = 0; i < model.rowCount(); ++i) {
            SCOPED_TRACE(i);
            const QString text = model.index(i, 0).data().toString();
            // A row's text begins with a line of its own, and the run's text follows on the
            // second, hence value(1). Out of range, value() gives an empty string, so a row
            // without that line fails the comparison instead of crashing.
            EXPECT_EQ(text.split('\n').value(1), k.rows[size_t(i)].text) << qPrintable(text);
            EXPECT_EQ(model.index(i, 0).data(Qt::BackgroundRole), k.rows[size_t(i)].background);
            EXPECT_EQ(model.index(i, 0).data(Qt::ToolTipRole), QVariant());
        }
        EXPECT_EQ(model.index(model.rowCount(), 0).data(), QVariant());
        // The model is a flat list: a row has no children.
        EXPECT_EQ(model.rowCount(model.index(0, 0)), 0);
    }
}

TEST_F(ScoreComparisonTool, CommandsOfComparedScoresRefreshWhileTheDockIsShown)
{
    const QString xml = longScoreXml(LongScore());
    MasterScore* a = openXml("a", xml);
    MasterScore* b = openXml("b", xml);
    MasterScore* c = openXml("c", xml);
    ASSERT_TRUE(a && b && c);
    showDock();
    activate();
    compareOpen("a", "b");
    ASSERT_EQ(view2()->score(), b);
    // The scores are equal at first, so each row seen later comes from an edit made in the steps
    // below.
    ASSERT_EQ(rows(intelligentView).size(), 0);
    // The spy is made after the first comparison, so its count starts at zero and holds
    // recomputations alone.
    QSignalSpy recomputed(dock, &Cv::ScoreComparisonTool::diffAboutToBeUpdated);
    // natural notes a step up in the scale: no accidental, one item each
    auto raise = [this](Score* s, ScoreView* v, int m, int b) {
        focus(v);
        Note* n = chord(m, b, 0, s)->upNote();
        const int from = n->pitch();
        s->select(n, SelectType::SINGLE, 0);
        type(v, Qt::Key_Up, Qt::AltModifier | Qt::ShiftModifier);
        ASSERT_GT(n->pitch(), from) << "the keys reach either view of the split window";
        ASSERT_EQ(n->accidental(), nullptr);
    };

    struct Step {
        const char* what;
        std::function<void()> act;
        int recomputations;
        int rows;
    };
    // The counts add up over the steps, since the spy is not cleared. The edit made while the dock
    // is hidden leaves the count at 1; showing the dock makes up for it once, giving 2
    // recomputations and the rows of both edits. Showing it again with nothing changed, or editing
    // c, adds none.
    const std::vector<Step> steps {
        { "an edit of b", [&] { raise(b, view2(), 5, 1); }, 1, 1 },
        // closing the tool takes the split back: b, the score the window
        // worked on, is left in the one view
        { "an edit of b, the dock hidden", [&] {
              toggleDock();
              ASSERT_FALSE(window->splitScreen());
              ASSERT_EQ(view1()->score(), b);
              raise(b, view1(), 6, 3);
          }, 1, 1 },
        { "the dock shown again", [&] { toggleDock(); }, 2, 2 },
        { "hidden and shown without an edit", [&] { toggleDock(); toggleDock(); }, 2, 2 },
        { "an edit of a third score", [&] {
              clickTab(window->scoreTab1(), 2);
              raise(c, view1(), 7, 0);
          }, 2, 2 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(s.what);
        s.act();
        EXPECT_EQ(recomputed.count(), s.recomputations);
        // The rows are compared while the dock is shown. In the hidden step they may lag behind
        // the score, so there the count alone is checked.
        if (dock->isVisible()) {
            EXPECT_EQ(rows(intelligentView).size(), s.rows);
        }
    }
}

// a against b: measure 5's first chord an octave higher, measure 30's a
// rest, a staff text in measure 35 of b only.
TEST_F(ScoreComparisonTool, ActivatingARowSelectsAndShowsItsElements)
{
    const QString xml = longScoreXml(LongScore());
    MasterScore* a = openXml("a", xml);
    MasterScore* b = openXml("b", withMeasure(withMeasure(withMeasure(xml, 5, raiseFirstChord), 30, firstChordToRest),
                                              35, [](const QString& l) { return addStaffText(l, "dolce"); }));
    ASSERT_TRUE(a && b);
    showDock();
    compareOpen("a", "b");
    ASSERT_EQ(rows(intelligentView).size(), 3) << qPrintable(rows(intelligentView).join('\n'));
    StaffText* text = nullptr;
    // A staff text hangs on the segment at the start of its measure, not on a chord, so it is
    // looked for among that segment's annotations.
    for (Element* e : measure(35, b)->first(SegmentType::ChordRest)->annotations()) {
        text = e->type() == ElementType::STAFF_TEXT ? static_cast<StaffText*>(e) : text;
    }
    ASSERT_NE(text, nullptr);

    enum Selected { NOTHING, SINGLE, RANGE };
    struct Side {
        Selected selected;
        Element* element;  // selected, or shown
    };
    // What each score should have selected after the row was activated. With NOTHING the element
    // is still needed: it is the one that must come into view.
    struct Case {
        const char* row;
        Side first;
        Side second;
    };
    // The three rows cover the three outcomes. A changed note is selected singly on both sides; a
    // chord against a rest selects a range on both; a text that only b has is selected there,
    // while a loses its selection and shows measure 35.
    const std::vector<Case> cases {
        { "Measure 5:", { SINGLE, firstNote(a, 5) }, { SINGLE, firstNote(b, 5) } },
        { "Measure 30:", { RANGE, cr(30, 0, 0, a) }, { RANGE, cr(30, 0, 0, b) } },
        { "Measure 35:", { NOTHING, measure(35, a) }, { SINGLE, text } },
    };
    // Confirms that measure 30 of b really begins with a rest; otherwise the range case would
    // compare two chords.
    ASSERT_EQ(cases[1].second.element->type(), ElementType::REST);
    // Enter on the row, and a single click on it
    for (bool byClick : { false, true })
    for (const Case& k : cases) {
        SCOPED_TRACE(k.row);
        SCOPED_TRACE(byClick ? "clicked" : "Enter");
        // Each round starts from the same state: scrolled to the beginning, with a note of measure
        // 1 selected. A selection or position left over from the round before could otherwise pass
        // for the right one.
        for (ScoreView* v : { view1(), view2() }) {
            v->setOffset(10.0, 10.0);
            v->score()->select(firstNote(v->score(), 1), SelectType::SINGLE, 0);
        }
        if (byClick) {
            clickRow(row(k.row));
        } else {
            activateRow(row(k.row));
        }
        const Side* sides[2] = { &k.first, &k.second };
        for (int i = 0; i < 2; ++i) {
            SCOPED_TRACE(i ? "second score" : "first score");
            const Side& side = *sides[i];
            ScoreView* v = i ? view2() : view1();
            const Selection& sel = v->score()->selection();
            switch (side.selected) {
            case NOTHING:
                EXPECT_TRUE(sel.isNone());
                break;
            case SINGLE:
                EXPECT_TRUE(sel.isSingle());
                EXPECT_EQ(sel.element(), side.element);
                break;
            case RANGE:
                EXPECT_TRUE(sel.isRange());
                ASSERT_NE(sel.startSegment(), nullptr);
                // The range is checked by its start alone: both sides begin at the tick of the
                // chord or rest in measure 30.
                EXPECT_EQ(sel.startSegment()->tick(), side.element->tick());
                break;
            }
            // a chord's own box is empty: its position then
            const QRectF box = side.element->canvasBoundingRect();
            // QRectF::intersects() is false for a null rectangle, so an element without a box of
            // its own is tested by whether its position lies in the visible part.
            EXPECT_TRUE(box.isEmpty() ? visible(v).contains(side.element->canvasPos()) : visible(v).intersects(box));
        }
    }

    // unsplit: b is in no visible view and only loses its selection
    QAction* split = menuEntry("Documents Side by Side");
    ASSERT_NE(split, nullptr);
    split->trigger();
    QApplication::processEvents();
    ASSERT_FALSE(window->splitScreen());
    ASSERT_EQ(view1()->score(), a);
    // b gets a selection first, so that its being cleared can be seen.
    b->select(firstNote(b, 1), SelectType::SINGLE, 0);
    activateRow(row("Measure 5:"));
    EXPECT_EQ(a->selection().element(), firstNote(a, 5));
    EXPECT_TRUE(b->selection().isNone());
}

// A measure only b has: its place in a is outside any element, so a's view
// goes to the element before it, the last measure, and selects nothing.
TEST_F(ScoreComparisonTool, AnElementWithoutPlaceInTheFirstScoreShowsTheElementBefore)
{
    LongScore longer;
    // The default score ends at measure 40, so measure 41 exists in b alone.
    longer.measures = 41;
    MasterScore* a = openXml("a", longScoreXml(LongScore()));
    MasterScore* b = openXml("b", longScoreXml(longer));
    ASSERT_TRUE(a && b);
    showDock();
    compareOpen("a", "b");
    const int r = row("Score: inserted element Measure");
    // diffItem() is cast here without a check at run time; the assertion on the item type comes
    // before any of the element fields are read.
    const auto item = static_cast<const ElementDiff*>(
        static_cast<ScoreDiffModel*>(intelligentView->model())->diffItem(intelligentView->model()->index(r, 0)));
    ASSERT_EQ(item->itemType(), ItemType::ELEMENT) << qPrintable(rows(intelligentView).join('\n'));
    // Index 0 is the first score and 1 the second. These assertions pin down the case under test:
    // a has no such element and no element around its place, which leaves the one before as
    // something to show.
    ASSERT_EQ(item->el[0], nullptr);
    ASSERT_TRUE(item->el[1]);
    ASSERT_FALSE(item->ctx[0] && item->ctx[0]->isElement()) << "no element holds the new measure's place";
    ASSERT_TRUE(item->before[0] && item->before[0]->isElement());
    const auto before = static_cast<const Element*>(item->before[0]);
    for (ScoreView* v : { view1(), view2() }) {
        v->setOffset(10.0, 10.0);
        v->score()->select(firstNote(v->score(), 1), SelectType::SINGLE, 0);
    }
    // The last measure must be out of view beforehand, or seeing it afterwards would prove
    // nothing.
    ASSERT_FALSE(visible(view1()).intersects(before->canvasBoundingRect()));
    activateRow(r);
    EXPECT_TRUE(a->selection().isNone());
    EXPECT_TRUE(visible(view1()).intersects(before->canvasBoundingRect()));
    EXPECT_EQ(before->findMeasure(), measure(40, a));
    EXPECT_FALSE(b->selection().isNone());
    EXPECT_TRUE(visible(view2()).intersects(measure(41, b)->canvasBoundingRect()));
}

// Closing a compared score, or comparing again, drops the difference; the
// models forget it at once, before they go.
TEST_F(ScoreComparisonTool, TheDifferenceGoesWithItsScoresAndTheNextComparison)
{
    const QString xml = longScoreXml(LongScore());
    MasterScore* a = openXml("a", xml);
    ASSERT_NE(openXml("b", withMeasure(xml, 5, raiseFirstChord)), nullptr);
    ASSERT_NE(openXml("c", withMeasure(xml, 6, raiseFirstChord)), nullptr);
    ASSERT_NE(a, nullptr);
    showDock();

    struct Case {
        const char* what;
        std::function<void()> drop;
        QString title;
    };
    const std::vector<Case> cases {
        { "b closed", [&] { window->removeTab(window->scores().indexOf(view2()->score()->masterScore())); },
          "Comparison" },
        { "a compared with c", [&] { compareOpen("a", "c"); }, "Comparison of \"a\" and \"c\"" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        compareOpen("a", "b");
        // The raw model is built when its mode is first shown, so the test visits that mode to
        // have both models at hand.
        click(rawButton);
        QPointer<QAbstractItemModel> raw = rawView->model();
        click(intelligentButton);
        QPointer<QAbstractItemModel> items = intelligentView->model();
        ASSERT_TRUE(raw && items);
        ASSERT_EQ(items->rowCount(), 1);
        // The raw list is the one in view while the difference is dropped, so the repaint below
        // has to draw it.
        click(rawButton);
        k.drop();
        EXPECT_EQ(title->title(), k.title);
        // not deleted yet, and empty
        ASSERT_FALSE(raw.isNull());
        ASSERT_FALSE(items.isNull());
        EXPECT_EQ(raw->rowCount(), 0);
        EXPECT_EQ(items->rowCount(), 0);
        EXPECT_EQ(items->index(0, 0).data(), QVariant());
        // Paints once while the emptied models still exist, and again below after their deletion;
        // neither may touch the dropped difference.
        dock->repaint();
        flushDeletes();
        EXPECT_TRUE(raw.isNull());
        EXPECT_TRUE(items.isNull());
        dock->repaint();
        if (k.title == "Comparison") {
            EXPECT_EQ(rawView->model(), nullptr);
            // b was closed in this case and the next one begins by comparing a with b, so it is
            // opened again. It now comes last, after c.
            ASSERT_NE(openXml("b", withMeasure(xml, 5, raiseFirstChord)), nullptr);
        }
    }
    // the first comparison's b closed: the second stays
    ASSERT_GE(score1->findText("b"), 0);
    window->removeTab(score1->findText("b"));
    EXPECT_EQ(title->title(), "Comparison of \"a\" and \"c\"");
    ASSERT_NE(rawView->model(), nullptr);
    EXPECT_GT(rawView->model()->rowCount(), 0);
}

// The closed score's row now shows the next score: the boxes offer that
// one, not the closed score.
TEST_F(ScoreComparisonTool, AClosedScoreLeavesItsBoxes)
{
    const QString xml = longScoreXml(LongScore());
    ASSERT_NE(openXml("a", xml), nullptr);
    ASSERT_NE(openXml("b", withMeasure(xml, 5, raiseFirstChord)), nullptr);
    MasterScore* c = openXml("c", withMeasure(xml, 6, raiseFirstChord));
    ASSERT_NE(c, nullptr);
    showDock();
    compareOpen("a", "b");
    // b is row 1 now, and after its removal c is row 1. The index stays the same, so the box
    // cannot learn of the change from the index alone.
    ASSERT_EQ(score2->currentIndex(), 1);
    window->removeTab(1);
    ASSERT_EQ(view2()->score(), c);
    EXPECT_EQ(score2->currentText(), "c");
    EXPECT_EQ(rows(version2), QStringList({ "Current version", "Last saved version" }));
    click(compareButton);
    EXPECT_EQ(title->title(), "Comparison of \"a\" and \"c\"");
    // No box was touched after the closing. The single row is c's raised chord in measure 6, the
    // only place where it differs from a.
    EXPECT_EQ(rows(intelligentView).size(), 1);
}

// Files of one name in other folders: each tab and row carries as much of
// its folder as tells it from the others, and loses it when the others close.
TEST_F(ScoreComparisonTool, FilesOfOneNameInOtherFoldersAreToldApart)
{
    const QString xml = longScoreXml(LongScore());
    for (const char* folder : { "one", "two/set", "three/set" }) {
        ASSERT_TRUE(QDir(path(".")).mkpath(folder));
    }
    MasterScore* one = openXml("one/band", xml);
    MasterScore* two = openXml("two/set/band", withMeasure(xml, 5, raiseFirstChord));
    MasterScore* three = openXml("three/set/band", withMeasure(xml, 6, raiseFirstChord));
    ASSERT_TRUE(one && two && three);
    ASSERT_NE(openXml("solo", xml), nullptr);
    showDock();
    // "one" is enough for the first file, but the other two both lie in a folder called "set", so
    // these need the folder above as well. "solo" shares its name with no other and stays plain.
    ASSERT_EQ(tabTexts(), QStringList({ "band (one)", "band (two/set)", "band (three/set)", "solo" }));
    EXPECT_EQ(rows(score1), tabTexts());
    EXPECT_EQ(rows(score2), rows(score1));

    // the boxes pick each by its row: the right files are compared
    compareOpen("band (one)", "band (two/set)");
    EXPECT_EQ(view1()->score(), one);
    EXPECT_EQ(view2()->score(), two);
    const int from = firstNote(one, 5)->pitch();
    EXPECT_EQ(rows(intelligentView),
              QStringList { QString("Measure 5: Note: property pitch changed from %1 to %2").arg(from).arg(from + 12) });

    // one closed: what is left of the name needs less, and its row is told of
    QSignalSpy changed(score1->model(), &QAbstractItemModel::dataChanged);
    struct Case {
        MasterScore* closed;
        QStringList left;
    };
    // With three closed, "one" and "set" already tell the remaining two apart, so "two/set"
    // shrinks to "set". With one closed too, a single "band" is left and needs no folder.
    const std::vector<Case> cases {
        { three, { "band (one)", "band (set)", "solo" } },
        { one, { "band", "solo" } },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(qPrintable(k.left.join('|')));
        changed.clear();
        window->removeTab(window->scores().indexOf(k.closed));
        QApplication::processEvents();
        EXPECT_EQ(rows(score1), k.left);
        const int left = window->scores().indexOf(two);
        // A notice covers the rows from its first index to its last, so the row counts as told
        // when it lies in between; a wider range is accepted as well.
        const bool told = std::any_of(changed.cbegin(), changed.cend(), [left](const QList<QVariant>& args) {
            return args[0].value<QModelIndex>().row() <= left && args[1].value<QModelIndex>().row() >= left;
        });
        EXPECT_TRUE(told);
    }
}

// Which rows each change of the tabs tells of; never an inserted or a
// removed row.
TEST_F(ScoreComparisonTool, TheScoreListTellsOfChangedRowsOnly)
{
    const QString xml = longScoreXml(LongScore());
    ASSERT_NE(openXml("a", xml), nullptr);
    ASSERT_NE(openXml("b", xml), nullptr);
    showDock();
    QAbstractItemModel* list = score1->model();
    // Both boxes share one model, so watching it once covers the two of them.
    ASSERT_EQ(score2->model(), list);
    QSignalSpy changed(list, &QAbstractItemModel::dataChanged);
    QSignalSpy inserted(list, &QAbstractItemModel::rowsInserted);
    QSignalSpy removed(list, &QAbstractItemModel::rowsRemoved);
    QSignalSpy reset(list, &QAbstractItemModel::modelReset);
    // the window renames tabs of its own accord too: each such notice is one row
    QSignalSpy renamed(window->scoreTab1(), &ScoreTab::tabRenamed);

    using Range = std::pair<int, int>;
    struct Case {
        const char* what;
        std::function<void()> act;
        std::vector<Range> ranges;
    };
    // Each range is the first and last row told of. Moving a from 0 to 2 turns a, b, c into b, c,
    // a and changes all three rows. Closing b at row 0 then shifts the two that are left, rows 0
    // and 1. Closing the last tab shifts nothing.
    const std::vector<Case> cases {
        { "c opened", [&] { openXml("c", xml); }, { { 2, 2 } } },
        { "a moved to the end", [&] { window->scoreTab1()->getTab()->moveTab(0, 2); }, { { 0, 2 } } },
        { "c renamed", [&] {
              // After the move the order is b, c, a, so index 1 is c.
              MasterScore* c = window->scores()[1];
              makeDirty(c);
              window->dirtyChanged(c);
              ASSERT_FALSE(renamed.isEmpty());
              for (const QList<QVariant>& args : renamed) {
                  EXPECT_EQ(args[0].toInt(), 1);
              }
          }, {} },
        { "b closed", [&] { window->removeTab(0); }, { { 0, 1 } } },
        { "the last closed", [&] { window->removeTab(1); }, {} },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        changed.clear();
        renamed.clear();
        k.act();
        QApplication::processEvents();
        std::vector<Range> seen;
        for (const QList<QVariant>& args : changed) {
            seen.emplace_back(args[0].value<QModelIndex>().row(), args[1].value<QModelIndex>().row());
            EXPECT_EQ(args[2].value<QVector<int>>(), QVector<int> { Qt::DisplayRole });
        }
        // Renames come on top of the fixed ranges: a notice for tab 1 adds the range 1 to 1. The
        // renaming case itself lists no range, since all of its notices are expected by this way.
        std::vector<Range> expected = k.ranges;
        for (const QList<QVariant>& args : renamed) {
            expected.emplace_back(args[0].toInt(), args[0].toInt());
        }
        // Sorting both sides leaves the order of the notices open, while a missing, doubled or
        // extra one still makes the lists unequal.
        std::sort(seen.begin(), seen.end());
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(seen, expected);
        QStringList shown;
        for (int i = 0; i < list->rowCount(); ++i) {
            shown.append(list->index(i, 0).data().toString());
        }
        EXPECT_EQ(shown, tabTexts());
    }
    // These three spies are not cleared between the cases, so they cover opening, moving and
    // closing together.
    EXPECT_EQ(inserted.count(), 0);
    EXPECT_EQ(removed.count(), 0);
    EXPECT_EQ(reset.count(), 0);
}

TEST_F(ScoreComparisonTool, BrowseOpensAFileInBothViews)
{
    ASSERT_NE(openXml("a", longScoreXml(LongScore())), nullptr);
    const QString b = writeScore("b.cvcx");
    showDock();
    QFileDialog* seen = nullptr;
    // The script has to be in place before the click, because the file dialog is opened and
    // answered within it.
    ModalScript script({ chooseFiles({ b }, &seen) });
    click(browseButton);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(script.unexpected(), 0);
    ASSERT_NE(seen, nullptr);
    EXPECT_EQ(seen->windowTitle(), "Load Score");
    ASSERT_EQ(window->scores().size(), 2);
    MasterScore* opened = window->scores()[1];
    // Canonical paths are compared, so that a link or a relative part in the path to the test's
    // folder makes no difference.
    EXPECT_EQ(opened->fileInfo().canonicalFilePath(), QFileInfo(b).canonicalFilePath());
    ASSERT_TRUE(window->splitScreen());
    EXPECT_EQ(view1()->score(), opened);
    EXPECT_EQ(view2()->score(), opened);
    EXPECT_EQ(score1->currentText(), "b");
    EXPECT_EQ(score2->currentText(), "b");
}

// Gives the form's context German words.
class GermanComparison : public QTranslator
{
public:
    // A null string means "no translation here", and Qt then falls back to the source text. Every
    // other context and text is left alone in this way.
    QString translate(const char* context, const char* source, const char* = nullptr, int = -1) const override
    {
        if (QString(context) != "ScoreComparisonTool") {
            return QString();
        }
        const QString s(source);
        if (s == "Compare") {
            return "Vergleichen";
        }
        if (s == "Comparison") {
            return "Vergleich";
        }
        if (s == "Score Comparison Tool") {
            return "Partiturvergleich";
        }
        return QString();
    }
    // A translator that has loaded no file reports itself as empty, and Qt does not install an
    // empty one; without this override the words above would not be used.
    bool isEmpty() const override { return false; }
};

TEST_F(ScoreComparisonTool, ALanguageChangeRetranslatesTheFormAndTheTitle)
{
    const QString xml = longScoreXml(LongScore());
    ASSERT_NE(openXml("a", xml), nullptr);
    ASSERT_NE(openXml("b", withMeasure(xml, 5, raiseFirstChord)), nullptr);
    showDock();
    compareOpen("a", "b");
    GermanComparison german;
    QCoreApplication::installTranslator(&german);
    // Installing a translator posts a language change event, and the widgets take up their new
    // texts when it is processed.
    QApplication::processEvents();
    EXPECT_EQ(compareButton->text(), "Vergleichen");
    EXPECT_EQ(dock->windowTitle(), "Partiturvergleich");
    // Retranslating puts back the bare word, although the title named the two scores before.
    EXPECT_EQ(title->title(), "Vergleich");
    EXPECT_EQ(browseButton->text(), "Browse") << "untranslated texts stay";
    // The translator is a local object, so it is taken out again before the test ends.
    QCoreApplication::removeTranslator(&german);
    QApplication::processEvents();
    EXPECT_EQ(compareButton->text(), "Compare");
    EXPECT_EQ(title->title(), "Comparison");
}

TEST_F(ScoreComparisonTool, TheDockIsNamedDockedAtTheBottomAndKeptInTheWindowState)
{
    // QMainWindow saves and restores its docks by object name, so the round trip below depends on
    // this one.
    EXPECT_EQ(dock->objectName(), "ScoreComparisonTool");
    EXPECT_EQ(window->dockWidgetArea(dock), Qt::BottomDockWidgetArea);
    EXPECT_EQ(dock->windowTitle(), "Score Comparison Tool");
    QAction* entry = menuEntry("Score Comparison Tool");
    ASSERT_NE(entry, nullptr);
    EXPECT_FALSE(entry->isChecked());
    showDock();
    EXPECT_TRUE(entry->isChecked());
    // The state is taken while the dock is shown and restored after it was hidden, so the dock and
    // its menu entry must both come back.
    const QByteArray shown = window->saveState();
    toggleDock();
    EXPECT_FALSE(dock->isVisible());
    EXPECT_FALSE(entry->isChecked());
    ASSERT_TRUE(window->restoreState(shown));
    QApplication::processEvents();
    EXPECT_TRUE(dock->isVisible());
    EXPECT_TRUE(entry->isChecked());
}

}  // namespace tst_scorecomparisontool
