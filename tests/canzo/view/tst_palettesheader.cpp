// The top of the palette dock in the real window: the shared controls of
// the palette views, the header with its search and options, the list of
// further palettes, and palettes reordered by dragging their headers.

#include <gtest/gtest.h>

#include <QDialog>
#include <QElapsedTimer>
#include <QImage>
#include <QLineEdit>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QSignalSpy>

#include "appglobals.h"
#include "modalscript.h"
#include "palette/abstractpalettecontroller.h"
#include "palette/paletteqmlinterface.h"
#include "palette/palettetreemodel.h"
#include "palette/tintediconprovider.h"
#include "preferences.h"
#include "qmlstyle.h"
#include "palettedock.h"

namespace tst_palettesheader {

using namespace Cv;
using namespace CvTest;

// Adds helpers to the dock fixture for probing QML controls and for mouse input that may reach
// popups. They all work on view(), which comes from the palette widget, so a test calls
// showPalette(true) before using them.
class PalettesHeader : public PaletteDock
{
protected:
    // An object made from `qml` as if it were a file beside the dock's own.
    QObject* make(const QByteArray& qml)
    {
        // The component is needed only for creating: the object outlives it. It has no owner, so
        // the caller deletes it.
        QQmlComponent component(view()->engine());
        // The URL is never loaded; it is the base for relative names, so "utils.js", "icons/..."
        // and neighbouring types such as StyledButton resolve as they do for the dock's own files.
        component.setData(qml, QUrl("qrc:/qml/palettes/Probe.qml"));
        QObject* o = component.create();
        EXPECT_NE(o, nullptr) << qPrintable(component.errorString());
        // Without a visual parent the item would belong to no window: its list would not be laid
        // out and its popup could not open.
        if (auto i = qobject_cast<QQuickItem*>(o)) {
            i->setParentItem(view()->rootObject());
        }
        return o;
    }
    // Also finds the items of popups, which lie above the root item.
    QQuickItem* anywhere(const QString& name) const { return find(view()->contentItem(), name); }
    // Scene coordinates are the view's own, which QTest's mouse functions expect.
    static QPoint middle(QQuickItem* i) { return i->mapToScene(QPointF(i->width() / 2, i->height() / 2)).toPoint(); }
    QQuickItem* clickAnywhere(const QString& name)
    {
        QQuickItem* i = nullptr;
        // The lambda looks the item up afresh on each poll, so `i` holds the latest match. Zero
        // width means not yet laid out, when the middle would lie on the edge.
        if (!QTest::qWaitFor([&]() { return (i = anywhere(name)) && i->isVisible() && i->width() > 0; }, 5000)) {
            ADD_FAILURE() << "no item " << qPrintable(name);
            return nullptr;
        }
        // The middle is computed after this wait, so an item that moved while its popup settled is
        // clicked where it now lies.
        QTest::qWait(50);
        QTest::mouseClick(view(), Qt::LeftButton, Qt::NoModifier, middle(i));
        QCoreApplication::processEvents();
        return i;
    }
    // Drags a palette by its name in the header onto the item named `onto`.
    bool dragHeader(const QString& palette, const QString& onto)
    {
        QQuickItem* from = item("paletteName:" + palette);
        // The target may lie in a popup, so it is searched from the content item; the dragged name
        // is searched below the root item only.
        QQuickItem* to = anywhere(onto);
        if (!from || !to) {
            ADD_FAILURE() << "no " << qPrintable(from ? onto : palette);
            return false;
        }
        // Both points are fixed before the press: items that make room during the drag do not
        // change the path.
        const QPoint a = middle(from);
        const QPoint b = middle(to);
        QTest::mousePress(view(), Qt::LeftButton, Qt::NoModifier, a);
        const int steps = 24;
        for (int i = 1; i <= steps; ++i) {
            // Many small moves let the drag pass its start threshold and cross the items in
            // between. Multiplying before dividing keeps the path even: over 240 pixels each step
            // is 10, and i = 24 gives exactly b.
            QTest::mouseMove(view(), a + (b - a) * i / steps);
            QTest::qWait(20);
        }
        // Gives the views time to react to the last step before the drop; the release then comes
        // at the same point.
        QTest::qWait(200);
        QTest::mouseMove(view(), b);
        QTest::mouseRelease(view(), Qt::LeftButton, Qt::NoModifier, b);
        QTest::qWait(50);
        return true;
    }
};

TEST_F(PalettesHeader, SharedControlsLoadAndBehave)
{
    window->showPalette(true);
    ASSERT_EQ(view()->status(), QQuickView::Ready);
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
    // 230 holds five cells of 40, and the remaining 30 shared among them makes each 46.
    EXPECT_DOUBLE_EQ(widths.value(0).toDouble(), 46.0);
    // narrower than one cell: the cell keeps its width
    EXPECT_DOUBLE_EQ(widths.value(1).toDouble(), 40.0);
    EXPECT_EQ(widths.value(2).toInt(), 3);

    // one placeholder at a time, shown by the view, drawn from its own data
    QObject* manager = probe->property("manager").value<QObject*>();
    const QVariantMap here { { "name", "here" } };
    const QVariantMap there { { "name", "there" } };
    // Functions written in QML take QVariant arguments, so the maps and indexes are wrapped; with
    // other argument types invokeMethod would not find them.
    QMetaObject::invokeMethod(manager, "makePlaceholder", Q_ARG(QVariant, 1), Q_ARG(QVariant, here));
    // The second call replaces the first: two model rows and one placeholder make the count 3, not
    // 4.
    QMetaObject::invokeMethod(manager, "makePlaceholder", Q_ARG(QVariant, 0), Q_ARG(QVariant, there));
    EXPECT_TRUE(manager->property("active").toBool());
    EXPECT_EQ(manager->property("index").toInt(), 0);
    EXPECT_EQ(probe->property("shown").toInt(), 3);
    QQuickItem* placed = nullptr;
    // The delegate names its item after its data, so "row:there" proves that the placeholder's own
    // map reached it. The view makes the item later, hence the wait.
    ASSERT_TRUE(QTest::qWaitFor([&]() { return (placed = find(qobject_cast<QQuickItem*>(probe), "row:there")); }));
    EXPECT_TRUE(placed->property("unresolved").toBool());
    EXPECT_EQ(find(qobject_cast<QQuickItem*>(probe), "row:here"), nullptr);
    QMetaObject::invokeMethod(manager, "removePlaceholder");
    EXPECT_FALSE(manager->property("active").toBool());
    EXPECT_EQ(manager->property("index").toInt(), -1);
    EXPECT_EQ(probe->property("shown").toInt(), 2);

    // icons are drawn in one colour
    QQuickItem* icon = find(qobject_cast<QQuickItem*>(probe), "probeIcon");
    ASSERT_NE(icon, nullptr);
    QQuickItem* image = icon->childItems().value(0);
    ASSERT_NE(image, nullptr);
    // 1 is Image.Ready; loading may finish later than creation.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return image->property("status").toInt() == 1; }));
    // The source carries both the colour, without its #, and the path of the icon resolved against
    // the probe's base URL.
    EXPECT_TRUE(image->property("source").toString().startsWith("image://tinted/ff0000/qml/palettes/icons/"));

    QQuickItem* button = find(qobject_cast<QQuickItem*>(probe), "probeButton");
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->width(), 24);
    EXPECT_EQ(button->height(), 24);
    // A popup is no QQuickItem, so the search through visual children cannot find it; the QObject
    // tree can.
    QObject* popup = probe->findChild<QObject*>("probePopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->property("topPadding").toReal(), popup->property("bottomPadding").toReal() + 10);
    QMetaObject::invokeMethod(popup, "open");
    // Opening may be animated, so full opacity is waited for, not read at once.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return popup->property("opacity").toReal() == 1.0; }));
    delete probe;
}

// Needs no window: the provider is called directly with an id made of the colour, a slash and the
// resource path.
TEST(TintedIconProvider, DrawsTheResourceInOneColourAndReadsNothingElse)
{
    TintedIconProvider provider;
    QSize size;
    const QImage red = provider.requestImage("ff0000/qml/palettes/icons/MagnifyingGlass.svg", &size, QSize(24, 24));
    ASSERT_FALSE(red.isNull());
    EXPECT_EQ(size, QSize(24, 24));
    int drawn = 0;
    for (int y = 0; y < red.height(); ++y) {
        for (int x = 0; x < red.width(); ++x) {
            const QColor c = red.pixelColor(x, y);
            // Only opaque pixels are compared, as smoothed edges are partly transparent and their
            // stored colour may be rounded.
            if (c.alpha() == 255) {
                ++drawn;
                EXPECT_EQ(c.rgb(), qRgb(255, 0, 0));
            }
        }
    }
    // Keeps a blank image from passing, since the loop above would then have compared nothing.
    EXPECT_GT(drawn, 20);
    // a colour with alpha, a bad colour, a file outside the resources
    EXPECT_FALSE(provider.requestImage("80000000/qml/palettes/icons/TrashCan.svg", &size, QSize()).isNull());
    EXPECT_TRUE(provider.requestImage("nocolour/qml/palettes/icons/TrashCan.svg", &size, QSize()).isNull());
    EXPECT_TRUE(provider.requestImage("ff0000/../../etc/hostname", &size, QSize()).isNull());
}

}  // namespace tst_palettesheader
