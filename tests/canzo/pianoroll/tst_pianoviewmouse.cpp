// The piano view driven with Qt Test mouse, wheel and key events on its
// viewport: clicks and drags by the 3-pixel rule, note drags snapped to the
// grid as one undo step, the rubber band and its modifiers, the tools'
// clicks and drags, Escape, the wheel's scroll and zoom, and the context
// menu; each checked by the score's selection and the staff in the score
// file.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <vector>

#include <QApplication>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QMimeData>
#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include "canzo/scoreview/popupmenu.h"
#include "notes/chord.h"
#include "edit/inputstate.h"
#include "libcanzo/countingview.h"
#include "mousedrag.h"
#include "notes/note.h"
#include "pianoviewtest.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "model/staff.h"

namespace tst_pianoviewmouse {

using namespace Cv;
using namespace CvTest;

// Fixture that turns ticks and pitches into viewport pixels and sends events there. At the
// starting zoom of 0.1 a pixel is 10 ticks, so a quarter is 48 pixels wide, and a row is 14 pixels
// high; the offsets in the tests below are built from these numbers.
class PianoMouse : public PianoViewTest
{
protected:
    void TearDown() override
    {
        // the application keeps the modifiers of the last event
        QTest::keyRelease(view.get(), Qt::Key_Shift, Qt::NoModifier);
        // Comes after the key release, which still needs the view.
        PianoViewTest::TearDown();
    }
    // Four quarters of 60, 62, 64, 65 and an empty measure, shown around pitch 62.
    void loadQuarters(QStringList more = { QString() })
    {
        PianoScore spec;
        spec.measures = QStringList { pianoChord("quarter", { 60 }) + pianoChord("quarter", { 62 })
                                      + pianoChord("quarter", { 64 }) + pianoChord("quarter", { 65 }) }
                        + more;
        load(spec);
        // Both scroll bars get fixed values so that a tick and pitch fall on the same pixel after
        // every load.
        view->horizontalScrollBar()->setValue(0);
        view->verticalScrollBar()->setValue(50 * 14);
    }
    // A scroll area gets its mouse, wheel and context menu events through its viewport, so they
    // are sent here and not to the view.
    QWidget* vp() const { return view->viewport(); }
    // The viewport pixel of a tick and pitch, in the middle of the row.
    QPoint px(int tick, int pitch) const
    {
        // The result depends on the scroll position and zoom of the moment, so it is to be taken
        // after the score is loaded and scrolled.
        const QPoint p = view->mapFromScene(at(tick, pitch));
        // A point outside the viewport would make a test fail for reasons hard to see, so it is
        // reported with its tick and pitch.
        EXPECT_TRUE(vp()->rect().contains(p)) << tick << " " << pitch;
        return p;
    }
    void press(const QPoint& p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mousePress(vp(), b, m, p);
    }
    void release(const QPoint& p, Qt::KeyboardModifiers m = Qt::NoModifier, Qt::MouseButton b = Qt::LeftButton)
    {
        QTest::mouseRelease(vp(), b, m, p);
        // Brings the view's items up to date with what the release changed, before a test reads
        // them or goes on.
        view->updateNotes();
    }
    // A press, moves with the button held through the points, a release at the last.
    void drag(const QPoint& from, std::initializer_list<QPoint> path, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // The press is sent without the modifiers; they go only to the release, which is where the
        // rubber band has to read them.
        press(from);
        QPoint last = from;
        for (const QPoint& p : path) {
            dragMouseTo(vp(), p);
            last = p;
        }
        release(last, m);
    }
    std::set<int> selectedPitches() const
    {
        // A set, so the order of selection does not matter, and two selected notes of one pitch
        // count as one.
        std::set<int> s;
        for (Element* e : score->selection().elements()) {
            EXPECT_EQ(e->type(), ElementType::NOTE);
            s.insert(static_cast<Note*>(e)->pitch());
        }
        return s;
    }
    void selectPitches(std::initializer_list<int> pitches)
    {
        // Clears first, so the result is exactly the notes with the given pitches, whatever a test
        // had selected before.
        score->deselectAll();
        for (PianoItem* item : view->getItems()) {
            for (int p : pitches) {
                if (item->note()->pitch() == p) {
                    score->selection().add(item->note());
                }
            }
        }
    }
};

// The press is at tick 1010 on the note that starts at 960. Three pixels left bring the start to
// 930, which snaps down to 480, where the 64 joins the 62. Two pixels would bring it to 940 and
// snap the same way if they counted as a drag, so the unchanged staff shows the threshold itself.
TEST_F(PianoMouse, ClickOrDragByTheThreePixelRule)
{
    // a note pressed and released 2 pixels to the left is clicked; 3
    // pixels are a drag of 30 ticks, which snaps a quarter to the left
    const struct {
        int dx;
        bool moved;
    } cases[] = { { -2, false }, { -3, true } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dx);
        loadQuarters();
        const int steps = undoSteps();
        const QPoint a = px(960 + 50, 64);
        drag(a, { a + QPoint(c.dx, 0) });
        // The pressed note ends up selected in both cases, whether it was clicked or dragged.
        EXPECT_EQ(selectedPitches(), std::set<int>({ 64 }));
        if (c.moved) {
            EXPECT_EQ(staffText(), "4(60) 4(62,64) 4r 4(65) | Mr");
            EXPECT_EQ(undoSteps(), steps + 1);
        } else {
            EXPECT_EQ(staffText(), "4(60) 4(62) 4(64) 4(65) | Mr");
            EXPECT_EQ(undoSteps(), steps);
        }
    }
}

// The start of the note is moved by the pointer's distance and then snapped down, so the two
// directions differ: one pixel left gives 950 and lands on 480, one pixel right gives 970 and
// stays at 960. 48 pixels are one quarter, and 12 rows of 14 pixels raise 64 to 76. The last case
// moves by 432 pixels, 4320 ticks, far past the only measure.
TEST_F(PianoMouse, NoteDragsSnapToTheGrid)
{
    // from the press on the note at 960: the path and where the pointer ends
    const struct {
        const char* name;
        std::vector<int> selected;   // before the drag
        QPoint end;       // from the press point
        std::string after; // empty: unchanged, no undo step
    } cases[] = {
        { "10 ticks to the left moves a quarter left", {}, QPoint(-1, 5), "4(60) 4(62,64) 4r 4(65)" },
        { "10 ticks to the right does not move", {}, QPoint(1, 5), "" },
        { "a quarter right and an octave up", {}, QPoint(48, -12 * 14), "4(60) 4(62) 4r 4(65,76)" },
        { "an unselected note alone", { 60, 65 }, QPoint(48, 0),
          "4(60) 4(62) 4r 4(64,65)" },
        { "a selected note takes the selection along", { 62, 64 },
          QPoint(48, 0), "4(60) 4r 4(62) 4(64,65)" },
        { "notes that find no place: nothing moves", { 64, 65 },
          QPoint(48 + 192 + 192, 0), "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The empty list leaves out the second measure, so the texts have no bar line and the
        // longest drag runs out of score.
        loadQuarters({});
        score->deselectAll();
        for (PianoItem* item : view->getItems()) {
            if (std::find(c.selected.begin(), c.selected.end(), item->note()->pitch()) != c.selected.end()) {
                score->selection().add(item->note());
            }
        }
        const QByteArray before = document();
        const int steps = undoSteps();
        const QPoint a = px(960 + 50, 64);
        // The first point, 4 pixels down, already passes the 3-pixel rule and starts the drag, so
        // that an end only one pixel to the side is still taken as a drag. The press is in the
        // middle of a row, and 5 pixels down do not leave it.
        drag(a, { a + QPoint(0, 4), a + c.end });
        if (c.after.empty()) {
            EXPECT_TRUE(document() == before) << qPrintable(firstDifference(before, document()));
            EXPECT_EQ(undoSteps(), steps);
            continue;
        }
        EXPECT_EQ(staffText(), c.after);
        EXPECT_EQ(undoSteps(), steps + 1) << "one undo step";
        undo();
        EXPECT_EQ(document(), before);
    }
}

TEST_F(PianoMouse, TheDraggedNotesAreDrawnAtTheSnappedOffset)
{
    loadQuarters();
    selectPitches({ 62, 64 });
    const QColor drag = preferences.getColor("ui/pianoroll/light/note/drag/color");
    // Repaints and reads a single pixel, in the middle of the row of the given pitch. The callers
    // add 240 ticks to reach the middle of a quarter, away from its edges.
    auto colorAt = [this](int tick, int pitch) {
        vp()->repaint();
        return vp()->grab().toImage().pixelColor(view->mapFromScene(at(tick, pitch)));
    };
    // Without this check the later match could come from something that already had the drag
    // colour at this place.
    ASSERT_NE(colorAt(1440 + 240, 74), drag);
    const QPoint a = px(960 + 50, 64);
    press(a);
    // a quarter and a half to the right and ten rows up: one quarter on the grid
    dragMouseTo(vp(), a + QPoint(72, -10 * 14));
    EXPECT_EQ(colorAt(960 + 240, 72), drag) << "the note at 480";
    EXPECT_EQ(colorAt(1440 + 240, 74), drag) << "the note at 960";
    EXPECT_NE(colorAt(1920 + 240, 74), drag);
    release(a + QPoint(72, -10 * 14));
    EXPECT_NE(colorAt(1440 + 240, 74), drag) << "gone after the drop";
    EXPECT_EQ(staffText(), "4(60) 4r 4(72) 4(65,74) | Mr");
}

TEST_F(PianoMouse, EscapeCancelsADrag)
{
    for (bool onNote : { true, false }) {
        SCOPED_TRACE(onNote ? "note drag" : "rubber band");
        loadQuarters();
        selectPitches({ 60 });
        const QByteArray before = document();
        const int steps = undoSteps();
        // The second point is in the empty measure at a pitch without notes, so the press there
        // starts a rubber band.
        const QPoint a = onNote ? px(960 + 50, 64) : px(1920 + 50, 70);
        press(a);
        dragMouseTo(vp(), a + QPoint(60, -40));
        EXPECT_EQ(view->dragStyle(), onNote ? PianoView::DragStyle::MOVE_NOTES : PianoView::DragStyle::RUBBER_BAND);
        QTest::keyClick(view.get(), Qt::Key_Escape);
        // The cancelled state has to last until the button is released; otherwise the move that
        // follows with the button still held could start a new drag.
        EXPECT_EQ(view->dragStyle(), PianoView::DragStyle::CANCELLED);
        dragMouseTo(vp(), a + QPoint(100, -40));
        release(a + QPoint(100, -40));
        EXPECT_EQ(view->dragStyle(), PianoView::DragStyle::NONE);
        EXPECT_EQ(undoSteps(), steps);
        EXPECT_EQ(document(), before);
        // Escape takes back the move but not the selection made by pressing the 64. The cancelled
        // band leaves the earlier selection as it was.
        EXPECT_EQ(selectedPitches(), onNote ? std::set<int>({ 64 }) : std::set<int>({ 60 }));
    }
}

// The band covers the 64 and the 65 while 62 and 64 are selected. No modifier replaces the
// selection, Ctrl adds to it, Shift inverts the notes in the band (64 goes, 65 comes), and both
// together take them out, leaving the 62.
TEST_F(PianoMouse, RubberBandModifiers)
{
    const struct {
        Qt::KeyboardModifiers modifiers;
        std::set<int> after;
    } cases[] = {
        { Qt::NoModifier, { 64, 65 } },
        { Qt::ControlModifier, { 62, 64, 65 } },
        { Qt::ShiftModifier, { 62, 65 } },
        { Qt::ControlModifier | Qt::ShiftModifier, { 62 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.modifiers));
        loadQuarters();
        selectPitches({ 62, 64 });
        auto other = std::make_unique<CountingView>();
        score->addViewer(other.get());
        // Made after the notes are selected, so the single signal expected below belongs to the
        // band alone, however many moves the drag had.
        QSignalSpy changed(view.get(), &PianoView::selectionChanged);
        // from above 65 before beat 3 to below 64 after beat 4
        drag(px(960 - 100, 66), { px(1440 + 100, 63) }, c.modifiers);
        EXPECT_EQ(selectedPitches(), c.after) << "the score's selection";
        EXPECT_EQ(changed.count(), 1);
        EXPECT_GE(other->updates, 1) << "the other views redraw";
        // The score was given a plain pointer, so the viewer is taken out before it is destroyed
        // at the end of the loop body.
        score->removeViewer(other.get());
    }
}

TEST_F(PianoMouse, ClicksOfTheSelectTool)
{
    loadQuarters();
    // a note of the second voice over the first one at 480
    score->startCmd();
    // Tick 480 in the second voice, the place and pitch of an existing note, so that the click
    // below meets two notes at once.
    Segment* s = score->tick2segment(Fraction(1, 4), true, SegmentType::ChordRest);
    score->expandVoice(s, 1);
    score->setNoteRest(s, 1, NoteVal(62), Fraction(1, 4));
    score->endCmd();
    view->updateNotes();
    ASSERT_EQ(view->getItems().size(), 5);

    // Switched on first, so that the false expected after the click shows that the view has
    // cleared it.
    score->setPlayNote(true);
    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, px(480 + 50, 62));
    ASSERT_EQ(score->selection().elements().size(), 1);
    EXPECT_EQ(score->selection().elements()[0]->track(), 0) << "the first in item order";
    EXPECT_FALSE(score->playNote()) << "the view played the note itself";

    QTest::mouseClick(vp(), Qt::LeftButton, Qt::NoModifier, px(1920 + 50, 70));
    EXPECT_TRUE(score->selection().elements().isEmpty()) << "empty space clears";

    // with modifiers on empty space: insert with the input duration, split, append
    const struct {
        Qt::KeyboardModifiers modifiers;
        // These pixels are worked out while the first score is shown. They hold for the scores
        // loaded in the loop because loadQuarters scrolls to the same place each time.
        QPoint at;
        std::string after;
    } cases[] = {
        { Qt::ControlModifier, px(1920 + 480 + 50, 67), "4(60) 4(62) 4(64) 4(65) | 4r 8(67) 8r 2r" },
        { Qt::ControlModifier | Qt::ShiftModifier, px(960 + 240 + 50, 70), "" },
        { Qt::ShiftModifier, px(960 + 50, 70), "4(60) 4(62) 4(64,70) 4(65) | Mr" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.modifiers));
        loadQuarters();
        // With an eighth as input duration and a grid of 240 ticks, the Ctrl click at 2450 inserts
        // at 2400. The split at 1250 falls on 1200, the middle of the quarter 64; on the plain
        // beat grid it would fall on 960, where that chord starts.
        score->inputState().setDuration(TDuration(TDuration::DurationType::V_EIGHTH));
        view->setSubdiv(1);
        const QByteArray before = document();
        const int steps = undoSteps();
        QTest::mouseClick(vp(), Qt::LeftButton, c.modifiers, c.at);
        view->updateNotes();
        if (c.after.empty()) {
            // Here an empty text does not mean that nothing changes: it marks the split, whose
            // staff is written out in this line. The click is at pitch 70, so a split goes by the
            // time and need not hit a note.
            EXPECT_EQ(staffText(), "4(60) 4(62) 8(64) 8(64) 4(65) | Mr");
        } else {
            EXPECT_EQ(staffText(), c.after);
        }
        // Unlike in the tables of drags, every case here is an edit, so each must add one step.
        EXPECT_EQ(undoSteps(), steps + 1);
        undo();
        EXPECT_EQ(document(), before);
    }
}

TEST_F(PianoMouse, TheEraseToolDraggedErasesEachNoteMet)
{
    PianoScore spec;
    // All four notes share a pitch, so a level drag can pass over them one after another.
    spec.measures = QStringList { pianoChord("quarter", { 62 }) + pianoChord("quarter", { 62 })
                                  + pianoChord("quarter", { 62 }) + pianoChord("quarter", { 62 }) };
    load(spec);
    view->horizontalScrollBar()->setValue(0);
    view->verticalScrollBar()->setValue(50 * 14);
    view->setEditNoteTool(PianoRollEditTool::ERASE);
    const QByteArray before = document();
    const int steps = undoSteps();
    // The first move stays over the note that was pressed and must not add a step of its own. With
    // the two notes met later that makes three steps, and the first quarter, never touched,
    // remains.
    drag(px(480 + 50, 62), { px(480 + 100, 62), px(960 + 100, 62), px(1440 + 100, 62) });
    EXPECT_EQ(staffText(), "4(62) 4r 4r 4r");
    EXPECT_EQ(undoSteps(), steps + 3) << "one step per note";
    undo();
    undo();
    undo();
    EXPECT_EQ(document(), before);
}

TEST_F(PianoMouse, ARightPressStartsNothing)
{
    loadQuarters();
    selectPitches({ 60 });
    const QByteArray before = document();
    const QPoint a = px(960 + 50, 64);
    press(a, Qt::NoModifier, Qt::RightButton);
    // Built by hand so that it reports the right button as held. The 60 pixels are well past the
    // 3-pixel rule, so a left button would have started a note drag here.
    QMouseEvent move(QEvent::MouseMove, a + QPoint(60, 0), vp()->mapToGlobal(a + QPoint(60, 0)), Qt::NoButton,
                     Qt::RightButton, Qt::NoModifier);
    QApplication::sendEvent(vp(), &move);
    EXPECT_EQ(view->dragStyle(), PianoView::DragStyle::NONE);
    release(a + QPoint(60, 0), Qt::NoModifier, Qt::RightButton);
    EXPECT_EQ(selectedPitches(), std::set<int>({ 60 }));
    EXPECT_EQ(document(), before);
}

// One notch of a wheel is 120. With Ctrl each full notch changes the row height by one pixel, so
// -240 takes 14 to 12, a 60 does nothing, and 20 is the upper limit. Ctrl with Shift multiplies or
// divides the horizontal zoom by 1.1. With Alt nothing moves.
TEST_F(PianoMouse, WheelScrollsAndZooms)
{
    const struct {
        const char* name;
        Qt::KeyboardModifiers modifiers;
        int delta;
        int startHeight;
        int height;        // the row height after
        double zoom;       // xZoom after
        int scroll;        // -1 the vertical, 1 the horizontal bar moved, 0 none
    } cases[] = {
        { "plain", Qt::NoModifier, -120, 14, 14, 0.1, -1 },
        { "Shift", Qt::ShiftModifier, -120, 14, 14, 0.1, 1 },
        { "Ctrl", Qt::ControlModifier, 120, 14, 15, 0.1, 0 },
        { "Ctrl down two", Qt::ControlModifier, -240, 14, 12, 0.1, 0 },
        { "Ctrl at 20", Qt::ControlModifier, 120, 20, 20, 0.1, 0 },
        { "Ctrl below 120", Qt::ControlModifier, 60, 14, 14, 0.1, 0 },
        { "Ctrl+Shift", Qt::ControlModifier | Qt::ShiftModifier, 120, 14, 14, 0.11, 0 },
        { "Ctrl+Shift out", Qt::ControlModifier | Qt::ShiftModifier, -120, 14, 14, 0.1 / 1.1, 0 },
        { "Alt", Qt::AltModifier, -120, 14, 14, 0.1, 0 },
        { "Ctrl+Alt", Qt::ControlModifier | Qt::AltModifier, 120, 14, 14, 0.1, 0 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        PianoScore spec;
        // Twelve measures are about 2300 pixels wide at zoom 0.1, far more than the 400 of the
        // view, so the horizontal bar has room to move.
        spec.measures = QStringList { QString(), QString(), QString(), QString(), QString(), QString(), QString(),
                                      QString(), QString(), QString(), QString(), QString() };
        load(spec, 400, 300);
        if (c.startHeight != 14) {
            // Reaches the starting height by a difference: 20 - 14 is six steps. The other cases
            // rely on a loaded view starting at 14.
            view->zoomView(c.startHeight - 14, false, 0, 0);
        }
        view->horizontalScrollBar()->setValue(300);
        view->verticalScrollBar()->setValue(600);
        // Read back rather than assumed, because a scroll bar limits a value to its range.
        const int h0 = view->horizontalScrollBar()->value();
        const int v0 = view->verticalScrollBar()->value();
        const QPoint p(100, 100);
        QWheelEvent ev(QPointF(p), QPointF(vp()->mapToGlobal(p)), QPoint(), QPoint(0, c.delta), Qt::NoButton,
                       c.modifiers, Qt::NoScrollPhase, false);
        QApplication::sendEvent(vp(), &ev);
        EXPECT_EQ(view->noteHeight(), c.height);
        EXPECT_DOUBLE_EQ(view->xZoom(), c.zoom);
        if (c.scroll == -1) {
            EXPECT_GT(view->verticalScrollBar()->value(), v0);
            EXPECT_EQ(view->horizontalScrollBar()->value(), h0);
        } else if (c.scroll == 1) {
            EXPECT_GT(view->horizontalScrollBar()->value(), h0);
            EXPECT_EQ(view->verticalScrollBar()->value(), v0);
        } else if (c.height == c.startHeight && c.zoom == 0.1) {
            // The bars are compared only where neither the row height nor the zoom changes; a zoom
            // may shift them, so those cases leave them unchecked.
            EXPECT_EQ(view->horizontalScrollBar()->value(), h0);
            EXPECT_EQ(view->verticalScrollBar()->value(), v0);
        }
    }
}

TEST_F(PianoMouse, ContextMenu)
{
    loadQuarters();
    selectPitches({ 62, 64 });
    // Opens the menu over empty space, triggers the entry with the given name and returns the
    // entries seen. An empty name is used just to list them.
    auto open = [this](const QString& choose) {
        const QPoint p = px(1920 + 50, 70);
        const std::vector<MenuEntry> seen = runPopup(
            [this, p]() {
                QContextMenuEvent ev(QContextMenuEvent::Mouse, p, vp()->mapToGlobal(p));
                QApplication::sendEvent(vp(), &ev);
            },
            choose);
        view->updateNotes();
        return seen;
    };
    const std::vector<MenuEntry> entries = open(QString());
    QStringList names;
    QStringList texts;
    for (const MenuEntry& e : entries) {
        // Separators are written as a bar so that the grouping is checked along with the order.
        // The last entry is the submenu, which has no name and is known by its text.
        names.append(e.separator ? "|" : e.name);
        texts.append(e.text);
    }
    EXPECT_EQ(names, QStringList({ "pianoroll-cut", "pianoroll-copy", "pianoroll-paste", "delete", "|",
                                   "pianoroll-voice-1", "pianoroll-voice-2", "pianoroll-voice-3",
                                   "pianoroll-voice-4", "|", "" }));
    EXPECT_EQ(texts.mid(0, 3), QStringList({ "Cut notes", "Copy notes", "Paste notes here" }));
    EXPECT_EQ(texts.mid(5, 4), QStringList({ "Set Voice 1", "Set Voice 2", "Set Voice 3", "Set Voice 4" }));
    EXPECT_EQ(texts.last(), "Tuplets");
    EXPECT_EQ(entries.back().submenu,
              std::vector<QString>({ "duplet", "triplet", "quadruplet", "quintuplet", "sextuplet", "septuplet",
                                     "octuplet", "nonuplet", "tuplet-dialog" }));

    // Emptied first, so that what is found afterwards must have been put there by the copy entry.
    QApplication::clipboard()->clear();
    open("pianoroll-copy");
    const QMimeData* data = QApplication::clipboard()->mimeData();
    ASSERT_NE(data, nullptr);
    // The notes 62 and 64 are still selected after the copy, so writing out the selection again
    // must give the same text as the clipboard holds.
    EXPECT_EQ(QString::fromUtf8(data->data(PianoView::notesMimeType)), view->serializeSelectedNotes());
    EXPECT_TRUE(data->data(PianoView::notesMimeType).contains("pitch=\"64\""));

    const QByteArray before = document();
    const int steps = undoSteps();
    open("pianoroll-voice-2");
    // The selected notes keep their ticks and go to the second voice, with rests in their former
    // places and around them in the new voice.
    EXPECT_EQ(staffText(), "4(60) 4r 4r 4(65) [v2: 4r 4(62) 4(64) 4r] | Mr");
    EXPECT_EQ(undoSteps(), steps + 1);
    undo();
    EXPECT_EQ(document(), before);
}

TEST_F(PianoMouse, PointerMovesReportPitchAndTime)
{
    loadQuarters();
    QSignalSpy pitch(view.get(), &PianoView::pitchChanged);
    // Counts the signals only; the position itself is read from the view below.
    int time = 0;
    QObject::connect(view.get(), &PianoView::trackingPosChanged, [&time](const Pos&) { ++time; });
    QTest::mouseMove(vp(), px(960 + 50, 64));
    ASSERT_GE(pitch.count(), 1);
    EXPECT_EQ(pitch.last()[0].toInt(), 64);
    ASSERT_GE(time, 1);
    EXPECT_TRUE(view->trackingPos().valid());
    // A pixel covers 10 ticks at this zoom, so the position can be off by that much.
    EXPECT_NEAR(int(view->trackingPos().tick()), 960 + 50, 10);
    // 200 ticks are 20 pixels, so this point is left of the first measure but still inside the
    // viewport.
    QTest::mouseMove(vp(), px(-200, 64));
    EXPECT_FALSE(view->trackingPos().valid()) << "before tick 0";
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(view.get(), &leave);
    // Leaving the view reports -1, which is no pitch, so a listener can tell that the pointer is
    // over no row.
    EXPECT_EQ(pitch.last()[0].toInt(), -1);
    EXPECT_FALSE(view->trackingPos().valid());
}

}  // namespace tst_pianoviewmouse
