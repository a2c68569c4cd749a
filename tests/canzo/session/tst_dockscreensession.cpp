// The play panel, the mixer and the timeline on a screen of 1600 × 1000
// with a window manager, opened with their keys and floated with their
// title bars' buttons through the X server, in both orders of docking, and
// the timeline also alone: at each step the window and every dock lie on
// the screen, the window's least height leaves it on the screen too and
// comes back once the timeline is hidden, and the mixer's strips show
// their faders and names whole. A play panel left floating comes back
// floating after a restart.
// Run by the application tests (AppInstanceSessionDockScreen).

#include <cstdio>

#include <QAbstractButton>
#include <QDockWidget>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>

#include "bandscores.h"
#include "cantovia.h"
#include "playback/mixer.h"
#include "playback/mixertrackpart.h"
#include "playback/playpanel.h"
#include "scoreview/scoreview.h"
#include "session.h"
#include "sessionsteps.h"
#include "timeline/tdockwidget.h"
#include "xtestinput.h"

namespace tst_dockscreensession {

using namespace CvTest;

QString rectText(const QRect& r)
{
    return QString("%1x%2+%3+%4").arg(r.width()).arg(r.height()).arg(r.x()).arg(r.y());
}

QRect room()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

QRect onScreenRect(const QWidget* w)
{
    return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint()), w->size());
}

// A dock whose tab is not the current one of its group: the window keeps
// it out of its sight.
bool tabbedBehind(const QDockWidget* d)
{
    return !d->isFloating() && d->visibleRegion().isEmpty();
}

// What of the window and its shown docks lies off the screen, and whether
// its least height with its frame exceeds the screen's.
QStringList offTheScreen()
{
    QStringList off;
    const QRect screen = room();
    const QRect frame = window()->frameGeometry();
    if (!screen.contains(frame)) {
        off << QString("window %1 on the screen %2").arg(rectText(frame), rectText(screen));
    }
    const int decoration = frame.height() - window()->height();
    if (window()->minimumHeight() + decoration > screen.height()) {
        off << QString("window at least %1 px high and %2 px of frame on a screen %3 px high")
                   .arg(window()->minimumHeight())
                   .arg(decoration)
                   .arg(screen.height());
    }
    for (QDockWidget* d : window()->findChildren<QDockWidget*>()) {
        if (d->isVisible() && !tabbedBehind(d) && !screen.contains(onScreenRect(d))) {
            off << QString("%1 %2%3 on the screen %4")
                       .arg(d->objectName(), rectText(onScreenRect(d)), d->isFloating() ? " floating" : "",
                            rectText(screen));
        }
    }
    return off;
}

// The strips whose fader or name the mixer's strip area does not show whole.
QStringList stripsCut()
{
    Cv::Mixer* mixer = window()->mixer();
    auto area = mixer ? mixer->findChild<QScrollArea*>("tracks_scrollArea") : nullptr;
    if (!area) {
        return { "no mixer" };
    }
    QStringList cut;
    if (area->verticalScrollBar()->isVisible()) {
        cut << QString("the strips scroll: %1 px shown").arg(area->viewport()->height());
    }
    const QRect shown(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
    const auto strips = mixer->findChildren<Cv::MixerTrackPart*>();
    if (strips.isEmpty()) {
        cut << "no strips";
    }
    for (Cv::MixerTrackPart* strip : strips) {
        for (const char* part : { "volumeSlider", "trackLabel" }) {
            auto w = strip->findChild<QWidget*>(part);
            if (!w || !shown.contains(onScreenRect(w))) {
                cut << QString("%1 %2 in the strips' area %3")
                           .arg(part, w ? rectText(onScreenRect(w)) : QString("missing"), rectText(shown));
            }
        }
    }
    return cut;
}

void report(const QString& what)
{
    const QRect frame = window()->frameGeometry();
    QString line = QString("[docks] %1: window %2, least %3 + %4 of %5")
                       .arg(what, rectText(frame))
                       .arg(window()->minimumHeight())
                       .arg(frame.height() - window()->height())
                       .arg(room().height());
    for (QDockWidget* d : window()->findChildren<QDockWidget*>()) {
        if (d->isVisible() && !tabbedBehind(d)) {
            line += QString("; %1 %2%3").arg(d->objectName(), rectText(onScreenRect(d)), d->isFloating() ? " floating" : "");
        }
    }
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// Everything on the screen once the window has laid its docks out; the
// mixer, when it is shown in front of its tabs, with its strips whole.
void expectOnTheScreen(Session& s, const QString& what)
{
    QStringList off;
    EXPECT_TRUE(waitFor([&off]() { return (off = offTheScreen()).isEmpty(); }, 3000))
        << qPrintable(what) << ":\n" << qPrintable(off.join('\n'));
    if (window()->mixer() && window()->mixer()->isVisible() && !tabbedBehind(window()->mixer())) {
        QStringList cut;
        EXPECT_TRUE(waitFor([&cut]() { return (cut = stripsCut()).isEmpty(); }, 3000))
            << qPrintable(what) << ":\n" << qPrintable(cut.join('\n'));
    }
    report(what);
    s.shot(what, onScreen(window()));
}

// A key of the window as the X server delivers it, with the score view
// holding the keyboard.
void windowKey(XTestInput& x, Qt::Key k)
{
    focusView();
    x.key(k);
}

void toggleFloating(XTestInput& x, QDockWidget* d)
{
    const bool floating = d->isFloating();
    auto button = d->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
    ASSERT_NE(button, nullptr);
    const auto toggled = [d, floating]() { return d->isFloating() != floating && d->isVisible(); };
    // a floating dock the window manager is still placing may not be where
    // its button was reported: the click is given again where it is now
    for (int attempt = 0; attempt < 3 && !toggled(); ++attempt) {
        x.click(button->mapToGlobal(button->rect().center()));
        waitFor(toggled, 10000);
    }
    ASSERT_TRUE(toggled()) << qPrintable(d->objectName()) << " did not " << (floating ? "dock" : "float");
}

void showDock(Session& s, XTestInput& x, Qt::Key k, const std::function<QDockWidget*()>& dock, const QString& what)
{
    s.step(what);
    windowKey(x, k);
    ASSERT_TRUE(waitFor([&dock]() { return dock() && dock()->isVisible(); })) << qPrintable(what);
    EXPECT_FALSE(dock()->isFloating()) << qPrintable(what);
    expectOnTheScreen(s, what);
}

// The timeline shown and hidden: on the screen while shown, and the
// window's least height back to what it was after.
void timelineShownAndHidden(Session& s, XTestInput& x)
{
    const int least = window()->minimumHeight();
    Cv::TDockWidget* timeline = window()->timelineDock();
    s.step("timeline shown");
    windowKey(x, Qt::Key_F12);
    ASSERT_TRUE(waitFor([timeline]() { return timeline->isVisible(); }));
    expectOnTheScreen(s, "timeline shown");
    s.step("timeline hidden");
    windowKey(x, Qt::Key_F12);
    ASSERT_TRUE(waitFor([timeline]() { return !timeline->isVisible(); }));
    EXPECT_TRUE(waitFor([least]() { return window()->minimumHeight() == least; }))
        << "the window is at least " << window()->minimumHeight() << " px high, " << least
        << " px before the timeline was shown";
    expectOnTheScreen(s, "timeline hidden");
}

QDockWidget* playPanel()
{
    return window()->playPanel();
}

QDockWidget* mixer()
{
    return window()->mixer();
}

QString bandFile()
{
    const QString band = qEnvironmentVariable("HOME") + "/band.cvcx";
    return writeText(band, bandScoreXml(4, 40, false)) ? band : QString();
}

TEST(DockScreenSession, PlayPanelThenMixer)
{
    const QString band = bandFile();
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        expectOnTheScreen(s, "first start");
        // the timeline alone beside the palettes and the inspector
        timelineShownAndHidden(s, x);
        showDock(s, x, Qt::Key_F11, playPanel, "play panel");
        showDock(s, x, Qt::Key_F10, mixer, "mixer after the play panel");

        s.step("mixer floated");
        toggleFloating(x, mixer());
        expectOnTheScreen(s, "mixer floated");
        s.step("mixer docked again");
        toggleFloating(x, mixer());
        expectOnTheScreen(s, "mixer docked again");

        timelineShownAndHidden(s, x);

        s.step("play panel floated");
        toggleFloating(x, playPanel());
        expectOnTheScreen(s, "play panel floated");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The next start of the same home: the play panel, shown at quit, floats
// where it was.
TEST(DockScreenSession, FloatingPlayPanelAfterARestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        expectOnTheScreen(s, "restart");
        s.step("play panel after the restart");
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }));
        EXPECT_TRUE(playPanel()->isFloating()) << "the play panel came back docked";
        expectOnTheScreen(s, "play panel after the restart");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandFile() }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

TEST(DockScreenSession, MixerThenPlayPanel)
{
    const QString band = bandFile();
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        showDock(s, x, Qt::Key_F10, mixer, "mixer");
        showDock(s, x, Qt::Key_F11, playPanel, "play panel after the mixer");
        timelineShownAndHidden(s, x);
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The column of docks at the window's right side and the score view
// beside it, as the window lays them out now.
struct RightColumn {
    int width = 0;
    int score = 0;
    // docks of the column that do not span it: docked beside another
    QStringList beside;
    QString text() const
    {
        return QString("column %1 px, score %2 px%3").arg(width).arg(score).arg(beside.isEmpty() ? "" : "; beside: " + beside.join(", "));
    }
};

RightColumn rightColumn()
{
    RightColumn c;
    QRect area;
    QList<QDockWidget*> docks;
    for (QDockWidget* d : window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d->isVisible() && !tabbedBehind(d) && !d->isFloating()
            && window()->dockWidgetArea(d) == Qt::RightDockWidgetArea) {
            area |= d->geometry();
            docks << d;
        }
    }
    for (QDockWidget* d : docks) {
        if (d->geometry().left() != area.left() || d->geometry().right() != area.right()) {
            c.beside << QString("%1 %2").arg(d->objectName(), rectText(d->geometry()));
        }
    }
    c.width = area.width();
    c.score = view() ? view()->width() : 0;
    return c;
}

void reportColumn(const QString& what, const RightColumn& c)
{
    std::printf("[column] %s: %s, window %d px\n", qPrintable(what), qPrintable(c.text()), window()->width());
    std::fflush(stdout);
}

QString columnFile()
{
    return qEnvironmentVariable("HOME") + "/inspector-column.txt";
}

// The play panel and the mixer shown one after the other with their keys
// beside the inspector, then hidden again: they share the inspector's
// column, the score keeps at least half the window, and the column's width
// comes back once both are hidden. That width is kept for the restart.
void panelsInTheInspectorsColumn(Session& s, XTestInput& x, bool playPanelFirst)
{
    ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
    ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
    RightColumn alone;
    // the window manager's answer to the first size
    waitFor([&alone]() {
        const RightColumn c = rightColumn();
        const bool settled = c.width > 0 && c.width == alone.width && c.score == alone.score;
        alone = c;
        return settled;
    }, 3000);
    reportColumn("inspector alone", alone);
    ASSERT_GT(alone.width, 0);
    struct Panel {
        Qt::Key key;
        std::function<QDockWidget*()> dock;
        const char* name;
    };
    std::vector<Panel> panels { { Qt::Key_F11, playPanel, "play panel" }, { Qt::Key_F10, mixer, "mixer" } };
    if (!playPanelFirst) {
        std::swap(panels[0], panels[1]);
    }
    QString shown = "inspector";
    for (const Panel& p : panels) {
        shown += QString(" + %1").arg(p.name);
        s.step(shown);
        windowKey(x, p.key);
        ASSERT_TRUE(waitFor([&p]() { return p.dock() && p.dock()->isVisible(); })) << p.name;
        EXPECT_FALSE(p.dock()->isFloating()) << p.name;
        RightColumn c;
        EXPECT_TRUE(waitFor([&c]() {
            c = rightColumn();
            return c.beside.isEmpty() && 2 * c.score >= window()->width();
        }, 3000)) << qPrintable(shown + ": " + c.text()) << " in a window of " << window()->width() << " px";
        expectOnTheScreen(s, shown);
        reportColumn(shown, rightColumn());
    }
    for (const Panel& p : panels) {
        s.step(QString("%1 hidden").arg(p.name));
        windowKey(x, p.key);
        ASSERT_TRUE(waitFor([&p]() { return !p.dock()->isVisible(); })) << p.name;
    }
    RightColumn c;
    EXPECT_TRUE(waitFor([&c, &alone]() {
        c = rightColumn();
        return c.width == alone.width && c.score == alone.score;
    }, 3000)) << "both hidden: " << qPrintable(c.text()) << ", with the inspector alone: " << qPrintable(alone.text());
    reportColumn("both hidden", c);
    QFile f(columnFile());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    QTextStream(&f) << alone.width << ' ' << alone.score;
}

TEST(DockScreenSession, PlayPanelAndMixerInTheInspectorsColumn)
{
    const QString band = bandFile();
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        panelsInTheInspectorsColumn(s, x, true);
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

TEST(DockScreenSession, MixerAndPlayPanelInTheInspectorsColumn)
{
    const QString band = bandFile();
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        panelsInTheInspectorsColumn(s, x, false);
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The next start: the inspector's column as wide as it was with the
// inspector alone. The play panel is then left docked and shown, the
// mixer floating and shown, for the start after.
TEST(DockScreenSession, InspectorsColumnAfterARestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        QFile f(columnFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        RightColumn before;
        QTextStream(&f) >> before.width >> before.score;
        s.step("restart");
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
        RightColumn c;
        EXPECT_TRUE(waitFor([&c, &before]() {
            c = rightColumn();
            return c.width == before.width && c.score == before.score;
        }, 3000)) << "after the restart: " << qPrintable(c.text()) << ", before: " << qPrintable(before.text());
        reportColumn("after the restart", c);

        s.step("play panel docked, mixer floating");
        windowKey(x, Qt::Key_F11);
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }));
        ASSERT_FALSE(playPanel()->isFloating());
        windowKey(x, Qt::Key_F10);
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); }));
        toggleFloating(x, mixer());
        expectOnTheScreen(s, "play panel docked, mixer floating");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandFile() }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The start after: the floating mixer shows in front of the main window,
// and the play panel, shown at quit, comes back docked and shown; it is
// then left docked and hidden.
TEST(DockScreenSession, FloatingMixerInFrontAfterARestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        s.step("floating mixer after the restart");
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); })) << "the mixer is not shown";
        EXPECT_TRUE(mixer()->isFloating());
        EXPECT_TRUE(waitFor([&x]() { return x.stackedAbove(mixer()->winId(), window()->winId()); }, 3000))
            << "the mixer is behind the main window";
        expectOnTheScreen(s, "floating mixer after the restart");

        s.step("play panel after the restart");
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }));
        EXPECT_FALSE(playPanel()->isFloating()) << "the play panel came back floating";
        expectOnTheScreen(s, "play panel after the restart");
        windowKey(x, Qt::Key_F11);
        ASSERT_TRUE(waitFor([]() { return !playPanel()->isVisible(); }));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandFile() }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// A play panel left docked and hidden comes back docked.
TEST(DockScreenSession, HiddenDockedPlayPanelAfterARestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        s.step("play panel after the restart");
        windowKey(x, Qt::Key_F11);
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }));
        EXPECT_FALSE(playPanel()->isFloating()) << "the play panel came back floating";
        expectOnTheScreen(s, "play panel after the restart");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandFile() }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_dockscreensession
