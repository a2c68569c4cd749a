// The piano roll and the drum roll of a short score opened from the staff
// menu, at 800 and at 1600 pixels wide, and again after a restart at the
// size they were left at: every bar number of the ruler stands over the
// grid's line of that bar (and the piano roll's levels lane draws it there
// too), and the cursor readout under the pointer, moved by the X server
// just right of a bar's ruler mark, names that bar.
// The drum roll's keyboard lists the drum names the piano roll's keyboard
// shows for the same staff, drawn in the band of each drum's key.
// Run by the application tests (AppInstanceSessionRollRuler).

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QScrollBar>
#include <QTest>

#include "cantovia.h"
#include "masterscore.h"
#include "pianoroll/drumroll.h"
#include "pianoroll/drumview.h"
#include "pianoroll/piano.h"
#include "pianoroll/pianokeyboard.h"
#include "pianoroll/pianolevels.h"
#include "pianoroll/pianoroll.h"
#include "pianoroll/pianoruler.h"
#include "pianoroll/pianoview.h"
#include "pianoroll/ruler.h"
#include "poslabel.h"
#include "scoreview/longscore.h"
#include "session.h"
#include "sessionsteps.h"
#include "xtestinput.h"

namespace tst_rollrulersession {

using namespace CvTest;

constexpr int barTicks = 1920;

// What a roll editor shows, read from its widgets.
struct Roll {
    const char* name;
    const char* menuEntry;
    std::function<QWidget*()> editor;
    std::function<Cv::PianoRuler*()> ruler;
    std::function<QWidget*()> grid;
    // the grid's line of the bar starting at the tick, on the screen
    std::function<int(int tick)> gridLine;
    // the same line in the lane under the grid, or none
    std::function<int(int tick)> laneLine;
};

std::vector<Roll> rolls()
{
    auto piano = []() { return window()->pianorollEditor(); };
    auto drums = []() { return window()->drumrollEditor(); };
    return {
        { "piano roll", "Piano Roll Editor…", [piano]() -> QWidget* { return piano(); },
          [piano]() -> Cv::PianoRuler* { return piano()->ruler(); },
          [piano]() -> QWidget* { return piano()->pianoView()->viewport(); },
          [piano](int tick) {
              Cv::PianoView* v = piano()->pianoView();
              return v->viewport()->mapToGlobal(v->mapFromScene(QPointF(v->tickToPixelX(tick), 0.0))).x();
          },
          [piano](int tick) {
              Cv::PianoLevels* l = piano()->levels();
              return l->mapToGlobal(QPoint(l->tickToPixelX(tick), 0)).x();
          } },
        { "drum roll", "Drum Roll Editor…", [drums]() -> QWidget* { return drums(); },
          [drums]() -> Cv::PianoRuler* { return drums()->ruler(); },
          [drums]() -> QWidget* { return drums()->view()->viewport(); },
          [drums](int tick) {
              Cv::DrumView* v = drums()->view();
              return v->viewport()->mapToGlobal(v->mapFromScene(QPointF(tick + 480.0, 0.0))).x();
          },
          nullptr },
    };
}

struct BarMark {
    int bar;  // from 1
    int x;    // on the screen
};

// The ruler's bar numbers over the grid, left to right.
std::vector<BarMark> rulerBars(const Roll& r)
{
    Cv::PianoRuler* ruler = r.ruler();
    QWidget* grid = r.grid();
    const int left = grid->mapToGlobal(QPoint()).x();
    const int right = left + grid->width();
    std::vector<BarMark> bars;
    for (const Cv::PianoRuler::Mark& m : ruler->marks(0, ruler->width())) {
        const int x = ruler->mapToGlobal(QPoint(m.x, 0)).x();
        if (m.bar && x >= left && x < right) {
            bars.push_back({ m.number, x });
        }
    }
    return bars;
}

// The bars whose ruler number is not over the grid's line of the bar.
QStringList outOfStep(const Roll& r)
{
    QStringList off;
    const std::vector<BarMark> bars = rulerBars(r);
    if (bars.size() < 2) {
        off << QString("%1 bar numbers over the grid").arg(bars.size());
    }
    for (const BarMark& b : bars) {
        const int tick = (b.bar - 1) * barTicks;
        const int line = r.gridLine(tick);
        if (std::abs(line - b.x) > 1) {
            off << QString("ruler \"%1\" at x %2, the grid's bar %1 at x %3").arg(b.bar).arg(b.x).arg(line);
        }
        if (r.laneLine && std::abs(r.laneLine(tick) - b.x) > 1) {
            off << QString("ruler \"%1\" at x %2, the lane's bar %1 at x %3").arg(b.bar).arg(b.x).arg(r.laneLine(tick));
        }
    }
    return off;
}

QString readout(const Roll& r)
{
    auto label = r.editor()->findChild<Rir::PosLabel*>();
    return label ? label->text() : QString("no readout");
}

void report(const Roll& r, const QString& what)
{
    QString line = QString("[rolls] %1, %2 px wide:").arg(what).arg(r.editor()->width());
    for (const BarMark& b : rulerBars(r)) {
        line += QString(" ruler %1 at %2, grid at %3;").arg(b.bar).arg(b.x).arg(r.gridLine((b.bar - 1) * barTicks));
    }
    std::printf("%s\n", qPrintable(line));
    std::fflush(stdout);
}

// The ruler over the grid, and the readout under the pointer just right of
// the ruler's mark of the second bar shown.
void expectInStep(Session& s, XTestInput& x, const Roll& r, const QString& what)
{
    QStringList off;
    EXPECT_TRUE(waitFor([&]() { return (off = outOfStep(r)).isEmpty(); }, 3000))
        << qPrintable(what) << ":\n" << qPrintable(off.join('\n'));
    report(r, what);
    const std::vector<BarMark> bars = rulerBars(r);
    if (bars.size() >= 2) {
        const BarMark b = bars[1];
        QWidget* grid = r.grid();
        x.moveTo(QPoint(b.x + 3, grid->mapToGlobal(QPoint(0, grid->height() / 2)).y()));
        const QString bar = QString("%1.01.").arg(b.bar, 4, 10, QChar('0'));
        EXPECT_TRUE(waitFor([&]() { return readout(r).startsWith(bar); }, 3000))
            << qPrintable(what) << ": the pointer 3 px right of ruler \"" << b.bar << "\" reads "
            << qPrintable(readout(r));
        // away again, so that the next step starts without a cursor
        x.moveTo(window()->mapToGlobal(QPoint(window()->width() / 2, window()->height() / 2)));
    }
    s.shot(what, onScreen(r.editor()));
}

void openRoll(const Roll& r, const QString& file)
{
    showTab(file);
    focusView();
    rightClick(emptyPlace(2, 0), [&r](QMenu* m) { chooseFromMenu(m, r.menuEntry); });
    ASSERT_TRUE(waitFor([&r]() { return r.editor() && r.editor()->isVisible(); })) << r.name << " did not open";
}

void resizeTo(QWidget* w, int width)
{
    w->setGeometry(w->x(), w->y(), width, w->height());
    ASSERT_TRUE(waitFor([w, width]() { return w->width() == width; })) << w->width() << " px wide";
}

const char* const files[] = { "piano.cvcx", "drums.cvcx" };

QStringList writeScores()
{
    CvTest::LongScore piano;
    piano.measures = 6;
    CvTest::LongScore drums;
    drums.measures = 6;
    drums.drums = true;
    const QString home = qEnvironmentVariable("HOME");
    const bool written = writeText(home + "/" + files[0], CvTest::longScoreXml(piano))
                         && writeText(home + "/" + files[1], CvTest::longScoreXml(drums));
    return written ? QStringList { home + "/" + files[0], home + "/" + files[1] } : QStringList();
}

TEST(RollRulerSession, RulerOverTheGridAt800And1600)
{
    const QStringList scores = writeScores();
    ASSERT_EQ(scores.size(), 2);
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const std::vector<Roll> all = rolls();
        for (size_t i = 0; i < all.size(); ++i) {
            const Roll& r = all[i];
            s.step(QString("%1 opened").arg(r.name));
            openRoll(r, files[i]);
            for (int width : { 800, 1600 }) {
                const QString what = QString("%1 at %2 px").arg(r.name).arg(width);
                s.step(what);
                resizeTo(r.editor(), width);
                expectInStep(s, x, r, what);
            }
            // left at 1600 px wide for the next start
            r.editor()->close();
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(scores), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

TEST(RollRulerSession, RulerOverTheGridAfterARestart)
{
    const QStringList scores = writeScores();
    ASSERT_EQ(scores.size(), 2);
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const std::vector<Roll> all = rolls();
        for (size_t i = 0; i < all.size(); ++i) {
            const Roll& r = all[i];
            const QString what = QString("%1 after the restart").arg(r.name);
            s.step(what);
            openRoll(r, files[i]);
            // the 1600 px it was left at, as far as the screen has room for its frame
            QWidget* e = r.editor();
            const int screen = QGuiApplication::primaryScreen()->availableGeometry().width();
            // the frame is the window manager's, and its size comes in steps
            const auto expected = [e, screen]() {
                const int frame = e->frameGeometry().width() - e->width();
                return std::min(1600 + frame, screen);
            };
            waitFor([e, expected]() { return e->frameGeometry().width() == expected(); });
            EXPECT_EQ(e->frameGeometry().width(), expected()) << e->width() << " px wide";
            expectInStep(s, x, r, what);
            r.editor()->close();
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(scores), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The dark pixels the keyboard paints in a rectangle of it.
int inkIn(const QImage& image, const QRectF& r)
{
    int ink = 0;
    const QRect box = r.toAlignedRect().intersected(image.rect());
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            ink += qGray(image.pixel(x, y)) < 128;
        }
    }
    return ink;
}

TEST(RollRulerSession, DrumNamesOnTheDrumRollKeyboard)
{
    const QStringList scores = writeScores();
    ASSERT_EQ(scores.size(), 2);
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const std::vector<Roll> all = rolls();
        s.step("piano roll of the drum staff");
        openRoll(all[0], files[1]);
        Cv::PianoKeyboard* keys = window()->pianorollEditor()->keyboard();
        // bass drum and snare of the score, and two drums around them
        const int pitches[] = { 35, 36, 38, 42 };
        QStringList names;
        for (int pitch : pitches) {
            names << keys->keyLabel(pitch);
            EXPECT_FALSE(names.last().isEmpty()) << "the piano roll's keyboard names no drum at " << pitch;
        }
        window()->pianorollEditor()->close();

        s.step("drum roll of the drum staff");
        openRoll(all[1], files[1]);
        Cv::DrumrollEditor* e = window()->drumrollEditor();
        Cv::Piano* piano = e->piano();
        // scrolled down with clicks on the scroll bar below its handle, to the drums
        QScrollBar* bar = e->view()->verticalScrollBar();
        for (int i = 0; i < 20 && !QRectF(piano->rect()).contains(piano->labelRect(35)); ++i) {
            const int before = bar->value();
            x.click(bar->mapToGlobal(QPoint(bar->width() / 2, bar->height() - bar->width() - 4)));
            waitFor([bar, before]() { return bar->value() != before; }, 1000);
        }
        const QImage drawn = piano->grab().toImage();
        s.shot("drum roll keyboard", onScreen(e));
        int named = 0;
        for (int i = 0; i < int(std::size(pitches)); ++i) {
            const int pitch = pitches[i];
            const QRectF r = piano->labelRect(pitch);
            EXPECT_EQ(piano->keyLabel(pitch), names[i]) << "pitch " << pitch;
            if (!QRectF(piano->rect()).contains(r)) {
                continue;
            }
            ++named;
            EXPECT_GT(inkIn(drawn, r), 20) << "no name painted beside key " << pitch << " in "
                                           << r.width() << "x" << r.height() << "+" << r.x() << "+" << r.y();
            std::printf("[rolls] drum roll keyboard: %d \"%s\" at y %.0f-%.0f, %d dark pixels\n", pitch,
                        qPrintable(piano->keyLabel(pitch)), r.top(), r.bottom(), inkIn(drawn, r));
        }
        EXPECT_EQ(named, int(std::size(pitches))) << "drum names shown of " << std::size(pitches) << ", keyboard "
                                                  << piano->width() << "x" << piano->height();
        // every name whole: the last column of the keyboard bare
        const QRectF edge(piano->width() - 1, 0, 1, piano->height());
        EXPECT_EQ(inkIn(drawn, edge), 0) << "a name runs to the keyboard's right edge";
        e->close();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(scores), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_rollrulersession
