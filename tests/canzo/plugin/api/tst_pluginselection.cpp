// Plugins that select elements and ranges, read and change style values,
// keep text files and show a page of a score.

#include <sys/resource.h>

#include <csignal>

#include <gtest/gtest.h>

#include <QDateTime>
#include <QFileInfo>
#include <QImage>
#include <QPainter>
#include <QQmlComponent>
#include <QQmlProperty>
#include <QUrl>

#include "canzo/bandscores.h"
#include "canzo/plugin/plugintest.h"

#include "notes/chord.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/page.h"
#include "model/segment.h"
#include "edit/selection.h"
#include "core/spatium.h"
#include "style/style.h"

#include "plugin/api/cvstyle.h"
#include "plugin/api/score.h"
#include "plugin/api/scoreview.h"

namespace tst_pluginselection {

using namespace CvTest;
namespace API = Cv::PluginAPI;

// Runs small QML plugins that work on the selection, style values and text files of a score or
// show its pages in a view, and checks both what the script saw and what the engine holds. run()
// writes a complete plugin file, triggers it and returns what the script gathered through say();
// eval() runs a script with no plugin command open. The selection tests turn the engine's state
// into text with selectionText(). PluginScoreView builds on the same fixture, and there a view
// made by QML is painted into an image whose inked pixels are counted.
class PluginSelection : public PluginTest
{
protected:
    // Runs a plugin with the given imports whose script leaves its findings in "out".
    QString run(const QString& name, const QString& body, const QString& members = QString(),
                const QString& imports = QString())
    {
        QDir(dir.path()).mkpath("plugins");
        // The file is put together whole because QML wants its imports above the root object, so
        // they cannot be passed in with the members.
        const QString p = dir.filePath("plugins/" + name);
        EXPECT_TRUE(writeText(p, "import QtQuick 2.0\nimport Cantovia 3.0\n" + imports + "\nCantovia {\n"
                                     "property string out\n"
                                     "function say(x) { out += (out.length ? \"|\" : \"\") + x }\n"
                                     + members + "\nonRun: {\n" + body + "\n}\n}\n"));
        window->pluginTriggered(p);
        // Reads the root added last, as earlier runs of the same test may have left roots behind.
        // With no root at all, the result is a text that no expectation matches.
        return roots().isEmpty() ? QString("no plugin") : QQmlProperty::read(roots().last(), "out").toString();
    }
    // What the engine selection holds: "range from-to staves a-b" or the pitches of the selected notes.
    static QString selectionText(Cv::Score* score)
    {
        const Cv::Selection& sel = score->selection();
        if (sel.isRange()) {
            // The staff end is exclusive, so "staves 1-3" covers staves 1 and 2. A missing end
            // segment prints as "none" and means a range open to the end of the score.
            return QString("range %1-%2 staves %3-%4")
                .arg(sel.startSegment() ? QString::number(sel.startSegment()->tick().ticks()) : "none")
                .arg(sel.endSegment() ? QString::number(sel.endSegment()->tick().ticks()) : "none")
                .arg(sel.staffStart())
                .arg(sel.staffEnd());
        }
        QStringList l;
        // The elements come in the order in which the selection keeps them. Those that are not
        // notes appear by name, so a stray one breaks the comparison, and an empty selection gives
        // an empty text.
        for (Cv::Element* e : sel.elements()) {
            l.append(e->type() == Cv::ElementType::NOTE ? QString::number(static_cast<Cv::Note*>(e)->pitch())
                                                        : QString(e->name()));
        }
        return l.join(" ");
    }
};

//---------------------------------------------------------
//   selection
//---------------------------------------------------------

TEST_F(PluginSelection, RangesAreClampedOrRefused)
{
    struct Case {
        const char* call;
        const char* result;
        const char* selection;
    };
    // The end tick of the score: 40 measures of 1920 ticks, 76800.
    const int end = 40 * 1920;
    // Staves are clamped, so -5 to 99 becomes 0 to 4, but a negative tick is refused. Ticks move
    // back to the segment at or before them: 1000 to 1500 becomes 960 to 1440, while 960 to 1000
    // shrinks to nothing and is refused. An end of exactly 76800 lands on the last beat, 39 * 1920
    // + 3 * 480 = 76320; an end beyond that leaves no end segment.
    const Case cases[] = {
        { "0, 1920, 2, 2", "false", "" },
        { "0, 1920, 3, 1", "false", "" },
        { "0, 1920, -5, 99", "true", "range 0-1920 staves 0-4" },
        { "480, 7680, 1, 3", "true", "range 480-7680 staves 1-3" },
        { "1000, 1500, 0, 1", "true", "range 960-1440 staves 0-1" },
        { "960, 960, 0, 1", "false", "" },
        { "960, 1000, 0, 1", "false", "" },
        { "1920, 500, 0, 1", "false", "" },
        { "-7, 1920, 0, 1", "false", "" },
        { "0, END, 0, 4", "true", "range 0-76320 staves 0-4" },
        { "76320, END + 99999, 2, 4", "true", "range 76320-none staves 2-4" },
    };
    Cv::MasterScore* score = openWritten("band.cvcx", bandScoreXml(4, 40, false));
    ASSERT_NE(score, nullptr);
    // inside a plugin's command and outside of one
    for (bool inCommand : { true, false }) {
        int i = 0;
        for (const Case& k : cases) {
            // Puts the number in for END; a sum such as 76800 + 99999 is then worked out by the
            // script itself.
            const QString call = QString(k.call).replace("END", QString::number(end));
            SCOPED_TRACE(QString("%1 %2").arg(call).arg(inCommand).toStdString());
            // A refused call must leave the selection empty, which shows only if the previous case
            // has been cleared away.
            score->deselectAll();
            QString out;
            if (inCommand) {
                out = run(QString("range%1.qml").arg(i++), "say(curScore.selection.selectRange(" + call + "))");
            } else {
                // This branch is about a call with no command open, so none may be left over from
                // the plugin runs before it.
                ASSERT_FALSE(score->undoStack()->active());
                out = eval("curScore.selection.selectRange(" + call + ")").toString();
            }
            EXPECT_EQ(out, k.result);
            EXPECT_EQ(selectionText(score), k.selection);
        }
    }
    // what the plugin reads of the range
    score->deselectAll();
    // One plugin selects and the next one reads, so the range must live in the score and not in
    // the first plugin's wrapper.
    run("makerange.qml", "curScore.selection.selectRange(1920, 3840, 1, 3)");
    EXPECT_EQ(run("readrange.qml", "var s = curScore.selection;\n"
                                   "say([s.isRange, s.startSegment.tick, s.endSegment.tick, s.startStaff, s.endStaff,"
                                   " s.elements.length].join(' '))"),
              QString("true 1920 3840 1 3 %1").arg(score->selection().elements().size()));
    // the notes of two staves over one measure are among the selected
    int notes = 0;
    for (Cv::Element* e : score->selection().elements()) {
        notes += e->type() == Cv::ElementType::NOTE;
    }
    // Staves 1 and 2 with four quarter notes each.
    EXPECT_EQ(notes, 8);
}

TEST_F(PluginSelection, ElementsAreSelectedOnlyWhenTheyMayBe)
{
    Cv::MasterScore* score = openWritten("band.cvcx", bandScoreXml(2, 40, false));
    ASSERT_NE(score, nullptr);
    WarningLog log;
    // the first note of every measure of the first staff, then one taken out again
    const QString out = run("select.qml",
                            "var sel = curScore.selection; var m = curScore.firstMeasure; var chord = null;\n"
                            "while (m) { var c = m.firstSegment; while (c.segmentType != Segment.ChordRest) c = c.next;\n"
                            "  chord = c.elementAt(0); say(sel.select(chord.notes[0], true)); m = m.nextMeasure }\n"
                            "say(sel.select(chord)); say(sel.deselect(chord.notes[0]));\n"
                            "say(sel.select(newElement(Element.NOTE), true)); say(sel.select(null));\n"
                            "say(sel.elements.length + ' ' + sel.isRange)");
    // The loop steps over the segments ahead of the music in each measure, then adds the first
    // note to the selection. chord ends up as that of the last measure.
    QStringList expected;
    for (int m = 0; m < 40; ++m) {
        expected.append("true");
    }
    // A chord cannot be selected itself, only its notes. Deselecting the last note works; a new
    // note outside the score and a null are both refused. 40 - 1 = 39 notes remain.
    expected << "false" << "true" << "false" << "false" << "39 false";
    EXPECT_EQ(out, expected.join("|"));
    // The null is turned down without a message, so there are two warnings for three refusals.
    EXPECT_EQ(log.lines.filter("select"), QStringList({ "Cannot select element of type Chord",
                                                        "Selection::select: element does not belong to score" }));
    // Measure 39 is left out because its note was the one deselected.
    QStringList pitches;
    for (int m = 0; m < 39; ++m) {
        pitches.append(QString::number(bandPitch(0, m, 0)));
    }
    EXPECT_EQ(selectionText(score), pitches.join(" "));

    // a single select replaces them all; clearing empties the selection
    EXPECT_EQ(run("single.qml", "var sel = curScore.selection; var c = curScore.firstMeasure.firstSegment;\n"
                                "while (c.segmentType != Segment.ChordRest) c = c.next;\n"
                                "say(sel.select(c.elementAt(4).notes[0])); say(sel.elements.length)"),
              "true|1");
    // Tracks come in fours, so elementAt(4) is the first voice of the second staff.
    EXPECT_EQ(selectionText(score), QString::number(bandPitch(1, 0, 0)));
    EXPECT_EQ(run("clear.qml", "say(curScore.selection.clear()); say(curScore.selection.elements.length)"), "true|0");
    EXPECT_EQ(selectionText(score), "");
}

TEST_F(PluginSelection, LockedSelectionRefusesEveryChange)
{
    Cv::MasterScore* score = openWritten("band.cvcx", bandScoreXml(2, 40, false));
    ASSERT_NE(score, nullptr);
    Cv::Chord* first = static_cast<Cv::Chord*>(score->firstMeasure()->first(Cv::SegmentType::ChordRest)->element(0));
    // The note is selected before the lock is set, as afterwards even the engine's own selection
    // should serve only as the state to be kept.
    score->select(first->upNote());
    score->selection().setLockReason("score is playing");
    WarningLog log;
    const QString out = run("locked.qml", "var sel = curScore.selection; var n = sel.elements[0];\n"
                                          "say(sel.selectRange(0, 1920, 0, 1)); say(sel.select(n)); say(sel.deselect(n));"
                                          " say(sel.clear()); say(sel.elements.length)");
    score->selection().setLockReason(QString());
    EXPECT_EQ(out, "false|false|false|false|1");
    // One warning for each of the four refused changes. Reading elements is still allowed and
    // finds the one note.
    EXPECT_EQ(log.lines.filter("Cannot change selection"),
              QStringList(QVector<QString>(4, QString("Cannot change selection: score is playing")).toList()));
    EXPECT_EQ(selectionText(score), QString::number(bandPitch(0, 0, 0)));
}

//---------------------------------------------------------
//   style
//---------------------------------------------------------

TEST_F(PluginSelection, StyleValuesByName)
{
    Cv::MasterScore* score = openWritten("style.cvcx", bandScoreXml(1, 40, false).replace(
                                                           "<Division>480</Division>",
                                                           "<Division>480</Division><Style><Spatium>1.9</Spatium>"
                                                           "<staffUpperBorder>6.5</staffUpperBorder></Style>"));
    ASSERT_NE(score, nullptr);
    const double spatium = score->style().value(Cv::Sid::spatium).toDouble();
    // If the value from the file equalled the default, the script could read the default and the
    // test would not notice.
    ASSERT_NE(spatium, Cv::CvStyle::defaultValue(Cv::Sid::spatium).toDouble());
    WarningLog log;
    // minStaffSpread is not in the file and so gives its default. 'STYLES' and 'NOSTYLE' are names
    // from the enumeration but not styles, so they must read as undefined and be ignored when set.
    const QString out = run("style.qml", "var st = curScore.style;\n"
                                         "say(st.value('spatium')); say(st.value('staffUpperBorder'));\n"
                                         "say(st.value('noSuchKey') === undefined); say(st.value('NOSTYLE') === undefined);"
                                         " say(st.value('STYLES') === undefined); say(st.value('minStaffSpread'));\n"
                                         "st.setValue('staffUpperBorder', 9.25); st.setValue('noSuchKey', 3);"
                                         " st.setValue('STYLES', 3); st.setValue('NOSTYLE', 3);\n"
                                         "say(st.value('staffUpperBorder'))");
    // The spatium is compared as a number because its text form may be rounded; the other entries
    // have short exact texts.
    EXPECT_DOUBLE_EQ(out.section('|', 0, 0).toDouble(), spatium);
    EXPECT_EQ(out.section('|', 1), "6.5|true|true|true|3.5|9.25");
    // Reading and setting noSuchKey warn once each. The two names that are no styles give no such
    // message.
    EXPECT_EQ(log.lines.filter("style key"),
              QStringList({ "Invalid style key: noSuchKey", "Invalid style key: noSuchKey" }));
    // The script passes a plain number, yet the style must go on holding a Spatium, or
    // value<Cv::Spatium>() would not return 9.25.
    EXPECT_DOUBLE_EQ(score->style().value(Cv::Sid::staffUpperBorder).value<Cv::Spatium>().val(), 9.25);

    // the change reads back from the file and goes with one undo
    ASSERT_TRUE(window->saveAs(score, true, path("style-out.cvcx"), "cvcx"));
    Cv::MasterScore* back = window->readScore(path("style-out.cvcx"));
    ASSERT_NE(back, nullptr);
    held.emplace_back(back);
    EXPECT_DOUBLE_EQ(back->style().value(Cv::Sid::staffUpperBorder).value<Cv::Spatium>().val(), 9.25);
    window->undoRedo(true);
    // Undo goes back to the 6.5 from the file, not to the default.
    EXPECT_DOUBLE_EQ(score->style().value(Cv::Sid::staffUpperBorder).value<Cv::Spatium>().val(), 6.5);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(PluginSelection, StyleWithoutAScoreChangesAtOnce)
{
    Cv::CvStyle style;
    // Without a score there is no undo stack to record the change, so setValue() has to write
    // straight into the style.
    API::CvStyle wrapper(&style, nullptr);
    wrapper.setValue("staffUpperBorder", 4.5);
    // Set after the border on purpose: the length in raster units must then be worked out again,
    // 4.5 * 30 = 135, although the border itself did not change.
    wrapper.setValue("spatium", 30.0);
    EXPECT_DOUBLE_EQ(style.value(Cv::Sid::staffUpperBorder).value<Cv::Spatium>().val(), 4.5);
    EXPECT_DOUBLE_EQ(wrapper.value("staffUpperBorder").toDouble(), 4.5);
    // the raster length follows the new spatium
    EXPECT_DOUBLE_EQ(style.pvalue(Cv::Sid::staffUpperBorder), 4.5 * 30.0);
}

//---------------------------------------------------------
//   files
//---------------------------------------------------------

TEST_F(PluginSelection, TextFilesWrittenAndReadBack)
{
    // Both texts are pasted into a quoted script string. The doubled backslashes keep the escapes
    // intact until the script engine reads them.
    struct Case {
        const char* text;
        const char* read;
    };
    // read() ends each line with a newline and adds one more at the end of the file. "A\nB"
    // therefore reads the same with or without a final newline, and an empty file reads as a
    // single one.
    const Case cases[] = {
        { "A\\nB", "A\\nB\\n\\n" },
        { "A\\nB\\n", "A\\nB\\n\\n" },
        { "", "\\n" },
        { "\\u00e4\\u00f6 \\u266f\\n\\nend", "\\u00e4\\u00f6 \\u266f\\n\\nend\\n\\n" },
    };
    int i = 0;
    for (const Case& k : cases) {
        SCOPED_TRACE(k.text);
        // The cases share one file, so each write must replace the longer or shorter text before
        // it completely.
        const QString file = path("notes.txt");
        const QString out = run(QString("files%1.qml").arg(i++),
                                QString("io.source = '%1'; say(io.write('%2')); say(io.read() === '%3');"
                                        " say(io.exists()); say(errors)")
                                    .arg(file, k.text, k.read),
                                "requiresScore: false\nproperty string errors\nFileIO { id: io; onError: errors += msg + ';' }",
                                "import FileIO 3.0");
        // The trailing bar comes from say(errors) with no error gathered.
        EXPECT_EQ(out, "true|true|true|");
    }
    // On disk is just the text of the last case in UTF-8. The extra newlines are added by read(),
    // not by write().
    EXPECT_EQ(QString::fromUtf8(readBytes(path("notes.txt"))), QString::fromUtf8("\u00e4\u00f6 \u266f\n\nend"));

    // a file URL reads, but writing takes the source as a path
    const QString url = QUrl::fromLocalFile(path("notes.txt")).toString();
    const QString out = run("url.qml",
                            QString("io.source = '%1'; say(io.read().length); say(io.write('changed'));"
                                    " say(io.exists()); say(io.modifiedTime() > 0); say(errors)")
                                .arg(url),
                            "requiresScore: false\nproperty string errors\nFileIO { id: io; onError: errors += msg + ';' }",
                            "import FileIO 3.0");
    // The text has 9 characters and read() adds two newlines, which makes 11. modifiedTime() takes
    // the URL as read() does, while write() and exists() treat it as a path and return false, the
    // write without an error signal.
    EXPECT_EQ(out, "11|false|false|true|");
    EXPECT_EQ(QString::fromUtf8(readBytes(path("notes.txt"))), QString::fromUtf8("\u00e4\u00f6 \u266f\n\nend"));

    // removing
    EXPECT_EQ(run("remove.qml", QString("io.source = '%1'; say(io.remove()); say(io.exists()); say(io.remove())")
                                    .arg(path("notes.txt")),
                  "requiresScore: false\nFileIO { id: io }", "import FileIO 3.0"),
              "true|false|false");
    // The second remove() found no file and returned false.
    EXPECT_FALSE(QFile::exists(path("notes.txt")));
}

TEST_F(PluginSelection, FileProblemsAreSignalled)
{
    ASSERT_TRUE(writeText(path("old.txt"), "old"));
    // Whole seconds since the epoch, the unit in which modifiedTime() answers.
    const qint64 mtime = QFileInfo(path("old.txt")).lastModified().toSecsSinceEpoch();
    QDir(dir.path()).mkpath("folder");
    // Arguments are evaluated from left to right, so errors at the end of a push holds what the
    // calls before it signalled. It is emptied before each new source.
    const QString out
        = run("problems.qml",
              QString("var r = [];\n"
                      "io.source = ''; r.push(io.read() === '', io.modifiedTime(), io.write('x'), io.exists(),"
                      " io.remove(), errors); errors = '';\n"
                      "io.source = '%1'; r.push(io.read() === '', io.modifiedTime(), io.exists(), errors); errors = '';\n"
                      "io.source = '%2'; r.push(io.read() === '', io.write('x'), errors); errors = '';\n"
                      "io.source = '%3'; r.push(io.modifiedTime(), errors, io.homePath(), io.tempPath());\n"
                      "io.source = '%4'; r.push(io.write('x'));\n"
                      "say(r.join(','))")
                  .arg(path("missing.txt"), path("folder"), path("old.txt"), path("nofolder/new.txt")),
              "requiresScore: false\nproperty string errors\nFileIO { id: io; onError: errors += msg + ';' }", "import FileIO 3.0");
    // With no source modifiedTime() gives 0, for a missing file -1. Not every failing call
    // signals: five calls on the empty source give two messages, and reading and writing a folder
    // give one. The last false shows that write() does not create a missing folder.
    EXPECT_EQ(out, QString("true,0,false,false,false,source is empty;source is empty;,"
                           "true,-1,false,Unable to open the file;,"
                           "true,false,Unable to open the file;,"
                           "%1,,%2,%3,false")
                       .arg(mtime)
                       .arg(QDir::homePath(), QDir::tempPath()));
}

TEST_F(PluginSelection, FailingWriteKeepsTheOldFile)
{
    const QString file = path("kept.txt");
    ASSERT_TRUE(writeText(file, "the old text\n"));
    // writes past this size fail after the file has been opened
    struct rlimit old;
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &old), 0);
    // Only the soft limit is lowered. A process without privileges could not raise the hard limit
    // again afterwards.
    const struct rlimit small = { 4096, old.rlim_max };
    // Going past the limit raises SIGXFSZ, which ends the process by default. Ignored, it lets the
    // write fail with an error instead.
    void (*oldHandler)(int) = std::signal(SIGXFSZ, SIG_IGN);
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    // 2000 lines of 13 bytes are 26000 bytes, well over 4096, while 'short' fits. run() writes its
    // plugin file under the same limit, so the script has to stay small.
    const QString out = run("full.qml",
                            QString("io.source = '%1'; var t = ''; for (var i = 0; i < 2000; ++i) t += 'line of text\\n';"
                                    " say(io.write(t)); say(io.write('short'))")
                                .arg(file),
                            "requiresScore: false\nFileIO { id: io }", "import FileIO 3.0");
    // The limit holds for the whole process, including a test log sent to a file, so it is lifted
    // before anything is checked.
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(out, "false|true");
    // The failed write must not get in the way of the next one, which replaces the text
    // completely.
    EXPECT_EQ(readBytes(file), QByteArray("short"));

    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
    std::signal(SIGXFSZ, SIG_IGN);
    // 2000 characters doubled twice are 8000, again too many, this time in a single line. No good
    // write follows, so the check below sees what the failure itself left in the file.
    const QString again = run("full2.qml",
                              QString("io.source = '%1'; var t = ''; for (var i = 0; i < 2000; ++i) t += 'x';"
                                      " t += t; t += t; say(io.write(t))")
                                  .arg(file),
                              "requiresScore: false\nFileIO { id: io }", "import FileIO 3.0");
    setrlimit(RLIMIT_FSIZE, &old);
    std::signal(SIGXFSZ, oldHandler);
    EXPECT_EQ(again, "false");
    // Still the text of the last write that succeeded, neither cut short nor empty.
    EXPECT_EQ(readBytes(file), QByteArray("short"));
    // no temporary file is left beside it
    EXPECT_EQ(QDir(dir.path()).entryList({ "kept*" }, QDir::Files), QStringList({ "kept.txt" }));
}

//---------------------------------------------------------
//   score view
//---------------------------------------------------------

class PluginScoreView : public PluginSelection
{
protected:
    void TearDown() override
    {
        // The view was made by the engine and may still point to a score, so it goes before the
        // base class clears up. Left to the member's destructor, it would outlive both steps.
        view.reset();
        PluginSelection::TearDown();
    }
    // A score view made by QML, as a plugin makes it.
    API::ScoreView* makeView()
    {
        QQmlComponent c(engine());
        c.setData("import QtQuick 2.0\nimport Cantovia 3.0\nScoreView { width: 300; height: 200; color: 'white' }\n",
                  QUrl());
        // The component is created without a parent, so the caller owns the object.
        QObject* o = c.create();
        EXPECT_NE(o, nullptr) << qPrintable(c.errorString());
        // The fixture takes the view over and hands out a plain pointer. If creation failed or the
        // type is wrong that pointer is null, and a second call destroys the earlier view.
        view.reset(qobject_cast<API::ScoreView*>(o));
        return view.get();
    }
    // The view painted into an image of its size; the number of pixels that are not white.
    int inked(API::ScoreView* v)
    {
        QImage img(int(v->width()), int(v->height()), QImage::Format_ARGB32);
        // Red is not white, so a pixel that paint() leaves untouched counts as ink. A result of 0
        // therefore means the whole background was painted and nothing on top of it.
        img.fill(Qt::red);
        QPainter p(&img);
        v->paint(&p);
        // The painter has to let go of the image before its pixels are read.
        p.end();
        int n = 0;
        for (int y = 0; y < img.height(); ++y) {
            for (int x = 0; x < img.width(); ++x) {
                n += img.pixelColor(x, y) != QColor(Qt::white);
            }
        }
        return n;
    }
    // Owns the view from makeView() until TearDown().
    std::unique_ptr<API::ScoreView> view;
};

TEST_F(PluginScoreView, PagesAreClampedAndScaled)
{
    Cv::MasterScore* score = openWritten("pages.cvcx", bandScoreXml(4, 60, false));
    ASSERT_NE(score, nullptr);
    API::ScoreView* v = makeView();
    ASSERT_NE(v, nullptr);
    API::Score wrapper(score, API::Ownership::SCORE_OWNED);
    // Called by name through the meta object, as QML would do it. The argument type must be
    // spelled as in the method's signature or the call is not found.
    QMetaObject::invokeMethod(v, "setScore", Q_ARG(Cv::PluginAPI::Score*, &wrapper));
    const int pages = score->npages();
    // With three pages or more, the second page, the last but one and the last can be told apart
    // from the first.
    ASSERT_GT(pages, 2);
    const QRectF page = score->pages().front()->bbox();
    // The larger ratio wins, so the page covers the 300 by 200 asked for and the view grows in the
    // other direction. A page of 600 by 800 would give max(0.5, 0.25) = 0.5 and a view of 300 by
    // 400.
    const double mag = qMax(300 / page.width(), 200 / page.height());
    EXPECT_DOUBLE_EQ(QQmlProperty::read(v, "scale").toDouble(), mag);
    EXPECT_DOUBLE_EQ(v->width(), page.width() * mag);
    EXPECT_DOUBLE_EQ(v->height(), page.height() * mag);
    EXPECT_EQ(v->boundingRect(), QRectF(0, 0, page.width() * mag, page.height() * mag));
    EXPECT_EQ(v->geometry(), QRect(0, 0, int(v->width()), int(v->height())));
    const int firstInk = inked(v);
    EXPECT_GT(firstInk, 0);

    struct Step {
        const char* call;
        int arg;
        int page;
    };
    // Each step goes on from the page the one before it reached, so the order matters. Numbers
    // outside the score end at the nearest page, and nextPage on the last page stays there. The 0
    // beside nextPage and prevPage is not used.
    const Step steps[] = {
        { "setCurrentPage", -3, 0 },
        { "nextPage", 0, 1 },
        { "setCurrentPage", 99, pages - 1 },
        { "nextPage", 0, pages - 1 },
        { "prevPage", 0, pages - 2 },
        { "setCurrentPage", 1, 1 },
    };
    for (const Step& s : steps) {
        SCOPED_TRACE(QString("%1 %2").arg(s.call).arg(s.arg).toStdString());
        if (QString(s.call) == "setCurrentPage") {
            QMetaObject::invokeMethod(v, s.call, Q_ARG(int, s.arg));
        } else {
            QMetaObject::invokeMethod(v, s.call);
        }
        EXPECT_EQ(v->currentPage(), s.page);
    }
    // the last page holds less music than the first
    QMetaObject::invokeMethod(v, "setCurrentPage", Q_ARG(int, pages - 1));
    const int lastInk = inked(v);
    EXPECT_GT(lastInk, 0);
    // A different amount of ink shows that the picture follows the page number and is not just the
    // first page again.
    EXPECT_NE(lastInk, firstInk);
}

TEST_F(PluginScoreView, PagesThatAreNotThereAreNotRead)
{
    Cv::MasterScore* score = openWritten("shrink.cvcx", bandScoreXml(4, 60, false));
    ASSERT_NE(score, nullptr);
    API::ScoreView* v = makeView();
    ASSERT_NE(v, nullptr);
    v->setScore(score);
    v->setCurrentPage(99);
    // The view must stand on a later page, or deleting measures would not leave it on one that is
    // gone.
    ASSERT_GT(v->currentPage(), 0);
    // the score loses all but its first measures and so its later pages
    score->startCmd();
    // Deletes from the second measure to the last. The new page count is there after endCmd(),
    // which closes the command.
    score->deleteMeasures(score->firstMeasure()->nextMeasure(), score->lastMeasure());
    score->endCmd();
    ASSERT_EQ(score->npages(), 1);
    // The view still holds the old page number, so it may paint its white background but must not
    // reach for the page.
    EXPECT_EQ(inked(v), 0);
    v->setCurrentPage(5);
    // The number is clamped against the pages the score has now: 5 becomes 0, and the music shows
    // again.
    EXPECT_EQ(v->currentPage(), 0);
    EXPECT_GT(inked(v), 0);

    // an empty score laid out has its one page
    Cv::MasterScore empty(Cv::Canzo::_defaultStyle);
    // This score lives on the stack and is gone before TearDown() frees the view, so the view is
    // given a null score further down.
    v->setScore(&empty);
    v->setCurrentPage(3);
    v->nextPage();
    // Both calls aim past the end and must stop at the last page.
    EXPECT_EQ(v->currentPage(), empty.npages() - 1);
    // without a score nothing is drawn and the page stays
    v->setScore(static_cast<Cv::Score*>(nullptr));
    v->setCurrentPage(2);
    EXPECT_EQ(v->currentPage(), 0);
    // Zero again means a white area and not an untouched one, so the background is painted even
    // without a score.
    EXPECT_EQ(inked(v), 0);
}

}  // namespace tst_pluginselection
