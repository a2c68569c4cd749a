// Small widgets other dialogs share: opening a file's folder on the desktop,
// the native menu QML panels pop up, and the radio-button group box.

#include <gtest/gtest.h>

#include <QApplication>
#include <QDesktopServices>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QSignalSpy>
#include <QStyle>
#include <QStyleOption>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrl>

#include "qml/cvquickview.h"
#include "file/openfilelocation.h"
#include "qml/qmlnativemenu.h"
#include "controls/radiobuttongroupbox.h"
#include "canzo/scorefiles.h"
#include "canzo/urlcatcher.h"

namespace tst_sharedwidgets {

using namespace Cv;

using CvTest::UrlCatcher;

// Checks three helpers by what reaches the desktop, the screen or the painted pixels. File URLs go
// to a catcher object instead of the desktop, so the folder asked for can be compared. The native
// menu is built from a small QML scene and really opened; as opening it blocks until it closes,
// the choice has to be queued beforehand. The indicator colour is checked first as a plain
// function and then in a rendered group box.
TEST(OpenFileLocation, OpensTheFolderOfAFileOrTheFolderItself)
{
    QTemporaryDir dir;
    ASSERT_TRUE(dir.isValid());
    ASSERT_TRUE(QDir(dir.path()).mkdir("scores"));
    const QString file = dir.filePath("scores/piece.cvcz");
    ASSERT_TRUE(CvTest::writeText(file, "x"));
    UrlCatcher catcher;
    // From here on, file URLs opened through QDesktopServices go to the catcher's open slot, and
    // no file manager starts.
    QDesktopServices::setUrlHandler("file", &catcher, "open");
    const struct {
        QString path;
        bool opened;
        QString folder;
    } cases[] = {
        { file, true, dir.filePath("scores") },
        { dir.filePath("scores"), true, dir.filePath("scores") },
        { dir.filePath("scores/gone.cvcz"), false, QString() },
    };
    for (const auto& c : cases) {
        catcher.urls.clear();
        EXPECT_EQ(OpenFileLocation::openFileLocation(c.path), c.opened) << qPrintable(c.path);
        if (c.opened) {
            ASSERT_EQ(catcher.urls.size(), 1u) << qPrintable(c.path);
            EXPECT_EQ(catcher.urls[0], QUrl::fromLocalFile(c.folder)) << qPrintable(c.path);
        } else {
            // The missing file's folder does exist, yet it is not opened in the file's place.
            EXPECT_TRUE(catcher.urls.empty()) << qPrintable(c.path);
        }
    }
    // The registration is global to the program and the catcher is local, so it is undone before
    // the test ends.
    QDesktopServices::unsetUrlHandler("file");
    EXPECT_EQ(OpenFileLocation::platformText(), "Open Containing Folder");
}

// Fixture that puts a QML item with a native menu into a shown window. The item's log property
// collects a line from each handler that runs, which is how the tests learn what was triggered.
// The menu holds five objects, of which the plain QtObject is no entry and must be passed over.
class NativeMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        // Registered before the component is compiled, since the import of Cantovia.Utils depends
        // on it.
        CvQuickView::registerQmlTypes();
        QQmlComponent component(&engine);
        component.setData("import QtQuick 2.0\nimport Cantovia.Utils 3.3\n"
                          "Item {\n"
                          "  property var log: []\n"
                          "  Menu { objectName: \"menu\"; x: 10; y: 20\n"
                          "    MenuItem { text: \"One\"; onTriggered: log.push(\"One \" + checked) }\n"
                          "    MenuSeparator {}\n"
                          "    QtObject { objectName: \"not an entry\" }\n"
                          "    MenuItem { text: \"Two\"; checkable: true; checked: true;"
                          "      onTriggered: log.push(\"Two \" + checked) }\n"
                          "    MenuItem { text: \"Off\"; enabled: false; onTriggered: log.push(\"Off\") }\n"
                          "  }\n"
                          "}\n",
                          QUrl::fromLocalFile(QDir::temp().filePath("menu.qml")));
        root.reset(qobject_cast<QQuickItem*>(component.create()));
        ASSERT_NE(root, nullptr) << component.errorString().toStdString();
        window.resize(200, 200);
        // Sets the visual parent only; the item is still owned by the root pointer.
        root->setParentItem(window.contentItem());
        // Away from the screen's origin, so that a menu opened at its local 10, 20 would be told
        // from one opened at 110, 70.
        window.setPosition(100, 50);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        menu = root->findChild<QmlNativeMenu*>("menu");
        ASSERT_NE(menu, nullptr);
    }
    QStringList log() const { return root->property("log").toStringList(); }
    // Chooses an entry of the menu that opens next (null closes it), noting
    // where it opened and whether the item said it was visible.
    void choose(const char* text)
    {
        // Runs from the event loop that the opening menu starts, so choose() is called before the
        // menu is opened, never after. The text is kept as a bare pointer until then, which suits
        // the string literals passed in.
        QTimer::singleShot(0, [this, text]() {
            QMenu* shown = nullptr;
            // The timer may fire before the popup is up, so it waits up to 3 seconds for one.
            ASSERT_TRUE(QTest::qWaitFor(
                [&]() { return (shown = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr; }, 3000));
            openedAt = shown->pos();
            visibleWhileShown = menu->isMenuVisible();
            // asking again while it shows opens no second menu
            menu->setVisible(true);
            EXPECT_EQ(QApplication::activePopupWidget(), shown);
            QAction* chosen = nullptr;
            for (QAction* a : shown->actions()) {
                if (a->text() == QString::fromUtf8(text ? text : "")) {
                    chosen = a;
                }
            }
            if (chosen) {
                shown->setActiveAction(chosen);
                QTest::keyClick(shown, Qt::Key_Return);
            }
            // A disabled entry does not react to the Return key and leaves the menu open. Without
            // closing it here, the call that opened it would not return.
            if (shown->isVisible()) {
                shown->close();
            }
        });
    }

    // Members are destroyed in reverse order: the item goes before the window that shows it and
    // the engine that made it.
    QQmlEngine engine;
    QQuickWindow window;
    std::unique_ptr<QQuickItem> root;
    QmlNativeMenu* menu = nullptr;
    QPoint openedAt;
    bool visibleWhileShown = false;
};

TEST_F(NativeMenu, EntriesBecomeActionsBuiltAfreshEachTime)
{
    std::unique_ptr<QMenu> built(menu->createMenu());
    QStringList seen;
    for (QAction* a : built->actions()) {
        // Each action as its text and three digits for checkable, checked and enabled: "Two/111"
        // is all three, "Off/000" none. Four actions come from the menu's five objects.
        seen << (a->isSeparator() ? QString("-") : a->text()) + QString("/%1%2%3")
                                                                   .arg(a->isCheckable())
                                                                   .arg(a->isChecked())
                                                                   .arg(a->isEnabled());
    }
    EXPECT_EQ(seen, QStringList({ "One/001", "-/001", "Two/111", "Off/000" }));

    // a changed item shows in the next menu
    QObject* two = nullptr;
    // The item is found by its text property, as it has no object name.
    for (QObject* o : menu->findChildren<QObject*>()) {
        if (o->property("text").toString() == "Two") {
            two = o;
        }
    }
    ASSERT_NE(two, nullptr);
    two->setProperty("text", "Second");
    std::unique_ptr<QMenu> again(menu->createMenu());
    // Index 2, because the separator counts as an action: One, separator, Two.
    EXPECT_EQ(again->actions().at(2)->text(), "Second");
}

TEST_F(NativeMenu, OpenShowsAtItsPlaceAndTellsTheChosenItem)
{
    QSignalSpy visibility(menu, &QmlNativeMenu::visibleChanged);
    choose("Two");
    // Returns once the menu has closed, so the checks below see the finished state and what the
    // queued choice noted.
    QMetaObject::invokeMethod(menu, "open");
    EXPECT_TRUE(visibleWhileShown);
    EXPECT_FALSE(menu->isMenuVisible());
    // One change for opening and one for closing; the second round below brings it to 4.
    EXPECT_EQ(visibility.size(), 2);
    EXPECT_EQ(openedAt, root->mapToGlobal(QPointF(10, 20)).toPoint());
    // the new state comes with the signal; the item keeps its own
    EXPECT_EQ(log(), QStringList({ "Two false" }));
    // Three items, the separator and the plain object, as in the QML: showing the menu has left no
    // further objects beneath it.
    EXPECT_EQ(menu->findChildren<QObject*>().size(), 5);

    // a disabled entry cannot be chosen; setting visible opens the menu too
    choose("Off");
    menu->setProperty("visible", true);
    EXPECT_EQ(log(), QStringList({ "Two false" }));
    EXPECT_EQ(visibility.size(), 4);
    // setting it false does nothing
    menu->setProperty("visible", false);
    EXPECT_EQ(visibility.size(), 4);
}

TEST(RadioButtonGroupBox, DarkerButtonsLightenTheIndicatorMore)
{
    // value after each colour's lightening, against the button's own
    auto gain = [](int grey) {
        // For a grey the value is the grey level itself, so the quotient is the factor of
        // lightening: a result of 60 for 40 would be 1.5.
        return double(RadioButtonGroupBox::indicatorBackground(QColor(grey, grey, grey)).value()) / grey;
    };
    EXPECT_GT(gain(40), gain(120));
    EXPECT_GT(gain(120), gain(200));
    // even the lightest colour is lightened a little
    EXPECT_GE(RadioButtonGroupBox::indicatorBackground(QColor(250, 250, 250)).value(), 250);
    // For 200 this asks for a value above 208.
    EXPECT_GT(gain(200), 1.04);

    // painted, the title's check box is covered by that colour
    Cv::RadioButtonGroupBox box;
    box.setTitle("Driver");
    box.setCheckable(true);
    box.resize(200, 80);
    QPalette pal = box.palette();
    pal.setColor(QPalette::Button, QColor(90, 90, 90));
    box.setPalette(pal);
    QImage img(box.size(), QImage::Format_ARGB32);
    box.render(&img);
    // The group box's own initStyleOption() is protected, so the option is filled by hand to match
    // the box: checkable, with title and frame. The style then gives the place of the check box.
    QStyleOptionGroupBox option;
    option.initFrom(&box);
    option.subControls = QStyle::SC_GroupBoxCheckBox | QStyle::SC_GroupBoxLabel | QStyle::SC_GroupBoxFrame;
    option.text = box.title();
    option.features = QStyleOptionFrame::None;
    const QRect check = box.style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxCheckBox, &box);
    // An empty rectangle would make the corner below a pixel that has nothing to do with the check
    // box.
    ASSERT_FALSE(check.isEmpty());
    // One pixel up and left of the check box, where the indicator itself does not paint but the
    // covering colour must still reach.
    const QPoint corner = check.topLeft() - QPoint(1, 1);
    EXPECT_EQ(img.pixelColor(corner).rgb(), RadioButtonGroupBox::indicatorBackground(QColor(90, 90, 90)).rgb());
}

}  // namespace tst_sharedwidgets

