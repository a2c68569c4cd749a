// Guided tours: the tour files, the completed-tours file, the steps of a tour
// answered through its real message boxes, the events and commands that start
// tours, the box placed beside what it points at, and the darkened window.

#include <gtest/gtest.h>

#include <QAction>
#include <QCheckBox>
#include <QDataStream>
#include <QGuiApplication>
#include <QLabel>
#include <QMenuBar>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>
#include <QTest>

#include "appglobals.h"
#include "cantovia.h"
#include "modalscript.h"
#include "startup/overlaywidget.h"
#include "prefs/preferences.h"
#include "shortcut.h"
#include "startup/tour.h"
#include "startup/tourhandler.h"
#include "canzo/windowtest.h"

using namespace Cv;
using namespace CvTest;

namespace tst_tours {

// What one step of a tour showed, and the answer given.
struct StepSeen {
    QString title;
    QString text;
    QStringList buttons;
    QString defaultButton;
    bool checked = false;
    QRect geometry;
};

// A step that records the tour box, sets its check box and presses a button.
ModalScript::Step answer(const QString& button, std::vector<StepSeen>* seen, bool keepShowing = true)
{
    // Everything is captured by copy, but the copied seen is still a pointer, so the vector must
    // outlive the script that runs this step. The lambda returns nothing because a failing
    // ASSERT_NE returns from it, and that ends only the step, not the test.
    return [=](QWidget* w) {
        auto box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr) << qPrintable(w->metaObject()->className());
        StepSeen s;
        s.title = box->windowTitle();
        s.text = box->text();
        for (QAbstractButton* b : box->buttons()) {
            s.buttons.append(b->text());
        }
        // Sorted because the order in which a message box lists its buttons depends on the
        // platform; tests compare against alphabetical lists.
        s.buttons.sort();
        s.defaultButton = box->defaultButton() ? box->defaultButton()->text() : QString();
        s.checked = box->checkBox() && box->checkBox()->isChecked();
        s.geometry = box->geometry();
        // Recorded before the check box is set and a button is pressed, so checked holds the state
        // the tour offered, not the one chosen here.
        seen->push_back(s);
        if (box->checkBox()) {
            box->checkBox()->setChecked(keepShowing);
        }
        // Texts must match exactly. The click comes last because it ends the box, and the return
        // keeps the failure below for the case where nothing matched.
        for (QAbstractButton* b : box->buttons()) {
            if (b->text() == button) {
                b->click();
                return;
            }
        }
        FAIL() << "no button " << qPrintable(button);
    };
}

// Fixture that fills a share folder of its own with small tour files, makes the application read
// from there and loads them through the window's handler. Tours are then looked up by name with
// the static TourHandler::tour(), while starting and resetting go through handler.
class Tours : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // The share folder is a global that outlives the test, so its old value is kept here for
        // TearDown to put back.
        _savedShare = canzoGlobalShare;
        canzoGlobalShare = path("share") + "/";
        // Creates tours and its subfolder in one call, before any file is written. The subfolder
        // matters: d.tour is found only if loading descends into it.
        QDir().mkpath(path("share/tours/more"));
        // In a raw string \n stays a backslash and an n, so turning it into a line break is left
        // to the loader. The markup is escaped twice: the XML reader turns &amp;lt;b&amp;gt; into
        // &lt;b&gt;, and a second decoding gives <b>. Gadget and Colour are elements the loader
        // has to pass over without losing the rest of the tour.
        writeTour("share/tours/a.tour", R"(<Tour name="three">
  <Message><Text>First &amp;lt;b&amp;gt;step&amp;lt;/b&amp;gt;\nsecond line</Text><Widget>first</Widget></Message>
  <Message><Text>Second</Text><Widget>first</Widget><Widget>second</Widget></Message>
  <Message><Text>Third</Text><Gadget>skipped</Gadget></Message>
  <Shortcut>toggle-statusbar</Shortcut>
  <Event objectName="watched">KeyPress</Event>
  <Colour>skipped</Colour>
</Tour>)");
        writeTour("share/tours/b.tour", R"(<Tour name="empty"/>)");
        writeTour("share/tours/c.tour", R"(<Tour name="dup"><Message><Text>earlier</Text></Message></Tour>)");
        writeTour("share/tours/more/d.tour", R"(<Tour name="dup"><Message><Text>later</Text></Message></Tour>)");
        writeTour("share/tours/e.tour", R"(<Guide name="other"><Message><Text>x</Text></Message></Guide>)");
        writeTour("share/tours/f.txt", R"(<Tour name="notatour"/>)");
        // Tours start only while this preference is on, so it is set here instead of relying on
        // what the settings hold.
        preferences.setPreference("ui/application/startup/showTours", true);
        handler = window->tourHandler();
        // Has to follow both the change of share folder and the writing of the files, or the tours
        // looked up by the tests would be missing.
        handler->loadTours();
    }
    void TearDown() override
    {
        canzoGlobalShare = _savedShare;
        WindowTest::TearDown();
    }
    // A failed ASSERT_TRUE returns from this helper only; the calling test goes on with the
    // failure recorded.
    void writeTour(const QString& name, const QByteArray& xml) { ASSERT_TRUE(writeText(path(name), xml)); }

    TourHandler* handler = nullptr;

private:
    QString _savedShare;
};

TEST_F(Tours, FilesGiveTheirToursWithStepsEventsAndCommands)
{
    Tour* three = TourHandler::tour("three");
    ASSERT_NE(three, nullptr);
    // Fatal, because the checks below index the list directly and would read past its end if a
    // step were missing.
    ASSERT_EQ(three->messages().size(), 3);
    // escaped markup stays text, "\n" is a line break
    EXPECT_EQ(three->messages()[0].message, "First <b>step</b>\nsecond line");
    EXPECT_EQ(three->messages()[1].widgetNames, QList<QString>({ "first", "second" }));
    EXPECT_TRUE(three->messages()[2].widgetNames.isEmpty());
    ASSERT_NE(TourHandler::tour("empty"), nullptr);
    EXPECT_TRUE(TourHandler::tour("empty")->messages().isEmpty());
    ASSERT_NE(TourHandler::tour("dup"), nullptr);
    // value(0) gives a default-constructed message for an empty list, so a tour without steps
    // fails the comparison instead of reading out of range.
    EXPECT_EQ(TourHandler::tour("dup")->messages().value(0).message, "later") << "the file read later wins";
    EXPECT_EQ(TourHandler::tour("other"), nullptr) << "another root element adds nothing";
    EXPECT_EQ(TourHandler::tour("notatour"), nullptr) << "only .tour files are read";
}

TEST_F(Tours, StepsGoForwardAndBackAndTheLastEnds)
{
    std::vector<StepSeen> seen;
    {
        // The answers walk steps 1, 2, 3, back to 2, then 3 again, so seen[0] to seen[4] hold
        // First, Second, Third, Second, Third.
        ModalScript script({ answer("Next", &seen), answer("Next", &seen), answer("Back", &seen),
                             answer("Next", &seen), answer("End", &seen) });
        handler->startTour("three");
        // Counted straight after the call with no waiting: startTour() returns only once its boxes
        // have been answered.
        EXPECT_EQ(script.answered(), 5);
        EXPECT_EQ(script.unexpected(), 0);
    }
    ASSERT_EQ(seen.size(), 5u);
    EXPECT_EQ(seen[0].title, "Tour");
    EXPECT_EQ(seen[0].text, "First <b>step</b>\nsecond line");
    EXPECT_EQ(seen[0].buttons, QStringList({ "Close", "Next" })) << "no Back on the first step";
    EXPECT_EQ(seen[0].defaultButton, "Next");
    EXPECT_TRUE(seen[0].checked);
    EXPECT_EQ(seen[1].buttons, QStringList({ "Back", "Close", "Next" }));
    EXPECT_EQ(seen[2].text, "Third");
    EXPECT_EQ(seen[2].buttons, QStringList({ "Back", "Close", "End" }));
    EXPECT_EQ(seen[3].text, "Second");
    EXPECT_EQ(seen[3].defaultButton, "Back") << "after Back, Back is the default";
    EXPECT_EQ(seen[4].defaultButton, "End");
    EXPECT_TRUE(TourHandler::tour("three")->completed());
    // The check box was left ticked in each step, so finishing the tour must not switch tours off.
    EXPECT_TRUE(preferences.getBool("ui/application/startup/showTours"));

    {
        // shown once per run
        ModalScript none;
        handler->startTour("three");
        EXPECT_EQ(none.unexpected(), 0);
    }

    // the reset shows it again; closing early still completes it
    handler->resetCompletedTours();
    std::vector<StepSeen> again;
    ModalScript closing({ answer("Close", &again) });
    handler->startTour("three");
    EXPECT_EQ(closing.answered(), 1);
    EXPECT_EQ(again.size(), 1u);
    EXPECT_TRUE(TourHandler::tour("three")->completed());
}

TEST_F(Tours, TheCheckBoxDecidesWhetherToursGoOn)
{
    std::vector<StepSeen> seen;
    {
        // The box is unticked, ticked, then unticked again. The second step must open unticked
        // although its answer ticks it, and the state at the end of the tour decides the
        // preference.
        ModalScript script({ answer("Next", &seen, false), answer("Next", &seen), answer("End", &seen, false) });
        handler->startTour("three");
        EXPECT_EQ(script.answered(), 3);
    }
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_FALSE(seen[1].checked) << "the choice carries to the next step";
    EXPECT_FALSE(preferences.getBool("ui/application/startup/showTours"));

    // with tours off nothing starts and nothing is marked
    ModalScript none;
    handler->startTour("dup");
    EXPECT_EQ(none.unexpected(), 0);
    // A tour held back by the preference must stay unmarked, or it could not appear once tours are
    // switched on again.
    EXPECT_FALSE(TourHandler::tour("dup")->completed());

    // a tour without steps turns them on again
    preferences.setPreference("ui/application/startup/showTours", true);
    preferences.setPreference("ui/application/startup/showTours", false);
    // Cleared first, so that the completed mark checked below can only come from startTour(). With
    // no steps there is no box to answer, and the mark is the visible trace of the start.
    TourHandler::tour("empty")->setCompleted(false);
    preferences.setPreference("ui/application/startup/showTours", true);
    handler->startTour("empty");
    EXPECT_TRUE(TourHandler::tour("empty")->completed());
    EXPECT_TRUE(preferences.getBool("ui/application/startup/showTours"));
}

TEST_F(Tours, WithoutAWindowNothingStarts)
{
    Canzo::noGui = true;
    ModalScript none;
    handler->startTour("three");
    // Put back before the checks, since the flag is static and would otherwise carry over into
    // later tests.
    Canzo::noGui = false;
    EXPECT_EQ(none.unexpected(), 0);
    EXPECT_FALSE(TourHandler::tour("three")->completed());
}

TEST_F(Tours, CommandsEventsAndAttachmentsStartTheirTours)
{
    // a tour file naming a command starts after that command ran, once
    // the window is back in its event loop
    std::vector<StepSeen> seen;
    {
        ModalScript script({ answer("Close", &seen) });
        QAction* a = getAction("toggle-statusbar");
        ASSERT_NE(a, nullptr);
        // Remembered because the status bar may start shown or hidden; the test asks only that the
        // command flipped it.
        const bool shown = window->statusBar()->isVisible();
        a->trigger();
        EXPECT_EQ(script.answered(), 0);
        EXPECT_NE(window->statusBar()->isVisible(), shown) << "the command ran first";
        // Runs the event loop until the box is answered and returns false on timeout, so a tour
        // that never comes fails the test instead of hanging it.
        EXPECT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 1; }));
    }
    ASSERT_EQ(seen.size(), 1u);
    EXPECT_EQ(seen[0].text, "First <b>step</b>\nsecond line");

    // a command run while a mouse button is held: its tour waits for the
    // release, which a box shown before it would take from the window pressed
    {
        QWidget pad;
        pad.resize(100, 100);
        pad.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&pad));
        ModalScript script({ answer("Close", &seen) });
        // Closing the tour above completed it, and a completed tour does not start again without
        // this reset.
        handler->resetCompletedTours();
        // Sent to the QWindow, not the widget, so the press takes the application's window-system
        // path and QGuiApplication::mouseButtons() reports it, as the next line confirms.
        QTest::mousePress(pad.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        ASSERT_EQ(QGuiApplication::mouseButtons(), Qt::LeftButton);
        getAction("toggle-statusbar")->trigger();
        // Gives a queued start its chance to run while the button is down. Without this, zero
        // answers could simply mean that the event loop had not been reached yet.
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        EXPECT_EQ(script.answered(), 0) << "the tour came while the button was held";
        QTest::mouseRelease(pad.windowHandle(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 50));
        EXPECT_TRUE(QTest::qWaitFor([&script]() { return script.answered() == 1; })) << "no tour after the release";
    }
    ASSERT_EQ(seen.size(), 2u);

    // an object named in a tour file starts it on that event only
    QLineEdit watched(window.get());
    // Must equal the objectName in a.tour, which ties the KeyPress event of this object to the
    // tour "three".
    watched.setObjectName("watched");
    watched.show();
    {
        ModalScript script({ answer("Close", &seen) });
        handler->resetCompletedTours();
        QTest::mouseClick(&watched, Qt::LeftButton);
        EXPECT_EQ(script.answered(), 0);
        // The mouse click before it sent events of other types and started nothing; the key sends
        // KeyPress. The answer is counted at once, so an event starts its tour directly, unlike a
        // command.
        QTest::keyClick(&watched, Qt::Key_A);
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(seen.size(), 3u);

    // a tour attached in code to an object and event
    QLabel label(window.get());
    handler->attachTour(&label, QEvent::Hide, "dup");
    // The label has to be shown first, because hiding a widget that is not visible sends no Hide
    // event.
    label.show();
    {
        // "dup" has a single step, which is both first and last, so its forward button is End.
        ModalScript script({ answer("End", &seen) });
        label.hide();
        EXPECT_EQ(script.answered(), 1);
    }
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[3].text, "later");
}

TEST_F(Tours, CompletedToursSurviveInTheirFile)
{
    // Clears these marks so that the file written below lists exactly the two tours completed
    // here.
    for (const char* name : { "three", "dup", "empty" }) {
        TourHandler::tour(name)->setCompleted(false);
    }
    {
        // a tour named a and one named bc completed
        writeTour("share/tours/g.tour", R"(<Tour name="a"/>)");
        writeTour("share/tours/h.tour", R"(<Tour name="bc"/>)");
        handler->loadTours();
        TourHandler::tour("a")->setCompleted(true);
        TourHandler::tour("bc")->setCompleted(true);
        handler->writeCompletedTours();
    }
    QFile f(TourHandler::completedToursPath());
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray bytes = f.readAll();
    f.close();
    // A QDataStream string list is a 4-byte count, then for each string a 4-byte length in bytes
    // and its UTF-16 text: 4 + (4 + 2) for "a" + (4 + 4) for "bc" = 18.
    EXPECT_EQ(bytes.size(), 18);
    EXPECT_EQ(bytes.left(4), QByteArray::fromHex("00000002"));
    QStringList names;
    QDataStream in(bytes);
    in >> names;
    names.sort();
    EXPECT_EQ(names, QStringList({ "a", "bc" }));

    // read again by a new run's handler; unknown names are ignored
    {
        // The inner block destroys the stream and the file, which flushes and closes it before
        // loadTours() reads it.
        QFile out(TourHandler::completedToursPath());
        ASSERT_TRUE(out.open(QIODevice::WriteOnly));
        QDataStream s(&out);
        s << QStringList({ "bc", "gone" });
    }
    handler->loadTours();
    // "a" was completed in memory but is absent from the new file, so loading replaces the marks
    // and does not merely add to them.
    EXPECT_FALSE(TourHandler::tour("a")->completed());
    EXPECT_TRUE(TourHandler::tour("bc")->completed());
    ModalScript none;
    handler->startTour("bc");
    EXPECT_EQ(none.unexpected(), 0);

    // the window writes the file with its settings
    QFile::remove(TourHandler::completedToursPath());
    TourHandler::tour("three")->setCompleted(true);
    window->writeSettings();
    QFile again(TourHandler::completedToursPath());
    ASSERT_TRUE(again.open(QIODevice::ReadOnly));
    QStringList written;
    QDataStream read(&again);
    read >> written;
    written.sort();
    // "bc" keeps the mark it got from the file and "three" was set just now; "gone" matches no
    // tour and is not written back.
    EXPECT_EQ(written, QStringList({ "bc", "three" }));
}

TEST_F(Tours, TheBoxGoesBesideWhatItPointsAtTowardsTheWindowsMiddle)
{
    // A fixed size makes the halves known: the middle is at 450, 300. The strip at y 60 to 99 lies
    // above it, and the tall widget at x 700 to 759 lies to its right.
    window->resize(900, 600);
    window->move(0, 0);
    // a wide strip in the upper half and a tall one in the right half
    QWidget wide(window.get());
    wide.setObjectName("first");
    wide.setGeometry(100, 60, 600, 40);
    wide.show();
    QWidget tall(window.get());
    tall.setObjectName("second");
    tall.setGeometry(700, 60, 60, 500);
    QTest::qWait(20);
    writeTour("share/tours/i.tour", R"(<Tour name="wide"><Message><Text>w</Text><Widget>first</Widget></Message></Tour>)");
    writeTour("share/tours/j.tour", R"(<Tour name="tall"><Message><Text>t</Text><Widget>second</Widget></Message></Tour>)");
    handler->loadTours();

    std::vector<StepSeen> seen;
    {
        ModalScript script({ answer("End", &seen) });
        handler->startTour("wide");
    }
    ASSERT_EQ(seen.size(), 1u);
    // The box is a window of its own with geometry in screen coordinates, so the strip is mapped
    // to the screen before the two are compared.
    const QRect w(wide.mapToGlobal(QPoint(0, 0)), wide.size());
    EXPECT_GE(seen[0].geometry.top(), w.bottom()) << "below the strip";
    // The tolerance of 2 absorbs the rounding of centres when a width is even.
    EXPECT_NEAR(seen[0].geometry.center().x(), w.center().x(), 2) << "centred on it";

    wide.hide();
    tall.show();
    QTest::qWait(20);
    {
        ModalScript script({ answer("End", &seen) });
        handler->startTour("tall");
    }
    ASSERT_EQ(seen.size(), 2u);
    const QRect t(tall.mapToGlobal(QPoint(0, 0)), tall.size());
    EXPECT_LE(seen[1].geometry.right(), t.left()) << "to its left";
    EXPECT_NEAR(seen[1].geometry.center().y(), t.center().y(), 2);
}

TEST_F(Tours, TheOverlayLeavesOnlyTheHighlightedWidgetsLight)
{
    QWidget top;
    top.resize(400, 300);
    auto a = new QWidget(&top);
    a->setGeometry(10, 20, 100, 50);
    // Lies wholly inside a, so it must leave the highlighted region unchanged.
    auto child = new QWidget(a);
    child->setGeometry(5, 5, 20, 20);
    auto b = new QWidget(&top);
    b->setGeometry(200, 100, 50, 150);
    auto hidden = new QWidget(&top);
    hidden->setGeometry(300, 10, 30, 30);
    top.show();
    hidden->hide();
    QTest::qWait(20);

    OverlayWidget overlay({ a, b, hidden });
    // The overlay is declared after top and so destroyed first, which takes it out of top's
    // children before top deletes those it still owns.
    overlay.setParent(&top);
    overlay.show();
    EXPECT_EQ(overlay.size(), top.size());
    // The region is in the parent's coordinates and is the union of the two visible widgets; the
    // hidden one adds nothing.
    EXPECT_EQ(overlay.highlightedRegion(), QRegion(10, 20, 100, 50) + QRegion(200, 100, 50, 150));
    top.resize(500, 350);
    QTest::qWait(20);
    EXPECT_EQ(overlay.size(), QSize(500, 350)) << "follows its parent's size";

    // painted: shaded outside, untouched inside
    top.setAutoFillBackground(true);
    QPalette pal = top.palette();
    pal.setColor(QPalette::Window, Qt::white);
    top.setPalette(pal);
    const QImage img = top.grab().toImage();
    // The point lies in a, which covers x 10 to 109 and y 20 to 69, but outside its child. The
    // next point, 150, 200, falls between a and b, and 310, 20 is where the hidden widget would
    // be.
    EXPECT_EQ(img.pixelColor(50, 40), QColor(Qt::white)) << "inside a highlighted widget";
    EXPECT_NE(img.pixelColor(150, 200), QColor(Qt::white)) << "darkened";
    EXPECT_NE(img.pixelColor(310, 20), QColor(Qt::white)) << "a hidden widget is not highlighted";
}

}  // namespace tst_tours
