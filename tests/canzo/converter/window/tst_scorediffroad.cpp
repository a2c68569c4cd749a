// Two scores saved by the window, one note apart, compared by the program's
// --raw-diff and --diff: what they print, checked against the saved files,
// and how they end.

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include "apprun.h"
#include "undo/propertycommands.h"
#include "shortcut.h"
#include "scoreview/viewroad.h"

using namespace Cv;
using namespace CvTest;

namespace tst_scorediffroad {

// One run of the raw report: its line numbers and its marked lines.
struct Hunk {
    int start[2] = { 0, 0 };
    int end[2] = { 0, 0 };
    QChar marker;
    QStringList lines;
};

// Reads "@a--b;c" or "@a;c--d" headers and the "<" or ">" lines below them.
std::vector<Hunk> readHunks(const QString& report)
{
    std::vector<Hunk> hunks;
    const QRegularExpression header("^@(\\d+)(?:--(\\d+))?;(\\d+)(?:--(\\d+))?$");
    for (const QString& line : report.split('\n', Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch m = header.match(line);
        if (m.hasMatch()) {
            Hunk h;
            h.start[0] = m.captured(1).toInt();
            h.end[0] = m.captured(2).isEmpty() ? h.start[0] : m.captured(2).toInt();
            h.start[1] = m.captured(3).toInt();
            h.end[1] = m.captured(4).isEmpty() ? h.start[1] : m.captured(4).toInt();
            hunks.push_back(h);
            continue;
        }
        EXPECT_FALSE(hunks.empty()) << "a line before any header: " << qPrintable(line);
        if (hunks.empty()) {
            break;
        }
        EXPECT_TRUE(line.startsWith('<') || line.startsWith('>')) << qPrintable(line);
        Hunk& h = hunks.back();
        if (!h.lines.isEmpty()) {
            EXPECT_EQ(h.marker, line.at(0)) << "one marker per run";
        }
        h.marker = line.at(0);
        h.lines.append(line.mid(1));
    }
    return hunks;
}

// The score's lines in a saved file: from its first "Score" element to the
// end of the root element, moved out by the root's indentation, as the score
// writes them on their own.
QStringList scoreLines(const QString& file)
{
    QFile f(file);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << qPrintable(file);
    QStringList lines = QString::fromUtf8(f.readAll()).split('\n');
    int first = 0;
    while (first < lines.size() && lines[first] != "  <Score>") {
        ++first;
    }
    --first;
    int last = lines.size() - 1;
    while (last > first && !lines[last].trimmed().startsWith("</cantoVia>")) {
        --last;
    }
    QStringList body;
    for (int i = first + 1; i < last; ++i) {
        EXPECT_TRUE(lines[i].startsWith("  ")) << qPrintable(lines[i]);
        body.append(lines[i].mid(2));
    }
    body.append(QString());  // the empty line after the last newline
    return body;
}

class ScoreDiffRoad : public ViewRoad
{
protected:
    // the program's keys, as a user has them
    void SetUp() override
    {
        Shortcut::resetToDefault();
        Shortcut::dirty = false;
        ViewRoad::SetUp();
    }
    // a.cvcx as the window saved the score, b.cvcx after one note was
    // raised by a semitone with the arrow key.
    void savePair()
    {
        ASSERT_TRUE(open(LongScore(), "a.cvcx"));
        activate();
        ASSERT_TRUE(window->saveFile(score));
        changed = note(4, 2);
        ASSERT_TRUE(changed);
        pitch = changed->pitch();
        ASSERT_EQ(pitch % 12, 4) << "an E: raised, it needs no accidental";
        const double y = changed->pagePos().y();
        const int steps = score->undoStack()->doneCount();
        score->select(changed, SelectType::SINGLE, 0);
        QTest::keyClick(view, Qt::Key_Up);
        QApplication::processEvents();
        ASSERT_EQ(changed->pitch(), pitch + 1);
        EXPECT_EQ(score->undoStack()->doneCount(), steps + 1) << "one undo step";
        EXPECT_LT(changed->pagePos().y(), y) << "the note moved up on the page";
        ASSERT_TRUE(window->saveAs(score, false, path("b.cvcx"), "cvcx"));
    }
    AppResult run(const QStringList& args) const
    {
        AppResult r = home.run(args, 60000);
        EXPECT_TRUE(r.finished) << qPrintable(args.join(' '));
        return r;
    }

    AppHome home;
    Note* changed = nullptr;
    int pitch = 0;
};

TEST_F(ScoreDiffRoad, RawDiffPrintsTheRaisedNotesLinesOnly)
{
    savePair();
    const QString a = path("a.cvcx");
    const QString b = path("b.cvcx");
    const AppResult r = run({ "--raw-diff", a, b });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    ASSERT_TRUE(r.out.endsWith('\n'));
    const QStringList linesA = scoreLines(a);
    const QStringList linesB = scoreLines(b);

    // every run names the lines of its file at its numbers; applied to the
    // first file's lines, the runs give the second's
    const std::vector<Hunk> hunks = readHunks(r.out);
    ASSERT_FALSE(hunks.empty()) << qPrintable(r.out);
    QStringList patched;
    int nextA = 1;
    QStringList removed;
    QStringList added;
    for (const Hunk& h : hunks) {
        const int s = h.marker == '>' ? 1 : 0;
        const QStringList& lines = s ? linesB : linesA;
        ASSERT_EQ(h.end[s] - h.start[s] + 1, h.lines.size());
        for (int i = 0; i < h.lines.size(); ++i) {
            EXPECT_EQ(lines.value(h.start[s] - 1 + i), h.lines[i]) << "line " << h.start[s] + i << " of side " << s;
        }
        // the equal lines before the run
        const int upTo = h.start[0] - 1;
        while (nextA <= upTo) {
            patched.append(linesA[nextA++ - 1]);
        }
        if (s) {
            patched += h.lines;
            added += h.lines;
        } else {
            nextA = h.end[0] + 1;
            removed += h.lines;
        }
    }
    while (nextA <= linesA.size()) {
        patched.append(linesA[nextA++ - 1]);
    }
    EXPECT_EQ(patched, linesB);

    // and the changed lines are the note's pitch and spelling, inside its element
    EXPECT_EQ(removed.filter("<pitch>").join('|'), QString("            <pitch>%1</pitch>").arg(pitch));
    EXPECT_EQ(added.filter("<pitch>").join('|'), QString("            <pitch>%1</pitch>").arg(pitch + 1));
    EXPECT_EQ(removed.size(), added.size());
    for (const QString& l : removed + added) {
        EXPECT_TRUE(l.startsWith("            <pitch>") || l.startsWith("            <tpc>")) << qPrintable(l);
    }
    const int line = hunks.front().start[0];
    int open = line;
    while (open > 1 && linesA[open - 1].trimmed() != "<Note>") {
        --open;
    }
    int close = line;
    while (close < linesA.size() && linesA[close - 1].trimmed() != "</Note>") {
        ++close;
    }
    for (const Hunk& h : hunks) {
        EXPECT_GT(h.start[0], open);
        EXPECT_LT(h.end[0], close);
    }

    // the same scores compressed by the program compare the same
    ASSERT_EQ(run({ "-o", path("a.cvcz"), a }).exitCode, 0);
    ASSERT_EQ(run({ "-o", path("b.cvcz"), b }).exitCode, 0);
    const AppResult z = run({ "--raw-diff", path("a.cvcz"), path("b.cvcz") });
    EXPECT_EQ(z.exitCode, 0) << qPrintable(z.err);
    EXPECT_EQ(z.out, r.out);
}

TEST_F(ScoreDiffRoad, OptionsPrintTheirReportsAndEndAsTheyShould)
{
    savePair();
    const QString a = path("a.cvcx");
    const QString b = path("b.cvcx");
    const QString raw = run({ "--raw-diff", a, b }).out;
    ASSERT_TRUE(raw.contains(QString("<pitch>%1</pitch>").arg(pitch + 1))) << qPrintable(raw);
    // the item report names the raised note's pitch, from and to, in one line
    const QString items = run({ "--diff", a, b }).out;
    EXPECT_TRUE(items.contains(QString("property pitch changed from %1 to %2").arg(pitch).arg(pitch + 1)))
        << qPrintable(items);
    EXPECT_EQ(items.count('\n'), 1) << qPrintable(items);
    writeText(path("garbage.cvcx"), "<not a score");

    struct Case {
        const char* what;
        QStringList args;
        int exitCode;
        QString out;
        QString err;  // a part of standard error
    };
    const std::vector<Case> cases {
        { "identical files", { "--raw-diff", a, a }, 0, "\n", QString() },
        { "item report", { "--diff", a, b }, 0, items, QString() },
        { "both, raw first", { "--diff", "--raw-diff", a, b }, 0, raw + items, QString() },
        { "a missing file", { "--raw-diff", a, path("missing.cvcx") }, 1, QString(),
          QString("File \"%1\" not found.").arg(path("missing.cvcx")) },
        { "a missing first file", { "--diff", path("missing.cvcx"), b }, 1, QString(), "not found" },
        { "an unreadable file", { "--raw-diff", path("garbage.cvcx"), b }, 1, QString(), "Cannot read file" },
        { "one file", { "--raw-diff", a }, 1, QString(), "Only two scores are needed for performing a comparison" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const AppResult r = run(c.args);
        EXPECT_EQ(r.exitCode, c.exitCode) << qPrintable(r.err);
        EXPECT_EQ(r.out, c.out);
        EXPECT_TRUE(r.err.contains(c.err)) << qPrintable(r.err);
    }
}

// Three edits made in the view as a user makes them: the item report names
// each in one line, in time order; the edits undone, the report is empty.
TEST_F(ScoreDiffRoad, ThreeEditsInTheViewPrintThreeLinesInTimeOrder)
{
    ASSERT_TRUE(open(LongScore(), "a.cvcx"));
    activate();
    ASSERT_TRUE(window->saveFile(score));
    const int start = score->undoStack()->doneCount();
    auto type = [this](Qt::Key key, Qt::KeyboardModifiers mod = Qt::NoModifier) {
        QTest::keyClick(view, key, mod);
        QApplication::processEvents();
    };

    // a B of measure 23 raised to a C: no accidental
    Note* raised = note(23, 1);
    ASSERT_TRUE(raised);
    const int from = raised->pitch();
    ASSERT_EQ(from % 12, 11);
    const double y = raised->pagePos().y();
    score->select(raised, SelectType::SINGLE, 0);
    type(Qt::Key_Up);
    ASSERT_EQ(raised->pitch(), from + 1);
    EXPECT_LT(raised->pagePos().y(), y) << "the note moved up on the page";
    EXPECT_EQ(score->undoStack()->doneCount(), start + 1);

    // a staff text typed at measure 31
    score->select(note(31, 0), SelectType::SINGLE, 0);
    type(Qt::Key_T, Qt::ControlModifier);
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::EDIT);
    Element* text = view->getEditElement();
    ASSERT_TRUE(text);
    QTest::keyClicks(view, "dolce");
    type(Qt::Key_Escape);
    ASSERT_EQ(view->viewState(), ScoreView::ViewState::NORMAL);
    EXPECT_EQ(score->undoStack()->doneCount(), start + 2);
    ASSERT_TRUE(text->bbox().isValid()) << "the text is laid out on the page";
    EXPECT_EQ(text->findMeasure(), measure(31));

    // the chord of beat 3 of measure 38 deleted: a rest takes its place
    score->select(note(38, 2), SelectType::SINGLE, 0);
    type(Qt::Key_Delete);
    ASSERT_TRUE(cr(38, 2));
    EXPECT_EQ(cr(38, 2)->type(), ElementType::REST);
    EXPECT_EQ(score->undoStack()->doneCount(), start + 3);
    ASSERT_TRUE(window->saveAs(score, true, path("b.cvcx"), "cvcx"));

    const AppResult r = run({ "--diff", path("a.cvcx"), path("b.cvcx") });
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QStringList lines = r.out.split('\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << qPrintable(r.out);
    EXPECT_EQ(lines[0], QString("Measure 23: Note: property pitch changed from %1 to %2").arg(from).arg(from + 1));
    EXPECT_TRUE(lines[1].startsWith("Measure 31: ")) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[1].endsWith("inserted element Staff Text")) << qPrintable(lines[1]);
    EXPECT_TRUE(lines[2].startsWith("Measure 38: ")) << qPrintable(lines[2]);
    EXPECT_TRUE(lines[2].endsWith("replaced element Chord with element Rest")) << qPrintable(lines[2]);

    // undone in the window, the score compares equal to the first file
    for (int i = 0; i < 3; ++i) {
        type(Qt::Key_Z, Qt::ControlModifier);
    }
    EXPECT_EQ(score->undoStack()->doneCount(), start);
    EXPECT_EQ(raised->pitch(), from);
    ASSERT_TRUE(window->saveAs(score, true, path("c.cvcx"), "cvcx"));
    const AppResult undone = run({ "--diff", path("a.cvcx"), path("c.cvcx") });
    EXPECT_EQ(undone.exitCode, 0) << qPrintable(undone.err);
    EXPECT_EQ(undone.out.trimmed(), QString()) << qPrintable(undone.out);
}

// Pairs of files the window saved, one edit apart: the item report whole.
TEST_F(ScoreDiffRoad, ReportsOfOneEditPairs)
{
    ASSERT_TRUE(open(LongScore(), "a.cvcx"));
    // a third above the C of measure 5, beat 1, in the first file only
    Chord* c = chord(5, 1);
    ASSERT_TRUE(c);
    score->startCmd();
    Note* added = score->addNote(c, NoteVal(c->upNote()->pitch() + 4));
    score->endCmd();
    ASSERT_TRUE(added);
    ASSERT_TRUE(window->saveFile(score));

    struct Case {
        const char* what;
        std::function<void()> edit;
        QString report;
    };
    const std::vector<Case> cases {
        { "work title", [&] {
              auto tags = score->metaTags();
              tags["workTitle"] = "Second";
              score->startCmd();
              score->undo(new ChangeMetaTags(score, tags));
              score->endCmd();
          }, "Score: workTitle changed from " + score->metaTag("workTitle") + " to Second\n" },
        { "one note of a two-note chord", [&] {
              score->startCmd();
              score->deleteItem(added);
              score->endCmd();
          }, "Measure 5: Chord: removed element Note\n" },
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.what);
        const int done = score->undoStack()->doneCount();
        k.edit();
        ASSERT_EQ(score->undoStack()->doneCount(), done + 1);
        ASSERT_TRUE(window->saveAs(score, true, path("b.cvcx"), "cvcx"));
        const AppResult r = run({ "--diff", path("a.cvcx"), path("b.cvcx") });
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_EQ(r.out, k.report);
        view->startUndoRedo(true);
        ASSERT_EQ(score->undoStack()->doneCount(), done);
    }
}

}  // namespace tst_scorediffroad
