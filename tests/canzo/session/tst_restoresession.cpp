// A composer's work killed and restored, in the real window with sound on
// a null sink: note previews while the audio side stalls (its server
// stopped), a saved score and a never-saved one edited and autosaved, one
// score left untouched and one saved under another name, the program
// killed; then the restore: the window as it was, the two changed scores
// modified and the other two not, closing asks, autosave goes on in the
// same files and they go when the scores are saved or closed, the saved
// score among the recent ones after a normal quit. Run by the application
// tests (AppInstanceSessionRestore): the first test is killed when it says
// so, the second restores what it left, the third finds the recent scores;
// the same with the start score untouched, a comparison's copy open and a
// score's file removed before the restore; and
// (AppInstanceSessionRestoreDeclined) a restore answered with No.

#include <cstdlib>

#include <signal.h>
#include <sys/types.h>

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QMenu>
#include <QMenuBar>
#include <QRegularExpression>
#include <QSettings>
#include <QTabBar>
#include <QTest>
#include <QTimer>

#include "appglobals.h"
#include "bandscores.h"
#include "cantovia.h"
#include "notes/chord.h"
#include "cvtabbar.h"
#include "earlyanswer.h"
#include "canzo/online/localonlynetwork.h"
#include "comparison/scorecomparisontool.h"
#include "file/scorebrowser.h"
#include "file/scorelistwidget.h"
#include "inspector/inspector.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "online/startcenter.h"
#include "palette/palettewidget.h"
#include "scoretab.h"
#include "scoreview/scoreview.h"
#include "seq.h"
#include "session.h"
#include "sessionsteps.h"
#include "shortcut.h"
#include "testutil.h"
#include "windowtest.h"
#include "xtestinput.h"

namespace tst_restoresession {

using namespace CvTest;

// Printed right before a test waits to be killed. Whoever runs the tests takes it as the signal,
// so the text must stay the same on both sides and the work must be on disk before it appears.
const char* const readyToBeKilled = "[session] ready to be killed";

QString homeFile(const QString& name)
{
    return qEnvironmentVariable("HOME") + "/" + name;
}

// What the first run leaves for the second, as the first run found it.
QString noteFile()
{
    return homeFile("before-the-kill.ini");
}

// Names of the autosave copies in the data folder, sorted by name, so that the list of one run can
// be compared directly with that of the next.
QStringList autosaveFiles()
{
    return QDir(Cv::dataPath).entryList({ "sc??????.cvcz" }, QDir::Files, QDir::Name);
}

// Measures count from 1, beats and staves from 0. Null where the beat has no chord.
Cv::Note* noteAt(int measure, int beat, int staff)
{
    Cv::Chord* c = chord(measure, beat, staff);
    return c ? c->upNote() : nullptr;
}

// A click on a note and a Shift+click on another, again and again, with the
// audio server stopped: every click is answered, the queue to the audio
// side fills and the window empties it; with the server back a clicked note
// sounds and nothing of the storm sounds on.
void previewStorm(Session& s)
{
    s.step("a preview storm with the audio side stalled");
    Cv::Seq* seq = Cv::seq;
    ASSERT_NE(seq, nullptr);
    ASSERT_NE(seq->driver(), nullptr) << "no audio driver on the test's server";
    const pid_t server = pid_t(audioServerPid());
    ASSERT_GT(server, 0) << "the audio server is not found";
    focusView();
    click(noteAt(1, 0, 0));
    // A stopped server takes no more sound, so messages pile up. Until SIGCONT below the checks
    // are EXPECTs, because a failed ASSERT would return and leave the server stopped.
    ASSERT_EQ(::kill(server, SIGSTOP), 0);
    int most = 0;
    int answered = 0;
    for (int i = 0; i < 120; ++i) {
        // Walks through measures, beats and staves: i = 0 goes from measure 1, beat 0 to measure
        // 2, beat 1 on staff 0; i = 119 from measure 6, beat 3 to measure 7, beat 0 on staff 2.
        // The second note is one measure later on the same staff, so the Shift+click gives a
        // range; seven measures and three staves are needed.
        Cv::Note* first = noteAt(1 + i % 6, i % 4, i % 3);
        Cv::Note* last = noteAt(2 + i % 6, (i + 1) % 4, i % 3);
        click(first);
        click(last, Qt::ShiftModifier);
        answered += score()->selection().isRange() ? 1 : 0;
        // The highest fill seen. It has to reach the queue's size, or the storm did not show what
        // happens when the queue is full.
        most = std::max(most, seq->toSeqFifo().count());
    }
    EXPECT_EQ(answered, 120) << "clicks went unanswered";
    EXPECT_EQ(most, Cv::SeqMsgFifo::SEQ_MSG_FIFO_SIZE) << "the queue to the audio side never filled";
    // The server is still stopped here, so the queue can go down to two messages or fewer just
    // because the window's side empties it, not because the sound resumed.
    EXPECT_TRUE(waitFor([seq]() { return seq->toSeqFifo().count() <= 2; }, 10000))
        << seq->toSeqFifo().count() << " messages wait for the stalled audio side";
    ASSERT_EQ(::kill(server, SIGCONT), 0);

    s.step("the sound after the storm");
    key(Qt::Key_Escape);
    // Lets sounds that end by themselves die away, so that the first recording catches what would
    // go on for good.
    QTest::qWait(1500);
    MonitorRecording quiet;
    ASSERT_TRUE(quiet.started()) << "parec did not start";
    QTest::qWait(600);
    const double rest = quiet.stop();
    MonitorRecording sound;
    click(noteAt(3, 2, 0));
    QTest::qWait(600);
    sound.stop();
    const double note = sound.soundingLevel();
    std::printf("[session] after the storm: level %.1f without a click, %.1f for a click\n", rest, note);
    // as the channel's volume sets it, not the synthesizer's default
    EXPECT_GT(note, 40.0) << "a clicked note does not sound";
    // Silence is judged against the clicked note: with a note at 60 the level without a click must
    // stay below 6.
    EXPECT_LT(rest, note / 10) << "notes of the storm sound on";
    key(Qt::Key_Escape);
}

// The inspector's dock, or null when the window has none.
QDockWidget* inspectorDock()
{
    return window()->findChild<Cv::Inspector*>();
}

// One step that changes the score: the first note a semitone up.
int raiseFirstNote()
{
    // Returns the new pitch, which callers keep to recognise the edit after a save or a restore,
    // or 0 after a failure. The note is looked up again after the key, so the check reads the
    // score and not an old pointer.
    focusView();
    Cv::Note* n = noteAt(1, 0, 0);
    if (!n) {
        ADD_FAILURE() << "no note to raise";
        return 0;
    }
    const int before = n->pitch();
    click(n);
    key(Qt::Key_Up);
    EXPECT_EQ(noteAt(1, 0, 0)->pitch(), before + 1);
    key(Qt::Key_Escape);
    return before + 1;
}

// The tab that shows the score of that file name, made current by a click.
void showTab(const QString& baseName)
{
    QTabBar* bar = window()->scoreTab1()->getTab();
    for (int i = 0; i < bar->count(); ++i) {
        // Compares the start of the text, as a changed score's tab ends in a star: "Trio" finds
        // "Trio*". The first match wins, so no earlier tab may begin with the same name.
        if (bar->tabText(i).startsWith(baseName)) {
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->tabRect(i).center());
            ASSERT_TRUE(waitFor([baseName]() { return score() && score()->fileInfo().completeBaseName() == baseName; }));
            return;
        }
    }
    FAIL() << "no tab " << qPrintable(baseName);
}

// The session file's entries: name and path of each score.
QList<QPair<QString, QString>> sessionEntries()
{
    QList<QPair<QString, QString>> entries;
    QFile f(Cv::dataPath + "/session");
    if (!f.open(QIODevice::ReadOnly)) {
        ADD_FAILURE() << "no session file";
        return entries;
    }
    const QString text = QString::fromUtf8(f.readAll());
    // The lazy match ends at the nearest closing tag, so each score gives its own entry, and the
    // option lets it run over line ends. Name and path have to fit on one line; one that is
    // missing comes out as an empty string.
    const QRegularExpression score("<Score>(.*?)</Score>", QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpression name("<name>(.*)</name>");
    const QRegularExpression path("<path>(.*)</path>");
    for (auto it = score.globalMatch(text); it.hasNext();) {
        const QString entry = it.next().captured(1);
        entries.append({ name.match(entry).captured(1), path.match(entry).captured(1) });
    }
    return entries;
}

// The Open Recent menu of the File menu as it opens: the paths it offers.
QStringList openRecentEntries()
{
    QMenu* recent = nullptr;
    for (QAction* m : window()->menuBar()->actions()) {
        if (m->menu() && m->menu()->objectName() == "File") {
            for (QAction* a : m->menu()->actions()) {
                // The ampersand marks the shortcut letter and is part of the title, so the
                // comparison needs it.
                if (a->menu() && a->menu()->title() == "Open &Recent") {
                    recent = a->menu();
                }
            }
        }
    }
    if (!recent) {
        ADD_FAILURE() << "no Open Recent menu";
        return {};
    }
    // The menu is shown before it is read, since a QMenu announces its opening and can be filled
    // at that moment. popup() returns at once, where exec() would wait for a choice.
    recent->popup(window()->mapToGlobal(QPoint(20, 20)));
    QStringList paths;
    for (QAction* a : recent->actions()) {
        const QVariantMap data = a->data().toMap();
        // Recent scores carry a map with their path; entries without data, such as separators, are
        // passed over.
        if (!data.isEmpty()) {
            paths << data.value("filePath").toString();
        }
    }
    recent->hide();
    return paths;
}

// One autosave pass, as its timer starts it; the files it leaves.
QStringList autosavePass()
{
    window()->autoSaveTimer()->start(0);
    // start(0) sets the interval to 0 and makes the timer fire at the next chance. The pass is
    // over once the timer has stopped or runs again with an interval above 0.
    waitFor([]() { return !window()->autoSaveTimer()->isActive() || window()->autoSaveTimer()->interval() > 0; });
    QTest::qWait(200);
    return autosaveFiles();
}

// Prepares one score of each kind for AfterTheKill: Trio saved and then changed, Untouched only
// opened, Duo changed and saved under a new name, Sketch never saved. What the next process must
// find again goes into the note file, then the test waits to be killed.
TEST(RestoreSession, WorkThenKill)
{
    const QString trio = homeFile("Trio.cvcx");
    const QString untouched = homeFile("Untouched.cvcx");
    const QString duo = homeFile("Duo.cvcx");
    ASSERT_TRUE(writeText(trio, bandScoreXml(3, 24, false)));
    ASSERT_TRUE(writeText(untouched, bandScoreXml(1, 8, false)));
    ASSERT_TRUE(writeText(duo, bandScoreXml(2, 8, false)));
    Session session([](Session& s) {
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 3; }, 10000));
        showTab("Trio");
        previewStorm(s);

        s.step("the trio saved, then changed");
        press("file-save");
        EXPECT_TRUE(waitFor([]() { return !score()->dirty(); }));
        // Raised after the save, so the file on disk has the old pitch and the new one exists in
        // the autosave copy alone. Finding it after the restore proves that the copy was read.
        const int trioPitch = raiseFirstNote();

        s.step("the duo changed and saved under another name");
        showTab("Duo");
        // Raised before the save, so this pitch is in the renamed file and the score needs no
        // autosave copy.
        const int duoPitch = raiseFirstNote();
        const QString renamed = homeFile("Duo-renamed.cvcz");
        ASSERT_TRUE(withModal(s, []() { press("file-save-as"); }, { chooseFiles({ renamed }) }));
        EXPECT_TRUE(waitFor([renamed]() { return score()->fileInfo().absoluteFilePath() == renamed; }));
        EXPECT_FALSE(score()->dirty());
        EXPECT_TRUE(QFileInfo::exists(renamed));

        s.step("a new score, never saved, changed");
        ASSERT_TRUE(newScoreFromWizard(s, { "Sketch", { "flute" }, "C major", 3, 4, 8 }));
        focusView();
        clickMeasure(1);
        press("note-input");
        typeKeys("cde");
        // Ends note input first, as raiseFirstNote() has to select a note by its click and not
        // enter one.
        key(Qt::Key_Escape);
        const int sketchPitch = raiseFirstNote();

        s.step("the window maximised, the docks wider");
        // Maximised before the docks are resized, because the change of window size would alter
        // their widths again.
        window()->showMaximized();
        ASSERT_TRUE(waitFor([]() { return window()->isMaximized(); }));
        QDockWidget* palette = window()->paletteWidget();
        ASSERT_NE(palette, nullptr);
        ASSERT_TRUE(palette->isVisible());
        QDockWidget* inspector = inspectorDock();
        ASSERT_NE(inspector, nullptr);
        // as a drag of their edges leaves them
        const int paletteWidth = palette->width();
        // -1 stands for a hidden inspector; the next run then leaves out the check of its width.
        const int inspectorWidth = inspector->isVisible() ? inspector->width() : -1;
        QList<QDockWidget*> docks { palette };
        QList<int> widths { paletteWidth + 150 };
        if (inspectorWidth > 0) {
            docks << inspector;
            widths << inspectorWidth + 60;
        }
        window()->resizeDocks(docks, widths, Qt::Horizontal);
        // 150 more pixels are asked for and more than 100 accepted, as the layout may not grant
        // them all: from 200 the request is 350 and anything above 300 passes.
        EXPECT_TRUE(waitFor([palette, paletteWidth]() { return palette->width() > paletteWidth + 100; }))
            << paletteWidth << " -> " << palette->width();

        s.step("autosave");
        // the changed trio and the never-saved sketch; the untouched score
        // and the one saved under its new name are held by their files
        const QStringList files = autosavePass();
        EXPECT_EQ(files.size(), 2) << qPrintable(files.join(' '));
        QStringList named;
        // Here a named entry belongs to a score with an autosave copy: the name says which score
        // it is, the path leads to the copy in the data folder. Scores held by their own files
        // have no name.
        for (const auto& entry : sessionEntries()) {
            const QFileInfo path(entry.second);
            if (!entry.first.isEmpty()) {
                named << entry.first;
                EXPECT_TRUE(files.contains(path.fileName())) << qPrintable(entry.second);
                EXPECT_EQ(path.absolutePath(), QFileInfo(Cv::dataPath).absoluteFilePath());
            }
        }
        // the sketch has no place yet: its name alone, no folder
        EXPECT_EQ(named, QStringList({ homeFile("Trio.cvcx"), "Sketch.cvcz" }));

        QSettings note(noteFile(), QSettings::IniFormat);
        note.setValue("autosaveFiles", files);
        note.setValue("trioPitch", trioPitch);
        note.setValue("duoPitch", duoPitch);
        note.setValue("sketchPitch", sketchPitch);
        // The width reached, not the one asked for, since that is what the restore has to bring
        // back.
        note.setValue("paletteWidth", palette->width());
        note.setValue("inspectorWidth", inspector->isVisible() ? inspector->width() : -1);
        // Written out now: the process is killed below, so nothing can be left for the destructor
        // to save.
        note.sync();

        s.step("killed");
        std::printf("%s\n", readyToBeKilled);
        // Output to a pipe is buffered, so without the flush the line could stay in the process
        // and the kill would not come.
        std::fflush(stdout);
        // A condition that stays false keeps the event loop running, so the program is alive and
        // working when it is killed. Reaching the line after it means that nobody did so within a
        // minute.
        waitFor([]() { return false; }, 60000);
        ADD_FAILURE() << "not killed";
    });
    EXPECT_EQ(session.run({ trio, untouched, duo }), 0);
}

// Used in two places: RestoreAnswer picks the box to click by it, and the session leaves that box
// to the script. It gives false for null, which is what activeModalWidget() returns without a
// modal window.
bool isRestoreQuestion(QWidget* w)
{
    auto box = qobject_cast<QMessageBox*>(w);
    return box && box->text().contains("Restore session?");
}

bool isLoadError(QWidget* w)
{
    auto box = qobject_cast<QMessageBox*>(w);
    return box && box->windowTitle() == "Load Error";
}

// Answers "Restore session?" before the window is up, with Yes unless the
// test declines; made with the application object.
class RestoreAnswer : public QObject
{
public:
    // The question comes up while the program is still starting, before a test's script can act,
    // so a timer running in the box's own event loop looks for it every 20 ms. Load Error boxes
    // are confirmed in the same way and their texts kept.
    RestoreAnswer()
    {
        connect(&_poll, &QTimer::timeout, this, [this]() {
            QWidget* modal = QApplication::activeModalWidget();
            if (isRestoreQuestion(modal) && _answer.due(modal, modal->windowHandle())) {
                // Later polls can meet the same box again before it closes. The click is then
                // repeated, but first() lets the box be counted once.
                questions += _answer.first(modal) ? 1 : 0;
                QTest::mouseClick(static_cast<QMessageBox*>(modal)->button(declining ? QMessageBox::No
                                                                                     : QMessageBox::Yes),
                                  Qt::LeftButton);
            } else if (isLoadError(modal) && _answer.due(modal, modal->windowHandle())) {
                auto box = static_cast<QMessageBox*>(modal);
                if (_answer.first(modal)) {
                    loadErrors << box->text();
                }
                QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
            }
        });
        _poll.start(20);
    }
    // How often the restore question appeared; the tests expect exactly one.
    int questions = 0;
    // the texts of the boxes that said a score could not be opened
    QStringList loadErrors;
    // Static because a pre-routine takes no arguments: the choice has to be made before the object
    // exists.
    static bool declining;
    // The tests' way to the object, null until a pre-routine has run, so they check it before
    // reading the counts.
    static RestoreAnswer* current;
    static void install() { current = new RestoreAnswer; }
    static void installDeclining()
    {
        declining = true;
        install();
    }

private:
    QTimer _poll;
    EarlyAnswer _answer;
};

bool RestoreAnswer::declining = false;
RestoreAnswer* RestoreAnswer::current = nullptr;

// Starts on what WorkThenKill left and follows the four scores from the restore to their closing.
// The steps build on one another: the edits made for the autosave check are what is later saved
// with Trio and discarded with Sketch.
TEST(RestoreSession, AfterTheKill)
{
    // A pre-routine runs while the application object is being constructed, so it must be
    // registered before that. It makes the timer early enough to meet the question.
    qAddPreRoutine(&RestoreAnswer::install);
    Session session([](Session& s) {
        QSettings note(noteFile(), QSettings::IniFormat);
        const QStringList before = note.value("autosaveFiles").toStringList();
        ASSERT_EQ(before.size(), 2);
        ASSERT_NE(RestoreAnswer::current, nullptr);
        EXPECT_EQ(RestoreAnswer::current->questions, 1);

        s.step("the window's state after a restore");
        EXPECT_TRUE(waitFor([]() { return window()->isMaximized(); })) << "the window is not maximised";
        QDockWidget* palette = window()->paletteWidget();
        ASSERT_NE(palette, nullptr);
        EXPECT_TRUE(palette->isVisible());
        // the docks get their widths once the window manager has maximised the window
        const int paletteWidth = note.value("paletteWidth").toInt();
        // The result is dropped because the check after it reports the width found. A difference
        // of four pixels is accepted in both.
        waitFor([palette, paletteWidth]() { return std::abs(palette->width() - paletteWidth) <= 4; });
        EXPECT_NEAR(palette->width(), paletteWidth, 4);
        const int inspectorWidth = note.value("inspectorWidth").toInt();
        if (inspectorWidth > 0) {
            ASSERT_NE(inspectorDock(), nullptr);
            EXPECT_TRUE(inspectorDock()->isVisible());
            waitFor([inspectorWidth]() { return std::abs(inspectorDock()->width() - inspectorWidth) <= 4; });
            EXPECT_NEAR(inspectorDock()->width(), inspectorWidth, 4);
        }

        s.step("the score current at the kill on the canvas");
        ASSERT_NE(view(), nullptr) << "no score shown";
        EXPECT_EQ(score()->fileInfo().completeBaseName(), "Sketch");
        // Sketch was opened last and is at position 3, after Trio, Untouched and Duo-renamed.
        // value() gives null for a list that is too short, so this fails instead of reading past
        // the end.
        EXPECT_EQ(view()->score(), window()->scores().value(3));
        EXPECT_EQ(window()->scoreTab1()->currentIndex(), 3);
        EXPECT_TRUE(window()->windowTitle().contains(": Sketch")) << qPrintable(window()->windowTitle());
        EXPECT_TRUE(window()->isWindowModified());
        // Looks at the picture itself, since a score can be current and still not be drawn. Five
        // staff lines make one staff, and less than 2 % may differ from a fresh paint.
        const CanvasLook look = lookAtCanvas(s, "restored-canvas");
        std::printf("[session] canvas after the restore: %d staff lines, %.3f differs from a paint\n",
                    look.staffLines, look.stale);
        EXPECT_GE(look.staffLines, 5) << "no staff on the canvas";
        EXPECT_LT(look.stale, 0.02);

        s.step("the changed scores back modified, the others not");
        ASSERT_EQ(window()->scores().size(), 4);
        QTabBar* bar = window()->scoreTab1()->getTab();
        ASSERT_EQ(bar->count(), 4);
        QStringList tabs;
        for (int i = 0; i < bar->count(); ++i) {
            tabs << bar->tabText(i);
        }
        EXPECT_EQ(tabs, QStringList({ "Trio*", "Untouched", "Duo-renamed", "Sketch*" }));
        for (const char* unchanged : { "Untouched", "Duo-renamed" }) {
            showTab(unchanged);
            EXPECT_FALSE(window()->isWindowModified()) << unchanged;
            EXPECT_FALSE(score()->dirty()) << unchanged;
        }
        // The loop ended on Duo-renamed, so that score is current for these two checks.
        EXPECT_EQ(score()->fileInfo().absoluteFilePath(), homeFile("Duo-renamed.cvcz"));
        EXPECT_EQ(noteAt(1, 0, 0)->pitch(), note.value("duoPitch").toInt());
        showTab("Trio");
        EXPECT_TRUE(window()->isWindowModified());
        // The file on disk was saved before this pitch was set; it can come from the autosave copy
        // alone.
        EXPECT_EQ(noteAt(1, 0, 0)->pitch(), note.value("trioPitch").toInt());

        s.step("a close that asks");
        BoxSeen seen;
        EXPECT_TRUE(withModal(s, []() { press("file-close"); }, { pressButton(QMessageBox::Cancel, &seen) }));
        EXPECT_TRUE(seen.text.startsWith("Save changes")) << qPrintable(seen.text);
        EXPECT_EQ(window()->scores().size(), 4);

        s.step("autosave after a restore");
        // Trio and Sketch are both changed again, so the next pass has a reason to write both
        // files. This pitch is one above the restored one and is checked again at the end.
        const int trioPitch = raiseFirstNote();
        showTab("Sketch");
        EXPECT_EQ(noteAt(1, 0, 0)->pitch(), note.value("sketchPitch").toInt());
        raiseFirstNote();
        // The contents before the pass. The names must stay the same while the bytes change: the
        // restored scores go on in their old files and really are written.
        QByteArray written[2];
        for (int i = 0; i < 2; ++i) {
            written[i] = readBytes(Cv::dataPath + "/" + before[i]);
        }
        EXPECT_EQ(autosavePass(), before) << "a restore started other autosave files";
        for (int i = 0; i < 2; ++i) {
            EXPECT_NE(readBytes(Cv::dataPath + "/" + before[i]), written[i]) << qPrintable(before[i]) << " not written";
        }

        s.step("the restored trio saved by its key");
        showTab("Trio");
        focusView();
        press("file-save");
        EXPECT_TRUE(waitFor([]() { return !score()->dirty(); }));
        // Saving Trio removes its copy; the one left is Sketch's.
        EXPECT_EQ(autosaveFiles().size(), 1);
        EXPECT_TRUE(window()->recentScoreList().contains(homeFile("Trio.cvcx")))
            << qPrintable(window()->recentScoreList().join(' '));

        s.step("the files go with the scores");
        showTab("Sketch");
        EXPECT_TRUE(withModal(s, []() { press("file-close"); }, { pressButton(QMessageBox::Discard) }));
        EXPECT_EQ(window()->scores().size(), 3);
        EXPECT_TRUE(autosaveFiles().isEmpty()) << qPrintable(autosaveFiles().join(' '));
        // No answer to a question is prepared here, since none of the three has unsaved changes by
        // now.
        for (const char* name : { "Trio", "Untouched", "Duo-renamed" }) {
            showTab(name);
            // saved or unchanged: nothing to ask
            press("file-close");
            EXPECT_TRUE(waitFor([name]() {
                for (const Cv::MasterScore* m : window()->scores()) {
                    if (m->fileInfo().completeBaseName() == name) {
                        return false;
                    }
                }
                return true;
            })) << name;
        }
        EXPECT_TRUE(window()->scores().isEmpty());

        s.step("the trio from Open Recent, as restored and changed");
        const QStringList offered = openRecentEntries();
        EXPECT_TRUE(offered.contains(homeFile("Trio.cvcx"))) << qPrintable(offered.join(' '));
        for (const QString& path : offered) {
            EXPECT_FALSE(path.startsWith(":/")) << qPrintable(path);
            // The autosave copies lie in the data folder. A restore opens them, but the menu must
            // offer the scores' own files.
            EXPECT_NE(QFileInfo(path).absolutePath(), QFileInfo(Cv::dataPath).absoluteFilePath()) << qPrintable(path);
        }
        window()->openScore(homeFile("Trio.cvcx"));
        ASSERT_TRUE(waitFor([]() { return score() != nullptr; }));
        EXPECT_EQ(noteAt(1, 0, 0)->pitch(), trioPitch);

        s.discardChanges();
        window()->close();
    });
    // Tells the session that RestoreAnswer deals with this box. Set before run(), as the question
    // comes during the start.
    session.leftToScript = isRestoreQuestion;
    // No scores are passed, so what opens comes from the session that was killed.
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// After the normal quit that followed the restore: the saved scores are
// offered by File > Open Recent and the start center.
TEST(RestoreSession, RecentAfterTheQuit)
{
    Session session([](Session& s) {
        s.step("File > Open Recent");
        const QStringList offered = openRecentEntries();
        for (const char* name : { "Trio.cvcx", "Duo-renamed.cvcz", "Untouched.cvcx" }) {
            EXPECT_TRUE(offered.contains(homeFile(name))) << name << ": " << qPrintable(offered.join(' '));
        }
        for (const QString& path : offered) {
            EXPECT_FALSE(path.startsWith(":/")) << qPrintable(path);
        }

        s.step("the start center's recent scores");
        LocalOnlyNetwork::install();
        Cv::getAction("startcenter")->trigger();
        Cv::Startcenter* sc = window()->startcenter();
        ASSERT_NE(sc, nullptr);
        ASSERT_TRUE(waitFor([sc]() { return sc->isVisible(); }));
        QStringList grid;
        // Collects the titles of all the lists on the page, so it does not matter which of them
        // shows a score. They have no file extension, unlike the menu's paths.
        for (Cv::ScoreListWidget* list : sc->recentPage->scoreLists()) {
            for (int i = 0; i < list->count(); ++i) {
                grid << list->item(i)->text();
            }
        }
        for (const char* title : { "Trio", "Duo-renamed", "Untouched" }) {
            EXPECT_TRUE(grid.contains(title)) << title << ": " << qPrintable(grid.join(", "));
        }
        // A release without a press is sent, and the start center has to hide on that alone.
        QTest::keyRelease(sc, Qt::Key_Escape);
        EXPECT_TRUE(waitFor([sc]() { return !sc->isVisible(); }));
        s.discardChanges();
        window()->close();
    });
    session.leftToScript = [](QWidget* w) { return w->inherits("Cv::Startcenter"); };
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// A score changed and autosaved, the program killed.
TEST(RestoreSession, ChangeThenKill)
{
    // Leaves one changed score with its copy for RestoreDeclined, which looks for this file name.
    const QString solo = homeFile("Solo.cvcx");
    ASSERT_TRUE(writeText(solo, bandScoreXml(1, 8, false)));
    Session session([](Session& s) {
        ASSERT_TRUE(waitFor([]() { return score() != nullptr; }, 10000));
        s.step("a change autosaved");
        raiseFirstNote();
        const QStringList files = autosavePass();
        EXPECT_EQ(files.size(), 1) << qPrintable(files.join(' '));
        s.step("killed");
        std::printf("%s\n", readyToBeKilled);
        std::fflush(stdout);
        waitFor([]() { return false; }, 60000);
        ADD_FAILURE() << "not killed";
    });
    EXPECT_EQ(session.run({ solo }), 0);
}

// "Restore session?" answered with No: nothing comes back and the work's
// autosave copy goes.
TEST(RestoreSession, RestoreDeclined)
{
    qAddPreRoutine(&RestoreAnswer::installDeclining);
    Session session([](Session& s) {
        s.step("the restore declined");
        ASSERT_NE(RestoreAnswer::current, nullptr);
        EXPECT_EQ(RestoreAnswer::current->questions, 1);
        // Another score may be open after a refusal; what matters is that Solo is not among them
        // and that its copy is deleted.
        for (const Cv::MasterScore* m : window()->scores()) {
            EXPECT_NE(m->fileInfo().fileName(), "Solo.cvcx");
        }
        EXPECT_TRUE(autosaveFiles().isEmpty()) << qPrintable(autosaveFiles().join(' '));
        s.discardChanges();
        window()->close();
    });
    session.leftToScript = isRestoreQuestion;
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// The paths the session file names, as names and paths of its entries.
QStringList sessionPaths()
{
    QStringList paths;
    // Takes both parts of each entry, as the title of a comparison's copy could turn up in either.
    for (const auto& entry : sessionEntries()) {
        paths << entry.first << entry.second;
    }
    return paths;
}

// The start score left untouched, a score saved, changed and compared with
// its last saved version, another saved under a new name and closed, and a
// score whose file the user removes after the kill; the changed score is
// current when the program is killed.
TEST(RestoreSession, ComparedThenKill)
{
    const QString band = homeFile("Band.cvcx");
    const QString other = homeFile("Other.cvcx");
    const QString gone = homeFile("Gone.cvcx");
    ASSERT_TRUE(writeText(band, bandScoreXml(2, 12, false)));
    ASSERT_TRUE(writeText(other, bandScoreXml(1, 8, false)));
    ASSERT_TRUE(writeText(gone, bandScoreXml(1, 8, false)));
    Session session([band, other, gone](Session& s) {
        // Real pointer events through the X server's test extension, needed for the clicks on tabs
        // below.
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return score() != nullptr; }, 10000));
        s.step("the start score");
        EXPECT_EQ(tabTexts().join(" | "), QString("Untitled"));
        EXPECT_TRUE(score()->startedEmpty());
        EXPECT_FALSE(score()->dirty());

        s.step("a score opened, saved and changed");
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ band }) }));
        ASSERT_TRUE(waitFor([]() { return score() && score()->fileInfo().fileName() == "Band.cvcx"; }, 10000));
        // Raised, saved and raised again: from pitch p the file holds p + 1 and the open score p +
        // 2. So the last saved version and the current one differ, and p + 2 can be restored from
        // the autosave copy alone.
        raiseFirstNote();
        press("file-save");
        ASSERT_TRUE(waitFor([]() { return !score()->dirty(); }));
        const int bandPitch = raiseFirstNote();
        EXPECT_TRUE(score()->dirty());

        s.step("the last saved version compared with the current one");
        press("toggle-scorecmp-tool");
        auto tool = window()->findChild<Cv::ScoreComparisonTool*>();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(waitFor([tool]() { return tool->isVisible(); }));
        QComboBox* version1 = tool->findChild<QComboBox*>("version1ComboBox");
        auto compare = tool->findChild<QPushButton*>("compareButton");
        ASSERT_TRUE(version1 && compare);
        ASSERT_TRUE(pickItem(version1, "Last saved version"));
        QComboBox* version2 = tool->findChild<QComboBox*>("version2ComboBox");
        ASSERT_NE(version2, nullptr);
        ASSERT_TRUE(pickItem(version2, "Current version"));
        clickButton(compare);
        // The comparison opens the saved version as a score of its own, which makes it the third
        // tab.
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 3; })) << qPrintable(tabTexts().join(' '));
        EXPECT_EQ(tabTexts().join(" | "), QString("Untitled | Band* | [Last saved version] Band"));
        // The object name Qt itself gives to the close button of a dock widget.
        auto close = tool->findChild<QAbstractButton*>("qt_dockwidget_closebutton");
        ASSERT_NE(close, nullptr);
        clickButton(close);
        ASSERT_TRUE(waitFor([tool]() { return !tool->isVisible(); }));
        // the copy is no score to restore: nothing on disk holds it
        EXPECT_FALSE(sessionPaths().join('\n').contains("[Last saved version]")) << qPrintable(sessionPaths().join(' '));

        s.step("another score saved under a new name and closed");
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ other }) }));
        ASSERT_TRUE(waitFor([]() { return score() && score()->fileInfo().fileName() == "Other.cvcx"; }, 10000));
        const QString kept = homeFile("Other-kept.cvcz");
        ASSERT_TRUE(withModal(s, []() { press("file-save-as"); }, { chooseFiles({ kept }) }));
        ASSERT_TRUE(waitFor([kept]() { return score()->fileInfo().absoluteFilePath() == kept; }));
        press("file-close");
        // Other-kept leaves no tab behind and so takes no part in the session. It is looked for
        // among the recent scores after the restore.
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 3; }));

        s.step("a score whose file goes after the kill");
        ASSERT_TRUE(withModal(s, []() { press("file-open"); }, { chooseFiles({ gone }) }));
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 4; }, 10000));
        EXPECT_EQ(tabTexts().join(" | "), QString("Untitled | Band* | [Last saved version] Band | Gone"));

        s.step("the changed score current, autosaved");
        // Makes Band, at position 1, current again after Gone was opened.
        ASSERT_TRUE(clickTab(x, 1));
        // the changed score only: the resources hold the untouched start score
        const QStringList files = autosavePass();
        EXPECT_EQ(files.size(), 1) << qPrintable(files.join(' '));
        QStringList named;
        for (const auto& entry : sessionEntries()) {
            // An entry without a name is known by its path, which is how the unchanged Gone
            // appears. Three entries for four tabs: the comparison's copy is left out.
            named << (entry.first.isEmpty() ? entry.second : entry.first);
        }
        EXPECT_EQ(named, QStringList({ "Untitled.cvcz", band, gone }));

        QSettings note(noteFile(), QSettings::IniFormat);
        note.setValue("bandPitch", bandPitch);
        note.sync();

        s.step("killed");
        std::printf("%s\n", readyToBeKilled);
        std::fflush(stdout);
        waitFor([]() { return false; }, 60000);
        ADD_FAILURE() << "not killed";
    });
    EXPECT_EQ(session.run(), 0);
}

// The restore after it, with the removed score's file gone: the start score
// as it was, the changed score modified, no copy of the comparison, a
// score on the canvas at once, the scores saved before the kill recent.
TEST(RestoreSession, AfterTheComparedKill)
{
    qAddPreRoutine(&RestoreAnswer::install);
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        QSettings note(noteFile(), QSettings::IniFormat);
        ASSERT_NE(RestoreAnswer::current, nullptr);
        EXPECT_EQ(RestoreAnswer::current->questions, 1);

        s.step("the tabs after the restore");
        // the restore stops at the score it cannot open, and says so once
        EXPECT_EQ(RestoreAnswer::current->loadErrors,
                  QStringList({ QString("File \"%1\" not found.").arg(homeFile("Gone.cvcx")) }));
        EXPECT_EQ(tabTexts().join(" | "), QString("Untitled | Band*"));
        ASSERT_EQ(window()->scores().size(), 2);

        s.step("the canvas right after the restore");
        ASSERT_NE(view(), nullptr) << "no score shown";
        Cv::MasterScore* first = window()->scores().at(0);
        // Band was current at the kill, but after a restore that ended early the first score is
        // expected. View, window and tab must agree on it without any click.
        EXPECT_EQ(view()->score(), first);
        EXPECT_EQ(window()->currentScore(), first);
        EXPECT_EQ(window()->scoreTab1()->currentIndex(), 0);
        EXPECT_TRUE(view()->isVisible());
        EXPECT_TRUE(window()->windowTitle().contains(": Untitled")) << qPrintable(window()->windowTitle());
        EXPECT_FALSE(window()->isWindowModified());
        const CanvasLook look = lookAtCanvas(s, "restored-canvas");
        std::printf("[session] canvas after the restore: %d staff lines, %.3f differs from a paint\n",
                    look.staffLines, look.stale);
        EXPECT_GE(look.staffLines, 5) << "no staff on the canvas";
        EXPECT_LT(look.stale, 0.02);

        s.step("the start score as it was");
        EXPECT_EQ(first->fileInfo().fileName(), "Untitled.cvcz");
        EXPECT_FALSE(first->dirty());
        // Has to survive the restore, as the score still counts as an untouched start score when
        // it is closed below.
        EXPECT_TRUE(first->startedEmpty());

        s.step("the changed score modified");
        ASSERT_TRUE(clickTab(x, 1));
        EXPECT_EQ(score()->fileInfo().absoluteFilePath(), homeFile("Band.cvcx"));
        EXPECT_TRUE(score()->dirty());
        EXPECT_TRUE(window()->isWindowModified());
        EXPECT_TRUE(window()->windowTitle().contains(": Band")) << qPrintable(window()->windowTitle());
        EXPECT_EQ(noteAt(1, 0, 0)->pitch(), note.value("bandPitch").toInt());

        s.step("the scores saved before the kill are recent");
        const QStringList recent = window()->recentScoreList();
        // Other-kept was closed before the kill and had no normal quit after it, so the list of
        // recent scores must have reached the disk while the program was running.
        EXPECT_TRUE(recent.contains(homeFile("Other-kept.cvcz"))) << qPrintable(recent.join(' '));
        EXPECT_TRUE(recent.contains(homeFile("Band.cvcx"))) << qPrintable(recent.join(' '));
        const QStringList offered = openRecentEntries();
        EXPECT_TRUE(offered.contains(homeFile("Other-kept.cvcz"))) << qPrintable(offered.join(' '));
        EXPECT_TRUE(offered.contains(homeFile("Other.cvcx"))) << qPrintable(offered.join(' '));
        for (const QString& path : offered) {
            EXPECT_FALSE(path.contains("[Last saved version]")) << qPrintable(path);
        }

        s.step("the untouched start score closes without a question");
        ASSERT_TRUE(clickTab(x, 0));
        press("file-close");
        EXPECT_TRUE(waitFor([]() { return window()->scores().size() == 1; }));
        // Checked at this point as well, so that a question about saving is noticed before
        // discardChanges() comes into play.
        EXPECT_TRUE(s.unexpected().isEmpty()) << qPrintable(s.unexpected().join('\n'));

        s.discardChanges();
        window()->close();
    });
    // Both boxes belong to RestoreAnswer in this test: the restore question, and the error about
    // the missing file.
    session.leftToScript = [](QWidget* w) { return isRestoreQuestion(w) || isLoadError(w); };
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

// Three scores, two of them side by side in the split window: the left row
// on its second tab, the right row on its third, current and changed; the
// program killed.
TEST(RestoreSession, SideBySideThenKill)
{
    const QString left = homeFile("Left.cvcx");
    const QString middle = homeFile("Middle.cvcx");
    const QString right = homeFile("Right.cvcx");
    ASSERT_TRUE(writeText(left, bandScoreXml(1, 8, false)));
    ASSERT_TRUE(writeText(middle, bandScoreXml(3, 8, false)));
    ASSERT_TRUE(writeText(right, bandScoreXml(2, 8, false)));
    Session session([](Session& s) {
        XTestInput x;
        ASSERT_TRUE(x.available()) << "no X test extension";
        ASSERT_TRUE(waitFor([]() { return window()->scores().size() == 3; }, 10000));
        s.step("the scores side by side");
        ASSERT_TRUE(clickTab(x, 0));
        press("split-h");
        ASSERT_TRUE(waitFor([]() { return window()->scoreTab2() && window()->scoreTab2()->isVisible(); }));
        ASSERT_TRUE(clickTab(x, 1));
        ASSERT_TRUE(waitFor([]() { return score() && score()->fileInfo().fileName() == "Middle.cvcx"; }));
        // The second row has a tab for each of the three scores too. Its bar is clicked at screen
        // coordinates, so the click also makes that row the current one.
        QTabBar* bar = window()->scoreTab2()->getTab();
        ASSERT_EQ(bar->count(), 3);
        x.click(bar->mapToGlobal(bar->tabRect(2).center()));
        ASSERT_TRUE(waitFor([]() { return score() && score()->fileInfo().fileName() == "Right.cvcx"; }));
        // The click in the right row must not have changed the left one. raiseFirstNote() then
        // works on the current score, Right, which is why one autosave file is expected.
        ASSERT_EQ(window()->scoreTab1()->view()->score()->masterScore()->fileInfo().fileName(), "Middle.cvcx");
        raiseFirstNote();
        EXPECT_EQ(autosavePass().size(), 1);

        s.step("killed");
        std::printf("%s\n", readyToBeKilled);
        std::fflush(stdout);
        waitFor([]() { return false; }, 60000);
        ADD_FAILURE() << "not killed";
    });
    EXPECT_EQ(session.run({ left, middle, right }), 0);
}

// The restore after it: the comparison tool offers the versions of the
// scores shown; both rows show their score painted on the tab each showed,
// the right one current and named in the title.
TEST(RestoreSession, AfterTheSideBySideKill)
{
    qAddPreRoutine(&RestoreAnswer::install);
    Session session([](Session& s) {
        ASSERT_NE(RestoreAnswer::current, nullptr);
        EXPECT_EQ(RestoreAnswer::current->questions, 1);
        s.step("the comparison tool after the restore");
        press("toggle-scorecmp-tool");
        auto tool = window()->findChild<Cv::ScoreComparisonTool*>();
        ASSERT_NE(tool, nullptr);
        ASSERT_TRUE(waitFor([tool]() { return tool->isVisible(); }));
        QComboBox* version1 = tool->findChild<QComboBox*>("version1ComboBox");
        auto compare = tool->findChild<QPushButton*>("compareButton");
        ASSERT_TRUE(version1 && compare);
        // No tab has been clicked since the restore, so the tool must have learned of the restored
        // scores by itself. Besides having entries, the box must show one, and Compare must be
        // ready for use.
        EXPECT_GT(version1->count(), 0) << "no versions to compare";
        EXPECT_FALSE(version1->currentText().isEmpty()) << "the version box is empty";
        EXPECT_TRUE(compare->isEnabled()) << "Compare is greyed out";
        clickButton(tool->findChild<QAbstractButton*>("qt_dockwidget_closebutton"));
        ASSERT_TRUE(waitFor([tool]() { return !tool->isVisible(); }));

        s.step("both rows after the restore");
        ASSERT_TRUE(window()->splitScreen());
        ASSERT_EQ(window()->scores().size(), 3);
        ASSERT_NE(score(), nullptr);
        EXPECT_EQ(score()->fileInfo().fileName(), "Right.cvcx");
        EXPECT_TRUE(window()->windowTitle().contains(": Right")) << qPrintable(window()->windowTitle());
        const struct {
            const char* row;
            Cv::ScoreTab* tab;
            const char* shown;
        } rows[] = { { "left", window()->scoreTab1(), "Middle.cvcx" }, { "right", window()->scoreTab2(), "Right.cvcx" } };
        for (const auto& r : rows) {
            ASSERT_NE(r.tab, nullptr) << r.row;
            Cv::ScoreView* v = r.tab->view();
            ASSERT_NE(v, nullptr) << "the " << r.row << " row shows no score";
            EXPECT_EQ(v->score()->masterScore()->fileInfo().fileName(), r.shown) << "the " << r.row << " row";
            EXPECT_TRUE(waitFor([v]() { return v->isVisible(); })) << r.row;
            int lines = 0;
            // Counts staff lines in what is on the screen, so a view that exists but is not
            // painted fails. lines keeps the last count for the message and the output below.
            EXPECT_TRUE(waitFor([v, &lines]() { return (lines = staffLineRows(onScreen(v))) >= 5; }, 5000))
                << "the " << r.row << " row shows " << lines << " staff lines";
            s.shot(QString("side-by-side-%1").arg(r.row), onScreen(v));
            std::printf("[session] %s row after the restore: %s, %d staff lines\n", r.row,
                        qPrintable(v->score()->masterScore()->fileInfo().fileName()), lines);
        }
        // Both rows have a view; the one that commands go to must be the right one, as it was at
        // the kill.
        EXPECT_EQ(window()->scoreTab2()->view(), view()) << "the right row's view is not the current one";
        s.discardChanges();
        window()->close();
    });
    session.leftToScript = isRestoreQuestion;
    EXPECT_EQ(session.run(), 0);
    EXPECT_TRUE(session.unexpected().isEmpty()) << qPrintable(session.unexpected().join('\n'));
}

}  // namespace tst_restoresession
