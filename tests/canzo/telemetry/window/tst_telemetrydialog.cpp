// The usage-report question in a real window: its size, place and texts, the
// answers its buttons and keys store, the privacy link, and when the start-up
// asks it.

#include <gtest/gtest.h>

#include <functional>

#include <QDesktopServices>
#include <QGuiApplication>
#include <QQuickItem>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QTest>
#include <QTimer>
#include <QUrl>
#include <QWindow>

#include "prefs/preferences.h"
#include "startup.h"
#include "telemetrypermissiondialog.h"
#include "telemetrysetup.h"
#include "canzo/telemetry/permissiondialogs.h"
#include "canzo/urlcatcher.h"
#include "canzo/windowtest.h"

namespace tst_telemetrydialog {

using namespace Cv;

// Runs the usage-report question in a real window and checks what the dialog lays out and what
// each answer writes to QSettings. The fixture adds the telemetry module's registrations to the
// common window set-up. ask() drives the start-up's blocking call from timers, because the test
// body gets control back only when the question has ended. Tests of layout and of the privacy link
// build the dialog directly and skip the start-up call. The two keys below are shared stored
// state, so a test sets or removes them before it asks.
const char* const allowedKey = "application/telemetry/allowed";
// Its presence keeps the question from being asked again. It holds "true" while the dialog shows
// and "3.4.1" once the question has ended, so the tests read it as a string and not as a bool.
const char* const markerKey = "application/startup/telemetry_access_requested";

class TelemetryDialog : public CvTest::WindowTest
{
protected:
    // The base set-up comes first. The module's resources and QML types must be registered before
    // a test builds the dialog or lets the start-up build it.
    void SetUp() override
    {
        CvTest::WindowTest::SetUp();
        TelemetrySetup setup;
        setup.registerExports();
        setup.registerResources();
        setup.registerQmlTypes();
    }
    static TelemetryPermissionDialog* theDialog() { return CvTest::shownPermissionDialog(); }
    // Searches by object name at any depth below the QML root. With no root or no match it records
    // a non-fatal failure naming the item and returns null, and the calling test runs on.
    static QQuickItem* item(TelemetryPermissionDialog* d, const char* name)
    {
        QQuickItem* i = d->rootObject() ? d->rootObject()->findChild<QQuickItem*>(name) : nullptr;
        EXPECT_NE(i, nullptr) << name;
        return i;
    }
    static QString text(TelemetryPermissionDialog* d, const char* name)
    {
        QQuickItem* i = item(d, name);
        return i ? i->property("text").toString() : QString();
    }
    static void click(TelemetryPermissionDialog* d, QQuickItem* i, QPointF at)
    {
        // The point is given in the item's own coordinates, while the click needs window
        // coordinates, which are those of the scene here. The centre of the 252 by 24 yes button,
        // (126, 12), is moved by the button's place in the window.
        QTest::mouseClick(d, Qt::LeftButton, Qt::NoModifier, i->mapToScene(at).toPoint());
    }
    // Runs the start-up's question; answer acts on the dialog once it shows.
    // False when the question did not end within a few seconds.
    bool ask(const std::function<void(TelemetryPermissionDialog*)>& answer)
    {
        // answered keeps later ticks of the poll from acting a second time; shown records for the
        // result that a dialog did appear. Both are set before the answer runs, so a tick that
        // comes after it finds the work done.
        bool answered = false;
        bool shown = false;
        QTimer poll;
        poll.setInterval(20);
        // The start-up call further down does not return while the question is open, so the answer
        // has to come from a timer that fires inside that call's event loop.
        QObject::connect(&poll, &QTimer::timeout, [&]() {
            TelemetryPermissionDialog* d = theDialog();
            if (!d || answered) {
                return;
            }
            // A dialog that is not exposed in time leaves both flags false, and a later tick tries
            // again.
            if (!QTest::qWaitForWindowExposed(d)) {
                return;
            }
            // The key answers need the window to have the keyboard focus. A window system may
            // refuse the activation, so the wait's result is dropped and the answer is tried
            // anyway.
            d->requestActivate();
            (void)QTest::qWaitForWindowActive(d, 2000);
            shown = true;
            answered = true;
            answer(d);
        });
        // a question left open fails the test instead of hanging it
        QTimer guard;
        // Single shot matters for the result: once it has fired, the timer is inactive, and that
        // is how a question that took too long is recognised below.
        guard.setSingleShot(true);
        QObject::connect(&guard, &QTimer::timeout, [&]() {
            if (TelemetryPermissionDialog* d = theDialog()) {
                // Invoked by name on the QML root to end the question, so that the blocked
                // start-up call returns and ask() can report the failure.
                QMetaObject::invokeMethod(d->rootObject(), "closeRequested");
            }
        });
        poll.start();
        guard.start(8000);
        tryToRequestTelemetryPermission();
        poll.stop();
        // Read before stop(), which makes the timer inactive in either case. A question answered
        // after half a second finds the guard still running and gives true; one left open until
        // 8000 ms finds it fired and gives false.
        const bool inTime = guard.isActive();
        guard.stop();
        return shown && inTime;
    }
};

TEST_F(TelemetryDialog, SizePlaceAndTexts)
{
    TelemetryPermissionDialog dialog(window->getQmlUiEngine());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    // the window follows its content's height
    EXPECT_TRUE(QTest::qWaitFor([&]() { return dialog.height() == qRound(dialog.rootObject()->height()); }, 3000))
        << dialog.height() << " " << dialog.rootObject()->height();
    EXPECT_EQ(dialog.minimumSize(), QSize(500, 460));
    EXPECT_EQ(dialog.width(), 500);
    EXPECT_EQ(dialog.rootObject()->width(), 500);
    EXPECT_EQ(dialog.modality(), Qt::ApplicationModal);
    EXPECT_TRUE(dialog.flags() & Qt::Dialog);
    EXPECT_TRUE(dialog.title().isEmpty());
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // 250 and 230 are half of the 500 by 460 minimum size, so the place does not depend on the
    // height the content asks for. On a free area of 1920 by 1040 at the origin, center() is (959,
    // 519) and the dialog goes to (709, 289).
    EXPECT_EQ(dialog.position(), available.center() - QPoint(250, 230));

    EXPECT_EQ(text(&dialog, "title"), "Help us improve Cantovia");
    EXPECT_TRUE(text(&dialog, "collected").startsWith("We'd like to collect anonymous telemetry data"));
    EXPECT_EQ(text(&dialog, "notCollected"),
              "<b>We <u>do not</u> collect any personal data or sensitive information, such as location, source "
              "code, file names, or music</b>");
    EXPECT_EQ(text(&dialog, "question"), "Do you allow Cantovia to send us anonymous reports?");
    EXPECT_EQ(text(&dialog, "acceptButton"), "Yes, send anonymous reports");
    EXPECT_EQ(text(&dialog, "rejectButton"), "Don't send");
    EXPECT_EQ(item(&dialog, "acceptButton")->size(), QSizeF(252, 24));
    // every line lies inside the window
    for (const char* name : { "title", "collected", "notCollected", "question", "acceptButton", "rejectButton",
                              "changeLater", "privacy" }) {
        QQuickItem* i = item(&dialog, name);
        ASSERT_NE(i, nullptr);
        // Mapped to the scene, the rectangle can be compared directly with the window's edges,
        // however deeply the item is nested.
        const QRectF r = i->mapRectToScene(QRectF(0, 0, i->width(), i->height()));
        EXPECT_GE(r.left(), 0) << name;
        EXPECT_LE(r.right(), 500) << name;
        EXPECT_LE(r.bottom(), dialog.height()) << name;
        // An item collapsed to no height would pass the bounds above and still show nothing.
        EXPECT_GT(r.height(), 0) << name;
    }
    // and the lines of every text keep clear of its edges: centred, wrapped
    // inside a margin of 8 pixels at least
    for (const char* name : { "collected", "notCollected", "question", "changeLater", "privacy" }) {
        QQuickItem* label = item(&dialog, name);
        QQuickItem* text = label ? label->findChild<QQuickItem*>("text") : nullptr;
        ASSERT_NE(text, nullptr) << name;
        // The width of the laid-out lines, not of the item: an item as wide as the window says
        // nothing about how near the letters come to its edges.
        const double lineWidth = text->property("contentWidth").toDouble();
        const QRectF r = text->mapRectToScene(QRectF(0, 0, text->width(), text->height()));
        // Relies on centred text: half of the unused width lies on each side. An item 500 wide at
        // 0 with lines of 460 gives 20 and 480, which passes; lines of 490 would give 5 and fail.
        const double left = r.left() + (r.width() - lineWidth) / 2;
        EXPECT_GE(left, 8.0) << name << ": lines " << lineWidth << " wide in " << r.width();
        EXPECT_LE(left + lineWidth, 492.0) << name << ": lines " << lineWidth << " wide in " << r.width();
    }
}

TEST_F(TelemetryDialog, AnswersStoredAndTheQuestionMarkedAsked)
{
    const struct {
        const char* name;
        std::function<void(TelemetryPermissionDialog*)> answer;
        bool allowed;
    } cases[] = {
        { "yes clicked", [](TelemetryPermissionDialog* d) {
              QQuickItem* b = item(d, "acceptButton");
              click(d, b, QPointF(b->width() / 2, b->height() / 2));
          }, true },
        { "no clicked", [](TelemetryPermissionDialog* d) {
              QQuickItem* b = item(d, "rejectButton");
              click(d, b, QPointF(b->width() / 2, b->height() / 2));
          }, false },
        { "escape", [](TelemetryPermissionDialog* d) { QTest::keyClick(d, Qt::Key_Escape); }, false },
        { "return on yes", [](TelemetryPermissionDialog* d) { QTest::keyClick(d, Qt::Key_Return); }, true },
        { "enter on no", [](TelemetryPermissionDialog* d) {
              // Return without a change of focus counts as yes in the case above, so the focus
              // moves to the other button first. Key_Enter is the keypad's key, with a code of its
              // own.
              item(d, "rejectButton")->forceActiveFocus();
              QTest::keyClick(d, Qt::Key_Enter);
          }, false },
    };
    for (const auto& c : cases) {
        // Starts from the opposite of the expected answer, so a dialog that stores nothing fails:
        // for "yes clicked" false goes in and true must come out.
        QSettings().setValue(allowedKey, !c.allowed);
        // Each case has to clear the marker the previous one left, or the question would not show
        // again.
        QSettings().remove(markerKey);
        ASSERT_TRUE(ask(c.answer)) << c.name;
        EXPECT_EQ(QSettings().value(allowedKey).toBool(), c.allowed) << c.name;
        EXPECT_EQ(QSettings().value(markerKey).toString(), "3.4.1") << c.name;
        (void)QTest::qWaitFor([]() { return theDialog() == nullptr; }, 2000);
        // The dialog may go away some events after the question has ended, hence the wait above.
        // One left over would be taken by the next case's poll for the new question.
        EXPECT_EQ(theDialog(), nullptr) << c.name;
    }
}

TEST_F(TelemetryDialog, AskedOnceAndAgainWithoutTheMarker)
{
    // asked before: nothing shows, the answer stays
    QSettings().setValue(allowedKey, true);
    QSettings().setValue(markerKey, "3.4.1");
    // Called without ask(), since with the marker present there is no dialog to answer.
    tryToRequestTelemetryPermission();
    EXPECT_TRUE(QSettings().value(allowedKey).toBool());

    // the marker removed: the permission is false while the question shows
    QSettings().remove(markerKey);
    // Starts true, so the check below passes only if the callback ran and read false from the
    // settings.
    bool allowedWhileAsked = true;
    QString markerWhileAsked;
    ASSERT_TRUE(ask([&](TelemetryPermissionDialog* d) {
        allowedWhileAsked = QSettings().value(allowedKey).toBool();
        // the dialog's model marks the question itself
        markerWhileAsked = QSettings().value(markerKey).toString();
        QTest::keyClick(d, Qt::Key_Escape);
    }));
    // True was stored before the question, so the start-up or the dialog must have withdrawn it
    // before any answer was given.
    EXPECT_FALSE(allowedWhileAsked);
    EXPECT_EQ(markerWhileAsked, "true");
    // The end of the question replaces the "true" written while the dialog was up.
    EXPECT_EQ(QSettings().value(markerKey).toString(), "3.4.1");
}

TEST_F(TelemetryDialog, ThePrivacyLinkOpensThePolicyAndTheQuestionStays)
{
    CvTest::UrlCatcher catcher;
    // Sends every https address opened through QDesktopServices to the catcher's open slot, so no
    // browser starts and the address can be examined.
    QDesktopServices::setUrlHandler("https", &catcher, "open");
    TelemetryPermissionDialog dialog(window->getQmlUiEngine());
    dialog.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
    QQuickItem* privacy = item(&dialog, "privacy");
    ASSERT_NE(privacy, nullptr);
    QQuickItem* label = privacy->findChild<QQuickItem*>("text");
    ASSERT_NE(label, nullptr);
    // the point of the line where the link is
    QPointF at(-1, label->height() / 2);
    // Probes the middle of the label every 2 pixels and stops at the first hit, when at.x() is no
    // longer negative. With a link starting at 101, the probe at 100 finds nothing, the one at 102
    // does, and the click goes to 106, clear of the link's edge.
    for (qreal x = 0; x < label->width() && at.x() < 0; x += 2) {
        QString link;
        QMetaObject::invokeMethod(label, "linkAt", Q_RETURN_ARG(QString, link), Q_ARG(qreal, x),
                                  Q_ARG(qreal, label->height() / 2));
        if (!link.isEmpty()) {
            at.setX(x + 4);
        }
    }
    ASSERT_GE(at.x(), 0) << "no link in the line";
    // Connected before the click, so a close request sent while the click is handled is counted
    // too.
    QSignalSpy closed(&dialog, &TelemetryPermissionDialog::closeRequested);
    click(&dialog, label, at);
    // Fatal, because front() below needs an element.
    ASSERT_EQ(catcher.urls.size(), 1u);
    EXPECT_EQ(catcher.urls.front().scheme(), "https");
    EXPECT_TRUE(catcher.urls.front().path().endsWith("/legal/privacy")) << qPrintable(catcher.urls.front().toString());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(closed.count(), 0);
    // The handler is registered for the whole process and points to a local object, so it is taken
    // out before the catcher is destroyed.
    QDesktopServices::unsetUrlHandler("https");
}

}  // namespace tst_telemetrydialog
