// Reading score files by suffix with the real main window: native files and
// their backups, templates, importers, the import style, the "Load Error"
// box, version warnings and installing SoundFonts and packages.

#include <QFile>
#include <QRegularExpression>

#include "core/canzo.h"
#include "file/fileerror.h"
#include "file/cvzipwriter.h"
#include "importmusicxml.h"
#include "import_export/capella/capwriter.h"
#include "libcanzo/ziparchive.h"
#include "model/part.h"
#include "model/scoreload.h"
#include "sid.h"
#include "style/style.h"
#include "canzo/windowtest.h"

namespace tst_scorereading {

using namespace Cv;
using CvTest::BoxSeen;
using CvTest::ModalScript;
using CvTest::pressButton;
using CvTest::pressButtonText;

// Feeds small files written on the spot to the score readers and checks the result code, the boxes
// shown and the score that comes out. Tests work at two levels: read() calls Cv::readScore
// directly and sees the bare code, while window->readScore turns the same code into boxes and
// returns a score or null. A ModalScript has to exist before the call that opens a box, since it
// presses the buttons while that call is still running. The reason for a failure travels through
// the static Canzo::lastError, so it is compared before another read can replace it. Installing,
// further down, does the same for files that are installed instead of read.
class ScoreReading : public CvTest::WindowTest
{
protected:
    // Reads name into a new score; the score, null on failure.
    std::unique_ptr<MasterScore> read(const QString& name, ScoreFileError expected)
    {
        // The score comes back whatever code the read gave, because EXPECT_EQ records a mismatch
        // without leaving the function. A caller that expects an error can therefore still look at
        // what was set before the read stopped.
        auto score = std::make_unique<MasterScore>(Canzo::_baseStyle);
        EXPECT_EQ(Cv::readScore(score.get(), name, false), expected) << qPrintable(name);
        // This static must be back at 0 after a failed read as well as a good one. Checking it
        // here covers each test that goes through read().
        EXPECT_EQ(ScoreLoad::_loading, 0) << qPrintable(name);
        return score;
    }
    // A copy of a score written as a compressed file under name.
    QString writeContainer(const QString& name)
    {
        // Goes through a real load: the plain source.cvcx is written and read, and the loaded
        // score is then saved compressed. The source file is written anew on each call, so several
        // containers can be made in one test.
        auto score = read(writeScore("source.cvcx"), ScoreFileError::NoError);
        QFileInfo info(path(name));
        EXPECT_TRUE(score->saveCompressedFile(info, false, false));
        return path(name);
    }
};

TEST_F(ScoreReading, NativeFilesBackupsAndTemplates)
{
    // Building the table writes the files, so they exist before the loop starts. The title is the
    // name up to the last dot: "a.b.cvcx" gives "a.b", and the backup ".x.cvcz," keeps its leading
    // dot and gives ".x". A comma after the suffix marks a backup, which opens as a created score
    // with no autosave pending. The file under ":/" is a Qt resource and also counts as created,
    // but with autosave pending.
    const struct {
        QString file;
        QString title;
        bool created;
        bool autosavePending;
    } cases[] = {
        { writeScore("x.CVCX"), "x", false, true },
        { writeScore("a.b.cvcx"), "a.b", false, true },
        { writeContainer("y.cvcz"), "y", false, true },
        { writeContainer(".x.cvcz,"), ".x", true, false },
        { writeScore("z.cvcx,"), "z", true, false },
        { ":/tests/Duo.cvcx", "Duo", true, true },
    };
    for (const auto& c : cases) {
        auto score = read(c.file, ScoreFileError::NoError);
        EXPECT_EQ(score->title(), c.title) << qPrintable(c.file);
        EXPECT_EQ(score->created(), c.created) << qPrintable(c.file);
        EXPECT_EQ(score->autosaveDirty(), c.autosavePending) << qPrintable(c.file);
        EXPECT_EQ(score->parts().size(), 1) << qPrintable(c.file);
        EXPECT_FALSE(score->savedOnce());
    }
    // The suffix is a known one, so the code must be NotFound and not UnknownType.
    read(path("missing.cvcz"), ScoreFileError::NotFound);
}

TEST_F(ScoreReading, MuseDataAndBandInABoxReadersGiveTheirReasons)
{
    // The files all hold the text "data". Its first letter, 'd', is character 100, which is the
    // version byte that the .mgu and .sgu rows report. Changing that text changes the expected
    // reason.
    const struct {
        const char* file;
        ScoreFileError error;
        const char* reason;
    } cases[] = {
        { "a.md", ScoreFileError::BadFormat, "no MuseData part found" },
        { "a.mgu", ScoreFileError::OpenError, "Band-in-a-Box: unknown version byte 100" },
        { "a.sgu", ScoreFileError::OpenError, "Band-in-a-Box: unknown version byte 100" },
    };
    for (const auto& c : cases) {
        const QString file = path(c.file);
        CvTest::writeText(file, "data");
        // The returned score is dropped at once; what counts is the code and the reason left in
        // Canzo::lastError, which the next pass of the loop overwrites.
        read(file, c.error);
        EXPECT_EQ(Canzo::lastError, c.reason) << c.file;
    }
}

// An Overture file that does not load gives the reader's reason.
TEST_F(ScoreReading, OvertureFilesThatDoNotLoadGiveTheirReason)
{
    // The same reason is checked twice, once in Canzo::lastError after a direct read and once in
    // the text of the window's box.
    const QString reason = "Not compatible file, try to load and save with newer version, Overture 4 is recommended.";
    for (const char* name : { "a.ove", "a.scw" }) {
        const QString file = path(name);
        CvTest::writeText(file, "data");
        // GenericError puts the reader's reason into the main text of the box. BadFormat, by
        // contrast, shows "bad format" there and moves the reason to the details.
        read(file, ScoreFileError::GenericError);
        EXPECT_EQ(Canzo::lastError, reason);

        BoxSeen seen;
        ModalScript script({ pressButton(QMessageBox::Ok, &seen) });
        EXPECT_EQ(window->readScore(file), nullptr);
        EXPECT_EQ(seen.text, QString("Cannot read file %1:<br/>%2").arg(file, reason));
        EXPECT_EQ(script.unexpected(), 0);
    }
}

// One track with one quarter note: a Standard MIDI File of 35 bytes.
QByteArray oneNoteMidi()
{
    // The length is given because the data contains zero bytes: without it QByteArray would stop
    // at the first one, right after "MThd". It also leaves out the literal's own terminating zero.
    // Whoever adds or removes a byte must adjust the 35 as well.
    return QByteArray("MThd\0\0\0\x06\0\x01\0\x01\x01\xe0"
                      "MTrk\0\0\0\x0d\0\x90\x3c\x64\x83\x60\x80\x3c\0\0\xff\x2f\0", 35);
}

TEST_F(ScoreReading, MidiSuffixesImportAndReportBrokenFiles)
{
    // "SONG.MID" is there to show that the case of the suffix does not matter.
    for (const char* name : { "a.mid", "SONG.MID", "a.midi", "a.kar" }) {
        const QString file = path(name);
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(oneNoteMidi());
        // Closing flushes the bytes to disk; the window opens the file by name in the next step.
        f.close();
        // The window hands back a raw pointer that the caller owns, hence the unique_ptr.
        std::unique_ptr<MasterScore> score(window->readScore(file));
        ASSERT_NE(score, nullptr) << name;
        EXPECT_EQ(score->nstaves(), 1) << name;

        // a broken file: the importer's box, then the window's with the reason
        const QString broken = path(QString("broken_") + name);
        CvTest::writeText(broken, "data");
        BoxSeen midiBox;
        BoxSeen loadError;
        // The steps answer the boxes in the order in which they appear, so the importer's "Quit"
        // must come before the window's Ok.
        ModalScript script({ pressButtonText("Quit", &midiBox), pressButton(QMessageBox::Ok, &loadError) });
        EXPECT_EQ(window->readScore(broken), nullptr);
        EXPECT_EQ(midiBox.title, "Load MIDI");
        EXPECT_EQ(midiBox.text, "Load failed: bad midifile: unexpected EOF");
        EXPECT_EQ(loadError.title, "Load Error");
        // One reason shows up in two forms: the importer's box puts "Load failed: " in front of
        // it, while the window says only "bad format" and keeps the bare reason in its details.
        EXPECT_EQ(loadError.text, QString("Cannot read file %1:<br/>bad format").arg(broken));
        EXPECT_EQ(loadError.detailedText, "bad midifile: unexpected EOF");
        EXPECT_EQ(script.unexpected(), 0);
    }
}

// Capella files of both forms open; a damaged one gives the window's one
// "Load Error" box with the reader's reason, and no score.
TEST_F(ScoreReading, CapellaSuffixesImportAndReportBrokenFiles)
{
    using namespace CvTest;
    CapFileContent f;
    CapDur whole;
    whole.base = 0;
    // The smallest useful content: one system with one staff, one voice and one chord of a single
    // head. That is why one staff and a first measure are expected after the import.
    f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(whole, { { 0 } }) }) }) }) };
    // Kept in a variable because the damaged file further down is cut from these same bytes.
    const QByteArray binary = capFile(f);
    ASSERT_TRUE(CvTest::writeBytes(path("a.cap"), binary));
    {
        Cv::CvZipWriter zip(path("a.capx"));
        zip.addFile("score.xml", "<score><layout><staves><staffLayout description=\"A\"/></staves></layout><systems>"
                                 "<system><staves><staff layout=\"A\"><voices><voice><noteObjects><chord><heads>"
                                 "<head pitch=\"C5\"/></heads></chord></noteObjects></voice></voices></staff></staves>"
                                 "</system></systems></score>");
        // The archive has to be closed before it is read; the block also ends the writer's life
        // before the import starts.
        zip.close();
    }
    for (const char* suffix : { "cap", "capx" }) {
        // A script without steps expects no box at all, so any box that opens is counted as
        // unexpected.
        ModalScript script;
        auto score = read(path(QString("a.%1").arg(suffix)), ScoreFileError::NoError);
        EXPECT_EQ(script.unexpected(), 0) << suffix;
        EXPECT_EQ(score->nstaves(), 1) << suffix;
        EXPECT_NE(score->firstMeasure(), nullptr) << suffix;
        EXPECT_EQ(score->metaTag("originalFormat"), suffix);
    }

    // Three bytes are missing at the end, so the start of the file is still valid and the reader
    // fails only when it runs out of data.
    ASSERT_TRUE(CvTest::writeBytes(path("broken.cap"), binary.left(binary.size() - 3)));
    {
        Cv::CvZipWriter zip(path("broken.capx"));
        zip.addFile("score.xml", "<score><systems>");
        zip.close();
    }
    // The column follows from the text written above: "<score>" has 7 characters and "<systems>"
    // has 9, so the document ends after column 16. A change to that text moves the number.
    const struct {
        const char* name;
        const char* reason;
    } broken[] = { { "broken.cap", "Load failed: unexpected end of file" },
                   { "broken.capx", "Load failed: line 1, column 16: Premature end of document." } };
    for (const auto& b : broken) {
        BoxSeen failure;
        ModalScript script({ pressButton(QMessageBox::Ok, &failure) });
        EXPECT_EQ(window->readScore(path(b.name)), nullptr) << b.name;
        // Exactly one box: unlike the MIDI importer, the Capella reader opens none of its own, and
        // its reason appears only in the window's details.
        EXPECT_EQ(script.answered(), 1) << b.name;
        EXPECT_EQ(script.unexpected(), 0) << b.name;
        EXPECT_EQ(failure.title, "Load Error");
        EXPECT_EQ(failure.text, QString("Cannot read file %1:<br/>bad format").arg(path(b.name)));
        EXPECT_EQ(failure.detailedText, b.reason);
    }
}

// The MusicXML rows reach the MusicXML reader: a valid file reads, one that
// is not asks first, and what the reader refuses is a "Load Error".
TEST_F(ScoreReading, MusicXmlSuffixesGoToTheReader)
{
    // The shortest document used here that passes without a question: one part in the list and the
    // same id "P1" on a part with one empty measure.
    const QByteArray valid = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">"
                             "<part-list><score-part id=\"P1\"><part-name>Flute</part-name></score-part></part-list>"
                             "<part id=\"P1\"><measure number=\"1\"/></part></score-partwise>\n";
    for (const char* suffix : { "xml", "musicxml", "MXL" }) {
        QString file = path(QString("valid.%1").arg(suffix));
        if (QString(suffix) == "MXL") {
            // A compressed file needs this entry to say which member holds the score, so the
            // full-path here and the name "v.xml" in the archive must agree.
            const QByteArray container = "<container><rootfiles><rootfile full-path=\"v.xml\"/></rootfiles></container>";
            ASSERT_TRUE(CvTest::writeBytes(file, CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} },
                                                                       { "v.xml", valid, 0, {} } })));
        } else {
            ASSERT_TRUE(CvTest::writeBytes(file, valid));
        }
        // With no steps given, the question about an invalid file would count as unexpected. This
        // is what proves that the document was accepted as valid.
        ModalScript script;
        auto score = read(file, ScoreFileError::NoError);
        EXPECT_EQ(script.unexpected(), 0) << suffix;
        ASSERT_EQ(score->parts().size(), 1) << suffix;
        EXPECT_EQ(score->parts().first()->id(), "P1");
        // The format is stored in lower case, so "MXL" is compared as "mxl".
        EXPECT_EQ(score->metaTag("originalFormat"), QString(suffix).toLower());
        EXPECT_TRUE(score->created());
    }

    for (const char* name : { "a.xml", "a.musicxml" }) {
        const QString file = path(name);
        CvTest::writeText(file, "data");
        const QString question = QString("File '%1' is not a valid MusicXML file").arg(file);
        {
            // No: nothing more is said
            BoxSeen seen;
            // Answering No ends the read as a user abort, for which the window shows no "Load
            // Error". One answered box and none unexpected confirm that.
            ModalScript script({ pressButton(QMessageBox::No, &seen) });
            EXPECT_EQ(window->readScore(file), nullptr);
            EXPECT_EQ(script.answered(), 1);
            EXPECT_EQ(script.unexpected(), 0);
            EXPECT_EQ(seen.text, question);
            EXPECT_EQ(seen.icon, QMessageBox::Question);
        }
        // Yes: the first pass finds no score
        BoxSeen failure;
        // Yes sends the same unreadable text on to the reader, so a second box follows the
        // question.
        ModalScript script({ pressButton(QMessageBox::Yes), pressButton(QMessageBox::Ok, &failure) });
        EXPECT_EQ(window->readScore(file), nullptr);
        EXPECT_EQ(script.answered(), 2);
        EXPECT_EQ(failure.title, "Load Error");
        EXPECT_EQ(failure.text, QString("Cannot read file %1:<br/>bad format").arg(file));
        // not XML at all: the XML reader's own error, where it stopped
        EXPECT_TRUE(failure.detailedText.startsWith("XML error at line 1 column ")) << qPrintable(failure.detailedText);
    }

    // not a zip: the reader says so, no question
    const QString file = path("a.mxl");
    CvTest::writeText(file, "data");
    BoxSeen failure;
    // A single step is enough: the archive cannot be opened, so there is no document to ask about
    // and the first box is already the "Load Error".
    ModalScript script({ pressButton(QMessageBox::Ok, &failure) });
    EXPECT_EQ(window->readScore(file), nullptr);
    EXPECT_EQ(script.answered(), 1);
    EXPECT_EQ(failure.text, QString("Cannot read file %1:<br/>bad format").arg(file));
    EXPECT_TRUE(failure.detailedText.startsWith("The compressed MusicXML file is not a readable zip archive."))
        << qPrintable(failure.detailedText);
}

// The window's question about an invalid document: its buttons, and the
// schema's first complaint among the details, one line each.
TEST_F(ScoreReading, InvalidMusicXmlQuestionGivesTheSchemasReason)
{
    // an element the schema does not allow, on line 5
    const QString file = path("invalid.xml");
    ASSERT_TRUE(CvTest::writeBytes(file, "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                                         "<part-list>\n<score-part id=\"P1\"><part-name>P1</part-name></score-part>\n"
                                         "<bogus/>\n</part-list>\n<part id=\"P1\"><measure number=\"1\"/></part>\n"
                                         "</score-partwise>\n"));
    const QString question = QString("File '%1' is not a valid MusicXML file").arg(file);
    // No leaves the score without parts, while Yes reads the same file to the end and yields its
    // one part, in spite of the element that the schema rejects.
    const struct {
        QMessageBox::StandardButton answer;
        ScoreFileError result;
        int parts;
    } cases[] = { { QMessageBox::No, ScoreFileError::UserAbort, 0 }, { QMessageBox::Yes, ScoreFileError::NoError, 1 } };
    for (const auto& c : cases) {
        BoxSeen seen;
        ModalScript script({ pressButton(c.answer, &seen) });
        auto score = std::make_unique<MasterScore>(Canzo::_baseStyle);
        // The importer is called directly, so the code and the score can be seen without the
        // window adding a box of its own.
        EXPECT_EQ(importMusicXml(score.get(), file), c.result);
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
        EXPECT_EQ(score->parts().size(), c.parts);
        // The question stays in Canzo::lastError for both answers, even when the read then
        // succeeds.
        EXPECT_EQ(Canzo::lastError, question);
        EXPECT_EQ(ScoreLoad::_loading, 0);
        EXPECT_EQ(seen.icon, QMessageBox::Question);
        EXPECT_EQ(seen.text, question);
        EXPECT_EQ(seen.informativeText, "Do you want to try to load this file anyway?");
        EXPECT_EQ(seen.buttons, QMessageBox::Yes | QMessageBox::No);
        EXPECT_EQ(seen.defaultButton, QMessageBox::No);
        const QStringList details = seen.detailedText.split('\n');
        ASSERT_FALSE(details.isEmpty());
        // The second group captures the line number. The \S after the column demands that some
        // message text follows, so a line with only a position fails.
        const QRegularExpression line("^(Debug|Warning|Critical|Fatal|Unknown) error: line (\\d+) column (\\d+) \\S.*$");
        for (const QString& d : details) {
            EXPECT_TRUE(line.match(d).hasMatch()) << qPrintable(d);
        }
        EXPECT_EQ(line.match(details.first()).captured(2), "5") << qPrintable(details.first());
        EXPECT_TRUE(details.first().contains("bogus")) << qPrintable(details.first());
    }
}

TEST_F(ScoreReading, UnknownSuffixGetsTheImportStyleFirst)
{
    const QString style = path("import.cvs");
    CvTest::writeText(style, "<cantoVia version=\"3.02\"><Style><concertPitch>1</concertPitch></Style></cantoVia>");
    preferences.setPreference("import/style/styleFile", style);
    CvTest::writeText(path("x.doc"), "text");
    // The read fails, yet the style must already be in the score. This order can be seen because
    // read() returns the score after an error too.
    auto score = read(path("x.doc"), ScoreFileError::UnknownType);
    EXPECT_TRUE(score->style().value(Sid::concertPitch).toBool());

    // a style file that cannot be opened changes nothing
    preferences.setPreference("import/style/styleFile", path("none.cvs"));
    // This is a new score made from the base style, so nothing of the first import is left in it.
    // The false is the base style's own value.
    score = read(path("x.doc"), ScoreFileError::UnknownType);
    EXPECT_FALSE(score->style().value(Sid::concertPitch).toBool());
}

TEST_F(ScoreReading, LoadErrorBoxByCode)
{
    const QString name = "x";
    // Set by hand, so each row shows where its code puts the reason: in the main text
    // (GenericError, OpenError, NoRootFile), in the details (BadFormat, Corrupted,
    // CriticallyCorrupted) or nowhere.
    Canzo::lastError = "the reason";
    // The ask field decides between a warning with Ignore and Cancel and a plain error with Ok.
    // TooNew is listed with both values: the text is the same, but the icon and the buttons
    // differ.
    const struct {
        ScoreFileError code;
        bool ask;
        QString text;           // empty: no box at all
        QString detailedText;
        QMessageBox::Icon icon;
        QMessageBox::StandardButtons buttons;
    } cases[] = {
        { ScoreFileError::GenericError, false, "Cannot read file x:<br/>the reason", "", QMessageBox::Critical,
          QMessageBox::Ok },
        { ScoreFileError::NotFound, false, "File \"x\" not found.", "", QMessageBox::Critical, QMessageBox::Ok },
        { ScoreFileError::OpenError, false, "Cannot read file x:<br/>the reason", "", QMessageBox::Critical,
          QMessageBox::Ok },
        { ScoreFileError::BadFormat, false, "Cannot read file x:<br/>bad format", "the reason", QMessageBox::Critical,
          QMessageBox::Ok },
        { ScoreFileError::UnknownType, false, "Cannot read file x:<br/>unknown type", "", QMessageBox::Critical,
          QMessageBox::Ok },
        { ScoreFileError::NoRootFile, false, "Cannot read file x:<br/>the reason", "", QMessageBox::Critical, QMessageBox::Ok },
        { ScoreFileError::TooOld, true,
          "Cannot read file x:<br/>It was last saved with a version older than 2.0.0.<br/>You can convert this score "
          "by opening and then<br/>saving with Cantovia version 2.x.<br/>Visit the <a "
          "href=\"https://cantovia.org/download#older-versions\">Cantovia download page</a> to obtain such a 2.x "
          "version.",
          "", QMessageBox::Warning, QMessageBox::Ignore | QMessageBox::Cancel },
        { ScoreFileError::TooNew, true,
          "Cannot read file x:<br/>This score was saved using a newer version of Cantovia.<br/>Visit the <a "
          "href=\"https://cantovia.org\">Cantovia website</a> to obtain the latest version.",
          "", QMessageBox::Warning, QMessageBox::Ignore | QMessageBox::Cancel },
        { ScoreFileError::TooNew, false,
          "Cannot read file x:<br/>This score was saved using a newer version of Cantovia.<br/>Visit the <a "
          "href=\"https://cantovia.org\">Cantovia website</a> to obtain the latest version.",
          "", QMessageBox::Critical, QMessageBox::Ok },
        { ScoreFileError::Version300, true, "Cannot read file x:<br/>It was last saved with a developer version of 3.0.<br/>",
          "", QMessageBox::Warning, QMessageBox::Ignore | QMessageBox::Cancel },
        { ScoreFileError::Corrupted, true, "File \"x\" corrupted.", "the reason", QMessageBox::Warning,
          QMessageBox::Ignore | QMessageBox::Cancel },
        { ScoreFileError::CriticallyCorrupted, false, "File \"x\" is critically corrupted and cannot be processed.",
          "the reason", QMessageBox::Critical, QMessageBox::Ok },
        { ScoreFileError::UserAbort, false, "", "", QMessageBox::NoIcon, QMessageBox::NoButton },
        { ScoreFileError::Installed, false, "", "", QMessageBox::NoIcon, QMessageBox::NoButton },
    };
    for (const auto& c : cases) {
        const int code = int(c.code);
        BoxSeen seen;
        // The button to press is taken from the expected set, so a row with Ignore is always
        // answered by going on and the others by Ok.
        const QMessageBox::StandardButton answer =
            c.buttons & QMessageBox::Ignore ? QMessageBox::Ignore : QMessageBox::Ok;
        ModalScript script({ pressButton(answer, &seen) });
        const bool goOn = reportReadError(name, c.code, c.ask);
        QApplication::processEvents();
        if (c.text.isEmpty()) {
            // The script still holds its one step here. Zero answers means that no box came to use
            // it up, and the function must then return false.
            EXPECT_EQ(script.answered(), 0) << code;
            EXPECT_FALSE(goOn);
            continue;
        }
        EXPECT_EQ(seen.title, "Load Error") << code;
        EXPECT_EQ(seen.text, c.text) << code;
        EXPECT_EQ(seen.detailedText, c.detailedText) << code;
        EXPECT_EQ(seen.icon, c.icon) << code;
        EXPECT_EQ(seen.buttons, c.buttons) << code;
        // Going on is tied to the button: TooOld answered with Ignore returns true, NotFound
        // answered with Ok returns false.
        EXPECT_EQ(goOn, answer == QMessageBox::Ignore) << code;
    }
    // Cancel on a warning does not go on
    ModalScript cancel({ pressButton(QMessageBox::Cancel) });
    EXPECT_FALSE(reportReadError(name, ScoreFileError::TooNew, true));
}

TEST_F(ScoreReading, TooNewFileIsReadAgainUncheckedAfterIgnore)
{
    const QString file = path("new.cvcx");
    QString text = CvTest::scoreXml({ "Flute" }, false);
    // Works only as long as scoreXml writes exactly version="3.02". If the text were not found,
    // the file would stay at the current version and no warning would appear.
    text.replace("version=\"3.02\"", "version=\"3.03\"");
    CvTest::writeText(file, text);

    {
        // The block ends this script before the next one is created, so the two never wait for
        // boxes at the same time.
        ModalScript script({ pressButton(QMessageBox::Cancel) });
        EXPECT_EQ(window->readScore(file), nullptr);
        EXPECT_EQ(script.answered(), 1);
    }
    BoxSeen seen;
    ModalScript script({ pressButton(QMessageBox::Ignore, &seen) });
    // After Ignore the same call goes on to deliver the score; the caller does not have to read
    // the file again.
    std::unique_ptr<MasterScore> score(window->readScore(file));
    ASSERT_NE(score, nullptr);
    EXPECT_TRUE(seen.text.contains("newer version")) << qPrintable(seen.text);
    // The version is kept as a number: 3.03 becomes 303, so the score still carries the file's
    // newer version.
    EXPECT_EQ(score->cvcVersion(), 303);
    EXPECT_EQ(score->parts().size(), 1);
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(ScoreReading, IncompleteMeasureIsCorruptedAndKeptOnIgnore)
{
    // a quarter too many in 4/4
    const QString file = path("long.cvcx");
    QString text = CvTest::scoreXml({ "Flute" }, false);
    // A whole and a quarter rest replace the full-measure rest: 4/4 + 1/4 = 5/4 in a measure of
    // 4/4. The search text has to match what scoreXml writes, or the measure stays correct and
    // nothing is reported.
    text.replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                 "<Rest><durationType>whole</durationType></Rest><Rest><durationType>quarter</durationType></Rest>");
    CvTest::writeText(file, text);
    // The direct read shows the bare code first; the window then reads the same file and turns
    // that code into a question.
    read(file, ScoreFileError::Corrupted);

    BoxSeen seen;
    ModalScript script({ pressButton(QMessageBox::Ignore, &seen) });
    std::unique_ptr<MasterScore> score(window->readScore(file));
    ASSERT_NE(score, nullptr);
    EXPECT_EQ(seen.text, QString("File \"%1\" corrupted.").arg(file));
    EXPECT_TRUE(seen.detailedText.contains("Measure 1, staff 1 incomplete.")) << qPrintable(seen.detailedText);
    EXPECT_EQ(seen.icon, QMessageBox::Warning);
    EXPECT_EQ(score->parts().size(), 1);
    EXPECT_EQ(score->cvcVersion(), 302);
}

// Checks files that are installed rather than opened as a score. Such a read ends with
// ScoreFileError::Installed, for which the window shows no "Load Error" and returns null, so the
// tests look at the boxes and at the folders on disk.
class Installing : public CvTest::WindowTest
{
protected:
    void SetUp() override
    {
        WindowTest::SetUp();
        for (const char* d : { "a", "b", "downloads" }) {
            QDir(dir.path()).mkpath(d);
        }
        // The list becomes "a;b;;c" with full paths: it contains an empty entry, and folder c is
        // never created. Both must be passed over, which makes b the last folder that can be
        // written to.
        preferences.setPreference("application/paths/mySoundfonts",
                                  QString("%1;%2;;%3").arg(path("a"), path("b"), path("c")));
        soundfont = path("downloads/x.sf3");
        CvTest::writeText(soundfont, "new sounds");
    }
    // Opens the file in the window: nothing is read, nothing reported as a
    // load error.
    void open(const QString& file, std::vector<ModalScript::Step> steps, int expectedBoxes)
    {
        // The number of answered boxes is checked as well as the unexpected ones: a box that fails
        // to appear leaves a step unused, and one too many is counted as unexpected.
        ModalScript script(steps);
        EXPECT_EQ(window->readScore(file), nullptr);
        EXPECT_EQ(script.answered(), expectedBoxes);
        EXPECT_EQ(script.unexpected(), 0);
    }
    // Looks at the code below the window. It stands for "handled here, nothing to open" and is
    // returned whatever the user answered, so it also comes back after a No.
    void expectInstalledCode(const QString& file, const ModalScript::Step& answer)
    {
        MasterScore score(Canzo::_baseStyle);
        ModalScript script({ answer });
        EXPECT_EQ(Cv::readScore(&score, file, false), ScoreFileError::Installed);
        EXPECT_EQ(script.answered(), 1);
        EXPECT_EQ(script.unexpected(), 0);
    }

    QString soundfont;
};

TEST_F(Installing, SoundFontGoesIntoTheLastWritableFolder)
{
    BoxSeen question;
    BoxSeen done;
    // Two boxes when the name is free in the target folder: the question and the confirmation. The
    // overwrite question comes in between only when the name is taken.
    open(soundfont, { pressButton(QMessageBox::Yes, &question), pressButton(QMessageBox::Ok, &done) }, 2);
    EXPECT_EQ(question.title, "Install SoundFont");
    EXPECT_EQ(question.text, "Do you want to install the SoundFont x.sf3?");
    EXPECT_EQ(done.title, "SoundFont installed");
    EXPECT_EQ(CvTest::readBytes(path("b/x.sf3")), "new sounds");
    EXPECT_FALSE(QFile::exists(path("a/x.sf3")));
    // No temporary file may stay beside the installed one.
    EXPECT_FALSE(QFile::exists(path("b/x.sf3.temp")));
}

TEST_F(Installing, DeclinedInstallsNothing)
{
    // Run twice, first for the code and then through the window, where declining must not lead to
    // a "Load Error" box.
    expectInstalledCode(soundfont, pressButton(QMessageBox::No));
    open(soundfont, { pressButton(QMessageBox::No) }, 1);
    EXPECT_FALSE(QFile::exists(path("b/x.sf3")));
}

TEST_F(Installing, OverwriteAsksWithNoAsDefault)
{
    CvTest::writeText(path("b/x.sf3"), "old sounds");
    BoxSeen overwrite;
    // The first Yes agrees to the installation, the No refuses the overwriting. The process ends
    // there without a confirmation, and the old content stays.
    open(soundfont, { pressButton(QMessageBox::Yes), pressButton(QMessageBox::No, &overwrite) }, 2);
    EXPECT_EQ(overwrite.title, "Overwrite?");
    EXPECT_EQ(overwrite.text, QString("%1 already exists.\nDo you want to overwrite it?").arg(path("b/x.sf3")));
    EXPECT_EQ(overwrite.defaultButton, QMessageBox::No);
    EXPECT_EQ(CvTest::readBytes(path("b/x.sf3")), "old sounds");

    // The same file again, now with Yes to both questions. The third box is the confirmation, and
    // the content must have changed.
    open(soundfont,
         { pressButton(QMessageBox::Yes), pressButton(QMessageBox::Yes), pressButton(QMessageBox::Ok) }, 3);
    EXPECT_EQ(CvTest::readBytes(path("b/x.sf3")), "new sounds");
}

TEST_F(Installing, InstalledSoundFontOpenedAgainStays)
{
    CvTest::writeText(path("b/x.sf3"), "installed sounds");
    // Source and target are the same file, so there is no overwrite question and only two boxes
    // appear. Removing the target before copying would destroy the only copy, which is why the
    // content is compared afterwards.
    open(path("b/x.sf3"), { pressButton(QMessageBox::Yes), pressButton(QMessageBox::Ok) }, 2);
    EXPECT_EQ(CvTest::readBytes(path("b/x.sf3")), "installed sounds");
}

TEST_F(Installing, FailedCopyIsReportedAndKeepsWhatWasThere)
{
    // a folder in the target's place cannot be replaced by the file
    QDir(path("b")).mkpath("x.sf3/inside");
    BoxSeen failure;
    // The folder counts as an existing x.sf3, so the overwrite question is asked first. Only after
    // the second Yes does the replacement fail, and the third box reports it.
    open(soundfont,
         { pressButton(QMessageBox::Yes), pressButton(QMessageBox::Yes), pressButton(QMessageBox::Ok, &failure) }, 3);
    EXPECT_EQ(failure.title, "Install SoundFont");
    // Only the beginning is compared; the words after the colon are left open.
    EXPECT_TRUE(failure.text.startsWith(QString("Cannot install the SoundFont %1:").arg(path("b/x.sf3"))))
        << qPrintable(failure.text);
    EXPECT_EQ(failure.icon, QMessageBox::Critical);
    // After the failure the folder must still be there with its content, and the temporary copy
    // must be gone.
    EXPECT_TRUE(QFileInfo(path("b/x.sf3/inside")).isDir());
    EXPECT_FALSE(QFile::exists(path("b/x.sf3.temp")));
}

TEST_F(Installing, ExtensionPackageIsHandedToTheWindow)
{
    const QString package = path("downloads/x.caxt");
    // Plain text is no real package, so the installation ends in one error box. That is enough to
    // show that the file reached the window's extension import.
    CvTest::writeText(package, "package");
    preferences.setPreference("application/paths/myExtensions", path("downloads"));
    // A package that turns out to be corrupted still gives the Installed code, so its own message
    // is not followed by a "Load Error".
    expectInstalledCode(package, pressButton(QMessageBox::Ok));
    BoxSeen seen;
    open(package, { pressButton(QMessageBox::Ok, &seen) }, 1);
    EXPECT_EQ(seen.title, "Import Extension File");
    EXPECT_EQ(seen.text, "Corrupted extension: no metadata.json");
    // Takes the folder out of the preference again. The checks above are EXPECT and not ASSERT, so
    // this line is reached even when one of them fails.
    preferences.setPreference("application/paths/myExtensions", QVariant());
}

}  // namespace tst_scorereading
