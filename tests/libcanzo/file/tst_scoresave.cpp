// Saving score files: the entries of the container, the thumbnail, the
// first save's backup, permissions, locked files, and failures at every
// file-system step that leave the old file as it was.

#include <functional>

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QMap>
#include <QPainter>
#include <QProcess>
#include <QTemporaryDir>

#include "playback/audio.h"
#include "core/canzo.h"
#include "model/excerpt.h"
#include "file/cvzipreader.h"
#include "file/imagestore.h"
#include "file/imagestoreitem.h"
#include "file/safefilewriter.h"
#include "file/xmltextcheck.h"
#include "marks/image.h"
#include "libcanzo/scorefixture.h"
#include "model/page.h"
#include "prefs/preferences.h"
#include "model/system.h"
#include "undo/undo.h"

namespace tst_scoresave {

using namespace Cv;

// The smallest score the tests start from: one part, one staff and a measure with a full-measure
// rest. SetUp loads it from memory, so no score file exists in the temporary folder until a test
// saves one. The tests then save it as plain document, container, copy or stream, and look at the
// bytes left on disk, at Canzo::lastError and at what a second MasterScore reads back.
const QByteArray oneMeasure = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\"><Score>"
                              "<Division>480</Division><Part><Staff id=\"1\"/></Part><Staff id=\"1\"><Measure><voice>"
                              "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice>"
                              "</Measure></Staff></Score></cantoVia>\n";

QByteArray fileBytes(const QString& path)
{
    QFile f(path);
    // A missing file gives a marker instead of empty bytes, so it can't pass for an empty file,
    // and a failed comparison shows the cause.
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<unreadable>");
}

void writeBytes(const QString& path, const QByteArray& data)
{
    QFile f(path);
    // A failed assertion leaves just this helper; the calling test goes on and fails at its own
    // checks.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(data);
}

int modeOf(const QString& path)
{
    struct stat st;
    // The mask keeps the permission bits and drops the file type, so a regular file of mode
    // 0100644 gives 0644. If stat fails, -1 can't equal any mode.
    return ::stat(QFile::encodeName(path).constData(), &st) == 0 ? int(st.st_mode & 07777) : -1;
}

// The entry names of a zip file in their order, as Python lists them.
QStringList pythonEntryNames(const QString& path)
{
    QProcess p;
    // Python's zipfile serves as a second opinion, independent of the program's own reader.
    // testzip checks the checksums of the entries; a bad one trips the assert and shows as a
    // nonzero exit code. JSON keeps names with blanks or quotes intact.
    p.start("/usr/bin/python3", { "-c", "import json,sys,zipfile\n"
                                        "z = zipfile.ZipFile(sys.argv[1])\n"
                                        "assert z.testzip() is None\n"
                                        "print(json.dumps(z.namelist()))", path });
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    QStringList names;
    for (const QJsonValue& v : QJsonDocument::fromJson(p.readAllStandardOutput()).array()) {
        names.append(v.toString());
    }
    return names;
}

// An element that paints its box black.
class Block : public CvTest::TestElement
{
public:
    using TestElement::TestElement;
    void draw(QPainter* p) const override { p->fillRect(bbox(), Qt::black); }
};

// Gives the tests a loaded score and a folder of their own, and takes down what they put into
// global state. Some tests call TearDown and SetUp themselves to start over with a new score, so
// both must bear being run more than once.
class SaveTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        ASSERT_TRUE(dir.isValid());
        // The image store is shared by all scores, so pictures that no score uses any more are
        // dropped before the test adds its own.
        imageStore.clearUnused();
        QByteArray d(oneMeasure);
        // The buffer works on the array itself and does not copy it, so d has to outlive b.
        QBuffer b(&d);
        b.open(QIODevice::ReadOnly);
        ASSERT_EQ(score->loadCvc("loaded.cvcx", &b, false), ScoreFileError::NoError);
    }
    void TearDown() override
    {
        for (System* s : score->systems()) {
            // Systems hang on a page but are also in the score's own list. They are detached
            // first, as their parent pointers would otherwise lead to deleted pages.
            s->setParent(nullptr);
        }
        qDeleteAll(score->pages());
        // qDeleteAll frees the pages but leaves the pointers in the list. Without clearing it, a
        // second TearDown would delete them again.
        score->pages().clear();
        // The steps are a global pointer, often to an object on a test's stack. A test that stops
        // at a fatal assertion may not have reset it.
        SafeFileWriter::setSteps(nullptr);
    }

    QString path(const QString& name) const { return dir.filePath(name); }

    // A page of width w and height h whose one system holds the first
    // measure with a black block at (100, 50), 200 × 100 in size.
    void addPage(double w, double h)
    {
        // the page a layout pass makes has the same size
        score->style().set(Sid::pageWidth, w / DPI);
        // The style holds inches while the page box is in dots, hence the division by DPI. A
        // layout pass makes its pages from the style, so the two must agree.
        score->style().set(Sid::pageHeight, h / DPI);
        page = new Page(score.get());
        page->bbox() = QRectF(0, 0, w, h);
        score->pages().append(page);
        System* s = new System(score.get());
        score->systems().append(s);
        // The system goes into the score's list and the page's list and gets the page as parent.
        // These are the links that a layout would make, set by hand here.
        page->systems().append(s);
        s->setParent(page);
        s->addStaves(1);
        s->staff(0)->setbbox(QRectF(0, 0, w, 40));
        Measure* m = score->firstMeasure();
        s->appendMeasure(m);
        m->setPos(0, 0);
        m->bbox() = QRectF(0, 0, w, h);
        Segment* seg = m->first();
        // Measure and segment both sit at 0, 0, so the block's own position is also its position
        // on the page until a layout moves them.
        seg->setPos(0, 0);
        block = new Block(score.get());
        block->setTrack(0);
        block->bbox() = QRectF(0, 0, 200, 100);
        block->setPos(100, 50);
        seg->add(block);
    }

    // The document the score writes now.
    QByteArray document(Score* s)
    {
        // Writes to memory, so two scores can be compared by their documents without regard to
        // file names or container.
        QBuffer b;
        b.open(QIODevice::WriteOnly);
        EXPECT_TRUE(s->saveFile(&b, false, false));
        return b.data();
    }

    QTemporaryDir dir;
    // Owned by the score's page list; a layout pass may replace it.
    Page* page = nullptr;
    // Kept so that a test can ask where the block ended up after a layout.
    Block* block = nullptr;
};

TEST_F(SaveTest, ContainerEntriesInOrder)
{
    // The page is needed for the thumbnail entry: a score without pages gets none.
    addPage(1000, 1400);
    // Not a real PNG. The bytes are stored and hashed as they are, and the suffix comes from the
    // path given to the store.
    const QByteArray png = "picture used by this score";
    ImageStoreItem* item = imageStore.add("/pics/used.png", png);
    Image* image = new Image(score.get());
    image->setStoreItem(item);
    image->setTrack(0);
    score->firstMeasure()->first()->add(image);
    // a picture of another score stays out
    MasterScore other;
    Image elsewhere(&other);
    // Both pictures are in the one global store, so the container must be filled by asking which
    // of them this score uses, not by writing the whole store.
    elsewhere.setStoreItem(imageStore.add("/pics/other.png", "picture of another score"));
    Audio* audio = new Audio;
    audio->setPath("/music/take.ogg");
    audio->setData("OggS audio bytes");
    score->setAudio(audio);

    score->setFileInfo(QFileInfo(path("song.cvcz")));
    ASSERT_TRUE(score->saveFile(false)) << qPrintable(Canzo::lastError);
    const QString pic = "Pictures/" + item->hashName();
    // The list is compared in order, not as a set. The document inside is named after the
    // container, with the suffix cvcx.
    EXPECT_EQ(pythonEntryNames(path("song.cvcz")),
              (QStringList { "META-INF/container.xml", "song.cvcx", pic, "Thumbnails/thumbnail.png", "audio.ogg" }));
    EXPECT_TRUE(QRegExp("Pictures/[0-9a-f]{32}\\.png").exactMatch(pic));

    {
        MasterScore back;
        ASSERT_EQ(back.loadCvc(path("song.cvcz"), false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        ASSERT_NE(back.audio(), nullptr);
        EXPECT_EQ(back.audio()->data(), "OggS audio bytes");
        EXPECT_EQ(back.audio()->path(), "/music/take.ogg");
        // The item is the one made before the save. Reading must tie the picture to this entry,
        // not just add another with the same content.
        EXPECT_TRUE(item->isUsed(&back));
    }
}

// Part scores and later movements are written into the same document, so
// their pictures go into the container too.
TEST_F(SaveTest, PicturesOfPartScoresAreKept)
{
    Score* part = new Score(score.get(), Canzo::_baseStyle);
    Excerpt* ex = new Excerpt(score.get());
    ex->setPartScore(part);
    score->addExcerpt(ex);
    ImageStoreItem* item = imageStore.add("/pics/part.png", "picture of the part score");
    Image image(part);
    // The image is in no segment; being made for the part score and tied to the store item is
    // enough for it to count as used.
    image.setStoreItem(item);
    QBuffer b;
    b.open(QIODevice::WriteOnly);
    ASSERT_TRUE(score->saveCompressedFile(&b, "x.cvcx", false, false));
    // Entry names stand uncompressed in a zip file, so the raw bytes can be searched without
    // opening the container.
    EXPECT_TRUE(b.data().contains(("Pictures/" + item->hashName()).toUtf8()));
}

TEST_F(SaveTest, Thumbnail)
{
    const struct {
        double w, h;
        int iw, ih;
    } cases[] = { { 1000, 3000, 85, 256 }, { 3000, 1000, 256, 85 } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.iw);
        // TearDown has to run while the old score still exists, as it walks that score's systems
        // and pages. Only then is the score replaced and loaded again.
        TearDown();
        score.reset(new MasterScore);
        SetUp();
        addPage(c.w, c.h);
        const QImage t = score->createThumbnail();
        // The longer side becomes 256 and the other follows: 1000 × 256 / 3000 = 85.3, cut to 85.
        EXPECT_EQ(t.width(), c.iw);
        EXPECT_EQ(t.height(), c.ih);
        EXPECT_EQ(t.dotsPerMeterX(), 14173);
        EXPECT_EQ(t.dotsPerMeterY(), 14173);
        const double scale = 256.0 / std::max(c.w, c.h);
        // the block is painted at its page position (the thumbnail lays the
        // score out), the rest is white
        const QPointF centre = block->pageBoundingRect().center() * scale;
        // The block's position is asked after the thumbnail is made, since the layout done for it
        // may have moved the block. Its centre must be black and the far corner untouched.
        EXPECT_EQ(t.pixel(int(centre.x()), int(centre.y())), qRgb(0, 0, 0));
        EXPECT_EQ(t.pixel(c.iw - 1, c.ih - 1), qRgb(255, 255, 255));
    }
    // the container's PNG keeps the resolution
    score->setFileInfo(QFileInfo(path("t.cvcz")));
    ASSERT_TRUE(score->saveFile(false));
    CvZipReader uz(path("t.cvcz"));
    const QImage png = QImage::fromData(uz.fileData("Thumbnails/thumbnail.png"), "PNG");
    EXPECT_EQ(png.size(), QSize(256, 85));
    EXPECT_EQ(png.dotsPerMeterX(), 14173);
    // without pages (a score never laid out) there is no thumbnail
    TearDown();
    score.reset(new MasterScore);
    SetUp();
    // Loading may itself have laid the score out, so its pages are removed by hand, with the
    // systems detached first as in TearDown.
    for (System* s : score->systems()) {
        s->setParent(nullptr);
    }
    qDeleteAll(score->pages());
    score->pages().clear();
    score->setFileInfo(QFileInfo(path("nopages.cvcz")));
    ASSERT_TRUE(score->saveFile(false));
    EXPECT_EQ(pythonEntryNames(path("nopages.cvcz")), (QStringList { "META-INF/container.xml", "nopages.cvcx" }));
}

// A container is written for every suffix but "cvcx"; loading goes by
// content, and what is loaded writes the same document.
TEST_F(SaveTest, KindBySuffixAndRoundTrip)
{
    // The reference for both loops: whatever name and kind the score is saved under, what is read
    // back must write these same bytes.
    const QByteArray before = document(score.get());
    const struct {
        const char* name;
        bool container;
    } cases[] = { { "a.cvcz", true }, { "b.CVCZ", true }, { "c.CVCX", false }, { "d.cvcx", false }, { "e", true } };
    // The case of the suffix doesn't count, and a name without suffix gives a container. In the
    // copies below such a name gives a plain document instead.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        score->setFileInfo(QFileInfo(path(c.name)));
        ASSERT_TRUE(score->saveFile(false)) << qPrintable(Canzo::lastError);
        const QByteArray written = fileBytes(path(c.name));
        // These four bytes open a zip file that has entries, so the kind is judged by content and
        // not by the name.
        EXPECT_EQ(written.startsWith("PK\x03\x04"), c.container);
        MasterScore back;
        ASSERT_EQ(back.loadCvc(path(c.name), false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        EXPECT_EQ(document(&back), before);
    }

    // a copy is a container only when named so; a name without suffix gets ".cvcx"
    const struct {
        const char* name;
        const char* written;
        bool container;
    } copies[] = { { "f.cvcz", "f.cvcz", true }, { "g.xml", "g.xml", false }, { "j.CVCZ", "j.CVCZ", true }, { "h.Cvcx", "h.Cvcx", false },
                   { "i", "i.cvcx", false } };
    for (const auto& c : copies) {
        SCOPED_TRACE(c.name);
        QFileInfo info(path(c.name));
        // The qualified call picks the save for copies from the base class. It may change info:
        // "i" comes back as "i.cvcx", so the caller learns the real name.
        ASSERT_TRUE(score->Score::saveFile(info)) << qPrintable(Canzo::lastError);
        EXPECT_EQ(info.filePath(), path(c.written));
        EXPECT_EQ(fileBytes(path(c.written)).startsWith("PK\x03\x04"), c.container);
        MasterScore back;
        ASSERT_EQ(back.loadCvc(path(c.written), false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        EXPECT_EQ(document(&back), before);
    }
}

TEST_F(SaveTest, FirstSaveKeepsABackup)
{
    // The slash at the end is deliberate: the folder and the file name are joined later, and the
    // path must not get a double slash.
    preferences.setTemporaryPreference("application/backup/subfolder", "bak/");
    const QString file = path("song.cvcz");
    // Not a score at all, which shows that the backup is a plain copy of the old bytes and that
    // nothing tries to read them.
    writeBytes(file, "the file as it was");
    score->setFileInfo(QFileInfo(file));

    ASSERT_TRUE(score->saveFile(true)) << qPrintable(Canzo::lastError);
    // The backup's name is the file's own with a dot in front and a comma behind. The folder did
    // not exist before, so the save has to make it.
    const QString backup = path("bak/.song.cvcz,");
    EXPECT_EQ(fileBytes(backup), "the file as it was");
    EXPECT_EQ(score->backupInfo().absoluteFilePath(), backup);
    EXPECT_FALSE(score->backupInfo().filePath().contains("//"));
    EXPECT_TRUE(score->savedOnce());
    EXPECT_TRUE(score->undoStack()->isClean());
    const QByteArray firstSave = fileBytes(file);

    // later saves leave the backup alone
    score->setMetaTag("workTitle", "changed");
    // The changed title makes this save differ from the first. Had it renewed the backup, the
    // backup would now hold the first save, not the original bytes.
    ASSERT_TRUE(score->saveFile(true));
    EXPECT_EQ(fileBytes(backup), "the file as it was");
    EXPECT_NE(fileBytes(file), firstSave);

    // the backup reads as a container
    MasterScore fromBackup;
    // The suffix is now "cvcz,", which names no known kind, so loading succeeds only by looking at
    // the content.
    writeBytes(backup, firstSave);
    EXPECT_EQ(fromBackup.loadCvc(backup, false), ScoreFileError::NoError);

    // without makeBackup none is made
    MasterScore fresh;
    // A new score is needed, as the fixture's has been saved once and would make no backup any
    // more, whatever the argument.
    const QString other = path("other.cvcx");
    writeBytes(other, oneMeasure);
    ASSERT_EQ(fresh.loadCvc(other, false), ScoreFileError::NoError);
    ASSERT_TRUE(fresh.saveFile(false));
    EXPECT_FALSE(QFile::exists(path("bak/.other.cvcx,")));
    // The preferences are global, so the folder is given back to its default for the tests that
    // follow.
    preferences.setTemporaryPreference("application/backup/subfolder", QVariant());
}

TEST_F(SaveTest, PermissionsAndLockedFiles)
{
    // a new file gets 0644; an existing one keeps its mode
    const QString fresh = path("new.cvcx");
    score->setFileInfo(QFileInfo(fresh));
    ASSERT_TRUE(score->saveFile(false));
    EXPECT_EQ(modeOf(fresh), 0644);
    ASSERT_TRUE(QFile::setPermissions(fresh, QFile::ReadOwner | QFile::WriteOwner));
    // Saving renames a new file over the old one, so the mode does not stay by itself; it must be
    // carried over to the replacement.
    ASSERT_TRUE(score->saveFile(false));
    EXPECT_EQ(modeOf(fresh), 0600);

    // a write-protected file is locked, even for a user who could write it
    const QString locked = path("locked.cvcz");
    writeBytes(locked, "protected");
    // The root user could write this file all the same, so the save must go by the permission bits
    // and not by whether opening for writing works.
    ASSERT_TRUE(QFile::setPermissions(locked, QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    score->setFileInfo(QFileInfo(locked));
    EXPECT_FALSE(score->saveFile(true));
    EXPECT_EQ(Canzo::lastError, "The following file is locked: \n" + locked + " \n\nTry saving to a different location.");
    EXPECT_FALSE(QFile::exists(locked + ".temp"));
    EXPECT_EQ(fileBytes(locked), "protected");
    // Hidden entries are listed too, so a temporary file or a backup folder left by the refused
    // save would show up.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
              (QStringList { "locked.cvcz", "new.cvcx" }));
}

// A score file reached through a link: the file it names is replaced, the
// link stays.
TEST_F(SaveTest, SavingThroughALinkWritesItsTarget)
{
    ASSERT_TRUE(QDir(dir.path()).mkdir("real"));
    const QString target = path("real/song.cvcx");
    const QString link = path("song.cvcx");
    writeBytes(target, "the target as it was");
    ASSERT_TRUE(QFile::link(target, link));
    score->setFileInfo(QFileInfo(link));
    ASSERT_TRUE(score->saveFile(false)) << qPrintable(Canzo::lastError);
    // Renaming onto the link's own path would put a regular file in its place, so the path has to
    // be resolved before the rename. A temporary file must remain beside neither of the two.
    EXPECT_TRUE(QFileInfo(link).isSymLink());
    EXPECT_TRUE(fileBytes(target).startsWith("<?xml"));
    EXPECT_FALSE(QFile::exists(link + ".temp"));
    EXPECT_FALSE(QFile::exists(target + ".temp"));
}

// Makes one file-system step fail.
class FailingSteps : public SafeFileWriter::Steps
{
public:
    // The step is chosen by name: "write", "flush", "close" or "rename". Any other name makes
    // nothing fail.
    explicit FailingSteps(const QString& step) : _step(step) {}
    qint64 write(QFile& f, const QByteArray& data) override
    {
        // Half the data really reaches the file and the smaller count is returned. The file
        // reports no error, so the writer has to compare the count with the size.
        return _step == "write" ? f.write(data.left(data.size() / 2)) : Steps::write(f, data);
    }
    bool flush(QFile& f) override { return _step != "flush" && Steps::flush(f); }
    // The file is closed first and the failure reported afterwards. With the two swapped, the &&
    // would skip the real close and leave the file open.
    bool close(QFile& f) override { return Steps::close(f) && _step != "close"; }
    // A failed rename leaves the complete temporary file behind, which the writer then has to
    // remove.
    bool rename(const QString& from, const QString& to) override { return _step != "rename" && Steps::rename(from, to); }

private:
    QString _step;
};

TEST_F(SaveTest, FailuresLeaveTheOldFile)
{
    const QByteArray old = "the old file, byte for byte";
    const struct {
        const char* what;
        const char* file;
        std::function<bool(MasterScore*, const QString&)> save;
        const char* writeMessage;
    } savers[] = {
        { "score", "s.cvcx", [](MasterScore* s, const QString&) { return s->saveFile(true); }, "Save File failed: " },
        { "container", "c.cvcz", [](MasterScore* s, const QString&) { return s->saveFile(true); }, "Save File failed: " },
        { "copy", "p.cvcx", [](MasterScore* s, const QString& f) {
              QFileInfo info(f);
              return s->Score::saveFile(info);
          }, "Save File failed: " },
        { "style", "st.cvs", [](MasterScore* s, const QString& f) { return s->saveStyle(f); }, "Write Style failed: " },
    };
    // Four savers by four steps, sixteen failures. The old file is written anew in each pass, so
    // one failure can't hide behind another.
    for (const auto& saver : savers) {
        for (const char* step : { "write", "flush", "close", "rename" }) {
            SCOPED_TRACE(QString("%1 at %2").arg(saver.what, step).toStdString());
            const QString file = path(saver.file);
            writeBytes(file, old);
            score->setFileInfo(QFileInfo(file));
            FailingSteps failing(step);
            SafeFileWriter::setSteps(&failing);
            // The message is global; cleared, it can't pass with the text of the previous round.
            Canzo::lastError.clear();
            EXPECT_FALSE(saver.save(score.get(), file));
            // Reset before the scope ends, as failing lives on the stack and the global pointer
            // would outlast it.
            SafeFileWriter::setSteps(nullptr);
            // Only the start of the message is compared. A failed rename has a text of its own
            // that names both files; the other three steps share the saver's text.
            const QString expected = QString(step) == "rename" ? "Renaming temp. file <" + file + ".temp> to <"
                                                               : QString(saver.writeMessage);
            EXPECT_TRUE(Canzo::lastError.startsWith(expected)) << qPrintable(Canzo::lastError);
            EXPECT_EQ(fileBytes(file), old);
            EXPECT_FALSE(QFile::exists(file + ".temp"));
        }
    }
    // and with the real steps each saves
    for (const auto& saver : savers) {
        score->setFileInfo(QFileInfo(path(saver.file)));
        EXPECT_TRUE(saver.save(score.get(), path(saver.file))) << saver.what;
        EXPECT_NE(fileBytes(path(saver.file)), old);
    }
}

// A container the reader would refuse is never written: every save of it
// fails with the reader's reason and leaves the old file; the same score
// with audio the reader accepts saves and reads back whole.
TEST_F(SaveTest, ContainersTheReaderRefusesAreNotWritten)
{
    const QByteArray old = "the old file, byte for byte";
    const QString file = path("c.cvcz");
    writeBytes(file, old);
    score->setFileInfo(QFileInfo(file));
    auto audio = new Audio;
    audio->setPath("take.ogg");
    // 8 MB of silence deflate more than 1000 times
    audio->setData(QByteArray(8 << 20, '\0'));
    // The score holds this very object, so the setData further down changes what the next save
    // writes.
    score->setAudio(audio);
    const QString reason = "The score was not saved: the file could not be opened again.\n"
                           "The entry \"audio.ogg\" of the compressed score file is compressed more than 1000 times.";

    Canzo::lastError.clear();
    EXPECT_FALSE(score->saveFile(true));
    EXPECT_EQ(Canzo::lastError, reason);
    EXPECT_EQ(fileBytes(file), old);
    EXPECT_FALSE(QFile::exists(file + ".temp"));
    // The old file was there and a backup was asked for, so this also fixes the order: the
    // container is checked before the backup is made.
    EXPECT_FALSE(QFile::exists(path(".cvcbackup/.c.cvcz,")));

    Canzo::lastError.clear();
    QFileInfo copy(path("copy.cvcz"));
    EXPECT_FALSE(score->Score::saveFile(copy));
    EXPECT_EQ(Canzo::lastError, reason);
    EXPECT_FALSE(QFile::exists(path("copy.cvcz")));
    QBuffer device;
    device.open(QIODevice::WriteOnly);
    EXPECT_FALSE(score->saveCompressedFile(&device, "x.cvcx", false, false));
    // The device has no temporary file to fall back on, so the check must come before the first
    // byte is written to it.
    EXPECT_TRUE(device.data().isEmpty());

    // a recording of 8 MB that does not deflate much
    QByteArray take(8 << 20, '\0');
    quint32 x = 1;
    for (char& c : take) {
        // A fixed start value gives the same noise in every run; the product wraps at 32 bits,
        // which unsigned arithmetic allows. The top byte is taken because the low bits of such a
        // generator repeat quickly. The first round gives x = 1015568748 and the byte 60.
        x = x * 1664525u + 1013904223u;
        c = char(x >> 24);
    }
    audio->setData(take);
    ASSERT_TRUE(score->saveFile(true)) << qPrintable(Canzo::lastError);
    MasterScore back;
    ASSERT_EQ(back.loadCvc(file, false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
    ASSERT_NE(back.audio(), nullptr);
    EXPECT_EQ(back.audio()->data(), take);
}

// A score holding a text longer than the reader takes is not saved by any
// of the saves, and the old file stays; a text of the limit is saved and
// read back whole.
TEST_F(SaveTest, TextsTheReaderRefusesAreNotSaved)
{
    const QByteArray old = "the old file, byte for byte";
    // The pattern has 12 characters. One repeat more than the division gives makes the text long
    // enough, and left cuts it to the exact limit: for 100 it would be 9 repeats, 108 characters,
    // cut to 100.
    const QString limit = QString("Lorem ipsum ").repeated(XmlTextCheck::maxText / 12 + 1).left(XmlTextCheck::maxText);
    const struct {
        const char* what;
        const char* file;
        std::function<bool(MasterScore*, const QString&)> save;
    } savers[] = {
        { "score", "s.cvcx", [](MasterScore* s, const QString&) { return s->saveFile(true); } },
        { "container", "c.cvcz", [](MasterScore* s, const QString&) { return s->saveFile(true); } },
        { "copy", "p.cvcx", [](MasterScore* s, const QString& f) {
              QFileInfo info(f);
              return s->Score::saveFile(info);
          } },
        { "container copy", "q.cvcz", [](MasterScore* s, const QString& f) {
              QFileInfo info(f);
              return s->saveCompressedFile(info, false, true);
          } },
    };
    // One character over the limit, while the second half of the test uses the limit itself, so
    // the boundary is checked from both sides.
    score->setMetaTag("workTitle", limit + "x");
    for (const auto& saver : savers) {
        SCOPED_TRACE(saver.what);
        const QString file = path(saver.file);
        writeBytes(file, old);
        score->setFileInfo(QFileInfo(file));
        Canzo::lastError.clear();
        EXPECT_FALSE(saver.save(score.get(), file));
        EXPECT_EQ(Canzo::lastError, "The score is not saved: a text in \"metaTag\" is longer than 1 MB, the limit "
                                    "for one text, and the file could not be opened again.");
        EXPECT_EQ(fileBytes(file), old);
        EXPECT_FALSE(QFile::exists(file + ".temp"));
    }
    score->setMetaTag("workTitle", limit);
    for (const auto& saver : savers) {
        SCOPED_TRACE(saver.what);
        const QString file = path(saver.file);
        score->setFileInfo(QFileInfo(file));
        // Saving at the limit is not enough: each file is also read back, so writer and reader
        // must agree on the same bound.
        ASSERT_TRUE(saver.save(score.get(), file)) << qPrintable(Canzo::lastError);
        MasterScore back;
        ASSERT_EQ(back.loadCvc(file, false), ScoreFileError::NoError) << qPrintable(Canzo::lastError);
        EXPECT_EQ(back.metaTag("workTitle"), limit);
    }
}

// A writer that makes the file itself writes the temporary file; only a
// commit whose sync and rename succeed replaces the file.
TEST_F(SaveTest, StreamedFileReplacesTheOldOneOnlyWhenCommitted)
{
    const QByteArray old = "the old file, byte for byte";
    const QString file = path("stream.wav");
    const QFile::Permissions mode = QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup;
    // Stands in for a writer that knows just a path: the SafeFileWriter is opened first, then the
    // data goes to tempPath through a separate QFile. That file is closed when the lambda ends,
    // before any commit.
    const auto stream = [&](SafeFileWriter& w) {
        EXPECT_TRUE(w.open());
        QFile f(w.tempPath());
        EXPECT_TRUE(f.open(QIODevice::WriteOnly));
        f.write("the new file");
    };
    // "given up" matches no step, so nothing fails there; the writer is simply destroyed without a
    // commit and has to clean up after itself.
    for (const char* step : { "given up", "flush", "close", "rename" }) {
        SCOPED_TRACE(step);
        writeBytes(file, old);
        ASSERT_TRUE(QFile::setPermissions(file, mode));
        FailingSteps failing(step);
        SafeFileWriter::setSteps(&failing);
        {
            // The inner scope destroys the writer before the checks below, so the temporary file
            // must be gone by then.
            SafeFileWriter w(file);
            stream(w);
            if (QString(step) != "given up") {
                EXPECT_FALSE(w.commit());
                // A failed sync and a failed close are both write failures; the rename is told
                // apart, as the data was complete by then.
                EXPECT_EQ(w.failure(), QString(step) == "rename" ? SafeFileWriter::Failure::Rename
                                                                 : SafeFileWriter::Failure::Write);
            }
        }
        SafeFileWriter::setSteps(nullptr);
        EXPECT_EQ(fileBytes(file), old);
        EXPECT_FALSE(QFile::exists(file + ".temp"));
    }
    // Read back from the file and not taken from mode, because Qt adds flags for the current user
    // to the ones that were set.
    const QFile::Permissions before = QFile::permissions(file);
    SafeFileWriter w(file);
    stream(w);
    ASSERT_TRUE(w.commit());
    EXPECT_EQ(fileBytes(file), "the new file");
    EXPECT_EQ(QFile::permissions(file), before);
    EXPECT_FALSE(QFile::exists(file + ".temp"));
}

// Counts the syncs of each file.
class CountingSteps : public SafeFileWriter::Steps
{
public:
    bool flush(QFile& f) override
    {
        // Counts the call before passing it on; a file seen for the first time starts from 0.
        ++syncs[f.fileName()];
        return Steps::flush(f);
    }
    QMap<QString, int> syncs;
};

// A file synced before its commit is not synced again, unless it changed
// after the sync; every way ends with the last contents in place.
TEST_F(SaveTest, CommitSyncsOnlyWhatTheEarlierSyncDidNotCover)
{
    const struct {
        const char* what;
        // Runs between the first write and the commit. The expected count includes both the syncs
        // made here and the one the commit may add.
        std::function<void(SafeFileWriter&)> before;
        int syncs;
        const char* contents;
    } cases[] = {
        { "synced", [](SafeFileWriter& w) { EXPECT_TRUE(w.syncTemp()); }, 1, "first" },
        { "never synced", [](SafeFileWriter&) {}, 1, "first" },
        { "written anew and synced at once", [](SafeFileWriter& w) {
              EXPECT_TRUE(w.writeSynced("second"));
          }, 1, "second" },
        { "written again after the sync", [](SafeFileWriter& w) {
              EXPECT_TRUE(w.syncTemp());
              EXPECT_TRUE(w.writeTemp("second"));
          }, 2, "second" },
        { "grown by its writer after the sync", [](SafeFileWriter& w) {
              EXPECT_TRUE(w.syncTemp());
              QFile f(w.tempPath());
              EXPECT_TRUE(f.open(QIODevice::Append));
              f.write(" and more");
          }, 2, "first and more" },
        { "replaced after the sync", [](SafeFileWriter& w) {
              EXPECT_TRUE(w.syncTemp());
              QFile::remove(w.tempPath());
              writeBytes(w.tempPath(), "another");
          }, 2, "another" },
    };
    // A sync covers the contents of its moment. Left alone after it, the file needs no other, so
    // the total is 1. If it is rewritten, appended to from outside or swapped for another file
    // under the same name, the commit must sync again, which makes 2.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const QString file = path("synced.svg");
        writeBytes(file, "old");
        CountingSteps counting;
        SafeFileWriter::setSteps(&counting);
        {
            SafeFileWriter w(file);
            ASSERT_TRUE(w.open());
            ASSERT_TRUE(w.writeTemp("first"));
            c.before(w);
            EXPECT_TRUE(w.commit());
        }
        SafeFileWriter::setSteps(nullptr);
        // Counted for the temporary file alone; value gives 0 for a file that was never synced.
        EXPECT_EQ(counting.syncs.value(file + ".temp"), c.syncs);
        EXPECT_EQ(fileBytes(file), c.contents);
        EXPECT_FALSE(QFile::exists(file + ".temp"));
    }
}

// A device that refuses writes: the document is reported lost and the
// score is not stamped as saved.
TEST_F(SaveTest, DeviceErrorsAreReported)
{
    // On Linux this device opens normally but fails writes as if the disk were full.
    QFile full("/dev/full");
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    // A marker value: a save that counts as done stamps the score with the program's version, so
    // "1.0" must still be there after the failure.
    score->setProgramVersion("1.0");
    Canzo::lastError.clear();
    EXPECT_FALSE(score->saveFile(&full, false, false));
    EXPECT_TRUE(Canzo::lastError.startsWith("Save File failed: ")) << qPrintable(Canzo::lastError);
    EXPECT_EQ(score->programVersion(), "1.0");
    full.close();
    // Opened again so that the container save starts without the error left by the first one.
    ASSERT_TRUE(full.open(QIODevice::WriteOnly));
    EXPECT_FALSE(score->saveCompressedFile(&full, "x.cvcx", false, false));
}

// Saving from inside a command leaves the command as it was: the hidden
// parts are shown and hidden again outside the undo stack.
TEST_F(SaveTest, SavingInsideACommandKeepsIt)
{
    const QByteArray rest = "<Measure><voice><Rest><durationType>measure</durationType><duration>4/4</duration>"
                            "</Rest></voice></Measure>";
    QByteArray twoParts = "<?xml version=\"1.0\"?><cantoVia version=\"3.02\"><Score><Part><Staff id=\"1\"/></Part>"
                          "<Part><Staff id=\"2\"/></Part><Staff id=\"1\">" + rest + "</Staff><Staff id=\"2\">" + rest
                          + "</Staff></Score></cantoVia>";
    QBuffer b(&twoParts);
    b.open(QIODevice::ReadOnly);
    score.reset(new MasterScore);
    ASSERT_EQ(score->loadCvc("two.cvcx", &b, false), ScoreFileError::NoError);
    Part* hidden = score->parts()[1];
    // Set directly, not through a command, so it adds no undo step. The hidden part must still be
    // in the document, which is why saving has to show it for a while.
    hidden->setShow(false);
    score->style().set(Sid::createMultiMeasureRests, true);
    // Counted before the command, so the comparison afterwards covers both the command and the
    // save within it.
    const int steps = score->undoStack()->count();
    score->startCmd();
    score->undoChangeStyleVal(Sid::spatium, 30.0);
    // The save happens with the command open and a change already in it. If showing the hidden
    // part went through the undo stack, it would end up in this command or close it early.
    const QByteArray doc = document(score.get());
    score->endCmd();
    EXPECT_DOUBLE_EQ(score->spatium(), 30.0);
    // Exactly one step more: the style change. The undo below takes that change back, so the step
    // still holds it after the save.
    EXPECT_EQ(score->undoStack()->count(), steps + 1);
    EXPECT_FALSE(hidden->show());
    EXPECT_TRUE(doc.contains("<Staff id=\"2\">"));
    score->undoStack()->undo(nullptr);
    EXPECT_NE(score->spatium(), 30.0);
}

}  // namespace tst_scoresave
