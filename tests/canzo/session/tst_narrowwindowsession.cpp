// The inspector showing a note above the play panel and the mixer, tabbed
// together under it, on a screen of 1600 × 1000 with a window manager: the
// inspector keeps the room its rows need.
// Run by the application tests (AppInstanceSessionNarrowWindow).

#include <cstdio>

#include <QDockWidget>
#include <QScrollArea>

#include "bandscores.h"
#include "cantovia.h"
#include "chord.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "note.h"
#include "playback/mixer.h"
#include "playback/playpanel.h"
#include "score.h"
#include "scoreview/scoreview.h"
#include "session.h"
#include "sessionsteps.h"
#include "xtestinput.h"

namespace tst_narrowwindowsession {

using namespace CvTest;

QString rectText(const QRect& r)
{
    return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QDockWidget* mixer()
{
    return window()->mixer();
}

QDockWidget* playPanel()
{
    return window()->playPanel();
}

// A dock whose tab is not the current one of its group: the window keeps
// it out of its sight.
bool inSight(const QDockWidget* d)
{
    return d && d->isVisible() && (d->isFloating() || !d->visibleRegion().isEmpty());
}

QString bandFile()
{
    const QString band = qEnvironmentVariable("HOME") + "/band.cvcx";
    return writeText(band, bandScoreXml(4, 40, false)) ? band : QString();
}

void windowKey(XTestInput& x, Qt::Key k)
{
    focusView();
    x.key(k);
}

// The docks shown, where they lie, and the score's width.
QString layoutText()
{
    QString text = QString("window %1 px, score %2 px").arg(window()->width()).arg(view() ? view()->width() : 0);
    for (QDockWidget* d : window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d->isVisible()) {
            text += QString("; %1 %2%3").arg(d->objectName(), rectText(d->geometry()), inSight(d) ? "" : " behind");
        }
    }
    return text;
}

// A note selected, the mixer and the play panel shown with their keys,
// tabbed under the inspector: the inspector shows its rows, or the play
// panel in front of the tabs is no higher than it needs.
TEST(NarrowWindowSession, InspectorKeepsTheRoomOfItsRows)
{
    const QString band = bandFile();
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
        s.step("a note selected");
        Cv::Note* note = chord(2, 0)->upNote();
        view()->adjustCanvasPosition(note, false);
        x.click(view()->mapToGlobal(onView(note)));
        ASSERT_TRUE(waitFor([note]() { return score()->selection().element() == note; }));
        ASSERT_TRUE(waitFor([]() { return window()->inspector()->currentPanel() != nullptr; }));
        settleFocus();
        s.step("mixer and play panel");
        windowKey(x, Qt::Key_F10);
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); }));
        windowKey(x, Qt::Key_F11);
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }));
        ASSERT_TRUE(waitFor([]() { return window()->tabifiedDockWidgets(playPanel()).contains(mixer()); }))
            << "the mixer and the play panel are not tabbed together: " << qPrintable(layoutText());
        Cv::Inspector* inspector = window()->inspector();
        auto area = inspector->findChild<QScrollArea*>();
        ASSERT_NE(area, nullptr);
        const auto rowsShown = [inspector, area]() {
            return area->viewport()->height() >= inspector->currentPanel()->sizeHint().height();
        };
        const auto leastOfPlayPanel = []() {
            return playPanel()->minimumSizeHint().expandedTo(playPanel()->minimumSize()).height();
        };
        EXPECT_TRUE(waitFor([&]() {
            return inSight(playPanel()) && (rowsShown() || playPanel()->height() <= leastOfPlayPanel() + 8);
        }, 5000)) << "the inspector shows " << area->viewport()->height() << " px of its "
                  << inspector->currentPanel()->sizeHint().height() << " px of rows, the play panel takes "
                  << playPanel()->height() << " px where it needs " << leastOfPlayPanel() << ": " << qPrintable(layoutText());
        std::printf("[inspector] %d px of %d px of rows shown, play panel %d px of %d at least\n",
                    area->viewport()->height(), inspector->currentPanel()->sizeHint().height(), playPanel()->height(),
                    leastOfPlayPanel());
        s.shot("inspector over the play panel", onScreen(window()));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_narrowwindowsession
