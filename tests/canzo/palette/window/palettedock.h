#ifndef CV_TEST_PALETTEDOCK_H
#define CV_TEST_PALETTEDOCK_H

// The palette dock in the real window over a long score: its items found by
// object name, keys sent to its own window and native menus answered.

#include <functional>

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>

#include "qml/cvquickview.h"
#include "palettesmoving.h"
#include "palette/palettewidget.h"
#include "palette/paletteworkspace.h"
#include "canzo/scoreview/viewroad.h"

namespace CvTest {

// A long score open, the palette dock found by object name.
class PaletteDock : public ViewRoad
{
protected:
    void SetUp() override
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        ViewRoad::SetUp();
        ASSERT_TRUE(open(LongScore()));
    }
    void TearDown() override
    {
        finishGrabs();
        ViewRoad::TearDown();
    }
    // A press on a cell or a palette grabs its image for a drag. The grab is
    // drawn in the view's next frame and then answers through the view's
    // engine with an event posted to itself, and deletes itself only if that
    // engine still lives: a frame is drawn and the posted events delivered
    // before the window and its engine go.
    void finishGrabs()
    {
        Cv::CvQuickView* v = window && window->paletteWidget() ? view() : nullptr;
        if (v && v->isExposed()) {
            QSignalSpy frame(v, &QQuickWindow::frameSwapped);
            v->update();
            (void)frame.wait(2000);
        }
        QCoreApplication::sendPostedEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    Cv::CvQuickView* view() const { return window->paletteWidget()->getView(); }
    // Items made by views are visual children only: searched by those.
    static QQuickItem* find(QQuickItem* i, const QString& name)
    {
        if (!i || i->objectName() == name) {
            return i;
        }
        for (QQuickItem* c : i->childItems()) {
            if (QQuickItem* f = find(c, name)) {
                return f;
            }
        }
        return nullptr;
    }
    QQuickItem* item(const QString& name) const { return find(view()->rootObject(), name); }
    // Also finds the items of popups, which lie beside the root item.
    QQuickItem* anywhere(const QString& name) const { return find(view()->contentItem(), name); }
    static QPoint middle(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    bool palettesStill() const { return !palettesMoving(view()->contentItem()); }
    // Waits for an item, of a popup too, and clicks its middle.
    QQuickItem* clickAnywhere(const QString& name)
    {
        QQuickItem* i = nullptr;
        if (!QTest::qWaitFor([&]() { return (i = anywhere(name)) && i->isVisible() && i->width() > 0; }, 5000)) {
            ADD_FAILURE() << "no item " << qPrintable(name);
            return nullptr;
        }
        QTest::qWait(50);
        EXPECT_TRUE(QTest::qWaitFor([&]() { return palettesStill(); }, 2000)) << "palettes still moving";
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, middle(i));
        QCoreApplication::processEvents();
        return i;
    }
    // Waits for the item and clicks its middle.
    QQuickItem* click(const QString& name, Qt::MouseButton button = Qt::LeftButton)
    {
        QQuickItem* i = nullptr;
        if (!QTest::qWaitFor([&]() { return (i = item(name)) && i->isVisible() && i->width() > 0; }, 5000)) {
            ADD_FAILURE() << "no item " << qPrintable(name);
            return nullptr;
        }
        // the view places new items when it next polishes
        QCoreApplication::processEvents();
        EXPECT_TRUE(QTest::qWaitFor([&]() { return palettesStill(); }, 2000)) << "palettes still moving";
        // rows sliding to new places stop first
        waitStill(name, [this](const QString& n) { return item(n); });
        QTest::qWait(20);
        // a delegate may have been made anew meanwhile
        i = item(name);
        if (!i) {
            ADD_FAILURE() << "item gone " << qPrintable(name);
            return nullptr;
        }
        QTest::mouseClick(view(), button, Qt::NoModifier, middle(i));
        return i;
    }
    QQuickItem* rightClick(const QString& name) { return click(name, Qt::RightButton); }
    // Waits until the item `find` finds by name stops where rows sliding to
    // new places take it.
    static void waitStill(const QString& name, const std::function<QQuickItem*(const QString&)>& find)
    {
        QQuickItem* i = find(name);
        QPoint at = i ? middle(i) : QPoint();
        EXPECT_TRUE(QTest::qWaitFor([&]() {
            QTest::qWait(40);
            QQuickItem* now = find(name);
            const bool still = now && middle(now) == at;
            at = now ? middle(now) : QPoint();
            return still;
        }, 2000)) << "item still moving " << qPrintable(name);
    }

    // Shows the dock wide enough for rows of cells, its view active for keys.
    void showDock()
    {
        window->showPalette(true);
        window->resizeDocks({ window->paletteWidget() }, { 320 }, Qt::Horizontal);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return (tree = item("paletteTree")) != nullptr; }, 5000));
        activateDock();
    }
    // The main window takes the keyboard back from a view through a
    // container of a window of its own, deleted once done: until then it
    // may still take the keyboard from a view activated meanwhile.
    bool handingFocusBack() const
    {
        for (QWidget* w : window->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (w->inherits("QWindowContainer")) {
                return true;
            }
        }
        return false;
    }
    // The view itself must take the keyboard: a view counts as active while
    // only the floating dock around it is, and then its items get no keys.
    // The window system may still hold focus changes of windows shown or
    // activated before (the main window's, which then takes the keyboard
    // back): the view is active once it still is after those are in.
    void activateDock()
    {
        const auto settled = [this]() {
            QGuiApplication::sync();
            return QGuiApplication::focusWindow() == view() && !handingFocusBack();
        };
        for (int attempt = 0; attempt < 5; ++attempt) {
            ASSERT_TRUE(QTest::qWaitFor([this]() { return !handingFocusBack(); }, 10000))
                << "the main window still takes the keyboard back";
            view()->requestActivate();
            ASSERT_TRUE(QTest::qWaitFor([this]() { return QGuiApplication::focusWindow() == view(); }, 10000))
                << "focus window " << QGuiApplication::focusWindow();
            if (settled()) {
                return;
            }
        }
        FAIL() << "the view does not keep the keyboard; focus window " << QGuiApplication::focusWindow();
    }
    QAbstractItemModel* shown() const { return window->getPaletteWorkspace()->mainPaletteModel(); }
    QModelIndex paletteNamed(const QString& name) const
    {
        for (int i = 0; i < shown()->rowCount(); ++i) {
            if (shown()->index(i, 0).data().toString() == name) {
                return shown()->index(i, 0);
            }
        }
        return {};
    }
    // Waits until the list forgets the text typed to find palettes and cells,
    // a second after the last key.
    bool typingForgotten() const
    {
        return QTest::qWaitFor([this]() { return tree->property("typeAheadStr").toString().isEmpty(); }, 5000);
    }
    QString focused() const { return view()->activeFocusItem() ? view()->activeFocusItem()->objectName() : QString(); }
    int currentRow() const { return tree->property("currentIndex").toInt(); }
    void key(int k, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        QTest::keyClick(view(), Qt::Key(k), m);
        QCoreApplication::processEvents();
        // a key that expanded or collapsed a palette: its cells are in place
        // only once the grid stops growing
        (void)QTest::qWaitFor([this]() { return palettesStill(); }, 3000);
    }
    void type(char c)
    {
        QTest::keyClick(view(), c);
        QCoreApplication::processEvents();
    }
    // Lets `open` pop up a native menu and answers its entries, "|" for a
    // separator, "-" before a disabled entry and "[x]"/"[ ]" before a
    // checkable one; the entry named `choose` is then triggered.
    QStringList runMenu(const std::function<void()>& open, const QString& choose = QString())
    {
        QStringList entries;
        QAction* chosen = nullptr;
        QTimer poll;
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            auto menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            if (!menu) {
                return;
            }
            poll.stop();
            for (QAction* a : menu->actions()) {
                QString e = a->isSeparator() ? QString("|") : a->text();
                if (a->isCheckable()) {
                    e.prepend(a->isChecked() ? "[x]" : "[ ]");
                }
                if (!a->isEnabled()) {
                    e.prepend("-");
                }
                entries << e;
                if (a->text() == choose) {
                    chosen = a;
                }
            }
            // as a click on an entry: the menu closes, then the entry acts
            menu->hide();
            if (chosen && chosen->isEnabled()) {
                chosen->trigger();
            }
        });
        poll.start(10);
        open();
        poll.stop();
        if (!choose.isEmpty()) {
            EXPECT_TRUE(chosen != nullptr) << "no entry " << qPrintable(choose) << " in " << qPrintable(entries.join(","));
        }
        QCoreApplication::processEvents();
        return entries;
    }
    QStringList paletteMenu(const QString& palette, const QString& choose = QString())
    {
        return runMenu([&]() { rightClick("paletteHeader:" + palette); }, choose);
    }
    // The dialog opened without a loop of its own, closed.
    static QString closeOpenDialog()
    {
        QString name;
        EXPECT_TRUE(QTest::qWaitFor([&]() { return QApplication::activeModalWidget() != nullptr; }, 2000));
        if (auto d = qobject_cast<QDialog*>(QApplication::activeModalWidget())) {
            name = d->objectName();
            d->reject();
        }
        QCoreApplication::processEvents();
        return name;
    }

    QQuickItem* tree = nullptr;
};

}  // namespace CvTest

#endif
