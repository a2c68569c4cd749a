// Loading score files: containers found by their content, their root file,
// pictures and audio; documents cut off, with a bad division, deeply nested
// or with unknown root children.

#include <gtest/gtest.h>

#include <QBuffer>
#include <QFile>
#include <QTemporaryDir>

#include "playback/audio.h"
#include "core/canzo.h"
#include "core/cvversion.h"
#include "model/excerpt.h"
#include "file/cvzipwriter.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "libcanzo/documentloadfixture.h"
#include "libcanzo/testelement.h"
#include "libcanzo/ziparchive.h"
#include "model/measure.h"
#include "prefs/preferences.h"
#include "model/revision.h"
#include "model/revisions.h"
#include "model/scoreload.h"
#include "testutil.h"

namespace tst_scoreload {

using namespace Cv;

// Whole score files are loaded from documents and containers built in memory, and the result code,
// the error text and the loaded score are compared. doc() wraps a body in the root element,
// container() packs such documents with other entries, and ContainerLoad writes the bytes to a
// temporary file for loadCvc, while DocumentChecks hands a bare document to load(). Each load
// needs a new MasterScore. Canzo::lastError, the image store, the default style and the
// preferences are global, so what one test leaves there can reach the next.
QByteArray doc(const QByteArray& body)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">" + body + "</cantoVia>\n";
}

// The smallest movement used here: a part declares staff 1 and the second "Staff" element holds
// its one measure. Many tests recognise this document by nmeasures() being 1.
const QByteArray oneMeasure = "<Score><Division>480</Division><Part><Staff id=\"1\"/></Part>"
                              "<Staff id=\"1\"><Measure><voice><Rest><durationType>measure</durationType>"
                              "<duration>4/4</duration></Rest></voice></Measure></Staff></Score>";

// A container of the given entries (name, data), in order.
QByteArray container(const QList<QPair<QString, QByteArray>>& entries)
{
    QByteArray data;
    QBuffer out(&data);
    CvZipWriter w(&out);
    for (const auto& e : entries) {
        w.addFile(e.first, e.second);
    }
    // The archive is complete only after close(), so data must not be returned earlier.
    w.close();
    return data;
}

QByteArray description(const QByteArray& inner)
{
    // The inner text lands inside "rootfiles", so "file" elements stand beside the "rootfile"
    // ones.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<container><rootfiles>" + inner + "</rootfiles></container>";
}

class ContainerLoad : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        // A fatal failure in SetUp keeps the test body from running without a directory.
        ASSERT_TRUE(dir.isValid());
    }

    // Writes data to a file called name and loads it.
    ScoreFileError loadFile(const QString& name, const QByteArray& data)
    {
        QFile f(dir.filePath(name));
        // EXPECT is used because ASSERT cannot return from a function with a result.
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(data);
        // Closing flushes the data, so the load sees the whole file.
        f.close();
        // Tests call this in loops: a new score keeps earlier content out, and the cleared text
        // makes sure that a message seen afterwards belongs to this load.
        score.reset(new MasterScore);
        Canzo::lastError.clear();
        return score->loadCvc(dir.filePath(name), false);
    }

    QTemporaryDir dir;
};

// The kind goes by the first bytes, whatever the name says.
TEST_F(ContainerLoad, KindByContent)
{
    // One archive is loaded under four names, among them "x.cvcx", the name of a plain document.
    // The loop further down does the reverse with a plain document called "plain.cvcz".
    const QByteArray zip = container({ { "META-INF/container.xml", description("<rootfile full-path=\"x.cvcx\"/>") },
                                       { "x.cvcx", doc(oneMeasure) } });
    for (const char* name : { "x.cvcz", "x.CVCZ", "x.cvcz,", "x.cvcx" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadFile(name, zip), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        EXPECT_EQ(score->nmeasures(), 1);
        // The counter has to be back at 0 once a load has ended, and the test of oversized entries
        // asks the same of refused files.
        EXPECT_EQ(ScoreLoad::_loading, 0);
    }
    for (const char* name : { "plain.cvcz", "plain.cvcx" }) {
        SCOPED_TRACE(name);
        EXPECT_EQ(loadFile(name, doc(oneMeasure)), ScoreFileError::NoError);
        EXPECT_EQ(score->nmeasures(), 1);
    }
}

TEST_F(ContainerLoad, RootFile)
{
    struct Case {
        const char* what;
        QByteArray zip;
        ScoreFileError result;
    };
    // In "first of two" the archive stores b.cvcx first, but the description lists a.cvcx first
    // and that one must win. Only a.cvcx has a measure, so the count below reveals a wrong choice.
    // In "missing root entry" notes.txt comes before y.cvcx and must be passed over, as it is no
    // document.
    const Case cases[] = {
        { "no description", container({ { "x.cvcx", doc(oneMeasure) } }), ScoreFileError::NoRootFile },
        { "no rootfile", container({ { "META-INF/container.xml", description("<file>Pictures/a.png</file>") },
                                     { "x.cvcx", doc(oneMeasure) } }), ScoreFileError::NoRootFile },
        { "first of two", container({ { "META-INF/container.xml",
                                        description("<rootfile full-path=\"a.cvcx\"/><rootfile full-path=\"b.cvcx\"/>") },
                                      { "b.cvcx", doc("<Score/>") }, { "a.cvcx", doc(oneMeasure) } }),
          ScoreFileError::NoError },
        // a root file that is missing: the first document entry instead
        { "missing root entry", container({ { "META-INF/container.xml", description("<rootfile full-path=\"gone.cvcx\"/>") },
                                            { "notes.txt", "x" }, { "y.cvcx", doc(oneMeasure) } }),
          ScoreFileError::NoError },
        { "nothing to read", container({ { "META-INF/container.xml", description("<rootfile full-path=\"gone.cvcx\"/>") } }),
          ScoreFileError::Corrupted },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(loadFile("x.cvcz", c.zip), c.result);
        if (c.result == ScoreFileError::NoError) {
            EXPECT_EQ(score->nmeasures(), 1);
        } else {
            EXPECT_FALSE(Canzo::lastError.isEmpty());
        }
    }
    // The number itself is pinned, so adding an enumerator ahead of this one fails here.
    EXPECT_EQ(int(ScoreFileError::NoRootFile), 6);
}

// Pictures enter the store before the document is read, so that picture
// elements find them; the files listed after a second root file count too.
TEST_F(ContainerLoad, PicturesAndAudio)
{
    // These bytes are no real image. The test needs only the same bytes back from the store.
    const QByteArray png = "bytes of a picture to load";
    const QByteArray audio = "OggS and more";
    const QByteArray body = "<Score><playMode>1</playMode><Audio><path>/music/take.ogg</path></Audio>"
                            "<Division>480</Division><Part><Staff id=\"1\"/></Part>"
                            "<Staff id=\"1\"><Measure><voice><Image><path>Pictures/pic.png</path></Image>"
                            "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice>"
                            "</Measure></Staff></Score>";
    // The picture is stored behind the document in the archive and listed behind the second root
    // file, so neither order may decide whether it is found.
    const QByteArray zip = container({ { "META-INF/container.xml",
                                         description("<rootfile full-path=\"x.cvcx\"/><rootfile full-path=\"y\"/>"
                                                     "<file>Pictures/pic.png</file>") },
                                       { "x.cvcx", doc(body) }, { "Pictures/pic.png", png }, { "audio.ogg", audio } });
    ASSERT_EQ(loadFile("x.cvcz", zip), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    ImageStoreItem* item = imageStore.getImage("Pictures/pic.png");
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->buffer(), png);
    // Being used by this score shows that the "Image" element found the stored item while the
    // document was read.
    EXPECT_TRUE(item->isUsed(score.get()));
    ASSERT_NE(score->audio(), nullptr);
    // The path comes from the document, the bytes from the entry "audio.ogg", although the two
    // names differ.
    EXPECT_EQ(score->audio()->path(), "/music/take.ogg");
    EXPECT_EQ(score->audio()->data(), audio);
    EXPECT_EQ(score->playMode(), 1);
}

// An entry too large for any score refuses the whole file with a bad
// format naming it, wherever it stands in the container; a real picture of
// some megabytes still loads.
TEST_F(ContainerLoad, OversizedEntriesRefuseTheFile)
{
    using CvTest::ZipEntry;
    const QByteArray body = "<Score><Audio><path>take.ogg</path></Audio><Division>480</Division>"
                            "<Part><Staff id=\"1\"/></Part><Staff id=\"1\"><Measure><voice>"
                            "<Image><path>Pictures/pic.png</path></Image><Rest><durationType>measure</durationType>"
                            "<duration>4/4</duration></Rest></voice></Measure></Staff></Score>";
    // The third member of an entry counts megabytes of filling and the fourth is the megabyte
    // repeated, with zeros where it is empty. 0 means that the entry is just its data.
    const ZipEntry root { "META-INF/container.xml",
                          description("<rootfile full-path=\"x.cvcx\"/><file>Pictures/pic.png</file>"), 0, {} };
    const ZipEntry document { "x.cvcx", doc(body), 0, {} };
    QByteArray picture(1 << 20, '\0');
    // One byte in every 1024 gets a changing value, so this block compresses less well than plain
    // zeros. That keeps the accepted picture under the limit of 1000 times, and lets 600 copies in
    // the audio case fail on the 512 MB limit instead.
    for (int i = 0; i < picture.size(); i += 1024) {
        picture[i] = char(i / 1024);
    }
    const ZipEntry pic { "Pictures/pic.png", {}, 3, picture };
    const ZipEntry audio { "audio.ogg", "OggS", 0, {} };
    const struct {
        const char* what;
        QList<ZipEntry> entries;
        const char* message;   // none: the score loads
    } cases[] = {
        { "a picture of 3 MB", { root, document, pic, audio }, nullptr },
        { "the document: 1 GB of zeros", { root, { "x.cvcx", {}, 1024, {} }, pic, audio },
          "The entry \"x.cvcx\" of the compressed score file inflates to more than 512 MB." },
        { "the description", { { "META-INF/container.xml", {}, 129, {} }, document, pic, audio },
          "The score document \"META-INF/container.xml\" of the compressed score file inflates to more than 128 MB." },
        { "a picture of 8 MB of zeros", { root, document, { "Pictures/pic.png", {}, 8, {} }, audio },
          "The entry \"Pictures/pic.png\" of the compressed score file is compressed more than 1000 times." },
        { "the audio", { root, document, pic, { "audio.ogg", {}, 600, picture } },
          "The entry \"audio.ogg\" of the compressed score file inflates to more than 512 MB." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CvTest::MessageCatcher warnings(QtWarningMsg);
        const ScoreFileError rv = loadFile("x.cvcz", CvTest::zipArchive(c.entries));
        if (!c.message) {
            ASSERT_EQ(rv, ScoreFileError::NoError) << qPrintable(Canzo::lastError);
            EXPECT_EQ(score->nmeasures(), 1);
            ImageStoreItem* item = imageStore.getImage("Pictures/pic.png");
            ASSERT_NE(item, nullptr);
            // Three copies of the 1 MB block.
            EXPECT_EQ(item->buffer().size(), 3 << 20);
            EXPECT_EQ(score->audio()->data(), "OggS");
        } else {
            EXPECT_EQ(rv, ScoreFileError::BadFormat);
            EXPECT_EQ(Canzo::lastError, c.message);
        }
        EXPECT_EQ(ScoreLoad::_loading, 0);
    }
}

class DocumentChecks : public CvTest::DocumentLoadFixture
{
};

TEST_F(DocumentChecks, DivisionMustBePositive)
{
    // the text as written: numbers past int do not read as 0
    for (const char* division : { "0", "-1", "2147483648", "4294967776", "480x" }) {
        // 2147483648 is one more than the largest 32-bit int. 4294967776 is 2^32 + 480, which
        // would pass as a valid 480 if the upper bits were dropped.
        SCOPED_TRACE(division);
        score.reset(new MasterScore);
        const QByteArray body = QByteArray("<Score>\n<Division>") + division + "</Division><Part><Staff id=\"1\"/></Part>"
                                "<Staff id=\"1\"><Measure><voice><tick>960</tick></voice></Measure></Staff></Score>";
        EXPECT_EQ(load(doc(body)), ScoreFileError::CriticallyCorrupted);
        EXPECT_EQ(Canzo::lastError, QString("CVCX error at line 3: invalid division: %1").arg(division));
    }
}

TEST_F(DocumentChecks, CutOffDocumentsAreBadFormat)
{
    // indexOf finds the first "</Score>", and 8 is the length of that tag, so the first cut falls
    // right behind a complete movement. Even then the load must fail, as the root is still open.
    const QByteArray whole = doc(oneMeasure + oneMeasure + "<Revision><id>1</id><diff>d</diff></Revision>");
    const struct {
        const char* what;
        int at;
    } cases[] = {
        { "after the first movement", whole.indexOf("</Score>") + 8 },
        { "inside a revision", whole.indexOf("<diff>") },
        { "before the root ends", whole.indexOf("</cantoVia>") },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Called by hand to end the previous load before the score is replaced. The framework
        // calls it once more after the test, so TearDown has to bear being run repeatedly.
        TearDown();
        score.reset(new MasterScore);
        EXPECT_EQ(load(whole.left(c.at)), ScoreFileError::BadFormat);
        EXPECT_TRUE(Canzo::lastError.startsWith("XML read error at line")) << qPrintable(Canzo::lastError);
    }
    TearDown();
    score.reset(new MasterScore);
    // The uncut document loads, so the failures above come from the cuts alone.
    EXPECT_EQ(load(whole), ScoreFileError::NoError);
}

// Part scores hold no part scores: deeper "Score" elements are skipped
// whole, however deep they go.
TEST_F(DocumentChecks, DeeplyNestedScoresLoad)
{
    // Skipping with one call per level could exhaust the stack at this depth.
    const int depth = 100000;
    QByteArray body = "<Score><Division>480</Division>";
    // An opening and a closing tag take 7 + 8 = 15 bytes a level, so 16 leaves room and the
    // appending does not reallocate.
    body.reserve(depth * 16 + 200);
    for (int i = 0; i < depth; ++i) {
        body += "<Score>";
    }
    for (int i = 0; i < depth; ++i) {
        body += "</Score>";
    }
    body += "</Score>";
    EXPECT_EQ(load(doc(body)), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    // The outermost "Score" is the movement and the first one inside it becomes the only part
    // score; the 99999 deeper ones leave nothing behind.
    ASSERT_EQ(score->excerpts().size(), 1);
    EXPECT_NE(score->excerpts()[0]->partScore(), nullptr);
}

TEST_F(DocumentChecks, UnknownRootChildIsSkippedWhole)
{
    // "Extra" holds elements that mean something directly under the root. Were its children read,
    // "hidden" could turn up among the revisions or the inner "Score" as a second movement, which
    // the checks on the trunk and next() would show.
    const QByteArray body = "<Extra><Revision><id>hidden</id></Revision><Score/></Extra>" + oneMeasure
                            + "<Revision><id>kept</id></Revision>";
    EXPECT_EQ(load(doc(body)), ScoreFileError::NoError);
    ASSERT_NE(score->revisions()->trunk(), nullptr);
    EXPECT_EQ(score->revisions()->trunk()->id(), "kept");
    EXPECT_EQ(score->next(), nullptr);
    EXPECT_EQ(score->nmeasures(), 1);
}

// A score made new (from a template) starts from the user's default style
// when there is a default style file; an opened one from its version's.
TEST_F(DocumentChecks, NewScoresStartFromTheDefaultStyle)
{
    // The default style is global, so the old value is put back on the last line. The checks
    // between are EXPECTs, since an ASSERT that failed there would skip the restoring.
    const QVariant old = Canzo::_defaultStyle.value(Sid::spatium);
    Canzo::_defaultStyle.set(Sid::spatium, 31.5);
    preferences.setTemporaryPreference("score/style/defaultStyleFile", "/styles/mine.cvs");
    score->setCreated(true);
    EXPECT_EQ(load(doc(oneMeasure)), ScoreFileError::NoError);
    EXPECT_DOUBLE_EQ(score->spatium(), 31.5);

    // The same document and preference, but not marked as created, so 31.5 must not appear.
    score.reset(new MasterScore);
    EXPECT_EQ(load(doc(oneMeasure)), ScoreFileError::NoError);
    EXPECT_NE(score->spatium(), 31.5);

    preferences.setTemporaryPreference("score/style/defaultStyleFile", QString());
    score.reset(new MasterScore);
    score->setCreated(true);
    EXPECT_EQ(load(doc(oneMeasure)), ScoreFileError::NoError);
    EXPECT_NE(score->spatium(), 31.5);
    Canzo::_defaultStyle.set(Sid::spatium, old);
}

// Program versions of files against the running program, number by number.
TEST(ProgramVersion, ComparedWithTheRunningOne)
{
    // Cases built from the running version hold for every release, and ".0" added to it must make
    // no difference. The fixed ones need a running version above 1.3 and below 10.0; 10.0 would
    // sort too low if compared as text.
    const QString running(CANTOVIA_VERSION);
    const struct {
        QString version;
        int sign;
    } cases[] = {
        { "1.3", -1 }, { running, 0 }, { running + ".0", 0 }, { "10.0", 1 }, { "", -1 }, { "beta", -1 },
    };
    for (const auto& c : cases) {
        const int r = MasterScore::parseVersion(c.version);
        // The result is reduced to -1, 0 or 1, because only the sign of parseVersion counts here
        // and not its size.
        EXPECT_EQ((r > 0) - (r < 0), c.sign) << qPrintable(c.version);
    }
}

}  // namespace tst_scoreload
