// The classic palette widget shown beside the window's long score: its grid
// geometry, clicks, keys and drags, drops, context menu, search filter, and
// the built-in palettes it is made from.

#include <cmath>

#include <gtest/gtest.h>

#include <QAccessible>
#include <QCheckBox>
#include <QClipboard>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QImage>
#include <QLineEdit>
#include <QMenu>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTimer>
#include <QToolTip>
#include <QUrl>

#include "appglobals.h"
#include "marks/articulation.h"
#include "notes/chord.h"
#include "signatures/clef.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "modalscript.h"
#include "mousedrag.h"
#include "palette/iconaction.h"
#include "palette/palette.h"
#include "palette/palettecell.h"
#include "palette/palettepanel.h"
#include "palette/paletteproperties.h"
#include "palette/palettescrollarea.h"
#include "prefs/preferences.h"
#include "edit/selection.h"
#include "shortcut.h"
#include "undo/undo.h"
#include "canzo/scoreview/viewroad.h"

namespace tst_classicpalette {

using namespace Cv;
using namespace CvTest;

// The background of a palette without the foreground colour preference.
const QRgb paletteBackground = qRgb(246, 240, 218);

// The fixture pins the global GUI scaling and the palette preferences to known values, then lets
// each test build the palette it needs. Tests that go through shown() get a raw pointer to a
// palette placed in the scroll area held by `area`, so the pointer is good only until `area` is
// reset or replaced. The helpers drive that palette with hand-made Qt events, and the tests
// compare cell names, signals, undo steps and pixels afterwards. Menus, dialogs and drags block
// while they are open, so their answers have to be scheduled before the event that opens them.
class ClassicPalette : public ViewRoad
{
protected:
    void SetUp() override
    {
        ViewRoad::SetUp();
        Cantovia::makePaletteScore();
        // guiScaling is a global that outlives the test, so the old value is kept for TearDown.
        // The two preferences are not put back there; they are written again before each test of
        // this fixture, so GridGeometry may change the scale freely.
        savedScaling = guiScaling;
        guiScaling = 1.0;
        preferences.setPreference("application/paletteScale", 1.0);
        // The pixel checks compare with paletteBackground, which applies only while the foreground
        // colour is not taken from the preferences.
        preferences.setPreference("ui/canvas/foreground/useColor", false);
    }
    void TearDown() override
    {
        // The widget is destroyed first, while the scaling and the base fixture's state are still
        // the ones it was used with.
        area.reset();
        guiScaling = savedScaling;
        ViewRoad::TearDown();
    }
    // Returns a bare new element; the tests hand it straight to a palette and never delete it
    // themselves.
    static Articulation* articulation(SymId id)
    {
        auto a = new Articulation(gscore);
        a->setSymId(id);
        return a;
    }
    static Clef* clef(ClefType t)
    {
        auto c = new Clef(gscore);
        c->setClefType(t);
        return c;
    }
    // A palette of n articulation cells shown in a scroll area of the given width.
    Palette* shown(int n, int width = 260)
    {
        auto p = new Palette;
        p->setName("Articulations");
        // The four symbols repeat, so with shown(7) cell 4 is a staccato again. The names stay
        // distinct ("cell 4"), which is why the order checks go by name.
        const SymId ids[] = { SymId::articStaccatoAbove, SymId::articAccentAbove, SymId::articTenutoAbove,
                              SymId::articMarcatoAbove };
        for (int i = 0; i < n; ++i) {
            p->append(articulation(ids[i % 4]), QString("cell %1").arg(i));
        }
        area = std::make_unique<PaletteScrollArea>(p);
        area->resize(width, 300);
        area->show();
        // EXPECT is used because gtest's ASSERT macros return without a value, which does not
        // compile in a function returning a pointer.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(area.get()));
        return p;
    }
    static QPoint centre(Palette* p, int i) { return p->idxRect(i).center(); }
    // An empty slot is listed as "-", so one list comparison checks both the order and the gaps.
    // While a filter is set, size() and cellAt() cover only the matching cells, and so does this
    // list.
    static QStringList names(const Palette* p)
    {
        QStringList l;
        for (int i = 0; i < p->size(); ++i) {
            const PaletteCell* c = p->cellAt(i);
            l << (c ? c->name : QString("-"));
        }
        return l;
    }
    // The articulations of every chord of both staves in measures a to b.
    std::vector<int> articulationCounts(int a, int b) const
    {
        // Beats without a chord add nothing to the result, so its length is the number of chords
        // found, at most 8 per measure. A caller looping over it should first check that it is
        // long enough, as an empty result would pass any loop.
        std::vector<int> counts;
        for (int m = a; m <= b; ++m) {
            for (int staff : { 0, 1 }) {
                for (int beat = 0; beat < 4; ++beat) {
                    if (const Chord* c = chord(m, beat, staff)) {
                        counts.push_back(int(c->articulations().size()));
                    }
                }
            }
        }
        return counts;
    }
    // Chooses the entry of the context menu that opens next; a null text
    // closes the menu without choosing.
    static void chooseMenuEntry(const char* text)
    {
        // Call this before openMenu(): the open menu keeps the caller waiting in its own event
        // loop, and the zero timer fires from inside that loop. The text pointer is captured as it
        // is, so it must still be valid then; string literals are.
        QTimer::singleShot(0, [text]() {
            QMenu* menu = nullptr;
            // The predicate also stores the popup it finds in `menu`, and waiting ends after 3
            // seconds. The ASSERT leaves only this lambda, not the test that scheduled it.
            ASSERT_TRUE(QTest::qWaitFor(
                [&]() { return (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 3000));
            if (!text) {
                menu->close();
                return;
            }
            for (QAction* a : menu->actions()) {
                if (a->text() == QString::fromUtf8(text)) {
                    EXPECT_TRUE(a->isEnabled()) << text;
                    // The entry is chosen with the keyboard, so the menu triggers it and closes
                    // itself as it would for a user.
                    menu->setActiveAction(a);
                    QTest::keyClick(menu, Qt::Key_Return);
                    return;
                }
            }
            ADD_FAILURE() << "no menu entry " << text;
            // The menu must be closed even when the entry is missing, or openMenu() would go on
            // waiting in the menu's loop.
            menu->close();
        });
    }
    static void openMenu(Palette* p, QPoint at)
    {
        // The event carries the point twice, in widget coordinates to find the cell and in screen
        // coordinates to place the menu.
        QContextMenuEvent ev(QContextMenuEvent::Mouse, at, p->mapToGlobal(at));
        QApplication::sendEvent(p, &ev);
    }
    // A drag entering at the point and dropped there.
    static void drop(Palette* p, QMimeData* data, QPoint at)
    {
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(p, &enter);
        // Qt delivers a drop only where the drag was accepted, so refused data never reaches the
        // drop handler here either.
        if (enter.isAccepted()) {
            QDropEvent ev(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(p, &ev);
        }
        // The drag and drop events only point to the data and do not free it.
        delete data;
    }

    std::unique_ptr<PaletteScrollArea> area;
    double savedScaling = 1.0;
};

TEST_F(ClassicPalette, GridGeometry)
{
    preferences.setPreference("application/paletteScale", 1.25);
    struct Scale {
        double scaling;
        double mag;
    };
    // The expected factor follows the scaling below 1 (1.25 * 0.8 = 1.0), stays at the plain
    // preference value from 1.0 to 1.33, and is 1.25 * 1.5 * 0.75 = 1.40625 at 1.5.
    for (const Scale& s : { Scale { 0.8, 1.0 }, Scale { 1.0, 1.25 }, Scale { 1.2, 1.25 }, Scale { 1.33, 1.25 },
                            Scale { 1.5, 1.25 * 1.5 * 0.75 } }) {
        guiScaling = s.scaling;
        EXPECT_DOUBLE_EQ(Palette::guiMag(), s.mag) << s.scaling;
    }
    guiScaling = 1.0;
    preferences.setPreference("application/paletteScale", 1.0);

    Palette* p = shown(7);
    p->setYOffset(1.0);
    // The height of the rows is increased by two spatia, rounded to whole pixels in the same way
    // as here.
    const int extra = int(std::lround(p->paletteSpatium() * 2.0));
    struct Case {
        int width;
        int columns;
        int height;    // heightForWidth of the width
        QPoint point;  // a point and the cell there
        int cell;
    };
    // A cell is at least 50 by 60 pixels, and columns share the spare width in whole pixels. At
    // 131 there are two columns of 65, so x = 130 is already outside. Seven cells then need four
    // rows, and (66,70) is row 1, column 1, which is cell 1 * 2 + 1 = 3. At 200 there are four
    // columns of 50: (149,119) is cell 4 + 2 = 6, while (199,119) would be cell 7, which does not
    // exist.
    for (const Case& c : {
             Case { 131, 2, 4 * 60 + extra, QPoint(130, 10), -1 },    // right of the last column
             Case { 131, 2, 4 * 60 + extra, QPoint(129, 10), 1 },
             Case { 131, 2, 4 * 60 + extra, QPoint(66, 70), 3 },
             Case { 131, 2, 4 * 60 + extra, QPoint(70, 190), -1 },    // beyond the last cell
             Case { 200, 4, 2 * 60 + extra, QPoint(199, 119), -1 },
             Case { 200, 4, 2 * 60 + extra, QPoint(149, 119), 6 },
         }) {
        p->resize(c.width, 400);
        EXPECT_EQ(p->columns(), c.columns) << c.width;
        EXPECT_EQ(p->heightForWidth(c.width), c.height) << c.width;
        EXPECT_EQ(p->idx(c.point), c.cell) << c.width << " " << c.point.x() << "," << c.point.y();
    }

    // a larger palette scale leaves the widget narrower than one cell
    p->resize(60, 400);
    // At scale 2 a cell is 100 by 120 pixels, wider than the 60 pixel widget. The column count
    // drops to 0, so nothing may divide by it; the height is then that of a single column, seven
    // rows of 120.
    preferences.setPreference("application/paletteScale", 2.0);
    // The checks below need the width to stay at 60, so a resize caused by the new preference has
    // to stop the test.
    ASSERT_EQ(p->width(), 60);
    EXPECT_EQ(p->columns(), 0);
    // The spatium is read again because the scale has changed since `extra` was computed.
    EXPECT_EQ(p->heightForWidth(60), 7 * 120 + int(std::lround(p->paletteSpatium() * 2.0)));
    for (QPoint at : { QPoint(5, 5), QPoint(59, 100), QPoint(30, 130) }) {
        EXPECT_EQ(p->idx(at), -1);
    }

    // without a column only the background is painted, also under a selected cell
    p->setSelected(0);
    p->setDrawGrid(true);
    QImage img = p->grab().toImage();
    // Every third pixel is sampled, leaving out a border of 4 pixels, and the mask drops the alpha
    // byte so that only the colour counts.
    for (int y = 4; y < img.height() - 4; y += 3) {
        for (int x = 4; x < img.width() - 4; x += 3) {
            ASSERT_EQ(img.pixel(x, y) & 0xffffff, paletteBackground & 0xffffff) << x << "," << y;
        }
    }
    preferences.setPreference("application/paletteScale", 1.0);
    p->resize(200, 400);
    img = p->grab().toImage();
    // With columns back, the selected cell does colour this point just inside its corner, which
    // shows that the background check above was able to fail.
    EXPECT_NE(img.pixel(p->idxRect(0).topLeft() + QPoint(2, 2)) & 0xffffff, paletteBackground & 0xffffff);
}

TEST_F(ClassicPalette, ClickAndReturnApplyToTheSelectionOnceEach)
{
    ASSERT_TRUE(open(LongScore()));
    Palette* p = shown(4);
    selectRange(10, 14, 0, 1);
    // Applying to an empty or tiny selection would prove little, so the range must hold at least
    // 20 elements.
    ASSERT_GE(score->selection().elements().size(), 20u);
    const int steps = score->undoStack()->doneCount();

    // applying disabled: a click and Return do nothing
    p->setDisableElementsApply(true);
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, centre(p, 0));
    p->setCurrentIdx(0);
    // Return is sent to the scroll area, not to the palette, and has to reach the palette's
    // current cell from there.
    QTest::keyClick(area.get(), Qt::Key_Return);
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    for (int n : articulationCounts(10, 14)) {
        ASSERT_EQ(n, 0);
    }

    p->setDisableElementsApply(false);
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, centre(p, 0));
    // One click adds one articulation to each chord of the range, yet counts as a single undo
    // step.
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 1);
    const std::vector<int> once = articulationCounts(10, 14);
    // Without this minimum the loop below could pass over an empty list.
    ASSERT_GE(once.size(), 20u);
    for (int n : once) {
        EXPECT_EQ(n, 1);
    }
    // The two measures just before the range must stay untouched.
    for (int n : articulationCounts(8, 9)) {
        EXPECT_EQ(n, 0);
    }

    // Return applies the current cell: the accent goes on too, as a second step
    selectRange(10, 14, 0, 1);
    p->setCurrentIdx(1);
    QTest::keyClick(area.get(), Qt::Key_Return);
    EXPECT_EQ(score->undoStack()->doneCount(), steps + 2);
    MasterScore* back = reopen();
    ASSERT_NE(back, nullptr);
    // The chord is looked up in the score returned by reopen(), not in the edited one, so both
    // marks must have survived.
    const Chord* c = chord(12, 0, 1, back);
    ASSERT_NE(c, nullptr);
    ASSERT_EQ(c->articulations().size(), 2u);
    // Two undos match the two steps, accent first and staccato second, and leave no articulation
    // in the range.
    view->startUndoRedo(true);
    view->startUndoRedo(true);
    for (int n : articulationCounts(10, 14)) {
        EXPECT_EQ(n, 0);
    }
}

TEST_F(ClassicPalette, ShowMoreAsksForMoreAndAppliesNothing)
{
    ASSERT_TRUE(open(LongScore()));
    Palette* p = shown(3);
    p->setMoreElements(true);
    // "Show More" is a real cell at the end and counts in size(), so three elements give 4.
    ASSERT_EQ(p->size(), 4);
    EXPECT_EQ(p->cellAt(3)->tag, "ShowMore");
    // appended cells stay before it
    p->append(articulation(SymId::articStaccatissimoAbove), "late");
    ASSERT_EQ(p->size(), 5);
    EXPECT_EQ(p->cellAt(3)->name, "late");
    EXPECT_EQ(p->cellAt(4)->tag, "ShowMore");

    // A selected note gives the click something to apply to, so an unwanted apply would show up.
    score->select(note(5, 0), SelectType::SINGLE, 0);
    const int steps = score->undoStack()->doneCount();
    // The written score is compared as well as the undo count, which would catch a change made
    // outside the undo stack.
    const QByteArray before = writtenScore(score);
    QSignalSpy more(p, &Palette::displayMore);
    QTest::mouseClick(p, Qt::LeftButton, Qt::NoModifier, centre(p, 4));
    ASSERT_EQ(more.size(), 1);
    // The signal's first argument is the palette's name, by which a receiver can tell which
    // palette asked.
    EXPECT_EQ(more[0][0].toString(), "Articulations");
    EXPECT_EQ(score->undoStack()->doneCount(), steps);
    EXPECT_EQ(writtenScore(score), before);
}

TEST_F(ClassicPalette, ArrowKeysWrapAndNameTheCell)
{
    Palette* p = shown(5);
    p->cellAt(2)->name = "Flat sign";
    struct Step {
        Qt::Key key;
        int cell;
    };
    // Each step starts from the cell the previous one reached. Left from cell 0 wraps to 4 and
    // Right from 4 wraps to 0, while Down and Up move by one cell just like Right and Left (1 to 2
    // and back). The selected cell must follow the current one, and the scroll area takes over its
    // name for accessibility.
    p->setCurrentIdx(0);
    for (const Step& s : { Step { Qt::Key_Left, 4 }, Step { Qt::Key_Right, 0 }, Step { Qt::Key_Right, 1 },
                           Step { Qt::Key_Down, 2 }, Step { Qt::Key_Up, 1 }, Step { Qt::Key_Right, 2 } }) {
        QTest::keyClick(area.get(), s.key);
        EXPECT_EQ(p->getCurrentIdx(), s.cell);
        EXPECT_EQ(p->getSelectedIdx(), s.cell);
        EXPECT_EQ(area->accessibleName(), p->cellAt(s.cell)->translatedName());
    }
    p->setCurrentIdx(4);
    QTest::keyClick(area.get(), Qt::Key_Right);
    EXPECT_EQ(p->getCurrentIdx(), 0);

    // a tooltip names the cell under the pointer, translated
    const QPoint at = centre(p, 2);
    // A help event sent directly asks for the tooltip at once, without waiting for the pointer to
    // rest on the cell.
    QHelpEvent help(QEvent::ToolTip, at, p->mapToGlobal(at));
    QApplication::sendEvent(p, &help);
    EXPECT_TRUE(QTest::qWaitFor([]() { return QToolTip::isVisible(); }, 2000));
    EXPECT_EQ(QToolTip::text(), p->cellAt(2)->translatedName());
    // The tooltip belongs to the whole application, so it is hidden rather than left for the next
    // test.
    QToolTip::hideText();
}

TEST_F(ClassicPalette, ShiftDragReordersLiveAndACancelledOneRestores)
{
    Palette* p = shown(4);
    const QStringList order = names(p);
    // One spy covers both cases, so its count must still be 0 after the second: a cancelled drag
    // reports no change.
    QSignalSpy changed(p, &Palette::changed);
    struct Case {
        Qt::KeyboardModifiers modifiers;
        bool reorders;
    };
    for (const Case& c : { Case { Qt::ShiftModifier, true }, Case { Qt::NoModifier, false } }) {
        bool seenLive = false;
        bool dragged = false;
        // the drag runs its own loop: moved and cancelled from inside it
        QTimer::singleShot(50, [&]() {
            dragged = true;
            dragMouseTo(p, centre(p, 2));
            QTest::qWait(50);
            dragMouseTo(p, centre(p, 3));
            QTest::qWait(50);
            seenLive = names(p) != order;
            QTest::keyClick(p, Qt::Key_Escape);
        });
        QTest::mousePress(p, Qt::LeftButton, c.modifiers, centre(p, 0));
        // The first move stays on the pressed point and covers no distance; the second, one cell
        // further, goes beyond the drag threshold and starts the drag.
        for (int target : { 0, 1 }) {
            const QPoint at = centre(p, target);
            QMouseEvent move(QEvent::MouseMove, at, p->mapToGlobal(at), Qt::NoButton, Qt::LeftButton, c.modifiers);
            QApplication::sendEvent(p, &move);
        }
        EXPECT_TRUE(dragged);
        // With Shift the cells change places while the drag is still running; without it the order
        // must not change at all.
        EXPECT_EQ(seenLive, c.reorders) << c.modifiers;
        EXPECT_EQ(names(p), order);
        EXPECT_EQ(changed.size(), 0);
        // The button is let go below the last row, over no cell, so ending the press does not
        // count as a click.
        QTest::mouseRelease(p, Qt::LeftButton, Qt::NoModifier, QPoint(1, 250));
    }
}

TEST_F(ClassicPalette, DropsAppendFillAndTrimTheCells)
{
    Palette* p = shown(2);
    // two cells, an empty slot, a cell, "Show More", two trailing empty slots
    p->append(nullptr, QString());
    // Index 3 lies behind the empty slot at 2, which stays as a gap. The two empty slots appended
    // after "Show More" stay behind it, unlike appended elements, which go before it.
    p->add(3, clef(ClefType::F), "Bass clef");
    p->setMoreElements(true);
    p->append(nullptr, QString());
    p->append(nullptr, QString());
    ASSERT_EQ(names(p), QStringList({ "cell 0", "cell 1", "-", "Bass clef", "Show More", "-", "-" }));
    QSignalSpy changed(p, &Palette::changed);

    // on a taken cell: appended before "Show More"; the trailing slots go
    Clef alto(gscore);
    alto.setClefType(ClefType::C3);
    auto data = new QMimeData;
    data->setData("application/cantovia/symbol", alto.mimeData(QPointF()));
    drop(p, data, centre(p, 0));
    EXPECT_EQ(changed.size(), 1);
    // Seven entries lose the two trailing slots and gain the clef, 7 - 2 + 1 = 6. The inner gap at
    // 2 stays, so the new clef is at 4 and "Show More" moves to 5.
    ASSERT_EQ(p->cells().size(), 6) << names(p).join(",").toStdString();
    ASSERT_NE(p->element(4), nullptr);
    EXPECT_EQ(p->element(4)->type(), ElementType::CLEF);
    EXPECT_EQ(static_cast<Clef*>(p->element(4))->clefType(), ClefType::C3);
    EXPECT_EQ(p->cellAt(5)->tag, "ShowMore");
    EXPECT_TRUE(p->cellAt(4)->drawStaff);

    // on the empty slot: it is filled
    Clef treble(gscore);
    treble.setClefType(ClefType::G);
    data = new QMimeData;
    data->setData("application/cantovia/symbol", treble.mimeData(QPointF()));
    drop(p, data, centre(p, 2));
    ASSERT_NE(p->element(2), nullptr);
    EXPECT_EQ(static_cast<Clef*>(p->element(2))->clefType(), ClefType::G);
    // Filling a gap adds no cell, so the count stays at 6 and nothing behind it moves.
    EXPECT_EQ(p->cells().size(), 6);

    // a picture file becomes a picture cell named by its base name
    QImage img(10, 10, QImage::Format_ARGB32);
    img.fill(Qt::green);
    const QString file = path("green leaf.png");
    ASSERT_TRUE(img.save(file));
    data = new QMimeData;
    data->setUrls({ QUrl::fromLocalFile(file) });
    // The target cell 1 is taken, so the picture is appended at 5 and "Show More" moves on to 6.
    drop(p, data, centre(p, 1));
    ASSERT_NE(p->element(5), nullptr);
    EXPECT_EQ(p->element(5)->type(), ElementType::IMAGE);
    EXPECT_EQ(p->cellAt(5)->name, "green leaf");
    EXPECT_EQ(p->cellAt(6)->tag, "ShowMore");
    // Each of the three accepted drops reports exactly one change.
    EXPECT_EQ(changed.size(), 3);

    // refused: text, and a remote picture
    data = new QMimeData;
    data->setText("hello");
    drop(p, data, centre(p, 0));
    data = new QMimeData;
    data->setUrls({ QUrl("http://example.org/a.png") });
    drop(p, data, centre(p, 0));
    // Neither refused drop adds a cell or reports a change, so both counts stay as they were after
    // the picture.
    EXPECT_EQ(p->cells().size(), 7);
    EXPECT_EQ(changed.size(), 3);
}

TEST_F(ClassicPalette, ContextMenuDeletesAndTrims)
{
    Palette* p = shown(2);
    p->append(nullptr, QString());
    p->append(nullptr, QString());
    // Adding at index 4 leaves the gaps at 2 and 3 inside the palette, so the menu has to remove
    // inner slots, not only trailing ones.
    p->add(4, articulation(SymId::articTenutoAbove), "last");
    p->setMoreElements(true);
    ASSERT_EQ(names(p), QStringList({ "cell 0", "cell 1", "-", "-", "last", "Show More" }));

    // any menu, even one closed without a choice, removes the empty slots
    chooseMenuEntry(nullptr);
    openMenu(p, centre(p, 0));
    EXPECT_EQ(names(p), QStringList({ "cell 0", "cell 1", "last", "Show More" }));

    // deleting asks first; No keeps the cell
    QString question;
    {
        // The script must exist before the menu opens, since the question blocks inside
        // openMenu(). It runs one function per dialog, and answered() then shows that the dialog
        // really appeared.
        ModalScript script({ [&question](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            question = box->windowTitle() + "|" + box->text();
            box->button(QMessageBox::No)->click();
        } });
        chooseMenuEntry("Delete");
        openMenu(p, centre(p, 1));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(question, "Delete palette cell|Are you sure you want to delete palette cell \"cell 1\"?");
    EXPECT_EQ(p->size(), 4);

    // deleting "Show More" switches the flag off
    QSignalSpy changed(p, &Palette::changed);
    {
        ModalScript script({ [](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); } });
        chooseMenuEntry("Delete");
        // After the trimming, cell 3 is "Show More".
        openMenu(p, centre(p, 3));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_FALSE(p->moreElements());
    EXPECT_EQ(names(p), QStringList({ "cell 0", "cell 1", "last" }));
    EXPECT_EQ(changed.size(), 1);
    // it does not come back with the next cell
    p->append(articulation(SymId::articAccentAbove), "new");
    EXPECT_EQ(names(p), QStringList({ "cell 0", "cell 1", "last", "new" }));
}

TEST_F(ClassicPalette, PropertiesEntryEditsThePaletteOnOkOnly)
{
    Palette* p = shown(6);
    // The height with the first cell size is kept for the comparison at the end.
    const int rowsHigh = p->height();
    QSignalSpy changed(p, &Palette::changed);

    // Cancel keeps everything, though the fields were changed
    {
        ModalScript script({ [](QWidget* w) {
            auto d = qobject_cast<PaletteProperties*>(w);
            ASSERT_NE(d, nullptr);
            d->form().cellHeight->setValue(200);
            d->form().buttonBox->button(QDialogButtonBox::Cancel)->click();
        } });
        chooseMenuEntry("Properties…");
        openMenu(p, centre(p, 0));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(p->gridHeight(), 60);
    EXPECT_EQ(changed.size(), 0);

    // the dialog opens with the palette's values; OK stores the edited ones
    p->setYOffset(0.5);
    QStringList shownValues;
    {
        ModalScript script({ [&shownValues](QWidget* w) {
            auto d = qobject_cast<PaletteProperties*>(w);
            ASSERT_NE(d, nullptr);
            const PalettePropertiesForm& f = d->form();
            // These values are read before the fields are edited; their order must match the list
            // compared after the dialog.
            shownValues << d->windowTitle() << f.name->text() << QString::number(f.cellWidth->value())
                        << QString::number(f.cellHeight->value()) << QString::number(f.elementOffset->value())
                        << QString::number(f.mag->value()) << QString::number(f.showGrid->isChecked());
            f.name->setText("Marks");
            f.cellWidth->setValue(80);
            f.cellHeight->setValue(90);
            f.elementOffset->setValue(-1.25);
            f.mag->setValue(1.5);
            f.showGrid->setChecked(true);
            f.buttonBox->button(QDialogButtonBox::Ok)->click();
        } });
        chooseMenuEntry("Properties…");
        openMenu(p, centre(p, 2));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(shownValues, QStringList({ "Palette Properties", "Articulations", "50", "60", "0.5", "1", "0" }));
    EXPECT_EQ(p->name(), "Marks");
    EXPECT_EQ(p->gridWidth(), 80);
    EXPECT_EQ(p->gridHeight(), 90);
    EXPECT_DOUBLE_EQ(p->yOffset(), -1.25);
    EXPECT_DOUBLE_EQ(p->mag(), 1.5);
    EXPECT_TRUE(p->drawGrid());
    // The count covers the whole test so far: neither Cancel nor the direct setYOffset() call adds
    // to it, only OK does.
    EXPECT_EQ(changed.size(), 1);
    EXPECT_EQ(p->size(), 6);
    // the new cell size reaches the widget's height with the next layout
    area->resize(area->width() + 1, area->height());
    QApplication::processEvents();
    EXPECT_EQ(p->height(), p->heightForWidth(p->width()));
    EXPECT_NE(p->height(), rowsHigh);
}

TEST_F(ClassicPalette, SymbolCodeMenuCopiesTheCode)
{
    Palette* p = shown(1);
    p->setSymbolCodeMenu(true);
    // Only the part from <sym> to </sym> is to be copied; the words and quotation marks around it
    // are left out.
    p->cellAt(0)->name = "Flat \"<sym>accidentalFlat</sym>\"";
    // Known text is put in the clipboard first, so a leftover from elsewhere cannot pass for the
    // copied code.
    QApplication::clipboard()->setText("before");
    chooseMenuEntry("Copy SMuFL Symbol Code");
    openMenu(p, centre(p, 0));
    EXPECT_EQ(QApplication::clipboard()->text(), "<sym>accidentalFlat</sym>");
    EXPECT_EQ(p->size(), 1);
}

TEST_F(ClassicPalette, FilterShowsMatchingCells)
{
    auto p = std::make_unique<Palette>();
    p->setName("Clefs");
    for (const char* n : { "Treble clef", "Bass clef", "Alto clef", "Treble clef 8va alta", "Percussion" }) {
        p->append(clef(ClefType::G), n);
    }
    p->resize(300, 100);
    // The full list is taken before the first filter, because names() shows only the matching
    // cells afterwards.
    const QStringList all = names(p.get());
    struct Case {
        const char* text;
        QStringList shown;
        bool nothing;
    };
    // filter() returns true when nothing matches, and each call replaces the previous filter. Case
    // is ignored, and a match must begin a word: "lef" finds nothing although "clef" contains it.
    // "cl" begins the palette's own name, so even "Percussion" is shown. For "treble a" the last
    // word decides: "Alto clef" is in and "Treble clef" is out, while a trailing space, as in
    // "treble ", still searches for "treble".
    for (const Case& c : {
             Case { "cl", all, false },  // a prefix of the palette name
             Case { "CLEF", all, false },
             Case { "", all, false },
             Case { "bass", { "Bass clef" }, false },
             Case { "treble a", { "Alto clef", "Treble clef 8va alta" }, false },
             Case { "treble ", { "Treble clef", "Treble clef 8va alta" }, false },
             Case { "perc", { "Percussion" }, false },
             Case { "lef", {}, true },
             Case { "zither", {}, true },
         }) {
        EXPECT_EQ(p->filter(c.text), c.nothing) << c.text;
        EXPECT_EQ(names(p.get()), c.shown) << c.text;
    }
}

TEST_F(ClassicPalette, BuiltInPalettesAsWidgets)
{
    using PanelFactory = std::function<PalettePanel*()>;
    using WidgetFactory = std::function<Palette*()>;
    // Each pair builds the same palette in both forms. Lambdas are used where the builder takes a
    // flag, which must be the same on both sides for the cells to correspond.
    const std::vector<std::pair<PanelFactory, WidgetFactory>> factories = {
        { [] { return Cantovia::newClefsPalettePanel(true); }, [] { return Cantovia::newClefsPalette(true); } },
        { [] { return Cantovia::newClefsPalettePanel(false); }, [] { return Cantovia::newClefsPalette(false); } },
        { &Cantovia::newKeySigPalettePanel, &Cantovia::newKeySigPalette },
        { &Cantovia::newTimePalettePanel, &Cantovia::newTimePalette },
        { &Cantovia::newBracketsPalettePanel, &Cantovia::newBracketsPalette },
        { [] { return Cantovia::newAccidentalsPalettePanel(true); }, [] { return Cantovia::newAccidentalsPalette(true); } },
        { &Cantovia::newArticulationsPalettePanel, &Cantovia::newArticulationsPalette },
        { &Cantovia::newOrnamentsPalettePanel, &Cantovia::newOrnamentsPalette },
        { &Cantovia::newBreathPalettePanel, &Cantovia::newBreathPalette },
        { &Cantovia::newGraceNotePalettePanel, &Cantovia::newGraceNotePalette },
        { &Cantovia::newNoteHeadsPalettePanel, &Cantovia::newNoteHeadsPalette },
        { &Cantovia::newLinesPalettePanel, &Cantovia::newLinesPalette },
        { &Cantovia::newBarLinePalettePanel, &Cantovia::newBarLinePalette },
        { &Cantovia::newArpeggioPalettePanel, &Cantovia::newArpeggioPalette },
        { &Cantovia::newTremoloPalettePanel, &Cantovia::newTremoloPalette },
        { [] { return Cantovia::newTextPalettePanel(false); }, [] { return Cantovia::newTextPalette(false); } },
        { [] { return Cantovia::newTempoPalettePanel(false); }, [] { return Cantovia::newTempoPalette(false); } },
        { [] { return Cantovia::newDynamicsPalettePanel(true); }, [] { return Cantovia::newDynamicsPalette(true); } },
        { &Cantovia::newFingeringPalettePanel, &Cantovia::newFingeringPalette },
        { &Cantovia::newRepeatsPalettePanel, &Cantovia::newRepeatsPalette },
        { &Cantovia::newFretboardDiagramPalettePanel, &Cantovia::newFretboardDiagramPalette },
        { &Cantovia::newAccordionPalettePanel, &Cantovia::newAccordionPalette },
        { &Cantovia::newBagpipeEmbellishmentPalettePanel, &Cantovia::newBagpipeEmbellishmentPalette },
        { &Cantovia::newBreaksPalettePanel, &Cantovia::newBreaksPalette },
        { &Cantovia::newFramePalettePanel, &Cantovia::newFramePalette },
        { &Cantovia::newBeamPalettePanel, &Cantovia::newBeamPalette },
    };
    for (const auto& f : factories) {
        // Both builders return new objects, which are freed here at the end of each round.
        std::unique_ptr<PalettePanel> panel(f.first());
        std::unique_ptr<Palette> widget(f.second());
        const QString what = panel->name();
        EXPECT_EQ(widget->name(), panel->name());
        EXPECT_EQ(widget->moreElements(), panel->moreElements()) << qPrintable(what);
        EXPECT_EQ(widget->gridWidth(), panel->gridSize().width()) << qPrintable(what);
        EXPECT_DOUBLE_EQ(widget->mag(), panel->mag()) << qPrintable(what);
        int n = 0;
        for (int i = 0; i < panel->ncells(); ++i) {
            const PaletteCellPtr& pc = panel->cell(i);
            if (!pc || !pc->element) {
                continue;
            }
            // The widget has no counterpart for panel cells without an element, so it is indexed
            // by its own counter n rather than by i. If panel cell 2 is empty, panel cell 3 is
            // compared with widget cell 2.
            const PaletteCell* wc = widget->cellAt(n++);
            ASSERT_NE(wc, nullptr) << qPrintable(what) << " " << i;
            ASSERT_NE(wc->element, nullptr) << qPrintable(what) << " " << i;
            EXPECT_EQ(wc->name, pc->name) << qPrintable(what) << " " << i;
            EXPECT_EQ(wc->element->type(), pc->element->type()) << qPrintable(what) << " " << i;
            EXPECT_EQ(wc->drawStaff, pc->drawStaff) << qPrintable(what) << " " << i;
            EXPECT_DOUBLE_EQ(wc->mag, pc->mag) << qPrintable(what) << " " << i;
        }
        // A palette without elements would skip all the comparisons above, so at least one is
        // required.
        EXPECT_GT(n, 0) << qPrintable(what);
        // The widget counts "Show More" as a cell, while the panel only carries the flag, hence
        // the extra 1.
        EXPECT_EQ(widget->size(), n + (panel->moreElements() ? 1 : 0)) << qPrintable(what);
    }
}

TEST_F(ClassicPalette, IconListsAppendIconCells)
{
    // The list has no length of its own; the NO_ICON entry ends it and must stay last. It produces
    // no cell.
    static const IconAction beams[] = { { 8, "beam-start" }, { 9, "beam-mid" }, { 11, "beam32" }, { 12, "beam64" },
                                        { Icon::NO_ICON, "" } };
    Palette p;
    p.append(clef(ClefType::G), "first");
    populateIconPalette(&p, beams);
    // The list is appended, not swapped in: the clef stays at 0 and the four icons follow at 1 to
    // 4, hence the i + 1 below.
    ASSERT_EQ(p.size(), 5);
    for (int i = 0; i < 4; ++i) {
        const PaletteCell* cell = p.cellAt(i + 1);
        ASSERT_NE(cell->element, nullptr);
        ASSERT_EQ(cell->element->type(), ElementType::ICON);
        auto icon = static_cast<Icon*>(cell->element);
        EXPECT_EQ(icon->iconType(), beams[i].icon);
        EXPECT_EQ(icon->action(), QByteArray(beams[i].action));
        EXPECT_EQ(cell->name, Shortcut::getShortcut(beams[i].action)->help());
        // If the shortcut had no help text, the comparison above would pass with two empty
        // strings.
        EXPECT_FALSE(cell->name.isEmpty());
    }
}

}  // namespace tst_classicpalette
