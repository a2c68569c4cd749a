// Keys pressed while a guided tour's box is up, with the program started as
// its own main starts it and the keys typed through the X server: the key
// of the timeline, which works in every window of the program, ends the
// timeline's tour and hides the timeline again; the tour is not shown a
// second time. Run by the application tests (AppInstanceSessionTourKeys).

#include <QAction>
#include <QApplication>
#include <QMessageBox>
#include <QTest>

#include "cantovia.h"
#include "model/masterscore.h"
#include "midibytes.h"
#include "prefs/preferences.h"
#include "scorefiles.h"
#include "scoreview/scoreview.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"
#include "testutil.h"
#include "timeline/tdockwidget.h"
#include "xtestinput.h"

namespace tst_tourkeyssession {

using namespace CvTest;

bool timelineShown()
{
    return window()->timelineDock() && window()->timelineDock()->isVisible();
}

TEST(TourKeysSession, TheTimelineKeyWhileItsTourIsUp)
{
    const QString mid = qEnvironmentVariable("HOME") + "/tune.mid";
    MidiTrack piano { "Piano", 0, {} };
    for (int i = 0; i < 16; ++i) {
        piano.notes.append({ 60 + i % 5, i * 480, 480 });
    }
    ASSERT_TRUE(writeBytes(mid, midiBytes({ piano })));
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return score() != nullptr; }, 10000));
        ASSERT_TRUE(Cv::preferences.getBool("ui/application/startup/showTours"));
        QAction* toggle = Cv::getAction("toggle-timeline");
        ASSERT_NE(toggle, nullptr);
        ASSERT_FALSE(timelineShown());
        const QList<QKeySequence> keys = toggle->shortcuts();
        ASSERT_TRUE(keys.contains(QKeySequence(Qt::Key_F12))) << qPrintable(QKeySequence::listToString(keys));

        s.step("F12 shows the timeline and its tour, F12 in the tour's box");
        // the box runs its own loop inside the key's command: it is answered from there
        s.onTour = [&x](QMessageBox* box) -> QString {
            if (!box->text().contains("timeline")) {
                return QString();
            }
            QStringList found;
            if (!timelineShown()) {
                found << "the timeline hidden under its tour";
            }
            if (!waitFor([box]() { return QApplication::activeWindow() == box; })) {
                return "the tour's box has not the keyboard";
            }
            x.key(Qt::Key_F12);
            if (!waitFor([box]() { return !box->isVisible(); })) {
                found << "the key left the tour up";
            }
            return found.isEmpty() ? "ended by the key" : found.join("; ");
        };
        const size_t before = s.tours().size();
        x.click(view()->mapToGlobal(QPoint(view()->width() - 10, view()->height() - 10)));
        x.key(Qt::Key_F12);
        ASSERT_TRUE(waitFor([&s, before]() { return s.tours().size() > before; })) << "no tour for the timeline";
        s.onTour = nullptr;
        EXPECT_EQ(s.tours().back().found.toStdString(), "ended by the key");
        EXPECT_TRUE(waitFor([]() { return !timelineShown(); })) << "the key did not hide the timeline";
        EXPECT_FALSE(toggle->isChecked());
        EXPECT_TRUE(Cv::preferences.getBool("ui/application/startup/showTours")) << "tours were switched off";

        s.step("F12 again: the timeline without its tour");
        ASSERT_TRUE(waitFor([]() { return QApplication::activeWindow() == window(); }));
        x.key(Qt::Key_F12);
        EXPECT_TRUE(waitFor(timelineShown)) << "the key did not show the timeline";
        QTest::qWait(1000);
        EXPECT_EQ(s.tours().size(), before + 1) << "the tour came a second time";
        EXPECT_TRUE(s.unexpected().isEmpty()) << qPrintable(s.unexpected().join('\n'));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ mid }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_tourkeyssession
