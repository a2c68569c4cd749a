// The piano roll and the drum roll of a short score opened from the staff
// menu, at 800 and at 1600 pixels wide, and again after a restart at the
// size they were left at: every bar number of the ruler stands over the
// grid's line of that bar (and the piano roll's levels lane draws it there
// too), and the cursor readout under the pointer, moved by the X server
// just right of a bar's ruler mark, names that bar.
// The drum roll's keyboard lists the drum names the piano roll's keyboard
// shows for the same staff, drawn beside each drum's key at a readable
// height, none over another: the score's drums at the zoom it opens with,
// every one zoomed in. The drum view's play line stands at the play
// position, and its loop lines show while the loop is on, at its ends.
// Run by the application tests (AppInstanceSessionRollRuler).

#include <algorithm>
#include <cstdio>
#include <functional>

#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QMenu>
#include <QScreen>
#include <QGraphicsLineItem>
#include <QScrollBar>
#include <QToolButton>
#include <QTest>

#include "cantovia.h"
#include "notes/chord.h"
#include "instruments/drumset.h"
#include "model/segment.h"
#include "shortcut.h"
#include "model/masterscore.h"
#include "pianoroll/drumitem.h"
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
#include "model/staff.h"
#include "testutil.h"
#include "windowtest.h"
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

// The rows of the rectangle the keyboard paints dark pixels in: the
// height of what it writes there.
int inkHeight(const QImage& image, const QRectF& r)
{
    const QRect box = r.toAlignedRect().intersected(image.rect());
    int top = -1;
    int bottom = -1;
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                top = top < 0 ? y : top;
                bottom = y;
                break;
            }
        }
    }
    return top < 0 ? 0 : bottom - top + 1;
}

// Scrolls the drum view with the wheel until the pitch's band is about the
// middle of the keyboard.
void scrollToPitch(XTestInput& x, Cv::DrumrollEditor* e, int pitch)
{
    Cv::DrumView* v = e->view();
    QScrollBar* bar = v->verticalScrollBar();
    QWidget* grid = v->viewport();
    for (int i = 0; i < 60; ++i) {
        const int y = v->mapFromScene(QPointF(0.0, Cv::DrumView::pitch2y(pitch))).y();
        const int h = grid->height();
        if (y >= 3 * h / 8 && y <= 5 * h / 8) {
            return;
        }
        const int before = bar->value();
        x.wheel(grid->mapToGlobal(grid->rect().center()), y < 3 * h / 8 ? 1 : -1);
        waitFor([bar, before]() { return bar->value() != before; }, 1000);
        if (bar->value() == before) {
            break;
        }
    }
}

// The names the keyboard shows, by pitch, and the pairs of them whose boxes overlap.
struct Names {
    std::vector<int> shown;
    QStringList overlapping;
};

Names namesShown(Cv::Piano* piano)
{
    Names n;
    for (int pitch = 127; pitch >= 0; --pitch) {
        const QRectF r = piano->labelRect(pitch);
        if (r.isEmpty()) {
            continue;
        }
        for (int other : n.shown) {
            const QRectF o = piano->labelRect(other);
            // boxes that touch do not overlap
            if (r.top() < o.bottom() - 0.01 && o.top() < r.bottom() - 0.01 && r.left() < o.right() - 0.01
                && o.left() < r.right() - 0.01) {
                n.overlapping << QString("\"%1\" at y %2-%3 over \"%4\" at y %5-%6")
                                     .arg(piano->keyLabel(pitch))
                                     .arg(r.top())
                                     .arg(r.bottom())
                                     .arg(piano->keyLabel(other))
                                     .arg(o.top())
                                     .arg(o.bottom());
            }
        }
        n.shown.push_back(pitch);
    }
    return n;
}

// The names of the pitches on the keyboard as the screen shows it: painted
// in their boxes at a readable height, no box over another.
void expectNamesReadable(Session& s, Cv::DrumrollEditor* e, const std::vector<int>& pitches, const QString& what)
{
    Cv::Piano* piano = e->piano();
    const QImage drawn = piano->grab().toImage();
    s.shot(what, onScreen(e));
    const Names names = namesShown(piano);
    EXPECT_TRUE(names.overlapping.isEmpty()) << qPrintable(what) << ":\n" << qPrintable(names.overlapping.join('\n'));
    for (int pitch : pitches) {
        const QRectF r = piano->labelRect(pitch);
        ASSERT_FALSE(r.isEmpty()) << qPrintable(what) << ": no name beside key " << pitch << " ("
                                  << qPrintable(piano->keyLabel(pitch)) << ")";
        EXPECT_TRUE(QRectF(piano->rect()).contains(r)) << qPrintable(what) << ": key " << pitch << "'s name outside";
        const int ink = inkIn(drawn, r);
        const int height = inkHeight(drawn, r);
        std::printf("[rolls] %s: %d \"%s\" in y %.1f-%.1f, %d dark pixels, %d px high; %d names shown\n",
                    qPrintable(what), pitch, qPrintable(piano->keyLabel(pitch)), r.top(), r.bottom(), ink, height,
                    int(names.shown.size()));
        EXPECT_GT(ink, 20) << qPrintable(what) << ": no name painted beside key " << pitch;
        // the capitals of the piano roll's key names
        EXPECT_GE(height, 8) << qPrintable(what) << ": the name beside key " << pitch << " is " << height
                             << " px high";
    }
    // every name whole: the last column of the keyboard bare
    const QRectF edge(piano->width() - 1, 0, 1, piano->height());
    EXPECT_EQ(inkIn(drawn, edge), 0) << qPrintable(what) << ": a name runs to the keyboard's right edge";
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
        const std::vector<int> pitches = { 35, 36, 38, 42 };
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
        for (size_t i = 0; i < pitches.size(); ++i) {
            EXPECT_EQ(piano->keyLabel(pitches[i]), names[int(i)]) << "pitch " << pitches[i];
        }
        scrollToPitch(x, e, 37);
        // at the zoom it opens with, the drums of the score are named
        expectNamesReadable(s, e, { 36, 38 }, "drum roll keyboard");

        s.step("drum roll zoomed in");
        QWidget* grid = e->view()->viewport();
        x.wheel(grid->mapToGlobal(grid->rect().center()), 14, Qt::ControlModifier | Qt::ShiftModifier);
        EXPECT_TRUE(waitFor([piano]() { return piano->ymag() > 2.9; }, 5000)) << "zoomed to " << piano->ymag();
        scrollToPitch(x, e, 38);
        // room for every name
        expectNamesReadable(s, e, pitches, "drum roll keyboard zoomed in");
        e->close();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(scores), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The drum roll of the staff opened from the staff's menu, with a right
// click in a measure of the staff where there is room.
void openDrumRoll(int staff)
{
    QPoint at;
    for (int m = 1; m <= 8 && at.isNull(); ++m) {
        at = emptyPlace(m, staff);
    }
    ASSERT_FALSE(at.isNull()) << "no room to click in staff " << staff + 1;
    focusView();
    rightClick(at, [](QMenu* m) { chooseFromMenu(m, "Drum Roll Editor…"); });
    ASSERT_TRUE(waitFor([]() { return window()->drumrollEditor() && window()->drumrollEditor()->isVisible(); }))
        << "the drum roll did not open";
}

// Every drum of the staff's drum set named beside its key at the zoom the
// drum roll opens with, no name over another; the names of the pitches
// painted where the keyboard shows them once scrolled to.
void expectEveryDrumNamed(Session& s, XTestInput& x, const QString& what, const std::vector<int>& painted)
{
    Cv::DrumrollEditor* e = window()->drumrollEditor();
    Cv::Piano* piano = e->piano();
    const Cv::Drumset* ds = Cv::PianoKeyboard::staffDrumset(e->staff());
    ASSERT_NE(ds, nullptr) << qPrintable(what) << ": no drum set";
    QStringList unnamed;
    int drums = 0;
    for (int pitch = 0; pitch < 128; ++pitch) {
        if (!ds->isValid(pitch)) {
            continue;
        }
        ++drums;
        if (piano->keyLabel(pitch).isEmpty() || piano->labelRect(pitch).isEmpty()) {
            unnamed << QString("%1 \"%2\"").arg(pitch).arg(ds->name(pitch));
        }
    }
    const Names names = namesShown(piano);
    std::printf("[rolls] %s: %d drums, %d named beside their keys, %d unnamed, keyboard %d px wide\n",
                qPrintable(what), drums, drums - int(unnamed.size()), int(unnamed.size()), piano->width());
    std::fflush(stdout);
    EXPECT_TRUE(unnamed.isEmpty()) << qPrintable(what) << ": unnamed " << qPrintable(unnamed.join(", "));
    EXPECT_TRUE(names.overlapping.isEmpty()) << qPrintable(what) << ":\n" << qPrintable(names.overlapping.join('\n'));
    for (int pitch : painted) {
        scrollToPitch(x, e, pitch);
        const std::vector<int> one { pitch };
        expectNamesReadable(s, e, one, what);
    }
}

// A General MIDI percussion file and a new Drum Kit score: the drum roll
// names every drum of their drum sets beside its key, the sounds 27-87 of
// the file among them, and the import tells of no drum it does not know.
TEST(RollRulerSession, EveryDrumNamedBesideItsKey)
{
    const QString gm = QString(MIDI_CORPUS_DIR) + "/test-all-gm-percussion.mid";
    ASSERT_TRUE(QFileInfo::exists(gm)) << qPrintable(gm);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return score() != nullptr; }, 10000));
        s.step("the General MIDI percussion import");
        int drumStaff = -1;
        for (int i = 0; i < int(score()->nstaves()) && drumStaff < 0; ++i) {
            if (Cv::PianoKeyboard::staffDrumset(score()->staff(i))) {
                drumStaff = i;
            }
        }
        ASSERT_GE(drumStaff, 0) << "no drum staff imported";
        const Cv::Drumset* ds = Cv::PianoKeyboard::staffDrumset(score()->staff(drumStaff));
        QStringList unknown;
        for (int pitch = 27; pitch <= 87; ++pitch) {
            if (!ds->isValid(pitch) || ds->name(pitch).isEmpty()) {
                unknown << QString::number(pitch);
            }
        }
        EXPECT_TRUE(unknown.isEmpty()) << "no General MIDI percussion name for " << qPrintable(unknown.join(' '));
        openDrumRoll(drumStaff);
        // the lowest and highest sounds, a bass drum, the snare and the closed hi-hat
        expectEveryDrumNamed(s, x, "General MIDI percussion", { 27, 36, 38, 42, 87 });
        window()->drumrollEditor()->close();

        s.step("a new Drum Kit score");
        ASSERT_TRUE(newScoreFromWizard(s, { "Kit", { "drumset" }, "C major", 4, 4, 8 }));
        ASSERT_TRUE(waitFor([]() { return score() && score()->metaTag("workTitle") == "Kit"; }));
        openDrumRoll(0);
        // the floor toms, the pedal and the open hi-hat
        expectEveryDrumNamed(s, x, "Drum Kit", { 41, 43, 44, 46 });
        window()->drumrollEditor()->close();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ gm }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
    QStringList unmapped;
    for (const QString& m : CvTest::MessageCatcher::messages()) {
        if (m.startsWith("unmapped drum note")) {
            unmapped << m;
        }
    }
    std::printf("[rolls] %d \"unmapped drum note\" warnings\n", int(unmapped.size()));
    EXPECT_TRUE(unmapped.isEmpty()) << qPrintable(unmapped.join('\n'));
}

// Where the drum view's line of a locator is: its scene x, or -1 when hidden.
int lineAt(const Cv::DrumrollEditor* e, int i)
{
    const QGraphicsLineItem* line = e->view()->locatorLine(i);
    return line && line->isVisible() ? qRound(line->scenePos().x()) : -1;
}

// The drum view's lines against the score's positions: the play line at
// the play position, the loop's lines at its ends while it is on and none
// while it is off.
void expectLinesAtThePositions(const QString& what)
{
    Cv::DrumrollEditor* e = window()->drumrollEditor();
    Cv::MasterScore* ms = score()->masterScore();
    const QAction* loop = Cv::getAction("loop");
    const bool on = loop && loop->isChecked();
    const int play = ms->pos(Cv::POS::CURRENT).ticks() + 480;
    const int in = on ? ms->pos(Cv::POS::LEFT).ticks() + 480 : -1;
    const int out = on ? ms->pos(Cv::POS::RIGHT).ticks() + 480 : -1;
    EXPECT_TRUE(waitFor([e, play, in, out]() { return lineAt(e, 0) == play && lineAt(e, 1) == in && lineAt(e, 2) == out; },
                        3000))
        << qPrintable(what) << ": play line at " << lineAt(e, 0) << " for " << play << ", loop lines at "
        << lineAt(e, 1) << " and " << lineAt(e, 2) << " for " << in << " and " << out;
    std::printf("[rolls] %s: play position at tick %d, loop %s, lines at scene x %d, %d, %d\n", qPrintable(what),
                play - 480, on ? "on" : "off", lineAt(e, 0), lineAt(e, 1), lineAt(e, 2));
    std::fflush(stdout);
}

// The loop button of the main window's tool bar, clicked.
void clickLoopButton()
{
    QAction* loop = Cv::getAction("loop");
    ASSERT_NE(loop, nullptr);
    for (QToolButton* b : window()->findChildren<QToolButton*>()) {
        if (b->defaultAction() == loop && b->isVisible()) {
            const bool was = loop->isChecked();
            QTest::mouseClick(b, Qt::LeftButton);
            ASSERT_TRUE(waitFor([loop, was]() { return loop->isChecked() != was; }, 3000))
                << "the loop button, " << (b->isEnabled() ? "enabled" : "disabled") << ", did not turn the loop "
                << (was ? "off" : "on");
            return;
        }
    }
    FAIL() << "no loop button shown";
}

TEST(RollRulerSession, DrumRollLinesAtThePlayPositionAndTheLoop)
{
    const QStringList scores = writeScores();
    ASSERT_EQ(scores.size(), 2);
    Session session([](Session& s) {
        const std::vector<Roll> all = rolls();
        const Roll& drums = all[1];
        s.step("drum roll opened");
        openRoll(drums, files[1]);
        ASSERT_FALSE(Cv::getAction("loop")->isChecked());
        expectLinesAtThePositions("drum roll opened");

        s.step("a note of bar 3 selected, the drum roll opened again");
        drums.editor()->close();
        click(chord(3, 1)->upNote());
        ASSERT_TRUE(waitFor([]() { return score()->masterScore()->pos(Cv::POS::CURRENT) == chord(3, 1)->tick(); }))
            << "the play position at tick " << score()->masterScore()->pos(Cv::POS::CURRENT).ticks();
        openRoll(drums, files[1]);
        expectLinesAtThePositions("the drum roll opened at bar 3");

        s.step("bars 2 and 3 looped");
        drums.editor()->close();
        clickMeasure(2);
        clickMeasure(3, 0, Qt::ShiftModifier);
        clickLoopButton();
        openRoll(drums, files[1]);
        expectLinesAtThePositions("the drum roll opened with bars 2 and 3 looped");
        EXPECT_EQ(lineAt(window()->drumrollEditor(), 1), 1920 + 480);

        s.step("the loop turned off");
        clickLoopButton();
        expectLinesAtThePositions("the loop turned off");
        s.step("the loop turned on");
        clickLoopButton();
        expectLinesAtThePositions("the loop turned on");
        clickLoopButton();
        drums.editor()->close();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(scores), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The drum view's play line on the screen: its x in the view's viewport, or
// -1 when hidden.
int lineOnView(const Cv::DrumrollEditor* e)
{
    const QGraphicsLineItem* line = e->view()->locatorLine(0);
    return line && line->isVisible() ? e->view()->mapFromScene(line->scenePos()).x() : -1;
}

// The button of the editor's tool bar that carries the action.
QToolButton* toolButton(QWidget* editor, const char* action)
{
    for (QToolButton* b : editor->findChildren<QToolButton*>()) {
        if (b->defaultAction() == Cv::getAction(action) && b->isVisible()) {
            return b;
        }
    }
    return nullptr;
}

// The drum roll of a drum staff of 20 bars, scrolled to bars 11 to 14 as a
// user scrolls it, and its rewind button clicked: the position is the
// start, and the drum roll shows it with its play line.
TEST(RollRulerSession, DrumRollRewindShowsThePlayLine)
{
    CvTest::LongScore drums;
    drums.measures = 20;
    drums.drums = true;
    const QString path = qEnvironmentVariable("HOME") + "/drums20.cvcx";
    ASSERT_TRUE(writeText(path, CvTest::longScoreXml(drums)));
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const Roll drums = rolls()[1];
        s.step("the drum roll opened");
        openRoll(drums, "drums20.cvcx");
        Cv::DrumrollEditor* e = window()->drumrollEditor();
        EXPECT_EQ(e->windowTitle(), "<drums20> Staff: 1") << "staves are counted from 1";
        Cv::DrumView* v = e->view();
        QWidget* grid = v->viewport();

        s.step("scrolled to bar 11");
        QScrollBar* bar = v->horizontalScrollBar();
        const auto leftBar = [v]() { return int(v->mapToScene(QPoint(0, 0)).x() - 480) / barTicks + 1; };
        for (int i = 0; i < 200 && leftBar() < 11 && bar->value() < bar->maximum(); ++i) {
            const int before = bar->value();
            x.wheel(grid->mapToGlobal(grid->rect().center()), -1, Qt::ShiftModifier);
            waitFor([bar, before]() { return bar->value() != before; }, 1000);
        }
        ASSERT_GE(leftBar(), 11) << "the drum roll shows bar " << leftBar() << " at its left";
        ASSERT_EQ(score()->masterScore()->pos(Cv::POS::CURRENT).ticks(), 0);
        ASSERT_LT(v->mapFromScene(v->locatorLine(0)->scenePos()).x(), 0) << "the play line is off the view";

        s.step("rewind");
        QToolButton* rewind = toolButton(e, "rewind");
        ASSERT_NE(rewind, nullptr) << "no rewind button";
        x.click(rewind->mapToGlobal(rewind->rect().center()));
        ASSERT_TRUE(waitFor([]() { return score()->masterScore()->pos(Cv::POS::CURRENT).ticks() == 0; }))
            << "the position is at tick " << score()->masterScore()->pos(Cv::POS::CURRENT).ticks();
        EXPECT_TRUE(waitFor([e, grid]() { return lineOnView(e) >= 0 && lineOnView(e) < grid->width(); }, 3000))
            << "the play line at x " << lineOnView(e) << " of a view " << grid->width() << " px wide, bar "
            << leftBar() << " at its left";
        EXPECT_EQ(leftBar(), 1);
        std::printf("[rolls] rewound: bar %d at the left, the play line at x %d\n", leftBar(), lineOnView(e));
        s.shot("drum roll rewound", onScreen(e));
        e->close();
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run({ path }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The rolls of a six-bar score, each rewound with its rewind button: the
// red play line at bar 1 shows on the screen over the blue line of the
// loop's start there.
TEST(RollRulerSession, PlayLineOverTheLoopLineAfterRewind)
{
    const QStringList paths = writeScores();
    ASSERT_EQ(paths.size(), 2);
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        const std::vector<Roll> all = rolls();
        for (size_t i = 0; i < all.size(); ++i) {
            const Roll& r = all[i];
            s.step(QString("the %1 rewound").arg(r.name));
            openRoll(r, files[i]);
            QWidget* editor = r.editor();
            QToolButton* rewind = nullptr;
            for (QToolButton* b : editor->findChildren<QToolButton*>()) {
                if (b->defaultAction() == Cv::getAction("rewind") && b->isVisible()) {
                    rewind = b;
                }
            }
            ASSERT_NE(rewind, nullptr) << r.name << ": no rewind button";
            x.click(rewind->mapToGlobal(rewind->rect().center()));
            ASSERT_TRUE(waitFor([]() { return score()->masterScore()->pos(Cv::POS::CURRENT).ticks() == 0; }));
            ASSERT_EQ(score()->masterScore()->pos(Cv::POS::LEFT).ticks(), 0) << "the loop does not start at bar 1";
            QWidget* grid = r.grid();
            // the pixels of the columns around bar 1's line, down the grid
            int red = 0;
            int blue = 0;
            int rows = 0;
            const auto count = [&]() {
                const QImage img = onScreen(grid).convertToFormat(QImage::Format_RGB32);
                const int line = grid->mapFromGlobal(QPoint(r.gridLine(0), 0)).x();
                red = blue = 0;
                rows = img.height();
                for (int y = 0; y < img.height(); ++y) {
                    bool isRed = false;
                    bool isBlue = false;
                    for (int dx = -2; dx <= 2; ++dx) {
                        const int col = line + dx;
                        if (col < 0 || col >= img.width()) {
                            continue;
                        }
                        const QColor c = img.pixelColor(col, y);
                        isRed = isRed || (c.red() > 180 && c.green() < 90 && c.blue() < 90);
                        isBlue = isBlue || (c.blue() > 180 && c.red() < 90 && c.green() < 90);
                    }
                    red += isRed;
                    blue += isBlue;
                }
                return rows > 0 && 2 * red >= rows;
            };
            EXPECT_TRUE(waitFor(count)) << r.name << ": the play line shows in " << red << " of " << rows
                                              << " rows at bar 1, the loop's line in " << blue;
            std::printf("[rolls] %s rewound: play line red in %d of %d rows at bar 1, loop line blue in %d\n", r.name,
                        red, rows, blue);
            std::fflush(stdout);
            s.shot(QString("%1 rewound").arg(r.name), onScreen(editor));
            editor->close();
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(paths), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The percussion parts of a MusicXML document that names no instruments
// for their unpitched notes: the staff menu edits their drum set and opens
// their drum roll, which shows every note.
TEST(RollRulerSession, DrumToolsOfAnImportedPercussionPart)
{
    const QString path = QString(MUSICXML_TESTSUITE_DIR) + "/73a-Percussion.xml";
    ASSERT_TRUE(QFile::exists(path)) << qPrintable(path);
    Session session([&path](Session& s) {
        s.step("File > Open of the document");
        ASSERT_TRUE(openImported(s, path));
        ASSERT_TRUE(waitFor([]() { return score() && score()->nstaves() == 3; }));
        for (int staff : { 1, 2 }) {
            s.step(QString("the menu of staff %1").arg(staff + 1));
            QStringList enabled;
            rightClick(emptyPlace(1, staff), [&enabled](QMenu* m) {
                for (QAction* a : m->actions()) {
                    if (a->isEnabled() && (a->text() == "Edit Drumset…" || a->text() == "Drum Roll Editor…")) {
                        enabled << a->text();
                    }
                }
                chooseFromMenu(m, "Drum Roll Editor…");
            });
            EXPECT_EQ(enabled, QStringList({ "Edit Drumset…", "Drum Roll Editor…" })) << "staff " << staff + 1;
            Cv::DrumrollEditor* e = window()->drumrollEditor();
            ASSERT_TRUE(waitFor([e]() { return e && e->isVisible(); })) << "no drum roll, staff " << staff + 1;
            int notes = 0;
            for (Cv::Segment* seg = score()->firstSegment(Cv::SegmentType::ChordRest); seg;
                 seg = seg->next1(Cv::SegmentType::ChordRest)) {
                Cv::Element* el = seg->element(staff * Cv::VOICES);
                notes += el && el->type() == Cv::ElementType::CHORD ? int(static_cast<Cv::Chord*>(el)->notes().size()) : 0;
            }
            EXPECT_GT(notes, 0);
            EXPECT_EQ(int(e->view()->diamonds().size()), notes) << "staff " << staff + 1;
            EXPECT_EQ(e->staff(), score()->staff(staff));
            e->close();
        }
        s.discardChanges();
        window()->close();
    });
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_rollrulersession
