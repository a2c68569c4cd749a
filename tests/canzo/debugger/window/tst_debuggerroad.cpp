// The debugger on the program's own road, in the real window (experimental
// mode) with a long score: a clef clicked in the score view, shown through
// Edit > Debugger, hidden and moved from its view; a chord reached from its
// clicked note, its stem turned down and its beam broken from its view;
// each change taken back with Ctrl+Z in the main window, and the score
// saved and reopened; a chord found in the tree, a part of it dragged and
// reset, the chord deleted and brought back, the dialog reloaded after each.

#include <algorithm>
#include <vector>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QComboBox>
#include <QColor>
#include <QDoubleSpinBox>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "appglobals.h"
#include "marks/articulation.h"
#include "notes/beam.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "debugger/chorddebug.h"
#include "debugger/clefview.h"
#include "debugger/debugger.h"
#include "debugger/elementitem.h"
#include "debugger/segmentview.h"
#include "debugger/shownotewidget.h"
#include "debugger/showelementbase.h"
#include "core/direction.h"
#include "spanners/hairpin.h"
#include "inspector/inspector.h"
#include "inspector/inspectorempty.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "scoreview/zoomindex.h"
#include "shortcut.h"
#include "spanners/slur.h"
#include "notes/stem.h"
#include "undo/undo.h"
#include "canzo/debugger/chooseentry.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_debuggerroad {

using namespace Cv;
using namespace CvTest;

// The long score with a bass clef before beat 3 of measure 20 on the first staff.
QString scoreWithClef(const LongScore& shape)
{
    QString xml = longScoreXml(shape);
    int at = -1;
    for (int i = 0; i < 20; ++i) {
        at = xml.indexOf("<Measure><voice>", at + 1);
    }
    for (int i = 0; i < 2; ++i) {
        at = xml.indexOf("</Chord>", at) + int(qstrlen("</Chord>"));
    }
    xml.insert(at, "<Clef><concertClefType>F</concertClefType><transposingClefType>F</transposingClefType></Clef>");
    return xml;
}

// The long score with two slurs over beats 1 to 3 of measures 5 and 30, a
// hairpin from measure 10 to 12 and a staccato on the first chord of
// measure 22, all on the first staff.
QString scoreWithSpanners(const LongScore& shape)
{
    QString xml = longScoreXml(shape);
    const QString chordStart = "<Chord><durationType>quarter</durationType>";
    auto measureAt = [&xml](int n) {
        int at = -1;
        for (int i = 0; i < n; ++i) {
            at = xml.indexOf("<Measure><voice>", at + 1);
        }
        return at + int(qstrlen("<Measure><voice>"));
    };
    auto chordAt = [&](int n, int beat) {
        int at = measureAt(n);
        for (int i = 0; i <= beat; ++i) {
            at = xml.indexOf(chordStart, at) + chordStart.size();
        }
        return at;
    };
    for (int m : { 30, 5 }) {
        xml.insert(chordAt(m, 2), "<Spanner type=\"Slur\"><prev><location><fractions>-1/2</fractions></location>"
                                  "</prev></Spanner>");
        xml.insert(chordAt(m, 0), "<Spanner type=\"Slur\"><Slur></Slur><next><location><fractions>1/2</fractions>"
                                  "</location></next></Spanner>");
    }
    xml.insert(chordAt(22, 0), "<Articulation><subtype>articStaccatoAbove</subtype></Articulation>");
    xml.insert(measureAt(12), "<Spanner type=\"HairPin\"><prev><location><measures>-2</measures></location></prev>"
                              "</Spanner>");
    xml.insert(measureAt(10), "<Spanner type=\"HairPin\"><HairPin><subtype>0</subtype></HairPin><next><location>"
                              "<measures>2</measures></location></next></Spanner>");
    return xml;
}

// Pixels of a colour inside a rectangle of an image.
bool sameColour(QRgb p, const QColor& c)
{
    return std::abs(qRed(p) - c.red()) <= 8 && std::abs(qGreen(p) - c.green()) <= 8 && std::abs(qBlue(p) - c.blue()) <= 8;
}

int pixelsOf(const QImage& img, const QRect& r, const QColor& c)
{
    int n = 0;
    const QRect in = r.intersected(img.rect());
    for (int y = in.top(); y <= in.bottom(); ++y) {
        for (int x = in.left(); x <= in.right(); ++x) {
            n += sameColour(img.pixel(x, y), c);
        }
    }
    return n;
}

// The leftmost column of the rectangle with a pixel of the colour; -1 for none.
int firstColumnOf(const QImage& img, const QRect& r, const QColor& c)
{
    const QRect in = r.intersected(img.rect());
    for (int x = in.left(); x <= in.right(); ++x) {
        for (int y = in.top(); y <= in.bottom(); ++y) {
            if (sameColour(img.pixel(x, y), c)) {
                return x;
            }
        }
    }
    return -1;
}

// The longest run of pixels of the colour down each column of the rectangle.
std::vector<int> columnRuns(const QImage& img, const QRect& r, const QColor& c)
{
    std::vector<int> runs;
    const QRect in = r.intersected(img.rect());
    for (int x = in.left(); x <= in.right(); ++x) {
        int longest = 0;
        int run = 0;
        for (int y = in.top(); y <= in.bottom(); ++y) {
            run = sameColour(img.pixel(x, y), c) ? run + 1 : 0;
            longest = std::max(longest, run);
        }
        runs.push_back(longest);
    }
    return runs;
}

int longestRun(const QImage& img, const QRect& r, const QColor& c)
{
    const std::vector<int> runs = columnRuns(img, r, c);
    return runs.empty() ? 0 : *std::max_element(runs.begin(), runs.end());
}

// The columns of the rectangle crossed by a run of at least n pixels of the colour.
int columnsWithRun(const QImage& img, const QRect& r, const QColor& c, int n)
{
    const std::vector<int> runs = columnRuns(img, r, c);
    return int(std::count_if(runs.begin(), runs.end(), [n](int run) { return run >= n; }));
}

class DebuggerRoad : public ViewRoad
{
protected:
    void SetUp() override
    {
        savedExperimental = enableExperimental;
        enableExperimental = true;
        ViewRoad::SetUp();
        getAction("undo")->setShortcut(QKeySequence::Undo);
    }
    void TearDown() override
    {
        getAction("undo")->setShortcuts(QList<QKeySequence>());
        ViewRoad::TearDown();
        enableExperimental = savedExperimental;
    }
    // The view's image, after the pending repaints.
    QImage page()
    {
        QApplication::processEvents();
        return view->grab().toImage();
    }
    QRect drawn(const Element* e) const
    {
        return view->canvasMatrix().mapRect(e->canvasBoundingRect()).toAlignedRect().adjusted(-2, -2, 2, 2);
    }
    // Where the view draws an element's layout position: its box without the user offset.
    QRect atLayout(const Element* e) const
    {
        return view->canvasMatrix().mapRect(e->canvasBoundingRect().translated(-e->offset())).toAlignedRect();
    }
    // The first column of the page drawn in the colour near the element's
    // layout position, counted from the left edge of that position.
    int inkFromLayout(const Element* e, const QColor& c)
    {
        const QImage img = page();
        const QRect r = atLayout(e);
        const int x = firstColumnOf(img, r.adjusted(-8, -2, int(4 * view->physicalZoomLevel()) + 8, 2), c);
        return x < 0 ? -1000 : x - r.left();
    }
    // The pixels of the colour where the view draws the element.
    int inkOf(const Element* e, const QColor& c)
    {
        const QImage img = page();
        return pixelsOf(img, drawn(e), c);
    }
    void undoInWindow()
    {
        window->activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(window.get(), 10000));
        view->setFocus();
        QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
        QApplication::processEvents();
    }
    static Clef* clefOf(Score* s)
    {
        Measure* m = s->firstMeasure();
        for (int i = 1; i < 20; ++i) {
            m = m->nextMeasure();
        }
        for (Segment* seg = m->first(SegmentType::Clef); seg; seg = seg->next(SegmentType::Clef)) {
            if (seg->element(0)) {
                return static_cast<Clef*>(seg->element(0));
            }
        }
        return nullptr;
    }

    bool savedExperimental = false;
};

TEST_F(DebuggerRoad, HideAndMoveAClefFromItsViewAndTakeBothBack)
{
    const LongScore shape;
    score = openWritten("long.cvcx", scoreWithClef(shape));
    ASSERT_NE(score, nullptr);
    view = window->currentScoreView();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_GE(score->nmeasures(), 40);
    Clef* clef = clefOf(score);
    ASSERT_NE(clef, nullptr);
    ASSERT_EQ(clef->clefType(), ClefType::F);
    const QPointF layoutPos = clef->ipos();

    // close up on the clef, as a user zooms in to pick it
    view->setLogicalZoom(ZoomIndex::ZOOM_800, 8.0, QPointF());
    const double scale = view->physicalZoomLevel();
    ASSERT_GT(2.5 * scale, 3.0) << "a move the page can show";
    const QPointF c = clef->canvasBoundingRect().center();
    view->setOffset(view->width() / 2.0 - c.x() * scale, view->height() / 2.0 - c.y() * scale);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(clef).center());
    QApplication::processEvents();
    ASSERT_EQ(score->selection().element(), clef) << "the click selects the clef";

    QAction* entry = menuEntry("Debugger");
    ASSERT_NE(entry, nullptr) << "Edit > Debugger in experimental mode";
    entry->trigger();
    auto debugger = window->findChild<Debugger*>();
    ASSERT_NE(debugger, nullptr);
    EXPECT_TRUE(debugger->isVisible());
    window->showElementContext(score->selection().element());
    auto clefView = qobject_cast<ClefView*>(debugger->elementView(ElementType::CLEF));
    ASSERT_NE(clefView, nullptr);
    EXPECT_EQ(debugger->findChild<QStackedWidget*>()->currentWidget(), clefView);
    EXPECT_EQ(clefView->findChild<QLabel*>("address")->text(), QString::number(quintptr(clef), 16));
    EXPECT_EQ(debugger->windowTitle(), "Debugger: Clef");
    // a jump of the view shows its target in the view of the target's type, and back
    QTest::mouseClick(clefView->findChild<QPushButton*>("parentButton"), Qt::LeftButton);
    auto segmentView = qobject_cast<SegmentView*>(debugger->findChild<QStackedWidget*>()->currentWidget());
    ASSERT_NE(segmentView, nullptr);
    EXPECT_EQ(segmentView->shownElement(), clef->parent());
    EXPECT_EQ(segmentView->findChild<QLabel*>("segmentType")->text(), "Clef");
    window->showElementContext(clef);
    ASSERT_EQ(debugger->findChild<QStackedWidget*>()->currentWidget(), clefView);

    const int steps = score->undoStack()->count();
    const QColor shownColour = clef->curColor();
    const int shownPixels = inkOf(clef, shownColour);
    ASSERT_GT(shownPixels, 100) << "the clef is drawn in its colour";
    const int atStart = inkFromLayout(clef, shownColour);
    ASSERT_GE(atStart, -8);

    QCheckBox* visible = clefView->findChild<QCheckBox*>("visible");
    ASSERT_TRUE(visible->isChecked());
    // on the box itself: a wide check box takes clicks only on its box and text
    QTest::mouseClick(visible, Qt::LeftButton, Qt::NoModifier, QPoint(8, visible->height() / 2));
    EXPECT_FALSE(clef->visible());
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_TRUE(getAction("undo")->isEnabled());
    const QColor hiddenColour = clef->curColor();
    ASSERT_NE(hiddenColour, shownColour);
    EXPECT_LT(inkOf(clef, shownColour), shownPixels / 10) << "the page no longer shows the clef as shown";
    EXPECT_GT(inkOf(clef, hiddenColour), shownPixels / 2) << "but as hidden";
    EXPECT_EQ(inkFromLayout(clef, hiddenColour), atStart);

    QDoubleSpinBox* offsetx = clefView->findChild<QDoubleSpinBox*>("offsetx");
    offsetx->setFocus();
    offsetx->selectAll();
    QTest::keyClicks(offsetx, "2.5");
    QTest::keyClick(offsetx, Qt::Key_Return);
    EXPECT_EQ(clef->offset().x(), 2.5);
    EXPECT_EQ(clef->ipos(), layoutPos) << "the layout position stays";
    EXPECT_EQ(score->undoStack()->count(), steps + 2);
    EXPECT_NEAR(inkFromLayout(clef, hiddenColour) - atStart, 2.5 * view->physicalZoomLevel(), 1.5)
        << "the page shows the clef moved";

    // undo may scroll the view and change the selection: the page is read
    // where and in the colour the engine now draws the clef
    undoInWindow();
    EXPECT_EQ(clef->offset().x(), 0.0);
    EXPECT_FALSE(clef->visible());
    // picked again to tell it from the staff lines
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(clef).center());
    ASSERT_TRUE(clef->selected());
    EXPECT_EQ(clef->curColor(), hiddenColour);
    EXPECT_EQ(inkFromLayout(clef, hiddenColour), atStart) << "the page shows the clef back at its layout position";
    {
        Clef* reread = clefOf(reopen("hidden.cvcx"));
        ASSERT_NE(reread, nullptr);
        EXPECT_FALSE(reread->visible()) << "the change not taken back is saved";
        EXPECT_EQ(reread->offset().x(), 0.0);
    }

    undoInWindow();
    EXPECT_TRUE(clef->visible());
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(clef).center());
    ASSERT_TRUE(clef->selected());
    EXPECT_EQ(clef->curColor(), shownColour);
    EXPECT_GT(inkOf(clef, shownColour), shownPixels / 2) << "the page shows the clef again";
    Clef* reread = clefOf(reopen("shown.cvcx"));
    ASSERT_NE(reread, nullptr);
    EXPECT_TRUE(reread->visible());
}

TEST_F(DebuggerRoad, TurnAChordsStemAndBreakItsBeamFromItsViewAndTakeBothBack)
{
    LongScore shape;
    shape.eighths = true;
    ASSERT_NE(open(shape), nullptr);
    ASSERT_GE(score->nmeasures(), 40);
    // the first eighth of beat 2 of measure 17, in the middle of a beam of four
    Chord* c = chord(17, 2);
    Chord* left = chord(17, 1);
    ASSERT_NE(c, nullptr);
    ASSERT_NE(left, nullptr);
    ASSERT_NE(c->beam(), nullptr);
    ASSERT_EQ(c->beam(), left->beam());
    ASSERT_TRUE(c->up());
    ASSERT_EQ(c->stemDirection(), Direction::AUTO);

    view->setLogicalZoom(ZoomIndex::ZOOM_400, 4.0, QPointF());
    const double scale = view->physicalZoomLevel();
    const double sp = score->spatium() * scale;
    ASSERT_GT(sp, 8.0) << "a beam the page can show";
    // the note in the middle: its stem turned down and the beam below stay in view
    const QPointF at = c->upNote()->canvasBoundingRect().center();
    view->setOffset(view->width() / 2.0 - at.x() * scale, view->height() / 2.0 - at.y() * scale);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(c->upNote()).center());
    QApplication::processEvents();
    ASSERT_EQ(score->selection().element(), c->upNote()) << "the click selects the note";

    // the note in the debugger, then its chord by the note's parent
    QAction* entry = menuEntry("Debugger");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    auto debugger = window->findChild<Debugger*>();
    ASSERT_NE(debugger, nullptr);
    window->showElementContext(score->selection().element());
    auto noteView = qobject_cast<ShowNoteWidget*>(debugger->elementView(ElementType::NOTE));
    ASSERT_NE(noteView, nullptr);
    QTest::mouseClick(noteView->findChild<QPushButton*>("parentButton"), Qt::LeftButton);
    auto chordView = qobject_cast<ChordDebug*>(debugger->findChild<QStackedWidget*>()->currentWidget());
    ASSERT_NE(chordView, nullptr);
    EXPECT_EQ(chordView->shownElement(), c);
    EXPECT_EQ(debugger->windowTitle(), "Debugger: Chord");
    const int steps = score->undoStack()->count();

    // "Down": one undo step, and the page draws the stem down from the note
    const QImage upImage = page();
    chooseEntry(chordView->findChild<QComboBox*>("stemDirection"), 2);
    EXPECT_EQ(c->stemDirection(), Direction::DOWN);
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_TRUE(getAction("undo")->isEnabled());
    EXPECT_FALSE(c->up()) << "laid out by the command";
    ASSERT_EQ(c->beam(), left->beam()) << "still one beam, now below";
    Stem* stem = c->stem();
    ASSERT_NE(stem, nullptr);
    EXPECT_GT(stem->canvasBoundingRect().center().y(), c->upNote()->canvasBoundingRect().center().y());
    const QRect stemRect = drawn(stem);
    const QImage downImage = page();
    EXPECT_GT(longestRun(downImage, stemRect, stem->curColor()), int(2.5 * sp)) << "the page shows the stem down";
    EXPECT_LT(longestRun(upImage, stemRect, stem->curColor()), int(1.5 * sp)) << "where no stem was drawn";

    // "beam begin" on the chord: two beams, none across the gap before it
    Beam* joined = c->beam();
    const QRectF beamBox = joined->canvasBoundingRect();
    auto gap = [&] {
        const double x0 = left->stem()->canvasBoundingRect().right();
        const double x1 = c->stem()->canvasBoundingRect().left();
        const QRectF r(x0, beamBox.top(), x1 - x0, beamBox.height());
        return view->canvasMatrix().mapRect(r).toAlignedRect().adjusted(3, -2, -3, 2);
    };
    const QRect gapRect = gap();
    ASSERT_GT(gapRect.width(), 10);
    const int beamRun = int(0.3 * sp);
    const QColor beamColour = joined->curColor();
    EXPECT_GT(columnsWithRun(downImage, gapRect, beamColour, beamRun), gapRect.width() * 3 / 4)
        << "the beam crosses the gap";
    chooseEntry(chordView->findChild<QComboBox*>("beamMode"), 1);
    EXPECT_EQ(c->beamMode(), Beam::Mode::BEGIN);
    EXPECT_EQ(score->undoStack()->count(), steps + 2);
    ASSERT_NE(c->beam(), nullptr);
    ASSERT_NE(left->beam(), nullptr);
    EXPECT_NE(c->beam(), left->beam()) << "laid out by the command";
    EXPECT_EQ(columnsWithRun(page(), gap(), beamColour, beamRun), 0) << "the page shows the beam broken";

    // Ctrl+Z in the main window: the beam first
    undoInWindow();
    EXPECT_EQ(c->beamMode(), Beam::Mode::AUTO);
    EXPECT_EQ(c->beam(), left->beam());
    EXPECT_EQ(c->stemDirection(), Direction::DOWN);
    EXPECT_GT(columnsWithRun(page(), gap(), beamColour, beamRun), gap().width() * 3 / 4) << "joined again";
    {
        MasterScore* reread = reopen("down.cvcx");
        ASSERT_NE(reread, nullptr);
        Chord* again = chord(17, 2, 0, reread);
        ASSERT_NE(again, nullptr);
        EXPECT_EQ(again->stemDirection(), Direction::DOWN) << "the change not taken back is saved";
        EXPECT_EQ(again->beamMode(), Beam::Mode::AUTO);
    }

    undoInWindow();
    EXPECT_EQ(c->stemDirection(), Direction::AUTO);
    EXPECT_TRUE(c->up());
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    EXPECT_LT(c->stem()->canvasBoundingRect().center().y(), c->upNote()->canvasBoundingRect().center().y());
    EXPECT_GT(longestRun(page(), drawn(c->stem()), c->stem()->curColor()), int(2.5 * sp)) << "the stem up again";
    MasterScore* reread = reopen("auto.cvcx");
    ASSERT_NE(reread, nullptr);
    EXPECT_EQ(chord(17, 2, 0, reread)->stemDirection(), Direction::AUTO);
}

TEST_F(DebuggerRoad, ResetADraggedPartOfAChordFoundInTheTreeThenDeleteTheChordAndTakeItBack)
{
    score = openWritten("spanners.cvcx", scoreWithSpanners(LongScore()));
    ASSERT_NE(score, nullptr);
    view = window->currentScoreView();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ASSERT_GE(score->nmeasures(), 40);
    Chord* c = chord(22, 0);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->articulations().size(), 1u);
    Articulation* staccato = c->articulations().front();

    QAction* entry = menuEntry("Debugger");
    ASSERT_NE(entry, nullptr);
    entry->trigger();
    auto debugger = window->findChild<Debugger*>();
    ASSERT_NE(debugger, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(debugger));
    auto tree = debugger->findChild<QTreeWidget*>("list");
    ASSERT_NE(tree, nullptr);
    ASSERT_GE(tree->topLevelItemCount(), 3);
    QTreeWidgetItem* global = tree->topLevelItem(1);
    ASSERT_EQ(global->text(0), "Global");
    global->setExpanded(true);
    QStringList spanners;
    for (int i = 0; i < global->childCount(); ++i) {
        spanners << global->child(i)->text(0);
    }
    EXPECT_EQ(spanners, (QStringList{ "Slur", "HairPin", "Slur" })) << "by start tick";
    EXPECT_EQ(debugger->element(), nullptr);

    // the chord found in the tree and clicked
    auto clickNode = [tree, debugger](const Element* e) {
        QTreeWidgetItem* item = debugger->itemOf(e);
        ASSERT_NE(item, nullptr);
        tree->scrollToItem(item);
        QApplication::processEvents();
        // not taken for a double click with the click before
        const QRect r = tree->visualItemRect(item);
        ASSERT_LT(r.left() + 10, tree->viewport()->width());
        QTest::mouseClick(tree->viewport(), Qt::LeftButton, Qt::NoModifier, QPoint(r.left() + 10, r.center().y()),
                          QApplication::doubleClickInterval() + 1);
    };
    clickNode(c);
    EXPECT_EQ(debugger->element(), c);
    EXPECT_EQ(debugger->windowTitle(), "Debugger: Chord");
    auto chordView = qobject_cast<ChordDebug*>(debugger->findChild<QStackedWidget*>("stack")->currentWidget());
    ASSERT_NE(chordView, nullptr);
    EXPECT_EQ(chordView->shownElement(), c);

    // a press on a chord in the score view picks one of its parts: the
    // staccato is dragged up
    view->setLogicalZoom(ZoomIndex::ZOOM_400, 4.0, QPointF());
    const QPointF at = staccato->canvasBoundingRect().center();
    view->setOffset(view->width() / 2.0 - at.x() * view->physicalZoomLevel(),
                    view->height() / 2.0 - at.y() * view->physicalZoomLevel());
    QApplication::processEvents();
    const QColor ink = staccato->curColor();
    const int before = inkOf(staccato, ink);
    ASSERT_GT(before, 10) << "the staccato is drawn";
    const QPoint p0 = drawn(staccato).center();
    const QPoint p1 = p0 + QPoint(0, -int(3 * score->spatium() * view->physicalZoomLevel()));
    QTest::mousePress(view, Qt::LeftButton, Qt::NoModifier, p0);
    for (const QPoint& p : { p0 + QPoint(0, -6), p1, p1 }) {
        QMouseEvent me(QEvent::MouseMove, p, view->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(view, &me);
    }
    QTest::mouseRelease(view, Qt::LeftButton, Qt::NoModifier, p1);
    QApplication::processEvents();
    ASSERT_LT(staccato->offset().y(), -1.0) << "dragged up";
    // read where the view now draws it, in the colour it now has
    const QColor dragged = staccato->curColor();
    EXPECT_GT(inkOf(staccato, dragged), before / 2) << "the page shows it moved";
    EXPECT_LT(pixelsOf(page(), atLayout(staccato), dragged), before / 4) << "and not where it was";
    // the dialog was reloaded after the drag and still shows the chord
    EXPECT_EQ(debugger->element(), c);

    // the staccato from the chord's node, then "Reset"
    clickNode(staccato);
    ASSERT_EQ(debugger->element(), staccato);
    const int steps = score->undoStack()->count();
    QTest::mouseClick(debugger->findChild<QToolButton*>("resetButton"), Qt::LeftButton);
    EXPECT_EQ(staccato->offset(), QPointF());
    EXPECT_EQ(score->undoStack()->count(), steps + 1) << "one undo step";
    EXPECT_FALSE(score->undoStack()->active());
    EXPECT_GT(pixelsOf(page(), atLayout(staccato), staccato->curColor()), before / 2)
        << "the page shows it back in its place";
    EXPECT_EQ(debugger->element(), staccato) << "shown again after the reload";

    // the chord deleted in the score view: the reload shows nothing
    clickNode(c);
    ASSERT_EQ(debugger->element(), c);
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier, drawn(c->upNote()).center());
    QApplication::processEvents();
    ASSERT_EQ(score->selection().element(), c->upNote());
    view->setFocus();
    getAction("delete")->setShortcut(QKeySequence::Delete);
    QTest::keyClick(view, Qt::Key_Delete);
    getAction("delete")->setShortcuts(QList<QKeySequence>());
    QApplication::processEvents();
    ASSERT_NE(cr(22, 0)->type(), ElementType::CHORD) << "the chord is gone";
    EXPECT_EQ(debugger->element(), nullptr);
    EXPECT_FALSE(debugger->inTree(c));
    EXPECT_EQ(chordView->shownElement(), nullptr);
    EXPECT_NE(debugger->findChild<QStackedWidget*>("stack")->currentWidget(), chordView);
    QTest::mouseClick(debugger->findChild<QToolButton*>("back"), Qt::LeftButton);
    EXPECT_NE(debugger->element(), c) << "Back passes over the deleted chord";

    // Ctrl+Z brings it back, and the reload finds it again
    undoInWindow();
    ASSERT_EQ(cr(22, 0), c);
    EXPECT_TRUE(debugger->inTree(c));
    clickNode(c);
    EXPECT_EQ(debugger->element(), c);

    // the score closed (asking nothing): the dialog forgets it and hides
    scriptTestMode = true;
    window->removeTab(0);
    scriptTestMode = false;
    QApplication::processEvents();
    score = nullptr;
    EXPECT_FALSE(debugger->isVisible());
    EXPECT_EQ(debugger->score(), nullptr);
    EXPECT_EQ(debugger->element(), nullptr);
    EXPECT_EQ(debugger->backCount(), 0);
}

}  // namespace tst_debuggerroad

namespace tst_debuggerroad {

// A score of three staves after a title frame: the tree names the measures
// from 1, the measure's view counts its staves, the view follows the arrow
// keys in the tree, and Select selects the shown note in the score as a
// click would, for the inspector too.
TEST_F(DebuggerRoad, TheTreeOfAThreeStaffScoreFollowsTheKeysAndSelectsInTheScore)
{
    LongScore shape;
    shape.staves = 3;
    shape.titleFrame = true;
    ASSERT_NE(open(shape), nullptr);
    ASSERT_EQ(score->nstaves(), 3);
    ASSERT_EQ(score->first()->type(), ElementType::VBOX) << "the frame comes first";
    QAction* inspectorEntry = getAction("inspector");
    ASSERT_NE(inspectorEntry, nullptr);
    if (!inspectorEntry->isChecked()) {
        inspectorEntry->trigger();
    }
    ASSERT_NE(window->inspector(), nullptr);
    // nothing selected, as Escape in the score leaves it
    activate();
    QTest::keyClick(view, Qt::Key_Escape);
    QApplication::processEvents();
    ASSERT_TRUE(score->selection().isNone());
    ASSERT_EQ(window->inspector()->element(), nullptr);
    // the inspector shows no panel or the one of "Nothing selected"
    auto inspectorShowsNothing = [this]() {
        InspectorBase* panel = window->inspector()->currentPanel();
        return !panel || qobject_cast<InspectorEmpty*>(panel);
    };
    ASSERT_TRUE(inspectorShowsNothing());

    menuEntry("Debugger")->trigger();
    auto debugger = window->findChild<Debugger*>();
    ASSERT_NE(debugger, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(debugger));
    auto list = debugger->findChild<QTreeWidget*>("list");
    auto stack = debugger->findChild<QStackedWidget*>("stack");
    ASSERT_TRUE(list && stack);
    auto shown = [&]() {
        auto v = qobject_cast<ShowElementBase*>(stack->currentWidget());
        return v ? v->shownElement() : nullptr;
    };

    // measures 1 and 2 by their numbers
    for (int n : { 1, 2 }) {
        SCOPED_TRACE(n);
        Measure* m = measure(n);
        window->showElementContext(m);
        ASSERT_NE(list->currentItem(), nullptr);
        EXPECT_EQ(list->currentItem()->text(0), QString("Measure-%1").arg(n));
        ASSERT_EQ(shown(), m);
        QSpinBox* staves = stack->currentWidget()->findChild<QSpinBox*>("staves");
        ASSERT_NE(staves, nullptr);
        EXPECT_EQ(staves->value(), 3);
    }
    QTreeWidgetItem* measureItem = list->currentItem();
    ASSERT_GT(measureItem->childCount(), 2);

    // Down through the measure's first nodes and Up again: each key shows its node
    debugger->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(debugger, 10000));
    list->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    ASSERT_TRUE(list->hasFocus());
    const Qt::Key keys[] = { Qt::Key_Down, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up };
    Element* before = shown();
    for (Qt::Key key : keys) {
        QTest::keyClick(list, key);
        QApplication::processEvents();
        auto item = static_cast<ElementItem*>(list->currentItem());
        ASSERT_NE(item, nullptr);
        ASSERT_GE(item->type(), int(QTreeWidgetItem::UserType));
        // a node the keys reach stays closed: Down goes on to its sibling
        EXPECT_TRUE(item == measureItem || item->parent() == measureItem) << qPrintable(item->text(0));
        EXPECT_EQ(shown(), item->element()) << qPrintable(item->text(0));
        EXPECT_NE(shown(), before);
        EXPECT_EQ(debugger->windowTitle(), "Debugger: " + QString(item->element()->name()));
        before = shown();
    }
    EXPECT_EQ(shown(), measure(2)) << "back on the measure";
    EXPECT_TRUE(debugger->findChild<QToolButton*>("back")->isEnabled());

    // Select: the note shown is the score's selection
    Note* n = note(3, 1);
    ASSERT_NE(n, nullptr);
    window->showElementContext(n);
    ASSERT_EQ(shown(), n);
    QTest::mouseClick(debugger->findChild<QToolButton*>("selectButton"), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(score->selection().isSingle());
    EXPECT_EQ(score->selection().element(), n);
    EXPECT_TRUE(n->selected());
    EXPECT_EQ(window->inspector()->element(), n);
    EXPECT_FALSE(inspectorShowsNothing()) << "the inspector shows the note";
    EXPECT_EQ(shown(), n) << "the debugger keeps showing it";
}

}  // namespace tst_debuggerroad
