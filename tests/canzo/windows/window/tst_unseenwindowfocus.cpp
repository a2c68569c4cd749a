// A window of the program inside one just hidden asks the X server for the
// keyboard, as the platform does for a view in a dock that a restart or a
// click hides: the server answers that it cannot, and the answer reaches
// standard error only without the program's filter.

#include <gtest/gtest.h>

#include <xcb/xcb.h>

#include <QAbstractNativeEventFilter>
#include <QApplication>
#include <QDeadlineTimer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include "windows/unseenwindowerrors.h"

namespace tst_unseenwindowfocus {

// Counts the X server's BadMatch answers to SetInputFocus that pass it.
class FocusRefusals : public QAbstractNativeEventFilter
{
public:
    bool nativeEventFilter(const QByteArray& eventType, void* message, long*) override
    {
        const auto e = static_cast<const xcb_generic_error_t*>(message);
        if (eventType == "xcb_generic_event_t" && e->response_type == 0 && e->error_code == 8 && e->major_code == 42) {
            ++count;
        }
        return false;
    }
    int count = 0;
};

QStringList reported;

void keepXErrors(QtMsgType, const QMessageLogContext&, const QString& message)
{
    if (message.contains("XCB error")) {
        reported << message;
    }
}

bool waitFor(const std::function<bool()>& done)
{
    QDeadlineTimer deadline(10000);
    while (!done() && !deadline.hasExpired()) {
        QTest::qWait(10);
    }
    return done();
}

TEST(UnseenWindowFocus, RefusalsForAViewInAHiddenDockAreNotReported)
{
    ASSERT_EQ(QGuiApplication::platformName(), "xcb");
    QWidget top;
    top.resize(300, 200);
    QWidget* dock = new QWidget(&top);
    dock->setGeometry(10, 10, 200, 150);
    dock->setAttribute(Qt::WA_NativeWindow);
    QWidget* view = new QWidget(dock);
    view->setGeometry(5, 5, 100, 100);
    view->setAttribute(Qt::WA_NativeWindow);
    top.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&top));
    ASSERT_TRUE(waitFor([view] { return view->windowHandle() && view->windowHandle()->isExposed(); }));

    reported.clear();
    const QtMessageHandler before = qInstallMessageHandler(keepXErrors);
    auto askFocusInsideHiddenDock = [dock, view] {
        dock->show();
        EXPECT_TRUE(waitFor([view] { return view->windowHandle()->isExposed(); }));
        dock->hide();
        view->windowHandle()->requestActivate();
    };

    // without the filter: the refusal is real, and the platform reports it
    auto refusals = std::make_unique<FocusRefusals>();
    qApp->installNativeEventFilter(refusals.get());
    askFocusInsideHiddenDock();
    EXPECT_TRUE(waitFor([&refusals] { return refusals->count == 1; }));
    EXPECT_TRUE(waitFor([] { return reported.size() == 1; }));
    EXPECT_TRUE(reported.value(0).contains("BadMatch")) << qPrintable(reported.join('\n'));

    // with it: the refusal arrives and is not reported
    qApp->removeNativeEventFilter(refusals.get());
    Cv::UnseenWindowErrors filter;
    qApp->installNativeEventFilter(&filter);
    qApp->installNativeEventFilter(refusals.get());
    askFocusInsideHiddenDock();
    EXPECT_TRUE(waitFor([&refusals] { return refusals->count == 2; }));
    QTest::qWait(0);
    EXPECT_EQ(reported.size(), 1) << qPrintable(reported.join('\n'));

    qApp->removeNativeEventFilter(refusals.get());
    qApp->removeNativeEventFilter(&filter);
    qInstallMessageHandler(before);
}

}  // namespace tst_unseenwindowfocus
