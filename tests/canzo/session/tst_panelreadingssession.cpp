// What the play panel, the status bar and the piano keyboard show while
// nothing plays, a key clicked with nothing selected, the window's top right
// with experimental features on and the values of the advanced preferences.
// The program starts as its own main starts it, with two scores; run by the
// application tests (AppInstanceSessionPanelReadings) on a PulseAudio null
// sink whose output is recorded.

#include <algorithm>

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPageSize>
#include <QPrinter>
#include <QMessageBox>
#include <QScreen>
#include <QSignalSpy>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>

#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "cvtabbar.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "playback/hpiano.h"
#include "playback/pianokeyitem.h"
#include "playback/pianotools.h"
#include "playback/playpanel.h"
#include "scoretab.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"
#include "windowtest.h"
#include "workspace/workspace.h"

namespace tst_panelreadingssession {

using namespace CvTest;

// A widget and what it shows lie on the screen.
void expectOnScreen(QWidget* w, const char* what)
{
    // Both rectangles are in global coordinates, and the widget's starts at its own top left
    // corner, so a window frame around it does not count.
    const QRect screen = w->screen()->geometry();
    const QRect shown(w->mapToGlobal(QPoint(0, 0)), w->size());
    EXPECT_TRUE(screen.contains(shown)) << what << " at " << shown.x() << "," << shown.y() << " " << shown.width()
                                        << "x" << shown.height();
    EXPECT_GT(shown.width(), 0) << what;
    EXPECT_GT(shown.height(), 0) << what;
}

// A position as the play panel, the status bar and the score give it.
struct Reading {
    QString measure;  // play panel: "5"
    QString beat;     // "01"
    QString time;     // "0:00:08"
    QString status;   // status bar: "5:01:000", without padding
};

// Space stops playback; true once the window has the stop's report, which
// moves the position to where the sound stopped.
bool stopWithSpace()
{
    // The spy has to exist before the key is pressed, or a stop reported at once would be missed
    // and the wait would run out.
    QSignalSpy reported(Cv::seq, &Cv::Seq::stopped);
    // The same command starts and stops, so call this only while the sequencer plays; otherwise it
    // would start playback.
    press("play");
    // Both conditions count: the sequencer can be idle before the window has the report, and a
    // position read in between could still move.
    return waitFor([&reported]() { return !Cv::seq->isPlaying() && !reported.isEmpty(); });
}

// Takes the texts from the widgets themselves, not from the sequencer, so a panel that was not
// updated shows up as a difference. The hour, minute and second labels are joined with colons and
// no padding is added, so the labels must bring their own zeros to match expectedAt().
Reading panelReading()
{
    Cv::PlayPanel* p = window()->playPanel();
    Reading r;
    r.measure = p->measureLabel->text();
    r.beat = p->beatLabel->text();
    r.time = p->hourLabel->text() + ":" + p->minuteLabel->text() + ":" + p->secondLabel->text();
    r.status = window()->statusBar()->findChild<QLabel*>("decoration widget")->text().trimmed();
    return r;
}

// What all three must show for a score tick of the band score: 4/4 at
// 120 quarters a minute, 480 ticks a quarter, no repeats.
Reading expectedAt(int tick)
{
    // Whole beats and whole seconds, both rounded down. 120 quarters a minute are 2 a second, so a
    // second has 960 ticks. Tick 9300 gives beat 19 and second 9: measure 19 / 4 + 1 = 5, beat 19
    // % 4 + 1 = 4, time 0:00:09.
    const int beats = tick / 480;
    const int secs = tick / 960;
    Reading r;
    r.measure = QString::number(beats / 4 + 1);
    r.beat = QString::asprintf("%02d", beats % 4 + 1);
    r.time = QString::asprintf("%d:%02d:%02d", secs / 3600, secs / 60 % 60, secs % 60);
    // The last field is what is left of the beat in ticks: tick 9300 is 19 * 480 + 180, so the
    // status bar must show 5:04:180.
    r.status = QString::asprintf("%d:%02d:%03d", beats / 4 + 1, beats % 4 + 1, tick % 480);
    return r;
}

::testing::AssertionResult sameReading(const Reading& a, const Reading& b)
{
    // The result serves twice: as a condition that waitFor() polls, and as the source of the
    // failure text. The checks below call it a second time for the message, which therefore
    // describes the panel after the wait ran out.
    if (a.measure == b.measure && a.beat == b.beat && a.time == b.time && a.status == b.status) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "panel " << qPrintable(a.measure) << "." << qPrintable(a.beat) << " at "
                                         << qPrintable(a.time) << ", status bar " << qPrintable(a.status)
                                         << "; expected " << qPrintable(b.measure) << "." << qPrintable(b.beat)
                                         << " at " << qPrintable(b.time) << ", " << qPrintable(b.status);
}

// Goes through a selected note, a stop, two more clicks and a rewind, and compares the panel and
// the status bar with expectedAt() after each. The panel must be hidden on entry, because the
// command toggles it; it is hidden again at the end for the next function, which toggles it too.
void playPanelWhileStopped(Session& s)
{
    s.step("play panel: a selected note");
    focusView();
    press("toggle-playpanel");
    ASSERT_NE(window()->playPanel(), nullptr);
    Cv::PlayPanel* panel = window()->playPanel();
    ASSERT_TRUE(waitFor([panel]() { return panel->isVisible(); })) << "the play panel did not open";
    expectOnScreen(panel, "play panel");

    // the tick of beat b (from 0) of measure n
    const auto at = [](int n, int b) { return ((n - 1) * 4 + b) * 480; };
    // Measure 5, beat 0 is tick 16 * 480 = 7680, so the reading must be 5.01 at 0:00:08 and
    // 5:01:000 in the status bar.
    click(chord(5, 0)->upNote());
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(at(5, 0))); }))
        << sameReading(panelReading(), expectedAt(at(5, 0))).message();

    s.step("play panel: played and stopped");
    focusView();
    press("play");
    // The stop further down uses the same command as the start, so going on without playback would
    // turn the two round.
    ASSERT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); })) << "Space started nothing";
    // at least two beats further
    EXPECT_TRUE(waitFor([panel]() { return panel->beatLabel->text() == "03"; }, 10000))
        << "the panel did not follow playback";
    ASSERT_TRUE(stopWithSpace()) << "Space did not stop";
    // A function and not a number: the score's position is read again at each poll, so the
    // expected reading follows it if it still moves after the stop.
    const auto stoppedAt = []() { return score()->pos(Cv::POS::CURRENT).ticks(); };
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(stoppedAt())); }))
        << sameReading(panelReading(), expectedAt(stoppedAt())).message();
    // Playback began at 5.01 and the panel was seen at beat 03, so the stop cannot lie before (4 *
    // 4 + 2) * 480 = 8640. Without this check, a position that fell back to the start would pass
    // as long as the panel agreed with it.
    EXPECT_GE(stoppedAt(), at(5, 2)) << "playback stopped before it got anywhere";
    std::printf("[session] stopped at tick %d: %s.%s %s\n", stoppedAt(), qPrintable(panelReading().measure),
                qPrintable(panelReading().beat), qPrintable(panelReading().time));

    s.step("play panel: another note clicked");
    // Measure 8, third beat is tick (28 + 2) * 480 = 14400: 8.03 at 0:00:15. The click has to
    // replace the position left by the stop.
    click(chord(8, 2)->upNote());
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(at(8, 2))); }))
        << sameReading(panelReading(), expectedAt(at(8, 2))).message();
    // The slider counts in ticks, so it must stand at 14400 here.
    EXPECT_EQ(panel->posSlider->value(), at(8, 2));

    s.step("play panel: a note of the last measure");
    // Tick (92 + 3) * 480 = 45600 is 47.5 seconds in; the panel must round down to 0:00:47.
    click(chord(24, 3)->upNote());
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(at(24, 3))); }))
        << sameReading(panelReading(), expectedAt(at(24, 3))).message();

    s.step("play panel: rewind");
    focusView();
    press("rewind");
    // Rewind must bring all the readings to tick 0: 1.01, 0:00:00 and 1:01:000.
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(0)); }))
        << sameReading(panelReading(), expectedAt(0)).message();
    EXPECT_EQ(panel->posSlider->value(), 0);
    // the first measure's first note is selected: playing starts there
    ASSERT_EQ(score()->selection().elements().size(), 1);
    EXPECT_EQ(score()->selection().element(), chord(1, 0)->upNote());

    focusView();
    press("toggle-playpanel");
    EXPECT_TRUE(waitFor([panel]() { return !panel->isVisible(); }));
}

// The tempo label has more than one line of text; what follows the first line break is the tempo.
// With a single line the result is empty, so a comparison with a tempo fails.
QString tempoShown()
{
    return window()->playPanel()->tempoLabel->text().section('\n', 1).trimmed();
}

// Playback stopped inside a measure; the mixer and the play panel closed
// and opened again (F10, F11); a tab never played; a score just opened:
// the play panel and the status bar show the current score's position.
void readingsAfterTheDocksAndOnOtherScores(Session& s)
{
    // Starts with the play panel hidden and the band score in front, as playPanelWhileStopped()
    // leaves them, and ends in the same state.
    s.step("readings: playback stopped");
    focusView();
    press("toggle-playpanel");
    Cv::PlayPanel* panel = window()->playPanel();
    ASSERT_TRUE(waitFor([panel]() { return panel->isVisible(); }));
    click(chord(6, 1)->upNote());
    focusView();
    press("play");
    ASSERT_TRUE(waitFor([]() { return Cv::seq->isPlaying(); })) << "Space started nothing";
    // The start is the second beat of measure 6, so measure 7 comes three beats later. Its first
    // tick is 6 * 4 * 480 = 11520, the lower limit checked after the stop.
    EXPECT_TRUE(waitFor([panel]() { return panel->measureLabel->text() == "7"; }, 10000))
        << "the panel did not follow playback";
    ASSERT_TRUE(stopWithSpace()) << "Space did not stop";
    // Fixed as a number here, after the stop is reported. The docks and tabs below are compared
    // with this tick and not with the score's position at the time, so a position they move is
    // noticed.
    const int stoppedAt = score()->pos(Cv::POS::CURRENT).ticks();
    EXPECT_GE(stoppedAt, 6 * 4 * 480);
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(stoppedAt)); }))
        << sameReading(panelReading(), expectedAt(stoppedAt)).message();

    const char* toggles[] = { "toggle-mixer", "toggle-playpanel" };
    for (const char* toggle : toggles) {
        s.step(QString("readings: %1 twice after the stop").arg(toggle));
        // Two presses bring a dock back to the state it had before, so the play panel is visible
        // again after its own turn and can be read.
        for (int i = 0; i < 2; ++i) {
            focusView();
            press(toggle);
            // Lets the events of one press be handled before the next, so that the dock really
            // changes state twice.
            QTest::qWait(200);
        }
        ASSERT_TRUE(waitFor([panel]() { return panel->isVisible(); }));
        EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(stoppedAt)); }))
            << toggle << ": " << sameReading(panelReading(), expectedAt(stoppedAt)).message();
        // The panel could show the right place while the score's own position had changed, so the
        // position is checked apart from the reading.
        EXPECT_EQ(score()->pos(Cv::POS::CURRENT).ticks(), stoppedAt) << "playing would start elsewhere";
    }

    s.step("readings: a tab never played");
    // This score has no position of its own yet and must show the start, not the tick where the
    // other one stopped.
    showTab("plain.cvcx");
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(0)); }))
        << sameReading(panelReading(), expectedAt(0)).message();
    EXPECT_EQ(tempoShown(), "120.00 BPM");
    // The position belongs to the score: back on the played tab, the tick of the stop must show
    // again without playing.
    showTab("band.cvcx");
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), expectedAt(stoppedAt)); }))
        << "back on the played tab: " << sameReading(panelReading(), expectedAt(stoppedAt)).message();

    s.step("readings: a Guitar Pro file just opened");
    const QString canon = QString(GUITARPRO_CORPUS_DIR) + "/guitarpro5/canon.gp5";
    // Checked before the dialog is opened, so a missing file is reported by its path and not as a
    // score that never loads.
    ASSERT_TRUE(QFileInfo::exists(canon)) << qPrintable(canon);
    // the reader may find the file damaged: the musician opens it anyway
    const auto loadError = [](QWidget* w) {
        // The cast gives null for other kinds of widget; the title and the Ignore button then tell
        // this box from other message boxes.
        auto box = qobject_cast<QMessageBox*>(w);
        return box && box->windowTitle() == "Load Error" && box->button(QMessageBox::Ignore);
    };
    // Names the dialog that the script answers itself. It is set before the file is opened and
    // taken back once the score is there, so that it does not apply to later steps.
    s.leftToScript = loadError;
    // The box is modal and may come up while the file is being opened, when the script cannot go
    // on. The timer still fires in the box's own event loop and presses Ignore from there; if no
    // such box comes, it does nothing.
    QTimer openAnyway;
    QObject::connect(&openAnyway, &QTimer::timeout, [loadError]() {
        if (QWidget* w = QApplication::activeModalWidget(); w && w->isVisible() && loadError(w)) {
            clickButton(static_cast<QMessageBox*>(w)->button(QMessageBox::Ignore));
        }
    });
    openAnyway.start(100);
    ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ canon }) }, loadError));
    // The score may be null or still the previous one while the file loads, so both are tested at
    // each poll. The file's base name tells when the new score is the current one.
    ASSERT_TRUE(waitFor([]() { return score() && score()->masterScore()->fileInfo().completeBaseName() == "canon"; }))
        << (score() ? qPrintable(score()->masterScore()->fileInfo().filePath()) : "no score") << ", "
        << window()->scores().size() << " scores";
    openAnyway.stop();
    s.leftToScript = nullptr;
    Reading start;
    start.measure = "1";
    start.beat = "01";
    start.time = "0:00:00";
    start.status = "1:01:000";
    // At the start the reading is the same for all three scores, so it alone would not show that
    // the panel changed to this one. The tempo does: 90.00 here, where the plain score showed
    // 120.00.
    EXPECT_TRUE(waitFor([&]() { return sameReading(panelReading(), start) && tempoShown() == "90.00 BPM"; }))
        << sameReading(panelReading(), start).message() << ", tempo " << qPrintable(tempoShown());

    focusView();
    press("toggle-playpanel");
    EXPECT_TRUE(waitFor([panel]() { return !panel->isVisible(); }));
    // The steps that follow work on the band score, and the file just opened would otherwise stay
    // in front.
    showTab("band.cvcx");
}

// The pitches whose keys are drawn other than at rest.
QList<int> litKeys(Cv::HPiano* piano)
{
    // Gathers keys in any of the three states, in the order of keys(). The callers compare with
    // one pitch or none, so that order does not matter to them.
    QList<int> lit;
    for (const Cv::PianoKeyItem* k : piano->keys()) {
        if (k->pressed() || k->selected() || k->highlighted()) {
            lit << k->pitch();
        }
    }
    return lit;
}

// Holds the mouse on the lower half of the key for ms, recorded on the null
// sink; the sounding level.
double playKey(Cv::HPiano* piano, int pitch, int ms)
{
    // Scrolls to the key, waits for silence, then records from before the press until 300 ms after
    // the release, so that a short click's sound still falls into the recording. The press goes to
    // the viewport, as a real one would.
    Cv::PianoKeyItem* k = piano->key(pitch);
    piano->centerOn(k);
    // Mapped after centerOn(), because scrolling changes where the key lies in the viewport; a
    // point taken earlier could hit another key.
    const QPoint at = piano->mapFromScene(k->mapToScene(QPointF(6.5, 32.0)));
    // the score's own sound of a click dies away first
    QTest::qWait(800);
    MonitorRecording rec;
    EXPECT_TRUE(rec.started()) << "parec did not start";
    QTest::mousePress(piano->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    // The event loop runs while the key is held, so the program handles the press before the
    // release comes.
    QTest::qWait(ms);
    QTest::mouseRelease(piano->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QTest::qWait(300);
    // The recording is ended before its level and frames are read.
    rec.stop();
    const double level = rec.soundingLevel();
    std::printf("[session] key %d: level %.1f, %d frames\n", pitch, level, rec.frames());
    return level;
}

// First checks which keys are lit as the selection and the score change, then that a click on a
// key sounds and leaves no trace. The keyboard must be hidden on entry, as the command toggles it,
// and it is hidden again at the end.
void pianoKeyboard(Session& s)
{
    s.step("piano keyboard: a selected note");
    showTab("band.cvcx");
    focusView();
    press("toggle-piano");
    ASSERT_NE(window()->pianoTools(), nullptr);
    Cv::PianoTools* dock = window()->pianoTools();
    ASSERT_TRUE(waitFor([dock]() { return dock->isVisible(); })) << "the piano keyboard did not open";
    expectOnScreen(dock, "piano keyboard");
    auto piano = dock->findChild<Cv::HPiano*>();
    ASSERT_NE(piano, nullptr);

    // bandPitch() counts measures from 0 and chord() from 1, so 2 here and 3 in the next line mean
    // the same measure.
    const int selectedPitch = bandPitch(0, 2, 1);
    click(chord(3, 1)->upNote());
    EXPECT_TRUE(waitFor([&]() { return litKeys(piano) == QList<int> { selectedPitch }; }));
    // litKeys() would also accept a key that is pressed or highlighted; this asks for the selected
    // state itself.
    EXPECT_TRUE(piano->key(selectedPitch)->selected());

    s.step("piano keyboard: nothing selected");
    focusView();
    key(Qt::Key_Escape);
    EXPECT_TRUE(waitFor([]() { return score()->selection().isNone(); }));
    EXPECT_TRUE(waitFor([&]() { return litKeys(piano).isEmpty(); })) << litKeys(piano).size() << " keys lit";

    s.step("piano keyboard: another score");
    // The note is selected again because Escape has just cleared it. The selection stays with the
    // band score, so its key must go dark on the plain score and light up again on return.
    click(chord(3, 1)->upNote());
    EXPECT_TRUE(waitFor([&]() { return litKeys(piano) == QList<int> { selectedPitch }; }));
    showTab("plain.cvcx");
    ASSERT_TRUE(score()->selection().isNone());
    EXPECT_TRUE(waitFor([&]() { return litKeys(piano).isEmpty(); }))
        << "the other score's selection is lit: " << (litKeys(piano).isEmpty() ? 0 : litKeys(piano).front());
    showTab("band.cvcx");
    EXPECT_TRUE(waitFor([&]() { return litKeys(piano) == QList<int> { selectedPitch }; }))
        << "the score's own selection is not lit";

    // a click on a key sounds the key, with a note selected or without
    struct Case {
        const char* name;
        bool selected;
        int ms;  // how long the mouse holds the key
    };
    const Case cases[] = {
        { "with a note selected", true, 700 },
        { "with nothing selected", false, 700 },
        { "briefly with nothing selected", false, 80 },
    };
    for (const Case& c : cases) {
        s.step(QString("piano keyboard: a key clicked ") + c.name);
        // Each case sets up its own selection, since the previous one may have left a note
        // selected.
        focusView();
        if (c.selected) {
            click(chord(3, 1)->upNote());
        } else {
            key(Qt::Key_Escape);
        }
        // Makes sure the case is what its name says before the key is played.
        EXPECT_EQ(score()->selection().isNone(), !c.selected);
        // The 80 ms case is a quick tap: its sound must be heard although the mouse is up again
        // almost at once.
        const double level = playKey(piano, 60, c.ms);
        EXPECT_GT(level, 200.0) << "the key was not heard " << c.name;
        // After the release only the selected note's key may be lit; with nothing selected the
        // list must be empty, which shows that the played key went back to rest.
        const QList<int> expected = c.selected ? QList<int> { selectedPitch } : QList<int>();
        EXPECT_TRUE(waitFor([&]() { return litKeys(piano) == expected; })) << "the released key stays lit";
        // not note input: the score is as it was
        EXPECT_EQ(chord(3, 1)->upNote()->pitch(), selectedPitch);
    }

    focusView();
    press("toggle-piano");
    EXPECT_TRUE(waitFor([dock]() { return !dock->isVisible(); }));
}

// The window's top right, where the logo of experimental features sits.
void topRightCorner(Session& s)
{
    s.step("the Feedback button and the logo");
    QAction* feedback = Cv::getAction("leave-feedback");
    ASSERT_NE(feedback, nullptr);
    QToolButton* button = nullptr;
    // Found through its action and not its text, and only if it is visible: the window may have
    // other buttons for the same action that are not shown.
    for (QToolButton* b : window()->findChildren<QToolButton*>()) {
        if (b->defaultAction() == feedback && b->isVisible()) {
            button = b;
        }
    }
    ASSERT_NE(button, nullptr) << "no Feedback button shown";
    EXPECT_EQ(button->text(), "Feedback");
    // In window coordinates, which childAt() takes and which the logo's rectangle below uses too.
    const QRect rect(button->mapTo(window(), QPoint(0, 0)), button->size());
    // what the window has at the button's middle and near its corners
    for (const QPoint& p : { rect.center(), rect.topLeft() + QPoint(2, 2), rect.topRight() + QPoint(-2, 2),
                             rect.bottomLeft() + QPoint(2, -2), rect.bottomRight() + QPoint(-2, -2) }) {
        // childAt() gives the topmost visible child at the point, so a widget lying over the
        // button is found in its place. Null, where there is no child, fails the check as well.
        // The corner points are two pixels inside the edge.
        QWidget* there = window()->childAt(p);
        EXPECT_TRUE(there == button || button->isAncestorOf(there))
            << "at " << p.x() << "," << p.y() << " lies a " << (there ? there->metaObject()->className() : "nothing");
    }

    QLabel* logo = nullptr;
    // The logo is known by its picture: the program's image is scaled to the size of the label's
    // pixmap and compared pixel by pixel. If the window scales the logo in another way, this code
    // must follow, or no label matches.
    for (QLabel* l : window()->findChildren<QLabel*>()) {
        const QPixmap shown = l->pixmap(Qt::ReturnByValue);
        const QImage logoImage = QPixmap(":/data/canzo.png")
                                     .scaled(shown.size(), Qt::KeepAspectRatio, Qt::SmoothTransformation)
                                     .toImage();
        if (!shown.isNull() && shown.toImage() == logoImage) {
            logo = l;
        }
    }
    ASSERT_NE(logo, nullptr) << "no logo with experimental features";
    EXPECT_TRUE(logo->isVisible());
    const QRect logoRect(logo->mapTo(window(), QPoint(0, 0)), logo->size());
    EXPECT_FALSE(logoRect.intersects(rect)) << "the logo covers the Feedback button";
    EXPECT_GT(logoRect.width(), 15);
    EXPECT_EQ(logoRect.width(), logoRect.height());
    // in the menu bar's row, right of its last menu
    QMenuBar* bar = window()->menuBar();
    const QRect barRect(bar->mapTo(window(), QPoint(0, 0)), bar->size());
    EXPECT_TRUE(barRect.contains(logoRect))
        << "the logo at " << logoRect.x() << "," << logoRect.y() << " " << logoRect.width() << "x"
        << logoRect.height() << " is not in the menu bar";
    // The right end of the last visible menu, in the menu bar's coordinates; it is mapped to the
    // window before it is compared with the logo.
    int menusEnd = 0;
    for (QAction* a : bar->actions()) {
        if (a->isVisible()) {
            menusEnd = std::max(menusEnd, bar->actionGeometry(a).right());
        }
    }
    EXPECT_GT(logoRect.left(), bar->mapTo(window(), QPoint(menusEnd, 0)).x()) << "the logo covers a menu";
    EXPECT_GT(logoRect.left(), window()->width() * 3 / 4) << "the logo is not at the right";
    expectOnScreen(logo, "logo");
    // The name bar now means a tool bar and hides the menu bar of the same name. The hidden tool
    // bars are left out, since they cover nothing.
    for (QToolBar* bar : window()->findChildren<QToolBar*>()) {
        if (bar->isVisible()) {
            EXPECT_FALSE(logoRect.intersects(QRect(bar->mapTo(window(), QPoint(0, 0)), bar->size())))
                << "the logo covers the tool bar " << qPrintable(bar->objectName());
        }
    }
}

// With experimental features: the menu bar as tall as its menus and the
// logo; the status bar without a layer box for a score of one layer.
void menuAndStatusBars(Session& s)
{
    s.step("menu bar and status bar with experimental features");
    QMenuBar* bar = window()->menuBar();
    // The tallest of the visible menus and the corner widget. The bar may be at most 4 pixels
    // taller: with menus of 22 and a corner of 24 the limit is 28.
    int content = 0;
    for (QAction* a : bar->actions()) {
        if (a->isVisible()) {
            content = std::max(content, bar->actionGeometry(a).height());
        }
    }
    if (QWidget* corner = bar->cornerWidget()) {
        content = std::max(content, corner->height());
    }
    // Without a sensible height of the content, the limit in the next line would mean nothing.
    ASSERT_GT(content, 10);
    EXPECT_LE(bar->height(), content + 4) << "the menu bar is " << bar->height() << " high for " << content;
    QComboBox* layers = window()->layerComboBox();
    ASSERT_NE(layers, nullptr);
    // The box is expected to be hidden because the score has one layer; with more, the check below
    // would not apply.
    ASSERT_EQ(score()->layer().size(), 1);
    EXPECT_FALSE(layers->isVisible()) << "a layer box with " << layers->count() << " entries";
}

// Page Settings shows the default paper as the printer's paper is defined,
// in millimetres to the hundredth.
void pageSizeReading(Session& s)
{
    s.step("page settings: the default paper in millimetres");
    // No printer is chosen, so this is the default one, whose paper the dialog has to show.
    QPrinter printer(QPrinter::ScreenResolution);
    ASSERT_TRUE(printer.isValid());
    const QRectF paper = printer.paperRect(QPrinter::Millimeter);
    // the paper's own definition, not its size rounded in inches
    const QPageSize page = printer.pageLayout().pageSize();
    // A paper defined in millimetres is taken as it is, another is converted. A4 is 210 x 297; by
    // way of 8.27 inches its width would come out as 210.06, too far off for the 0.005 allowed
    // below. Letter, defined as 8.5 x 11 inches, becomes 215.9 x 279.4.
    const QSizeF defined = page.definitionUnits() == QPageSize::Millimeter ? page.definitionSize()
                                                                         : page.size(QPageSize::Millimeter);
    EXPECT_NEAR(paper.width(), defined.width(), 0.05);
    // They stay at 0 if the dialog does not come up or its fields are not found, and the
    // comparisons at the end then fail.
    double width = 0.0;
    double height = 0.0;
    EXPECT_TRUE(withModal(s, []() { press("page-settings"); }, { [&](QWidget* w) {
        auto fieldWidth = w->findChild<QDoubleSpinBox*>("pageWidth");
        auto fieldHeight = w->findChild<QDoubleSpinBox*>("pageHeight");
        ASSERT_TRUE(fieldWidth && fieldHeight);
        EXPECT_EQ(fieldWidth->suffix(), "mm");
        width = fieldWidth->value();
        height = fieldHeight->value();
        // Cancelled once the values are copied, so the score keeps its page.
        static_cast<QDialog*>(w)->reject();
    } }));
    EXPECT_NEAR(width, defined.width(), 0.005) << "the page is " << width << " x " << height << " mm";
    EXPECT_NEAR(height, defined.height(), 0.005) << "the page is " << width << " x " << height << " mm";
}

// Checks three things in one open dialog: that it fits the screen, that the pictures of the canvas
// page exist and that the texts of the advanced page are not cut. The dialog is rejected at the
// end, so nothing in it is applied.
void preferenceValues(Session& s)
{
    s.step("preferences: canvas and advanced");
    QDialog* dialog = openPreferences(s);
    if (!dialog) {
        return;
    }
    expectOnScreen(dialog, "preferences");
    auto pages = dialog->findChild<QTabWidget*>("General");
    ASSERT_NE(pages, nullptr);
    // Opens a page by a click on its tab. A name that is not found gives index -1 and fails here;
    // that ASSERT leaves just this lambda, and the checks after the call still run.
    const auto showPage = [pages](const char* name) {
        auto page = pages->findChild<QWidget*>(name);
        const int index = pages->indexOf(page);
        ASSERT_GE(index, 0) << name;
        QTest::mouseClick(pages->tabBar(), Qt::LeftButton, Qt::NoModifier, pages->tabBar()->tabRect(index).center());
        // A widget on a page that is not in front is not visible, and the checks of the advanced
        // list ask for visible fields.
        EXPECT_TRUE(waitFor([pages, page]() { return pages->currentWidget() == page && page->isVisible(); })) << name;
    };

    // the paper and background pictures the program comes with
    showPage("tabCanvas");
    for (const char* field : { "bgWallpaper", "fgWallpaper" }) {
        auto edit = dialog->findChild<QLineEdit*>(field);
        ASSERT_NE(edit, nullptr) << field;
        // A path that is missing or leads to a directory fails.
        EXPECT_TRUE(QFileInfo(edit->text()).isFile()) << field << ": " << qPrintable(edit->text());
    }

    // every text of the advanced list shows from its first character
    showPage("tabAdvanced");
    QTreeWidget* list = nullptr;
    for (QTreeWidget* t : dialog->findChildren<QTreeWidget*>()) {
        if (t->accessibleName() == "Advanced preferences") {
            list = t;
        }
    }
    ASSERT_NE(list, nullptr);
    int texts = 0;
    for (int i = 0; i < list->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = list->topLevelItem(i);
        // The second column holds an editor widget for each setting; those that are not text
        // fields give null and are skipped, as are empty fields, which have no first character to
        // look for.
        auto edit = qobject_cast<QLineEdit*>(list->itemWidget(item, 1));
        if (!edit || edit->text().isEmpty()) {
            continue;
        }
        ++texts;
        // The row has to be in the visible part of the list before its field is examined; the
        // short wait lets the list lay it out there.
        list->scrollToItem(item);
        QTest::qWait(50);
        const QString key = item->text(0);
        EXPECT_TRUE(edit->isVisible()) << qPrintable(key);
        // the character at the field's left edge, with the cursor where it is
        const QRect inside = edit->contentsRect();
        // Asks which character lies 3 pixels inside the left edge. A field that shows its text
        // from the start gives 0; if "US - International" were scrolled to begin at the dash, the
        // answer would be 3.
        EXPECT_EQ(edit->cursorPositionAt(QPoint(inside.left() + 3, inside.center().y())), 0)
            << qPrintable(key) << ": " << qPrintable(edit->text()) << " starts cut";
        // and its end inside the field
        EXPECT_EQ(edit->cursorPositionAt(QPoint(inside.right() - 3, inside.center().y())), edit->text().size())
            << qPrintable(key) << ": " << qPrintable(edit->text()) << " ends cut";
        // The rectangle is empty for a row that is not shown, so its height confirms that the row
        // was really there.
        const QRect cell = list->visualItemRect(item);
        EXPECT_GE(cell.height(), 1);
        if (key == "application/keyboardLayout") {
            EXPECT_EQ(edit->text(), "US - International");
        }
    }
    // The loop skips what it cannot check, so without this count it could pass without having
    // looked at a single text.
    EXPECT_GE(texts, 2);
    dialog->reject();
    s.setScriptAnswers(false);
}

// Two generated scores are opened from the command line: a band score of 24 measures, on which
// most steps work, and a plain one of 8 that is never played. The steps share one session and run
// in a fixed order, each relying on the docks and tabs as the one before left them.
TEST(PanelReadingsSession, StoppedPanelsKeysAndPreferences)
{
    const QString home = qEnvironmentVariable("HOME");
    const QString band = home + "/band.cvcx";
    const QString plain = home + "/plain.cvcx";
    ASSERT_TRUE(writeText(band, bandScoreXml(2, 24, false)));
    ASSERT_TRUE(writeText(plain, bandScoreXml(1, 8, false)));

    Session session([](Session& s) {
        // Playback and the recorded key need a sequencer with a driver, and showTab() needs both
        // scores, so nothing starts without them.
        ASSERT_NE(Cv::seq, nullptr);
        ASSERT_NE(Cv::seq->driver(), nullptr) << "no audio driver on the test's server";
        ASSERT_EQ(window()->scores().size(), 2);
        showTab("band.cvcx");
        // An ASSERT that fails in one of these functions ends that function alone, and the next
        // ones still run. A dock left open by it would then be closed, not opened, by the next
        // toggle, so look at the first failure before the later ones.
        playPanelWhileStopped(s);
        readingsAfterTheDocksAndOnOtherScores(s);
        pianoKeyboard(s);
        topRightCorner(s);
        menuAndStatusBars(s);
        pageSizeReading(s);
        preferenceValues(s);
        s.discardChanges();
        window()->close();
    });
    // The option -e turns on the experimental features that topRightCorner() and
    // menuAndStatusBars() expect; without it there would be no logo to find.
    EXPECT_EQ(session.run({ "-e", band, plain }), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_panelreadingssession
