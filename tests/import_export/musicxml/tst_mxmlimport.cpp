// The MusicXML reader's entry points: plain and compressed files, schema
// validation with its question, result codes and hostile documents.

#include <sys/resource.h>

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpServer>

#include "file/cvzipreader.h"
#include "libcanzo/ziparchive.h"
#include "modalscript.h"
#include "mxmlexportfixture.h"
#include "mxmlimportfixture.h"
#include "mxmlpartsdocument.h"
#include "model/scoreload.h"

namespace tst_mxmlimport {

using namespace Cv;
using CvTest::containerXml;
using CvTest::partwiseDocument;
using CvTest::scorePart;

const QByteArray validDoc = partwiseDocument(scorePart("P1"));
// an element the schema does not allow, on line 5
const QByteArray invalidDoc = partwiseDocument(scorePart("P1") + "<bogus/>\n");
// The schema accepts this root element as well as score-partwise, so the document passes
// validation. The reader takes partwise scores and refuses this one afterwards.
const QByteArray timewiseDoc = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-timewise version=\"3.1\">"
                               "<part-list><score-part id=\"P1\"><part-name>A</part-name></score-part></part-list>"
                               "<measure number=\"1\"><part id=\"P1\"/></measure></score-timewise>\n";

class MxmlImport : public CvTest::MxmlImportFixture
{
};

TEST_F(MxmlImport, ValidAndTimewiseDocumentsAskNothing)
{
    // With a window available a schema error would raise a question, so the script that watches
    // for dialogs has something to catch.
    Canzo::noGui = false;
    CvTest::ModalScript script;
    EXPECT_EQ(import(write("valid.xml", validDoc)), ScoreFileError::NoError);
    EXPECT_EQ(partIds(), QStringList({ "P1" }));
    // valid against the schema, refused by the first pass
    EXPECT_EQ(import(write("timewise.musicxml", timewiseDoc)), ScoreFileError::BadFormat);
    // The number itself is pinned, so inserting or reordering enum values before this one fails
    // the test.
    EXPECT_EQ(int(ScoreFileError::BadFormat), 4);
    EXPECT_TRUE(Canzo::lastError.contains("top-level node 'score-timewise'")) << qPrintable(Canzo::lastError);
    EXPECT_TRUE(score->parts().isEmpty());
    // Lets a dialog that was merely queued appear before the script's count is read.
    QCoreApplication::processEvents();
    EXPECT_EQ(script.unexpected(), 0);
}

TEST_F(MxmlImport, InvalidDocumentAsksWhetherToGoOn)
{
    const QString file = write("invalid.xml", invalidDoc);
    const QString question = QString("File '%1' is not a valid MusicXML file").arg(file);
    const struct {
        const char* name;
        bool gui;
        bool answer;
        ScoreFileError result;
        int parts;
    } cases[] = {
        { "no", true, false, ScoreFileError::UserAbort, 0 },
        { "yes", true, true, ScoreFileError::NoError, 1 },
        { "without a gui", false, false, ScoreFileError::NoError, 1 },
    };
    for (const auto& c : cases) {
        Canzo::noGui = !c.gui;
        // This stands before the import because the question comes up while the import runs. It
        // gives the case's answer and keeps the texts it was shown.
        CvTest::ReaderQuestions window(c.answer);
        EXPECT_EQ(import(file), c.result) << c.name;
        EXPECT_EQ(window.asked, c.gui ? 1 : 0) << c.name;
        EXPECT_EQ(score->parts().size(), c.parts) << c.name;
        EXPECT_EQ(Canzo::lastError, question) << c.name;
        // The counter must be back at zero on each way out, the abort included. A return that
        // skips the decrement would show here.
        EXPECT_EQ(ScoreLoad::_loading, 0) << c.name;
        if (!c.gui) {
            continue;
        }
        EXPECT_EQ(window.text, question);
        EXPECT_EQ(window.question, "Do you want to try to load this file anyway?");
        const QStringList details = window.details.split('\n');
        ASSERT_FALSE(details.isEmpty());
        // A detail line has a severity, a line, a column and then text that starts with a
        // non-space. The second capture is the line number, which is compared below.
        const QRegularExpression line("^(Debug|Warning|Critical|Fatal|Unknown) error: line (\\d+) column (\\d+) \\S.*$");
        for (const QString& d : details) {
            EXPECT_TRUE(line.match(d).hasMatch()) << qPrintable(d);
        }
        EXPECT_EQ(line.match(details.first()).captured(2), "5") << qPrintable(details.first());
        EXPECT_TRUE(details.first().contains("bogus")) << qPrintable(details.first());
    }
}

// Without a window a document is read while it is validated; the message
// left is the one of validating first: an earlier one stays after a valid
// document, an invalid one leaves its own, and the reader's refusal wins. A
// batch run, where nobody reads the message of a document read without a
// fault, validates only a document it refuses: an invalid one read leaves
// the earlier message there.
TEST_F(MxmlImport, WithoutAGuiTheMessageIsAsIfValidatedFirst)
{
    // The shared document is const, so a copy is changed. The extra element makes it fail the
    // schema as well as the reader.
    const QByteArray invalidTimewise = QByteArray(timewiseDoc).replace("<part-list>", "<bogus/><part-list>");
    const char* const earlier = "earlier";
    const char* const invalid = "File '%1' is not a valid MusicXML file";
    const struct {
        const char* name;
        QByteArray document;
        ScoreFileError result;
        const char* message;        // %1 the file; null: the reader's refusal
        const char* batchMessage;   // the same in a batch run
    } cases[] = {
        { "valid", validDoc, ScoreFileError::NoError, earlier, earlier },
        { "invalid", invalidDoc, ScoreFileError::NoError, invalid, earlier },
        { "valid but refused", timewiseDoc, ScoreFileError::BadFormat, nullptr, nullptr },
        { "invalid and refused", invalidTimewise, ScoreFileError::BadFormat, nullptr, nullptr },
    };
    Canzo::noGui = true;
    // The flag is global and put back at the end. The checks in between are EXPECTs, since a
    // failing ASSERT would return and leave the flag changed for later tests.
    const bool unread = Canzo::readMessageUnread;
    for (const bool batch : { false, true }) {
        Canzo::readMessageUnread = batch;
        for (const auto& c : cases) {
            SCOPED_TRACE(batch ? "batch" : "no window");
            const QString file = write("doc.xml", c.document);
            // Planted anew for each case, to tell a message that was left alone from one that was
            // cleared or overwritten.
            Canzo::lastError = earlier;
            EXPECT_EQ(import(file), c.result) << c.name;
            // A null entry stands for the reader's own refusal, of which just a part is compared.
            // The word planted above has no placeholder, so arg returns it unchanged.
            if (const char* message = batch ? c.batchMessage : c.message) {
                EXPECT_EQ(Canzo::lastError, QString(message).arg(file)) << c.name;
            } else {
                EXPECT_TRUE(Canzo::lastError.contains("top-level node 'score-timewise'"))
                    << c.name << ": " << qPrintable(Canzo::lastError);
            }
            if (c.result == ScoreFileError::NoError) {
                EXPECT_EQ(partIds(), QStringList({ "P1" })) << c.name;
            }
            EXPECT_EQ(ScoreLoad::_loading, 0) << c.name;
        }
    }
    Canzo::readMessageUnread = unread;
}

// The question names the document's first schema error at the end of the
// start tag of the element it concerns, for errors found at the start tag,
// in its content and at its end tag alike.
TEST_F(MxmlImport, FirstSchemaErrorIsPlacedAtItsElement)
{
    const QString suite = QString(MUSICXML_SCHEMA_DIR) + "/testsuite/";
    const QString head = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n<part-list>\n";
    const QString part = "<score-part id=\"P1\"><part-name>A</part-name></score-part>\n";
    const QString measure = "</part-list>\n<part id=\"P1\"><measure number=\"1\">%1</measure></part>\n</score-partwise>\n";
    const struct {
        const char* name;
        QString file;          // a file of the conformance suite, or
        QString document;      // one written here
        int line;
        int column;
        const char* element;
    } cases[] = {
        // elements of a later version of the format
        { "staff line details", suite + "14a-StaffDetails-LineChanges.xml", {}, 173, 51, "line-detail" },
        { "coloured staff lines", suite + "34b-Colors.xml", {}, 1005, 49, "line-detail" },
        { "nested endings", suite + "45i-Repeats-Nested.xml", {}, 102, 41, "ending" },
        { "element with content", {}, head + part + "  <bogus a=\"1\">x</bogus>\n" + measure.arg(""), 5, 15, "bogus" },
        { "value of an element", {}, head + part + measure.arg("<attributes><divisions>\nabc\n</divisions></attributes>"),
          6, 57, "divisions" },
        { "value of an attribute", {}, head + part + measure.arg("<barline location=\"top\"/>"), 6, 59, "barline" },
        { "missing child", {}, head + "<score-part id=\"P1\">\n</score-part>\n" + measure.arg(""), 4, 20, "score-part" },
        { "text among elements", {}, head + part + measure.arg("hello"), 6, 34, "measure" },
    };
    // The place of the error is read from the window's details, so a window is needed here.
    Canzo::noGui = false;
    for (const auto& c : cases) {
        const QString file = c.file.isEmpty() ? write("case.xml", c.document.toUtf8()) : c.file;
        ASSERT_TRUE(QFile::exists(file)) << qPrintable(file);
        // Without an argument the window answers no, hence the abort expected below.
        CvTest::ReaderQuestions window;
        EXPECT_EQ(import(file), ScoreFileError::UserAbort) << c.name;
        EXPECT_EQ(window.asked, 1) << c.name;
        EXPECT_EQ(window.text, QString("File '%1' is not a valid MusicXML file").arg(file)) << c.name;
        const QString prefix = QString("Fatal error: line %1 column %2 ").arg(c.line).arg(c.column);
        EXPECT_TRUE(window.details.startsWith(prefix)) << c.name << ": " << qPrintable(window.details);
        EXPECT_TRUE(window.details.contains(c.element)) << c.name << ": " << qPrintable(window.details);
        // the first error only
        EXPECT_FALSE(window.details.contains('\n')) << c.name;
    }
}

// A file read ahead is imported as it is when imported: a read of other
// bytes, or of the same file before it changed, is not taken.
TEST_F(MxmlImport, ReadAheadTakenOnlyForTheSameBytes)
{
    const QByteArray one = partwiseDocument(scorePart("P1"));
    const QByteArray two = partwiseDocument(scorePart("P1") + scorePart("P2"));
    const QString file = write("ahead.xml", one);
    const QString other = write("other.musicxml", two);

    readMusicXmlAhead(file);
    EXPECT_EQ(import(file), ScoreFileError::NoError);
    EXPECT_EQ(partIds(), QStringList({ "P1" }));

    // The file is read ahead with one part and then rewritten under the same name. Taking the
    // earlier read would give P1 alone.
    readMusicXmlAhead(file);
    write("ahead.xml", two);
    EXPECT_EQ(import(file), ScoreFileError::NoError);
    EXPECT_EQ(partIds(), QStringList({ "P1", "P2" }));

    write("ahead.xml", one);
    // The read ahead belongs to another file, so the next import must go to its own bytes. The
    // import of the other file after it must give both parts, whether or not the earlier read
    // still serves it.
    readMusicXmlAhead(other);
    EXPECT_EQ(import(file), ScoreFileError::NoError);
    EXPECT_EQ(partIds(), QStringList({ "P1" }));
    EXPECT_EQ(import(other), ScoreFileError::NoError);
    EXPECT_EQ(partIds(), QStringList({ "P1", "P2" }));

    // other files, and a file gone, are left alone
    readMusicXmlAhead(path("missing.xml"));
    readMusicXmlAhead(path("score.mxl"));
    EXPECT_EQ(import(other), ScoreFileError::NoError);
    EXPECT_EQ(partIds(), QStringList({ "P1", "P2" }));
}

TEST_F(MxmlImport, MissingAndUnreadableFiles)
{
    // a folder exists but cannot be opened as a file
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.xml"));
    // The plain and the compressed reader each get a folder, as their messages differ.
    ASSERT_TRUE(QDir(dir.path()).mkdir("folder.mxl"));
    const struct {
        const char* name;
        ScoreFileError result;
        // An empty string means that no message is left: a missing file is told by its result
        // alone.
        QString error;
    } cases[] = {
        { "missing.xml", ScoreFileError::NotFound, "" },
        { "missing.mxl", ScoreFileError::NotFound, "" },
        { "folder.xml", ScoreFileError::OpenError, "Could not open MusicXML file\n%1" },
        { "folder.mxl", ScoreFileError::OpenError, "Could not open compressed MusicXML file\n%1" },
    };
    for (const auto& c : cases) {
        Canzo::lastError.clear();
        const QString file = path(c.name);
        EXPECT_EQ(import(file), c.result) << c.name;
        EXPECT_EQ(Canzo::lastError, c.error.isEmpty() ? QString() : c.error.arg(file)) << c.name;
        EXPECT_EQ(ScoreLoad::_loading, 0) << c.name;
    }
    EXPECT_EQ(int(ScoreFileError::NotFound), 2);
    EXPECT_EQ(int(ScoreFileError::OpenError), 3);

    // the device form opens the device itself
    QFile folder(path("folder.xml"));
    // The tests below call importMusicXml directly, which fills the score it is given. The same
    // score serves the folder and then the buffer, so a device that cannot be opened must leave it
    // usable.
    score.reset(new MasterScore);
    // The message names the third argument and not the path of the device.
    EXPECT_EQ(importMusicXml(score.get(), &folder, "named"), ScoreFileError::OpenError);
    EXPECT_EQ(Canzo::lastError, "Could not open MusicXML file\nnamed");
    QByteArray data(validDoc);
    // The buffer is handed over unopened, as the import opens it. It works on data itself, which
    // must outlive it and is a copy because the shared document is const.
    QBuffer buffer(&data);
    EXPECT_EQ(importMusicXml(score.get(), &buffer, "buffer"), ScoreFileError::NoError);
    EXPECT_EQ(partIds(), QStringList({ "P1" }));
    EXPECT_EQ(ScoreLoad::_loading, 0);
}

TEST_F(MxmlImport, CompressedContainers)
{
    const QByteArray docA = partwiseDocument(scorePart("A"));
    const QByteArray docB = partwiseDocument(scorePart("B"));
    // a document outside the container that must never be read
    QDir outer(dir.path());
    ASSERT_TRUE(outer.mkdir("in"));
    // This is a complete score one folder above the containers, so "../x.xml" would lead to a real
    // file on disk. A reader that looked outside the archive would succeed with part B, and the
    // case would fail.
    write("x.xml", docB);
    const struct {
        const char* name;
        QList<QPair<QString, QByteArray>> entries;
        ScoreFileError result;
        QStringList parts;
        QString error;
    } cases[] = {
        { "two root files", { { "META-INF/container.xml", containerXml({ "a.xml", "b.xml" }) }, { "a.xml", docA }, { "b.xml", docB } },
          ScoreFileError::NoError, { "A" }, "" },
        { "empty path first", { { "META-INF/container.xml", containerXml({ "", "b.xml" }) }, { "a.xml", docA }, { "b.xml", docB } },
          ScoreFileError::NoError, { "B" }, "" },
        { "in a folder", { { "META-INF/container.xml", containerXml({ "music/a.xml" }) }, { "music/a.xml", docA } },
          ScoreFileError::NoError, { "A" }, "" },
        { "no container", { { "a.xml", docA } }, ScoreFileError::BadFormat, {},
          "The compressed MusicXML file has no \"META-INF/container.xml\"." },
        { "empty container", { { "META-INF/container.xml", "" }, { "a.xml", docA } }, ScoreFileError::BadFormat, {},
          "The entry \"META-INF/container.xml\" of the compressed MusicXML file is empty." },
        { "broken container", { { "META-INF/container.xml", "<container>\n<rootfiles>" } }, ScoreFileError::BadFormat, {},
          "Error reading container.xml at line 2 column 11: Premature end of document." },
        { "none named", { { "META-INF/container.xml", containerXml({}) }, { "a.xml", docA } }, ScoreFileError::BadFormat, {},
          "Can't find rootfile\n%1" },
        { "other tags", { { "META-INF/container.xml", "<container><files><rootfile full-path=\"a.xml\"/></files></container>" },
                          { "a.xml", docA } }, ScoreFileError::BadFormat, {}, "Can't find rootfile\n%1" },
        { "absent root file", { { "META-INF/container.xml", containerXml({ "b.xml" }) }, { "a.xml", docA } },
          ScoreFileError::BadFormat, {}, "The compressed MusicXML file has no document \"b.xml\"" },
        { "outside the zip", { { "META-INF/container.xml", containerXml({ "../x.xml" }) } }, ScoreFileError::BadFormat, {},
          "The compressed MusicXML file has no document \"../x.xml\"" },
        { "absolute path", { { "META-INF/container.xml", containerXml({ path("x.xml") }) } }, ScoreFileError::BadFormat, {},
          QString("The compressed MusicXML file has no document \"%1\"").arg(path("x.xml")) },
    };
    for (const auto& c : cases) {
        const QString file = dir.filePath(QString("in/%1.mxl").arg(c.name));
        ASSERT_TRUE(CvTest::pythonZip(file, c.entries)) << c.name;
        Canzo::lastError.clear();
        EXPECT_EQ(import(file), c.result) << c.name;
        EXPECT_EQ(partIds(), c.parts) << c.name;
        if (c.result != ScoreFileError::NoError) {
            // Messages with a placeholder take the name of the archive; the one about the absolute
            // path was filled in by the table.
            EXPECT_EQ(Canzo::lastError, c.error.contains("%1") ? c.error.arg(file) : c.error) << c.name;
        }
    }
    // nothing was written beside the containers
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({ "x.xml" }));
}

TEST_F(MxmlImport, CompressedDocumentIsBounded)
{
    // a few megabytes that inflate past the bound
    QByteArray block(1 << 20, ' ');
    // A line break and a changing letter every 200 bytes keep the text from being one endless
    // line, while it still compresses very well. The last step starts at 1048400, so i + 1 stays
    // inside the block.
    for (int i = 0; i < block.size(); i += 200) {
        block[i] = '\n';
        block[i + 1] = char('a' + (i / 200) % 26);
    }
    // One megabyte more than the bound: 512 MB gives 513 blocks of 1 MB.
    const int megabytes = int(CvZipReader::scoreMaxEntrySize >> 20) + 1;
    // The large entry is described by a block and a count, so this test does not build the whole
    // text itself.
    const QString file = write("big.mxl", CvTest::zipArchive({ { "META-INF/container.xml", containerXml({ "big.xml" }), 0, {} },
                                                                { "big.xml", {}, megabytes, block } }));
    ASSERT_LT(QFileInfo(file).size(), 16 << 20);
    EXPECT_EQ(import(file), ScoreFileError::BadFormat);
    EXPECT_EQ(Canzo::lastError, "The entry \"big.xml\" of the compressed MusicXML file inflates to more than 512 MB.");
    EXPECT_TRUE(score->parts().isEmpty());
}

class MxmlQuartet : public CvTest::MxmlExportFixture
{
};

TEST_F(MxmlQuartet, SavedCompressedFileReadsBack)
{
    QString parts;
    QStringList staves;
    // The four parts share the name Strings, so their order and ids have to tell them apart. Each
    // gets one staff with a measure rest.
    for (int i = 1; i <= 4; ++i) {
        parts += QString("<Part><Staff id=\"%1\"/><trackName>Strings</trackName>"
                         "<Instrument><longName>Strings</longName></Instrument></Part>").arg(i);
        staves.append("<Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>");
    }
    ASSERT_TRUE(load(CvTest::mxmlPartsDocument(parts, staves)));
    QTemporaryDir dir;
    const QString file = dir.filePath("Quartet.mxl");
    ASSERT_TRUE(saveMxl(score.get(), file));
    // Put back before the first ASSERT that follows the import, which could return early and leave
    // the global flag changed.
    const bool noGui = Canzo::noGui;
    Canzo::noGui = false;
    CvTest::ModalScript script;
    auto read = std::make_unique<MasterScore>();
    EXPECT_EQ(importCompressedMusicXml(read.get(), file), ScoreFileError::NoError);
    Canzo::noGui = noGui;
    EXPECT_EQ(script.unexpected(), 0);
    ASSERT_EQ(read->parts().size(), 4);
    EXPECT_EQ(read->parts().at(3)->id(), "P4");
    EXPECT_EQ(read->nstaves(), 4);
}

// Nothing a document names is loaded: not a schema, not a DTD, not an
// entity, from the network or from a file.
TEST_F(MxmlImport, DocumentsLoadNothingTheyName)
{
    QTcpServer server;
    ASSERT_TRUE(server.listen(QHostAddress::LocalHost));
    // The DTD, the remote entity and both schema hints point to this local server, so fetching one
    // of them would appear there as a connection.
    const QString base = QString("http://127.0.0.1:%1/").arg(server.serverPort());
    const QString secretFile = write("secret.txt", "SECRET-4711");
    const QString prolog = QString("<!DOCTYPE score-partwise PUBLIC \"-//Recordare//DTD MusicXML 3.1 Partwise//EN\" \"%1partwise.dtd\" [\n"
                                   "<!ENTITY secret SYSTEM \"%2\">\n<!ENTITY remote SYSTEM \"%1remote.txt\">\n]>\n")
                           .arg(base, QUrl::fromLocalFile(secretFile).toString());
    // The entities are used in the title, where expanded text would show up in the movementTitle
    // tag.
    QByteArray doc = partwiseDocument(scorePart("P1"), "<movement-title>t&secret;&remote;</movement-title>\n", {}, prolog);
    // The replacement needs the exact start tag that partwiseDocument writes. With another version
    // or spacing nothing would be replaced and the schema hints would be absent.
    doc.replace("<score-partwise version=\"3.1\">",
                QString("<score-partwise version=\"3.1\" xmlns:xsi=\"http://www.w3.org/2001/XMLSchema-instance\" "
                        "xsi:noNamespaceSchemaLocation=\"%1a.xsd\" xsi:schemaLocation=\"urn:x %1b.xsd\">").arg(base).toUtf8());
    // Here the entity is the path of a root file. If its text were taken, it could surface in the
    // message about a document the archive lacks. The second root file is an ordinary one.
    const QByteArray container = "<?xml version=\"1.0\"?>\n<!DOCTYPE container [<!ENTITY secret SYSTEM \""
                                 + QUrl::fromLocalFile(secretFile).toString().toUtf8() + "\">]>\n"
                                 "<container><rootfiles><rootfile full-path=\"&secret;\"/><rootfile full-path=\"s.xml\"/>"
                                 "</rootfiles></container>";
    ASSERT_TRUE(CvTest::pythonZip(path("s.mxl"), { { "META-INF/container.xml", containerXml({ "s.xml" }) }, { "s.xml", doc } }));
    ASSERT_TRUE(CvTest::pythonZip(path("c.mxl"), { { "META-INF/container.xml", container }, { "s.xml", doc } }));
    const QString files[] = { write("s.xml", doc), path("s.mxl"), path("c.mxl") };
    for (const QString& file : files) {
        for (bool gui : { false, true }) {
            Canzo::noGui = !gui;
            // The answer is yes, so that schema errors do not end the import at the question and
            // the reader goes on to meet the entities.
            CvTest::ReaderQuestions window(true);
            CvTest::ModalScript script;
            import(file);
            // Gathers the places where text from the file could surface. The result of the import
            // itself is left open.
            const QString seenText = score->metaTag("movementTitle") + Canzo::lastError + window.text + window.details;
            EXPECT_FALSE(seenText.contains("SECRET")) << qPrintable(file) << qPrintable(seenText);
            EXPECT_EQ(script.unexpected(), 0);
        }
    }
    QCoreApplication::processEvents();
    EXPECT_FALSE(server.hasPendingConnections());
    // Gives a late connection another 100 ms; false means that none came.
    EXPECT_FALSE(server.waitForNewConnection(100));
}

// Entities nested ten deep would make gigabytes; the readers stop early.
TEST_F(MxmlImport, NestedEntitiesFailInBoundedMemory)
{
    // e0 has 100 characters, and each entity from e1 to e9 repeats the one before it ten times. So
    // e9 would be 100 * 10^9 = 10^11 characters, from a prolog of less than a kilobyte.
    QString prolog = "<!DOCTYPE x [\n<!ENTITY e0 \"" + QString(100, 'x') + "\">\n";
    for (int i = 1; i <= 9; ++i) {
        prolog += QString("<!ENTITY e%1 \"%2\">\n").arg(i).arg(QString("&e%1;").arg(i - 1).repeated(10));
    }
    prolog += "]>\n";
    const QByteArray doc = partwiseDocument(scorePart("P1"), "<movement-title>&e9;</movement-title>\n", {}, prolog);
    // The container uses e9 as a path while the score beside it is valid, so the refusal of this
    // archive has to come from reading the container.
    const QByteArray container = "<?xml version=\"1.0\"?>\n" + prolog.toUtf8()
                                 + "<container><rootfiles><rootfile full-path=\"&e9;\"/></rootfiles></container>";
    ASSERT_TRUE(CvTest::pythonZip(path("s.mxl"), { { "META-INF/container.xml", containerXml({ "s.xml" }) }, { "s.xml", doc } }));
    ASSERT_TRUE(CvTest::pythonZip(path("c.mxl"), { { "META-INF/container.xml", container }, { "s.xml", validDoc } }));
    const QString files[] = { write("s.xml", doc), path("s.mxl"), path("c.mxl") };
    // ru_maxrss is the peak of the whole process and never falls, so the difference is what the
    // three imports together added to it. The limit is 200 MB.
    rusage before {};
    getrusage(RUSAGE_SELF, &before);
    for (const QString& file : files) {
        EXPECT_EQ(import(file), ScoreFileError::BadFormat) << qPrintable(file);
        EXPECT_FALSE(Canzo::lastError.isEmpty()) << qPrintable(file);
    }
    rusage after {};
    getrusage(RUSAGE_SELF, &after);
    // in KB
    EXPECT_LT(after.ru_maxrss - before.ru_maxrss, 200 * 1024);
}

// The schemas come from the build's resources, never from the repository.
TEST(MxmlSchemaResources, NoSchemaIsCommitted)
{
    const QString root = QDir(CvTest::dataPath("../../..")).absolutePath();
    QProcess git;
    // ls-files names tracked files, so schemas that a build leaves untracked in the work tree do
    // not count.
    git.start("git", { "-C", root, "ls-files", "*.xsd", "**/*.xsd" });
    // This covers a missing git, a run of more than 30 seconds and sources outside a repository.
    // The resource checks below are skipped with it.
    if (!git.waitForFinished(30000) || git.exitCode() != 0) {
        GTEST_SKIP() << "not a git checkout";
    }
    EXPECT_EQ(git.readAllStandardOutput(), QByteArray());
    QFile schema(":/schema/musicxml.xsd");
    ASSERT_TRUE(schema.open(QIODevice::ReadOnly));
    // The schema names its import by a web location. The files checked next are the copies that
    // the resources hold.
    EXPECT_TRUE(schema.readAll().contains("schemaLocation=\"http://www.musicxml.org/xsd/xml.xsd\""));
    for (const char* imported : { ":/schema/xml.xsd", ":/schema/xlink.xsd" }) {
        EXPECT_TRUE(QFile::exists(imported)) << imported;
    }
}

}  // namespace tst_mxmlimport
