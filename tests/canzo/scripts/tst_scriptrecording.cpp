// Entries recorded from the window's state: palette elements singled out by
// their properties, reference scores, and the script file written as the
// recording goes.

#include <gtest/gtest.h>

#include <memory>

#include <QDir>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include "cantovia.h"
#include "signatures/clef.h"
#include "marks/fermata.h"
#include "model/masterscore.h"
#include "text/stafftext.h"
#include "canzo/scorefiles.h"
#include "canzo/windowtest.h"
#include "palette/palettecell.h"
#include "palette/palettepanel.h"
#include "palette/palettetree.h"
#include "palette/palettetreemodel.h"
#include "palette/paletteworkspace.h"
#include "scripts/scriptrecorder.h"
#include "canzo/scripts/stafftextpalette.h"

namespace tst_scriptrecording {

using namespace Cv;
using namespace CvTest;

// Drives a ScriptRecorder against the test window and checks both the entries it holds in memory
// and the lines it has put in t.script. The fixture supplies a palette with known cells and a
// folder F that serves as the script's place and base directory. The tests open a score before
// calling start when they expect an "init" line, then call the record methods one by one. The file
// is read again after a step, so it must be up to date while the recording is still going.
class ScriptRecording : public WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        // Fixes the cell numbers the tests use: 0 is the text "A", 1 is "B b" and 2 is the
        // fermata.
        useStaffTextPalette(window.get(), true);
        QDir(dir.path()).mkpath("F");
        folder = path("F");
    }
    Element* cell(int i) const
    {
        // The element stays the property of its palette cell; callers must not delete it.
        return window->getPaletteWorkspace()->userPaletteModel()->tree()->palettes.front()->cell(i)->element;
    }
    QStringList written() const
    {
        // Reads the file anew on each call and drops empty pieces, so the final line break adds no
        // entry to the list.
        return QString::fromUtf8(readBytes(QDir(folder).filePath("t.script"))).split('\n', Qt::SkipEmptyParts);
    }
    QString folder;
};

TEST_F(ScriptRecording, PaletteElementsAreSingledOutByTheirProperties)
{
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    ScriptRecorder recorder(window.get());
    recorder.start(QDir(folder).filePath("t.script"), QDir(folder));
    // The palette set up for the window has no clef, so there is no cell a script line could name.
    std::unique_ptr<Clef> clef(new Clef(gscore));
    struct Case {
        Element* element;
        const char* line;  // null: nothing recorded
    };
    // One fermata cell needs no properties. Two staff texts do: the line for cell 1 holds the
    // pairs style/Staff and text/"B b", the blank escaped.
    const Case cases[] = {
        { cell(2), "palette Fermata" },
        { clef.get(), nullptr },
        // the style is the same for both, the text tells them apart
        { cell(1), "palette StaffText style Staff text B&#032;b" },
    };
    for (const Case& c : cases) {
        // Counted afresh for each case, because start has already added the "init" entry for the
        // open score.
        const size_t before = recorder.script().nEntries();
        recorder.recordPaletteElement(c.element);
        if (!c.line) {
            EXPECT_EQ(recorder.script().nEntries(), before);
            continue;
        }
        ASSERT_EQ(recorder.script().nEntries(), before + 1);
        EXPECT_EQ(recorder.script().entries().back()->serialize(), c.line)
            << qPrintable(recorder.script().entries().back()->serialize());
        EXPECT_EQ(written().last(), c.line) << qPrintable(written().last());
    }
}

TEST_F(ScriptRecording, ReferenceScoresTakeTheFirstFreeNumber)
{
    MasterScore* score = window->openScore(writeScore("a.cvcx"));
    ASSERT_NE(score, nullptr);
    for (const char* n : { "1.cvcx", "2.cvcx" }) {
        // The content "x" is no score: a number counts as taken as soon as a file of that name
        // exists, which leaves 3.
        ASSERT_TRUE(writeText(QDir(folder).filePath(n), "x"));
    }
    ScriptRecorder recorder(window.get());
    recorder.start(QDir(folder).filePath("t.script"), QDir(folder));
    recorder.recordScoreTest();
    // Paths are written relative to the directory given to start, so a score one level above F
    // becomes "../a.cvcx".
    EXPECT_EQ(written(), (QStringList { "init ../a.cvcx", "test score 3.cvcx" }));
    std::unique_ptr<MasterScore> saved(window->readScore(QDir(folder).filePath("3.cvcx")));
    ASSERT_NE(saved, nullptr);
    EXPECT_EQ(saved->metaTag("workTitle"), score->metaTag("workTitle"));
}

TEST_F(ScriptRecording, NothingIsRecordedWhenOffOrWithoutAScore)
{
    ScriptRecorder recorder(window.get());
    // off
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    recorder.recordCommand("note-input");
    recorder.recordPaletteElement(cell(2));
    recorder.recordCurrentScoreChange();
    recorder.recordScoreTest();
    EXPECT_EQ(recorder.script().nEntries(), 0u);
    // No reference score may have been saved either, so the folder must still be empty.
    EXPECT_TRUE(QDir(folder).entryList(QDir::Files).isEmpty());
    // no current score
    scriptTestMode = true;
    window->removeTab(0);
    scriptTestMode = false;
    recorder.start(QDir(folder).filePath("t.script"), QDir(folder));
    recorder.recordCommand("note-input");
    recorder.recordScoreTest();
    EXPECT_EQ(recorder.script().nEntries(), 0u);
    // start creates the script file even with nothing to record, but recordScoreTest adds no
    // numbered score beside it.
    EXPECT_EQ(QDir(folder).entryList(QDir::Files), QStringList { "t.script" });
    EXPECT_TRUE(written().isEmpty());
}

TEST_F(ScriptRecording, AFileThatOpensLateGetsEveryEntry)
{
    ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
    const QString later = path("later");
    ScriptRecorder recorder(window.get());
    // The directory doesn't exist yet, so the file can't be opened; the recording goes on in
    // memory with "init" and "cmd note-input".
    recorder.start(later + "/t.script", QDir(later));
    recorder.recordCommand("note-input");
    EXPECT_EQ(recorder.script().nEntries(), 2u);
    EXPECT_FALSE(QFileInfo::exists(later + "/t.script"));
    ASSERT_TRUE(QDir(dir.path()).mkpath("later"));
    // This is the first step after the directory appears. The file must receive the two earlier
    // entries as well, in order, not just this one.
    recorder.recordCommand("escape");
    EXPECT_EQ(QString::fromUtf8(readBytes(later + "/t.script")), "init ../a.cvcx\ncmd note-input\ncmd escape\n");
}

}  // namespace tst_scriptrecording
