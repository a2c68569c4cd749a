// Saving and exporting a score by the suffix of the target name, in the
// real main window.

#include <gtest/gtest.h>

#include <QDate>
#include <QImage>

#include "model/excerpt.h"
#include "file/cvzipreader.h"
#include "core/canzo.h"
#include "canzo/pagescores.h"
#include "undo/propertycommands.h"
#include "undo/undo.h"
#include "canzo/windowtest.h"

namespace tst_fileexport {

using namespace Cv;
using CvTest::BoxSeen;
using CvTest::ModalScript;
using CvTest::PageScoreSpec;
using CvTest::pressButton;

// Drives the main window's saveAs on small generated scores and checks what lands on disk and what
// changes in the score. The fixture brings up the application, opens a score in the window and
// hands it to a test, which saves it and then looks at the files, the score's name and flags, and
// the boxes shown. In saveAs a second argument of true writes a copy and leaves the score's name
// and dirty flag alone; false is a real save that takes the new name. Application-wide switches
// and preferences outlive a single call, so their order around each saveAs matters.
class FileExport : public CvTest::WindowTest
{
protected:
    // the symbols come from the score fonts, as in the program
    void SetUp() override
    {
        Canzo::init();
        WindowTest::SetUp();
    }
    MasterScore* open(const QString& name, const PageScoreSpec& spec = PageScoreSpec())
    {
        return openWritten(name, CvTest::pageScoreXml(spec));
    }
    // The number of notes a MIDI file starts.
    static int midiNoteOns(const QString& file)
    {
        const QString count = CvTest::toolOutput(
            "/usr/bin/python3",
            { "-c", "import mido,sys; print(sum(1 for m in mido.MidiFile(sys.argv[1]) "
                    "if m.type == 'note_on' and m.velocity > 0))",
              file });
        // Empty output means the script failed, for example on a file that cannot be read, and
        // gives -1. A readable file without notes prints "0", so the two cases stay apart. A
        // note_on of velocity 0 is a note's end in MIDI and is not counted.
        return count.isEmpty() ? -1 : count.trimmed().toInt();
    }
};

TEST_F(FileExport, TargetNameBySuffixAndUnknownSuffixes)
{
    MasterScore* score = open("a.cvcx");
    ASSERT_NE(score, nullptr);
    // The suffix is added unless the name already ends in it, and the comparison minds case:
    // "y.pdf" stays as it is, while "z.PDF" becomes "z.PDF.pdf".
    const struct {
        const char* path;
        const char* written;
    } cases[] = {
        { "x", "x.pdf" },
        { "y.pdf", "y.pdf" },
        { "z.PDF", "z.PDF.pdf" },
    };
    for (const auto& c : cases) {
        // A script without steps expects no box, so one that opens during the export counts as
        // unexpected.
        ModalScript script;
        EXPECT_TRUE(window->saveAs(score, true, path(c.path), "pdf")) << c.path;
        EXPECT_EQ(CvTest::pdfInfo(path(c.written), "Pages"), "1") << c.written;
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_FALSE(QFile::exists(path("y.pdf.pdf")));
    EXPECT_FALSE(QFile::exists(path("z.PDF")));

    // no format: nothing written, nothing asked, nothing changed
    makeDirty(score);
    // Taken after the exports above, so their files are in the list. Comparing whole listings
    // catches a stray file under whatever name it was written.
    const QStringList before = QDir(dir.path()).entryList(QDir::Files);
    ModalScript script;
    EXPECT_FALSE(window->saveAs(score, false, path("w"), "doc"));
    // The format name minds case too: "cvcz" is a format that can be saved, "CVCZ" is not.
    EXPECT_FALSE(window->saveAs(score, false, path("w.CVCZ"), "CVCZ"));
    // Lets a box that was only queued open before the count is read.
    QApplication::processEvents();
    EXPECT_EQ(script.unexpected(), 0);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), before);
    EXPECT_TRUE(score->dirty());
    EXPECT_EQ(score->fileInfo().filePath(), path("a.cvcx"));
}

TEST_F(FileExport, PageFormatsLeaveTheViewAsTheyFoundIt)
{
    PageScoreSpec spec;
    spec.measures = 2;
    spec.pageBreaksAfter = { 1 };
    MasterScore* score = open("a.cvcx", spec);
    ASSERT_NE(score, nullptr);
    score->setLayoutMode(LayoutMode::LINE);
    score->doLayout();
    // One page in line mode is what gives the later counts their meaning: two exported pages can
    // then come only from a page layout made for the export, and one page afterwards shows that it
    // was undone.
    ASSERT_EQ(score->npages(), 1);

    ASSERT_TRUE(window->saveAs(score, true, path("out"), "pdf"));
    EXPECT_EQ(CvTest::pdfInfo(path("out.pdf"), "Pages"), "2");
    EXPECT_EQ(score->layoutMode(), LayoutMode::LINE);
    EXPECT_EQ(score->npages(), 1);

    preferences.setPreference("export/png/resolution", 360.0);
    ASSERT_TRUE(window->saveAs(score, true, path("out"), "png"));
    // The pixels of an A4 page at the 360 dots per inch set above: 210 / 25.4 * 360 = 2976.4 and
    // 297 / 25.4 * 360 = 4209.4.
    EXPECT_EQ(QImage(path("out-1.png")).size(), QSize(2976, 4209));
    EXPECT_TRUE(QFile::exists(path("out-2.png")));
    EXPECT_EQ(score->layoutMode(), LayoutMode::LINE);

    ASSERT_TRUE(window->saveAs(score, true, path("out"), "svg"));
    EXPECT_TRUE(QFile::exists(path("out-2.svg")));
    EXPECT_EQ(score->layoutMode(), LayoutMode::LINE);
    EXPECT_EQ(score->npages(), 1);
}

TEST_F(FileExport, MusicXmlPlainAndCompressedBySuffix)
{
    MasterScore* score = open("a.cvcx");
    ASSERT_NE(score, nullptr);
    makeDirty(score);
    // Both plain files are written here, and m.xml must exist before the compressed export is
    // compared with it below.
    for (const char* ext : { "musicxml", "xml" }) {
        ModalScript script;
        EXPECT_TRUE(window->saveAs(score, true, path("m"), ext)) << ext;
        EXPECT_TRUE(CvTest::readBytes(path(QString("m.") + ext)).contains("<score-partwise version=\"3.1\">")) << ext;
        EXPECT_EQ(script.unexpected(), 0);
    }
    EXPECT_TRUE(window->saveAs(score, true, path("m"), "mxl"));
    CvZipReader zip(path("m.mxl"));
    // The entry inside the archive takes the target's base name with ".xml". The loop has already
    // found a score in m.xml, so two empty reads cannot pass as equal.
    EXPECT_EQ(zip.fileData("m.xml"), CvTest::readBytes(path("m.xml")));
    EXPECT_TRUE(score->dirty());

    // a compressed file that cannot be made is reported
    BoxSeen seen;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(window->saveAs(score, true, "/proc/m", "mxl"));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(seen.text, "Cannot write into /proc/m.mxl");
    EXPECT_EQ(seen.informativeText, "Cannot open /proc/m.mxl: Permission denied");
}

TEST_F(FileExport, SaveTakesTheNameAndAFailedOneNothing)
{
    MasterScore* score = open("a.cvcx");
    ASSERT_NE(score, nullptr);
    // Set by hand so that both outcomes show: the failing save must leave the flag, the successful
    // one must clear it.
    score->setCreated(true);
    makeDirty(score);

    // a failing save: a folder nothing can be created in
    BoxSeen seen;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(window->saveAs(score, false, "/proc/b", "cvcz"));
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_EQ(seen.title, "Cantovia:");
    EXPECT_EQ(seen.text, "Cannot write into /proc/b.cvcz");
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_EQ(score->fileInfo().filePath(), path("a.cvcx"));
    EXPECT_TRUE(score->dirty());
    EXPECT_TRUE(score->created());

    // without a window nobody is told
    Canzo::noGui = true;
    {
        // The save still has to return false; only the box is left out.
        ModalScript script;
        EXPECT_FALSE(window->saveAs(score, false, "/proc/b", "pdf"));
        QApplication::processEvents();
        EXPECT_EQ(script.unexpected(), 0);
    }
    // The flag is global. Only EXPECT checks stand between setting and resetting it, so a failed
    // check cannot leave it on for later tests.
    Canzo::noGui = false;

    ASSERT_TRUE(window->saveAs(score, false, path("b"), "cvcz"));
    EXPECT_EQ(score->fileInfo().absoluteFilePath(), path("b.cvcz"));
    EXPECT_FALSE(score->dirty());
    EXPECT_FALSE(score->created());
    EXPECT_TRUE(sessionText().contains(path("b.cvcz")));
    // the recent list leaves out open scores
    window->removeTab(0);
    // value(0) on an empty list gives an empty QFileInfo, so a missing entry fails the comparison
    // instead of reading out of range.
    EXPECT_EQ(window->recentScores().value(0).absoluteFilePath(), path("b.cvcz"));
}

TEST_F(FileExport, PartCopyCarriesTheMainScoresTagsAndKeepsItsOwn)
{
    PageScoreSpec spec;
    spec.title = "Quartet";
    spec.parts = { { "Oboe", QString() } };
    MasterScore* score = open("q.cvcx", spec);
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->excerpts().size(), 1);
    // The tags cover three cases: "composer" is set in both scores and the main score's value wins
    // in the copy, "mine" is only in the part and is kept, "source" is only in the main score and
    // arrives empty.
    score->setMetaTag("composer", "Main");
    score->setMetaTag("source", "http://x");
    Score* part = score->excerpts().at(0)->partScore();
    part->setMetaTag("composer", "Own");
    part->setMetaTag("mine", "kept");
    // Taken after the part's own tags are set, to show that the main score's tags reach the file
    // without staying in the open part.
    const QMap<QString, QString> partTags = part->metaTags();

    ASSERT_TRUE(window->saveAs(part, true, path("oboe"), "cvcz"));
    EXPECT_EQ(part->metaTags(), partTags);
    EXPECT_EQ(score->fileInfo().filePath(), path("q.cvcx"));

    // readScore hands over a score that belongs to the caller; the pointer deletes it at the end
    // of the test.
    std::unique_ptr<MasterScore> copy(window->readScore(path("oboe.cvcz")));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->metaTag("composer"), "Main");
    EXPECT_EQ(copy->metaTag("workTitle"), "Quartet");
    EXPECT_EQ(copy->metaTag("partName"), "Oboe");
    EXPECT_EQ(copy->metaTag("mine"), "kept");
    EXPECT_EQ(copy->metaTag("platform"), "Linux");
    EXPECT_EQ(copy->metaTag("source"), "");
    // An empty value alone would not tell a blank tag from a missing one.
    EXPECT_TRUE(copy->metaTags().contains("source"));
    EXPECT_EQ(copy->metaTag("creationDate"), QDate::currentDate().toString(Qt::ISODate));
}

TEST_F(FileExport, MidiFilePlaysRepeatsByPreference)
{
    PageScoreSpec spec;
    spec.repeated = true;
    MasterScore* score = open("r.cvcx", spec);
    ASSERT_NE(score, nullptr);
    ASSERT_TRUE(window->saveAs(score, true, path("r"), "mid"));
    // The score starts one note when played straight through, so its repeat makes two. This first
    // export relies on the preference being on already.
    EXPECT_EQ(midiNoteOns(path("r.mid")), 2);

    preferences.setPreference("io/midi/expandRepeats", false);
    ASSERT_TRUE(window->saveAs(score, true, path("once.midi"), "midi"));
    preferences.setPreference("io/midi/expandRepeats", true);
    EXPECT_EQ(midiNoteOns(path("once.midi")), 1);
}

// Three pages whose files exist already.
class ReplacePolicy : public FileExport
{
protected:
    // GoogleTest skips the test body after a fatal failure in SetUp, so the tests below can use
    // the score and count on three pages without checking again.
    void SetUp() override
    {
        FileExport::SetUp();
        PageScoreSpec spec;
        spec.measures = 3;
        spec.pageBreaksAfter = { 1, 2 };
        score = open("s.cvcx", spec);
        ASSERT_NE(score, nullptr);
        ASSERT_EQ(score->npages(), 3);
        preferences.setPreference("export/png/resolution", 20.0);
    }
    void writeOldPages()
    {
        for (int k = 1; k <= 3; ++k) {
            // QFile::remove does not delete a folder, so a folder standing at a page's name has to
            // be removed before this is called.
            QFile::remove(page(k));
            ASSERT_TRUE(CvTest::writeText(page(k), "old"));
        }
    }
    QString page(int k) const { return path(QString("song-%1.png").arg(k)); }
    // "n" for a new page, "o" for an old one, per page.
    QString pagesState() const
    {
        QString s;
        for (int k = 1; k <= 3; ++k) {
            // "n" says only that the bytes are no longer "old"; it does not prove that the page is
            // a valid image.
            s += CvTest::readBytes(page(k)) == "old" ? "o" : "n";
        }
        return s;
    }

    MasterScore* score = nullptr;
};

TEST_F(ReplacePolicy, AnswersAndPolicies)
{
    // Each answer settles one page until an answer "to all" settles the rest: No, Yes, No gives
    // "ono" and leaves ASK, while Yes, YesToAll needs two boxes for three pages and leaves
    // REPLACE_ALL. Skipping pages is no failure, so saveAs returns true even for "ooo".
    const struct {
        SaveReplacePolicy policy;
        std::vector<QMessageBox::StandardButton> answers;
        const char* pages;
        SaveReplacePolicy after;
    } cases[] = {
        { SaveReplacePolicy::ASK, { QMessageBox::Yes, QMessageBox::Yes, QMessageBox::Yes }, "nnn",
          SaveReplacePolicy::ASK },
        { SaveReplacePolicy::ASK, { QMessageBox::No, QMessageBox::Yes, QMessageBox::No }, "ono",
          SaveReplacePolicy::ASK },
        { SaveReplacePolicy::ASK, { QMessageBox::Yes, QMessageBox::YesToAll }, "nnn", SaveReplacePolicy::REPLACE_ALL },
        { SaveReplacePolicy::ASK, { QMessageBox::No, QMessageBox::NoToAll }, "ooo", SaveReplacePolicy::SKIP_ALL },
        { SaveReplacePolicy::SKIP_ALL, {}, "ooo", SaveReplacePolicy::SKIP_ALL },
        { SaveReplacePolicy::REPLACE_ALL, {}, "nnn", SaveReplacePolicy::REPLACE_ALL },
    };
    for (const auto& c : cases) {
        // An earlier case may have replaced the pages, so each starts again from three old ones.
        writeOldPages();
        std::vector<ModalScript::Step> steps;
        for (QMessageBox::StandardButton b : c.answers) {
            steps.push_back(pressButton(b));
        }
        // A copy, because saveAs writes the policy it ends with back through the pointer.
        SaveReplacePolicy policy = c.policy;
        {
            ModalScript script(steps);
            EXPECT_TRUE(window->saveAs(score, true, path("song.png"), "png", &policy)) << c.pages;
            EXPECT_EQ(script.answered(), int(c.answers.size())) << c.pages;
            EXPECT_EQ(script.unexpected(), 0) << c.pages;
        }
        EXPECT_EQ(pagesState(), c.pages);
        EXPECT_EQ(policy, c.after) << c.pages;
    }
}

TEST_F(ReplacePolicy, AnswerIsKeptAfterAFailureAndConverterRunsNeverAsk)
{
    writeOldPages();
    // the second page cannot be written over a folder
    QFile::remove(page(2));
    ASSERT_TRUE(QDir(dir.path()).mkdir("song-2.png"));
    SaveReplacePolicy policy = SaveReplacePolicy::ASK;
    {
        // The first box asks about replacing and is answered for all pages; the second reports the
        // failure.
        ModalScript script({ pressButton(QMessageBox::YesToAll), pressButton(QMessageBox::Ok) });
        EXPECT_FALSE(window->saveAs(score, true, path("song"), "png", &policy));
        EXPECT_EQ(script.answered(), 2);
    }
    EXPECT_EQ(policy, SaveReplacePolicy::REPLACE_ALL);
    // a failed export puts none of its pages in place
    EXPECT_EQ(CvTest::readBytes(page(1)), "old");
    EXPECT_EQ(CvTest::readBytes(page(3)), "old");

    QDir(dir.path()).rmdir("song-2.png");
    writeOldPages();
    converterMode = true;
    // Outside converter mode this policy leaves "ooo", as in the table of the test above. Getting
    // "nnn" below shows that converter mode overrides the policy passed in, rather than merely
    // hiding the question.
    policy = SaveReplacePolicy::SKIP_ALL;
    {
        ModalScript script;
        EXPECT_TRUE(window->saveAs(score, true, path("song"), "png", &policy));
        EXPECT_EQ(script.unexpected(), 0);
    }
    converterMode = false;
    EXPECT_EQ(pagesState(), "nnn");
}

}  // namespace tst_fileexport
