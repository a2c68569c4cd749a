// The play panel, the mixer and the timeline on a screen of 1600 × 1000
// with a window manager, opened with their keys and floated with their
// title bars' buttons through the X server, in both orders of docking, and
// the timeline also alone: at each step the window and every dock lie on
// the screen, the window's least height leaves it on the screen too and
// comes back once the timeline is hidden, and the mixer's strips show
// their faders and names whole. A play panel left floating comes back
// floating after a restart; floating docks hidden at quit come back
// where they were, a floating play panel where the user left it and clear
// of the menu bar. The docks at the bottom leave the score half the
// window's height, and the docks of the inspector's column share it by
// what each needs, the mixer's strips staying where they are.
// Run by the application tests (AppInstanceSessionDockScreen, -DockSizes,
// -DockCrowding, -BottomDocks, -InspectorColumn, -FloatingPlace).

#include <algorithm>
#include <cstdio>
#include <random>

#include <QAbstractButton>
#include <QDockWidget>
#include <QGuiApplication>
#include <QMenuBar>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QTextStream>
#include <QTest>

#include "cantovia.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "model/measure.h"
#include "notes/chord.h"
#include "notes/note.h"
#include "playback/mixer.h"
#include "playback/mixerdetails.h"
#include "playback/mixertrackpart.h"
#include "playback/playpanel.h"
#include "playback/synthcontrol.h"
#include "online/startcenter.h"
#include "prefs/preferences.h"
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

TEST(DockScreenSession, PlayPanelThenMixer)
{
    const QString band = bandScoreFile(4, 40);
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
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

TEST(DockScreenSession, MixerThenPlayPanel)
{
    const QString band = bandScoreFile(4, 40);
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
    const QString band = bandScoreFile(4, 40);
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
    const QString band = bandScoreFile(4, 40);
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
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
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
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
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
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// ---------------------------------------------------------------------------
// Floating docks hidden at quit
// ---------------------------------------------------------------------------

QString placesFile()
{
    return qEnvironmentVariable("HOME") + "/floating-places.txt";
}

// The mixer and the play panel floated with their title bars' buttons,
// moved to places of their own and hidden with their keys before the
// quit; where they were is kept for the restart.
TEST(DockScreenSession, FloatingDocksHiddenBeforeQuitting)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const struct {
            Qt::Key key;
            QDockWidget* (*dock)();
            QPoint place;
            const char* what;
        } docks[] = { { Qt::Key_F10, mixer, QPoint(329, 290), "mixer" },
                      { Qt::Key_F11, playPanel, QPoint(1175, 519), "play panel" } };
        QFile f(placesFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream places(&f);
        for (const auto& d : docks) {
            showDock(s, x, d.key, d.dock, d.what);
            s.step(QString("%1 floated and moved").arg(d.what));
            toggleFloating(x, d.dock());
            d.dock()->move(d.place);
            ASSERT_TRUE(waitFor([&d]() { return d.dock()->frameGeometry().topLeft() == d.place; }, 10000))
                << d.what << " at " << qPrintable(rectText(d.dock()->frameGeometry()));
            expectOnTheScreen(s, QString("%1 floated").arg(d.what));
            places << d.dock()->frameGeometry().x() << ' ' << d.dock()->frameGeometry().y() << '\n';
        }
        for (const auto& d : docks) {
            s.step(QString("%1 hidden").arg(d.what));
            windowKey(x, d.key);
            ASSERT_TRUE(waitFor([&d]() { return !d.dock()->isVisible(); })) << d.what;
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The restart: each shown with its key floats where it was.
TEST(DockScreenSession, FloatingDocksWhereTheyWereAfterARestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        QFile f(placesFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QTextStream places(&f);
        const struct {
            Qt::Key key;
            QDockWidget* (*dock)();
            const char* what;
        } docks[] = { { Qt::Key_F10, mixer, "mixer" }, { Qt::Key_F11, playPanel, "play panel" } };
        for (const auto& d : docks) {
            QPoint before;
            places >> before.rx() >> before.ry();
            s.step(QString("%1 shown after the restart").arg(d.what));
            windowKey(x, d.key);
            ASSERT_TRUE(waitFor([&d]() { return d.dock() && d.dock()->isVisible(); })) << d.what;
            EXPECT_TRUE(d.dock()->isFloating()) << d.what << " came back docked";
            EXPECT_TRUE(waitFor([&d, before]() { return d.dock()->frameGeometry().topLeft() == before; }, 3000))
                << d.what << " at " << qPrintable(rectText(d.dock()->frameGeometry())) << ", before the restart at "
                << before.x() << ", " << before.y();
            std::printf("[floating] %s at %d, %d after the restart, %d, %d before\n", d.what,
                        d.dock()->frameGeometry().x(), d.dock()->frameGeometry().y(), before.x(), before.y());
            expectOnTheScreen(s, QString("%1 shown after the restart").arg(d.what));
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// ---------------------------------------------------------------------------
// The room the docks leave the score, and the panels after restarts
// ---------------------------------------------------------------------------

QString roomFile()
{
    return qEnvironmentVariable("HOME") + "/inspector-alone.txt";
}

// The column of the inspector alone once the window manager answered the window's size.
RightColumn settledColumn()
{
    RightColumn settled;
    waitFor([&settled]() {
        const RightColumn c = rightColumn();
        const bool same = c.width > 0 && c.width == settled.width && c.score == settled.score;
        settled = c;
        return same;
    }, 3000);
    return settled;
}

// Docks lying over each other in the window, and docks reaching out of it.
QStringList docksOverOthers()
{
    QStringList over;
    QList<QDockWidget*> shown;
    for (QDockWidget* d : window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d->isVisible() && !d->isFloating() && !tabbedBehind(d)) {
            shown << d;
        }
    }
    for (int i = 0; i < shown.size(); ++i) {
        if (!window()->rect().contains(shown[i]->geometry())) {
            over << QString("%1 %2 out of the window %3")
                        .arg(shown[i]->objectName(), rectText(shown[i]->geometry()), rectText(window()->rect()));
        }
        for (int k = i + 1; k < shown.size(); ++k) {
            if (shown[i]->geometry().intersects(shown[k]->geometry())) {
                over << QString("%1 %2 over %3 %4")
                            .arg(shown[i]->objectName(), rectText(shown[i]->geometry()), shown[k]->objectName(),
                                 rectText(shown[k]->geometry()));
            }
        }
    }
    return over;
}

// No dock over another, each inside the window, and the window on the screen.
void expectNothingOver(const QString& what)
{
    QStringList over;
    EXPECT_TRUE(waitFor([&over]() { return (over = docksOverOthers() + offTheScreen()).isEmpty(); }, 3000))
        << qPrintable(what) << ":\n" << qPrintable(over.join('\n'));
    report(what);
}

// The columns of docks beside the score that are wider than the widest
// least width of their docks.
QStringList columnsAboveTheirLeast()
{
    QStringList wide;
    for (Qt::DockWidgetArea area : { Qt::LeftDockWidgetArea, Qt::RightDockWidgetArea }) {
        QRect column;
        int least = 0;
        for (QDockWidget* d : window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
            if (d->isVisible() && !d->isFloating() && !tabbedBehind(d) && window()->dockWidgetArea(d) == area) {
                column |= d->geometry();
                least = std::max({ least, d->minimumWidth(), d->minimumSizeHint().width() });
            }
        }
        if (column.width() > least) {
            wide << QString("%1 column %2 px, at least %3")
                        .arg(area == Qt::LeftDockWidgetArea ? "left" : "right")
                        .arg(column.width())
                        .arg(least);
        }
    }
    return wide;
}

// The window made so wide, as by dragging its edge: the score keeps at least
// half of it, or every dock beside it is as narrow as it can be; the window
// keeps its height.
void scoreRoomAtWidth(Session& s, int width)
{
    const QString what = QString("window %1 px wide with the mixer").arg(width);
    s.step(what);
    const int height = window()->height();
    // the width of the window with its frame
    const int decoration = window()->frameGeometry().width() - window()->width();
    window()->resize(width - decoration, height);
    EXPECT_TRUE(waitFor([width]() { return window()->frameGeometry().width() == width; }, 10000))
        << qPrintable(what) << ": the window is " << window()->frameGeometry().width() << " px wide, at least "
        << window()->minimumWidth() << " px and its frame";
    QStringList wide;
    RightColumn c;
    EXPECT_TRUE(waitFor([&c, &wide]() {
        c = rightColumn();
        wide = columnsAboveTheirLeast();
        return 2 * c.score >= window()->width() || wide.isEmpty();
    }, 3000)) << qPrintable(what) << ": " << qPrintable(c.text()) << "; wider than they need: " << qPrintable(wide.join(", "));
    EXPECT_LE(window()->height(), height) << qPrintable(what) << ": the window grew from " << height << " px";
    reportColumn(what, c);
    expectNothingOver(what);
}

QDockWidget* paletteDock()
{
    return window()->findChild<QDockWidget*>("palette-widget");
}

// With a score named on the command line and the start center on in the
// preferences: no start center. The inspector's column alone, with the
// mixer, with the mixer and the play panel, and both hidden again; the
// mixer, the play panel and the synthesizer are left shown for the restart.
TEST(DockScreenSession, ColumnWidthsThenPanelsLeftShown)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        s.step("a score on the command line");
        ASSERT_TRUE(Cv::preferences.getBool("ui/application/startup/showStartCenter"));
        ASSERT_NE(score(), nullptr);
        // made only when it is shown
        EXPECT_EQ(window()->startcenter(), nullptr) << "the start center was shown";
        std::printf("[startcenter] with %s on the command line: %s\n", qPrintable(score()->fileInfo().fileName()),
                    window()->startcenter() ? "shown" : "not shown");

        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
        const RightColumn alone = settledColumn();
        reportColumn("inspector alone", alone);
        ASSERT_GT(alone.width, 0);
        const struct {
            Qt::Key key;
            QDockWidget* (*dock)();
            bool shown;
            const char* what;
        } steps[] = {
            { Qt::Key_F10, mixer, true, "inspector + mixer" },
            { Qt::Key_F11, playPanel, true, "inspector + mixer + play panel" },
            { Qt::Key_F11, playPanel, false, "play panel hidden" },
            { Qt::Key_F10, mixer, false, "mixer hidden" },
        };
        for (const auto& step : steps) {
            s.step(step.what);
            windowKey(x, step.key);
            ASSERT_TRUE(waitFor([&step]() { return step.dock() && step.dock()->isVisible() == step.shown; }))
                << step.what;
            expectNothingOver(step.what);
            reportColumn(step.what, settledColumn());
        }
        RightColumn c;
        EXPECT_TRUE(waitFor([&c, &alone]() {
            c = rightColumn();
            return c.width == alone.width && c.score == alone.score;
        }, 3000)) << "both hidden: " << qPrintable(c.text()) << ", with the inspector alone: " << qPrintable(alone.text());
        QFile f(roomFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << alone.width << ' ' << alone.score;
        f.close();

        s.step("mixer and play panel left shown");
        windowKey(x, Qt::Key_F10);
        ASSERT_TRUE(waitFor([]() { return mixer()->isVisible(); }));
        windowKey(x, Qt::Key_F11);
        ASSERT_TRUE(waitFor([]() { return playPanel()->isVisible(); }));
        expectNothingOver("mixer and play panel left shown");
        s.step("synthesizer left shown");
        press("synth-control");
        ASSERT_TRUE(waitFor([]() { return window()->synthControl() && window()->synthControl()->isVisible(); }));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The restart: the synthesizer, the play panel and the mixer are back;
// the synthesizer is closed; the panels hidden leave
// the inspector's column as wide as it was alone. With the mixer the score
// keeps its room at 1600, 1000 and 800 px, and the palettes their width once
// the window is wide again. Then 20 toggles of the selection filter, the
// mixer, the play panel and the piano keyboard in a random order: no dock
// over another and the window on the screen; the play panel is left hidden.
TEST(DockScreenSession, RestartWithThePanelsShownThenToggles)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        QFile f(roomFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        RightColumn alone;
        QTextStream(&f) >> alone.width >> alone.score;

        s.step("panels after the restart");
        EXPECT_TRUE(waitFor([]() { return window()->synthControl() && window()->synthControl()->isVisible(); }, 5000))
            << "the synthesizer shown at quit is not shown";
        if (window()->synthControl()) {
            window()->synthControl()->close();
            ASSERT_TRUE(waitFor([]() { return !window()->synthControl()->isVisible(); }));
        }
        EXPECT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }, 5000))
            << "the play panel shown at quit is not shown";
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); }));
        std::printf("[play panel] after the restart: %s\n", playPanel() && playPanel()->isVisible() ? "shown" : "hidden");
        expectNothingOver("panels after the restart");
        reportColumn("panels after the restart", settledColumn());
        for (const auto& step : { std::make_pair(Qt::Key_F11, playPanel), std::make_pair(Qt::Key_F10, mixer) }) {
            windowKey(x, step.first);
            ASSERT_TRUE(waitFor([&step]() { return !step.second()->isVisible(); }));
        }
        RightColumn c;
        EXPECT_TRUE(waitFor([&c, &alone]() {
            c = rightColumn();
            return c.width == alone.width && c.score == alone.score;
        }, 3000)) << "both hidden after the restart: " << qPrintable(c.text()) << ", with the inspector alone: "
                  << qPrintable(alone.text());
        reportColumn("both hidden after the restart", c);

        s.step("mixer shown");
        windowKey(x, Qt::Key_F10);
        ASSERT_TRUE(waitFor([]() { return mixer()->isVisible(); }));
        const int paletteWidth = paletteDock() ? paletteDock()->width() : 0;
        for (int width : { 1600, 1000, 800 }) {
            scoreRoomAtWidth(s, width);
        }
        s.step("window wide again");
        window()->resize(1500, window()->height());
        ASSERT_TRUE(waitFor([]() { return window()->width() == 1500; }, 10000));
        if (paletteDock()) {
            EXPECT_TRUE(waitFor([paletteWidth]() { return paletteDock()->width() >= paletteWidth; }, 3000))
                << "the palettes are " << paletteDock()->width() << " px wide, " << paletteWidth << " px before";
            std::printf("[column] palettes %d px wide again, %d px before\n", paletteDock()->width(), paletteWidth);
        }
        reportColumn("window wide again", rightColumn());

        s.step("random toggles");
        const struct {
            Qt::Key key;
            const char* name;
        } toggles[] = { { Qt::Key_F6, "selection filter" }, { Qt::Key_F10, "mixer" }, { Qt::Key_F11, "play panel" },
                        { Qt::Key_P, "piano keyboard" } };
        const int heightBefore = window()->frameGeometry().height();
        std::mt19937 pick(256);
        for (int i = 0; i < 20; ++i) {
            const auto& t = toggles[pick() % 4];
            const QString what = QString("toggle %1: %2").arg(i + 1).arg(t.name);
            s.step(what);
            windowKey(x, t.key);
            QTest::qWait(100);
            expectNothingOver(what);
        }
        s.step("the toggled docks hidden");
        const struct {
            Qt::Key key;
            QDockWidget* (*dock)();
        } toggled[] = { { Qt::Key_F6, []() -> QDockWidget* { return window()->findChild<QDockWidget*>("SelectionWindow"); } },
                        { Qt::Key_F10, mixer },
                        { Qt::Key_F11, playPanel },
                        { Qt::Key_P, []() -> QDockWidget* { return window()->findChild<QDockWidget*>("piano-keyboard"); } } };
        for (const auto& t : toggled) {
            QDockWidget* d = t.dock();
            if (d && d->isVisible()) {
                windowKey(x, t.key);
                ASSERT_TRUE(waitFor([d]() { return !d->isVisible(); })) << qPrintable(d->objectName());
            }
        }
        EXPECT_TRUE(waitFor([heightBefore]() { return window()->frameGeometry().height() <= heightBefore; }, 3000))
            << "the window is " << window()->frameGeometry().height() << " px high, " << heightBefore
            << " px before the toggles";
        std::printf("[docks] window %d px high with the toggled docks hidden, %d px before the toggles\n",
                    window()->frameGeometry().height(), heightBefore);
        expectNothingOver("the toggled docks hidden");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The start after, with "Show play panel" checked in the preferences: the
// play panel is shown, no dock over another, the window on the screen.
TEST(DockScreenSession, PlayPanelByThePreferenceAfterToggles)
{
    Session session([](Session& s) {
        s.step("after the toggles and a restart");
        ASSERT_TRUE(Cv::preferences.getBool("ui/application/startup/showPlayPanel"));
        EXPECT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }, 5000))
            << "the preference's play panel is not shown";
        std::printf("[play panel] by the preference: %s\n", playPanel() && playPanel()->isVisible() ? "shown" : "hidden");
        expectNothingOver("after the toggles and a restart");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}


// ---------------------------------------------------------------------------
// Docks crowding the window after a restart with the mixer shown
// ---------------------------------------------------------------------------

QDockWidget* selectionFilter()
{
    return window()->findChild<QDockWidget*>("SelectionWindow");
}

QDockWidget* pianoKeyboard()
{
    return window()->findChild<QDockWidget*>("piano-keyboard");
}

QString heightFile()
{
    return qEnvironmentVariable("HOME") + "/window-height.txt";
}

// The mixer's buttons that mute the voices of the selected strip's staves
// the details pane does not show whole, as the screen shows them.
QStringList voiceButtonsCut()
{
    Cv::Mixer* m = window()->mixer();
    auto details = m ? m->findChild<Cv::MixerDetails*>() : nullptr;
    auto pane = m ? m->findChild<QScrollArea*>("detailsScrollArea") : nullptr;
    if (!details || !pane || !details->voiceButtonHolder()) {
        return { "no details pane with voice buttons" };
    }
    const QRect shown(pane->viewport()->mapToGlobal(QPoint()), pane->viewport()->size());
    QStringList cut;
    const auto buttons = details->voiceButtonHolder()->findChildren<QAbstractButton*>();
    if (buttons.isEmpty()) {
        cut << "no voice buttons";
    }
    for (QAbstractButton* b : buttons) {
        const QRect r(b->mapToGlobal(QPoint()), b->size());
        if (!shown.contains(r)) {
            cut << QString("button %1 %2 in the pane %3").arg(b->text(), rectText(r), rectText(shown));
        }
    }
    return cut;
}

// A fresh home: the mixer shown, its voice buttons whole beside the
// inspector, where the details pane scrolls beside the inspector's rows
// once the wheel over it brought them in, and left shown at quit; the
// window's height with its frame is kept for the restart.
TEST(DockScreenSession, MixerLeftShownInAFreshHome)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        const int height = window()->frameGeometry().height();
        showDock(s, x, Qt::Key_F10, mixer, "mixer");
        expectNothingOver("mixer");
        auto pane = mixer()->findChild<QScrollArea*>("detailsScrollArea");
        ASSERT_NE(pane, nullptr);
        QScrollBar* bar = pane->verticalScrollBar();
        for (int notch = 0; notch < 20 && bar->isVisible() && bar->value() < bar->maximum(); ++notch) {
            const int before = bar->value();
            x.wheel(pane->viewport()->mapToGlobal(pane->viewport()->rect().center()), -1);
            waitFor([bar, before]() { return bar->value() != before; }, 1000);
        }
        QStringList cut;
        EXPECT_TRUE(waitFor([&cut]() { return (cut = voiceButtonsCut()).isEmpty(); }, 3000))
            << qPrintable(cut.join('\n'));
        std::printf("[mixer] details pane %d px high for %d px of details; voice buttons cut: %d\n",
                    pane->viewport()->height(), pane->widget()->sizeHint().height(), int(cut.size()));
        EXPECT_LE(window()->frameGeometry().height(), height) << "the window grew";
        QFile f(heightFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << height;
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The restart: the mixer hidden, then shown and hidden with the play panel
// in turns, the selection filter and the piano keyboard shown and hidden:
// after each step no dock lies over another and the window stays on the
// screen. The mixer and the play panel share a tab where they do not fit
// one under the other, and the window keeps the height it had at the first
// start but while the piano keyboard needs more.
TEST(DockScreenSession, TogglesAfterTheMixersRestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        QFile f(heightFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int first = 0;
        QTextStream(&f) >> first;
        ASSERT_GT(first, 0);
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); })) << "the mixer shown at quit is not shown";
        expectNothingOver("restart with the mixer");
        const struct {
            Qt::Key key;
            QDockWidget* (*dock)();
            bool shown;
            bool firstHeight;
            const char* what;
        } steps[] = {
            { Qt::Key_F10, mixer, false, true, "mixer hidden" },
            { Qt::Key_F11, playPanel, true, true, "play panel shown" },
            { Qt::Key_F10, mixer, true, true, "mixer shown" },
            { Qt::Key_F10, mixer, false, true, "mixer hidden again" },
            { Qt::Key_F10, mixer, true, true, "mixer shown again" },
            { Qt::Key_F11, playPanel, false, true, "play panel hidden" },
            { Qt::Key_F11, playPanel, true, true, "play panel shown again" },
            { Qt::Key_F6, selectionFilter, true, true, "selection filter shown" },
            { Qt::Key_P, pianoKeyboard, true, false, "piano keyboard shown" },
            { Qt::Key_F6, selectionFilter, false, false, "selection filter hidden" },
            { Qt::Key_P, pianoKeyboard, false, true, "piano keyboard hidden" },
            { Qt::Key_F11, playPanel, false, true, "play panel hidden at last" },
            { Qt::Key_F10, mixer, false, true, "mixer hidden at last" },
        };
        for (const auto& step : steps) {
            s.step(step.what);
            windowKey(x, step.key);
            ASSERT_TRUE(waitFor([&step]() { return step.dock() && step.dock()->isVisible() == step.shown; }))
                << step.what;
            expectNothingOver(step.what);
            if (step.firstHeight) {
                EXPECT_TRUE(waitFor([first]() { return window()->frameGeometry().height() <= first; }, 3000))
                    << step.what << ": the window is " << window()->frameGeometry().height() << " px high, " << first
                    << " px at the first start";
            }
            s.shot(step.what, onScreen(window()));
        }
        std::printf("[docks] window %d px high with the docks hidden, %d px at the first start\n",
                    window()->frameGeometry().height(), first);
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// Docks left floating and tabbed for the restart: the mixer floating, the
// play panel docked, the selection filter tabbed with the palettes.
TEST(DockScreenSession, DocksLeftFloatingAndTabbed)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        showDock(s, x, Qt::Key_F10, mixer, "mixer");
        s.step("mixer floated");
        toggleFloating(x, mixer());
        expectNothingOver("mixer floated");
        showDock(s, x, Qt::Key_F11, playPanel, "play panel");
        s.step("selection filter");
        windowKey(x, Qt::Key_F6);
        ASSERT_TRUE(waitFor([]() { return selectionFilter() && selectionFilter()->isVisible(); }));
        expectNothingOver("selection filter");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The restart with them: the floating mixer and the tabbed docks are back.
TEST(DockScreenSession, FloatingAndTabbedAfterARestart)
{
    Session session([](Session& s) {
        s.step("restart");
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); })) << "the mixer is not shown";
        EXPECT_TRUE(mixer()->isFloating());
        EXPECT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); })) << "the play panel is not shown";
        EXPECT_TRUE(waitFor([]() { return selectionFilter() && selectionFilter()->isVisible(); }))
            << "the selection filter is not shown";
        expectNothingOver("restart");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// ---------------------------------------------------------------------------
// Sizes given to the mixer and the play panel before the quit
// ---------------------------------------------------------------------------

QString sizesFile()
{
    return qEnvironmentVariable("HOME") + "/dock-sizes.txt";
}

// The height of the play panel's sliders (the least of them); 0 without them.
int sliderHeight()
{
    int least = 0;
    for (const char* name : { "mgainSlider", "speedSlider", "volumeSlider" }) {
        auto w = playPanel() ? playPanel()->findChild<QWidget*>(name) : nullptr;
        if (!w) {
            return 0;
        }
        least = least > 0 ? std::min(least, w->height()) : w->height();
    }
    return least;
}

// What of the mixer's contents does not show whole: its scroll bars, and
// the track colour's row of the details.
QStringList mixerCut()
{
    QStringList cut;
    for (QScrollArea* area : mixer()->findChildren<QScrollArea*>()) {
        for (const QScrollBar* bar : { area->horizontalScrollBar(), area->verticalScrollBar() }) {
            if (bar->isVisible()) {
                cut << QString("%1 scrolls %2: %3 x %4 shown of %5 x %6")
                           .arg(area->objectName(), bar->orientation() == Qt::Horizontal ? "across" : "down")
                           .arg(area->viewport()->width())
                           .arg(area->viewport()->height())
                           .arg(area->widget() ? area->widget()->sizeHint().width() : 0)
                           .arg(area->widget() ? area->widget()->sizeHint().height() : 0);
            }
        }
    }
    auto pane = mixer()->findChild<QScrollArea*>("detailsScrollArea");
    if (!pane) {
        return cut << "no details pane";
    }
    const QRect shown(pane->viewport()->mapToGlobal(QPoint()), pane->viewport()->size());
    for (const char* part : { "labelColor", "trackColorLabel" }) {
        auto w = pane->findChild<QWidget*>(part);
        if (!w || !w->isVisible() || !shown.contains(onScreenRect(w))) {
            cut << QString("%1 %2 in the details' room %3")
                       .arg(part, w && w->isVisible() ? rectText(onScreenRect(w)) : QString("not shown"), rectText(shown));
        }
    }
    if (auto label = pane->findChild<QLabel*>("labelColor"); label && label->width() < label->minimumSizeHint().width()) {
        cut << QString("\"%1\" %2 px wide for %3 px of text")
                   .arg(label->text())
                   .arg(label->width())
                   .arg(label->minimumSizeHint().width());
    }
    return cut;
}


// Drags the separator beside the docked play panel, in the column above it
// or else below it, until its sliders are so high (within 2 px).
void dragPlayPanelTo(XTestInput& x, int sliders)
{
    const QRect own = playPanel()->geometry();
    QRect above;
    QRect below;
    for (QDockWidget* d : window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = d->geometry();
        if (d == playPanel() || !d->isVisible() || d->isFloating() || tabbedBehind(d) || g.right() < own.left()
            || own.right() < g.left()) {
            continue;
        }
        if (g.bottom() < own.top() && (above.isNull() || g.bottom() > above.bottom())) {
            above = g;
        } else if (g.top() > own.bottom() && (below.isNull() || g.top() < below.top())) {
            below = g;
        }
    }
    ASSERT_FALSE(above.isNull() && below.isNull()) << "the play panel has no dock above or below it";
    for (int attempt = 0; attempt < 4 && std::abs(sliderHeight() - sliders) > 2; ++attempt) {
        const QRect g = playPanel()->geometry();
        const int separator = above.isNull() ? (g.bottom() + 1 + below.top()) / 2 : (above.bottom() + 1 + g.top()) / 2;
        const QPoint from = window()->mapToGlobal(QPoint(g.center().x(), separator));
        const int grow = sliders - sliderHeight();
        const int before = sliderHeight();
        x.drag(from, from + QPoint(0, above.isNull() ? grow : -grow));
        waitFor([before]() { return sliderHeight() != before; }, 3000);
    }
}

// A fresh home: the mixer floated and its corner dragged until it is
// 472 x 676 px, where it shows its contents whole, and moved over the
// score; the timeline shown, the play panel docked beside it and its
// separator dragged until its sliders are 120 px high. All are left shown,
// the sizes kept for the restart.
TEST(DockScreenSession, MixerAndPlayPanelSizedBeforeQuitting)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        showDock(s, x, Qt::Key_F10, mixer, "mixer");
        s.step("mixer floated and sized");
        toggleFloating(x, mixer());
        std::printf("[mixer] floated at %s\n", qPrintable(rectText(mixer()->frameGeometry())));
        const QSize size(472, 676);
        const XTestInput server;
        // the corner dragged, and again where the window manager's answer left it short
        for (int attempt = 0; attempt < 3 && mixer()->frameGeometry().size() != size; ++attempt) {
            const QRect frame = mixer()->frameGeometry();
            const QPoint corner = frame.bottomRight() - QPoint(2, 2);
            x.drag(corner, corner + QPoint(size.width() - frame.width(), size.height() - frame.height()));
            waitFor([&server, size]() {
                return mixer()->frameGeometry().size() == size && server.serverSize(mixer()->winId()) == mixer()->size();
            }, 3000);
        }
        ASSERT_EQ(mixer()->frameGeometry().size(), size) << "the mixer is " << qPrintable(rectText(mixer()->frameGeometry()));
        // moved off the column of docks, over the score
        const QPoint place(329, 150);
        mixer()->move(place);
        ASSERT_TRUE(waitFor([place]() { return mixer()->frameGeometry().topLeft() == place; }, 10000))
            << "the mixer at " << qPrintable(rectText(mixer()->frameGeometry()));
        QStringList cut;
        EXPECT_TRUE(waitFor([&cut]() { return (cut = mixerCut()).isEmpty(); }, 3000)) << qPrintable(cut.join('\n'));
        expectNothingOver("mixer floated and sized");
        s.step("timeline shown");
        windowKey(x, Qt::Key_F12);
        ASSERT_TRUE(waitFor([]() { return window()->timelineDock()->isVisible(); }));
        expectNothingOver("timeline shown");
        showDock(s, x, Qt::Key_F11, playPanel, "play panel");
        s.step("play panel's separator dragged");
        std::printf("[play panel] sliders %d px when shown\n", sliderHeight());
        dragPlayPanelTo(x, 120);
        ASSERT_LE(std::abs(sliderHeight() - 120), 2) << "the sliders are " << sliderHeight() << " px high";
        expectNothingOver("play panel's separator dragged");

        cut = mixerCut();
        std::printf("[mixer] %s before the quit; cut: %s\n", qPrintable(rectText(mixer()->frameGeometry())),
                    qPrintable(cut.isEmpty() ? QString("nothing") : cut.join("; ")));
        std::printf("[play panel] sliders %d px before the quit\n", sliderHeight());
        std::fflush(stdout);
        QFile f(sizesFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << mixer()->frameGeometry().width() << ' ' << mixer()->frameGeometry().height() << ' '
                        << sliderHeight();
        f.close();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The restart: the floating mixer comes back at its size with its contents
// whole, the play panel docked beside the timeline with sliders as high as
// before.
TEST(DockScreenSession, MixerAndPlayPanelSizesAfterARestart)
{
    Session session([](Session& s) {
        QFile f(sizesFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QSize mixerBefore;
        int slidersBefore = 0;
        QTextStream(&f) >> mixerBefore.rwidth() >> mixerBefore.rheight() >> slidersBefore;
        ASSERT_GT(slidersBefore, 0);

        s.step("mixer after the restart");
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); })) << "the mixer is not shown";
        ASSERT_TRUE(mixer()->isFloating()) << "the mixer came back docked";
        const auto near = [](const QSize& a, const QSize& b) {
            return std::abs(a.width() - b.width()) <= 3 && std::abs(a.height() - b.height()) <= 3;
        };
        QStringList cut;
        EXPECT_TRUE(waitFor([&]() {
            cut = mixerCut();
            return cut.isEmpty() && near(mixer()->frameGeometry().size(), mixerBefore);
        }, 3000)) << "the mixer is " << qPrintable(rectText(mixer()->frameGeometry())) << ", " << mixerBefore.width()
                  << " x " << mixerBefore.height() << " before the restart:\n"
                  << qPrintable(cut.join('\n'));
        std::printf("[mixer] %s after the restart, %d x %d before; cut: %s\n",
                    qPrintable(rectText(mixer()->frameGeometry())), mixerBefore.width(), mixerBefore.height(),
                    qPrintable(cut.isEmpty() ? QString("nothing") : cut.join("; ")));
        expectNothingOver("mixer after the restart");

        s.step("play panel after the restart");
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); })) << "the play panel is not shown";
        ASSERT_FALSE(playPanel()->isFloating()) << "the play panel came back floating";
        EXPECT_TRUE(window()->timelineDock()->isVisible()) << "the timeline came back hidden";
        EXPECT_TRUE(waitFor([slidersBefore]() { return std::abs(sliderHeight() - slidersBefore) <= 3; }, 3000))
            << "the sliders are " << sliderHeight() << " px high, " << slidersBefore << " px before the restart";
        std::printf("[play panel] sliders %d px after the restart, %d px before\n", sliderHeight(), slidersBefore);
        std::fflush(stdout);
        expectNothingOver("play panel after the restart");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// ---------------------------------------------------------------------------
// The score's height beside the docks at the bottom
// ---------------------------------------------------------------------------

// The window made so large with its frame, as by dragging its corner.
void windowFrameTo(Session& s, const QSize& size)
{
    s.step(QString("window %1 x %2").arg(size.width()).arg(size.height()));
    const QSize decoration = window()->frameGeometry().size() - window()->size();
    window()->resize(size - decoration);
    EXPECT_TRUE(waitFor([size]() { return window()->frameGeometry().size() == size; }, 10000))
        << "the window is " << qPrintable(rectText(window()->frameGeometry())) << ", at least "
        << window()->minimumHeight() << " px high and its frame";
}

int leastHeight(const QWidget* w)
{
    return w->minimumSizeHint().expandedTo(w->minimumSize()).height();
}

// The height that shows a dock's content whole: its size hint, at least its least height.
int neededHeight(const QWidget* w)
{
    return std::max(w->sizeHint().height(), leastHeight(w));
}

// The window's docks as it lays them out now, with the heights their
// contents need, and the score's height.
QString layoutText()
{
    QString text = QString("window %1 x %2, score %3 px high")
                       .arg(window()->width())
                       .arg(window()->height())
                       .arg(view() ? view()->height() : 0);
    for (QDockWidget* d : window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (d->isVisible() && !tabbedBehind(d)) {
            text += QString("; %1 %2%3 (needs %4, least %5)")
                        .arg(d->objectName(), rectText(d->geometry()), d->isFloating() ? " floating" : "")
                        .arg(neededHeight(d))
                        .arg(leastHeight(d));
        }
    }
    return text;
}

// The bottom dock no higher than its content needs, and the score at least
// half the window's height where the dock is above its least height.
QString bottomDockWrong(const QDockWidget* dock, int needed)
{
    QStringList wrong;
    if (dock->height() > needed + 2) {
        wrong << QString("%1 is %2 px high for %3 px of content").arg(dock->objectName()).arg(dock->height()).arg(needed);
    }
    if (2 * view()->height() < window()->height() && dock->height() > leastHeight(dock)) {
        wrong << QString("the score keeps %1 of %2 px beside %3 of %4 px at least")
                     .arg(view()->height())
                     .arg(window()->height())
                     .arg(dock->height())
                     .arg(leastHeight(dock));
    }
    return wrong.join("; ");
}

QDockWidget* timelineDock()
{
    return window()->timelineDock();
}

// A window of 1500 x 900 with the play panel shown, then the timeline and
// the piano keyboard in turn with their keys: each opens at the height its
// contents need, shown again at the height it had, and the score keeps at
// least half the window's height. In a window 700 px high the timeline
// gives way down to its least height, and takes its height back in a
// window 900 px high again.
TEST(DockScreenSession, BottomDocksLeaveTheScoreHalfTheHeight)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        windowFrameTo(s, QSize(1500, 900));
        showDock(s, x, Qt::Key_F11, playPanel, "play panel");
        const struct {
            Qt::Key key;
            QDockWidget* (*dock)();
            const char* what;
        } docks[] = { { Qt::Key_F12, timelineDock, "timeline" }, { Qt::Key_P, pianoKeyboard, "piano keyboard" } };
        for (const auto& d : docks) {
            int first = 0;
            for (const char* time : { "shown", "shown again" }) {
                const QString what = QString("%1 %2").arg(d.what, time);
                s.step(what);
                windowKey(x, d.key);
                ASSERT_TRUE(waitFor([&d]() { return d.dock() && d.dock()->isVisible(); })) << qPrintable(what);
                QDockWidget* dock = d.dock();
                QString wrong;
                EXPECT_TRUE(waitFor([&]() { return (wrong = bottomDockWrong(dock, neededHeight(dock))).isEmpty(); }, 5000))
                    << qPrintable(what) << ": " << qPrintable(wrong) << "\n" << qPrintable(layoutText());
                if (first == 0) {
                    first = dock->height();
                } else {
                    EXPECT_EQ(dock->height(), first) << qPrintable(what);
                }
                std::printf("[bottom] %s: %d px of %d needed, %d least; score %d of %d px\n", qPrintable(what),
                            dock->height(), neededHeight(dock), leastHeight(dock), view()->height(), window()->height());
                std::fflush(stdout);
                expectNothingOver(what);
                s.shot(what, onScreen(window()));
                windowKey(x, d.key);
                ASSERT_TRUE(waitFor([dock]() { return !dock->isVisible(); })) << qPrintable(what);
            }
        }

        s.step("timeline in a lower window");
        windowKey(x, Qt::Key_F12);
        ASSERT_TRUE(waitFor([]() { return timelineDock()->isVisible(); }));
        ASSERT_TRUE(waitFor([]() { return bottomDockWrong(timelineDock(), neededHeight(timelineDock())).isEmpty(); }, 5000));
        const int before = timelineDock()->height();
        for (int height : { 700, 900 }) {
            windowFrameTo(s, QSize(1500, height));
            QString wrong;
            EXPECT_TRUE(waitFor([&]() {
                wrong = bottomDockWrong(timelineDock(), before);
                return wrong.isEmpty() && (height < 900 || timelineDock()->height() == before);
            }, 5000)) << height << " px: " << qPrintable(wrong) << "; the timeline " << timelineDock()->height()
                      << " px, " << before << " px before\n" << qPrintable(layoutText());
            std::printf("[bottom] window %d px high: timeline %d px, %d before, %d least; score %d of %d px\n", height,
                        timelineDock()->height(), before, leastHeight(timelineDock()), view()->height(),
                        window()->height());
            std::fflush(stdout);
            expectNothingOver(QString("timeline in a window %1 px high").arg(height));
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// ---------------------------------------------------------------------------
// The heights the docks of the inspector's column share
// ---------------------------------------------------------------------------

// The height of the inspector's rows it shows.
int inspectorShown()
{
    auto area = window()->inspector() ? window()->inspector()->findChild<QScrollArea*>() : nullptr;
    return area ? area->viewport()->height() : 0;
}

// The rows of the panel the inspector shows when nothing is selected, as a
// click on an empty place and Escape leave it.
int emptyPanelRows(XTestInput& x)
{
    view()->adjustCanvasPosition(measure(2), false);
    x.click(view()->mapToGlobal(emptyPlace(2)));
    focusView();
    x.key(Qt::Key_Escape);
    Cv::Inspector* inspector = window()->inspector();
    if (!waitFor([inspector]() { return score()->selection().isNone() && inspector->currentPanel(); })) {
        return 0;
    }
    return inspector->currentPanel()->sizeHint().height();
}

// The mixer shown beside the inspector before anything was selected, then
// the play panel: the inspector shows the rows of its panel for nothing
// selected whole (as a click on an empty place and Escape show it), the
// mixer its strips; the play panel floated and docked again with its title
// bar's button, and the mixer hidden: the inspector still shows them, and
// the play panel is no higher than it needs.
TEST(DockScreenSession, InspectorKeepsItsRowsBesideTheMixer)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible(); }));
        showDock(s, x, Qt::Key_F10, mixer, "mixer at the start");
        const int shownAtTheStart = inspectorShown();
        s.step("nothing selected");
        const int rows = emptyPanelRows(x);
        ASSERT_GT(rows, 0) << "no panel for nothing selected";
        EXPECT_GE(shownAtTheStart, rows) << "beside the mixer at the start the inspector shows " << shownAtTheStart
                                         << " px of its " << rows << " px of rows";
        std::printf("[inspector] mixer at the start: %d px of %d px of rows shown\n", shownAtTheStart, rows);
        const auto expectRows = [&s, rows](const QString& what) {
            EXPECT_TRUE(waitFor([rows]() { return inspectorShown() >= rows; }, 5000))
                << qPrintable(what) << ": the inspector shows " << inspectorShown() << " px of its " << rows
                << " px of rows\n" << qPrintable(layoutText());
            std::printf("[inspector] %s: %d px of %d px of rows shown; %s\n", qPrintable(what), inspectorShown(), rows,
                        qPrintable(layoutText()));
            std::fflush(stdout);
            expectOnTheScreen(s, what);
        };
        expectRows("mixer");
        showDock(s, x, Qt::Key_F11, playPanel, "mixer and play panel");
        expectRows("mixer and play panel");
        s.step("play panel floated");
        toggleFloating(x, playPanel());
        expectRows("play panel floated");
        s.step("play panel docked again");
        toggleFloating(x, playPanel());
        expectRows("play panel docked again");
        s.step("mixer hidden");
        windowKey(x, Qt::Key_F10);
        ASSERT_TRUE(waitFor([]() { return !mixer()->isVisible(); }));
        expectRows("mixer hidden");
        EXPECT_TRUE(waitFor([]() { return playPanel()->height() <= neededHeight(playPanel()) + 2; }, 5000))
            << "the play panel is " << playPanel()->height() << " px high for " << neededHeight(playPanel())
            << " px of content, its sliders " << sliderHeight() << " px\n" << qPrintable(layoutText());
        std::printf("[play panel] %d px high for %d px of content, sliders %d px\n", playPanel()->height(),
                    neededHeight(playPanel()), sliderHeight());
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The first strip's button of the object name.
QAbstractButton* stripButton(const char* name)
{
    const auto strips = mixer() ? mixer()->findChildren<Cv::MixerTrackPart*>() : QList<Cv::MixerTrackPart*>();
    return strips.isEmpty() ? nullptr : strips.first()->findChild<QAbstractButton*>(name);
}

QPoint onScreenCenter(const QWidget* w)
{
    return w->mapToGlobal(w->rect().center());
}

// The mixer beside the inspector, and the selection changed with clicks on
// the score: a note, a bar, nothing, a note of another bar, a bar again.
// The first strip's Mute button stays where it was, and a click where it
// stood before mutes the strip.
TEST(DockScreenSession, MixerStripsStayWhileTheSelectionChanges)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        showDock(s, x, Qt::Key_F10, mixer, "mixer");
        ASSERT_NE(stripButton("muteBn"), nullptr);
        const QPoint mute = onScreenCenter(stripButton("muteBn"));
        const struct {
            const char* what;
            std::function<QPoint()> place;
        } clicks[] = {
            { "a note", []() { return onView(chord(2, 0)->upNote()); } },
            { "a bar", []() { return emptyPlace(3); } },
            { "nothing", []() { return QPoint(); } },
            { "a note of another bar", []() { return onView(chord(5, 1)->upNote()); } },
            { "a bar again", []() { return emptyPlace(4); } },
        };
        QStringList places { QString::number(mute.y()) };
        for (const auto& c : clicks) {
            s.step(QString("%1 selected").arg(c.what));
            Cv::InspectorBase* before = window()->inspector()->currentPanel();
            const QPoint at = c.place();
            if (at.isNull()) {
                focusView();
                x.key(Qt::Key_Escape);
            } else {
                x.click(view()->mapToGlobal(at));
            }
            settleFocus();
            EXPECT_TRUE(waitFor([before]() { return window()->inspector()->currentPanel() != before; }, 5000))
                << c.what << ": the inspector's panel did not change";
            EXPECT_TRUE(waitFor([mute]() { return onScreenCenter(stripButton("muteBn")) == mute; }, 3000))
                << c.what << ": Mute at " << onScreenCenter(stripButton("muteBn")).y() << ", " << mute.y() << " before\n"
                << qPrintable(layoutText());
            places << QString::number(onScreenCenter(stripButton("muteBn")).y());
        }
        std::printf("[mixer] Mute at y = %s\n", qPrintable(places.join(", ")));
        std::fflush(stdout);
        s.step("a click where Mute stood");
        x.click(mute);
        EXPECT_TRUE(waitFor([]() { return stripButton("muteBn")->isChecked(); }, 3000)) << "the strip is not muted";
        EXPECT_FALSE(stripButton("soloBn")->isChecked()) << "the click went to Solo";
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// ---------------------------------------------------------------------------
// Where a floating play panel comes back
// ---------------------------------------------------------------------------

QString floatingPlaceFile()
{
    return qEnvironmentVariable("HOME") + "/floating-play-panel.txt";
}

// A point on the title bar of the floating dock.
QPoint titleOf(const QDockWidget* d)
{
    const QRect frame = d->frameGeometry();
    return QPoint(frame.left() + 60, frame.top() + 8);
}

// The title dragged so that the dock's frame stands at the place.
void dragTitleTo(XTestInput& x, QDockWidget* d, const QPoint& place)
{
    const QPoint from = titleOf(d);
    x.drag(from, from + place - d->frameGeometry().topLeft());
    waitFor([d, place]() { return d->isFloating() && d->frameGeometry().topLeft() == place; }, 5000);
}

QRect menuBarOnScreen()
{
    const QMenuBar* bar = window()->menuBar();
    return QRect(bar->mapToGlobal(QPoint()), bar->size());
}

// What is wrong with where the floating play panel stands: over the
// window's menu bar, off the screen, or, given a place, elsewhere.
QString floatingPlaceWrong(const QPoint& place = QPoint(-1, -1))
{
    QStringList wrong;
    const QRect frame = playPanel()->frameGeometry();
    if (!playPanel()->isFloating() || !playPanel()->isVisible()) {
        wrong << "the play panel is not floating";
    }
    if (frame.intersects(menuBarOnScreen())) {
        wrong << QString("over the menu bar %1").arg(rectText(menuBarOnScreen()));
    }
    if (!room().contains(frame)) {
        wrong << QString("off the screen %1").arg(rectText(room()));
    }
    if (place != QPoint(-1, -1) && frame.topLeft() != place) {
        wrong << QString("not at %1, %2").arg(place.x()).arg(place.y());
    }
    return wrong.isEmpty() ? QString() : rectText(frame) + ": " + wrong.join(", ");
}

void expectFloatingPlace(const QString& what, const QPoint& place = QPoint(-1, -1))
{
    QString wrong;
    EXPECT_TRUE(waitFor([&wrong, place]() { return (wrong = floatingPlaceWrong(place)).isEmpty(); }, 5000))
        << qPrintable(what) << ": " << qPrintable(wrong);
    std::printf("[floating] %s: play panel at %s\n", qPrintable(what), qPrintable(rectText(playPanel()->frameGeometry())));
    std::fflush(stdout);
}

// The play panel floated with its title bar's button, docked again with
// it and floated again, dragged by its title over the score, then dragged
// away and back as far; the window system then moves it to the screen's
// corner without the user's hand: it goes back where the user left it,
// which is kept for the restart.
TEST(DockScreenSession, FloatingPlayPanelPlacedBeforeQuitting)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(room().size(), QSize(1600, 1000)) << "the screen is " << qPrintable(rectText(room()));
        showDock(s, x, Qt::Key_F11, playPanel, "play panel");
        for (const char* what : { "floated", "docked again", "floated again" }) {
            s.step(QString("play panel %1").arg(what));
            toggleFloating(x, playPanel());
        }
        expectFloatingPlace("floated again");
        s.step("dragged over the score");
        const QPoint place(560, 380);
        dragTitleTo(x, playPanel(), place);
        expectFloatingPlace("dragged over the score", place);
        s.step("dragged away and back");
        dragTitleTo(x, playPanel(), place + QPoint(40, 0));
        dragTitleTo(x, playPanel(), place);
        expectFloatingPlace("dragged away and back", place);
        s.step("moved to the corner by the window system");
        x.moveWindow(playPanel()->winId(), QPoint(0, 0));
        expectFloatingPlace("moved to the corner by the window system", place);
        QFile f(floatingPlaceFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << place.x() << ' ' << place.y();
        f.close();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The restart: the play panel floats where the user left it, and there
// again once docked and floated with its button. It is then dragged over
// the window's menu bar and left there for the next start.
TEST(DockScreenSession, FloatingPlayPanelWhereItWasAfterARestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        QFile f(floatingPlaceFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        QPoint place;
        QTextStream(&f) >> place.rx() >> place.ry();
        s.step("play panel after the restart");
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); })) << "the play panel is not shown";
        expectFloatingPlace("play panel after the restart", place);
        for (const char* what : { "docked", "floated" }) {
            s.step(QString("play panel %1 with its button").arg(what));
            toggleFloating(x, playPanel());
        }
        expectFloatingPlace("docked and floated again", place);
        s.step("dragged over the menu bar");
        const QPoint title = titleOf(playPanel());
        x.drag(title, QPoint(title.x(), menuBarOnScreen().center().y()));
        waitFor([]() { return playPanel()->frameGeometry().top() < menuBarOnScreen().bottom(); }, 3000);
        std::printf("[floating] dragged over the menu bar: play panel at %s, the menu bar %s\n",
                    qPrintable(rectText(playPanel()->frameGeometry())), qPrintable(rectText(menuBarOnScreen())));
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The start after: the play panel floats clear of the menu bar, on the screen.
TEST(DockScreenSession, FloatingPlayPanelClearOfTheMenuBarAfterARestart)
{
    Session session([](Session& s) {
        s.step("play panel after the restart");
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); })) << "the play panel is not shown";
        expectFloatingPlace("play panel after the restart");
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_dockscreensession
