// Frames and the selection in a score of 36 bars, with the program started
// as its own main starts it: a text frame before the first bar, a vertical
// frame and its outline on the screen, a horizontal frame from the palette,
// a right click, a staff spacer, undo and the status bar, and the frames
// saved and read back. Run by the application tests (AppInstanceSession).

#include <cmath>
#include <functional>

#include <QAction>
#include <QColor>
#include <QFile>
#include <QMenu>
#include <QQuickItem>
#include <QTest>
#include <QTimer>

#include "appglobals.h"
#include "marks/bracket.h"
#include "cantovia.h"
#include "core/canzo.h"
#include "notes/chord.h"
#include "frames/hbox.h"
#include "model/instrumentname.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "notes/rest.h"
#include "scoreview/scoreview.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"
#include "marks/spacer.h"
#include "model/staff.h"
#include "model/system.h"
#include "frames/tbox.h"
#include "text/text.h"
#include "undo/undo.h"
#include "frames/vbox.h"
#include "windowtest.h"

namespace tst_framesselection {

using namespace CvTest;

int doneSteps()
{
    return score()->undoStack()->doneCount();
}

// The systems of the first page that hold a frame, and those that hold music.
struct PageSystems {
    std::vector<Cv::System*> frames;
    std::vector<Cv::System*> music;
};
PageSystems firstPageSystems()
{
    PageSystems l;
    for (Cv::System* sys : score()->pages().front()->systems()) {
        (sys->vbox() ? l.frames : l.music).push_back(sys);
    }
    return l;
}

// A system, a frame system included, holds no staff, bracket or instrument
// name of its own unless it holds music; every bracket and instrument name
// the page paints lies beside the staves of a system with music.
void noStafflessNames(const char* when)
{
    SCOPED_TRACE(when);
    Cv::Page* page = score()->pages().front();
    for (Cv::System* sys : page->systems()) {
        if (sys->vbox()) {
            EXPECT_TRUE(sys->staves().empty()) << sys->staves().size() << " staves in a frame system";
            EXPECT_TRUE(sys->brackets().isEmpty()) << sys->brackets().size() << " brackets in a frame system";
        }
    }
    int names = 0;
    int brackets = 0;
    for (Cv::Element* e : page->elements()) {
        if (e->type() != Cv::ElementType::INSTRUMENT_NAME && e->type() != Cv::ElementType::BRACKET) {
            continue;
        }
        (e->type() == Cv::ElementType::BRACKET ? brackets : names) += 1;
        const QRectF r = e->canvasBoundingRect();
        // the music system whose staves the element stands beside
        const Cv::System* beside = nullptr;
        for (Cv::System* sys : page->systems()) {
            if (sys->vbox() || sys->staves().empty()) {
                continue;
            }
            const double top = sys->canvasPos().y() + sys->staff(0)->bbox().top();
            const double bottom = sys->canvasPos().y() + sys->staves().back()->bbox().bottom();
            if (r.center().y() >= top - 1.0 && r.center().y() <= bottom + 1.0) {
                beside = sys;
            }
        }
        EXPECT_NE(beside, nullptr) << qPrintable(e->userName()) << " at y " << r.center().y()
                                   << " beside no staff";
    }
    // a piano brace on every system with music, names on the first
    EXPECT_GE(brackets, 1);
    EXPECT_GE(names, 2);
}

// File > New: flute and piano, 4/4, 36 bars; notes in bars 1 and 2.
void newScore(Session& s)
{
    s.step("new score");
    focusView();
    ASSERT_TRUE(newScoreFromWizard(s, { "Frames and Selection", { "flute", "piano" }, "C major", 4, 4, 36 }));
    ASSERT_NE(score(), nullptr);
    ASSERT_EQ(score()->nmeasures(), 36);
    ASSERT_EQ(score()->nstaves(), 3);
    focusView();
    click(chordRests(1).front());
    press("note-input");
    typeKeys("cdefgabc");
    key(Qt::Key_Escape);
    ASSERT_NE(chord(2, 3), nullptr);
}

// Add > Frames > Insert Text Frame with the first bar selected: the frame
// stands above the first system, its text typed at once; the frame's system
// has no staves, brace or names.
void textFrameBeforeTheFirstBar(Session& s)
{
    s.step("text frame before bar 1");
    focusView();
    noStafflessNames("before the frame");
    clickMeasure(1);
    ASSERT_TRUE(score()->selection().isRange());
    const int before = doneSteps();
    press("insert-textframe");
    typeKeys("Prelude");
    key(Qt::Key_Escape);
    // the frame, and the text typed into it
    const int steps = doneSteps() - before;
    // after the title's frame, before bar 1
    ASSERT_EQ(score()->first()->type(), Cv::ElementType::VBOX);
    ASSERT_EQ(measure(1)->prev()->type(), Cv::ElementType::TBOX);
    auto frame = static_cast<Cv::TBox*>(measure(1)->prev());
    EXPECT_EQ(frame->prev(), score()->first());
    EXPECT_EQ(frame->text()->plainText(), "Prelude");
    EXPECT_EQ(score()->nmeasures(), 36);
    EXPECT_GE(steps, 1);
    EXPECT_LE(steps, 2);

    const PageSystems l = firstPageSystems();
    ASSERT_EQ(l.frames.size(), 2u);
    ASSERT_FALSE(l.music.empty());
    EXPECT_EQ(l.frames.front()->vbox(), score()->first());
    Cv::System* fs = l.frames.back();
    EXPECT_EQ(fs->vbox(), frame);
    EXPECT_EQ(score()->pages().front()->systems().at(1), fs);
    // the frame's system is the frame: as high, and the music below it
    EXPECT_NEAR(fs->height(), frame->height(), 0.01);
    EXPECT_GT(frame->height(), 0.0);
    Cv::System* first = l.music.front();
    EXPECT_EQ(first->firstMeasure(), measure(1));
    EXPECT_GE(first->y(), fs->y() + fs->height()) << first->y() << " " << fs->y() << " " << fs->height();
    noStafflessNames("after the frame");
    s.shot("textframe", onScreen(view()));

    s.step("text frame undone and redone");
    for (int i = 0; i < steps; ++i) {
        press("undo");
    }
    EXPECT_EQ(doneSteps(), before);
    EXPECT_EQ(measure(1)->prev(), score()->first());
    noStafflessNames("frame undone");
    for (int i = 0; i < steps; ++i) {
        press("redo");
    }
    ASSERT_EQ(measure(1)->prev()->type(), Cv::ElementType::TBOX);
    EXPECT_EQ(static_cast<Cv::TBox*>(measure(1)->prev())->text()->plainText(), "Prelude");
    noStafflessNames("frame redone");
}

// Kinds of pixel on a frame's outline, told from the paper around: the
// frame line's grey, and the selection's blue (both antialiased).
using PixelKind = std::function<bool(const QColor&)>;
PixelKind greyLine(const QColor& paper)
{
    return [paper](const QColor& p) {
        return std::abs(p.red() - p.green()) < 16 && std::abs(p.green() - p.blue()) < 20
               && paper.lightness() - p.lightness() > 25;
    };
}
bool blueLine(const QColor& p)
{
    return p.blue() - p.red() > 40 && p.blue() - p.green() > 15;
}

// The share of the pixels on the outline of a rectangle of the image that
// are of the kind (on the line or next to it: antialiasing spreads it).
double outlineShare(const QImage& img, const QRect& r, const PixelKind& kind)
{
    int near = 0;
    int all = 0;
    const auto test = [&](int x, int y) {
        if (!img.rect().contains(x, y)) {
            return;
        }
        ++all;
        for (int d = -1; d <= 1; ++d) {
            const int xx = r.left() == x || r.right() == x ? x + d : x;
            const int yy = r.top() == y || r.bottom() == y ? y + d : y;
            if (kind(img.pixelColor(qBound(0, xx, img.width() - 1), qBound(0, yy, img.height() - 1)))) {
                ++near;
                return;
            }
        }
    };
    for (int x = r.left() + 4; x < r.right() - 4; ++x) {
        test(x, r.top());
        test(x, r.bottom());
    }
    for (int y = r.top() + 4; y < r.bottom() - 4; ++y) {
        test(r.left(), y);
        test(r.right(), y);
    }
    return all ? double(near) / all : 0.0;
}

// The paper's colour inside a frame that holds nothing, away from its line.
QColor paperIn(const QImage& img, const QRect& r)
{
    return img.pixelColor(r.center());
}

// The widget rectangle of the frame's line: its box as the view maps it,
// a line's width outside, the line's middle a line and a half outside.
QRect outlineOnView(const Cv::Box* box)
{
    const double lw = box->spatium() * 0.15;
    const QRectF r = box->canvasBoundingRect().adjusted(-lw * 1.5, -lw * 1.5, lw * 1.5, lw * 1.5);
    return QRectF(view()->toPhysical(r.topLeft()), view()->toPhysical(r.bottomRight())).toRect();
}

// Add > Frames > Insert Vertical Frame before bar 5: the frame breaks the
// line there; the screen shows its outline while frames are shown (dashed,
// grey), in the selection's colour when it is selected, and nothing of it
// when frames are hidden.
void verticalFrameDrawn(Session& s)
{
    s.step("vertical frame");
    focusView();
    clickMeasure(5);
    const int before = doneSteps();
    press("insert-vbox");
    Cv::MeasureBase* mb = measure(5)->prev();
    ASSERT_NE(mb, nullptr);
    ASSERT_EQ(mb->type(), Cv::ElementType::VBOX);
    auto frame = static_cast<Cv::VBox*>(mb);
    EXPECT_EQ(doneSteps(), before + 1);
    ASSERT_NE(frame->system(), nullptr);
    EXPECT_EQ(frame->system()->vbox(), frame);
    EXPECT_TRUE(frame->system()->staves().empty());
    EXPECT_EQ(measure(5)->system()->firstMeasure(), measure(5));
    EXPECT_EQ(measure(4)->system()->measures().back(), measure(4));
    // 10 staff spaces high, across the page's print width
    EXPECT_NEAR(frame->height(), 10.0 * frame->spatium(), 0.01);
    EXPECT_NEAR(frame->width(), score()->styleD(Cv::Sid::pagePrintableWidth) * Cv::DPI, 0.5);
    ASSERT_TRUE(score()->showFrames());

    key(Qt::Key_Escape);
    EXPECT_TRUE(score()->selection().isNone());
    // the whole frame in view, whatever room the docks leave
    press("zoom-page-width");
    view()->adjustCanvasPosition(frame, false);
    QTest::qWait(100);
    QRect line = outlineOnView(frame);
    ASSERT_TRUE(view()->rect().contains(line)) << line.x() << "," << line.y() << " " << line.width() << "x"
                                               << line.height();
    const CanvasLook look = lookAtCanvas(s, "vbox");
    EXPECT_LT(look.stale, 0.01);
    QImage screen = onScreen(view());
    const QColor paper = paperIn(screen, line);
    const double grey = outlineShare(screen, line, greyLine(paper));
    EXPECT_GT(grey, 0.35) << "no outline of the frame on the screen";
    EXPECT_LT(grey, 0.9) << "the outline of a frame not selected is dashed";

    s.step("vertical frame selected");
    click(frame);
    ASSERT_EQ(score()->selection().element(), frame);
    QTest::qWait(100);
    // the inspector's panel for the frame may take room from the view
    line = outlineOnView(frame);
    ASSERT_TRUE(view()->rect().contains(line));
    screen = onScreen(view());
    s.shot("vbox-selected", screen);
    EXPECT_GT(outlineShare(screen, line, blueLine), 0.9) << "the selected frame is not outlined";

    s.step("frames hidden");
    key(Qt::Key_Escape);
    QAction* show = Cv::getAction("show-frames");
    ASSERT_NE(show, nullptr);
    ASSERT_TRUE(show->isChecked());
    show->trigger();
    EXPECT_FALSE(score()->showFrames());
    QTest::qWait(100);
    screen = onScreen(view());
    s.shot("vbox-hidden", screen);
    EXPECT_LT(outlineShare(screen, line, greyLine(paper)), 0.05) << "a hidden frame is outlined";
    EXPECT_LT(outlineShare(screen, line, blueLine), 0.05);
    show->trigger();
    EXPECT_TRUE(score()->showFrames());
}

bool paletteShown(const QString& name)
{
    QQuickItem* cells = paletteItem("paletteGrid:" + name);
    return cells && cells->isVisible() && cells->height() > 0;
}

// The horizontal frame cell of the Frames & Measures palette with bar 10
// selected: a frame of 5 staff spaces stands before bar 10 in its line, in
// one undo step.
void horizontalFrameFromThePalette(Session& s)
{
    s.step("horizontal frame from the palette");
    focusView();
    clickMeasure(10);
    ASSERT_TRUE(score()->selection().isRange());
    const int before = doneSteps();
    const QString palette = "Frames & Measures";
    // the palettes near the end of the list come into view first
    if (QQuickItem* tree = paletteItem("paletteTree")) {
        QMetaObject::invokeMethod(tree, "positionViewAtEnd");
    }
    if (!paletteShown(palette)) {
        ASSERT_TRUE(clickPaletteItem("paletteExpandButton:" + palette));
        ASSERT_TRUE(waitFor([&palette]() { return paletteShown(palette); }));
    }
    ASSERT_TRUE(clickPaletteItem("paletteCell:Insert horizontal frame"));
    ASSERT_TRUE(waitFor([]() { return measure(10)->prev()->type() == Cv::ElementType::HBOX; }));
    auto frame = static_cast<Cv::HBox*>(measure(10)->prev());
    EXPECT_EQ(doneSteps(), before + 1);
    EXPECT_EQ(score()->nmeasures(), 36);
    ASSERT_NE(frame->system(), nullptr);
    EXPECT_EQ(frame->system(), measure(10)->system());
    const double sp = frame->spatium();
    EXPECT_NEAR(frame->width(), 5.0 * sp, 0.01);
    EXPECT_GT(frame->height(), 4.0 * sp);
    // between bars 9 and 10 when they share the line
    EXPECT_NEAR(frame->x() + frame->width(), measure(10)->x(), 0.01);
    if (measure(9)->system() == frame->system()) {
        EXPECT_NEAR(measure(9)->x() + measure(9)->width(), frame->x(), 0.01);
    }
    view()->adjustCanvasPosition(frame, false);
    QTest::qWait(100);
    const QImage screen = onScreen(view());
    s.shot("hbox", screen);
    const QRect line = outlineOnView(frame);
    // above the staves, where no bar line crosses the frame's line
    const QRect top(line.left(), line.top(), line.width(), 1);
    EXPECT_GT(outlineShare(screen, top, greyLine(paperIn(screen, line.adjusted(0, 4, 0, 0)))), 0.35);

    s.step("horizontal frame undone");
    focusView();
    press("undo");
    EXPECT_EQ(measure(10)->prev(), measure(9));
    EXPECT_EQ(doneSteps(), before);
    press("redo");
    EXPECT_EQ(measure(10)->prev()->type(), Cv::ElementType::HBOX);
}

// The section titles of a menu.
QStringList menuTitles(QMenu* menu)
{
    QStringList l;
    for (QAction* a : menu->actions()) {
        if (a->isSeparator() && !a->text().isEmpty()) {
            l << a->text();
        }
    }
    return l;
}

// A right click on a note outside the selection selects it, so its menu's
// commands act on the note clicked; a right click in the selection keeps it.
void rightClickMenus(Session& s)
{
    s.step("right click");
    focusView();
    Cv::Note* first = chord(1, 0)->upNote();
    click(first);
    ASSERT_EQ(score()->selection().element(), first);
    Cv::Note* other = chord(2, 2)->upNote();
    const int firstPitch = first->pitch();
    const Cv::Fraction otherTick = other->chord()->tick();
    const int otherTrack = other->track();
    view()->adjustCanvasPosition(other, false);
    QCoreApplication::processEvents();
    QStringList titles;
    rightClick(onView(other), [&titles](QMenu* m) {
        titles = menuTitles(m);
        QTest::keyClick(m, Qt::Key_Escape);
    });
    // a note's menu: its staff's and measure's sections, then the note's
    EXPECT_EQ(titles.mid(0, 3), QStringList({ "Staff", "Measure", "Note" })) << qPrintable(titles.join(','));
    ASSERT_EQ(score()->selection().elements().size(), 1);
    EXPECT_EQ(score()->selection().element(), other);

    s.step("delete from the menu of a note right-clicked");
    click(first);
    ASSERT_EQ(score()->selection().element(), first);
    const int undoBefore = doneSteps();
    rightClick(onView(other), [](QMenu* m) {
        QAction* del = nullptr;
        for (QAction* a : m->actions()) {
            if (a->isEnabled() && a->text().remove('&') == "Delete") {
                del = a;
            }
        }
        ASSERT_NE(del, nullptr);
        m->setActiveAction(del);
        QTest::keyClick(m, Qt::Key_Return);
    });
    QCoreApplication::processEvents();
    Cv::Segment* seg = score()->tick2segment(otherTick, true, Cv::SegmentType::ChordRest);
    ASSERT_NE(seg, nullptr);
    ASSERT_NE(seg->element(otherTrack), nullptr);
    EXPECT_EQ(seg->element(otherTrack)->type(), Cv::ElementType::REST) << "the note right-clicked is deleted";
    EXPECT_EQ(chord(1, 0)->upNote()->pitch(), firstPitch) << "the note selected before is kept";
    EXPECT_EQ(doneSteps(), undoBefore + 1);
    press("undo");
    EXPECT_EQ(seg->element(otherTrack)->type(), Cv::ElementType::CHORD);

    s.step("right click on the selection");
    click(chord(2, 0)->upNote());
    click(chord(2, 1)->upNote(), Qt::ControlModifier);
    ASSERT_EQ(score()->selection().elements().size(), 2);
    rightClick(onView(chord(2, 1)->upNote()), [](QMenu* m) { QTest::keyClick(m, Qt::Key_Escape); });
    EXPECT_EQ(score()->selection().elements().size(), 2);
}

// The staff spacer cells: applied to a selected rest nothing changes (a rest
// takes no spacer); applied to the bar selected, the spacer lands on that
// staff of the bar.
void spacerWithARestSelected(Session& s)
{
    s.step("staff spacer on a rest");
    focusView();
    Cv::Element* rest = chordRests(20, 1).front();
    ASSERT_EQ(rest->type(), Cv::ElementType::REST);
    click(rest);
    ASSERT_EQ(score()->selection().element(), rest);
    const QString palette = "Breaks & Spacers";
    if (QQuickItem* tree = paletteItem("paletteTree")) {
        QMetaObject::invokeMethod(tree, "positionViewAtEnd");
    }
    if (!paletteShown(palette)) {
        ASSERT_TRUE(clickPaletteItem("paletteExpandButton:" + palette));
        ASSERT_TRUE(waitFor([&palette]() { return paletteShown(palette); }));
    }
    const int before = doneSteps();
    ASSERT_TRUE(clickPaletteItem("paletteCell:Staff spacer down"));
    QTest::qWait(200);
    EXPECT_EQ(measure(20)->vspacerDown(1), nullptr);
    EXPECT_EQ(doneSteps(), before);

    s.step("staff spacer on a bar");
    focusView();
    clickMeasure(20, 1);
    ASSERT_TRUE(score()->selection().isRange());
    const double gapBefore = measure(20)->system()->staff(2)->y() - measure(20)->system()->staff(1)->y();
    ASSERT_TRUE(clickPaletteItem("paletteCell:Staff spacer down"));
    ASSERT_TRUE(waitFor([]() { return measure(20)->vspacerDown(1) != nullptr; }));
    EXPECT_EQ(measure(20)->vspacerDown(0), nullptr);
    EXPECT_EQ(doneSteps(), before + 1);
    const double gapAfter = measure(20)->system()->staff(2)->y() - measure(20)->system()->staff(1)->y();
    EXPECT_GE(gapAfter, gapBefore);
}

// Undo gives back the selection the step started with.
void undoKeepsTheSelection(Session& s)
{
    s.step("undo keeps the selection");
    focusView();
    Cv::Note* n = chord(1, 1)->upNote();
    click(n);
    const int pitch = n->pitch();
    press("pitch-up");
    EXPECT_EQ(n->pitch(), pitch + 1);
    press("undo");
    EXPECT_EQ(n->pitch(), pitch);
    ASSERT_EQ(score()->selection().elements().size(), 1);
    EXPECT_EQ(score()->selection().element(), n);
    EXPECT_TRUE(statusText().startsWith("Note; ")) << qPrintable(statusText());

    // notes typed in note input and undone after it: the second note goes,
    // the first, selected when it was typed, is selected again
    click(chordRests(3).front());
    press("note-input");
    typeKeys("cd");
    key(Qt::Key_Escape);
    Cv::Note* typed = chord(3, 0)->upNote();
    ASSERT_NE(chord(3, 1), nullptr);
    press("undo");
    EXPECT_EQ(chord(3, 1), nullptr);
    ASSERT_EQ(score()->selection().elements().size(), 1);
    EXPECT_EQ(score()->selection().element(), typed);
    key(Qt::Key_Escape);

    clickMeasure(3);
    clickMeasure(4, 0, Qt::ShiftModifier);
    press("delete");
    press("undo");
    EXPECT_TRUE(score()->selection().isRange());
    EXPECT_EQ(score()->selection().startSegment()->measure(), measure(3));
}

// The final bar line is in bar 36, after its last beat.
void statusBarOfTheFinalBarLine(Session& s)
{
    s.step("status bar of the final bar line");
    focusView();
    Cv::Segment* end = measure(36)->last();
    ASSERT_EQ(end->segmentType(), Cv::SegmentType::EndBarLine);
    Cv::Element* bar = end->element(0);
    ASSERT_NE(bar, nullptr);
    click(bar);
    ASSERT_EQ(score()->selection().element(), bar);
    const QString text = statusText();
    EXPECT_TRUE(text.contains("Measure: 36; Beat: 5")) << qPrintable(text);
    EXPECT_FALSE(text.contains("Measure: 37")) << qPrintable(text);
    // a bar line in the middle: the end of bar 12
    click(measure(12)->last()->element(0));
    EXPECT_TRUE(statusText().contains("Measure: 12; Beat: 5")) << qPrintable(statusText());
}

// Saved and read back: the frames and their systems as they were.
void framesSavedAndReopened(Session& s, const QString& home)
{
    s.step("save with the frames");
    const QString file = home + "/frames.cvcz";
    focusView();
    ASSERT_TRUE(withModal(s, []() { press("file-save"); }, { chooseFiles({ file }) }));
    ASSERT_TRUE(QFile::exists(file));
    press("file-close");
    ASSERT_TRUE(waitFor([]() { return !score() || score()->title() != "Frames and Selection"; }));

    s.step("reopen");
    ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ file }) }));
    ASSERT_TRUE(waitFor([&file]() { return score() && score()->masterScore()->fileInfo().absoluteFilePath() == file; }));
    ASSERT_EQ(score()->nmeasures(), 36);
    ASSERT_EQ(measure(1)->prev()->type(), Cv::ElementType::TBOX);
    EXPECT_EQ(static_cast<Cv::TBox*>(measure(1)->prev())->text()->plainText(), "Prelude");
    EXPECT_EQ(measure(5)->prev()->type(), Cv::ElementType::VBOX);
    ASSERT_EQ(measure(10)->prev()->type(), Cv::ElementType::HBOX);
    EXPECT_NEAR(measure(10)->prev()->width(), 5.0 * measure(10)->spatium(), 0.01);
    EXPECT_NE(measure(20)->vspacerDown(1), nullptr);
    const PageSystems l = firstPageSystems();
    ASSERT_EQ(l.frames.size(), 3u);
    EXPECT_EQ(l.frames[0]->vbox(), score()->first());
    EXPECT_EQ(l.frames[1]->vbox(), measure(1)->prev());
    EXPECT_EQ(l.frames[2]->vbox(), measure(5)->prev());
    noStafflessNames("reopened");
}

TEST(FramesSelection, InAScoreOf36Bars)
{
    const QString home = qEnvironmentVariable("HOME");
    Session session([&home](Session& s) {
        newScore(s);
        textFrameBeforeTheFirstBar(s);
        verticalFrameDrawn(s);
        horizontalFrameFromThePalette(s);
        rightClickMenus(s);
        spacerWithARestSelected(s);
        undoKeepsTheSelection(s);
        statusBarOfTheFinalBarLine(s);
        framesSavedAndReopened(s, home);
        s.step("quit");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_framesselection
