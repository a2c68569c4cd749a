// The window made narrow with the inspector, the mixer and the play panel
// shown, on a screen of 1600 × 1000 with a window manager: at 800 and
// 1000 px the score keeps at least half the window and the palettes show
// every name whole; made wide again the palettes take back their side and
// their width, also after a restart in the narrow window. The inspector
// keeps the room its rows need above the play panel and the mixer.
// Run by the application tests (AppInstanceSessionNarrowWindow).

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QDockWidget>
#include <QElapsedTimer>
#include <QFile>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>
#include <QScreen>
#include <QScrollArea>
#include <QTextStream>

#include "cantovia.h"
#include "notes/chord.h"
#include "inspector/inspector.h"
#include "inspector/inspectorbase.h"
#include "notes/note.h"
#include "playback/mixer.h"
#include "playback/playpanel.h"
#include "palette/palettewidget.h"
#include "qml/cvquickview.h"
#include "model/score.h"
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

QDockWidget* palettes()
{
    return window()->paletteWidget();
}

// A dock whose tab is not the current one of its group: the window keeps
// it out of its sight.
bool inSight(const QDockWidget* d)
{
    return d && d->isVisible() && (d->isFloating() || !d->visibleRegion().isEmpty());
}

QString widthFile()
{
    return qEnvironmentVariable("HOME") + "/palette-width.txt";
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

// The names of the palettes and the header's buttons the palettes cut
// short; the palettes hidden behind another dock show none.
QStringList cutPaletteTexts()
{
    if (!inSight(palettes())) {
        return { "the palettes are behind another dock" };
    }
    QStringList cut;
    std::function<void(QQuickItem*)> walk = [&](QQuickItem* i) {
        const QString name = i->objectName();
        // the header of an open palette, or the one under the pointer, shows its menu button beside the name
        if (name.startsWith("paletteHeader:") && (i->property("expanded").toBool() || i->property("hovered").toBool())) {
            return;
        }
        if (name.startsWith("paletteName:") && i->isVisible() && i->property("truncated").toBool()) {
            cut << QString("%1, %2 px").arg(name).arg(i->width());
        }
        for (QQuickItem* c : i->childItems()) {
            walk(c);
        }
    };
    walk(window()->paletteWidget()->getView()->contentItem());
    // the list shows some palettes whole
    QQuickItem* tree = paletteItem("paletteTree");
    int shown = 0;
    std::function<void(QQuickItem*)> count = [&](QQuickItem* i) {
        if (i->objectName().startsWith("paletteHeader:") && i->isVisible()) {
            const QRectF r = i->mapRectToItem(tree, QRectF(0, 0, i->width(), i->height()));
            shown += r.top() >= 0 && r.bottom() <= tree->height() ? 1 : 0;
        }
        for (QQuickItem* c : i->childItems()) {
            count(c);
        }
    };
    if (tree) {
        count(tree);
    }
    if (shown < 3) {
        cut << QString("%1 palettes shown in a list %2 px high").arg(shown).arg(tree ? tree->height() : 0);
    }
    QQuickItem* add = paletteItem("addPalettesButton");
    QQuickItem* text = add ? add->property("contentItem").value<QQuickItem*>() : nullptr;
    if (!text) {
        cut << "no Add Palettes button";
    } else if (text->property("truncated").toBool()) {
        cut << QString("Add Palettes, %1 px").arg(text->width());
    }
    return cut;
}

// The window's frame made so wide and 900 px high, as by dragging its edges.
void frameTo(Session& s, int width)
{
    s.step(QString("window %1 x 900").arg(width));
    const int dw = window()->frameGeometry().width() - window()->width();
    const int dh = window()->frameGeometry().height() - window()->height();
    window()->resize(width - dw, 900 - dh);
    ASSERT_TRUE(waitFor([width]() { return window()->frameGeometry().size() == QSize(width, 900); }, 10000))
        << "the window is " << qPrintable(rectText(window()->frameGeometry())) << ", at least "
        << window()->minimumWidth() << " x " << window()->minimumHeight();
}

// At this width: the score at least half of the window, the palettes'
// names whole, each shown dock inside the window and none over another.
void expectScoreRoom(Session& s, int width)
{
    const QString what = QString("%1 px").arg(width);
    const auto half = []() { return view() && 2 * view()->width() >= window()->width(); };
    QStringList cut;
    EXPECT_TRUE(waitFor([&]() { return (cut = cutPaletteTexts()).isEmpty() && half(); }, 5000))
        << qPrintable(what) << ": " << qPrintable(layoutText()) << "\ncut: " << qPrintable(cut.join(", "));
    QStringList over;
    const QList<QDockWidget*> docks = window()->findChildren<QDockWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (QDockWidget* d : docks) {
        if (!inSight(d) || d->isFloating()) {
            continue;
        }
        if (!window()->rect().contains(d->geometry())) {
            over << QString("%1 out of the window").arg(d->objectName());
        }
        for (QDockWidget* e : docks) {
            if (e != d && inSight(e) && !e->isFloating() && d->geometry().intersects(e->geometry())) {
                over << QString("%1 over %2").arg(d->objectName(), e->objectName());
            }
        }
    }
    EXPECT_TRUE(over.isEmpty()) << qPrintable(what) << ": " << qPrintable(over.join(", "));
    for (QDockWidget* d : { static_cast<QDockWidget*>(window()->inspector()), mixer(), playPanel() }) {
        EXPECT_TRUE(d && d->isVisible()) << qPrintable(what) << ": " << (d ? qPrintable(d->objectName()) : "a dock")
                                         << " is not shown";
    }
    std::printf("[narrow] %s: %s\n", qPrintable(what), qPrintable(layoutText()));
    std::fflush(stdout);
    s.shot(what, onScreen(window()));
}

// Wide again: the palettes back at the window's left side, as wide as before.
void expectPalettesBack(Session& s, int before)
{
    frameTo(s, 1500);
    EXPECT_TRUE(waitFor([before]() {
        return window()->dockWidgetArea(palettes()) == Qt::LeftDockWidgetArea && inSight(palettes())
               && palettes()->width() == before;
    }, 5000)) << "the palettes are " << palettes()->width() << " px wide, " << before << " px before: "
              << qPrintable(layoutText());
    EXPECT_TRUE(cutPaletteTexts().isEmpty()) << qPrintable(cutPaletteTexts().join(", "));
    std::printf("[narrow] 1500 px again: palettes %d px, %d px before; %s\n", palettes()->width(), before,
                qPrintable(layoutText()));
    std::fflush(stdout);
}

// A fresh home: the mixer and the play panel shown beside the inspector,
// the window made 800 px wide in one go, then 1000 px, then 1500 px; at
// last it is left 800 px wide for the restart.
TEST(NarrowWindowSession, ScoreKeepsHalfTheNarrowWindow)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_EQ(QGuiApplication::primaryScreen()->availableGeometry().size(), QSize(1600, 1000));
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible() && palettes(); }));
        s.step("mixer and play panel");
        windowKey(x, Qt::Key_F10);
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); }));
        windowKey(x, Qt::Key_F11);
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }));
        frameTo(s, 1500);
        ASSERT_TRUE(waitFor([]() { return cutPaletteTexts().isEmpty(); })) << qPrintable(cutPaletteTexts().join(", "));
        const int before = palettes()->width();
        std::printf("[narrow] 1500 px: %s\n", qPrintable(layoutText()));
        for (int width : { 800, 1000 }) {
            frameTo(s, width);
            expectScoreRoom(s, width);
        }
        expectPalettesBack(s, before);
        frameTo(s, 800);
        expectScoreRoom(s, 800);
        QFile f(widthFile());
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        QTextStream(&f) << before;
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The restart at 800 px: the score keeps half the window, and at 1500 px
// the palettes are back at their side as wide as before.
TEST(NarrowWindowSession, PalettesTakeTheirWidthBackAfterARestart)
{
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        QFile f(widthFile());
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        int before = 0;
        QTextStream(&f) >> before;
        ASSERT_GT(before, 0);
        s.step("restart at 800 px");
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible() && playPanel() && playPanel()->isVisible(); }))
            << "the mixer and the play panel shown at quit are not shown";
        EXPECT_EQ(window()->frameGeometry().width(), 800);
        expectScoreRoom(s, 800);
        expectPalettesBack(s, before);
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ bandScoreFile(4, 40) }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// A note selected, the mixer and the play panel shown with their keys,
// tabbed under the inspector: the inspector shows its rows, or the play
// panel in front of the tabs is no higher than it needs.
TEST(NarrowWindowSession, InspectorKeepsTheRoomOfItsRows)
{
    const QString band = bandScoreFile(4, 40);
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

// At 1500, 1000 and 800 px with the mixer and the play panel shown, the
// "Add Palettes" popup opened with a click: the label of "Create custom
// palette" shows whole inside its button and the popup inside the
// palettes' window.
TEST(NarrowWindowSession, AddPalettesPopupLabelsWhole)
{
    const QString band = bandScoreFile(4, 40);
    ASSERT_FALSE(band.isEmpty());
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return window()->inspector() && window()->inspector()->isVisible() && palettes(); }));
        windowKey(x, Qt::Key_F10);
        ASSERT_TRUE(waitFor([]() { return mixer() && mixer()->isVisible(); }));
        windowKey(x, Qt::Key_F11);
        ASSERT_TRUE(waitFor([]() { return playPanel() && playPanel()->isVisible(); }));
        for (int width : { 1500, 1000, 800 }) {
            frameTo(s, width);
            ASSERT_TRUE(waitFor([]() { return cutPaletteTexts().isEmpty(); }, 5000))
                << qPrintable(cutPaletteTexts().join(", "));
            s.step(QString("Add Palettes at %1 px").arg(width));
            // the button once the palettes stopped moving to their place
            QPoint at;
            QElapsedTimer still;
            still.start();
            ASSERT_TRUE(waitFor([&at, &still]() {
                QQuickItem* add = paletteItem("addPalettesButton");
                const QPoint now = add && add->isVisible()
                                       ? add->mapToGlobal(QPointF(add->width() / 2, add->height() / 2)).toPoint()
                                       : QPoint(-1, -1);
                if (now != at) {
                    at = now;
                    still.restart();
                }
                return at != QPoint(-1, -1) && still.elapsed() >= 300;
            })) << "no Add Palettes button standing still";
            x.click(at);
            QQuickItem* create = nullptr;
            ASSERT_TRUE(waitFor([&create]() {
                create = paletteItem("createCustomPaletteButton");
                return create && create->isVisible() && create->width() > 0;
            })) << "the popup did not open";
            QQuickItem* label = create->property("contentItem").value<QQuickItem*>();
            ASSERT_NE(label, nullptr);
            QQuickWindow* view = create->window();
            const QRectF inView = create->mapRectToScene(QRectF(0, 0, create->width(), create->height()));
            EXPECT_FALSE(label->property("truncated").toBool())
                << width << " px: \"" << qPrintable(label->property("text").toString()) << "\" cut in "
                << label->width() << " px, it needs " << label->implicitWidth();
            EXPECT_LE(inView.right(), view->width()) << width << " px: the button ends beyond the palettes";
            EXPECT_GE(inView.left(), 0.0) << width << " px: the button begins before the palettes";
            std::printf("[narrow] %d px: Add Palettes popup button %.0f px (label %.0f, needs %.0f) in %d px\n", width,
                        create->width(), label->width(), label->implicitWidth(), view->width());
            std::fflush(stdout);
            x.key(Qt::Key_Escape);
            ASSERT_TRUE(waitFor([create]() { return !create->isVisible(); })) << "Escape did not close the popup";
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ band }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_narrowwindowsession
