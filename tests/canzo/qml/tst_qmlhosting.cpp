// The helpers that host QML in the widget program: focus hand-over, tool
// tips, icons and QML docks.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QQmlContext>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSGRendererInterface>
#include <QStyleHints>
#include <QToolTip>
#include <QVBoxLayout>

#include "canzo/windowtest.h"

#include "qml/cvqmlengine.h"
#include "qml/cvquickview.h"
#include "qml/focuschainbreak.h"
#include "qml/qmldockwidget.h"
#include "qml/qmliconview.h"
#include "qml/qmlnativetooltip.h"
#include "qml/qmlstyle.h"
#include "scoreview/scoreview.h"

namespace tst_qmlhosting {

using namespace CvTest;

class QmlHosting : public WindowTest
{
protected:
    void SetUp() override
    {
        QQuickWindow::setSceneGraphBackend(QSGRendererInterface::Software);
        WindowTest::SetUp();
    }
    QUrl qml(const QString& name, const QString& text)
    {
        EXPECT_TRUE(writeText(path(name), text));
        return QUrl::fromLocalFile(path(name));
    }
    // Three line edits in a window of their own, the middle one focused.
    struct Edits {
        QWidget top;
        QLineEdit* a;
        QLineEdit* b;
        QLineEdit* c;
        Edits()
        {
            auto l = new QVBoxLayout(&top);
            l->addWidget(a = new QLineEdit);
            l->addWidget(b = new QLineEdit);
            l->addWidget(c = new QLineEdit);
            top.show();
            top.activateWindow();
            QApplication::setActiveWindow(&top);
            b->setFocus();
        }
    };
};

TEST_F(QmlHosting, FocusChainBreaksLeaveTheView)
{
    Edits edits;
    ASSERT_EQ(QApplication::focusWidget(), edits.b);
    Cv::CvQmlEngine engine;
    Cv::CvQuickView view(&engine, nullptr);
    view.setSource(qml("chain.qml", "import QtQuick 2.0\nimport Cantovia.Utils 3.3\n"
                                    "Item { FocusChainBreak { objectName: \"first\" } "
                                    "TextInput { objectName: \"input\" } FocusChainBreak { objectName: \"last\" } }\n"));
    ASSERT_EQ(view.status(), QQuickView::Ready);
    // the view takes the focus from the middle edit
    QFocusEvent in(QEvent::FocusIn, Qt::OtherFocusReason);
    QCoreApplication::sendEvent(&view, &in);

    // only the first break found is connected; both ends tell the view
    const struct {
        Qt::FocusReason reason;
        QLineEdit* expected;
    } cases[] = { { Qt::TabFocusReason, edits.c }, { Qt::BacktabFocusReason, edits.a }, { Qt::MouseFocusReason, edits.b } };
    auto* first = view.rootObject()->findChild<Cv::FocusChainBreak*>("first");
    ASSERT_NE(first, nullptr);
    for (const auto& c : cases) {
        edits.b->setFocus();
        QFocusEvent e(QEvent::FocusIn, c.reason);
        QCoreApplication::sendEvent(first, &e);
        EXPECT_EQ(QApplication::focusWidget(), c.expected) << int(c.reason);
    }
}

TEST_F(QmlHosting, EscapeGivesTheScoreTheFocus)
{
    ASSERT_NE(openWritten("in.cvcx", scoreXml({ "Flute" }, false)), nullptr);
    ASSERT_NE(window->currentScoreView(), nullptr);
    Cv::CvQmlEngine engine;
    Cv::CvQuickView view(&engine, nullptr);
    // a focused item that does not use Escape
    view.setSource(qml("plain.qml", "import QtQuick 2.0\nItem { width: 50; height: 50; focus: true }\n"));
    view.show();
    view.requestActivate();
    for (int i = 0; i < 5 && !view.activeFocusItem(); ++i) {
        QCoreApplication::processEvents();
    }
    ASSERT_NE(view.activeFocusItem(), nullptr);
    for (Qt::KeyboardModifiers mods : { Qt::KeyboardModifiers(Qt::ShiftModifier), Qt::KeyboardModifiers(Qt::NoModifier) }) {
        // the main window has no focus widget
        if (QWidget* f = window->focusWidget()) {
            f->clearFocus();
        }
        ASSERT_EQ(window->focusWidget(), nullptr);
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, mods);
        QCoreApplication::sendEvent(&view, &esc);
        if (mods == Qt::NoModifier) {
            EXPECT_TRUE(esc.isAccepted());
            // what the score view takes when the window is active
            EXPECT_NE(window->focusWidget(), nullptr);
        } else {
            EXPECT_EQ(window->focusWidget(), nullptr);
        }
    }
}

TEST_F(QmlHosting, ToolTipsChangeAfterAShortDelay)
{
    Cv::CvQmlEngine engine;
    Cv::CvQuickView view(&engine, nullptr);
    view.setSource(qml("tips.qml", "import QtQuick 2.0\nItem { width: 200; height: 100\n"
                                   "Item { objectName: \"one\"; width: 100; height: 100 }\n"
                                   "Item { objectName: \"two\"; x: 100; width: 100; height: 100 } }\n"));
    view.setPosition(0, 0);
    view.show();
    QQuickItem* one = view.rootObject()->findChild<QQuickItem*>("one");
    QQuickItem* two = view.rootObject()->findChild<QQuickItem*>("two");
    ASSERT_TRUE(one && two);
    Cv::QmlNativeToolTip tip(window.get());
    auto fire = [&tip]() { QMetaObject::invokeMethod(&tip, "showToolTip"); };

    QCursor::setPos(one->mapToGlobal(QPointF(10, 10)).toPoint());
    tip.setProperty("text", "first");
    tip.setItem(one);
    EXPECT_EQ(tip.delay().interval(), QGuiApplication::styleHints()->mousePressAndHoldInterval());
    fire();
    ASSERT_EQ(tip.shown(), "first");

    QCursor::setPos(two->mapToGlobal(QPointF(10, 10)).toPoint());
    tip.setProperty("text", "second");
    tip.setItem(two);
    EXPECT_TRUE(tip.delay().isActive());
    EXPECT_EQ(tip.delay().interval(), 100);
    fire();
    EXPECT_EQ(tip.shown(), "second");

    tip.setItem(nullptr);
    EXPECT_EQ(tip.delay().interval(), 100);
    fire();
    EXPECT_EQ(tip.shown(), QString());
}

TEST_F(QmlHosting, IconViewPaintsColoursAndFallsBackToWhite)
{
    Cv::QmlIconView icon;
    icon.setSize(QSizeF(8, 8));
    const struct {
        QVariant value;
        QColor painted;
    } cases[] = {
        { QVariant(QColor(Qt::red)), QColor(Qt::red) },
        { QVariant(QPoint(1, 2)), QColor(Qt::white) },
    };
    for (const auto& c : cases) {
        icon.setIcon(QVariant(QColor(Qt::blue)));
        icon.setIcon(c.value);
        EXPECT_FALSE(icon.hasIcon());
        QImage img(8, 8, QImage::Format_ARGB32);
        img.fill(Qt::black);
        QPainter p(&img);
        icon.paint(&p);
        p.end();
        EXPECT_EQ(QColor(img.pixel(0, 0)), c.painted);
        EXPECT_EQ(QColor(img.pixel(7, 7)), c.painted);
    }
}

TEST_F(QmlHosting, DockReloadsOnLanguageAndRestylesOnStyleChange)
{
    Cv::CvQmlEngine engine;
    Cv::QmlDockWidget dock(&engine, "Panel", window.get());
    dock.setSource(qml("panel.qml", "import QtQuick 2.0\nRectangle { width: 40; height: 40; color: globalStyle.window }\n"));
    ASSERT_EQ(dock.getView()->status(), QQuickView::Ready);
    QPointer<QQuickItem> before(dock.getView()->rootObject());
    QObject* style = engine.rootContext()->contextProperty("globalStyle").value<QObject*>();
    ASSERT_NE(qobject_cast<Cv::QmlStyle*>(style), nullptr);

    QEvent lang(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&dock, &lang);
    ASSERT_NE(dock.getView()->rootObject(), nullptr);
    EXPECT_TRUE(before.isNull());

    QEvent restyle(QEvent::StyleChange);
    QCoreApplication::sendEvent(&dock, &restyle);
    QObject* after = engine.rootContext()->contextProperty("globalStyle").value<QObject*>();
    EXPECT_NE(after, style);
    EXPECT_NE(qobject_cast<Cv::QmlStyle*>(after), nullptr);
}

TEST_F(QmlHosting, FailedSourceIsLoadedAgainAfterTheCacheIsCleared)
{
    Cv::CvQmlEngine engine;
    const QUrl url = qml("late.qml", "import QtQuick 2.0\nItem { width: \n");
    {
        QQmlComponent broken(&engine, url);
        ASSERT_TRUE(broken.isError());
    }
    // fixed on disk while the engine still holds the failure
    qml("late.qml", "import QtQuick 2.0\nItem { width: 30; height: 30 }\n");
    {
        QQmlComponent stillBroken(&engine, url);
        ASSERT_TRUE(stillBroken.isError());
    }
    Cv::QmlDockWidget dock(&engine, window.get());
    dock.setSource(url);
    EXPECT_EQ(dock.getView()->status(), QQuickView::Ready);
    EXPECT_EQ(dock.source(), url);
}

}  // namespace tst_qmlhosting
