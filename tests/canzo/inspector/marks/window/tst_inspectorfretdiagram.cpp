// The fretboard diagram panel in the real window: presses on its canvas at
// pixels computed from the widget's size, what the canvas draws read back
// from a grab, the panel's fret number and buttons, the part score's copy
// following every press, and the 40-measure score with 20 diagrams.

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QPushButton>
#include <QSpinBox>

#include "inspector/window/guitarpanels.h"
#include "inspector/marks/fretcanvas.h"
#include "inspector/marks/inspectorfretdiagram.h"
#include "inspector/resetbutton.h"
#include "style/style.h"

namespace tst_inspectorfretdiagram {

using namespace Cv;
using namespace CvTest;

// Drives the fretboard diagram panel with simulated mouse and key events and compares the
// diagram's state, the part score's copy, the count of finished commands and the pixels of a
// canvas grab. A test opens a score and selects a diagram before anything else, because canvas()
// and form() reach through the panel shown for the selection. origin() derives the grid's place
// from the widget's size, cell() and dotPixel() build on it, and presses and pixel checks share
// these points. Changing the canvas size or the string count moves the grid, so a point computed
// earlier then refers to the old one.
class FretDiagramPanel : public GuitarPanels {
protected:
    // The cast gives null when the dock shows a panel of another class or none. form() and
    // canvas() dereference the result unchecked, so a test asserts fretPanel() before using them.
    InspectorFretDiagram* fretPanel() const { return qobject_cast<InspectorFretDiagram*>(panel()); }
    const InspectorFretDiagramForm& form() const { return fretPanel()->form(); }
    FretCanvas* canvas() const { return form().diagram; }

    // The guitar score with its diagram selected and the canvas of a fixed size.
    void openDiagram(int canvasWidth = 201)
    {
        openGuitar();
        selectOne(diagram());
        ASSERT_NE(fretPanel(), nullptr) << panelClass();
        // The fixed size makes the grid's place known: with 6 strings and 5 frets, 201 x 300 puts
        // the origin at ((201 - 105) / 2, (300 - 132) / 2) = (48, 84), a whole pixel. An even
        // width such as 200 gives x = 47.5 instead.
        canvas()->setFixedSize(canvasWidth, 300);
        QApplication::processEvents();
    }
    // The top of string 0 at the nut, in canvas pixels, computed from the
    // canvas's size: the grid (21 px between strings, 24 between frets, 12
    // below the last fret) is centred.
    QPointF origin() const
    {
        // Strings and frets are read from the diagram at each call, so the result follows an edit
        // of the string count: with 4 strings on 201 px the origin's x is 69 instead of 48.
        const FretDiagram* fd = canvas()->fretDiagram();
        return QPointF((canvas()->width() - (fd->strings() - 1) * 21) / 2.0,
                       (canvas()->height() - (fd->frets() * 24 + 12)) / 2.0);
    }
    // The pixel at the middle of the fret space (fret 0: the marker row) of a string.
    QPoint cell(int string, int fret) const
    {
        const QPointF o = origin();
        // Fret 0 falls out of the same formula: its middle is 12 px above the nut. With the origin
        // at (48, 84), cell(3, 3) is (48 + 63, 84 + 48 + 12) = (111, 144) and cell(3, 0) is (111,
        // 72). Rounding matters when the origin lies on a half pixel.
        return QPoint(qRound(o.x() + string * 21), qRound(o.y() + (fret - 1) * 24 + 12));
    }
    // A pixel of the dot of a cell off its string.
    QPoint dotPixel(int string, int fret) const { return cell(string, fret) + QPoint(4, 0); }
    void pressCell(int string, int fret, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        press(canvas(), cell(string, fret), mods);
    }
    // The number of dark pixels in a rectangle of the canvas.
    static int darkCount(const QImage& img, const QRect& r)
    {
        int n = 0;
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                // Each dark pixel adds one, as the test's result converts to 0 or 1. Both loops
                // run to bottom() and right() inclusively, because QRect counts these edges as
                // part of the rectangle.
                n += dark(img, QPoint(x, y));
            }
        }
        return n;
    }
};

TEST_F(FretDiagramPanel, AClickedDiagramShowsItsGridAndAPressOnTheThirdFretDrawsTheDotThereAndInTheScore)
{
    openGuitar();
    placePage();
    activate();
    FretDiagram* fd = diagram();
    ASSERT_NE(fd, nullptr);
    // The diagram is selected by a click in the score view here, where the other tests set the
    // selection directly, so the way from the view to the panel is covered too.
    click(fd);
    ASSERT_EQ(score->selection().element(), fd);
    ASSERT_NE(fretPanel(), nullptr) << panelClass();
    EXPECT_EQ(canvas()->fretDiagram(), fd);
    EXPECT_GE(canvas()->minimumHeight(), 250);
    EXPECT_TRUE(canvas()->hasMouseTracking());

    // The canvas keeps the size the window gave it, so the point comes from the current width and
    // height and not from fixed numbers.
    const QPoint p = cell(3, 3);
    const QImage before = grabbed(canvas());
    // Without this check a pixel already dark before the press, for example from the grid, would
    // let the later check for the dot pass for no reason.
    EXPECT_FALSE(dark(before, dotPixel(3, 3)));
    const QImage viewBefore = view->grab().toImage();
    const int steps = done();
    press(canvas(), p);
    EXPECT_EQ(done(), steps + 1);
    EXPECT_EQ(fretState(fd), "3:3n");
    EXPECT_TRUE(dark(grabbed(canvas()), dotPixel(3, 3))) << "the dot is drawn on the canvas at once";
    EXPECT_EQ(fretState(diagram(part)), "3:3n") << "the part score's copy";
    EXPECT_NE(view->grab().toImage(), viewBefore) << "the score's diagram is drawn again";
    EXPECT_EQ(score->selection().element(), fd);
}

// Presses near the grid of 6 strings and 5 frets at pixels relative to the
// grid as the canvas's size puts it.
TEST_F(FretDiagramPanel, PressesSelectTheNearestStringAndTheFretSpaceOrAreIgnored)
{
    // Offsets are relative to the nut at string 0, which keeps a row valid for both canvas widths.
    // Strings are 21 px apart, so 53 px (2.52 spacings) goes to string 3 and 52 px (2.48) to
    // string 2. Frets are 24 px high, so 60 px below the nut lies in the middle of the third
    // space.
    struct Case {
        const char* what;
        int width;  // of the canvas: an even one puts the grid's middle between pixels
        double dx, dy;  // from string 0 at the nut
        QString result;  // empty: ignored, no command
    };
    const Case cases[] = {
        { "11 px right of string 2, third fret", 201, 42 + 11, 60, "3:3n" },
        { "10 px right of string 2", 201, 42 + 10, 60, "2:3n" },
        { "exactly midway between strings 1 and 2", 200, 31.5, 60, "2:3n" },
        { "31 px left of string 0", 201, -31, 12, "0:1n" },
        { "32 px left of string 0", 201, -32, 12, "" },
        { "right of the last string by 10", 201, 105 + 10, 12, "5:1n" },
        { "right of the last string by 11", 201, 105 + 11, 12, "" },
        { "47 px above the nut", 201, 21, -47, "1:O" },
        { "1 px above the nut", 201, 21, -1, "1:O" },
        { "48 px above the nut", 201, 21, -48, "" },
        { "just below the nut", 201, 21, 1, "1:1n" },
        { "on the last fret line", 201, 21, 120, "" },
        { "in the last fret space", 201, 21, 119, "1:5n" },
        { "11 px below the last fret line", 201, 21, 131, "" },
    };
    openDiagram();
    FretDiagram* fd = diagram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Set again for each case because the width differs: 31.5 px from string 0 is a whole
        // pixel only when the origin is at 47.5, that is with the 200 px canvas, where it gives x
        // = 79. The press there goes to the higher of the two strings.
        canvas()->setFixedSize(c.width, 300);
        QApplication::processEvents();
        const QPointF o = origin();
        const QPointF at(o.x() + c.dx, o.y() + c.dy);
        // Mouse positions are whole pixels. A fractional point would be rounded by toPoint(), and
        // a case one pixel from a limit could then test the other side of it.
        ASSERT_EQ(at, QPointF(at.toPoint())) << "a whole pixel";
        const int steps = done();
        press(canvas(), at.toPoint());
        EXPECT_EQ(fretState(fd), c.result);
        EXPECT_EQ(fretState(diagram(part)), c.result);
        // An ignored press must leave no command behind, not even an empty one, so the count stays
        // the same when the expected state is empty.
        EXPECT_EQ(done(), steps + (c.result.isEmpty() ? 0 : 1));
        if (!c.result.isEmpty()) {
            // Returns the diagram to empty for the next case, as a dot left behind would change
            // what the next press does. Ignored presses have nothing to undo, and an undo there
            // would take back an earlier command.
            undo();
            EXPECT_EQ(fretState(fd), "");
        }
    }
}

// Sequences of presses: each step one undo step, the part's copy equal.
TEST_F(FretDiagramPanel, PressesEditDotsMarkersAndBarresOneUndoStepEach)
{
    // The expected text after a press lists each string in use as its number, a colon, its marker
    // if it has one, and its dots as fret and type letter: "5:O2n" is string 5 with marker O and a
    // dot on fret 2. A barre reads "b4:1..3", fret 4 from string 1 to 3, with -1 while no end
    // string has been set.
    struct Step {
        int string, fret;
        Qt::KeyboardModifiers mods;
        QString result;
    };
    struct Case {
        const char* what;
        bool multidotButton, barreButton;
        std::vector<Step> steps;
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    // Within a case every step builds on the state the one before it left. The automatic type
    // depends on the dots already on the string: the first is n, then x, s and t, and a fifth is t
    // again. In the Ctrl case the last plain press replaces fret 3's dot, and the new dot on fret
    // 2 starts again at n.
    const Case cases[] = {
        { "the marker row cycles and clears the string's dots",
          false,
          false,
          { { 2, 3, none, "2:3n" }, { 2, 0, none, "2:O" }, { 2, 0, none, "2:X" }, { 2, 0, none, "" } } },
        { "with multiple dots a marker keeps the dots",
          true,
          false,
          { { 5, 2, none, "5:2n" }, { 5, 0, none, "5:O2n" } } },
        { "multiple dots of automatic type",
          true,
          false,
          { { 1, 1, none, "1:1n" },
            { 1, 2, none, "1:1n2x" },
            { 1, 3, none, "1:1n2x3s" },
            { 1, 4, none, "1:1n2x3s4t" },
            { 1, 5, none, "1:1n2x3s4t5t" } } },
        { "Shift edits the barre even with multiple dots",
          true,
          false,
          { { 2, 4, none, "2:4n" },
            { 1, 4, Qt::ShiftModifier, "b4:1..-1" },
            { 3, 4, Qt::ShiftModifier, "b4:1..3" },
            { 3, 4, Qt::ShiftModifier, "" } } },
        { "Ctrl adds and toggles one dot",
          false,
          false,
          { { 0, 1, none, "0:1n" },
            { 0, 3, Qt::ControlModifier, "0:1n3x" },
            { 0, 1, Qt::ControlModifier, "0:3x" },
            { 0, 2, none, "0:2n" } } },
        { "a press on a dot removes the string's dots",
          false,
          false,
          { { 4, 1, none, "4:1n" }, { 4, 2, Qt::ControlModifier, "4:1n2x" }, { 4, 2, none, "" } } },
        { "with multiple dots a press on a dot removes that dot",
          true,
          false,
          { { 4, 1, none, "4:1n" }, { 4, 2, none, "4:1n2x" }, { 4, 1, none, "4:2x" } } },
        { "barre and multiple dots both on: the barre",
          true,
          true,
          { { 0, 2, none, "b2:0..-1" }, { 2, 3, Qt::ControlModifier, "b2:0..-1 b3:2..-1" } } },
    };
    openDiagram();
    FretDiagram* fd = diagram();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The buttons keep their state from one case to the next and a click toggles them, so they
        // are clicked only when they differ from what the case needs.
        if (form().toggleMultidot->isChecked() != c.multidotButton) {
            QTest::mouseClick(form().toggleMultidot, Qt::LeftButton);
        }
        if (form().toggleBarre->isChecked() != c.barreButton) {
            QTest::mouseClick(form().toggleBarre, Qt::LeftButton);
        }
        // Taken after the buttons are set, so that the loop at the end undoes the presses of this
        // case and nothing before them.
        const int start = done();
        for (const Step& s : c.steps) {
            const int steps = done();
            pressCell(s.string, s.fret, s.mods);
            EXPECT_EQ(fretState(fd), s.result) << s.string << " " << s.fret;
            EXPECT_EQ(fretState(diagram(part)), s.result) << "part score";
            EXPECT_EQ(done(), steps + 1);
        }
        while (done() > start) {
            undo();
        }
        EXPECT_EQ(fretState(fd), "");
        EXPECT_EQ(fretState(diagram(part)), "");
    }
}

TEST_F(FretDiagramPanel, TheCanvasDrawsTheTopLineFretNumberPreviewAndBarres)
{
    openDiagram();
    FretDiagram* fd = diagram();
    const QPointF o = origin();
    const int x0 = int(o.x());
    const int y0 = int(o.y());
    // Guards the conversion to int above: with a fractional origin the sample points below would
    // be off by part of a pixel, which matters for lines this thin.
    ASSERT_EQ(QPointF(x0, y0), o);
    // The box lies left of string 0 and is as high as the first fret space. Its right edge stays
    // clear of the grid, so dark pixels in it come from the number and not from a string.
    const QRect numberBox(x0 - 45, y0, 36, 24);
    // With the origin at (48, 84) this is (79, 82), 10 px right of string 1 and so off both
    // strings: it is dark only when the top line is thick enough to reach 2 px above the nut.
    // stringTop, at (90, 79), is above the thick line and dark only when the strings extend
    // upwards.
    const QPoint aboveTop(x0 + 31, y0 - 2);  // between strings 1 and 2
    const QPoint stringTop(x0 + 42, y0 - 5);  // on string 2

    // the nut: thick, no number
    QImage img = grabbed(canvas());
    EXPECT_TRUE(dark(img, aboveTop));
    EXPECT_FALSE(dark(img, stringTop));
    EXPECT_EQ(darkCount(img, numberBox), 0);

    // fret offset 4: thin top line, strings from 6 px above it, "5" left
    form().fretNumber->selectAll();
    QTest::keyClicks(form().fretNumber, "5");
    QTest::keyClick(form().fretNumber, Qt::Key_Return);
    QApplication::processEvents();
    // The box shows the number of the first fret drawn, one more than the stored offset, so typing
    // 5 stores 4.
    ASSERT_EQ(fd->fretOffset(), 4);
    img = grabbed(canvas());
    EXPECT_FALSE(dark(img, aboveTop));
    EXPECT_TRUE(dark(img, stringTop));
    EXPECT_FALSE(dark(img, QPoint(x0 + 42, y0 - 7)));
    EXPECT_GT(darkCount(img, numberBox), 30);
    EXPECT_EQ(darkCount(img, numberBox.translated(0, 48)), 0) << "beside the first fret space only";

    // the preview: light grey on a free cell, red over a dot
    const QPoint free = cell(1, 2);
    hover(canvas(), free);
    EXPECT_EQ(QColor(grabbed(canvas()).pixel(free)), QColor(Qt::lightGray));
    pressCell(4, 3);
    hover(canvas(), cell(4, 3));
    EXPECT_EQ(QColor(grabbed(canvas()).pixel(cell(4, 3))), QColor(Qt::red));
    // Moves the preview away first; while the pointer is over cell (4, 3) the red preview covers
    // the dot and its own colour can't be read.
    hover(canvas(), cell(0, 5));
    EXPECT_TRUE(dark(grabbed(canvas()), dotPixel(4, 3))) << "the dot itself";

    // barres are 15 x "barreLineWidth" thick: counted across, between strings 2 and 3
    pressCell(1, 2, Qt::ShiftModifier);
    ASSERT_EQ(fretState(fd), "4:3n b2:1..-1");
    // A strip one pixel wide at x = 100, between strings 2 (90) and 3 (111), from y = 110 to 129.
    // It stays inside the second fret space, which runs from 108 to 132, so no string or fret line
    // adds to the count and what is dark is the barre's thickness.
    const QRect across(x0 + 52, y0 + 26, 1, 20);
    EXPECT_NEAR(darkCount(grabbed(canvas()), across), 15, 1);
    score->style().set(Sid::barreLineWidth, 0.6);
    // The style is set directly and not through a command, so the canvas is asked to repaint. At
    // 0.6 the barre is 15 x 0.6 = 9 px thick; the tolerance of 1 leaves room for rounding at the
    // edges.
    canvas()->update();
    EXPECT_NEAR(darkCount(grabbed(canvas()), across), 9, 1);
}

TEST_F(FretDiagramPanel, FretNumberDotButtonsAndClear)
{
    openDiagram();
    FretDiagram* fd = diagram();
    const InspectorFretDiagramForm& f = form();
    const QRect numberBox(int(origin().x()) - 45, int(origin().y()), 36, 24);

    // fret number
    EXPECT_EQ(f.fretNumber->value(), 1);
    EXPECT_FALSE(f.resetFretNumber->isEnabled());
    int steps = done();
    f.fretNumber->selectAll();
    QTest::keyClicks(f.fretNumber, "3");
    QTest::keyClick(f.fretNumber, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(fd->fretOffset(), 2);
    EXPECT_EQ(diagram(part)->fretOffset(), 2);
    EXPECT_EQ(done(), steps + 1);
    EXPECT_TRUE(f.resetFretNumber->isEnabled());
    EXPECT_GT(darkCount(grabbed(canvas()), numberBox), 30);
    // The reset is a command of its own, hence two steps in total below, and the first undo brings
    // back the typed 3 rather than the initial 1.
    QTest::mouseClick(f.resetFretNumber->resetButton(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(fd->fretOffset(), 0);
    EXPECT_EQ(f.fretNumber->value(), 1);
    EXPECT_FALSE(f.resetFretNumber->isEnabled());
    EXPECT_EQ(done(), steps + 2);
    EXPECT_EQ(darkCount(grabbed(canvas()), numberBox), 0);
    undo();
    ASSERT_EQ(fretPanel(), panel());
    EXPECT_EQ(fd->fretOffset(), 2);
    EXPECT_EQ(f.fretNumber->value(), 3) << "the box shows the stored value after undo";
    EXPECT_TRUE(f.resetFretNumber->isEnabled());
    undo();
    EXPECT_EQ(f.fretNumber->value(), 1);

    // dot buttons: one checked at most
    QTest::mouseClick(f.squareSelect, Qt::LeftButton);
    QTest::mouseClick(f.crossSelect, Qt::LeftButton);
    EXPECT_TRUE(f.crossSelect->isChecked());
    EXPECT_FALSE(f.squareSelect->isChecked() || f.circleSelect->isChecked() || f.triangleSelect->isChecked());
    pressCell(1, 1);
    EXPECT_EQ(fretState(fd), "1:1x");
    // A second click on the checked button unchecks it and leaves none checked, which is the state
    // for automatic types. Buttons that behaved like radio buttons would keep one checked.
    QTest::mouseClick(f.crossSelect, Qt::LeftButton);
    EXPECT_FALSE(f.crossSelect->isChecked() || f.squareSelect->isChecked() || f.circleSelect->isChecked()
                 || f.triangleSelect->isChecked());
    pressCell(2, 1);
    EXPECT_EQ(fretState(fd), "1:1x 2:1n") << "automatic type again";
    QTest::mouseClick(f.triangleSelect, Qt::LeftButton);
    pressCell(3, 2);
    pressCell(0, 4, Qt::ShiftModifier);
    pressCell(5, 0);
    // The text lists the strings in order and then the barres, not the order of the presses. The
    // triangle still chosen affects the dot on string 3 but neither the barre nor the marker
    // pressed after it.
    const QString edited = "1:1x 2:1n 3:2t 5:O b4:0..-1";
    ASSERT_EQ(fretState(fd), edited);

    // clear and one undo
    steps = done();
    QTest::mouseClick(f.clearButton, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(fretState(fd), "");
    EXPECT_EQ(fretState(diagram(part)), "");
    EXPECT_EQ(done(), steps + 1);
    EXPECT_FALSE(dark(grabbed(canvas()), dotPixel(2, 1)));
    undo();
    EXPECT_EQ(fretState(fd), edited);
    EXPECT_EQ(fretState(diagram(part)), edited);
    EXPECT_TRUE(dark(grabbed(canvas()), dotPixel(2, 1))) << "drawn again after the undo";

    // "Strings:" redraws at once: the grid is centred again
    const QPoint lastString = cell(5, 2) + QPoint(0, 6);
    ASSERT_TRUE(dark(grabbed(canvas()), lastString));
    f.strings->selectAll();
    QTest::keyClicks(f.strings, "4");
    QTest::keyClick(f.strings, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(fd->strings(), 4);
    const QImage img = grabbed(canvas());
    EXPECT_FALSE(dark(img, lastString));
    EXPECT_TRUE(dark(img, cell(3, 2) + QPoint(0, 6)));
}

TEST_F(FretDiagramPanel, DiagramsOfALongScoreTakeStringsTogetherAndPressesOneByOneThroughReopening)
{
    LongScore spec;
    spec.fretDiagrams = 20;
    ASSERT_NE(open(spec), nullptr);
    part = makePartScore(score);
    ASSERT_NE(part, nullptr);
    // The new score is laid out before the dock is shown and diagrams are looked up. The part is
    // made first, so that it has its copies before any edit.
    score->doLayout();
    showDock();
    std::vector<FretDiagram*> all;
    std::vector<Element*> els;
    for (int m = 1; m <= 20; ++m) {
        all.push_back(diagram(score, m));
        ASSERT_NE(all.back(), nullptr) << m;
        ASSERT_NE(diagram(part, m), nullptr) << m;
        els.push_back(all.back());
    }
    // Ensures that the 20 diagrams are the whole set, so the counts below leave none out.
    ASSERT_EQ(diagram(score, 21), nullptr);
    select(els);
    ASSERT_EQ(score->selection().elements().size(), 20);
    ASSERT_NE(fretPanel(), nullptr) << panelClass();
    canvas()->setFixedSize(201, 300);
    QApplication::processEvents();
    // Counts instead of comparing one by one, so a single expectation covers measures 1 to 20 of
    // whichever score is passed: the score, its part or the reopened file.
    auto strings = [this](Score* s, int n) {
        int k = 0;
        for (int m = 1; m <= 20; ++m) {
            k += diagram(s, m)->strings() == n;
        }
        return k;
    };
    ASSERT_EQ(strings(score, 6), 20);

    const int steps = done();
    form().strings->selectAll();
    QTest::keyClicks(form().strings, "4");
    QTest::keyClick(form().strings, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(done(), steps + 1);
    EXPECT_EQ(strings(score, 4), 20);
    EXPECT_EQ(strings(part, 4), 20);
    EXPECT_EQ(diagram(score, 21), nullptr);

    // the press changes the current diagram only, and its copy
    FretDiagram* current = static_cast<FretDiagram*>(dock()->element());
    ASSERT_EQ(canvas()->fretDiagram(), current);
    pressCell(2, 3);
    EXPECT_EQ(done(), steps + 2);
    int withDots = 0;
    for (FretDiagram* fd : all) {
        withDots += !fretState(fd).isEmpty();
    }
    // The count over all 20 shows that a press, unlike the string count, is not spread over the
    // selection; the check on current then shows that the right one was changed.
    EXPECT_EQ(withDots, 1);
    EXPECT_EQ(fretState(current), "2:3n");
    int partWithDots = 0;
    for (int m = 1; m <= 20; ++m) {
        partWithDots += fretState(diagram(part, m)) == "2:3n";
    }
    EXPECT_EQ(partWithDots, 1);

    Score* back = reopen();
    ASSERT_NE(back, nullptr);
    EXPECT_EQ(strings(back, 4), 20);
    int backDots = 0;
    for (int m = 1; m <= 20; ++m) {
        backDots += fretState(diagram(back, m)) == "2:3n";
    }
    EXPECT_EQ(backDots, 1);

    // The undos come in reverse order: the first takes back the dot and leaves 4 strings
    // everywhere, the second restores 6 strings in all 20 diagrams at once, since they were
    // changed in one command.
    undo();
    EXPECT_EQ(fretState(current), "");
    EXPECT_EQ(strings(score, 4), 20);
    undo();
    EXPECT_EQ(strings(score, 6), 20);
    EXPECT_EQ(strings(part, 6), 20);
    EXPECT_EQ(form().strings->value(), 6) << "the panel follows the undo";
}

}  // namespace tst_inspectorfretdiagram
