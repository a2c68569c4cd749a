// The piano roll in the real window: opened from the staff menu of a long
// score, edited with its tools and the mouse, each edit one undo step that
// the page shows and Ctrl+Z in the main window takes back, the score saved
// and reopened; and a closed score taken out of the editor.

#include <algorithm>

#include <gtest/gtest.h>

#include <QClipboard>
#include <QCursor>
#include <QLineF>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QMouseEvent>
#include <QScrollBar>
#include <QTest>

#include <QComboBox>
#include <QPushButton>
#include <QSpinBox>
#include <QToolBar>
#include <QToolButton>
#include <QButtonGroup>

#include "notes/chord.h"
#include "fakesequencer.h"
#include "notes/noteevent.h"
#include "pianoroll/notetweakerdialog.h"
#include "pianoroll/pianolevels.h"
#include "pitchedit.h"
#include "pianoroll/pianolevelschooser.h"
#include "pianoroll/pianolevelsfilter.h"
#include "pianoroll/notetweakerdialogform.h"
#include "playback/cantoviaplaybackhost.h"
#include "seq.h"
#include "seqdoubles.h"
#include "shortcut.h"
#include "model/measure.h"
#include "mousedrag.h"
#include "notes/note.h"
#include "model/masterscore.h"
#include "pianoroll/pianoitem.h"
#include "pianoroll/pianokeyboard.h"
#include "pianoroll/pianoroll.h"
#include "pianoroll/pianoruler.h"
#include "pianoroll/pianoview.h"
#include "scoreview/popupmenu.h"
#include "scoreview/viewroad.h"
#include "session/xtestinput.h"
#include "model/staff.h"
#include "undo/undo.h"

namespace tst_pianorollroad {

using namespace Cv;
using namespace CvTest;

class PianorollRoad : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        // the bindings of the standard shortcut file
        getAction("undo")->setShortcut(QKeySequence::Undo);
        getAction("cut")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_X));
        getAction("copy")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_C));
        getAction("paste")->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_V));
    }
    void TearDown() override
    {
        for (const char* name : { "undo", "cut", "copy", "paste" }) {
            getAction(name)->setShortcuts(QList<QKeySequence>());
        }
        ViewRoad::TearDown();
    }
    // Opens the editor from the staff menu over measure n of the first staff.
    PianorollEditor* openEditor(int n)
    {
        const std::vector<MenuEntry> menu = staffMenu(n, "pianoroll");
        EXPECT_FALSE(menu.empty());
        QApplication::processEvents();
        PianorollEditor* editor = window->pianorollEditor();
        if (editor) {
            // where it opened, before the resize moves the view by what lies under the pointer
            PianoView* pv = editor->pianoView();
            openedMiddle = pv->pixelXToTick(pv->horizontalScrollBar()->value() + pv->viewport()->width() / 2);
            // room for some 30 rows of notes above the levels lane
            resizeEditor(editor, QSize(1000, 950));
        }
        return editor;
    }
    // Resizes the editor's window and waits until the window manager has
    // applied it: the server has the window at that size and the program
    // has heard of it. A late answer to an earlier placing could otherwise
    // give the window its old size back.
    static void resizeEditor(PianorollEditor* editor, const QSize& size)
    {
        editor->resize(size);
        if (QGuiApplication::platformName() != "xcb") {
            QApplication::processEvents();
            return;
        }
        const CvTest::XTestInput server;
        const auto applied = [&]() {
            return server.serverSize(editor->winId()) == size && editor->size() == size;
        };
        EXPECT_TRUE(QTest::qWaitFor(applied, 30000))
            << "the editor's window is " << editor->width() << " x " << editor->height() << ", on the server "
            << server.serverSize(editor->winId()).width() << " x " << server.serverSize(editor->winId()).height()
            << ", where " << size.width() << " x " << size.height() << " was asked for";
    }
    // A scene point of the piano view in the middle of the pitch's row.
    static QPointF rowPoint(PianoView* pv, int tick, int pitch)
    {
        return QPointF(pv->tickToPixelX(tick) + 1, (127 - pitch) * pv->noteHeight() + pv->noteHeight() / 2);
    }
    static bool hasItem(PianoView* pv, int tick, int pitch)
    {
        for (PianoItem* item : pv->getItems()) {
            if (item->note()->pitch() == pitch && item->note()->chord()->tick().ticks() == tick) {
                return true;
            }
        }
        return false;
    }
    // the tick in the middle of the view as the editor opened
    int openedMiddle = -1;
    static std::vector<int> chordPitches(Chord* c)
    {
        std::vector<int> p;
        for (Note* n : c->notes()) {
            p.push_back(n->pitch());
        }
        return p;
    }
};

TEST_F(PianorollRoad, EditsInTheEditorAreUndoStepsOnThePage)
{
    const LongScore spec;
    ASSERT_TRUE(open(spec));
    const QByteArray original = writtenScore(score);
    UndoStack* stack = score->undoStack();

    PianorollEditor* editor = openEditor(30);
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(editor->isVisible());
    ASSERT_EQ(editor->staff(), score->staff(0));
    PianoView* pv = editor->pianoView();
    ASSERT_TRUE(pv->isEnabled());
    // scrolled to the clicked place of measure 30, in the middle of the view
    const int m30 = measure(30)->tick().ticks();
    ASSERT_EQ(m30, 29 * 1920);
    EXPECT_GE(openedMiddle, m30 - 10);
    EXPECT_LT(openedMiddle, m30 + 1920);
    ASSERT_TRUE(hasItem(pv, m30 + 480, longScorePitch(30, 1, 0)));

    // an eighth joins the first half of the chord at beat 2
    const int steps = stack->doneCount();
    QImage before = measurePixels(30);
    pv->setEditNoteTool(PianoRollEditTool::INSERT_NOTE);
    pv->setEditNoteLength(-3);
    pv->insertNoteAt(rowPoint(pv, m30 + 480, 70), Qt::NoModifier);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 1);
    ASSERT_NE(chord(30, 1), nullptr);
    EXPECT_EQ(chordPitches(chord(30, 1)), std::vector<int>({ 70, longScorePitch(30, 1, 0) }));
    EXPECT_EQ(chord(30, 1)->ticks(), Fraction(1, 8));
    EXPECT_EQ(pitches(30).size(), 5u);
    EXPECT_TRUE(hasItem(pv, m30 + 480, 70)) << "the editor rebuilt its notes";
    EXPECT_NE(measurePixels(30), before) << "the page shows the new note";

    // the chord at beat 1 of measure 31 becomes a half note
    const int m31 = m30 + 1920;
    before = measurePixels(31);
    pv->setEditNoteLength(-1);
    pv->changeChordLength(rowPoint(pv, m31 + 10, longScorePitch(31, 0, 0)));
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 2);
    EXPECT_EQ(chord(31, 0)->ticks(), Fraction(1, 2));
    EXPECT_EQ(pitches(31), std::vector<int>({ longScorePitch(31, 0, 0), longScorePitch(31, 2, 0),
                                              longScorePitch(31, 3, 0) }));
    EXPECT_NE(measurePixels(31), before);

    // the note at beat 3 of measure 32 is erased
    const int m32 = m31 + 1920;
    before = measurePixels(32);
    pv->eraseNote(rowPoint(pv, m32 + 960 + 10, longScorePitch(32, 2, 0)));
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 3);
    EXPECT_EQ(pitches(32)[2], -1);
    EXPECT_FALSE(hasItem(pv, m32 + 960, longScorePitch(32, 2, 0)));
    EXPECT_NE(measurePixels(32), before);

    // saved and reopened, the score holds the edits
    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(pitches(30, 0, reopened), pitches(30));
    EXPECT_EQ(pitches(31, 0, reopened), pitches(31));
    EXPECT_EQ(pitches(32, 0, reopened), pitches(32));
    EXPECT_EQ(chordPitches(chord(30, 1, 0, reopened)), chordPitches(chord(30, 1)));

    // Ctrl+Z in the main window takes the three back, one at a time
    window->activateWindow();
    activate();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(pitches(32), filePitches(spec, 32, 0));
    EXPECT_EQ(stack->doneCount(), steps + 2);
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(pitches(31), filePitches(spec, 31, 0));
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(pitches(30), filePitches(spec, 30, 0));
    EXPECT_EQ(stack->doneCount(), steps);
    EXPECT_EQ(writtenScore(score), original);
    EXPECT_TRUE(hasItem(pv, m32 + 960, longScorePitch(32, 2, 0))) << "the editor follows the undo";
}

// The context menu of the piano view, one entry chosen by its data.
void pianoMenu(PianoView* pv, const QPointF& scenePoint, const QString& choose)
{
    const QPoint p = pv->mapFromScene(scenePoint);
    ASSERT_TRUE(pv->viewport()->rect().contains(p));
    runPopup(
        [pv, p]() {
            QContextMenuEvent ev(QContextMenuEvent::Mouse, p, pv->viewport()->mapToGlobal(p));
            QApplication::sendEvent(pv->viewport(), &ev);
        },
        choose);
    QApplication::processEvents();
}

TEST_F(PianorollRoad, RubberBandDragCopyAndPaste)
{
    const LongScore spec;
    ASSERT_TRUE(open(spec));
    const QByteArray original = writtenScore(score);
    UndoStack* stack = score->undoStack();
    PianorollEditor* editor = openEditor(12);
    ASSERT_NE(editor, nullptr);
    PianoView* pv = editor->pianoView();
    const int m12 = measure(12)->tick().ticks();
    const std::vector<int> m12Pitches = filePitches(spec, 12, 0);
    ASSERT_EQ(m12Pitches, std::vector<int>({ 72, 74, 76, 78 }));
    pv->horizontalScrollBar()->setValue(pv->tickToPixelX(m12) - 100);
    pv->verticalScrollBar()->setValue((127 - 95) * pv->noteHeight());
    QApplication::processEvents();
    const int steps = stack->doneCount();
    QWidget* vp = pv->viewport();
    auto px = [pv](int tick, int pitch) { return pv->mapFromScene(rowPoint(pv, tick, pitch)); };

    // a rubber band over measure 12 from above its highest note to below its lowest
    QImage before = measurePixels(12);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 10, 80));
    dragMouseTo(vp, px(m12 + 500, 76));
    dragMouseTo(vp, px(m12 + 1920 - 100, 70));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 1920 - 100, 70));
    QApplication::processEvents();
    std::vector<Element*> selected(score->selection().elements().begin(), score->selection().elements().end());
    std::vector<Element*> m12Notes;
    for (int b = 0; b < 4; ++b) {
        m12Notes.push_back(note(12, b));
    }
    EXPECT_EQ(selected, m12Notes) << "the score's selection holds exactly measure 12's notes";
    EXPECT_NE(measurePixels(12), before) << "the page shows them selected";
    EXPECT_EQ(stack->doneCount(), steps) << "selecting is no undo step";

    // dragged a quarter to the right and an octave up
    before = measurePixels(12);
    const QImage before13 = measurePixels(13);
    const QPoint from = px(m12 + 50, 72);
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, from);
    dragMouseTo(vp, from + QPoint(10, -40));
    const QPoint to = from + QPoint(int(480 * pv->xZoom()), -12 * pv->noteHeight());
    dragMouseTo(vp, to);
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, to);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 1) << "the drag is one undo step";
    EXPECT_EQ(pitches(12), std::vector<int>({ -1, 84, 86, 88 }));
    ASSERT_NE(chord(13, 0), nullptr);
    EXPECT_EQ(chordPitches(chord(13, 0)), std::vector<int>({ filePitches(spec, 13, 0)[0], 90 }));
    EXPECT_NE(measurePixels(12), before) << "the page shows them moved";
    EXPECT_NE(measurePixels(13), before13);
    EXPECT_TRUE(hasItem(pv, m12 + 480, 84));

    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    EXPECT_EQ(pitches(12, 0, reopened), pitches(12));
    EXPECT_EQ(chordPitches(chord(13, 0, 0, reopened)), chordPitches(chord(13, 0)));

    // copied with the moved notes still selected, pasted at measure 30
    QApplication::clipboard()->clear();
    pianoMenu(pv, rowPoint(pv, m12 + 480 + 50, 84), "pianoroll-copy");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(PianoView::notesMimeType).count("<note "), 4);
    const int m30 = measure(30)->tick().ticks();
    pv->horizontalScrollBar()->setValue(pv->tickToPixelX(m30) - 100);
    QApplication::processEvents();
    before = measurePixels(30);
    pianoMenu(pv, rowPoint(pv, m30 + 20, 60), "pianoroll-paste");
    EXPECT_EQ(stack->doneCount(), steps + 2) << "the paste is one more step";
    const std::vector<int> m30Pitches = filePitches(spec, 30, 0);
    for (int b = 0; b < 4; ++b) {
        ASSERT_NE(chord(30, b), nullptr);
        EXPECT_EQ(chordPitches(chord(30, b)), std::vector<int>({ m30Pitches[b], 84 + 2 * b })) << b;
    }
    EXPECT_NE(measurePixels(30), before);

    // Ctrl+Z twice in the main window: the score of the opened file
    window->activateWindow();
    activate();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps);
    EXPECT_EQ(writtenScore(score), original);
}

TEST_F(PianorollRoad, ClipboardKeysCopyCutAndPasteAtThePointer)
{
    const LongScore spec;
    ASSERT_TRUE(open(spec));
    const QByteArray original = writtenScore(score);
    UndoStack* stack = score->undoStack();
    PianorollEditor* editor = openEditor(12);
    ASSERT_NE(editor, nullptr);
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor, 10000));
    PianoView* pv = editor->pianoView();
    QWidget* vp = pv->viewport();
    auto px = [pv](int tick, int pitch) { return pv->mapFromScene(rowPoint(pv, tick, pitch)); };
    auto sorted = [](std::vector<int> v) {
        std::sort(v.begin(), v.end());
        return v;
    };
    const int m12 = measure(12)->tick().ticks();
    const int m30 = measure(30)->tick().ticks();
    ASSERT_EQ(filePitches(spec, 12, 0), std::vector<int>({ 72, 74, 76, 78 }));
    pv->horizontalScrollBar()->setValue(pv->tickToPixelX(m12) - 100);
    pv->verticalScrollBar()->setValue((127 - 95) * pv->noteHeight());
    QApplication::processEvents();
    const int steps = stack->doneCount();

    // measure 12's four notes in a rubber band, Ctrl+C
    auto selectMeasure12 = [&]() {
        QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 10, 80));
        dragMouseTo(vp, px(m12 + 500, 76));
        dragMouseTo(vp, px(m12 + 1920 - 100, 70));
        QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 1920 - 100, 70));
        QApplication::processEvents();
    };
    selectMeasure12();
    ASSERT_EQ(pv->getSelectedItems().size(), 4);
    QApplication::clipboard()->clear();
    QTest::keyClick(vp, Qt::Key_C, Qt::ControlModifier);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(PianoView::notesMimeType).count("<note "), 4);
    EXPECT_EQ(stack->doneCount(), steps) << "copying is no undo step";

    // the pointer over beat 2 of measure 30 (a little past it), Ctrl+V: the
    // first note lands on the beat, the last on the first beat of measure 31
    pv->horizontalScrollBar()->setValue(pv->tickToPixelX(m30) - 100);
    QApplication::processEvents();
    const QPoint at = px(m30 + 480 + 100, 60);
    ASSERT_TRUE(vp->rect().contains(at));
    QMouseEvent move(QEvent::MouseMove, at, vp->mapToGlobal(at), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(vp, &move);
    QApplication::processEvents();
    QTest::keyClick(vp, Qt::Key_V, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 1) << "the paste is one undo step";
    const std::vector<int> m30Pitches = filePitches(spec, 30, 0);
    ASSERT_NE(chord(30, 0), nullptr);
    EXPECT_EQ(chordPitches(chord(30, 0)), std::vector<int>({ m30Pitches[0] })) << "beat 1 untouched";
    for (int b = 1; b < 4; ++b) {
        ASSERT_NE(chord(30, b), nullptr);
        EXPECT_EQ(chord(30, b)->tick().ticks(), m30 + 480 * b);
        EXPECT_EQ(chordPitches(chord(30, b)), sorted({ m30Pitches[b], 72 + 2 * (b - 1) })) << b;
    }
    ASSERT_NE(chord(31, 0), nullptr);
    EXPECT_EQ(chordPitches(chord(31, 0)), sorted({ filePitches(spec, 31, 0)[0], 78 }));
    EXPECT_EQ(pitches(12), std::vector<int>({ 72, 74, 76, 78 })) << "the copied notes stay";
    for (int b = 0; b < 4; ++b) {
        EXPECT_TRUE(hasItem(pv, m30 + 480 * (b + 1), 72 + 2 * b)) << "the editor shows the pasted note " << b;
    }

    // Ctrl+X takes measure 12's notes out in one step and onto the clipboard
    pv->horizontalScrollBar()->setValue(pv->tickToPixelX(m12) - 100);
    QApplication::processEvents();
    selectMeasure12();
    ASSERT_EQ(pv->getSelectedItems().size(), 4);
    QApplication::clipboard()->clear();
    QTest::keyClick(vp, Qt::Key_X, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 2);
    EXPECT_EQ(pitches(12), std::vector<int>({ -1, -1, -1, -1 }));
    data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    EXPECT_EQ(data->data(PianoView::notesMimeType).count("<note "), 4);

    // Ctrl+Z twice in the main window: the opened file's score
    window->activateWindow();
    activate();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    QTest::keyClick(view, Qt::Key_Z, Qt::ControlModifier);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps);
    EXPECT_EQ(writtenScore(score), original);
}

TEST_F(PianorollRoad, KeyboardAndRulerFollowTheView)
{
    ASSERT_TRUE(open(LongScore()));
    PianorollEditor* editor = openEditor(5);
    ASSERT_NE(editor, nullptr);
    PianoView* pv = editor->pianoView();
    PianoKeyboard* keys = editor->keyboard();
    PianoRuler* ruler = editor->ruler();
    ASSERT_TRUE(keys->isVisible());
    ASSERT_TRUE(ruler->isVisible());
    EXPECT_EQ(keys->staff(), score->staff(0));
    EXPECT_EQ(ruler->score(), score);
    // the keyboard beside the view's rows, the ruler above its time
    EXPECT_EQ(keys->mapTo(editor, QPoint(0, 0)).y(), pv->mapTo(editor, QPoint(0, 0)).y());
    EXPECT_EQ(ruler->mapTo(editor, QPoint(0, 0)).x(), pv->mapTo(editor, QPoint(0, 0)).x());
    pv->verticalScrollBar()->setValue(40 * 14);
    EXPECT_EQ(keys->ypos(), 40 * 14);
    EXPECT_EQ(keys->pitchAt(7), pv->pixelYToPitch(pv->mapToScene(QPoint(0, 7)).y()));
    pv->horizontalScrollBar()->setValue(1000);
    EXPECT_EQ(ruler->xpos(), 1000);
    EXPECT_EQ(ruler->pix2pos(300).tick(), unsigned(pv->pixelXToTick(pv->horizontalScrollBar()->value() + 300)));
    pv->zoomView(2, true, 100, 100);
    EXPECT_DOUBLE_EQ(ruler->xZoom(), pv->xZoom());
    pv->zoomView(1, false, 100, 100);
    EXPECT_EQ(keys->noteHeight(), pv->noteHeight());

    // Ctrl-click on a key shades the view's row
    const int row = keys->pitchAt(100);
    ASSERT_GE(row, 0);
    QTest::mouseClick(keys, Qt::LeftButton, Qt::ControlModifier, QPoint(80, 100));
    EXPECT_TRUE(pv->pitchHighlighted(row));
    QTest::keyRelease(keys, Qt::Key_Control, Qt::NoModifier);

    // a right-button drag on the ruler moves the loop out through the score
    score->masterScore()->setPos(POS::RIGHT, Fraction(1, 1));
    QApplication::processEvents();
    ASSERT_TRUE(editor->locator(2).valid());
    const int x = 400;
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(x, 20), ruler->mapToGlobal(QPoint(x, 20)), Qt::RightButton,
                      Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(ruler, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(x, 20), ruler->mapToGlobal(QPoint(x, 20)),
                        Qt::RightButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(ruler, &release);
    QApplication::processEvents();
    const unsigned tick = ruler->pix2pos(x).tick();
    EXPECT_EQ(score->masterScore()->pos(POS::RIGHT).ticks(), int(tick));
    EXPECT_EQ(editor->locator(2).tick(), tick) << "the editor follows the score";
}

// The window resized, larger and smaller, with the pointer resting over
// the notes where it came in: the time and pitch under the pointer stay
// under it. Where the view has shrunk away from under the pointer, its
// middle stays instead, whether or not the view has yet heard that the
// pointer left it.
TEST_F(PianorollRoad, ResizedWithThePointerOverTheNotes)
{
    if (QGuiApplication::platformName() != "xcb") {
        GTEST_SKIP() << "moves the X server's pointer";
    }
    ASSERT_TRUE(open(LongScore()));
    PianorollEditor* editor = openEditor(30);
    ASSERT_NE(editor, nullptr);
    PianoView* pv = editor->pianoView();
    const int m30 = measure(30)->tick().ticks();
    const QPoint at(300, 200);
    // The window manager may still move the window it just placed: the
    // pointer is put back until it rests at that point of the view.
    const auto placePointer = [pv, at]() {
        return QTest::qWaitFor([pv, at]() {
            if (pv->viewport()->mapFromGlobal(QCursor::pos()) != at) {
                QCursor::setPos(pv->viewport()->mapToGlobal(at));
            }
            QTest::qWait(50);
            // (a view shrunk away from the pointer has not yet heard that it left)
            return pv->viewport()->mapFromGlobal(QCursor::pos()) == at
                && (pv->underMouse() || !pv->viewport()->rect().contains(at));
        }, 30000);
    };
    // 700 x 420 leaves the view lower than the pointer's place
    for (const QSize& size : { QSize(1200, 980), QSize(700, 600), QSize(700, 420), QSize(1000, 950) }) {
        ASSERT_TRUE(placePointer()) << "the pointer does not rest over the view at 300, 200 before the resize to "
                                    << size.width() << " x " << size.height();
        const QPointF before = pv->mapToScene(at);
        const QPointF middle = pv->mapToScene(pv->viewport()->rect().center());
        const int tick = pv->pixelXToTick(int(before.x()));
        ASSERT_GT(tick, m30 - 1920 * 4);
        editor->resize(size);
        ASSERT_TRUE(QTest::qWaitFor([editor, size]() { return editor->size() == size; }, 30000)) << size.width();
        // the window manager's answers to the resize come in steps
        const auto settled = [pv, at, before, middle]() {
            if (pv->viewport()->rect().contains(at)) {
                return QLineF(pv->mapToScene(at), before).length() <= 1.0;
            }
            return QLineF(pv->mapToScene(pv->viewport()->rect().center()), middle).length() <= 1.5;
        };
        (void)QTest::qWaitFor(settled, 10000);
        const bool over = pv->viewport()->rect().contains(at);
        EXPECT_EQ(over, size.height() != 420) << size.width() << " x " << size.height();
        const QPointF kept = over ? before : middle;
        const QPointF now = pv->mapToScene(over ? at : pv->viewport()->rect().center());
        EXPECT_NEAR(now.x(), kept.x(), 1.5) << "at " << size.width() << " x " << size.height() << ", tick "
                                           << pv->pixelXToTick(int(kept.x())) << " moved to "
                                           << pv->pixelXToTick(int(now.x()));
        EXPECT_NEAR(now.y(), kept.y(), 1.5) << "at " << size.width() << " x " << size.height();
    }
}

TEST_F(PianorollRoad, ClosingTheScoreTakesItOutOfTheEditor)
{
    ASSERT_TRUE(open(LongScore()));
    window->editInPianoroll(score->staff(0), nullptr);
    PianorollEditor* editor = window->pianorollEditor();
    ASSERT_NE(editor, nullptr);
    ASSERT_FALSE(editor->pianoView()->getItems().isEmpty());
    Cv::scriptTestMode = true;
    window->removeTab(0);
    Cv::scriptTestMode = false;
    score = nullptr;
    EXPECT_EQ(editor->staff(), nullptr);
    EXPECT_EQ(editor->staffScore(), nullptr);
    EXPECT_FALSE(editor->isEnabled());
    EXPECT_TRUE(editor->pianoView()->getItems().isEmpty());
    // painting after the score has gone
    EXPECT_FALSE(editor->pianoView()->grab().isNull());
    QApplication::processEvents();
}


// The editor with the sequencer on a fake driver, reached by the window as
// in the program.
class PianorollPlayRoad : public PianorollRoad
{
protected:
    void SetUp() override
    {
        fake = std::make_unique<FakeSequencer>();
        ASSERT_TRUE(fake->initialized);
        sequencer = fake->sequencer.get();
        driver = fake->driver;
        PianorollRoad::SetUp();
        preferences.setPreference("application/playback/setLoopToSelectionOnPlay", false);
    }
    void TearDown() override
    {
        getAction("play")->setChecked(false);
        PianorollRoad::TearDown();
        fake.reset();
    }
    void heartbeat(unsigned frames) { fake->heartbeat(frames); }
    static void typeInto(QSpinBox* box, int value)
    {
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Enter);
    }
    static QToolButton* toolButton(PianorollEditor* editor, const char* bar, const QString& tip)
    {
        for (QToolButton* b : editor->findChild<QToolBar*>(bar)->findChildren<QToolButton*>()) {
            if (b->toolTip() == tip) {
                return b;
            }
        }
        return nullptr;
    }
    int absoluteVelocity(Note* n) const
    {
        return PianoLevelsFilter::FILTER_LIST[3]->value(n->staff(), n, nullptr);
    }

    std::unique_ptr<FakeSequencer> fake;
    Seq* sequencer = nullptr;
    FakeDriver* driver = nullptr;
};

TEST_F(PianorollPlayRoad, LaneTweakerToolBarAndPlayLine)
{
    const LongScore spec;
    ASSERT_TRUE(open(spec));
    UndoStack* stack = score->undoStack();
    PianorollEditor* editor = openEditor(12);
    ASSERT_NE(editor, nullptr);
    ASSERT_EQ(editor->objectName(), "Pianoroll");
    PianoView* pv = editor->pianoView();
    const int m12 = measure(12)->tick().ticks();
    pv->horizontalScrollBar()->setValue(pv->tickToPixelX(m12) - 100);
    pv->verticalScrollBar()->setValue((127 - 95) * pv->noteHeight());
    QApplication::processEvents();
    QWidget* vp = pv->viewport();
    auto px = [pv](int tick, int pitch) { return pv->mapFromScene(rowPoint(pv, tick, pitch)); };
    const int steps = stack->doneCount();

    // three notes of measure 12 in a rubber band
    QTest::mousePress(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 10, 80));
    dragMouseTo(vp, px(m12 + 500, 76));
    dragMouseTo(vp, px(m12 + 1340, 70));
    QTest::mouseRelease(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 1340, 70));
    QApplication::processEvents();
    ASSERT_EQ(score->selection().elements().size(), 3);
    for (int b = 0; b < 3; ++b) {
        ASSERT_TRUE(note(12, b)->selected()) << b;
    }

    // their velocity set in the lane's chooser: "Velocity (absolute)", 100, "Set"
    PianoLevelsChooser* chooser = editor->levelsChooser();
    chooser->levelsCombo->setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(chooser->levelsCombo, Qt::Key_Down);
    }
    ASSERT_EQ(editor->levels()->levelsIndex(), 3);
    typeInto(chooser->eventValSpinBox, 100);
    QTest::mouseClick(chooser->setEventsBn, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 1) << "one step";
    for (int b = 0; b < 3; ++b) {
        EXPECT_EQ(absoluteVelocity(note(12, b)), 100) << b;
        EXPECT_EQ(note(12, b)->veloType(), Note::ValueType::OFFSET_VAL) << b;
    }
    EXPECT_EQ(absoluteVelocity(note(12, 3)), 80) << "not selected";

    // the first one alone, shortened by a sixteenth of a beat in the tweaker
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 100, 72));
    QApplication::processEvents();
    ASSERT_EQ(pv->getSelectedItems().size(), 1);
    pv->showNoteTweaker();
    NoteTweakerDialog* tweaker = editor->noteTweaker();
    ASSERT_TRUE(tweaker->isVisible());
    tweaker->form()->comboOffTimeFrac->setFocus();
    for (int i = 0; i < 3; ++i) {
        QTest::keyClick(tweaker->form()->comboOffTimeFrac, Qt::Key_Down);
    }
    ASSERT_EQ(tweaker->form()->comboOffTimeFrac->currentText(), "1/16");
    QTest::mouseClick(tweaker->form()->bnSetNoteOffTime, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 2);
    EXPECT_EQ(note(12, 0)->playEvents().back().len(), 937);
    EXPECT_EQ(note(12, 1)->playEvents().back().len(), 1000);
    EXPECT_EQ(editor->lengthField()->value(), 937) << "the window shows it";
    QTest::mouseClick(tweaker->form()->bnClose, Qt::LeftButton);

    // an eighth inserted with the tool bar's insert tool, shown on the page at once
    const QImage before = measurePixels(12);
    QToolButton* insert = toolButton(editor, "Toolbar Edit Tool", "Insert Note");
    ASSERT_NE(insert, nullptr);
    QTest::mouseClick(insert, Qt::LeftButton);
    std::vector<QToolButton*> lengths;
    for (QToolButton* b : editor->findChild<QToolBar*>("Toolbar Note Length")->findChildren<QToolButton*>()) {
        if (b->group()) {
            lengths.push_back(b);
        }
    }
    ASSERT_EQ(lengths.size(), 13u);
    QTest::mouseClick(lengths[5], Qt::LeftButton);
    ASSERT_EQ(pv->editNoteLength(), -3);
    QTest::mouseClick(vp, Qt::LeftButton, Qt::NoModifier, px(m12 + 480 + 5, 90));
    QApplication::processEvents();
    EXPECT_EQ(stack->doneCount(), steps + 3);
    ASSERT_NE(chord(12, 1), nullptr);
    EXPECT_EQ(chordPitches(chord(12, 1)), std::vector<int>({ 74, 90 }));
    EXPECT_NE(measurePixels(12), before) << "the page shows the new note";
    EXPECT_TRUE(hasItem(pv, m12 + 480, 90));

    // saved and reopened
    Score* reopened = reopen();
    ASSERT_NE(reopened, nullptr);
    Chord* c0 = chord(12, 0, 0, reopened);
    ASSERT_NE(c0, nullptr);
    EXPECT_EQ(absoluteVelocity(c0->upNote()), 100);
    EXPECT_EQ(c0->upNote()->playEvents().back().len(), 937);
    EXPECT_EQ(chordPitches(chord(12, 1, 0, reopened)), std::vector<int>({ 74, 90 }));
    Note* last = nullptr;
    for (int b = 0; b < 8; ++b) {
        Chord* c = chord(12, b, 0, reopened);
        if (c && c->upNote()->pitch() == 78) {
            last = c->upNote();
        }
    }
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(absoluteVelocity(last), 80) << "not selected";

    // a note clicked in the score view is the editor's selection
    window->activateWindow();
    activate();
    Note* clicked = nullptr;
    for (int b = 0; b < 8; ++b) {
        Chord* c = chord(12, b);
        if (c && c->upNote()->pitch() == 78) {
            clicked = c->upNote();
        }
    }
    ASSERT_NE(clicked, nullptr);
    view->adjustCanvasPosition(clicked, false);
    QApplication::processEvents();
    QTest::mouseClick(view, Qt::LeftButton, Qt::NoModifier,
                      view->toPhysical(clicked->canvasBoundingRect().center()).toPoint());
    QApplication::processEvents();
    ASSERT_TRUE(clicked->selected());
    ASSERT_EQ(pv->getSelectedItems().size(), 1);
    EXPECT_EQ(pv->getSelectedItems()[0]->note(), clicked);
    EXPECT_TRUE(QTest::qWaitFor([editor]() { return editor->pitchField()->value() == 78; }, 5000))
        << "the editor shows the score view's selection";
    EXPECT_EQ(absoluteVelocity(clicked), 80);
    EXPECT_EQ(editor->velocityField()->text(), "0%");

    // "play" in the main window moves the editor's play line
    getAction("play")->trigger();
    ASSERT_EQ(driver->transport, TransportState::Playing);
    heartbeat(44100);
    unsigned tick = editor->locator(0).tick();
    for (int i = 0; i < 3; ++i) {
        heartbeat(44100);
        EXPECT_GT(editor->locator(0).tick(), tick) << "heartbeat " << i;
        tick = editor->locator(0).tick();
    }
    getAction("play")->trigger();
    heartbeat(1024);
}

}  // namespace tst_pianorollroad
