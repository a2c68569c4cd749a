// The top of the palette dock in the real window: the shared controls of
// the palette views, the header with its search and options, the list of
// further palettes, and palettes reordered by dragging their headers.

#include <cstring>
#include <functional>
#include <memory>

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include "appglobals.h"
#include "model/measure.h"
#include "model/score.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "modalscript.h"
#include "palette/abstractpalettecontroller.h"
#include "palette/paletteqmlinterface.h"
#include "palette/palettetreemodel.h"
#include "palette/tintediconprovider.h"
#include "prefs/preferences.h"
#include "qml/qmlnativetooltip.h"
#include "qml/qmlstyle.h"
#include "scoreview/scoreview.h"
#include "shortcut.h"
#include "testutil.h"
#include "palettedock.h"

namespace tst_palettesheader {

using namespace Cv;
using namespace CvTest;

// Drives the palette dock inside the real main window with synthetic mouse and key events, then
// compares what QML shows with the palette models behind it. The fixture adds QML probes made at
// run time and header drags that wait for the list to come to rest. Most tests begin with
// `showDock()` or `showPalette(true)`, look items up by object name and poll with `qWaitFor`,
// because popups, slides and focus changes finish only while events run. Icon tinting is checked
// at the end without a window.
class PalettesHeader : public PaletteDock
{
protected:
    // An object made from `qml` as if it were a file beside the dock's own.
    QObject* make(const QByteArray& qml)
    {
        // The view's own engine is used, so a probe sees the same imports and image providers as
        // the dock. The URL only has to lie in the dock's directory: relative names such as
        // "utils.js" or "icons/CloseButton.svg" are resolved against it.
        QQmlComponent component(view()->engine());
        component.setData(qml, QUrl("qrc:/qml/palettes/Probe.qml"));
        QObject* o = component.create();
        // A failure here does not stop the test, and null is returned, so a caller has to check
        // the result before using it.
        EXPECT_NE(o, nullptr) << qPrintable(component.errorString());
        // A visual parent puts an item into the scene, but does not own it: the caller deletes
        // what it got. An object that is no item is returned without a parent.
        if (auto i = qobject_cast<QQuickItem*>(o)) {
            i->setParentItem(view()->rootObject());
        }
        return o;
    }
    // The middles of the palettes' headers shown.
    static void headerMiddles(QQuickItem* i, QList<QPoint>& out)
    {
        // A hidden header is left out, but its children are still visited. The list follows the
        // order of the item tree, so a header that appears, vanishes or changes places there makes
        // two looks differ just as a moved one does.
        if (i->objectName().startsWith("paletteName:") && i->isVisible()) {
            out << middle(i);
        }
        for (QQuickItem* c : i->childItems()) {
            headerMiddles(c, out);
        }
    }
    // Waits until no palette's header has moved over three looks in a row.
    bool waitRowsStill()
    {
        // The first look is compared with an empty list. With headers shown it therefore never
        // counts as still, and it takes four looks, at least 160 ms, to succeed. With none shown
        // three looks are enough.
        QList<QPoint> last;
        int still = 0;
        return QTest::qWaitFor([&]() {
            QTest::qWait(40);
            QList<QPoint> now;
            headerMiddles(view()->contentItem(), now);
            still = now == last ? still + 1 : 0;
            last = now;
            return still >= 3;
        }, 10000);
    }
    // Drags a palette by its name in the header onto the item named `onto`.
    bool dragHeader(const QString& palette, const QString& onto)
    {
        // the rows a drop before moved have slid to their places
        const auto found = [this](const QString& n) { return anywhere(n); };
        waitStill("paletteName:" + palette, found);
        waitStill(onto, found);
        // Looked up only after both waits, so that the middles taken below are those of items at
        // rest.
        QQuickItem* from = item("paletteName:" + palette);
        QQuickItem* to = anywhere(onto);
        if (!from || !to) {
            // `ASSERT_*` returns without a value and cannot be used in a function returning bool,
            // so the failure is recorded by hand and the caller asserts on the result.
            ADD_FAILURE() << "no " << qPrintable(from ? onto : palette);
            return false;
        }
        // Both points are fixed before the press. The target row may slide away under the drag,
        // but the pointer still heads for the place where it was at the start.
        const QPoint a = middle(from);
        const QPoint b = middle(to);
        // Each move waits until the rows it made slide have stopped, as under
        // a user's slow hand: where the placeholder goes depends on the rows
        // under the pointer, not on how far their slides came.
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, a);
        // Small moves let the drag pass over the rows between instead of jumping to the target.
        // Over 120 pixels each move is 5 pixels long, and the 24th lands exactly on `b`.
        const int steps = 24;
        for (int i = 1; i <= steps; ++i) {
            QTest::mouseMove(view(), a + (b - a) * i / steps);
            if (!waitRowsStill()) {
                ADD_FAILURE() << "rows still sliding after move " << i << " of the drag of " << qPrintable(palette);
                // Leaves the loop only: the pointer still goes to `b` and the button is released,
                // so the next step of the test does not start with a button held down. The result
                // is true even then, as it tells only that both items were found.
                break;
            }
        }
        QTest::mouseMove(view(), b);
        EXPECT_TRUE(waitRowsStill()) << "rows still sliding before the drop of " << qPrintable(palette);
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, b);
        // Looked up after the release. A proxy that does not exist counts as a finished drag, a
        // visible one has to disappear within five seconds.
        QQuickItem* proxy = anywhere("paletteDragProxy");
        EXPECT_TRUE(QTest::qWaitFor([proxy]() { return !proxy || !proxy->isVisible(); }, 5000))
            << "the drag of " << qPrintable(palette) << " did not end";
        EXPECT_TRUE(waitRowsStill()) << "rows still sliding after the drop of " << qPrintable(palette);
        return true;
    }
};

TEST_F(PalettesHeader, SharedControlsLoadAndBehave)
{
    window->showPalette(true);
    ASSERT_EQ(view()->status(), QQuickView::Ready);
    // The probe puts the shared controls into one scene and exposes what C++ has to read as
    // properties: `widths` holds three results from utils.js, `manager` the placeholder manager
    // and `shown` the number of rows the list has. The delegate names each row after its data, so
    // a row can be found by what it displays.
    QObject* probe = make(R"(
        import QtQuick 2.8
        import QtQml.Models 2.2
        import "utils.js" as Utils
        Item {
            width: 200; height: 200
            property var widths: [Utils.stretched(40, 230), Utils.stretched(40, 30), Utils.popupMargin]
            property alias manager: manager
            property alias shown: list.count
            ListView {
                id: list
                anchors.fill: parent
                model: DelegateModel {
                    id: rows
                    model: ListModel { ListElement { name: "a" } ListElement { name: "b" } }
                    delegate: Text {
                        objectName: "row:" + model.name
                        property bool unresolved: DelegateModel.isUnresolved
                        text: model.name
                    }
                }
            }
            PlaceholderManager { id: manager; delegateModel: rows }
            StyledToolButton { objectName: "probeButton"; icon.source: "icons/CloseButton.svg"; text: "Stop" }
            StyledButton { objectName: "probeTextButton"; text: "Add" }
            StyledIcon { objectName: "probeIcon"; width: 48; height: 48; source: "icons/MagnifyingGlass.svg"; color: "#ff0000" }
            StyledPopup { objectName: "probePopup"; width: 100; height: 60 }
        })");
    ASSERT_NE(probe, nullptr);
    const QVariantList widths = probe->property("widths").toList();
    // Five whole cells of 40 fit into 230. Sharing the width among them gives 230 / 5 = 46 each,
    // with no gap left at the end.
    EXPECT_DOUBLE_EQ(widths.value(0).toDouble(), 46.0);
    // narrower than one cell: the cell keeps its width
    EXPECT_DOUBLE_EQ(widths.value(1).toDouble(), 40.0);
    EXPECT_EQ(widths.value(2).toInt(), 3);

    // one placeholder at a time, shown by the view, drawn from its own data
    QObject* manager = probe->property("manager").value<QObject*>();
    const QVariantMap here { { "name", "here" } };
    const QVariantMap there { { "name", "there" } };
    // Untyped parameters of a QML function are QVariants to the meta-object system, so the
    // arguments have to be passed as `QVariant` for the call to find the function. The second call
    // moves the placeholder from row 1 to row 0 and replaces its data, rather than adding another:
    // two real rows and one placeholder make the three expected below.
    QMetaObject::invokeMethod(manager, "makePlaceholder", Q_ARG(QVariant, 1), Q_ARG(QVariant, here));
    QMetaObject::invokeMethod(manager, "makePlaceholder", Q_ARG(QVariant, 0), Q_ARG(QVariant, there));
    EXPECT_TRUE(manager->property("active").toBool());
    EXPECT_EQ(manager->property("index").toInt(), 0);
    EXPECT_EQ(probe->property("shown").toInt(), 3);
    QQuickItem* placed = nullptr;
    // The view may create the delegate later than the count changes, so the row is awaited. The
    // lambda also stores it for the checks that follow.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (placed = find(qobject_cast<QQuickItem*>(probe), "row:there")); }));
    // `isUnresolved` is true for a row that was inserted into the DelegateModel without an item in
    // the underlying model, which is what tells a placeholder from a real row.
    EXPECT_TRUE(placed->property("unresolved").toBool());
    EXPECT_EQ(find(qobject_cast<QQuickItem*>(probe), "row:here"), nullptr);
    QMetaObject::invokeMethod(manager, "removePlaceholder");
    EXPECT_FALSE(manager->property("active").toBool());
    EXPECT_EQ(manager->property("index").toInt(), -1);
    EXPECT_EQ(probe->property("shown").toInt(), 2);

    // icons are drawn in one colour
    QQuickItem* icon = find(qobject_cast<QQuickItem*>(probe), "probeIcon");
    ASSERT_NE(icon, nullptr);
    // The first child is the image that does the drawing. Its status becomes 1, `Image.Ready`,
    // once the provider has delivered the picture. The source carries the colour without its "#",
    // followed by the resource path, in the form the icon provider takes.
    QQuickItem* image = icon->childItems().value(0);
    ASSERT_NE(image, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return image->property("status").toInt() == 1; }));
    EXPECT_TRUE(image->property("source").toString().startsWith("image://tinted/ff0000/qml/palettes/icons/"));

    QQuickItem* button = find(qobject_cast<QQuickItem*>(probe), "probeButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width(), 24);
    EXPECT_EQ(button->height(), 24);
    // Found and driven as a plain QObject, by property names and `invokeMethod`, so no C++ type is
    // needed. Its opacity is awaited because opening may fade it in.
    QObject* popup = probe->findChild<QObject*>("probePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->property("topPadding").toReal(), popup->property("bottomPadding").toReal() + 10);
    QMetaObject::invokeMethod(popup, "open");
    EXPECT_TRUE(QTest::qWaitFor([&]() { return popup->property("opacity").toReal() == 1.0; }));
    // Nothing else owns the probe. Deleting it also takes its controls out of the dock's scene.
    delete probe;
}

TEST_F(PalettesHeader, UncreatableTypesFailWithTheirRegistrationMessage)
{
    window->showPalette(true);
    const struct {
        const char* type;
        const char* message;
    } cases[] = {
        { "PaletteWorkspace", "Cannot create palette workspace from QML" },
        { "PaletteController", "Cannot create palette controller from QML" },
        { "PaletteTreeModel", "Cannot create palette model from QML" },
        { "FilterPaletteTreeModel", "Cannot create palette model from QML" },
        { "NativeToolTip", "Use canzo.palette global variable" },
        { "PaletteElementEditor", "" },
    };
    for (const auto& c : cases) {
        // `make()` is of no use here because it counts a failed creation as a test failure. A new
        // component for each case keeps the errors of one type out of the next.
        QQmlComponent component(view()->engine());
        component.setData(QByteArray("import QtQuick 2.8\nimport Cantovia.Palette 3.3\n") + c.type + " {}\n",
                          QUrl("qrc:/qml/palettes/Probe.qml"));
        QObject* o = component.create();
        EXPECT_EQ(o, nullptr) << c.type;
        delete o;
        ASSERT_TRUE(component.isError()) << c.type;
        EXPECT_TRUE(component.errorString().contains(c.message)) << c.type << ": " << qPrintable(component.errorString());
    }
    // The counterpart to the refused types: this one has to be creatable from QML.
    QObject* icon = make("import Cantovia.Views 3.3\nQmlIconView {}\n");
    EXPECT_NE(icon, nullptr);
    delete icon;
}

// The first show on a first run sets the width to 200 times the GUI scaling, so 1.5 gives 300. On
// a later run the width the dock already has is kept. Both conditions are globals that other tests
// in the process share, so they are saved first and put back at the end. The checks inside the
// loop do not return early, so the restoring is always reached.
TEST_F(PalettesHeader, FirstShowOfAFirstRunSizesTheDockOnce)
{
    const bool savedFirst = canzoFirstStart;
    const double savedScaling = guiScaling;
    const struct {
        bool firstRun;
        double scaling;
        int width;  // 0: left alone
    } cases[] = { { true, 1.0, 200 }, { true, 1.5, 300 }, { false, 1.0, 0 } };
    for (const auto& c : cases) {
        canzoFirstStart = c.firstRun;
        guiScaling = c.scaling;
        // Every case needs a new dock, as only the first show of a dock is to size it.
        auto dock = new PaletteWidget(window->getPaletteWorkspace(), window->getQmlUiEngine(), window.get());
        window->addDockWidget(Qt::LeftDockWidgetArea, dock);
        // 260 is neither of the widths a first run sets, so a dock that was not resized can be
        // told from one that was. The 250 used further down differs from all three for the same
        // reason.
        window->resizeDocks({ dock }, { 260 }, Qt::Horizontal);
        dock->show();
        QTest::qWait(50);
        EXPECT_EQ(dock->width(), c.width ? c.width : 260) << c.scaling;
        // later shows leave the width alone
        dock->hide();
        window->resizeDocks({ dock }, { 250 }, Qt::Horizontal);
        dock->show();
        QTest::qWait(50);
        EXPECT_EQ(dock->width(), 250) << c.scaling;
        // Removing a dock from the window only takes it out of the layout and hides it. It still
        // has to be deleted, or the next case would add another beside it.
        window->removeDockWidget(dock);
        delete dock;
    }
    canzoFirstStart = savedFirst;
    guiScaling = savedScaling;
}

TEST_F(PalettesHeader, BackgroundTakesTheCanvasColourOnlyWithBothPreferences)
{
    window->showPalette(true);
    PaletteWidget* dock = window->paletteWidget();
    const QColor canvas(10, 120, 200);
    // Set to a colour far from the default grey, so that taking it or not cannot be confused.
    preferences.setPreference("ui/canvas/foreground/color", canvas);
    const struct {
        bool useColor;
        bool inPalettes;
        QColor expected;
    } cases[] = {
        { true, true, canvas },
        { true, false, QColor(0xF9, 0xF9, 0xF9) },
        { false, true, QColor(0xF9, 0xF9, 0xF9) },
        { false, false, QColor(0xF9, 0xF9, 0xF9) },
    };
    for (const auto& c : cases) {
        preferences.setPreference("ui/canvas/foreground/useColor", c.useColor);
        preferences.setPreference("ui/canvas/foreground/useColorInPalettes", c.inPalettes);
        // Makes the dock take up the preferences just set. The colour is then read twice: from the
        // interface on the C++ side, and from the first child of the QML root, which paints the
        // background.
        dock->setupStyle();
        EXPECT_EQ(dock->qmlInterface()->paletteBackground(), c.expected) << c.useColor << c.inPalettes;
        EXPECT_EQ(view()->rootObject()->childItems().value(0)->property("color").value<QColor>(), c.expected);
    }
}

TEST_F(PalettesHeader, DisablingTheDockGreysThePalettesOnce)
{
    // An `ASSERT_*` inside `showDock()` would leave only that function. The wrapper ends the test
    // as well, before it uses a dock that did not come up.
    ASSERT_NO_FATAL_FAILURE(showDock());
    PaletteWidget* dock = window->paletteWidget();
    QSignalSpy changed(dock->qmlInterface(), &PaletteQmlInterface::palettesEnabledChanged);
    dock->setEnabled(false);
    EXPECT_FALSE(dock->qmlInterface()->palettesEnabled());
    EXPECT_FALSE(view()->rootObject()->isEnabled());
    // Disabling twice must notify once. The count is therefore 1 after both calls and 2 after
    // enabling again.
    dock->setEnabled(false);
    EXPECT_EQ(changed.count(), 1);
    // a click on a disabled header does nothing
    const QModelIndex clefs = paletteNamed("Clefs");
    // Clicks a point just inside the button, in scene coordinates, as the view expects. The
    // palette's expanded role in the model then has to be unchanged.
    const QPointF at = item("paletteExpandButton:Clefs")->mapToScene(QPointF(5, 5));
    QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, at.toPoint());
    EXPECT_FALSE(clefs.data(PaletteTreeModel::PaletteExpandedRole).toBool());
    dock->setEnabled(true);
    EXPECT_EQ(changed.count(), 2);
    EXPECT_TRUE(view()->rootObject()->isEnabled());
}

// Docked, the field has the focus within 100 ms of the command. Floating, the search must not
// start for 300 ms, and both ends of that delay are checked.
TEST_F(PalettesHeader, PaletteSearchFocusesTheFieldAtOnceWhenDockedAndStartsLaterWhenFloating)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    window->cmd(getAction("palette-search"));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return focused() == "paletteSearchField"; }, 100));
    EXPECT_TRUE(item("paletteSearchField")->isVisible());
    EXPECT_FALSE(item("searchButton")->isVisible());
    key(Qt::Key_Escape);
    EXPECT_NE(focused(), "paletteSearchField");

    PaletteWidget* dock = window->paletteWidget();
    dock->setFloating(true);
    QTest::qWait(50);
    activateDock();
    QElapsedTimer clock;
    // Started before the command is given. The time measured therefore contains the whole delay,
    // and the lower bound below cannot fail because of a late start.
    clock.start();
    QQuickItem* field = item("paletteSearchField");
    ASSERT_FALSE(field->isVisible());
    window->cmd(getAction("palette-search"));
    QTest::qWait(150);
    // On a busy machine the wait of 150 ms can take much longer. The field is only required to be
    // hidden while the clock is clearly short of 300 ms, since later it may rightly be visible.
    if (clock.elapsed() < 280) {
        EXPECT_FALSE(field->isVisible());
    }
    // the search starts once the floating window had time to come up
    EXPECT_TRUE(QTest::qWaitFor([&]() { return field->isVisible(); }, 2000));
    EXPECT_GE(clock.elapsed(), 300);
}

TEST_F(PalettesHeader, EscapeStopsASearchAndGivesTheFocusBack)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    // Collects warnings while the palettes are filtered and shown again. It is released after the
    // check for binding loops, before the second half of the test begins.
    auto warnings = std::make_unique<MessageCatcher>(QtWarningMsg);
    ASSERT_NE(click("searchButton"), nullptr);
    EXPECT_EQ(focused(), "paletteSearchField");
    QElapsedTimer sinceTyping;
    sinceTyping.start();
    type('c');
    type('l');
    QQuickItem* field = item("paletteSearchField");
    EXPECT_EQ(field->property("text").toString(), "cl");
    // The filtered model and the QML list have to agree on the number of rows, and "cl" must leave
    // fewer than the 25 palettes of the full list.
    EXPECT_EQ(shown()->rowCount(), tree->property("count").toInt());
    EXPECT_LT(shown()->rowCount(), 25);
    // the count of matching palettes is read out after a pause, not before
    const QString matches = QString("%1 palette(s) match(es)").arg(shown()->rowCount());
    // The name may change only after 500 ms. If typing and the checks above already took that
    // long, either name is accepted here. The clock started before the first key, so the bound
    // after the wait holds on slow machines too.
    EXPECT_TRUE(sinceTyping.elapsed() >= 500 || field->property("accessibleName").toString() == "Palette Search");
    EXPECT_TRUE(QTest::qWaitFor([&]() { return field->property("accessibleName").toString() == matches; }, 2000));
    EXPECT_GE(sinceTyping.elapsed(), 500);
    // no palette was focused before: the focus goes to "Search"
    key(Qt::Key_Escape);
    EXPECT_EQ(field->property("text").toString(), "");
    EXPECT_FALSE(field->isVisible());
    EXPECT_EQ(focused(), "searchButton");
    EXPECT_EQ(shown()->rowCount(), 25);
    // the grids, without "More" while searching, lay their cells out at once
    EXPECT_TRUE(MessageCatcher::messages().filter("Binding loop").isEmpty())
        << qPrintable(MessageCatcher::messages().filter("Binding loop").join("\n"));
    warnings.reset();

    // with a palette focused before, the focus goes back to it
    ASSERT_NE(click("paletteName:Accidentals"), nullptr);
    EXPECT_EQ(focused(), "palette:Accidentals");
    window->cmd(getAction("palette-search"));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return focused() == "paletteSearchField"; }, 1000));
    // Typing narrows the list first, so Escape has to restore both the full list and the palette
    // that had the focus.
    type('k');
    key(Qt::Key_Escape);
    EXPECT_EQ(focused(), "palette:Accidentals");

    // Down and Up in the field reach the first and last palettes shown
    ASSERT_NE(click("searchButton"), nullptr);
    key(Qt::Key_Down);
    EXPECT_EQ(focused(), "palette:" + shown()->index(0, 0).data().toString());
    ASSERT_NE(click("stopSearchButton"), nullptr);
    EXPECT_FALSE(item("paletteSearchField")->isVisible());
    ASSERT_NE(click("searchButton"), nullptr);
    key(Qt::Key_Up);
    // Row 24 is the last of the 25 palettes, all shown again because no text has been typed since
    // the search was stopped.
    EXPECT_EQ(focused(), "palette:" + shown()->index(24, 0).data().toString());
}

TEST_F(PalettesHeader, OptionsMenuEntriesFollowTheTreeAndSinglePalette)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    PaletteWorkspace* workspace = window->getPaletteWorkspace();
    // Opens the menu with a click, chooses the named entry and returns the entries as text. In
    // that text "[ ]" and "[x]" show the state of a checkable entry, "-" a disabled one and "|" a
    // separator.
    const auto options = [&](const QString& choose = QString()) {
        return runMenu([&]() { click("paletteOptionsButton"); }, choose);
    };
    const auto expandedCount = [&]() {
        int n = 0;
        for (int i = 0; i < shown()->rowCount(); ++i) {
            n += shown()->index(i, 0).data(PaletteTreeModel::PaletteExpandedRole).toBool();
        }
        return n;
    };
    ASSERT_EQ(expandedCount(), 0);
    // The entries describe the menu before the choice takes effect. With nothing open "Collapse
    // all Palettes" is still disabled here, and becomes enabled in the next call, after all 25
    // have opened.
    EXPECT_EQ(options("Expand all Palettes"), (QStringList { "[ ]Open only one Palette at a time", "|",
                                                             "-Collapse all Palettes", "Expand all Palettes" }));
    EXPECT_EQ(expandedCount(), 25);
    EXPECT_EQ(options("Collapse all Palettes"), (QStringList { "[ ]Open only one Palette at a time", "|",
                                                               "Collapse all Palettes", "-Expand all Palettes" }));
    EXPECT_EQ(expandedCount(), 0);
    options("Open only one Palette at a time");
    EXPECT_TRUE(workspace->singlePalette());
    // with one palette at a time, never all
    EXPECT_EQ(options(), (QStringList { "[x]Open only one Palette at a time", "|", "-Collapse all Palettes",
                                        "-Expand all Palettes" }));
    // One open palette is enough to enable collapsing, while expanding all stays disabled for as
    // long as single palette mode is on.
    ASSERT_NE(click("paletteExpandButton:Clefs"), nullptr);
    EXPECT_EQ(options("Collapse all Palettes"), (QStringList { "[x]Open only one Palette at a time", "|",
                                                               "Collapse all Palettes", "-Expand all Palettes" }));
    EXPECT_EQ(expandedCount(), 0);
}

TEST_F(PalettesHeader, AddPalettesListsHiddenPalettesAndAddsThemOnTop)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    // every master palette present: only the notice below the button
    ASSERT_NE(click("addPalettesButton"), nullptr);
    // Guarded pointers become null if the popup's items are destroyed while the test still holds
    // them.
    QPointer<QQuickItem> notice;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (notice = anywhere("allPalettesAddedText")) && notice->isVisible(); }));
    // a closed popup's items leave the window: found once, kept
    QPointer<QQuickItem> list = anywhere("palettesList");
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->property("count").toInt(), 0);
    // the same button closes it again
    ASSERT_NE(click("addPalettesButton"), nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !notice->isVisible(); }));

    // two palettes hidden: listed, the first added on top
    AbstractPaletteController* controller = window->getPaletteWorkspace()->getMainPaletteController();
    // Hiding two of the 25 palettes leaves 23. These two are then exactly what the list has to
    // offer.
    controller->remove(paletteNamed("Dynamics"));
    controller->remove(paletteNamed("Tempo"));
    ASSERT_EQ(shown()->rowCount(), 23);
    ASSERT_NE(click("addPalettesButton"), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return list->isVisible() && list->property("count").toInt() == 2; }));
    EXPECT_FALSE(notice->isVisible());
    ASSERT_NE(clickAnywhere("addPaletteButton:Tempo"), nullptr);
    QQuickItem* added = nullptr;
    // The row of an added palette stays in the list and shows a confirmation, so the list still
    // counts two while the tree has grown to 24.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (added = anywhere("addedText:Tempo")) && added->isVisible(); }));
    EXPECT_EQ(added->property("text").toString(), "Tempo Added!");
    EXPECT_EQ(shown()->rowCount(), 24);
    EXPECT_EQ(shown()->index(0, 0).data().toString(), "Tempo");
    // the list stays as it was while the popup is open
    EXPECT_EQ(list->property("count").toInt(), 2);
    EXPECT_TRUE(anywhere("addPaletteButton:Dynamics")->isVisible());

    // a custom palette, asked for by name, at the top
    {
        // The script has to be in place before the click, because the name dialog has already been
        // answered when the click returns. Its scope ends right after, so it cannot answer a later
        // dialog.
        ModalScript script({ [](QWidget* w) {
            w->findChild<QLineEdit*>("paletteNameLineEdit")->setText("Mine");
            qobject_cast<QDialog*>(w)->accept();
        } });
        ASSERT_NE(clickAnywhere("createCustomPaletteButton"), nullptr);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(shown()->index(0, 0).data().toString(), "Mine");
    EXPECT_TRUE(shown()->index(0, 0).data(PaletteTreeModel::CustomRole).toBool());
    // The new palette goes above the one added before it, which moves down from row 0 to row 1.
    EXPECT_EQ(shown()->index(1, 0).data().toString(), "Tempo");
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !list->isVisible(); }));
}

TEST_F(PalettesHeader, ShadowOverlayCoversTheDockDuringATour)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    QQuickItem* overlay = item("paletteShadowOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_FALSE(overlay->isVisible());
    // Switched directly in the style, without running a tour. The overlay follows through its
    // binding at once, so no waiting is needed.
    window->paletteWidget()->qmlStyle()->setShadowOverlay(true);
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(overlay->width(), view()->rootObject()->width());
    EXPECT_DOUBLE_EQ(overlay->opacity(), 0.5);
    window->paletteWidget()->qmlStyle()->setShadowOverlay(false);
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(PalettesHeader, DraggingAHeaderOntoAPaletteMovesItOutsideItStays)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    PaletteTreeModel* user = window->getPaletteWorkspace()->userPaletteModel();
    // Reads the order from the user's palette model and not from the rows on screen, so a drop has
    // to reach the data to count.
    const auto names = [&]() {
        QStringList n;
        for (int i = 0; i < user->rowCount(); ++i) {
            n << user->index(i, 0).data().toString();
        }
        return n;
    };
    const QStringList before = names();
    ASSERT_EQ(before.value(0), "Clefs");
    // Clefs dropped on the fourth palette lands in its place
    const QString target = before.value(3);
    ASSERT_TRUE(dragHeader("Clefs", "paletteName:" + target));
    QStringList after = before;
    // Moving to index 3 shifts the palettes between up by one: A B C D becomes B C D A.
    after.move(0, 3);
    EXPECT_EQ(names(), after);
    EXPECT_EQ(anywhere("paletteDragProxy")->isVisible(), false);

    // dropped on the header above the list: nothing moves
    ASSERT_TRUE(dragHeader(after.value(1), "addPalettesButton"));
    EXPECT_EQ(names(), after);
    // and back up to the top
    ASSERT_TRUE(dragHeader("Clefs", "paletteName:" + after.value(0)));
    EXPECT_EQ(names(), before);
}

TEST_F(PalettesHeader, DeleteButtonRemovesTheSelectedCellsOfItsPalette)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    // The number of cells and the first cell's tooltip are noted beforehand, so the test can tell
    // that one cell went and that it was the selected one.
    const int cells = shown()->rowCount(paletteNamed("Articulations"));
    const QString first = shown()->index(0, 0, paletteNamed("Articulations")).data(Qt::ToolTipRole).toString();
    ASSERT_NE(click("paletteName:Articulations"), nullptr);
    QQuickItem* trash = item("paletteDeleteButton:Articulations");
    ASSERT_NE(trash, nullptr);
    // With just the palette selected and no cell, there is nothing for the button to delete.
    EXPECT_FALSE(trash->isVisible());
    // the click opened the palette, Right selects the first cell
    key(Qt::Key_Right);
    EXPECT_EQ(focused(), "paletteCell:" + first);
    EXPECT_TRUE(trash->isVisible());
    // not while editing is off. Switched in the model: a native menu closing
    // may let the X server hand the keys to the main window, and leaving the
    // dock clears the selection (the menu's entry has a test of its own).
    shown()->setData(paletteNamed("Articulations"), false, PaletteTreeModel::EditableRole);
    EXPECT_FALSE(trash->isVisible());
    shown()->setData(paletteNamed("Articulations"), true, PaletteTreeModel::EditableRole);
    ASSERT_TRUE(trash->isVisible());
    EXPECT_EQ(focused(), "paletteCell:" + first);
    ASSERT_NE(click("paletteDeleteButton:Articulations"), nullptr);
    // Looked up again after the removal, because a plain QModelIndex is not kept up to date when
    // the model changes.
    const QModelIndex articulations = paletteNamed("Articulations");
    EXPECT_EQ(shown()->rowCount(articulations), cells - 1);
    EXPECT_NE(shown()->index(0, 0, articulations).data(Qt::ToolTipRole).toString(), first);
}

TEST_F(PalettesHeader, PageKeysMoveByWhatFitsTheList)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    ASSERT_NE(click("paletteName:Clefs"), nullptr);
    ASSERT_EQ(currentRow(), 0);
    // the click opened Clefs: closed again, once its closing has run down to
    // the height of the palettes that stayed closed
    key(Qt::Key_Minus);
    QQuickItem* clefs = item("palette:Clefs");
    QQuickItem* second = item("palette:" + shown()->index(1, 0).data().toString());
    ASSERT_NE(second, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return qAbs(clefs->height() - second->height()) < 0.01; }, 5000))
        << clefs->height() << " " << second->height();
    // collapsed palettes: as many as fit the list's height
    const qreal rowHeight = clefs->height();
    key(Qt::Key_PageDown);
    const int row = currentRow();
    EXPECT_GT(row, 1);
    // Together these two bounds pin the row to the whole number of closed palettes that fit. In a
    // list 500 high with rows of 60 that is row 8: 480 fits, 540 does not.
    EXPECT_LE(row * rowHeight, tree->height());
    EXPECT_GT((row + 1) * rowHeight, tree->height());
    EXPECT_EQ(focused(), "palette:" + shown()->index(row, 0).data().toString());
    // the palette reached is in view, once the list has scrolled to it
    QQuickItem* reached = view()->activeFocusItem();
    ASSERT_NE(reached, nullptr) << "the view lost the keyboard";
    // Measured in the list's own coordinates, so the value falls as the content scrolls. The half
    // pixel allowed below covers rounding.
    const auto bottom = [&]() { return reached->mapToItem(tree, QPointF(0, reached->height())).y(); };
    EXPECT_TRUE(QTest::qWaitFor([&]() { return bottom() <= tree->height() + 0.5; }, 5000))
        << bottom() << " " << tree->height();
    key(Qt::Key_PageUp);
    EXPECT_EQ(currentRow(), 0);

    // palettes each taller than the list: one at a time
    key(Qt::Key_Asterisk);
    PaletteWidget* dock = window->paletteWidget();
    dock->setFloating(true);
    // The low dock makes the list shorter than an open palette, so less than one palette fits a
    // page and each key press still has to move by one.
    dock->resize(320, 170);
    ASSERT_TRUE(QTest::qWaitFor([&]() { return tree->height() < 170; }, 5000))
        << dock->height() << " " << tree->height();
    // A floating dock is a window of its own and has to be active before it receives keys.
    activateDock();
    // Rows 1 and 2 are where the two page steps below lead. Their items are fetched through the
    // list's own QML function, which returns them wrapped in a QVariant.
    for (int r = 1; r <= 2; ++r) {
        QVariant next;
        QMetaObject::invokeMethod(tree, "paletteItem", Q_RETURN_ARG(QVariant, next), Q_ARG(QVariant, r));
        QQuickItem* palette = next.value<QQuickItem*>();
        ASSERT_NE(palette, nullptr);
        // once grown
        ASSERT_TRUE(QTest::qWaitFor([&]() { return palette->height() > tree->height(); }, 2000))
            << palette->height() << " " << tree->height() << " " << qPrintable(palette->state()) << " "
            << shown()->index(r, 0).data(PaletteTreeModel::PaletteExpandedRole).toBool() << " " << qPrintable(focused());
    }
    // from the search field, Down reaches the first palette
    ASSERT_NE(click("searchButton"), nullptr);
    key(Qt::Key_Down);
    ASSERT_EQ(currentRow(), 0);
    ASSERT_EQ(focused(), "palette:Clefs");
    key(Qt::Key_PageDown);
    EXPECT_EQ(currentRow(), 1);
    key(Qt::Key_PageDown);
    EXPECT_EQ(currentRow(), 2);
    key(Qt::Key_PageUp);
    EXPECT_EQ(currentRow(), 1);
}

TEST_F(PalettesHeader, BringingAPointIntoViewGrowsTheFooterAndScrolls)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    QQuickItem* footer = tree->property("footerItem").value<QQuickItem*>();
    ASSERT_NE(footer, nullptr);
    // a point below the last palette, as a popup under it would need
    const qreal below = footer->y() + 150;
    // Scrolling can only reach a point inside the content, so the footer grows by the missing 150
    // first. The list then scrolls just until the point lies on its lower edge: with a footer at
    // 1000 and a list 600 high, the point is 1150 and contentY 550.
    QMetaObject::invokeMethod(tree, "ensureYVisible", Q_ARG(QVariant, below));
    EXPECT_DOUBLE_EQ(footer->height(), 150);
    const qreal contentY = tree->property("contentY").toReal();
    EXPECT_DOUBLE_EQ(contentY, below - tree->height());
    // opening or closing a popup gives the room back
    tree->setProperty("expandedPopupIndex", QVariant::fromValue(shown()->index(0, 0)));
    EXPECT_DOUBLE_EQ(footer->height(), 0);
    // a point above the view scrolls up to it
    QMetaObject::invokeMethod(tree, "ensureYVisible", Q_ARG(QVariant, 10.0));
    // When scrolling up the point ends at the upper edge, so contentY equals the point itself.
    EXPECT_DOUBLE_EQ(tree->property("contentY").toReal(), 10.0);
}

TEST_F(PalettesHeader, LeavingTheDockClearsTheSelectionAndClosesTheList)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    QItemSelectionModel* selection = tree->property("selectionModel").value<QItemSelectionModel*>();
    ASSERT_NE(selection, nullptr);
    ASSERT_NE(click("paletteName:Clefs"), nullptr);
    EXPECT_TRUE(selection->isSelected(paletteNamed("Clefs")));
    ASSERT_NE(click("addPalettesButton"), nullptr);
    QPointer<QQuickItem> list;
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (list = anywhere("palettesList")) && list->isVisible(); }));
    // Set by hand to stand for an open popup, so that the reset on leaving can be seen without
    // opening one.
    tree->setProperty("expandedPopupIndex", QVariant::fromValue(paletteNamed("Clefs")));

    // the score view takes the keyboard
    window->activateWindow();
    window->currentScoreView()->setFocus();
    // The clearing follows from the view losing its focus item, so the checks below make sense
    // only after that has happened.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return view()->activeFocusItem() == nullptr; }, 5000));
    EXPECT_FALSE(selection->hasSelection());
    EXPECT_TRUE(QTest::qWaitFor([&]() { return !list->isVisible(); }));
    // An undefined value and an invalid index both mean that no popup is open.
    EXPECT_FALSE(tree->property("expandedPopupIndex").isValid()
                 && tree->property("expandedPopupIndex").value<QModelIndex>().isValid());
}

// The palette list closes when the user turns to the score while the
// palettes never had the keyboard: a click into the score, or Escape given
// to it, which goes no further.
TEST_F(PalettesHeader, TheListClosesOnAClickIntoTheScoreAndOnEscape)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    Cv::ScoreView* score = window->currentScoreView();
    ASSERT_NE(score, nullptr);
    const QPoint inScore = score->rect().center();
    const struct {
        const char* name;
        std::function<void()> away;
    } ways[] = {
        { "a click into the score", [&]() { QTest::mouseClick(score, Qt::LeftButton, Qt::NoModifier, inScore); } },
        { "Escape in the score", [&]() { QTest::keyClick(score, Qt::Key_Escape); } },
    };
    for (const auto& w : ways) {
        ASSERT_NE(click("addPalettesButton"), nullptr) << w.name;
        QPointer<QQuickItem> list;
        ASSERT_TRUE(QTest::qWaitFor([&]() { return (list = anywhere("palettesList")) && list->isVisible(); }))
            << w.name;
        window->activateWindow();
        score->setFocus();
        Cv::Score* sc = score->score();
        // A note or rest is selected so that an Escape reaching the score would show: the
        // selection has to be the same afterwards.
        Cv::Element* selected = sc->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0);
        ASSERT_NE(selected, nullptr);
        sc->select(selected, Cv::SelectType::SINGLE, 0);
        w.away();
        // The popup may have destroyed its list on closing, so a null pointer counts as closed
        // too.
        EXPECT_TRUE(QTest::qWaitFor([&]() { return !list || !list->isVisible(); })) << w.name;
        // Only the Escape has to leave the selection alone. A click into the score may well change
        // it.
        if (!strcmp(w.name, "Escape in the score")) {
            EXPECT_EQ(score->score()->selection().element(), selected) << "the Escape went on to the score";
        }
    }
}

TEST_F(PalettesHeader, StopSearchButtonShowsItsTextAsANativeToolTip)
{
    ASSERT_NO_FATAL_FAILURE(showDock());
    ASSERT_NE(click("searchButton"), nullptr);
    QQuickItem* stop = item("stopSearchButton");
    ASSERT_NE(stop, nullptr);
    QmlNativeToolTip* tip = window->paletteWidget()->qmlInterface()->tooltip();
    // Two moves one pixel apart make sure that the pointer really moves over the button, even if
    // an earlier click left it at the middle.
    QTest::mouseMove(view(), middle(stop) + QPoint(-1, 0));
    QTest::mouseMove(view(), middle(stop));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return tip->item() == stop; }, 2000));
    EXPECT_EQ(tip->property("text").toString(), "Stop search");
    // Moving to another item has to release the tooltip from the button, not just replace its
    // text.
    QTest::mouseMove(view(), middle(item("paletteName:Clefs")));
    EXPECT_TRUE(QTest::qWaitFor([&]() { return tip->item() == nullptr; }, 2000));
}

TEST(TintedIconProvider, DrawsTheResourceInOneColourAndReadsNothingElse)
{
    TintedIconProvider provider;
    QSize size;
    // The id is the colour, a slash and the path within the resources. The size is reported back
    // through the pointer.
    const QImage red = provider.requestImage("ff0000/qml/palettes/icons/MagnifyingGlass.svg", &size, QSize(24, 24));
    ASSERT_FALSE(red.isNull());
    EXPECT_EQ(size, QSize(24, 24));
    int drawn = 0;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            const QColor c = red.pixelColor(x, y);
            // Pixels at smoothed edges are partly transparent and their colour can be rounded, so
            // just the opaque ones are compared. Counting them keeps an empty picture from
            // passing.
            if (c.alpha() == 255) {
                ++drawn;
                EXPECT_EQ(c.rgb(), qRgb(255, 0, 0));
            }
        }
    }
    EXPECT_GT(drawn, 20);
    // a colour with alpha, a bad colour, a file outside the resources
    EXPECT_FALSE(provider.requestImage("80000000/qml/palettes/icons/TrashCan.svg", &size, QSize()).isNull());
    EXPECT_TRUE(provider.requestImage("nocolour/qml/palettes/icons/TrashCan.svg", &size, QSize()).isNull());
    EXPECT_TRUE(provider.requestImage("ff0000/../../etc/hostname", &size, QSize()).isNull());
}

}  // namespace tst_palettesheader
