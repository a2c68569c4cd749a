// The drum roll on a small drum-set staff, offscreen: the pitch layout, the
// diamonds and the grid as painted, the wheel's zoom and scrolling, the
// keyboard's keys and markers, and the editor window's fields, commands and
// selection.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <vector>

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QScrollBar>
#include <QSettings>
#include <QSpinBox>
#include <QTest>
#include <QToolBar>
#include <QToolButton>
#include <QWheelEvent>

#include "core/canzo.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "shortcut.h"
#include "model/measure.h"
#include "notes/note.h"
#include "pianoroll/drumitem.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/drumview.h"
#include "pianoroll/piano.h"
#include "pianoroll/ruler.h"
#include "pianoviewtest.h"
#include "pitchedit.h"
#include "pitchlabel.h"
#include "poslabel.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "model/staff.h"
#include "undo/undo.h"

namespace tst_drumroll {

using namespace Cv;
using namespace CvTest;

// Checks the drum roll from its static geometry up to the whole editor window. The layout tests
// call the pitch, bar and key image functions without a score. The fixture then builds a
// five-measure score, and openEditor() puts an editor on its staff, from which tests reach the
// view, ruler, keyboard and fields. Input goes in as synthetic mouse, wheel and key events, and
// results are read from painted pixels, the notes, the undo count and the staff text. Scene x is
// the tick plus a margin of 480, a relation that most position checks here rest on.
TEST(DrumLayout, PitchBands)
{
    const struct {
        int y;
        int pitch;
    } cases[] = {
        { 693, 36 }, { 702, 36 }, { 692, 37 }, { 703, 35 }, { 4, 127 }, { 9, 127 }, { 10, 126 },
        { 3, -1 },   { 0, -1 },   { 975, 0 },  { 976, -1 }, { 1200, -1 },
    };
    // Bands differ in height: pitch 36 owns 693 to 702, ten units, and the topmost pitch 127 only
    // 4 to 9, six units. Outside 4 to 975 the answer is -1.
    for (const auto& c : cases) {
        EXPECT_EQ(DrumView::y2pitch(c.y), c.pitch) << c.y;
    }
    // pitch2y() gives a point 3 above the diamond's centre, so 690 stands for a diamond at 693,
    // the first row of the band of 36.
    EXPECT_EQ(DrumView::pitch2y(36), 690);
    // every pitch's diamonds sit in its own band, the bands 6 to 10 units high
    int owned[128] = {};
    // Counts how many rows each pitch owns. The -1 rows above the first band must be skipped, as
    // they would index before the array.
    for (int y = 0; y <= 975; ++y) {
        const int p = DrumView::y2pitch(y);
        if (p >= 0) {
            ++owned[p];
        }
    }
    for (int p = 0; p < 128; ++p) {
        EXPECT_EQ(DrumView::y2pitch(DrumView::pitch2y(p) + 3), p) << p;
        EXPECT_GE(owned[p], 6) << p;
        EXPECT_LE(owned[p], 10) << p;
    }
}

TEST(DrumLayout, VisitedBars)
{
    // A step of zero or less visits every bar. Above that bars go by a period, 2 for step 2, 5 for
    // step 3 and 50 for step 6, aligned so that the numbers shown, one more than the index, are
    // multiples of it. The expected values match rounding the first bar down and the last up to
    // the period and taking one off: 12 to 17 by 5 gives 10, 15, 20, hence 9, 14, 19. So a visited
    // bar may lie outside the range asked for, and bar 0 stays 0.
    const struct {
        int first;
        int last;
        int step;
        std::vector<int> bars;
    } cases[] = {
        { 0, 3, 0, { 0, 1, 2, 3 } },
        { 2, 4, -3, { 2, 3, 4 } },
        { 0, 15, 3, { 0, 4, 9, 14 } },
        { 12, 17, 3, { 9, 14, 19 } },
        { 0, 5, 2, { 0, 1, 3, 5 } },
        { 0, 60, 6, { 0, 49, 99 } },
    };
    for (const auto& c : cases) {
        const QVector<int> got = DrumView::visitedBars(c.first, c.last, c.step);
        EXPECT_EQ(std::vector<int>(got.begin(), got.end()), c.bars) << c.first << "-" << c.last << " step " << c.step;
    }
}

TEST(DrumLayout, KeyboardImages)
{
    // The object itself is not used below, but the static images are read after a Piano has been
    // constructed; keep it first.
    Piano piano;
    ASSERT_EQ(Piano::octave.size(), QSize(40, 91));
    // One marker covers one white key: the octave's 91 rows are seven keys of 13.
    for (const QImage* mk : { &Piano::mk1, &Piano::mk2, &Piano::mk3, &Piano::mk4 }) {
        EXPECT_EQ(mk->size(), QSize(40, 13));
    }
    const QRgb white = qRgb(0xf0, 0xf0, 0xf0);
    const QRgb black = qRgb(0, 0, 0);
    // the black keys of A♯, G♯, F♯, D♯ and C♯, 7 rows from these
    for (int first : { 9, 22, 35, 61, 74 }) {
        // A black key straddles the line between two white ones: the first covers rows 9 to 15 and
        // the line is at row 13. At column 24, just past the black key, that line shows again.
        for (int row = first; row < first + 7; ++row) {
            EXPECT_EQ(Piano::octave.pixel(10, row), black) << row;
            EXPECT_EQ(Piano::octave.pixel(23, row), black) << row;
            // right of the black key: white, but on a separating line
            EXPECT_EQ(Piano::octave.pixel(24, row), row % 13 ? white : black) << row;
        }
        // The rows just outside a black key, such as 8 and 16, are never multiples of 13, so a
        // dividing line can't be mistaken for the key here.
        EXPECT_NE(Piano::octave.pixel(10, first - 1), black) << first;
        EXPECT_NE(Piano::octave.pixel(10, first + 7), black) << first;
    }
    // Column 30 lies right of the black keys, so the seven dividing lines at rows 0, 13, 26 and so
    // on are the only black in it.
    for (int row = 0; row < 91; ++row) {
        EXPECT_EQ(Piano::octave.pixel(30, row), row % 13 ? white : black) << row;
    }
    const QRgb red = qRgb(255, 0, 0);
    auto isRed = [red](const QImage& i, int x, int y) { return i.pixel(x, y) == red; };
    // white-key shapes less the black keys' corners; the black key alone
    EXPECT_TRUE(isRed(Piano::mk1, 10, 0));
    // Column 10 runs through the area of the black keys, column 30 beside it. A marker that is not
    // red at row 10 leaves room for a black key below, at row 1 for one above; mk1 is cut below,
    // mk3 above and mk2 on both sides.
    EXPECT_FALSE(isRed(Piano::mk1, 10, 10));
    EXPECT_TRUE(isRed(Piano::mk1, 30, 10));
    EXPECT_FALSE(isRed(Piano::mk2, 10, 1));
    EXPECT_FALSE(isRed(Piano::mk2, 10, 10));
    EXPECT_TRUE(isRed(Piano::mk2, 10, 5));
    EXPECT_FALSE(isRed(Piano::mk3, 10, 1));
    EXPECT_TRUE(isRed(Piano::mk3, 10, 10));
    // The black key's marker fills rows 3 to 9, the same seven rows that a black key has in the
    // octave image.
    EXPECT_TRUE(isRed(Piano::mk4, 10, 3));
    EXPECT_TRUE(isRed(Piano::mk4, 10, 9));
    EXPECT_FALSE(isRed(Piano::mk4, 10, 10));
    EXPECT_FALSE(isRed(Piano::mk4, 30, 5));
    // The rest of this marker is transparent and not just another colour, so the white keys
    // beneath it stay visible.
    EXPECT_EQ(qAlpha(Piano::mk4.pixel(30, 5)), 0);
}

// One drum staff: a quarter each of 36, 38, 42 and 46, then a half of 38
// and a note of 36 from beat 3 tied into measure 3, then rests.
class DrumRollTest : public PianoViewTest
{
protected:
    // Builds the score by hand instead of with load(). The inherited view therefore stays null,
    // and the base class's undo(), which dereferences it, can't be used in these tests; they call
    // score->undoRedo() themselves.
    void SetUp() override
    {
        PianoViewTest::SetUp();
        // The window geometry is kept in the settings, so a size stored by an earlier test would
        // otherwise change the size a new editor opens with.
        QSettings().remove("Geometries/Drumroll");
        PianoScore spec;
        spec.drums = true;
        spec.measures = QStringList { pianoChord("quarter", { 36 }) + pianoChord("quarter", { 38 })
                                          + pianoChord("quarter", { 42 }) + pianoChord("quarter", { 46 }),
                                      pianoChord("half", { 38 }) + pianoRest("half"), QString(), QString(),
                                      QString() };
        score = std::make_unique<MasterScore>();
        ASSERT_EQ(loadDocument(score.get(), "drums.cvcx", pianoScoreXml(spec).toUtf8()), ScoreFileError::NoError);
        score->doLayout();
        // The window title is built from this file name; the title test expects "mysong" from it.
        score->setFileInfo(QFileInfo("/tmp/songs/mysong.cvcx"));
        score->startCmd();
        // 6/4 is one 4/4 measure and two beats, tick 2880, the third beat of measure 2.
        Segment* s = score->tick2segment(Fraction(6, 4), true, SegmentType::ChordRest);
        ASSERT_NE(s, nullptr);
        // A whole note from beat 3 does not fit before the bar line, so it is split into two tied
        // halves, the second at tick 3840. That gives the tests a tied continuation to look for.
        score->setNoteRest(s, 0, NoteVal(36), Fraction(1, 1));
        score->endCmd();
        // Checks the starting point as file text, so that a failure in building the score is not
        // taken for one in the drum roll.
        ASSERT_EQ(staffText(), "4(36) 4(38) 4(42) 4(46) | 2(38) 2(36~) | 2(36) 2r | Mr | Mr");
    }
    void TearDown() override
    {
        // The editor shows a staff of the score, so it has to go before the base class frees the
        // score.
        editor.reset();
        PianoViewTest::TearDown();
    }
    void openEditor()
    {
        editor = std::make_unique<DrumrollEditor>();
        // room for the grid beside two columns of drum names
        editor->resize(1100, 400);
        // The staff is set before the window is shown, so the first exposed frame already has the
        // diamonds.
        editor->setStaff(score->staff(0));
        editor->show();
        // Mapping and grabbing depend on the final viewport size, which is settled once the window
        // is exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(editor.get()));
        dv = editor->view();
    }
    DrumItem* diamond(int tick, int pitch) const
    {
        // Finds a diamond by the tick behind its position, x less the 480 margin, and by its
        // note's pitch. Null means there is none, which some tests expect.
        for (DrumItem* item : dv->diamonds()) {
            if (int(item->pos().x()) - 480 == tick && item->note()->pitch() == pitch) {
                return item;
            }
        }
        return nullptr;
    }
    // A click on the diamond's centre, scrolled into view first.
    void click(DrumItem* item, Qt::KeyboardModifiers mods = Qt::NoModifier)
    {
        // The ASSERT macros return from the function on failure, which is why this helper returns
        // void.
        ASSERT_NE(item, nullptr);
        dv->centerOn(item->pos());
        QApplication::processEvents();
        // Mapped after centerOn(), because the viewport position of a scene point changes with the
        // scroll bars.
        const QPoint p = dv->mapFromScene(item->pos());
        ASSERT_TRUE(dv->viewport()->rect().contains(p));
        QTest::mouseClick(dv->viewport(), Qt::LeftButton, mods, p);
        QApplication::processEvents();
    }
    Note* noteAt(int tick, int pitch) const
    {
        // Reaches notes through their diamonds, so the tied continuation at tick 3840, which has
        // no diamond, gives null.
        DrumItem* d = diamond(tick, pitch);
        return d ? d->note() : nullptr;
    }
    // Each call renders the viewport anew. Widget coordinates are used directly as image
    // coordinates, which holds at a device pixel ratio of 1.
    QImage shown() const { return dv->viewport()->grab().toImage(); }
    QColor pixelAt(const QPointF& scene) const { return shown().pixelColor(dv->mapFromScene(scene)); }
    static void wheel(QWidget* w, int delta, Qt::KeyboardModifiers mods, int times = 1)
    {
        for (int i = 0; i < times; ++i) {
            // A delta of 120 is one notch. The event is sent and not posted, so zoom and scroll
            // bars can be read as soon as this returns.
            const QPoint at = w->rect().center();
            QWheelEvent e(QPointF(at), QPointF(w->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton, mods,
                          Qt::NoScrollPhase, false);
            QApplication::sendEvent(w, &e);
        }
    }
    static void typeInto(QSpinBox* box, int value)
    {
        box->setFocus();
        // selectAll() in a spin box leaves out prefix and suffix, so the digits replace the old
        // number and a "%" stays. Enter then ends the edit.
        box->selectAll();
        QTest::keyClicks(box, QString::number(value));
        QTest::keyClick(box, Qt::Key_Enter);
    }

    std::unique_ptr<DrumrollEditor> editor;
    // Borrowed from the editor, and invalid once that is reset.
    DrumView* dv = nullptr;
};

TEST_F(DrumRollTest, DiamondsInTheirBandsKeepTheirSize)
{
    openEditor();
    const QList<DrumItem*> items = dv->diamonds();
    // Four quarters, the half and the first of the two tied halves.
    ASSERT_EQ(items.size(), 6) << "the note tied from the previous one has no diamond";
    DrumItem* first = diamond(0, 36);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->pos(), QPointF(480, 693));
    // The item also carries its note as a plain pointer under data key 0, which has to agree with
    // note().
    EXPECT_EQ(first->data(0).value<void*>(), first->note());
    EXPECT_NE(diamond(2880, 36), nullptr);
    EXPECT_EQ(diamond(3840, 36), nullptr);

    // blue, and yellow once selected; 12 pixels and the outline wide at every zoom
    // (beside the centre, where the play line may run)
    auto span = [this](DrumItem* d) {
        // Takes the background 20 pixels left of the centre as reference and counts the pixels in
        // the 41 around the centre that differ from it. One grab serves the whole row, so the
        // samples belong to the same frame.
        const QImage img = shown();
        const QPoint c = dv->mapFromScene(d->pos());
        const QColor ground = img.pixelColor(c + QPoint(-20, 0));
        int w = 0;
        for (int x = c.x() - 20; x <= c.x() + 20; ++x) {
            w += img.pixelColor(x, c.y()) != ground;
        }
        return w;
    };
    DrumItem* second = diamond(480, 38);
    dv->centerOn(second->pos());
    QApplication::processEvents();
    EXPECT_EQ(shown().pixelColor(dv->mapFromScene(second->pos()) + QPoint(3, 0)), QColor(Qt::blue));
    const int narrow = span(second);
    EXPECT_GE(narrow, 12);
    EXPECT_LE(narrow, 14);
    // Stretched unequally on purpose: a diamond drawn in scene units would grow with the view,
    // while the count must stay as it was.
    dv->setTransform(QTransform::fromScale(2.0, 2.5));
    // The new scale moves the diamond within the viewport, so it is centred again before the
    // pixels are read.
    dv->centerOn(second->pos());
    QApplication::processEvents();
    EXPECT_EQ(span(second), narrow);
    second->setSelected(true);
    QApplication::processEvents();
    EXPECT_EQ(shown().pixelColor(dv->mapFromScene(second->pos()) + QPoint(3, 0)), QColor(Qt::yellow));
}

TEST_F(DrumRollTest, BackgroundLinesAndCentring)
{
    openEditor();
    QScrollBar* h = dv->horizontalScrollBar();
    QScrollBar* v = dv->verticalScrollBar();
    EXPECT_EQ(h->value(), h->minimum()) << "nothing selected: the first note, at tick 0, at the left";
    EXPECT_GT(v->value(), v->minimum()) << "the rows of the notes, not the top of the grid";
    for (int beat = 0; beat < 4; ++beat) {
        const int pitch = std::vector<int>({ 36, 38, 42, 46 })[beat];
        ASSERT_NE(diamond(480 * beat, pitch), nullptr);
        EXPECT_TRUE(dv->viewport()->rect().contains(dv->mapFromScene(diamond(480 * beat, pitch)->pos()))) << pitch;
    }
    // The samples below lie within the first 170 units of the scene, so the view goes back to the
    // top.
    v->setValue(v->minimum());
    QApplication::processEvents();
    // Five measures of 1920 ticks with a 480 margin on each side. The height is the five white
    // keys from G down to C at the top, 65 units, and ten octaves of 91.
    EXPECT_EQ(dv->sceneRect(), QRectF(0, 0, 5 * 1920 + 960, 975));
    const QColor ground(113, 141, 190);
    // off the beat lines, between the rows' lines
    EXPECT_EQ(pixelAt(QPointF(480 + 240, 6)), ground);
    // Compared through rgb(), since QColor holds 16 bits a channel and darker() can give values
    // that an 8-bit pixel does not reproduce exactly.
    EXPECT_EQ(pixelAt(QPointF(240, 6)).rgb(), ground.darker(150).rgb()) << "before tick 0";
    EXPECT_EQ(pixelAt(QPointF(480 + 240, 13)), QColor(Qt::gray));
    EXPECT_EQ(pixelAt(QPointF(480 + 240, 65)), QColor(Qt::lightGray)) << "an octave's boundary";
    EXPECT_EQ(pixelAt(QPointF(480 + 240, 65 + 91)), QColor(Qt::lightGray));
    EXPECT_EQ(pixelAt(QPointF(480 + 240, 65 + 13)), QColor(Qt::gray));
    EXPECT_EQ(pixelAt(QPointF(480 + 1920, 30)), QColor(Qt::lightGray)) << "a bar";
    EXPECT_EQ(pixelAt(QPointF(480 + 960, 30)), QColor(Qt::gray)) << "a beat";
    // The score ends at x = 5 * 1920 + 480 = 10080; the two samples lie 240 to either side of it.
    h->setValue(h->maximum());
    QApplication::processEvents();
    EXPECT_EQ(pixelAt(QPointF(5 * 1920 + 480 + 240, 6)).rgb(), ground.darker(150).rgb()) << "after the end";
    EXPECT_EQ(pixelAt(QPointF(5 * 1920 + 480 - 240, 6)), ground);

    // a tick far away shown with 50 pixels to spare
    h->setValue(h->minimum());
    // Takes a tick, not a scene position: the margin of 480 is added when mapping the result back.
    dv->ensureVisible(4 * 1920 + 960);
    int x = dv->mapFromScene(QPointF(4 * 1920 + 960 + 480, 0)).x();
    EXPECT_GE(x, 50);
    EXPECT_LE(x, dv->viewport()->width() - 50);

    // with a selection, the centre of the selected diamonds
    dv->setTransform(QTransform::fromScale(1.0, 1.0));
    // The notes are flagged directly, without the score's selection, and setting the staff again
    // makes the view centre on them.
    noteAt(960, 42)->setSelected(true);
    noteAt(1920, 38)->setSelected(true);
    // Scrolled away first, so the check can't pass just because the view was already there.
    h->setValue(h->minimum());
    dv->setStaff(score->staff(0), nullptr);
    const QPointF centre = (QPointF(480 + 960, DrumView::pitch2y(42) + 3) + QPointF(480 + 1920, DrumView::pitch2y(38) + 3)) / 2;
    const QPoint at = dv->mapFromScene(centre);
    EXPECT_NEAR(at.x(), dv->viewport()->width() / 2, 8);
    EXPECT_NEAR(at.y(), dv->viewport()->height() / 2, 8);
}

TEST_F(DrumRollTest, WheelZoomsAndScrolls)
{
    openEditor();
    QWidget* vp = dv->viewport();
    Ruler* ruler = editor->ruler();
    auto xmag = [this]() { return dv->transform().m11(); };
    auto ymag = [this]() { return dv->transform().m22(); };

    wheel(vp, 120, Qt::ControlModifier, 3);
    // The editor opens at 0.1, and three notches of 1.1 give 0.1 * 1.331.
    EXPECT_NEAR(xmag(), 0.1331, 1e-9);
    EXPECT_EQ(dv->magStep(), -1);
    EXPECT_NEAR(ruler->xZoom(), 0.1331, 1e-9);
    // View and ruler keep density steps of their own: the same zoom is -1 in one and 0 in the
    // other.
    EXPECT_EQ(ruler->magStep(), 0);

    // The limit is tested before the factor is applied, so a zoom may overshoot by one notch and
    // then stays: 9.5 becomes 10.45 and the next two notches do nothing. Going out the factor is
    // 0.9, so a notch in and one out do not cancel.
    const struct {
        const char* what;
        double from;
        int delta;
        int times;
        bool vertical;
        double to;
    } limits[] = {
        { "stops above 10", 9.5, 120, 3, false, 9.5 * 1.1 },
        { "already above 10", 10.45, 120, 1, false, 10.45 },
        { "stops below 0.001", 0.0011, -120, 3, false, 0.0011 * 0.9 },
        { "already below 0.001", 0.00099, -120, 1, false, 0.00099 },
        { "vertical stops above 3", 2.9, 120, 3, true, 2.9 * 1.1 },
        { "vertical stops below 0.4", 0.42, -120, 3, true, 0.42 * 0.9 },
        { "vertical already below 0.4", 0.39, -120, 2, true, 0.39 },
    };
    for (const auto& c : limits) {
        // The other axis starts from a known value, 0.1 or 1.0, so the second check can show that
        // a notch leaves it alone.
        dv->setTransform(c.vertical ? QTransform::fromScale(0.1, c.from) : QTransform::fromScale(c.from, 1.0));
        wheel(vp, c.delta, c.vertical ? Qt::ControlModifier | Qt::ShiftModifier : Qt::ControlModifier, c.times);
        EXPECT_NEAR(c.vertical ? ymag() : xmag(), c.to, 1e-9) << c.what;
        EXPECT_NEAR(c.vertical ? xmag() : ymag(), c.vertical ? 0.1 : 1.0, 1e-9) << c.what;
    }
    // the keyboard follows the vertical zoom
    EXPECT_NEAR(editor->piano()->ymag(), ymag(), 1e-9);

    // Shift scrolls sideways; other modifiers do nothing
    dv->setTransform(QTransform::fromScale(1.0, 1.0));
    QApplication::processEvents();
    QScrollBar* h = dv->horizontalScrollBar();
    QScrollBar* v = dv->verticalScrollBar();
    // Both bars start away from their ends, so a movement in either direction would show.
    h->setValue(1000);
    v->setValue(200);
    wheel(vp, -120, Qt::ShiftModifier);
    EXPECT_GT(h->value(), 1000);
    EXPECT_EQ(v->value(), 200);
    const int hx = h->value();
    // The explicit type is needed because a single modifier and a combination have different
    // types, and the list must have one.
    for (Qt::KeyboardModifiers mods : { Qt::KeyboardModifiers(Qt::AltModifier),
                                        Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier),
                                        Qt::KeyboardModifiers(Qt::MetaModifier) }) {
        wheel(vp, 120, mods);
        EXPECT_EQ(h->value(), hx);
        EXPECT_EQ(v->value(), 200);
        EXPECT_EQ(dv->transform(), QTransform::fromScale(1.0, 1.0));
    }
    wheel(vp, -120, Qt::NoModifier);
    EXPECT_GT(v->value(), 200) << "no modifier scrolls up and down";
}

TEST_F(DrumRollTest, GridDensities)
{
    openEditor();
    QWidget* vp = dv->viewport();
    // step -2: four lines a beat, 120 ticks apart, at scene x of the ticks
    wheel(vp, 120, Qt::ControlModifier, 11);
    ASSERT_EQ(dv->magStep(), -2);
    dv->horizontalScrollBar()->setValue(dv->horizontalScrollBar()->minimum());
    dv->verticalScrollBar()->setValue(dv->verticalScrollBar()->minimum());
    QApplication::processEvents();
    // The range stops one unit short of the next bar at 480 + 1920, so exactly one measure of 16
    // lines is expected.
    const QVector<DrumView::GridLine> lines = dv->gridLines(480, 480 + 1919);
    ASSERT_EQ(lines.size(), 16);
    for (int i = 0; i < lines.size(); ++i) {
        EXPECT_EQ(lines[i].x, 480 + 120 * i) << i;
        EXPECT_EQ(lines[i].bar, i == 0) << i;
    }
    EXPECT_EQ(pixelAt(QPointF(480 + 120, 6)), QColor(Qt::gray));
    EXPECT_EQ(pixelAt(QPointF(480 + 60, 6)), QColor(113, 141, 190));

    // step 3: bars 0, 4, 9, 14 ..., numbered 1, 5, 10, 15 by the ruler
    dv->setTransform(QTransform::fromScale(0.1, 1.0));
    // 0.1 * 0.9^24 is about 0.008, still above the lower limit, so every notch counts.
    wheel(vp, -120, Qt::ControlModifier, 24);
    ASSERT_EQ(dv->magStep(), 3);
    Ruler* ruler = editor->ruler();
    ASSERT_EQ(ruler->magStep(), 3);
    // The fixture's five measures are too few for numbers up to 15, so the ruler gets a longer
    // score.
    MasterScore long40;
    PianoScore spec;
    spec.drums = true;
    // A PianoScore starts with one empty measure; cleared here, the loop gives exactly 40.
    spec.measures = QStringList();
    for (int m = 0; m < 40; ++m) {
        spec.measures << QString();
    }
    ASSERT_EQ(loadDocument(&long40, "long.cvcx", pianoScoreXml(spec).toUtf8()), ScoreFileError::NoError);
    Pos locators[3];
    ruler->setScore(&long40, locators);
    ruler->setXpos(0);
    std::vector<int> numbers;
    for (const PianoRuler::Mark& m : ruler->marks(0, 500)) {
        EXPECT_TRUE(m.bar && m.barsOnly);
        numbers.push_back(m.number);
    }
    ASSERT_GE(numbers.size(), 4u);
    EXPECT_EQ(std::vector<int>(numbers.begin(), numbers.begin() + 4), std::vector<int>({ 1, 5, 10, 15 }));
    // closer in the ruler numbers the beats too
    ruler->setMag(0.1, 1.0);
    std::vector<int> close;
    for (const PianoRuler::Mark& m : ruler->marks(0, 300)) {
        close.push_back(m.number);
    }
    EXPECT_EQ(std::vector<int>(close.begin(), close.begin() + 5), std::vector<int>({ 1, 2, 3, 4, 2 }));
    // The ruler outlives this test's local score and locators, so it is detached before they go
    // out of scope.
    ruler->setScore(nullptr, nullptr);
}

TEST_F(DrumRollTest, KeyboardKeysAndMarkers)
{
    Piano piano;
    piano.resize(40, 300);
    piano.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&piano));
    // Scrolls the keys around pitch 36 into the 300 pixels: 690 - 550 puts it near row 140.
    piano.setYpos(550);
    std::vector<int> heard;
    QObject::connect(&piano, &Piano::keyPressed, [&heard](int p) { heard.push_back(p); });
    // Releases go into the same list as presses, coded as -1000 - pitch, so the order of both can
    // be compared at once: releasing 36 gives -1036.
    QObject::connect(&piano, &Piano::keyReleased, [&heard](int p) { heard.push_back(-1000 - p); });
    auto rowOf = [&piano](int pitch) {
        for (int y = 0; y < piano.height(); ++y) {
            // Wants the same pitch two rows apart and returns the row between, so one row up or
            // down is still on the key. A pitch that is out of sight gives -1.
            if (piano.pitchAt(y) == pitch && piano.pitchAt(y + 2) == pitch) {
                return y + 1;
            }
        }
        return -1;
    };
    const int y36 = rowOf(36);
    const int y37 = rowOf(37);
    const int y38 = rowOf(38);
    ASSERT_GE(y36, 0);
    ASSERT_GE(y38, 0);

    QTest::mouseMove(&piano, QPoint(30, y36));
    QTest::mousePress(&piano, Qt::LeftButton, Qt::NoModifier, QPoint(30, y36));
    for (int y : { y36 - 1, y37, y38 }) {
        // Built by hand so that the left button is reported as held during the move. The first
        // move stays on 36 and must send nothing; the next two release the old key before pressing
        // the new one.
        QMouseEvent me(QEvent::MouseMove, QPoint(30, y), piano.mapToGlobal(QPoint(30, y)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(&piano, &me);
    }
    QTest::mouseRelease(&piano, Qt::LeftButton, Qt::NoModifier, QPoint(30, y38));
    EXPECT_EQ(heard, std::vector<int>({ 36, -1036, 37, -1037, 38, -1038 }));
    heard.clear();
    QTest::mouseClick(&piano, Qt::LeftButton, Qt::NoModifier, QPoint(30, y37));
    EXPECT_EQ(heard, std::vector<int>({ 37, -1037 }));

    // the hovered key shows the marker of its kind, in red over the key
    const struct {
        int pitch;
        const QImage* marker;
    } kinds[] = { { 40, &Piano::mk1 }, { 47, &Piano::mk1 }, { 38, &Piano::mk2 }, { 43, &Piano::mk2 },
                  { 45, &Piano::mk2 }, { 36, &Piano::mk3 }, { 41, &Piano::mk3 }, { 37, &Piano::mk4 },
                  { 42, &Piano::mk4 }, { 46, &Piano::mk4 } };
    for (const auto& k : kinds) {
        // Compared by address: marker() must return one of the shared images itself. E and B have
        // a black key only below, C and F only above, D, G and A on both sides.
        EXPECT_EQ(&Piano::marker(k.pitch), k.marker) << k.pitch;
        const int y = rowOf(k.pitch);
        ASSERT_GE(y, 0) << k.pitch;
        QTest::mouseMove(&piano, QPoint(10, y));
        ASSERT_EQ(piano.curPitch(), k.pitch);
        const QImage img = piano.grab().toImage();
        // The widget row where the marker's first row lands, the layout position less the scroll
        // offset.
        const int top = DrumView::pitch2y(k.pitch) - piano.ypos();
        int red = 0;
        int redWanted = 0;
        for (int row = 0; row < 13; ++row) {
            for (int col = 0; col < 40; ++col) {
                const bool want = k.marker->pixel(col, row) == qRgb(255, 0, 0);
                redWanted += want;
                // Counts only pixels that the marker itself has in red, so other red in the widget
                // has no effect.
                red += want && img.pixelColor(col, top + row) == QColor(Qt::red);
            }
        }
        // An empty marker would make the next comparison pass with 0 on both sides.
        EXPECT_GT(redWanted, 0);
        EXPECT_EQ(red, redWanted) << k.pitch;
    }

    // above the layout: pitch -1, reported as such
    heard.clear();
    piano.setYpos(0);
    // Unscrolled, row 1 lies above the first band, which begins at 4. The signals still come, with
    // -1: the release reads -1000 + 1 = -999.
    ASSERT_EQ(piano.pitchAt(1), -1);
    QTest::mousePress(&piano, Qt::LeftButton, Qt::NoModifier, QPoint(30, 1));
    QTest::mouseRelease(&piano, Qt::LeftButton, Qt::NoModifier, QPoint(30, 1));
    EXPECT_EQ(heard, std::vector<int>({ -1, -999 }));
}

TEST_F(DrumRollTest, EditorWindowTitleLocatorsAndGeometry)
{
    // Created without openEditor(), since these checks are about the window before it has a staff.
    editor = std::make_unique<DrumrollEditor>();
    EXPECT_EQ(editor->objectName(), "Drumroll");
    EXPECT_EQ(editor->size(), QSize(800, 400));
    EXPECT_EQ(editor->windowTitle(), "Cantovia");
    EXPECT_FALSE(editor->isEnabled());
    QStringList bars;
    for (QToolBar* tb : editor->findChildren<QToolBar*>()) {
        bars << tb->objectName();
    }
    EXPECT_EQ(bars, QStringList({ "Toolbar 1", "Toolbar 2" }));
    std::vector<QColor> voiceColors;
    for (QToolButton* b : editor->findChild<QToolBar*>("Toolbar 2")->findChildren<QToolButton*>()) {
        // The text-only buttons are the voice buttons, expected in voice order with the four
        // selection colours.
        if (b->toolButtonStyle() == Qt::ToolButtonTextOnly) {
            voiceColors.push_back(b->palette().color(QPalette::Inactive, QPalette::Base));
        }
    }
    EXPECT_EQ(voiceColors, std::vector<QColor>(Canzo::selectColor, Canzo::selectColor + 4));
    // the keys alone without a drum set to name
    EXPECT_EQ(editor->piano()->width(), 40);
    editor.reset();

    // the play line at the score's play position, the loop's lines only while the loop is on
    score->setPos(POS::CURRENT, Fraction::fromTicks(960));
    score->setPos(POS::LEFT, Fraction::fromTicks(480));
    score->setPos(POS::RIGHT, Fraction::fromTicks(1920));
    QAction* loop = getAction("loop");
    ASSERT_NE(loop, nullptr);
    // The action is shared beyond this editor, so its starting state is checked here and it is
    // switched off again further down.
    ASSERT_FALSE(loop->isChecked());
    openEditor();
    EXPECT_EQ(editor->windowTitle(), "<mysong> Staff: 1");
    EXPECT_TRUE(editor->isEnabled());
    EXPECT_EQ(editor->locator(0).tick(), 960u);
    EXPECT_TRUE(dv->locatorLine(0)->isVisible());
    EXPECT_EQ(dv->locatorLine(0)->pos().x(), 960 + 480);
    EXPECT_FALSE(dv->locatorLine(1)->isVisible());
    EXPECT_FALSE(dv->locatorLine(2)->isVisible());
    loop->setChecked(true);
    EXPECT_TRUE(dv->locatorLine(1)->isVisible());
    EXPECT_EQ(dv->locatorLine(1)->pos().x(), 480 + 480);
    EXPECT_TRUE(dv->locatorLine(2)->isVisible());
    EXPECT_EQ(dv->locatorLine(2)->pos().x(), 1920 + 480);
    // a loop end moved while the loop is on moves its line, and none shows once it is off
    score->setPos(POS::RIGHT, Fraction::fromTicks(2400));
    EXPECT_EQ(dv->locatorLine(2)->pos().x(), 2400 + 480);
    loop->setChecked(false);
    EXPECT_FALSE(dv->locatorLine(1)->isVisible());
    EXPECT_FALSE(dv->locatorLine(2)->isVisible());
    // Moving a loop end while the loop is off must not bring its line back.
    score->setPos(POS::LEFT, Fraction::fromTicks(0));
    EXPECT_FALSE(dv->locatorLine(1)->isVisible());
    score->setPos(POS::CURRENT, Fraction::fromTicks(1440));
    EXPECT_EQ(dv->locatorLine(0)->pos().x(), 1440 + 480);
    // the keys and beside them the drum set's names
    EXPECT_FALSE(editor->piano()->keyLabel(38).isEmpty());
    EXPECT_GT(editor->piano()->width(), 40);
    EXPECT_EQ(editor->ruler()->height(), 28);
    // Positions are compared in the editor's coordinates: keyboard and view share their top edge,
    // ruler and view their left, so keys and ticks line up.
    EXPECT_EQ(editor->piano()->mapTo(editor.get(), QPoint(0, 0)).y(), dv->mapTo(editor.get(), QPoint(0, 0)).y());
    EXPECT_EQ(editor->ruler()->mapTo(editor.get(), QPoint(0, 0)).x(), dv->mapTo(editor.get(), QPoint(0, 0)).x());

    // the pointer over the view reaches the cursor fields
    const QPoint over = dv->mapFromScene(QPointF(480 + 1920 + 10, DrumView::pitch2y(38) + 3));
    QMouseEvent move(QEvent::MouseMove, over, dv->viewport()->mapToGlobal(over), Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(dv->viewport(), &move);
    EXPECT_EQ(editor->pitchLabel()->value(), 38);
    // At the opening zoom of 0.1 one pixel covers ten ticks, hence the tolerance of 10.
    EXPECT_NEAR(int(editor->posLabel()->value().tick()), 1920 + 10, 10);
    EXPECT_EQ(editor->piano()->curPitch(), 38);

    // a later run restores the window's geometry
    editor->resize(900, 500);
    editor->writeSettings();
    // Destroyed before the next one is built, so the size can come back only through the settings.
    editor.reset();
    editor = std::make_unique<DrumrollEditor>();
    EXPECT_EQ(editor->size(), QSize(900, 500));
}

TEST_F(DrumRollTest, FieldsFollowTheSelectionWithoutRecording)
{
    openEditor();
    Note* a = noteAt(0, 36);
    Note* b = noteAt(480, 38);
    Note* c = noteAt(960, 42);
    // Set on the notes directly, outside any command, and before the undo count is taken.
    a->setVeloType(Note::ValueType::USER_VAL);
    a->setVeloOffset(100);
    b->setVeloType(Note::ValueType::USER_VAL);
    b->setVeloOffset(90);
    const int steps = undoSteps();
    QSpinBox* velocity = editor->velocityField();
    Rir::PitchEdit* pitch = editor->pitchField();
    QComboBox* type = editor->veloTypeBox();
    EXPECT_FALSE(velocity->isEnabled());
    EXPECT_FALSE(type->isEnabled());

    // The order of the rows matters, as they run in one editor. Going from 100 to 90 shows whether
    // filling the field writes back into a note, and the last row whether the pitch field leaves
    // its delta mode.
    const struct {
        const char* what;
        std::vector<Note*> selected;
        int velocity;
        QString suffix;
        int min;
        int max;
        bool delta;
        int pitch;
        int typeIndex;
    } cases[] = {
        { "user 100", { a }, 100, "", 0, 127, false, 36, 1 },
        { "user 90 after 100", { b }, 90, "", 0, 127, false, 38, 1 },
        { "offset", { c }, 0, "%", -200, 200, false, 42, 0 },
        { "two", { a, c }, 0, "%", -200, 200, true, 0, 0 },
        { "one again: absolute pitch", { b }, 90, "", 0, 127, false, 38, 1 },
    };
    for (const auto& k : cases) {
        // A plain click replaces the selection of the previous row; the Ctrl clicks after it add
        // to it.
        click(diamond(int(k.selected[0]->chord()->tick().ticks()), k.selected[0]->pitch()));
        for (size_t i = 1; i < k.selected.size(); ++i) {
            click(diamond(int(k.selected[i]->chord()->tick().ticks()), k.selected[i]->pitch()), Qt::ControlModifier);
        }
        ASSERT_EQ(size_t(dv->selectedItems().size()), k.selected.size()) << k.what;
        EXPECT_EQ(size_t(score->selection().elements().size()), k.selected.size()) << k.what;
        EXPECT_EQ(velocity->value(), k.velocity) << k.what;
        EXPECT_TRUE(velocity->isEnabled()) << k.what;
        EXPECT_FALSE(velocity->isReadOnly()) << k.what;
        // Suffix and range are compared for a single note; the table's values for two selected are
        // not used.
        if (k.selected.size() == 1) {
            EXPECT_EQ(velocity->suffix(), k.suffix) << k.what;
            EXPECT_EQ(velocity->minimum(), k.min) << k.what;
            EXPECT_EQ(velocity->maximum(), k.max) << k.what;
        }
        EXPECT_EQ(pitch->deltaMode(), k.delta) << k.what;
        EXPECT_EQ(pitch->value(), k.pitch) << k.what;
        EXPECT_EQ(type->currentIndex(), k.typeIndex) << k.what;
        EXPECT_EQ(undoSteps(), steps) << k.what << ": showing records nothing";
        // Filling a spin box emits its change signal, so an editor that took this for typing would
        // alter these offsets.
        EXPECT_EQ(b->veloOffset(), 90) << k.what;
        EXPECT_EQ(a->veloOffset(), 100) << k.what;
    }

    // with two selected, a typed velocity changes nothing
    click(diamond(0, 36));
    click(diamond(960, 42), Qt::ControlModifier);
    ASSERT_EQ(dv->selectedItems().size(), 2);
    typeInto(velocity, 55);
    EXPECT_EQ(undoSteps(), steps);
    EXPECT_EQ(a->veloOffset(), 100);
    EXPECT_EQ(c->veloOffset(), 0);

    // nothing selected: empty and disabled
    dv->scene()->clearSelection();
    EXPECT_FALSE(velocity->isEnabled());
    EXPECT_FALSE(pitch->isEnabled());
    EXPECT_FALSE(type->isEnabled());
    EXPECT_EQ(velocity->value(), 0);
    EXPECT_TRUE(score->selection().isNone());
}

TEST_F(DrumRollTest, VelocityEditsAreOneStepEach)
{
    openEditor();
    Note* c = noteAt(960, 42);
    click(diamond(960, 42));
    QSpinBox* velocity = editor->velocityField();
    QComboBox* type = editor->veloTypeBox();
    ASSERT_EQ(velocity->suffix(), "%");
    const int steps = undoSteps();

    // an offset typed for an offset-type note
    typeInto(velocity, 25);
    EXPECT_EQ(undoSteps(), steps + 1);
    EXPECT_EQ(c->veloType(), Note::ValueType::OFFSET_VAL);
    EXPECT_EQ(c->veloOffset(), 25);
    typeInto(velocity, 25);
    EXPECT_EQ(undoSteps(), steps + 1) << "the value it holds: no step";

    // "User" chosen with the keys: the type in one step, the value converted through the dynamic
    type->setFocus();
    // Moves the box from index 0 to 1, the way a user at the keyboard would, so the editor reacts
    // to the choice itself.
    QTest::keyClick(type, Qt::Key_Down);
    EXPECT_EQ(undoSteps(), steps + 2);
    EXPECT_EQ(c->veloType(), Note::ValueType::USER_VAL);
    // The offset is a percentage on top of the dynamic's velocity: 80 * 1.25 = 100. The note
    // sounds the same after the change of type.
    EXPECT_EQ(c->veloOffset(), 100) << "80 and 25 per cent";
    EXPECT_EQ(velocity->minimum(), 0);
    EXPECT_EQ(velocity->maximum(), 127);
    EXPECT_EQ(velocity->suffix(), "");
    EXPECT_EQ(velocity->value(), 100);
    typeInto(velocity, 64);
    EXPECT_EQ(undoSteps(), steps + 3);
    EXPECT_EQ(c->veloOffset(), 64);

    score->undoRedo(true, nullptr);
    EXPECT_EQ(c->veloOffset(), 100);
    // The first undo took back the typed 64. This one restores type and offset together, which
    // shows that both were recorded in a single step.
    score->undoRedo(true, nullptr);
    EXPECT_EQ(c->veloType(), Note::ValueType::OFFSET_VAL);
    EXPECT_EQ(c->veloOffset(), 25);
}

TEST_F(DrumRollTest, DeleteRemovesTheSelectedNotesInOneStep)
{
    openEditor();
    // The Delete key is meant for the active window, so the test waits until the editor has become
    // that.
    editor->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(editor.get(), 5000));
    click(diamond(0, 36));
    click(diamond(960, 42), Qt::ControlModifier);
    click(diamond(1920, 38), Qt::ControlModifier);
    ASSERT_EQ(dv->selectedItems().size(), 3);
    const int steps = undoSteps();
    QTest::keyClick(dv->viewport(), Qt::Key_Delete);
    EXPECT_EQ(undoSteps(), steps + 1);
    // The deleted notes leave rests of their length, and the tied pair stays as it was. Of six
    // diamonds three remain.
    EXPECT_EQ(staffText(), "4r 4(38) 4r 4(46) | 2r 2(36~) | 2(36) 2r | Mr | Mr");
    EXPECT_EQ(dv->diamonds().size(), 3);
    EXPECT_EQ(diamond(0, 36), nullptr);
    EXPECT_NE(diamond(480, 38), nullptr);
    score->undoRedo(true, nullptr);
    EXPECT_EQ(staffText(), "4(36) 4(38) 4(42) 4(46) | 2(38) 2(36~) | 2(36) 2r | Mr | Mr");
}

TEST_F(DrumRollTest, SelectionFromTheScoreAndRulerDrags)
{
    openEditor();
    const int steps = undoSteps();
    // selected elsewhere: the diamonds follow, nothing goes back to the score
    score->select(noteAt(480, 38), SelectType::SINGLE, 0);
    score->select(noteAt(2880, 36), SelectType::ADD, 0);
    const std::vector<Element*> chosen(score->selection().elements().begin(), score->selection().elements().end());
    // Cleared after the selection is made, so a write from the editor back into the score would
    // raise it again.
    score->setSelectionChanged(false);
    editor->changeSelection(score->selection().state());
    std::vector<Note*> selected;
    for (DrumItem* d : dv->selectedItems()) {
        selected.push_back(d->note());
    }
    // The scene and the score may list the notes in different orders, so both lists are sorted by
    // address before they are compared.
    std::sort(selected.begin(), selected.end());
    std::vector<Note*> wanted = { static_cast<Note*>(chosen[0]), static_cast<Note*>(chosen[1]) };
    std::sort(wanted.begin(), wanted.end());
    EXPECT_EQ(selected, wanted);
    EXPECT_FALSE(score->selectionChanged()) << "no echo into the score";
    EXPECT_EQ(std::vector<Element*>(score->selection().elements().begin(), score->selection().elements().end()), chosen);
    EXPECT_TRUE(editor->pitchField()->deltaMode());
    EXPECT_EQ(undoSteps(), steps);

    // a right-button press on the ruler sets the loop out; the view's line
    // follows once the loop is on
    QAction* loop = getAction("loop");
    ASSERT_NE(loop, nullptr);
    ASSERT_FALSE(loop->isChecked());
    Ruler* ruler = editor->ruler();
    const QPoint at(300, 20);
    QMouseEvent press(QEvent::MouseButtonPress, at, ruler->mapToGlobal(at), Qt::RightButton, Qt::RightButton,
                      Qt::NoModifier);
    QApplication::sendEvent(ruler, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, ruler->mapToGlobal(at), Qt::RightButton, Qt::NoButton,
                        Qt::NoModifier);
    QApplication::sendEvent(ruler, &release);
    const unsigned tick = ruler->pix2pos(at.x()).tick();
    ASSERT_GT(tick, 0u);
    // The score's right loop position moves even while the loop is off; just the line in the view
    // waits for the loop.
    EXPECT_EQ(score->pos(POS::RIGHT).ticks(), int(tick));
    EXPECT_FALSE(dv->locatorLine(2)->isVisible()) << "a loop line with the loop off";
    loop->setChecked(true);
    EXPECT_EQ(editor->locator(2).tick(), tick);
    EXPECT_TRUE(dv->locatorLine(2)->isVisible());
    EXPECT_EQ(dv->locatorLine(2)->pos().x(), tick + 480);
    EXPECT_EQ(tick, 2570u) << "(300 + 5) / 0.1 - 480";
    // Switched off again because the action outlives this test, and another test asserts that it
    // starts unchecked.
    loop->setChecked(false);
}

}  // namespace tst_drumroll
