// The levels lane and its filters on small scores: what each filter reads
// and writes, the lane's value lines, and the mouse gestures that set the
// selected notes' levels, each level one undo step.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include <QImage>
#include <QTest>

#include "notes/chord.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "pianoroll/pianolevels.h"
#include "pianoroll/pianolevelsfilter.h"
#include "pianoroll/pianoitem.h"
#include "pianoroll/pianoview.h"
#include "edit/selection.h"
#include "pianoviewtest.h"
#include "prefs/preferences.h"
#include "model/score.h"
#include "model/staff.h"

namespace tst_pianolevels {

using namespace Cv;
using namespace CvTest;

// The values serve as indices into PianoLevelsFilter::FILTER_LIST and as the argument of
// setLevelsIndex, so their order has to match the order of that list.
enum { DURATION, MULTIPLIER, VELO_RELATIVE, VELO_ABSOLUTE, POSITION };

// Tests address notes by their place in lane->notes(): 0 and 1 are the chord's 60 and 64, 2 is the
// quarter, 3 the half and 4 the whole. loadLane has to run before select, velocities or markOf,
// which all read the lane it makes.
class PianoLevelsTest : public PianoViewTest
{
protected:
    // A quarter chord of two notes, a quarter, a half; then a whole.
    void loadLane(int levelsIndex)
    {
        PianoScore spec;
        spec.measures = QStringList { pianoChord("quarter", { 60, 64 }) + pianoChord("quarter", { 62 }) + pianoChord("half", { 65 }),
                          pianoChord("whole", { 67 }) };
        load(spec);
        lane = std::make_unique<PianoLevels>();
        lane->resize(800, 120);
        lane->setScore(score.get(), locators);
        lane->setStaff(score->staff(0), locators);
        lane->setLevelsIndex(levelsIndex);
        // user velocities: the absolute levels are stored as they are set
        for (Note* n : lane->notes()) {
            // Written straight to the notes, before the tests count undo steps. With a user
            // velocity of 80 on each of the five notes, velocities() starts as 80 five times, and
            // a level that was wrongly touched stands out.
            n->setVeloType(Note::ValueType::USER_VAL);
            n->setVeloOffset(80);
        }
        lane->show();
        // ASSERT_TRUE returns from the function it stands in, which is why this helper returns
        // void.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(lane.get()));
    }
    void TearDown() override
    {
        // The lane was handed the score and the locators, so it goes before the fixture's own
        // teardown runs.
        lane.reset();
        PianoViewTest::TearDown();
    }
    Note* laneNote(int i) const { return lane->notes().at(i); }
    void select(std::initializer_list<int> indices)
    {
        // ADD extends the selection, so the indices of one call end up selected together.
        for (int i : indices) {
            score->select(laneNote(i), SelectType::ADD, 0);
        }
    }
    std::vector<int> velocities() const
    {
        std::vector<int> v;
        for (Note* n : lane->notes()) {
            // Reads through the absolute filter whatever filter the lane shows, so the result is
            // the level itself and not the stored offset. This filter works per note, hence the
            // null event.
            v.push_back(PianoLevelsFilter::FILTER_LIST[VELO_ABSOLUTE]->value(score->staff(0), n, nullptr));
        }
        return v;
    }
    // The lane's pixel of a note's mark.
    QPoint markOf(int i) const
    {
        // The point follows the note's present value under the lane's current filter. A mark
        // needed as a starting point has to be taken before a gesture changes the level.
        Note* n = laneNote(i);
        PianoLevelsFilter* f = lane->filter();
        return QPoint(lane->tickToPixelX(PianoLevels::noteStartTick(n, nullptr)),
                      lane->valToPixelY(f->value(score->staff(0), n, nullptr)));
    }

    std::unique_ptr<PianoLevels> lane;
};

TEST_F(PianoLevelsTest, FiltersReadAndWrite)
{
    Staff* staff = nullptr;
    struct Case {
        const char* what;
        int filter;
        // 0 is an offset from the dynamic, 1 a user velocity.
        int veloType;     // of the note before; -1 leaves velocity alone
        int veloValue;
        // In thousandths of the chord's length: 1000 fills the chord, 500 half of it.
        int eventLen;     // of the note's event before
        int reads;
        int set;
        // what the note holds after
        int veloTypeAfter;
        int veloAfter;
        int lenAfter;
        int ontimeAfter;
    };
    // Duration counts in thousandths of a whole note. The quarter is 250, so a length of 500
    // sounds for 125 and reads 125 - 250 = -125. Setting 250 makes it 500 of 250, a length of
    // 2000; setting -250 or less would leave nothing and is held at 1. Offsets are percentages of
    // the dynamic 80: absolute 100 is stored as offset 25, and relative 50 on a user note as 80 *
    // 1.5 = 120. The note keeps its velocity type in both.
    const Case cases[] = {
        { "duration reads the excess over the chord", DURATION, -1, 0, 500, -125, -125, -1, 0, 500, 0 },
        { "duration -250 is the shortest", DURATION, -1, 0, 500, -125, -250, -1, 0, 1, 0 },
        { "duration -1000 is the shortest", DURATION, -1, 0, 500, -125, -1000, -1, 0, 1, 0 },
        { "duration lengthens", DURATION, -1, 0, 1000, 0, 250, -1, 0, 2000, 0 },
        { "multiplier as it is", MULTIPLIER, -1, 0, 500, 500, 1500, -1, 0, 1500, 0 },
        { "absolute on an offset note", VELO_ABSOLUTE, 0, 0, 1000, 80, 100, 0, 25, 1000, 0 },
        { "absolute on a user note", VELO_ABSOLUTE, 1, 90, 1000, 90, 70, 1, 70, 1000, 0 },
        { "relative on a user note", VELO_RELATIVE, 1, 100, 1000, 25, 50, 1, 120, 1000, 0 },
        { "relative on an offset note", VELO_RELATIVE, 0, -10, 1000, -10, 40, 0, 40, 1000, 0 },
        { "position writes the on-time", POSITION, -1, 0, 1000, 0, 250, -1, 0, 1000, 250 },
    };
    for (const Case& c : cases) {
        // A fresh score for each case, so that no value or undo step carries over from the one
        // before.
        loadLane(c.filter);
        staff = score->staff(0);
        Note* note = laneNote(0);
        // The expected durations hold for a quarter only, and the expected velocities only for a
        // dynamic of 80.
        ASSERT_EQ(note->chord()->ticks(), Fraction(1, 4));
        ASSERT_EQ(staff->velocities().val(note->chord()->tick()), 80) << "the dynamic of the fixture";
        // Replaces the user velocity of 80 that loadLane gave the note.
        if (c.veloType >= 0) {
            note->setVeloType(Note::ValueType(c.veloType));
            note->setVeloOffset(c.veloValue);
        }
        note->playEvents()[0].setLen(c.eventLen);
        PianoLevelsFilter* f = PianoLevelsFilter::FILTER_LIST[c.filter];
        // A per-event filter gets the note's first event, the others a null event.
        NoteEvent* evt = f->isPerEvent() ? &note->playEvents()[0] : nullptr;
        EXPECT_EQ(f->value(staff, note, evt), c.reads) << c.what;
        const int steps = undoSteps();
        f->setValue(staff, note, evt, c.set);
        EXPECT_EQ(undoSteps(), steps + 1) << c.what;
        if (c.veloTypeAfter >= 0) {
            EXPECT_EQ(int(note->veloType()), c.veloTypeAfter) << c.what;
            EXPECT_EQ(note->veloOffset(), c.veloAfter) << c.what;
        }
        // Compared in the velocity cases as well, where the event has to stay as it was.
        EXPECT_EQ(note->playEvents()[0].len(), c.lenAfter) << c.what;
        EXPECT_EQ(note->playEvents()[0].ontime(), c.ontimeAfter) << c.what;
        // Note 1 shares the chord with note 0, so a write that went through the chord would show
        // here.
        EXPECT_EQ(laneNote(1)->playEvents()[0].len(), 1000) << c.what << ": the chord's other note";
    }
}

TEST_F(PianoLevelsTest, ValueLines)
{
    const QColor grid = preferences.getColor("ui/pianoroll/light/background/gridLine/color");
    const QColor ground = preferences.getColor("ui/pianoroll/light/background/base/color");
    // If the two colours were equal, the pixel checks below could not tell a line from the
    // background.
    ASSERT_NE(grid, ground);
    // Thick lines are two pixels high and thin ones one. The value in between lies halfway between
    // two neighbouring lines, such as 48 between 32 and 64.
    const struct {
        int filter;
        std::vector<int> thick;
        std::vector<int> thin;
        int between;
    } cases[] = {
        { VELO_RELATIVE, { -200, 0, 200 }, { -100, 100 }, 50 },
        { VELO_ABSOLUTE, { 0, 128 }, { 32, 64, 96 }, 48 },
    };
    for (const auto& c : cases) {
        loadLane(c.filter);
        // Tick 1920 starts the second measure, whose one mark is at its beginning; 240 is half a
        // beat of 480.
        const QImage img = lane->grab().toImage();
        // in the middle of the first beat, away from the marks and labels
        const int x = lane->tickToPixelX(1920 + 240);
        auto at = [&img, x](int y) { return QColor(img.pixel(x, y)); };
        for (int v : c.thick) {
            const int y = lane->valToPixelY(v);
            // A thick line covers the row of its value and the row above it.
            EXPECT_EQ(at(y - 1), grid) << c.filter << " thick " << v;
            EXPECT_EQ(at(y), grid) << c.filter << " thick " << v;
        }
        for (int v : c.thin) {
            const int y = lane->valToPixelY(v);
            // A thin line only has to differ from the background; its exact colour is left open.
            EXPECT_NE(at(y), ground) << c.filter << " thin " << v;
            EXPECT_FALSE(at(y - 1) == grid && at(y) == grid) << c.filter << " thin " << v << " is one pixel";
        }
        EXPECT_EQ(at(lane->valToPixelY(c.between)), ground) << c.filter << " no line at " << c.between;
    }
}

// A repaint of part of the lane, as a scroll or an edit asks, draws there
// what a repaint of the whole lane draws, also of marks only partly in it.
TEST_F(PianoLevelsTest, PartOfTheLaneRepaintedAsAWhole)
{
    loadLane(VELO_ABSOLUTE);
    const QImage whole = lane->grab().toImage();
    const int h = lane->height();
    // The rectangles are placed against a mark's x. Starting at x + 5 cuts through the 20 pixel
    // bar, and x + 21 starts just past it. From x - 60, a width of 61 ends on the mark's own
    // column x, while 59 ends at x - 2.
    const struct {
        const char* name;
        QRect part;
    } cases[] = {
        { "a level's bar across the left edge", QRect(markOf(1).x() + 5, 0, 120, h) },
        // the bar of a level is 20 px long
        { "a level's bar ending at the left edge", QRect(markOf(1).x() + 21, 0, 60, h) },
        { "a level's dot across the right edge", QRect(markOf(2).x() - 60, 0, 61, h) },
        { "a level's stem just right of the edge", QRect(markOf(2).x() - 60, 0, 59, h) },
    };
    for (const auto& c : cases) {
        const QImage part = lane->grab(c.part).toImage();
        // The pixels can be compared only if the grab has the size of the rectangle, without
        // scaling.
        ASSERT_EQ(part.size(), c.part.size()) << c.name;
        // Both sides are brought to one format, so that a differing pixel format does not decide
        // the comparison.
        EXPECT_EQ(part.convertToFormat(QImage::Format_ARGB32), whole.copy(c.part).convertToFormat(QImage::Format_ARGB32))
            << c.name;
    }
}

TEST_F(PianoLevelsTest, AClickSetsTheSelectedLevelsNearIt)
{
    loadLane(VELO_ABSOLUTE);
    // the chord's upper note and the quarter after it
    select({ 1, 2 });
    const int steps = undoSteps();
    const int y = lane->valToPixelY(110);
    // Three pixels beside the mark is still near enough. Note 0 lies at the same tick but is not
    // selected, so it keeps its 80.
    QTest::mouseClick(lane.get(), Qt::LeftButton, Qt::NoModifier, QPoint(markOf(1).x() + 3, y));
    // The expected level is computed back from the pixel row, since a row need not give exactly
    // 110.
    EXPECT_EQ(velocities(), std::vector<int>({ 80, lane->pixelYToVal(y), 80, 80, 80 }));
    EXPECT_EQ(undoSteps(), steps + 1);
    // beyond 4 pixels nothing is set
    QTest::mouseClick(lane.get(), Qt::LeftButton, Qt::NoModifier, QPoint(markOf(2).x() - 6, lane->valToPixelY(20)));
    // The second click was 6 pixels from the mark of note 2, so its level stays and no step is
    // added.
    EXPECT_EQ(velocities()[2], 80);
    EXPECT_EQ(undoSteps(), steps + 1);
}

TEST_F(PianoLevelsTest, LinesDrawnWithTheMouse)
{
    struct Case {
        const char* what;
        bool fromUnselectedMark;
        bool rightToLeft;
        bool shift;
    };
    const Case cases[] = {
        { "left to right", false, false, false },
        { "right to left", false, true, false },
        { "from an unselected mark", true, false, false },
        { "with shift", false, false, true },
    };
    // Filled by the first case and compared in the second, so the order of the cases matters.
    std::vector<int> leftToRight;
    for (const Case& c : cases) {
        loadLane(VELO_ABSOLUTE);
        select({ 2, 3, 4 });
        const int steps = undoSteps();
        // from above the chord at 120 down to after the whole note at 40
        QPoint a(markOf(0).x() - 5, lane->valToPixelY(120));
        if (c.fromUnselectedMark) {
            // Note 0 is not selected, so a press right on its mark draws a line instead of
            // dragging that level. The line then starts at 80.
            a = markOf(0);
        }
        const QPoint b(markOf(4).x() + 10, lane->valToPixelY(40));
        const QPoint from = c.rightToLeft ? b : a;
        const QPoint to = c.rightToLeft ? a : b;
        const Qt::KeyboardModifiers mod = c.shift ? Qt::ShiftModifier : Qt::NoModifier;
        QTest::mousePress(lane.get(), Qt::LeftButton, mod, from);
        // The event is built by hand to carry the left button as held, together with the modifier;
        // sendEvent delivers it before returning.
        QMouseEvent move(QEvent::MouseMove, to, lane->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, mod);
        QApplication::sendEvent(lane.get(), &move);
        QTest::mouseRelease(lane.get(), Qt::LeftButton, mod, to);
        const std::vector<int> v = velocities();
        EXPECT_EQ(v[0], 80) << c.what << ": unselected";
        EXPECT_EQ(v[1], 80) << c.what << ": unselected";
        EXPECT_EQ(undoSteps(), steps + 3) << c.what << ": one step per level";
        if (c.shift) {
            // With shift the line stays level at the height of the press, however far down the
            // pointer goes.
            const int pressed = lane->pixelYToVal(from.y());
            EXPECT_EQ(v, std::vector<int>({ 80, 80, pressed, pressed, pressed })) << c.what;
            continue;
        }
        // falling along the line
        EXPECT_GT(v[2], v[3]) << c.what;
        // Time runs from note 2 to note 4 while the line falls to 40, and swapping its ends does
        // not change its slope.
        EXPECT_GT(v[3], v[4]) << c.what;
        EXPECT_LE(v[2], 120) << c.what;
        EXPECT_GE(v[4], 40) << c.what;
        if (!c.rightToLeft && !c.fromUnselectedMark) {
            leftToRight = v;
        } else if (c.rightToLeft) {
            EXPECT_EQ(v, leftToRight) << c.what;
        }
    }
}

TEST_F(PianoLevelsTest, APressOnASelectedMarkDragsThatLevel)
{
    loadLane(VELO_ABSOLUTE);
    select({ 2, 3 });
    const int steps = undoSteps();
    const QPoint from = markOf(2);
    QTest::mousePress(lane.get(), Qt::LeftButton, Qt::NoModifier, from);
    // Separate moves show how the level trails the pointer and how many steps a drag makes.
    for (int dy : { 10, 20, 30 }) {
        const QPoint p = from + QPoint(0, dy);
        QMouseEvent move(QEvent::MouseMove, p, lane->mapToGlobal(p), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(lane.get(), &move);
    }
    QTest::mouseRelease(lane.get(), Qt::LeftButton, Qt::NoModifier, from + QPoint(0, 30));
    const std::vector<int> v = velocities();
    // one move behind the pointer
    EXPECT_EQ(v[2], lane->pixelYToVal(from.y() + 20));
    EXPECT_EQ(v[3], 80) << "only the picked level";
    // Three moves make three steps. The release at 30 pixels does not bring the level up to the
    // pointer.
    EXPECT_EQ(undoSteps(), steps + 3);
}

TEST_F(PianoLevelsTest, ATiedChainHasOneLevel)
{
    PianoScore spec;
    spec.measures = QStringList { pianoChord("half", { 67 }) + pianoChord("half", { 67 }), pianoChord("whole", { 60 }) };
    load(spec);
    // Both halves have pitch 67, so the first can be tied to the second.
    view->toggleTie(view->getItems()[0]->note());
    ASSERT_NE(score->staff(0)->score(), nullptr);
    // This lane is not shown, since the test asks only for its list of notes.
    PianoLevels levels;
    levels.setScore(score.get(), locators);
    levels.setStaff(score->staff(0), locators);
    ASSERT_EQ(levels.notes().size(), 2) << "the tied-to note has no level of its own";
    EXPECT_EQ(levels.notes()[0]->pitch(), 67);
    // The entry that remains is the start of the tie, not its end.
    EXPECT_NE(levels.notes()[0]->tieFor(), nullptr);
    EXPECT_EQ(levels.notes()[1]->pitch(), 60);
}

}  // namespace tst_pianolevels
