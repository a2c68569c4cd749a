// The docks and floating windows of a band score as a musician opens them
// on the first start: the palettes, the mixer docked and floating, the
// piano keyboard with the timeline beside it, the navigator, the mixer
// docked again beside the timeline, shown again and reopened. Each opens at
// a size that shows what it holds, inside the window and the screen, and
// the timeline follows a jump made in the navigator. A second start
// without a stored window layout shows the palette names whole.
// Run by the application tests (AppInstanceSessionDocks).

#include <cstdlib>
#include <functional>

#include <QAbstractButton>
#include <QDockWidget>
#include <QFile>
#include <QGraphicsPathItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QMenu>
#include <QPainter>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTest>

#include "appglobals.h"
#include "bandscores.h"
#include "scoreview/longscore.h"
#include "cantovia.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "palette/palettewidget.h"
#include "playback/mixer.h"
#include "playback/mixertrackpart.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/pianoroll.h"
#include "playback/pianotools.h"
#include "playback/playpanel.h"
#include "playback/synthcontrol.h"
#include "scoreview/scoreview.h"
#include "session.h"
#include "sessionsteps.h"
#include "xtestinput.h"
#include "text/tempotext.h"
#include "timeline/navigator.h"
#include "timeline/tdockwidget.h"
#include "timeline/timeline.h"
#include "timeline/trowlabels.h"

namespace tst_dockssession {

using namespace CvTest;

QString rectText(const QRect& r)
{
    return QString("(%1,%2 %3x%4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect onScreenRect(QWidget* w)
{
    return w->isWindow() ? w->frameGeometry() : QRect(w->mapToGlobal(QPoint()), w->size());
}

QRect screenRoom()
{
    return QGuiApplication::primaryScreen()->availableGeometry();
}

// The palette names the dock shows, with their text widths and the widths
// they are given, and the dock's width.
struct PaletteNames {
    int names = 0;
    QStringList cut;
};

PaletteNames paletteNames()
{
    PaletteNames found;
    QQuickItem* tree = paletteItem("paletteTree");
    if (!tree) {
        return found;
    }
    const double dockWidth = window()->paletteWidget()->width();
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
        if (i->objectName().startsWith("paletteName:") && i->isVisible()) {
            ++found.names;
            const double right = i->mapToScene(QPointF(i->width(), 0)).x();
            if (i->implicitWidth() > i->width() || i->property("truncated").toBool() || right > dockWidth) {
                found.cut << QString("%1: text %2 px in %3 px, right edge %4 of %5")
                                 .arg(i->objectName().mid(12))
                                 .arg(i->implicitWidth())
                                 .arg(i->width())
                                 .arg(right)
                                 .arg(dockWidth);
            }
        }
        for (QQuickItem* c : i->childItems()) {
            walk(c);
        }
    };
    walk(tree->window()->contentItem());
    return found;
}

void namesFit(Session& s)
{
    ASSERT_TRUE(waitFor([]() { return window()->paletteWidget() && window()->paletteWidget()->isVisible(); }));
    ASSERT_TRUE(waitFor([]() { return paletteNames().names > 10; })) << "no palette names";
    // the layout settles once the window is up
    PaletteNames names;
    EXPECT_TRUE(waitFor([&names]() { return (names = paletteNames()).cut.isEmpty(); }))
        << qPrintable(names.cut.join('\n'));
    s.shot("palettes", onScreen(window()));
}

// The rows' height the strips need against what the mixer's scroll area shows.
QStringList stripsCut(Cv::Mixer* mixer)
{
    QStringList cut;
    auto area = mixer->findChild<QScrollArea*>("tracks_scrollArea");
    if (!area) {
        return { "no strip area" };
    }
    const QRect shown(area->viewport()->mapToGlobal(QPoint()), area->viewport()->size());
    const auto strips = mixer->findChildren<Cv::MixerTrackPart*>();
    if (strips.isEmpty()) {
        return { "no strips" };
    }
    for (Cv::MixerTrackPart* strip : strips) {
        const QRect r = onScreenRect(strip);
        if (!shown.contains(QRect(shown.left(), r.top(), 1, r.height())) || r.height() < strip->minimumSizeHint().height()) {
            cut << QString("strip %1 in rows %2").arg(rectText(r), rectText(shown));
        }
    }
    return cut;
}

void mixerDocked(Session& s)
{
    s.step("mixer docked");
    focusView();
    press("toggle-mixer");
    Cv::Mixer* mixer = window()->mixer();
    ASSERT_NE(mixer, nullptr);
    ASSERT_TRUE(waitFor([mixer]() { return mixer->isVisible(); }));
    EXPECT_FALSE(mixer->isFloating());
    QStringList cut;
    EXPECT_TRUE(waitFor([&]() { return (cut = stripsCut(mixer)).isEmpty(); })) << qPrintable(cut.join('\n'));
    const QRect inWindow(window()->mapToGlobal(QPoint()), window()->size());
    EXPECT_TRUE(inWindow.contains(onScreenRect(mixer)))
        << qPrintable(rectText(onScreenRect(mixer)) + " outside the window " + rectText(inWindow));
    s.shot("mixer-docked", onScreen(window()));
}

// The mixer docked again keeps its strips whole beside the timeline, when
// the timeline is shown again (F12) and when the mixer is closed and opened
// again.
void mixerBesideTheTimeline(Session& s)
{
    s.step("mixer docked again, beside the timeline");
    Cv::TDockWidget* timeline = window()->timelineDock();
    ASSERT_TRUE(timeline->isVisible());
    focusView();
    press("toggle-mixer");
    Cv::Mixer* mixer = window()->mixer();
    ASSERT_TRUE(waitFor([mixer]() { return mixer->isVisible(); }));
    ASSERT_TRUE(mixer->isFloating());
    clickButton(mixer->findChild<QAbstractButton*>("qt_dockwidget_floatbutton"));
    ASSERT_TRUE(waitFor([mixer]() { return !mixer->isFloating() && mixer->isVisible(); }));
    QStringList cut;
    EXPECT_TRUE(waitFor([&]() { return (cut = stripsCut(mixer)).isEmpty(); })) << qPrintable(cut.join('\n'));

    s.step("the timeline hidden and shown again (F12)");
    for (bool shown : { false, true }) {
        focusView();
        press("toggle-timeline");
        ASSERT_TRUE(waitFor([timeline, shown]() { return timeline->isVisible() == shown; }));
        EXPECT_TRUE(waitFor([&]() { return (cut = stripsCut(mixer)).isEmpty(); }))
            << (shown ? "shown: " : "hidden: ") << qPrintable(cut.join('\n'));
    }
    s.shot("mixer-timeline", onScreen(window()));

    s.step("mixer docked, closed and opened again");
    focusView();
    press("toggle-mixer");
    ASSERT_TRUE(waitFor([mixer]() { return !mixer->isVisible(); }));
    focusView();
    press("toggle-mixer");
    ASSERT_TRUE(waitFor([mixer]() { return mixer->isVisible(); }));
    EXPECT_FALSE(mixer->isFloating());
    EXPECT_TRUE(waitFor([&]() { return (cut = stripsCut(mixer)).isEmpty(); })) << qPrintable(cut.join('\n'));
    const QRect inWindow(window()->mapToGlobal(QPoint()), window()->size());
    EXPECT_TRUE(inWindow.contains(onScreenRect(mixer)))
        << qPrintable(rectText(onScreenRect(mixer)) + " outside the window " + rectText(inWindow));
    EXPECT_TRUE(waitFor([]() { return screenRoom().contains(window()->frameGeometry()); }))
        << "the window on the screen: " << qPrintable(rectText(window()->frameGeometry()));
    s.shot("mixer-reopened", onScreen(window()));
}

void mixerFloating(Session& s)
{
    s.step("mixer floating, reopened");
    Cv::Mixer* mixer = window()->mixer();
    auto floatButton = mixer->findChild<QAbstractButton*>("qt_dockwidget_floatbutton");
    ASSERT_NE(floatButton, nullptr);
    clickButton(floatButton);
    ASSERT_TRUE(waitFor([mixer]() { return mixer->isFloating() && mixer->isVisible(); }));
    QStringList cut;
    EXPECT_TRUE(waitFor([&]() { return (cut = stripsCut(mixer)).isEmpty(); })) << qPrintable(cut.join('\n'));
    // stretched over the screen's height, then closed
    const QRect room = screenRoom();
    const QRect frame = mixer->frameGeometry();
    mixer->setGeometry(mixer->x(), room.top() + mixer->y() - frame.y(), mixer->width(),
                       room.height() - (frame.height() - mixer->height()));
    ASSERT_TRUE(waitFor([mixer, room]() { return mixer->frameGeometry().height() == room.height(); }));
    auto closeButton = mixer->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
    ASSERT_NE(closeButton, nullptr);
    clickButton(closeButton);
    ASSERT_TRUE(waitFor([mixer]() { return !mixer->isVisible(); }));
    EXPECT_FALSE(Cv::getAction("toggle-mixer")->isChecked());

    focusView();
    press("toggle-mixer");
    ASSERT_TRUE(waitFor([mixer]() { return mixer->isVisible(); }));
    EXPECT_TRUE(mixer->isFloating());
    EXPECT_TRUE(waitFor([mixer, room]() { return room.contains(mixer->frameGeometry()); }))
        << qPrintable(rectText(mixer->frameGeometry()) + " on the screen " + rectText(room));
    EXPECT_TRUE(waitFor([&]() { return (cut = stripsCut(mixer)).isEmpty(); })) << qPrintable(cut.join('\n'));
    // as high as the screen: room for the details whole too
    auto details = mixer->findChild<QScrollArea*>("detailsScrollArea");
    ASSERT_NE(details, nullptr);
    EXPECT_GE(details->viewport()->height(), details->widget()->sizeHint().height());
    s.shot("mixer-floating", onScreen(mixer));
    clickButton(mixer->findChild<QAbstractButton*>("qt_dockwidget_closebutton"));
    ASSERT_TRUE(waitFor([mixer]() { return !mixer->isVisible(); }));
}

// Where a text item's ink lies, in its own coordinates: drawn alone.
QRectF inkOf(const QGraphicsTextItem* item)
{
    QGraphicsScene scene;
    auto copy = new QGraphicsTextItem(item->toPlainText());
    copy->setFont(item->font());
    copy->setDefaultTextColor(Qt::black);
    scene.addItem(copy);
    const QRectF r = copy->boundingRect();
    QImage image(r.size().toSize() + QSize(1, 1), QImage::Format_ARGB32);
    image.fill(Qt::white);
    QPainter p(&image);
    scene.render(&p, QRectF(QPointF(), image.size()), r);
    p.end();
    int top = image.height();
    int bottom = -1;
    int left = image.width();
    int right = -1;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qGray(image.pixel(x, y)) < 160) {
                top = std::min(top, y);
                bottom = std::max(bottom, y);
                left = std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (bottom < 0) {
        return QRectF();
    }
    return QRectF(left, top, right - left + 1, bottom - top + 1).translated(r.topLeft());
}

// What the timeline lacks of its labels, rows and bars.
QStringList timelineCut(Cv::Timeline* t, int minBars)
{
    QStringList cut;
    std::vector<std::pair<QString, bool>> labels = t->getLabels();
    QStringList shown;
    for (QGraphicsItem* i : t->labelColumn()->scene()->items()) {
        if (auto text = dynamic_cast<QGraphicsTextItem*>(i)) {
            shown << text->toPlainText();
        }
    }
    for (const auto& l : labels) {
        if (!shown.contains(l.first)) {
            cut << QString("label \"%1\" not shown whole in a column of %2 px").arg(l.first).arg(t->labelColumn()->width());
        }
    }
    const int rows = int(labels.size());
    const int rowsHeight = rows * t->getGridHeight() + 3;
    if (t->viewport()->height() < rowsHeight) {
        cut << QString("%1 px for %2 rows of %3 px").arg(t->viewport()->height()).arg(rows).arg(t->getGridHeight());
    }
    const int bars = t->viewport()->width() / t->getGridWidth();
    if (bars < minBars) {
        cut << QString("%1 bars in %2 px").arg(bars).arg(t->viewport()->width());
    }
    return cut;
}

void timelineBesideThePiano(Session& s)
{
    s.step("piano keyboard, then the timeline");
    focusView();
    press("toggle-piano");
    Cv::PianoTools* piano = window()->pianoTools();
    ASSERT_NE(piano, nullptr);
    ASSERT_TRUE(waitFor([piano]() { return piano->isVisible(); }));
    Cv::Timeline* t = showTimeline();
    ASSERT_NE(t, nullptr) << "the timeline did not show";
    Cv::TDockWidget* dock = window()->timelineDock();
    EXPECT_FALSE(dock->isFloating());
    QStringList cut;
    EXPECT_TRUE(waitFor([&]() { return (cut = timelineCut(t, 12)).isEmpty(); })) << qPrintable(cut.join('\n'));
    // the keyboard keeps its keys
    EXPECT_GE(piano->width(), piano->sizeHint().width());
    const QRect inWindow(window()->mapToGlobal(QPoint()), window()->size());
    EXPECT_TRUE(inWindow.contains(onScreenRect(dock))) << qPrintable(rectText(onScreenRect(dock)));
    EXPECT_TRUE(screenRoom().contains(onScreenRect(dock))) << qPrintable(rectText(onScreenRect(dock)));
    s.shot("timeline", onScreen(window()));

    s.step("tempo text in the timeline");
    const QGraphicsTextItem* tempo = nullptr;
    for (const auto& item : t->metaBand()) {
        auto text = dynamic_cast<QGraphicsTextItem*>(item.first);
        Cv::Element* e = text ? Cv::Timeline::itemElement(text) : nullptr;
        if (e && e->type() == Cv::ElementType::TEMPO) {
            tempo = text;
        }
    }
    ASSERT_NE(tempo, nullptr) << "no tempo in the timeline";
    auto box = qgraphicsitem_cast<QGraphicsRectItem*>(Cv::Timeline::itemPartner(tempo));
    ASSERT_NE(box, nullptr);
    const QRectF ink = inkOf(tempo).translated(tempo->pos());
    const QRectF row = box->rect();
    EXPECT_FALSE(ink.isEmpty());
    EXPECT_GE(ink.top(), row.top()) << "ink from " << ink.top() << " to " << ink.bottom() << " in the row from "
                                    << row.top() << " to " << row.bottom();
    EXPECT_LE(ink.bottom(), row.bottom()) << "ink from " << ink.top() << " to " << ink.bottom()
                                          << " in the row from " << row.top() << " to " << row.bottom();
    EXPECT_EQ(tempo->toPlainText(), static_cast<Cv::TextBase*>(Cv::Timeline::itemElement(tempo))->plainText());
}

// The first and last measure (from 0) whose box the score view shows.
std::pair<int, int> measuresShown()
{
    const QRectF canvas = view()->canvasMatrix().inverted().mapRect(QRectF(view()->rect()));
    int first = -1;
    int last = -1;
    int i = 0;
    for (Cv::Measure* m = score()->firstMeasure(); m; m = m->nextMeasure(), ++i) {
        if (m->canvasBoundingRect().intersects(canvas)) {
            if (first < 0) {
                first = i;
            }
            last = i;
        }
    }
    return { first, last };
}

void navigatorJump(Session& s)
{
    s.step("navigator");
    focusView();
    press("toggle-navigator");
    auto nav = qobject_cast<Cv::Navigator*>(window()->navigator());
    ASSERT_NE(nav, nullptr);
    ASSERT_TRUE(waitFor([nav]() { return nav->isVisible(); }));
    // pages tall enough to read their systems
    EXPECT_TRUE(waitFor([nav]() { return nav->height() >= 120; }))
        << "pages " << nav->height() << " px high in a window of " << window()->height() << " px";
    s.shot("navigator", onScreen(window()));

    s.step("a jump in the navigator");
    Cv::Timeline* t = window()->timeline();
    const std::pair<int, int> before = measuresShown();
    ASSERT_GE(before.first, 0);
    // near the right end of what the strip shows
    const QRect strip = nav->visibleRegion().boundingRect();
    const QPoint far(strip.right() - 10, strip.center().y());
    ASSERT_TRUE(strip.contains(far)) << qPrintable(rectText(strip));
    QTest::mouseClick(nav, Qt::LeftButton, Qt::NoModifier, far);
    ASSERT_TRUE(waitFor([before]() { return measuresShown().first > before.second; }))
        << "the view did not move past measure " << before.second + 1;
    const std::pair<int, int> after = measuresShown();
    const int w = t->getGridWidth();
    auto outline = [t]() { return t->visibleOutline() ? t->visibleOutline()->boundingRect() : QRectF(); };
    // the outline's pen lies on the cells' edges
    EXPECT_TRUE(waitFor([&]() {
        const QRectF r = outline();
        return std::abs(r.left() - after.first * w) <= 1.0 && std::abs(r.right() - (after.second + 1) * w) <= 1.0;
    })) << "the view shows measures " << after.first + 1 << " to " << after.second + 1 << ", the timeline marks "
        << outline().left() / w + 1 << " to " << outline().right() / w;
    s.shot("navigator-jump", onScreen(window()));
}

QString bandWithTempo()
{
    return bandScoreXml(3, 120, false, [](int staff, int measure) {
        return staff == 0 && measure == 0 ? QString("<Tempo><tempo>2</tempo><followText>1</followText>"
                                                    "<text><sym>metNoteQuarterUp</sym> = 120</text></Tempo>")
                                          : QString();
    });
}

TEST(DocksSession, OpenAtTheSizeOfTheirContent)
{
    const QString band = qEnvironmentVariable("HOME") + "/band.cvcx";
    ASSERT_TRUE(writeText(band, bandWithTempo()));

    Session session([](Session& s) {
        s.step("palettes on the first start");
        ASSERT_TRUE(Cv::canzoFirstStart);
        ASSERT_NE(score(), nullptr);
        ASSERT_TRUE(waitFor([]() { return window()->paletteWidget() && window()->paletteWidget()->isVisible(); }));
        EXPECT_TRUE(waitFor([]() { return window()->paletteWidget()->width() == int(200 * Cv::guiScaling); }))
            << window()->paletteWidget()->width() << " px";
        namesFit(s);

        mixerDocked(s);
        mixerFloating(s);
        timelineBesideThePiano(s);
        navigatorJump(s);
        mixerBesideTheTimeline(s);

        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// A window of the program that floats over the main window, opened and
// closed as a user does.
struct FloatingWindow {
    const char* name;
    std::function<QWidget*()> open;
    std::function<void(QWidget*)> close;
};

QWidget* fromStaffMenu(const QString& entry, const std::function<QWidget*()>& editor)
{
    focusView();
    rightClick(emptyPlace(2, 0), [&entry](QMenu* m) { chooseFromMenu(m, entry); });
    return editor();
}

// A dock shown by its command and floated with its title bar's button.
QWidget* floatingDock(const char* toggle, const std::function<QDockWidget*()>& dock)
{
    focusView();
    press(toggle);
    QDockWidget* d = dock();
    if (!d || !waitFor([d]() { return d->isVisible(); })) {
        return nullptr;
    }
    if (!d->isFloating()) {
        clickButton(d->findChild<QAbstractButton*>("qt_dockwidget_floatbutton"));
        waitFor([d]() { return d->isFloating() && d->isVisible(); });
    }
    return d;
}

void closeDock(QWidget* w)
{
    clickButton(w->findChild<QAbstractButton*>("qt_dockwidget_closebutton"));
}

std::vector<FloatingWindow> floatingWindows()
{
    const auto closeWindow = [](QWidget* w) { w->close(); };
    return {
        { "piano roll",
          []() { return fromStaffMenu("Piano Roll Editor…", []() -> QWidget* { return window()->pianorollEditor(); }); },
          closeWindow },
        { "drum roll",
          []() { return fromStaffMenu("Drum Roll Editor…", []() -> QWidget* { return window()->drumrollEditor(); }); },
          closeWindow },
        { "synthesizer",
          []() -> QWidget* {
              focusView();
              press("synth-control");
              return window()->synthControl();
          },
          closeWindow },
        { "mixer", []() { return floatingDock("toggle-mixer", []() -> QDockWidget* { return window()->mixer(); }); },
          closeDock },
        { "play panel",
          []() { return floatingDock("toggle-playpanel", []() -> QDockWidget* { return window()->playPanel(); }); },
          closeDock },
    };
}

// Opens the window; whether its frame lies on the screen, and the frame.
QRect openOnScreen(const FloatingWindow& f, QWidget** opened)
{
    QWidget* w = f.open();
    *opened = w;
    EXPECT_NE(w, nullptr) << f.name << " did not open";
    if (!w || !waitFor([w]() { return w->isVisible(); })) {
        ADD_FAILURE() << f.name << " is not shown";
        return QRect();
    }
    const QRect room = screenRoom();
    EXPECT_TRUE(waitFor([w, room]() { return room.contains(w->frameGeometry()); }))
        << f.name << " at " << qPrintable(rectText(w->frameGeometry())) << " on the screen "
        << qPrintable(rectText(room));
    return w->frameGeometry();
}

// Stretches the window past the screen's bottom and beyond its height, as
// a user drags its lower edge down: its frame the screen's height and a
// tenth more, from 200 px above the screen's bottom.
void stretch(QWidget* w)
{
    const QRect room = screenRoom();
    const QRect frame = w->frameGeometry();
    const int decoration = frame.height() - w->height();
    const QSize size(w->width(), room.height() + room.height() / 10 - decoration);
    w->setGeometry(w->x(), room.bottom() - 200 + (w->y() - frame.y()), size.width(), size.height());
    // the window manager's answer, which may come after the window was
    // closed and open it again at this size, is awaited on the server
    const XTestInput server;
    EXPECT_TRUE(waitFor([w, &server, room]() {
        return server.serverSize(w->winId()) == w->size() && w->frameGeometry().bottom() > room.bottom();
    })) << "asked for " << size.width() << " x " << size.height() << ", the window is " << w->width() << " x "
        << w->height() << " and " << server.serverSize(w->winId()).width() << " x "
        << server.serverSize(w->winId()).height() << " on the server";
}

// The windows opened, stretched past the screen and closed open again on
// the screen: at their stretched width, as high as the screen lets them be.
void windowsStretchedAndReopened(Session& s)
{
    const QRect room = screenRoom();
    for (const FloatingWindow& f : floatingWindows()) {
        s.step(QString("%1: opened, stretched, reopened").arg(f.name));
        QWidget* w = nullptr;
        openOnScreen(f, &w);
        if (!w) {
            continue;
        }
        stretch(w);
        // what the window manager's frame adds (nothing for the docks, which
        // draw their own), once its frame has followed the stretch: until
        // then the frame Qt reports may be the old one, smaller than the
        // window; a window shown again may be reported without it for a
        // while, so its client area is compared; a window framed by the
        // window manager has its decoration once it is reparented
        const bool framed = !(w->windowFlags() & Qt::FramelessWindowHint);
        QSize decoration;
        EXPECT_TRUE(waitFor([w, framed, &decoration]() {
            decoration = w->frameGeometry().size() - w->geometry().size();
            return w->frameGeometry().contains(w->geometry()) && (!framed || decoration.height() > 0);
        })) << f.name << ": the frame " << qPrintable(rectText(w->frameGeometry())) << " around "
            << qPrintable(rectText(w->geometry()));
        const int width = w->frameGeometry().width();
        EXPECT_GT(w->frameGeometry().bottom(), room.bottom()) << f.name << " was not stretched";
        f.close(w);
        EXPECT_TRUE(waitFor([w]() { return !w->isVisible(); })) << f.name << " did not close";
        openOnScreen(f, &w);
        // the window manager places and sizes the frame in steps of its own
        const int height = std::max(room.height(), w->minimumHeight());
        const QSize client(width - decoration.width(), height - decoration.height());
        waitFor([w, client]() { return w->geometry().size() == client; });
        EXPECT_EQ(w->geometry().width(), client.width()) << f.name << " (its frame " << width << " wide)";
        EXPECT_EQ(w->geometry().height(), client.height()) << f.name << " (its frame " << height << " high)";
        s.shot(QString("stretched-%1").arg(f.name), onScreen(window()));
        f.close(w);
        EXPECT_TRUE(waitFor([w]() { return !w->isVisible(); })) << f.name << " did not close";
    }
    // the program ends with them stretched: what it stores reaches past the screen
    for (const FloatingWindow& f : floatingWindows()) {
        QWidget* w = f.open();
        ASSERT_NE(w, nullptr) << f.name;
        ASSERT_TRUE(waitFor([w]() { return w->isVisible(); })) << f.name;
        stretch(w);
        f.close(w);
        ASSERT_TRUE(waitFor([w]() { return !w->isVisible(); })) << f.name;
    }
}

QString drumScore()
{
    CvTest::LongScore spec;
    spec.drums = true;
    spec.measures = 16;
    return CvTest::longScoreXml(spec);
}

TEST(DocksSession, FloatingWindowsStretchedAndReopened)
{
    const QString drums = qEnvironmentVariable("HOME") + "/drums.cvcx";
    ASSERT_TRUE(writeText(drums, drumScore()));

    Session session([](Session& s) {
        ASSERT_NE(score(), nullptr);
        windowsStretchedAndReopened(s);
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ drums }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The next start: each window opens on the screen from what was stored.
TEST(DocksSession, FloatingWindowsAfterARestart)
{
    const QString drums = qEnvironmentVariable("HOME") + "/drums.cvcx";
    ASSERT_TRUE(QFile::exists(drums));

    Session session([drums](Session& s) {
        if (!score()) {
            window()->openScore(drums);
        }
        ASSERT_NE(score(), nullptr);
        for (const FloatingWindow& f : floatingWindows()) {
            s.step(QString("%1: opened after the restart").arg(f.name));
            QWidget* w = nullptr;
            const QRect frame = openOnScreen(f, &w);
            EXPECT_LE(frame.height(), screenRoom().height()) << f.name;
            if (w) {
                f.close(w);
            }
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ drums }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// Two scores and View > Documents Side by Side for the first time: the
// rows share the window's room in halves, beside each other and, turned,
// one over the other.
TEST(DocksSession, SideBySideInHalves)
{
    const QString one = qEnvironmentVariable("HOME") + "/One.cvcx";
    const QString two = qEnvironmentVariable("HOME") + "/Two.cvcx";
    ASSERT_TRUE(writeText(one, bandScoreXml(1, 8, false)));
    ASSERT_TRUE(writeText(two, bandScoreXml(2, 8, false)));
    Session session([](Session& s) {
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() >= 2; }, 10000))
            << window()->scores().size() << " scores open";
        const struct {
            const char* action;
            bool across;
        } splits[] = { { "split-h", true }, { "split-v", false } };
        for (const auto& split : splits) {
            s.step(QString("%1 chosen").arg(split.action));
            press(split.action);
            ASSERT_TRUE(waitFor([]() { return window()->scoreTab2() && window()->scoreTab2()->isVisible(); }));
            QWidget* a = window()->scoreTab1();
            QWidget* b = window()->scoreTab2();
            const auto extent = [&split](QWidget* w) { return split.across ? w->width() : w->height(); };
            // the rows once the window has laid them out beside each other
            const auto laidOut = [&]() {
                return split.across ? a->y() == b->y() && a->x() < b->x() : a->x() == b->x() && a->y() < b->y();
            };
            EXPECT_TRUE(waitFor([&]() { return laidOut() && std::abs(extent(a) - extent(b)) <= 1; }, 3000))
                << split.action << ": " << extent(a) << ":" << extent(b) << " px";
            std::printf("[split] %s: %d:%d px\n", split.action, extent(a), extent(b));
            std::fflush(stdout);
        }
        window()->close();
    });
    EXPECT_EQ(session.run({ one, two }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

TEST(DocksSession, PaletteNamesWithoutAStoredLayout)
{
    Session session([](Session& s) {
        s.step("palettes without a stored layout");
        ASSERT_FALSE(Cv::canzoFirstStart);
        namesFit(s);
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_dockssession
