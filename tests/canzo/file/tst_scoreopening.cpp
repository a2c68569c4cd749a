// Opening scores in the real main window: the open dialog, files opened in
// order, an open file opened again, the typeface question, migration steps,
// tabs, session, recent files and temporary copies.

#include <QCheckBox>
#include <QFile>
#include <QPushButton>
#include <QRandomGenerator>
#include <QStatusBar>
#include <QTemporaryFile>

#include "core/canzo.h"
#include "migration/scoremigrator_3_6.h"
#include "canzo/windowtest.h"

namespace tst_scoreopening {

using namespace Cv;
using CvTest::BoxSeen;
using CvTest::chooseFiles;
using CvTest::ModalScript;
using CvTest::pressButton;

// Opens files through the window's own calls. Boxes and dialogs are answered by a ModalScript that
// has to be in place before the call that raises them; a script without steps checks that none
// appears.
class ScoreOpening : public CvTest::WindowTest
{
protected:
    QStringList openNames() const
    {
        QStringList l;
        for (const MasterScore* s : window->scores()) {
            l.append(s->fileInfo().fileName());
        }
        return l;
    }
};

TEST_F(ScoreOpening, DialogFiltersAndFilesOpenedInOrderPastAFailure)
{
    const QString a = writeScore("a.cvcx");
    const QString c = writeScore("c.cvcx");
    // Just the first four bytes of a MIDI file, so the import of the middle file fails.
    CvTest::writeText(path("b.mid"), "MThd");
    QFileDialog* dialog = nullptr;
    BoxSeen failure;
    // The steps follow the order of the windows: the file dialog, then the two boxes that the
    // damaged file brings up.
    ModalScript script({ chooseFiles({ a, path("b.mid"), c }, &dialog), CvTest::pressButtonText("Quit"),
                         pressButton(QMessageBox::Ok, &failure) });
    window->openFiles(true, false);

    // The first step of the script fills this pointer; if no dialog came up, the checks below
    // would read through null.
    ASSERT_NE(dialog, nullptr);
    // In the patterns for backup files the comma belongs to the file name, as in ".S.cvcz,", the
    // name used in the last test of this file.
    EXPECT_EQ(dialog->nameFilters().join(";;"),
              "All Supported Files (*.cvcz *.cvcx *.mxl *.musicxml *.xml *.mid *.midi *.kar *.md *.mgu *.sgu *.cap "
              "*.capx *.ove *.scw *.bmw *.bww *.gtp *.gp3 *.gp4 *.gp5 *.gpx *.gp *.ptb *.cvcz, *.cvcx,);;"
              "Cantovia Files (*.cvcz *.cvcx);;MusicXML Files (*.mxl *.musicxml *.xml);;"
              "MIDI Files (*.mid *.midi *.kar);;MuseData Files (*.md);;Capella Files (*.cap *.capx);;"
              "BB Files (experimental) (*.mgu *.sgu);;Overture / Score Writer Files (experimental) (*.ove *.scw);;"
              "Bagpipe Music Writer Files (experimental) (*.bmw *.bww);;"
              "Guitar Pro Files (*.gtp *.gp3 *.gp4 *.gp5 *.gpx *.gp);;Power Tab Editor Files (experimental) (*.ptb);;"
              "Cantovia Backup Files (*.cvcz, *.cvcx,)");
    EXPECT_EQ(dialog->windowTitle(), "Load Score");
    EXPECT_EQ(dialog->fileMode(), QFileDialog::ExistingFiles);
    EXPECT_EQ(failure.title, "Load Error");
    // The failure in the middle did not stop the loop: c was still opened, after a, and is the
    // current score.
    EXPECT_EQ(openNames(), QStringList({ "a.cvcx", "c.cvcx" }));
    EXPECT_EQ(window->currentScore(), window->scores().at(1));
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(ScoreOpening, OwnDialogIsMadeOnceAndRemembersItsFolder)
{
    const QString a = writeScore("a.cvcx");
    QDir(dir.path()).mkpath("elsewhere");
    QFileDialog* first = nullptr;
    QFileDialog* second = nullptr;
    // The second step changes the folder and then rejects the dialog, so the remembered folder can
    // be told from a choice of files.
    ModalScript script({ chooseFiles({ a }, &first), [&second, this](QWidget* w) {
                            second = qobject_cast<QFileDialog*>(w);
                            second->setDirectory(path("elsewhere"));
                            second->reject();
                        } });
    // the dialog starts in the scores folder and stays there
    window->openFiles(true, true);
    EXPECT_EQ(QSettings().value("lastOpenPath").toString(), path("scores"));
    window->openFiles(true, false);
    ASSERT_NE(first, nullptr);
    // The same pointer, so the second call showed the dialog made by the first.
    EXPECT_EQ(first, second);
    // the first use decides the file mode
    EXPECT_EQ(second->fileMode(), QFileDialog::ExistingFile);
    // The folder is stored although the dialog was rejected, and the rejected dialog opened no
    // file.
    EXPECT_EQ(QSettings().value("lastOpenPath").toString(), path("elsewhere"));
    EXPECT_EQ(openNames(), QStringList({ "a.cvcx" }));
}

TEST_F(ScoreOpening, OpenFileUnderAnotherPathSelectsItsTab)
{
    const QString a = writeScore("a.cvcx");
    ASSERT_NE(window->openScore(a), nullptr);
    // Leaves b as the current tab, so that the change back to a can be seen.
    ASSERT_NE(window->openScore(writeScore("b.cvcx")), nullptr);
    EXPECT_EQ(window->currentScore(), window->scores().at(1));
    // were the file read again, its damage would be reported
    CvTest::writeText(a, "damaged");
    ASSERT_TRUE(QFile::link(a, path("link.cvcx")));
    ModalScript script;
    // Null does not mean failure here: no new score was made, and the tab that already holds the
    // file was selected instead.
    EXPECT_EQ(window->openScore(path("link.cvcx")), nullptr);
    EXPECT_EQ(window->currentScore(), window->scores().at(0));
    EXPECT_EQ(window->scores().size(), 2);
    // Gives a box that was merely queued the chance to appear before the script is asked.
    QApplication::processEvents();
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(ScoreOpening, MissingFileMatchesNoUnsavedScore)
{
    // a score without a file of its own has no canonical path either
    auto unsaved = new MasterScore(Canzo::_baseStyle);
    unsaved->setName("Untitled");
    unsaved->setCreated(true);
    window->appendScore(unsaved);
    BoxSeen seen;
    ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
    // QFileInfo gives an empty canonical path for a file that does not exist. Comparing that with
    // the unsaved score's path would call them the same and select its tab instead of reporting
    // the missing file.
    EXPECT_EQ(window->openScore(path("missing.cvcz")), nullptr);
    EXPECT_EQ(seen.text, QString("File \"%1\" not found.").arg(path("missing.cvcz")));
}

TEST_F(ScoreOpening, TypefaceQuestionForMusicXmlOnly)
{
    // a native file never asks
    {
        ModalScript script;
        ASSERT_NE(window->openScore(writeScore("a.cvcx")), nullptr);
        QApplication::processEvents();
        EXPECT_EQ(script.unexpected(), 0);
    }
    QString text;
    QStringList buttons;
    QString defaultButton;
    // Builds a script step that notes what the box shows and then answers it. The texts are
    // captured by reference for the checks after the script; button and remember are captured by
    // value, because they are gone once this function has returned.
    auto answer = [&](const char* button, bool remember) {
        return [&, button, remember](QWidget* w) {
            auto box = qobject_cast<QMessageBox*>(w);
            // Leaves just this step, not the test around it.
            ASSERT_NE(box, nullptr);
            text = box->windowTitle() + "|" + box->text();
            // The step runs for two boxes, and without this the second would add its buttons to
            // those of the first.
            buttons.clear();
            for (QAbstractButton* b : box->buttons()) {
                buttons.append(b->text());
            }
            defaultButton = box->defaultButton()->text();
            EXPECT_EQ(box->checkBox()->text(), "Remember my choice and don't ask again");
            // Has to come before the click, which closes the box.
            box->checkBox()->setChecked(remember);
            for (QAbstractButton* b : box->buttons()) {
                if (b->text() == button) {
                    b->click();
                }
            }
        };
    };
    // asked before the import, which then fails
    BoxSeen failure;
    {
        // The order of the steps is part of the check: the typeface question comes first, the
        // error box second.
        ModalScript script({ answer("Apply Brisa", false), pressButton(QMessageBox::Ok, &failure) });
        // The first two bytes of a zip archive and nothing more, so the import is bound to fail.
        CvTest::writeText(path("a.mxl"), "PK");
        EXPECT_EQ(window->openScore(path("a.mxl")), nullptr);
        EXPECT_EQ(script.answered(), 2);
    }
    EXPECT_EQ(text, "Cantovia|Would you like to apply our default typeface (Brisa) to this score?");
    EXPECT_EQ(buttons.size(), 2);
    EXPECT_TRUE(buttons.contains("Apply Brisa") && buttons.contains("Do not apply Brisa"));
    EXPECT_EQ(defaultButton, "Do not apply Brisa");
    EXPECT_EQ(failure.text, QString("Cannot read file %1:<br/>bad format").arg(path("a.mxl")));
    EXPECT_TRUE(failure.detailedText.startsWith("The compressed MusicXML file is not a readable zip archive."))
        << qPrintable(failure.detailedText);
    // The answer is stored although the import failed. The box to remember it was left unchecked,
    // so the question will come again.
    EXPECT_TRUE(preferences.getBool("import/compatibility/apply_brisa_for_xml"));
    EXPECT_FALSE(preferences.getBool("import/compatibility/do_not_ask_me_again_xml"));

    {
        ModalScript script({ answer("Do not apply Brisa", true) });
        // Asks the question without any file, by the ending alone; this time the answer is to be
        // remembered.
        window->askAboutApplyingBrisaIfNeed("xml");
        EXPECT_EQ(script.answered(), 1);
    }
    EXPECT_FALSE(preferences.getBool("import/compatibility/apply_brisa_for_xml"));
    EXPECT_TRUE(preferences.getBool("import/compatibility/do_not_ask_me_again_xml"));
    // Has no steps, so a box would count as unexpected. The remembered choice was made for "xml"
    // and holds for "musicxml" as well.
    ModalScript script;
    window->askAboutApplyingBrisaIfNeed("musicxml");
    QApplication::processEvents();
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(ScoreOpening, MigrationStepsByVersionAndRememberedChoices)
{
    // Version 302 gets the style defaults alone, even with every choice remembered, while 301 can
    // get more. The further steps need the don't-ask mark and their own preference: without the
    // mark, three stored choices change nothing. The order stays the same, with the reset of
    // positions last.
    const struct {
        int version;
        bool dontAsk;
        bool orvane, brisa, reset;
        QStringList steps;
    } cases[] = {
        { 302, true, true, true, true, { "StyleDefaultsHandler" } },
        { 301, false, true, true, true, { "StyleDefaultsHandler" } },
        { 301, true, false, false, false, { "StyleDefaultsHandler" } },
        { 301, true, true, false, true,
          { "StyleDefaultsHandler", "OrvaneStyleHandler", "ResetAllElementsPositionsHandler" } },
        { 206, true, true, true, true,
          { "StyleDefaultsHandler", "OrvaneStyleHandler", "BrisaStyleHandler", "ResetAllElementsPositionsHandler" } },
    };
    for (const auto& c : cases) {
        // All four preferences are written for each case, because the values of the case before
        // would otherwise still hold.
        preferences.setPreference("import/compatibility/do_not_ask_me_again", c.dontAsk);
        preferences.setPreference("import/compatibility/apply_orvane_style", c.orvane);
        preferences.setPreference("import/compatibility/apply_brisa_style", c.brisa);
        preferences.setPreference("import/compatibility/reset_element_positions", c.reset);
        MasterScore score(Canzo::_baseStyle);
        score.setCvcVersion(c.version);
        ScoreMigrator_3_6 migrator;
        Cantovia::addOpeningMigrationHandlers(migrator, &score);
        QStringList steps;
        for (IScoreMigrationHandler* h : migrator.handlers()) {
            // The handlers share one interface, so their class is what tells the steps and their
            // order apart.
            if (dynamic_cast<StyleDefaultsHandler*>(h)) {
                steps.append("StyleDefaultsHandler");
            } else if (dynamic_cast<OrvaneStyleHandler*>(h)) {
                steps.append("OrvaneStyleHandler");
            } else if (dynamic_cast<BrisaStyleHandler*>(h)) {
                steps.append("BrisaStyleHandler");
            } else if (dynamic_cast<ResetAllElementsPositionsHandler*>(h)) {
                steps.append("ResetAllElementsPositionsHandler");
            }
        }
        EXPECT_EQ(steps, c.steps) << c.version;
    }
}

TEST_F(ScoreOpening, OpenedScoreIsCurrentInSessionAndRecentFiles)
{
    const QString a = writeScore("a.cvcx");
    const QString b = writeScore("b.cvcx");
    MasterScore* sa = window->openScore(a);
    ASSERT_NE(sa, nullptr);
    MasterScore* sb = window->openScore(b);
    ASSERT_NE(sb, nullptr);
    EXPECT_EQ(window->currentScore(), sb);
    EXPECT_FALSE(sb->dirty());
    // The newest file comes first in the list of recent files, whereas the session below lists the
    // scores in the order of their tabs.
    EXPECT_EQ(window->recentScoreList().value(0), b);
    EXPECT_EQ(window->recentScoreList().value(1), a);
    const QString session = sessionText();
    // The score in front has no changes, as checked above, so this mark in the session does not
    // speak of unsaved edits in it.
    EXPECT_TRUE(session.contains("<dirty/>")) << qPrintable(session);
    EXPECT_LT(session.indexOf("<path>" + a + "</path>"), session.indexOf("<path>" + b + "</path>"));
    // indexOf() gives -1 for a missing text, and the comparison above would hold with a missing.
    // With both checks a is present and b comes after it.
    EXPECT_GE(session.indexOf("<path>" + a + "</path>"), 0) << qPrintable(session);

    // a failure changes neither
    CvTest::writeText(path("c.mid"), "MThd");
    ModalScript script({ CvTest::pressButtonText("Quit"), pressButton(QMessageBox::Ok) });
    EXPECT_EQ(window->openScore(path("c.mid")), nullptr);
    EXPECT_EQ(window->recentScoreList().value(0), b);
    EXPECT_EQ(window->currentScore(), sb);
    // The whole text is compared, so the failed file left no trace in the session.
    EXPECT_EQ(sessionText(), session);
}

// A file of another format without a note opens with the status line
// saying so while its score is current; a MIDI file of a note, and a score
// file of rests alone, say nothing of it.
TEST_F(ScoreOpening, ImportWithoutNotesSaysSoInTheStatusLine)
{
    // The length is given because the text contains zero bytes. It describes one track with 480
    // ticks to a quarter and stops after three of the four bytes of the track length; each file
    // below adds the last one.
    const QByteArray header("MThd\0\0\0\x06\0\0\0\x01\x01\xe0MTrk\0\0\0", 21);
    // one track of its end alone, and one of a quarter C
    ASSERT_TRUE(CvTest::writeBytes(path("empty.mid"), header + "\x04" + QByteArray("\0\xff\x2f\0", 4)));
    // The track is 0x0d = 13 bytes long. Note 0x3c, middle C, starts at once, and the two bytes 83
    // 60 stand for 3 * 128 + 96 = 480 ticks, one quarter, before it ends.
    ASSERT_TRUE(CvTest::writeBytes(path("note.mid"),
                                   header + "\x0d" + QByteArray("\0\x90\x3c\x50\x83\x60\x80\x3c\0\0\xff\x2f\0", 13)));
    const QString rests = writeScore("rests.cvcx");
    ModalScript script;
    const QString noNotes = "empty.mid holds no notes";
    MasterScore* empty = window->openScore(path("empty.mid"));
    ASSERT_NE(empty, nullptr) << qPrintable(Canzo::lastError);
    EXPECT_EQ(window->currentScore(), empty);
    EXPECT_EQ(window->statusBar()->currentMessage(), noNotes);
    ASSERT_NE(window->openScore(path("note.mid")), nullptr);
    // Other messages may stand in the status line, so just the wording about missing notes is
    // ruled out.
    EXPECT_FALSE(window->statusBar()->currentMessage().contains("holds no notes"))
        << qPrintable(window->statusBar()->currentMessage());
    ASSERT_NE(window->openScore(rests), nullptr);
    EXPECT_FALSE(window->statusBar()->currentMessage().contains("holds no notes"))
        << qPrintable(window->statusBar()->currentMessage());
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(ScoreOpening, BackupCopyGivesATemporaryScoreFile)
{
    // 2.5 MiB of random bytes: in a copy made piece by piece, a lost, repeated or misplaced piece
    // would show up in the comparison.
    QByteArray data(5 * 512 * 1024, '\0');
    for (char& c : data) {
        c = char(QRandomGenerator::global()->bounded(256));
    }
    const QString backup = path(".S.cvcz,");
    QFile f(backup);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(data);
    // Writes out what is still buffered, so the copy below reads the complete file.
    f.close();

    // QTemporaryFile replaces the six X with characters of its own. The copy has to end in ".cvcz"
    // without the comma of the backup, to be a score file by its name.
    QTemporaryFile* copy = window->getTemporaryScoreFileCopy(QFileInfo(backup), "[1] S.XXXXXX");
    ASSERT_NE(copy, nullptr);
    EXPECT_TRUE(copy->fileName().endsWith(".cvcz")) << qPrintable(copy->fileName());
    EXPECT_TRUE(QFileInfo(copy->fileName()).fileName().startsWith("[1] S.")) << qPrintable(copy->fileName());
    // The window is the parent and deletes the copy at the latest when it goes itself. Deleting it
    // earlier, as below, is fine, since a QObject then leaves its parent.
    EXPECT_EQ(copy->parent(), window.get());
    EXPECT_EQ(CvTest::readBytes(copy->fileName()), data);
    delete copy;

    // A source that cannot be read gives null instead of an empty copy.
    EXPECT_EQ(window->getTemporaryScoreFileCopy(QFileInfo(path("none.cvcz")), "x.XXXXXX"), nullptr);
}

}  // namespace tst_scoreopening
