// The piano roll's keyboard and ruler as widgets: the keys' rows and
// labels (read from the keys and the painted pixels), the signals of
// presses, slides and releases, the ruler's numbers, its mapping, the
// locators it reports and the icons it draws.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QTest>

#include "canzo/scoreview/longscore.h"
#include "model/masterscore.h"
#include "pianoroll/pianokeyboard.h"
#include "pianoroll/pianoruler.h"
#include "pianoviewtest.h"
#include "prefs/preferences.h"
#include "model/staff.h"

namespace tst_pianokeyboard {

using namespace Cv;
using namespace CvTest;

// Shows a real keyboard widget for a loaded score, sends it mouse events and checks its geometry,
// signals and painted pixels. A test loads a score first and then calls show(), which builds the
// keyboard on that score's first staff. The helpers turn rows into widget coordinates, so the
// tests can speak in pitches.
class PianoKeys : public PianoViewTest
{
protected:
    void TearDown() override
    {
        // Sent while the widget still exists to receive it, so that the Ctrl of a press does not
        // linger into the next test.
        QTest::keyRelease(keys.get(), Qt::Key_Control, Qt::NoModifier);
        // The keyboard was given a staff of the score, so it goes before the base class tears
        // down.
        keys.reset();
        // The preferences object is shared by the tests, and a case that switches the help off
        // would otherwise affect later ones.
        preferences.setPreference("ui/piano/showPitchHelp", true);
        PianoViewTest::TearDown();
    }
    // The keyboard of the loaded score's first staff, 100 wide, scrolled so
    // that pitch 60 lies in the middle.
    void show(int noteHeight = 14)
    {
        keys = std::make_unique<PianoKeyboard>();
        keys->resize(100, 400);
        keys->setStaff(score->staff(0));
        keys->setNoteHeight(noteHeight);
        // Row 60 starts 61 rows above the bottom of the 128, and 200 is half the widget's height,
        // so the top of that row lands at y 200. With rows of 14 the offset is 738.
        keys->setYpos(128 * noteHeight - 61 * noteHeight - 200);
        keys->show();
    }
    // The widget y of the middle of a row.
    int rowY(int row) const
    {
        // Rows count upwards from the bottom while y grows downwards. After show(14), row 60 gives
        // 1792 - 738 - 840 - 7 = 207 and row 61 gives 193.
        return 128 * keys->noteHeight() - keys->ypos() - row * keys->noteHeight() - keys->noteHeight() / 2;
    }
    QImage grab()
    {
        keys->repaint();
        return keys->grab().toImage();
    }
    // Dark pixels in a rectangle of white key.
    static int darkPixels(const QImage& img, const QRect& r)
    {
        int n = 0;
        // QRect's bottom() and right() are the last pixels inside the rectangle, hence the
        // inclusive comparisons.
        for (int y = r.top(); y <= r.bottom(); ++y) {
            for (int x = r.left(); x <= r.right(); ++x) {
                if (qGray(img.pixel(x, y)) < 128) {
                    ++n;
                }
            }
        }
        return n;
    }
    void pressAt(int y, Qt::KeyboardModifiers m = Qt::NoModifier)
    {
        // x 80 is right of the black keys, which are 64 wide. Row 61 is still hit there, because
        // the pitch follows from y alone.
        QTest::mousePress(keys.get(), Qt::LeftButton, m, QPoint(80, y));
    }
    void hover(int y)
    {
        // No button is held in this move. Qt drops such moves for a widget without mouse tracking,
        // so the hover tests also depend on the keyboard having it switched on.
        QMouseEvent me(QEvent::MouseMove, QPoint(80, y), keys->mapToGlobal(QPoint(80, y)), Qt::NoButton, Qt::NoButton,
                       Qt::NoModifier);
        QApplication::sendEvent(keys.get(), &me);
    }
    void dragTo(int y)
    {
        // In a move event the button that caused it is NoButton; the held left button appears only
        // in the set of buttons, and that is what makes this a drag.
        QMouseEvent me(QEvent::MouseMove, QPoint(80, y), keys->mapToGlobal(QPoint(80, y)), Qt::NoButton,
                       Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(keys.get(), &me);
    }

    // Null until show() has run. It has to be reset before the score it displays is replaced.
    std::unique_ptr<PianoKeyboard> keys;
};

TEST_F(PianoKeys, KeysAndLabels)
{
    // With a transposition of -2 the label C4 moves to row 58, so labels follow the written pitch.
    // The last two cases enclose the smallest row height that still gets a label: 10 has none, 11
    // has one.
    const struct {
        const char* name;
        int transpose;
        int noteHeight;
        bool help;
        int row;              // the C key looked at
        QString label;        // on it
    } cases[] = {
        { "untransposed", 0, 14, true, 60, "C4" },
        { "transposing by -2", -2, 14, true, 58, "C4" },
        { "an octave lower", 0, 14, true, 48, "C3" },
        { "no pitch help", 0, 14, false, 60, "" },
        { "rows of 10 pixels", 0, 10, true, 60, "" },
        { "rows of 11 pixels", 0, 11, true, 60, "C4" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // the last case's keyboard goes with its score
        keys.reset();
        PianoScore spec;
        spec.transposeChromatic = c.transpose;
        load(spec);
        // Set before the keyboard is built, so the case does not rely on a live widget noticing
        // the change.
        preferences.setPreference("ui/piano/showPitchHelp", c.help);
        show(c.noteHeight);
        const double h = c.noteHeight;
        // C one and a half rows from the bottom of its row, D two rows above it
        const QRectF cKey = keys->keyRect(c.row);
        EXPECT_DOUBLE_EQ(cKey.height(), 1.5 * h);
        EXPECT_DOUBLE_EQ(cKey.bottom(), 128 * h - keys->ypos() - c.row * h);
        EXPECT_FALSE(keys->isBlackKey(c.row));
        EXPECT_TRUE(keys->isBlackKey(c.row + 1));
        EXPECT_DOUBLE_EQ(keys->keyRect(c.row + 2).height(), 2 * h);
        EXPECT_DOUBLE_EQ(keys->keyRect(c.row + 2).bottom(), cKey.top());
        EXPECT_DOUBLE_EQ(keys->keyRect(c.row + 1).width(), 64.0);
        EXPECT_EQ(keys->keyLabel(c.row), c.label);
        EXPECT_EQ(keys->keyLabel(c.row + 2), QString()) << "only C keys";

        // the painted label: dark pixels right of the black keys in the C key
        const QImage img = grab();
        // Starts 2 pixels past the black keys and stays 2 pixels inside the other edges, so
        // neither they nor the outline count as text.
        const QRect textArea = cKey.toRect().adjusted(66, 2, -2, -2);
        if (c.label.isEmpty()) {
            EXPECT_EQ(darkPixels(img, textArea), 0);
        } else {
            EXPECT_GT(darkPixels(img, textArea), 3);
        }
        // the outline between C and D lies where the keys meet
        const int top = qRound(cKey.top());
        // The edge may fall on half a pixel: with rows of 11 it is at 194.5 and rounds to 195. The
        // line can then be painted in either pixel row, so the darker of the two counts.
        EXPECT_LT(std::min(qGray(img.pixel(90, top - 1)), qGray(img.pixel(90, top))), 200);
        EXPECT_EQ(qGray(img.pixel(90, top + 3)), 255) << "white inside";
    }
}

TEST_F(PianoKeys, DrumNames)
{
    LongScore drums;
    drums.drums = true;
    drums.measures = 1;
    // Replaces the fixture's score directly, because the drum staff comes from the long score
    // generator and not from a PianoScore.
    score = std::make_unique<MasterScore>();
    ASSERT_EQ(loadDocument(score.get(), "drums.cvcx", longScoreXml(drums).toUtf8()), ScoreFileError::NoError);
    show(14);
    // Row 38 is a D, which would stay blank on a pitched staff; drum names are not limited to the
    // C keys.
    EXPECT_EQ(keys->keyLabel(38), "Acoustic Snare");
    EXPECT_EQ(keys->keyLabel(60), "Hi Bongo") << "drum names, not octave names";
    EXPECT_EQ(keys->pitchToolTip(38), "D2 - Acoustic Snare");
    // The height limit for labels holds for drum names too.
    keys->setNoteHeight(10);
    EXPECT_EQ(keys->keyLabel(38), QString());
}

TEST_F(PianoKeys, PressSlideAndRelease)
{
    load(PianoScore());
    show();
    QSignalSpy pressed(keys.get(), &PianoKeyboard::keyPressed);
    QSignalSpy released(keys.get(), &PianoKeyboard::keyReleased);
    QSignalSpy toggled(keys.get(), &PianoKeyboard::pitchHighlightToggled);
    QSignalSpy pitch(keys.get(), &PianoKeyboard::pitchChanged);
    // One list takes both signals, since separate spies could not show that the old key is
    // released before the next one is pressed.
    QStringList events;
    QObject::connect(keys.get(), &PianoKeyboard::keyPressed, [&](int p) { events << QString("pressed %1").arg(p); });
    QObject::connect(keys.get(), &PianoKeyboard::keyReleased, [&](int p) { events << QString("released %1").arg(p); });

    // from row 60 over 61 to 62, then released
    pressAt(rowY(60));
    dragTo(rowY(61));
    dragTo(rowY(62));
    QTest::mouseRelease(keys.get(), Qt::LeftButton, Qt::NoModifier, QPoint(80, rowY(62)));
    EXPECT_EQ(events, QStringList({ "pressed 60", "released 60", "pressed 61", "released 61", "pressed 62",
                                    "released 62" }));
    EXPECT_EQ(pitch.last()[0].toInt(), 62);
    EXPECT_EQ(keys->toolTip(), "D4");

    // Ctrl: the row's highlight, no key played, but the release still comes
    events.clear();
    pressAt(rowY(64), Qt::ControlModifier);
    // The spy has listened since the start, so a count of one also shows that the plain slide
    // toggled no highlight.
    ASSERT_EQ(toggled.count(), 1);
    EXPECT_EQ(toggled[0][0].toInt(), 64);
    QTest::mouseRelease(keys.get(), Qt::LeftButton, Qt::ControlModifier, QPoint(80, rowY(64)));
    EXPECT_EQ(events, QStringList({ "released 64" }));
}

TEST_F(PianoKeys, PointerOutsideTheKeys)
{
    load(PianoScore());
    show(8);
    // Taller than the 1024 pixels of the rows, so that y 1100 is still inside the widget.
    keys->resize(100, 1200);
    // below row 0 (the 128 rows end at y 1024), then above row 127
    const struct {
        // At -50 the rows begin at y 50, which leaves y 10 above the top key.
        int ypos;
        int y;
    } cases[] = { { 0, 1100 }, { -50, 10 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.y);
        keys->setYpos(c.ypos);
        // Puts the pointer on a key first, row 65 in the first case and row 71 in the second. The
        // case before ends off the keys, so without this step the move to -1 would be no change.
        // The spies are made afterwards and do not count it.
        hover(500);
        QSignalSpy pitch(keys.get(), &PianoKeyboard::pitchChanged);
        QSignalSpy pressed(keys.get(), &PianoKeyboard::keyPressed);
        QSignalSpy released(keys.get(), &PianoKeyboard::keyReleased);
        EXPECT_EQ(keys->pitchAt(c.y), -1);
        hover(c.y);
        ASSERT_EQ(pitch.count(), 1);
        EXPECT_EQ(pitch[0][0].toInt(), -1);
        EXPECT_EQ(keys->toolTip(), QString());
        QTest::mouseClick(keys.get(), Qt::LeftButton, Qt::NoModifier, QPoint(80, c.y));
        EXPECT_EQ(pressed.count(), 0) << "nothing plays";
        EXPECT_EQ(released.count(), 0);
    }
    // the edge rows themselves are keys
    keys->setYpos(0);
    // Row 0 covers y 1016 to 1024 and row 127 covers y 0 to 8.
    EXPECT_EQ(keys->pitchAt(1020), 0);
    EXPECT_EQ(keys->pitchAt(2), 127);
}

class PianoRulerTest : public PianoViewTest
{
protected:
    void TearDown() override
    {
        // The ruler was handed the score and the locators of the base fixture, so it goes first.
        ruler.reset();
        PianoViewTest::TearDown();
    }
    void show()
    {
        PianoScore spec;
        spec.measures = QStringList();
        // Forty bars of 1920 ticks are still 768 pixels long at the smallest zoom used, 0.01,
        // enough for several of the thinned-out numbers.
        for (int i = 0; i < 40; ++i) {
            spec.measures.append(QString());
        }
        ruler.reset();
        load(spec);
        ruler = std::make_unique<PianoRuler>();
        ruler->resize(1000, 40);
        // The icon test later changes the fixture's locators and merely repaints, so the ruler has
        // to read this very array and not a copy.
        ruler->setScore(score.get(), locators);
        ruler->show();
    }
    void send(QEvent::Type type, int x, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        QMouseEvent me(type, QPoint(x, 20), ruler->mapToGlobal(QPoint(x, 20)), button, buttons, Qt::NoModifier);
        QApplication::sendEvent(ruler.get(), &me);
    }

    std::unique_ptr<PianoRuler> ruler;
};

TEST_F(PianoRulerTest, NumbersThinOutAsTheViewZoomsOut)
{
    show();
    // at 0.1 a bar is 192 pixels: every bar and beat, tick 0 at 48
    ruler->setXZoom(0.1);
    QVector<PianoRuler::Mark> marks = ruler->marks(0, 1000);
    ASSERT_GE(marks.size(), 8);
    // The columns are x, number and whether it is a bar. x is (tick + 480) * zoom, the 480 being
    // the lead-in before tick 0: bar 2 at tick 1920 gives 2400 * 0.1 = 240.
    const int expected[8][3] = { { 48, 1, 1 },  { 96, 2, 0 },  { 144, 3, 0 }, { 192, 4, 0 },
                                 { 240, 2, 1 }, { 288, 2, 0 }, { 336, 3, 0 }, { 384, 4, 0 } };
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(marks[i].x, expected[i][0]) << i;
        EXPECT_EQ(marks[i].number, expected[i][1]) << i;
        EXPECT_EQ(marks[i].bar, expected[i][2] == 1) << i;
    }
    // at 0.01 every fourth bar and no beats
    ruler->setXZoom(0.01);
    marks = ruler->marks(0, 1000);
    ASSERT_GE(marks.size(), 3);
    for (int i = 0; i < marks.size(); ++i) {
        EXPECT_TRUE(marks[i].bar);
        EXPECT_EQ(marks[i].number, 1 + 4 * i);
    }
    // The second mark is bar 5 at tick 7680: 8160 * 0.01 = 81.6, cut to 81.
    EXPECT_EQ(marks[1].x, int((4 * 1920 + 480) * 0.01));
    // at 0.05 a beat is 24 pixels: every other beat
    ruler->setXZoom(0.05);
    marks = ruler->marks(0, 200);
    ASSERT_GE(marks.size(), 3);
    EXPECT_TRUE(marks[0].bar);
    EXPECT_EQ(marks[1].number, 3);
    EXPECT_FALSE(marks[1].bar);
    // Beat 3 begins at tick 960, so x is 1440 * 0.05 = 72; beats 2 and 4 are left out, and the
    // next mark is bar 2.
    EXPECT_EQ(marks[1].x, int((960 + 480) * 0.05));
    EXPECT_TRUE(marks[2].bar);
    // the marks as painted: bar lines from y 14, beat lines from 20
    ruler->setXZoom(0.1);
    ruler->repaint();
    const QImage img = ruler->grab().toImage();
    EXPECT_LT(qGray(img.pixel(240, 16)), 100) << "bar 2";
    EXPECT_LT(qGray(img.pixel(288, 24)), 100) << "beat 2";
    EXPECT_GT(qGray(img.pixel(288, 16)), 100) << "beat marks are short";
}

TEST_F(PianoRulerTest, MapsPixelsAndMovesLocators)
{
    show();
    EXPECT_EQ(ruler->pix2pos(0).tick(), 0u) << "the lead-in is clamped";
    // Pixel 144 at a zoom of 0.1 is 1440 ticks, less the lead-in of 480. No zoom is set here, so
    // the test relies on 0.1 being the ruler's default.
    EXPECT_EQ(ruler->pix2pos(48 + 96).tick(), 960u);
    ruler->setXpos(100);
    // Scrolling adds to the pixel: 44 + 100 is the same 144 as before, and pos2pix() takes the 100
    // off again.
    EXPECT_EQ(ruler->pix2pos(44).tick(), 960u);
    EXPECT_EQ(ruler->pos2pix(Pos(score->tempomap(), score->sigmap(), 960u, TType::TICKS)), 44);
    // Back to no scrolling, as the mouse positions below assume it: 144, 240 and 288 stand for
    // ticks 960, 1920 and 2400.
    ruler->setXpos(0);

    std::vector<std::pair<int, unsigned>> moved;
    QObject::connect(ruler.get(), &PianoRuler::locatorMoved,
                     [&moved](int index, const Pos& pos) { moved.emplace_back(index, pos.tick()); });
    const struct {
        Qt::MouseButton button;
        int index;
    } cases[] = { { Qt::LeftButton, 0 }, { Qt::MiddleButton, 1 }, { Qt::RightButton, 2 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.index);
        moved.clear();
        send(QEvent::MouseButtonPress, 144, c.button, c.button);
        send(QEvent::MouseMove, 240, Qt::NoButton, c.button);
        send(QEvent::MouseMove, 288, Qt::NoButton, c.button);
        send(QEvent::MouseButtonRelease, 288, c.button, Qt::NoButton);
        // Four events but three entries: the release repeats the last position and reports
        // nothing.
        const std::vector<std::pair<int, unsigned>> expected { { c.index, 960u }, { c.index, 1920u },
                                                               { c.index, 2400u } };
        EXPECT_EQ(moved, expected) << "the press and every move";
    }
    moved.clear();
    send(QEvent::MouseMove, 400, Qt::NoButton, Qt::NoButton);
    EXPECT_TRUE(moved.empty()) << "a hover moves nothing";
}

TEST_F(PianoRulerTest, LocatorIcons)
{
    show();
    // One bar apart, the locators lie at x 240, 432 and 624, so the 18-pixel icons cannot overlap
    // and each probed pixel belongs to one icon.
    locators[0] = Pos(score->tempomap(), score->sigmap(), 1920u, TType::TICKS);
    locators[1] = Pos(score->tempomap(), score->sigmap(), 3840u, TType::TICKS);
    locators[2] = Pos(score->tempomap(), score->sigmap(), 5760u, TType::TICKS);
    ruler->repaint();
    const QImage img = ruler->grab().toImage();
    auto at = [&img](int x, int y) { return QColor(img.pixel(x, y)); };
    const QColor red(255, 0, 0);
    const QColor blue(0, 0, 255);
    // the play position: the whole wedge, 18 wide at its top row (y 17), the stem down to y 27
    const int x0 = ruler->pos2pix(locators[0]);
    EXPECT_EQ(at(x0 - 9, 17), red);
    EXPECT_EQ(at(x0 + 8, 17), red);
    EXPECT_EQ(at(x0, 27), red);
    EXPECT_NE(at(x0 - 9, 18), red) << "narrower below";
    EXPECT_NE(at(x0, 16), red) << "nothing above the wedge";
    // loop in: its left half; loop out: its right half
    const int x1 = ruler->pos2pix(locators[1]);
    // Both loop icons include the pixels next to their centre line, so the probes for the missing
    // half stand 5 pixels away from it.
    EXPECT_EQ(at(x1 - 9, 17), blue);
    EXPECT_EQ(at(x1, 17), blue);
    EXPECT_NE(at(x1 + 5, 17), blue);
    const int x2 = ruler->pos2pix(locators[2]);
    EXPECT_EQ(at(x2 + 8, 17), blue);
    EXPECT_EQ(at(x2 - 1, 17), blue);
    EXPECT_NE(at(x2 - 5, 17), blue);

    // an invalid locator draws nothing
    locators[0] = Pos();
    ruler->repaint();
    EXPECT_NE(QColor(ruler->grab().toImage().pixel(x0 - 9, 17)), red);
}

}  // namespace tst_pianokeyboard
