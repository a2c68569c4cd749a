// Saving scores from the real main window: Save with its backup, failures
// that keep the file, new scores asking for a name, Save As, Save a Copy,
// Save Selection, the proposed names and the question before closing.

#include <cerrno>

#include <QComboBox>
#include <QFile>
#include <QTest>

#include "core/canzo.h"
#include "model/excerpt.h"
#include "file/fileerror.h"
#include "file/safefilewriter.h"
#include "file/xmltextcheck.h"
#include "model/measure.h"
#include "model/segment.h"
#include "model/score.h"
#include "edit/selection.h"
#include "text/textbase.h"
#include "undo/propertycommands.h"
#include "undo/undo.h"
#include "canzo/windowtest.h"

namespace tst_scoresaving {

using namespace Cv;
using CvTest::BoxSeen;
using CvTest::chooseFiles;
using CvTest::ModalScript;
using CvTest::pressButton;

// Every rename of a finished temporary file fails.
class FailingRename : public SafeFileWriter::Steps
{
public:
    // Nothing on disk is touched, so the target keeps what it held before. errno is set the way a
    // failing system call leaves it, for code that takes the reason of the failure from there.
    bool rename(const QString&, const QString&) override
    {
        errno = EACCES;
        return false;
    }
};

// A score of n measures of rests on one staff, with a title frame when
// title is given.
QString measuresXml(int n, const QString& title = QString())
{
    // The head and tail are fixed, and a title frame and n measures go between them on staff 1.
    // With n = 0 the staff stays empty.
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                "<Division>480</Division>\n"
                + CvTest::partXml("Flute") + "<Staff id=\"1\">";
    if (!title.isEmpty()) {
        // The frame goes before the measures, so a titled score starts with it and its text is
        // score->first()->el().front(). The title is inserted unescaped, so it must not contain
        // characters that mean something in XML, such as & or <.
        s += QString("<VBox><height>10</height><Text><style>Title</style><text>%1</text></Text></VBox>").arg(title);
    }
    for (int i = 0; i < n; ++i) {
        s += "<Measure><voice>";
        // The time signature belongs to the first measure and holds for those after it. Each
        // measure is filled by one 4/4 rest, so signature and contents agree for every n.
        if (i == 0) {
            s += "<TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>";
        }
        s += "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>";
    }
    return s + "</Staff>\n</Score>\n</cantoVia>\n";
}

// Fixture for the tests that save through the window. It opens hand-written scores and builds the
// script steps that answer save dialogs. A test that installs failing file steps needs no cleanup
// of its own, because TearDown removes them.
class ScoreSaving : public CvTest::WindowTest
{
protected:
    void TearDown() override
    {
        // The steps object is a local of the test body and is already destroyed when TearDown
        // runs. The pointer to it has to go before the base class tears down the window, or a
        // write made there would go through a dangling pointer.
        SafeFileWriter::setSteps(nullptr);
        WindowTest::TearDown();
    }
    MasterScore* open(const QString& name, const QString& xml = QString())
    {
        // Without xml the score is a single untitled measure, enough for tests that look at files
        // and dialogs and not at the music.
        return openWritten(name, xml.isEmpty() ? measuresXml(1) : xml);
    }
    // A step that records the path a save dialog proposes, then cancels it
    // or chooses name.
    static ModalScript::Step proposed(QString* seen, const QString& choose = QString(), QString* title = nullptr)
    {
        // The pointers are captured by value, so the strings behind them must outlive the script
        // that runs the step. If choose names an existing file, the dialog asks about replacing
        // it, and the script needs a further step that answers Yes.
        return [seen, choose, title](QWidget* w) {
            auto dialog = qobject_cast<QFileDialog*>(w);
            // A fatal assertion inside the step leaves the lambda and not the test, so the checks
            // after the script still run.
            ASSERT_NE(dialog, nullptr);
            *seen = dialog->selectedFiles().value(0);
            if (title) {
                *title = dialog->windowTitle();
            }
            if (choose.isEmpty()) {
                dialog->reject();
            } else {
                CvTest::typeFileNames(dialog, choose);
                // accept() is protected in QFileDialog, so it is called by name through the
                // meta-object, which reaches the same virtual slot as the button does.
                QMetaObject::invokeMethod(dialog, "accept");
            }
        };
    }
};

// Three states of one file are compared: the bytes before the window saves, after its first save
// and after its second. The backup must hold the first of them both times.
TEST_F(ScoreSaving, FirstSaveOfTheRunKeepsTheOldFileAsBackup)
{
    MasterScore* score = open("x.cvcz");
    ASSERT_NE(score, nullptr);
    QFileInfo info(path("x.cvcz"));
    // Written through the score and not through the window, so that the next window->saveFile() is
    // the first save of the run. These bytes are the ones the backup has to hold.
    ASSERT_TRUE(score->saveCompressedFile(info, false, false));
    const QByteArray original = CvTest::readBytes(path("x.cvcz"));

    makeDirty(score);
    ASSERT_TRUE(window->saveFile(score));
    // The backup of x.cvcz is .x.cvcz, in the subfolder .cvcbackup: a dot before the name and a
    // comma after it.
    const QString backup = path(".cvcbackup/.x.cvcz,");
    EXPECT_EQ(CvTest::readBytes(backup), original);
    EXPECT_NE(CvTest::readBytes(path("x.cvcz")), original);
    EXPECT_FALSE(score->dirty());

    const QByteArray firstSave = CvTest::readBytes(path("x.cvcz"));
    // The changed tag makes the second save differ from the first. Without it the last check could
    // not tell a second write from none.
    score->setMetaTag("composer", "another");
    ASSERT_TRUE(window->saveFile(score));
    // A backup renewed at every save would now hold firstSave, and the state from before the run
    // would be lost.
    EXPECT_EQ(CvTest::readBytes(backup), original);
    EXPECT_NE(CvTest::readBytes(path("x.cvcz")), firstSave);
}

TEST_F(ScoreSaving, CleanScoreIsWrittenAndItsAutosaveRemoved)
{
    MasterScore* score = open("x.cvcx");
    ASSERT_NE(score, nullptr);
    const QByteArray handWritten = CvTest::readBytes(path("x.cvcx"));
    // The content does not matter. What counts is that a file exists at the path which the score
    // holds as its autosave.
    CvTest::writeText(path("autosave"), "copy");
    score->setAutosaveFile(path("autosave"));
    ASSERT_FALSE(score->dirty());

    ASSERT_TRUE(window->saveFile(score));
    // The score is not dirty, so a save that skipped clean scores would leave the hand-written
    // text in place. The program lays out its XML differently, which makes a real write visible as
    // changed bytes.
    EXPECT_NE(CvTest::readBytes(path("x.cvcx")), handWritten);
    EXPECT_TRUE(CvTest::readBytes(path("x.cvcx")).contains("<cantoVia version=\"3.02\">"));
    EXPECT_FALSE(QFile::exists(path("autosave")));
    // Removing the file is not enough. The score must also forget the path, or it would go on
    // naming an autosave that is gone.
    EXPECT_TRUE(score->autosaveFile().isEmpty());
}

// Three failures follow on one score: the temporary file cannot be opened, it cannot be renamed in
// Save, and it cannot be renamed in Save As. After each one the score must still be dirty, so that
// closing it would still ask.
TEST_F(ScoreSaving, FailedSavesKeepTheFileAndTheScoreDirty)
{
    MasterScore* score = open("x.cvcz");
    ASSERT_NE(score, nullptr);
    const QByteArray original = CvTest::readBytes(path("x.cvcz"));
    makeDirty(score);

    // a folder nothing can be created in
    score->setFileInfo(QFileInfo("/proc/x.cvcz"));
    // Declared outside the block because the script's step writes into it and the checks read it
    // after the script has ended. The later failures reuse it, and each box overwrites what the
    // one before left.
    BoxSeen seen;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(window->saveFile(score));
    }
    EXPECT_EQ(seen.title, "Save File");
    // Just the beginning is compared, because the text after "failed: " is the system's own
    // reason. The temporary file is the target's full name with .temp added, in the same folder.
    EXPECT_TRUE(seen.text.startsWith("Open Temp File\n/proc/x.cvcz.temp\nfailed: ")) << qPrintable(seen.text);
    EXPECT_EQ(seen.icon, QMessageBox::Critical);
    EXPECT_TRUE(score->dirty());

    // the finished file cannot replace the old one: Save, then Save As
    score->setFileInfo(QFileInfo(path("x.cvcz")));
    // From here on writing the temporary file works and the last step fails. This is the moment at
    // which a writer that removed the old file first would lose it.
    FailingRename failing;
    SafeFileWriter::setSteps(&failing);
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(window->saveFile(score));
    }
    EXPECT_TRUE(seen.text.startsWith("Renaming temp. file <" + path("x.cvcz.temp") + "> to <" + path("x.cvcz") + ">"))
        << qPrintable(seen.text);
    EXPECT_EQ(CvTest::readBytes(path("x.cvcz")), original);
    EXPECT_TRUE(score->dirty());

    // The target of Save As has to exist beforehand, with known content, to show that a failed
    // replacement leaves it alone.
    CvTest::writeText(path("y.cvcz"), "older y");
    {
        QString proposal;
        // Three dialogs come up in this order: the file dialog, the question about replacing
        // y.cvcz, and the error message. A missing or swapped step would answer the wrong one.
        ModalScript script({ proposed(&proposal, path("y.cvcz")), pressButton(QMessageBox::Yes),
                             pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(window->saveAs(score, false));
    }
    EXPECT_EQ(seen.text, "Cannot write into " + path("y.cvcz"));
    EXPECT_EQ(CvTest::readBytes(path("y.cvcz")), "older y");
    // The score takes a new name after a successful write. Had it changed to y.cvcz here, the next
    // Save would go to a file that still holds somebody else's content.
    EXPECT_EQ(score->fileInfo().filePath(), path("x.cvcz"));
    EXPECT_TRUE(score->dirty());
    // The finished temporary file is removed when it could not be moved into place, so failed
    // saves leave no litter beside the scores.
    EXPECT_FALSE(QFile::exists(path("y.cvcz.temp")));
}

// A title edited longer than the reader takes is not saved: the message
// names the text, the file stays as it was and the score unsaved; at the
// limit it is saved and opens again whole.
TEST_F(ScoreSaving, ATextTheReaderWouldRefuseIsNotSaved)
{
    MasterScore* score = open("t.cvcz", measuresXml(1, "Title"));
    ASSERT_NE(score, nullptr);
    QFileInfo info(path("t.cvcz"));
    // Gives the file known compressed content to compare with after the refused save.
    ASSERT_TRUE(score->saveCompressedFile(info, false, false));
    const QByteArray original = CvTest::readBytes(path("t.cvcz"));
    // The first element of the score is the title frame, and its first child is the title text
    // that the loop edits.
    ASSERT_FALSE(score->first()->el().empty());
    Element* title = score->first()->el().front();
    ASSERT_TRUE(title->isTextBase());
    // The pattern has 12 characters, and one repetition more than maxText / 12 is at least long
    // enough, so left() cuts to exactly maxText. For a limit of 100 that would be 9 repetitions,
    // 108 characters, cut to 100.
    const QString limit = QString("Lorem ipsum ").repeated(XmlTextCheck::maxText / 12 + 1).left(XmlTextCheck::maxText);
    // The order matters: the refused text comes first, while the file still holds the original
    // bytes, and the accepted one last, so that the code after the loop sees a saved score.
    for (const QString& text : { limit + "x", limit }) {
        // The change goes through a command, as an edit in the program does, and that is what
        // makes the score dirty.
        score->startCmd();
        title->undoChangeProperty(Pid::TEXT, text);
        score->endCmd();
        BoxSeen seen;
        {
            // The step answers the refusal. In the round at the limit no box comes up and the step
            // stays unused.
            ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
            EXPECT_EQ(window->saveFile(score), text == limit);
        }
        if (text == limit) {
            break;
        }
        EXPECT_EQ(seen.title, "Save File");
        EXPECT_EQ(seen.text, "The score is not saved: a text in \"text\" is longer than 1 MB, the limit for one "
                             "text, and the file could not be opened again.");
        EXPECT_EQ(seen.icon, QMessageBox::Critical);
        EXPECT_EQ(CvTest::readBytes(path("t.cvcz")), original);
        EXPECT_TRUE(score->dirty());
    }
    EXPECT_FALSE(score->dirty());
    MasterScore back;
    // Read into a fresh score, so the text compared below comes from the file and not from memory.
    // The pattern has no characters that need escaping, so xmlText() must equal it exactly.
    ASSERT_EQ(back.loadCvc(path("t.cvcz"), false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    ASSERT_FALSE(back.first()->el().empty());
    EXPECT_EQ(static_cast<TextBase*>(back.first()->el().front())->xmlText(), limit);
}

TEST_F(ScoreSaving, NewScoreIsProposedItsTitleAndAlwaysGetsAnOwnSuffix)
{
    MasterScore* score = open("t.cvcx", measuresXml(1, "Sonate in B\u266d f\u00fcr Fl\u00f6te"));
    ASSERT_NE(score, nullptr);
    // A score marked as created has no file of its own yet, so a plain Save has to ask for a name,
    // as the dialogs below show.
    score->setCreated(true);
    QDir(dir.path()).mkpath("remembered");
    // The folder differs from the one the score was opened from, so the proposal shows which of
    // the two was used.
    QSettings().setValue("lastSaveDirectory", path("remembered"));
    QString proposal;
    QString title;
    {
        ModalScript script({ proposed(&proposal, QString(), &title) });
        EXPECT_FALSE(window->saveFile(score));
    }
    // The name comes from the title and not from t.cvcx: the flat sign becomes b, the umlauts ue
    // and oe, and spaces become underscores. The suffix is .cvcz although the score was read from
    // a .cvcx file.
    EXPECT_EQ(proposal, path("remembered/Sonate_in_Bb_fuer_Floete.cvcz"));
    EXPECT_EQ(title, "Save Score");
    // Cancelling must leave the mark, or the next Save would write without asking.
    EXPECT_TRUE(score->created());

    // The suffix .cvcz is added unless the chosen name already ends in a score suffix, in whatever
    // case. So song.txt becomes song.txt.cvcz, while Song.CVCX stays as typed.
    const struct {
        QString chosen;
        QString written;
    } cases[] = {
        { path("plain"), path("plain.cvcz") },
        { path("song.txt"), path("song.txt.cvcz") },
        { path("Song.CVCX"), path("Song.CVCX") },
        { path("kept.cvcz"), path("kept.cvcz") },
    };
    for (const auto& c : cases) {
        // Each successful save clears the mark, so it is set again to make the next round ask. The
        // chosen names are all new in the folder, so no question about replacing comes in between.
        score->setCreated(true);
        ModalScript script({ proposed(&proposal, c.chosen) });
        EXPECT_TRUE(window->saveFile(score)) << qPrintable(c.chosen);
        EXPECT_EQ(score->fileInfo().filePath(), c.written);
        EXPECT_FALSE(score->created());
        EXPECT_EQ(window->recentScoreList().value(0), c.written);
        std::unique_ptr<MasterScore> back(new MasterScore(Canzo::_baseStyle));
        // Reading the file back by its name shows that the format written fits the suffix, also
        // for the one in capitals.
        EXPECT_EQ(Cv::readScore(back.get(), c.written, false), ScoreFileError::NoError) << qPrintable(c.written);
    }
    // The session file is already up to date after the save and names the path of the last round.
    EXPECT_TRUE(sessionText().contains("<path>" + path("kept.cvcz") + "</path>"));
}

TEST(SaveFilename, TitlesBecomeSafeNames)
{
    const struct {
        QString title;
        QString name;
    } cases[] = {
        { "Sonate in B\u266d f\u00fcr Fl\u00f6te", "Sonate_in_Bb_fuer_Floete" },
        { "a/b: c?", "a_b__c_" },
        { "  two\n lines\t here ", "two_lines_here" },
        { "\u00c4\u00d6\u00dc\u00e4\u00f6\u00fc\u00df", "AeOeUeaeoeuess" },
        { "F\u266f minor", "F#_minor" },
        { "caf\u00e9", "caf\u00e9" },
        { "\\*\"<>|", "______" },
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Cantovia::saveFilename(c.title), c.name) << qPrintable(c.title);
    }
}

TEST_F(ScoreSaving, DefaultNameSkipsOpenUntitledScores)
{
    // Opens an empty score under the given name, since the names of the open scores are what the
    // default name has to avoid.
    auto add = [this](const QString& name) {
        auto s = new MasterScore(Canzo::_baseStyle);
        s->setName(name);
        window->appendScore(s);
    };
    EXPECT_EQ(window->createDefaultName(), "Untitled");
    add("Untitled-2");
    // A numbered name alone does not use up the plain one, so "Untitled" is still free.
    EXPECT_EQ(window->createDefaultName(), "Untitled");
    add("Untitled");
    // Both "Untitled" and "Untitled-2" are taken now, so the next free number is 3. The plain name
    // stands for the first, and "Untitled-1" is not offered.
    EXPECT_EQ(window->createDefaultName(), "Untitled-3");
}

TEST_F(ScoreSaving, SaveAsProposalsAndItsFileTypes)
{
    // a backup copy proposes its score's name in its own folder
    QDir(dir.path()).mkpath("old");
    // The name has the form of a backup, with a dot before and a comma after. Both must be gone
    // from the proposal, or the copy would be saved as another hidden backup.
    MasterScore* backup = open("old/.Song.cvcz,");
    ASSERT_NE(backup, nullptr);
    QString proposal;
    {
        ModalScript script({ proposed(&proposal) });
        EXPECT_FALSE(window->saveAs(backup, false));
    }
    EXPECT_EQ(proposal, path("old/Song.cvcz"));

    // a part score proposes the main score's name and its own
    MasterScore* quartet = open("Quartet.cvcz", CvTest::scoreXml({ "Flute", "Oboe" }, true));
    ASSERT_NE(quartet, nullptr);
    // The file brings a part for each of its two instruments, and the first one, Flute, is used
    // below.
    ASSERT_EQ(quartet->excerpts().size(), 2);
    {
        ModalScript script({ proposed(&proposal) });
        EXPECT_FALSE(window->saveAs(quartet->excerpts().at(0)->partScore(), false));
    }
    EXPECT_EQ(proposal, path("Quartet-Flute.cvcz"));

    // the plain type swaps the suffix in the same folder
    {
        ModalScript script({ [&proposal](QWidget* w) {
            auto dialog = qobject_cast<QFileDialog*>(w);
            ASSERT_NE(dialog, nullptr);
            EXPECT_EQ(dialog->nameFilters(),
                      QStringList({ "Cantovia 3 File (*.cvcz)", "Uncompressed Cantovia 3 File (*.cvcx)" }));
            // chosen as a user chooses it, in the list of types
            auto types = dialog->findChild<QComboBox*>("fileTypeCombo");
            ASSERT_NE(types, nullptr);
            types->setFocus(Qt::TabFocusReason);
            // Moves from the first type to the second. A key press makes the combo box emit
            // activated, which setCurrentIndex() does not, and the dialog reacts to that signal.
            QTest::keyClick(types, Qt::Key_Down);
            ASSERT_EQ(types->currentText(), "Uncompressed Cantovia 3 File (*.cvcx)");
            proposal = dialog->selectedFiles().value(0);
            // A type that is not in the list must be tolerated by whatever listens to the signal.
            // The proposal has been read before, so this cannot change what is checked.
            emit dialog->filterSelected("All files");
            dialog->reject();
        } });
        window->saveAs(quartet, false);
    }
    EXPECT_EQ(proposal, path("Quartet.cvcx"));

    // no suffix: nothing written
    BoxSeen seen;
    {
        // Save As goes by the suffix to choose what to write and refuses a name without one. The
        // first Save of a new score differs: there "plain" becomes plain.cvcz.
        ModalScript script({ proposed(&proposal, path("nosuffix")), pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(window->saveAs(quartet, false));
    }
    EXPECT_EQ(seen.title, "Save As");
    EXPECT_EQ(seen.text, "Cannot determine file type");
    EXPECT_FALSE(QFile::exists(path("nosuffix")));
}

// The same score is first copied and then saved under a new name. The copy must leave its path,
// its dirty state and its created mark alone, and Save As must change all three.
TEST_F(ScoreSaving, SaveAsTakesTheNameAndACopyDoesNot)
{
    QDir(dir.path()).mkpath("saves");
    QDir(dir.path()).mkpath("copies");
    QDir(dir.path()).mkpath("elsewhere");
    // Save As and Save a Copy remember their folders under separate keys. They start out different
    // here, so a mix-up shows in the proposals.
    QSettings().setValue("lastSaveDirectory", path("saves"));
    QSettings().setValue("lastSaveCopyDirectory", path("copies"));
    MasterScore* score = open("s.cvcx");
    ASSERT_NE(score, nullptr);
    // The folder "never" is not among the remembered ones, so a proposal taken from the score's
    // own path would be noticed. The name Piece does come from that path.
    score->setFileInfo(QFileInfo(path("never/Piece.cvcz")));
    score->setCreated(true);
    makeDirty(score);

    QString proposal;
    {
        ModalScript script({ proposed(&proposal, path("elsewhere/Copy.cvcx")) });
        EXPECT_TRUE(window->saveAs(score, true));
    }
    EXPECT_EQ(proposal, path("copies/Piece.cvcz"));
    EXPECT_TRUE(CvTest::readBytes(path("elsewhere/Copy.cvcx")).contains("<cantoVia"));
    EXPECT_EQ(score->fileInfo().filePath(), path("never/Piece.cvcz"));
    EXPECT_TRUE(score->dirty());
    EXPECT_TRUE(score->created());
    {
        ModalScript script({ proposed(&proposal) });
        window->saveAs(score, false);
    }
    // The copy just went to "elsewhere", yet Save As still starts in "saves": a copy does not move
    // the folder of the other dialog.
    EXPECT_EQ(proposal, path("saves/Piece.cvcz"));
    {
        ModalScript script({ proposed(&proposal) });
        window->saveAs(score, true);
    }
    // The copy dialog starts where the last copy was written and no longer in "copies". The name
    // is again that of the score, not Copy.
    EXPECT_EQ(proposal, path("elsewhere/Piece.cvcz"));

    {
        ModalScript script({ proposed(&proposal, path("elsewhere/Final.cvcz")) });
        EXPECT_TRUE(window->saveAs(score, false));
    }
    EXPECT_EQ(score->fileInfo().filePath(), path("elsewhere/Final.cvcz"));
    EXPECT_FALSE(score->dirty());
    EXPECT_FALSE(score->created());
    EXPECT_EQ(window->recentScoreList().value(0), path("elsewhere/Final.cvcz"));
    std::unique_ptr<MasterScore> back(new MasterScore(Canzo::_baseStyle));
    EXPECT_EQ(Cv::readScore(back.get(), path("elsewhere/Final.cvcz"), false), ScoreFileError::NoError);
}

// Covers the refusal without a selection, the writing of two of four measures in both formats, and
// a failed write over an existing file. The open score must come out of all this unchanged.
TEST_F(ScoreSaving, SelectionIsWrittenAloneAndSafely)
{
    MasterScore* score = open("four.cvcx", measuresXml(4));
    ASSERT_NE(score, nullptr);
    ASSERT_EQ(score->nmeasures(), 4);
    BoxSeen seen;
    {
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        EXPECT_FALSE(window->saveSelection(score));
    }
    EXPECT_EQ(seen.title, "Save Selection");
    EXPECT_EQ(seen.text, "Please select one or more measures");
    EXPECT_EQ(seen.icon, QMessageBox::Warning);

    Measure* m2 = score->firstMeasure()->nextMeasure();
    Measure* m3 = m2->nextMeasure();
    // The range runs from the first chord or rest of the second measure to the last segment of the
    // third. The staves go from 0 up to but not including 1, which is the one staff of this score.
    score->selection().setRange(m2->first(SegmentType::ChordRest), m3->last(), 0, 1);
    ASSERT_TRUE(score->selection().isRange());
    const QByteArray original = CvTest::readBytes(path("four.cvcx"));
    for (const char* name : { "sel.cvcx", "sel.cvcz" }) {
        QString proposal;
        // The proposal carries the score's name, not one for the selection, and it ends in .cvcz
        // although the score is a .cvcx file.
        ModalScript script({ proposed(&proposal, path(name)) });
        EXPECT_TRUE(window->saveSelection(score)) << name;
        EXPECT_EQ(proposal, path("four.cvcz"));
        std::unique_ptr<MasterScore> back(new MasterScore(Canzo::_baseStyle));
        ASSERT_EQ(Cv::readScore(back.get(), path(name), false), ScoreFileError::NoError) << name;
        // Two of the four measures were selected, and exactly these two must be in the file.
        EXPECT_EQ(back->nmeasures(), 2) << name;
    }
    // ZIP files begin with the letters PK, so the suffix .cvcz really led to a compressed
    // container and not to plain XML under that name.
    EXPECT_TRUE(CvTest::readBytes(path("sel.cvcz")).startsWith("PK"));
    // Saving a selection must not cut the open score, rename it, mark it as changed or write to
    // its own file.
    EXPECT_EQ(score->nmeasures(), 4);
    EXPECT_EQ(score->fileInfo().filePath(), path("four.cvcx"));
    EXPECT_FALSE(score->dirty());
    EXPECT_EQ(CvTest::readBytes(path("four.cvcx")), original);

    // a failed write keeps the file it would replace
    const QByteArray before = CvTest::readBytes(path("sel.cvcx"));
    FailingRename failing;
    SafeFileWriter::setSteps(&failing);
    QString proposal;
    // The target exists from the loop above, so the question about replacing comes between the
    // file dialog and the error.
    ModalScript script({ proposed(&proposal, path("sel.cvcx")), pressButton(QMessageBox::Yes),
                         pressButton(QMessageBox::Ok, &seen) });
    EXPECT_FALSE(window->saveSelection(score));
    EXPECT_EQ(seen.title, "Save Selected");
    EXPECT_TRUE(seen.text.startsWith("Renaming temp. file")) << qPrintable(seen.text);
    EXPECT_EQ(CvTest::readBytes(path("sel.cvcx")), before);
}

// The four buttons carry their own labels, while the caller receives the standard button codes.
// Code that handles several files relies on telling the "All" answers from the single ones.
TEST_F(ScoreSaving, ReplaceQuestionAnswers)
{
    const struct {
        const char* button;
        int result;
    } cases[] = {
        { "Replace", QMessageBox::Yes },
        { "Skip", QMessageBox::No },
        { "Replace All", QMessageBox::YesToAll },
        { "Skip All", QMessageBox::NoToAll },
    };
    for (const auto& c : cases) {
        QString text;
        ModalScript script({ [&text, &c](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            // Title and text are joined into one string, so that a single comparison after the
            // script checks both.
            text = box->windowTitle() + "|" + box->text();
            EXPECT_EQ(box->icon(), QMessageBox::Question);
            // The button is found by the label that the user reads, so a label put on the wrong
            // button shows up as a wrong result.
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == c.button) {
                    b->click();
                }
            }
        } });
        QString target = "/a/b.pdf";
        EXPECT_EQ(window->askOverwriteAll(target), c.result) << c.button;
        EXPECT_EQ(text, "Confirm Replace|\"/a/b.pdf\" already exists.\nDo you want to replace it?\n");
    }
}

// checkDirty() returns true when closing must stop. Scores with nothing to lose pass without a
// question; the others are asked about, and each answer is checked for what it returns.
TEST_F(ScoreSaving, ClosingQuestion)
{
    MasterScore* saved = open("saved.cvcx");
    ASSERT_NE(saved, nullptr);
    auto startScore = new MasterScore(Canzo::_baseStyle);
    startScore->setName("Untitled");
    startScore->setCreated(true);
    // The score counts as created, which alone would bring up the question, but it was started
    // empty and not touched, so there is nothing to save.
    startScore->setStartedEmpty(true);
    window->appendScore(startScore);
    {
        // A script without steps expects no dialog at all and counts any that comes up.
        ModalScript script;
        EXPECT_FALSE(window->checkDirty(saved));
        EXPECT_FALSE(window->checkDirty(startScore));
        // Gives a dialog that was merely scheduled the chance to appear before the count is read.
        QApplication::processEvents();
        EXPECT_EQ(script.unexpected(), 0);
    }

    MasterScore* imported = open("song.cvcx");
    ASSERT_NE(imported, nullptr);
    // The score has no unsaved edits, as the next line confirms. The created mark alone must be
    // enough to ask, since the score would otherwise vanish without a file.
    imported->setCreated(true);
    ASSERT_FALSE(imported->dirty());
    const auto escape = [](QWidget* w) { QTest::keyClick(w, Qt::Key_Escape); };
    const struct {
        const char* answer;
        ModalScript::Step step;
        bool stop;
    } cases[] = {
        { "Cancel", pressButton(QMessageBox::Cancel), true },
        { "Escape", escape, true },
        { "Discard", pressButton(QMessageBox::Discard), false },
        // Save asks for the name, which is cancelled
        { "failing Save", pressButton(QMessageBox::Save), true },
    };
    // None of the answers changes the score: Discard just lets closing go on, and the Save is
    // cancelled. So each round meets the same question.
    for (const auto& c : cases) {
        BoxSeen seen;
        // Records the box first and then passes it to the step of the case, which closes it. The
        // second step of the script cancels the file dialog that follows Save, and the other
        // answers do not reach it.
        ModalScript script({ [&seen, &c](QWidget* w) {
                                auto box = qobject_cast<QMessageBox*>(w);
                                seen.title = box->windowTitle();
                                seen.text = box->text();
                                seen.buttons = box->standardButtons();
                                seen.defaultButton = box->standardButton(box->defaultButton());
                                seen.icon = box->icon();
                                c.step(w);
                            },
                             chooseFiles({}) });
        // A Save that ends without a file has to stop the closing like Cancel, or the score would
        // be lost although the user asked to keep it.
        EXPECT_EQ(window->checkDirty(imported), c.stop) << c.answer;
        EXPECT_EQ(seen.title, "Cantovia");
        EXPECT_EQ(seen.text, "Save changes to the score \"song\"\nbefore closing?");
        EXPECT_EQ(seen.buttons, QMessageBox::Save | QMessageBox::Discard | QMessageBox::Cancel);
        EXPECT_EQ(seen.defaultButton, QMessageBox::Save);
        EXPECT_EQ(seen.icon, QMessageBox::Warning);
    }
}

// Two open scores of one name, a MIDI import beside the score saved from
// it: the question names the score as its tab does, the file with its
// suffix; a name of its own alone.
TEST_F(ScoreSaving, ClosingQuestionTellsScoresOfOneNameApart)
{
    MasterScore* saved = open("small.cvcx");
    MasterScore* other = open("other.cvcx");
    // Opened under another file name because small.cvcx is taken. It gets the shared name "small"
    // below.
    MasterScore* imported = open("small-import.cvcx");
    ASSERT_TRUE(saved && other && imported);
    // as an import of small.mid has it: the file named after it, the MIDI file read
    imported->setName("small");
    // No such file is written. Just its name is needed, since the question uses it to tell this
    // score from small.cvcx.
    imported->setImportedFilePath(saved->fileInfo().absolutePath() + "/small.mid");
    imported->setCreated(true);
    const struct {
        MasterScore* score;
        const char* named;
    } cases[] = { { saved, "small.cvcx" }, { imported, "small.mid" }, { other, "other" } };
    for (const auto& c : cases) {
        // Makes checkDirty() ask about each of the scores, also those that were simply opened and
        // not changed.
        c.score->setCreated(true);
        QString text;
        ModalScript script({ [&text](QWidget* w) {
            text = qobject_cast<QMessageBox*>(w)->text();
            pressButton(QMessageBox::Cancel)(w);
        } });
        EXPECT_TRUE(window->checkDirty(c.score)) << c.named;
        // "small" is borne by two scores, so each is named with the suffix of its file. "other" is
        // unique and stays without one. The strings are converted so that a failure prints
        // readable text.
        EXPECT_EQ(text.toStdString(), QString("Save changes to the score \"%1\"\nbefore closing?").arg(c.named).toStdString());
    }
}

}  // namespace tst_scoresaving
