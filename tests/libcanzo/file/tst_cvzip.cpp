// The zip container: what it writes, checked with Python's zipfile as the
// peer; what it reads of archives Python wrote; damaged entries, size limits
// and extraction that stays inside its folder.

#include <functional>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtEndian>

#include "file/cvzipreader.h"
#include "file/cvzipwriter.h"
#include "libcanzo/ziparchive.h"
#include "testutil.h"

namespace tst_cvzip {

using namespace Cv;

// Runs a Python script with the arguments; its standard output.
QByteArray runPython(const QString& script, const QStringList& args)
{
    QProcess p;
    p.start("/usr/bin/python3", QStringList { "-c", script } + args);
    EXPECT_TRUE(p.waitForFinished(30000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput();
}

// What Python sees in an archive: per entry its name, method, Unix mode and
// contents (hex), after checking every CRC.
QJsonObject pythonListing(const QString& path)
{
    const char* script = R"(
import json, sys, zipfile
with zipfile.ZipFile(sys.argv[1]) as z:
    bad = z.testzip()
    out = {"bad": bad, "entries": {}}
    for i in z.infolist():
        out["entries"][i.filename] = {"method": i.compress_type, "mode": i.external_attr >> 16,
                                      "data": z.read(i).hex(), "flags": i.flag_bits}
    print(json.dumps(out))
)";
    return QJsonDocument::fromJson(runPython(script, { path })).object();
}

// Whether one of the caught messages contains part.
bool caught(const QString& part)
{
    for (const QString& m : CvTest::MessageCatcher::messages()) {
        if (m.contains(part)) {
            return true;
        }
    }
    return false;
}

QByteArray bytes(int n, char c = 'x')
{
    return QByteArray(n, c);
}

class CvZip : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    QString path(const QString& name) const { return dir.filePath(name); }

    QTemporaryDir dir;
};

TEST_F(CvZip, WrittenArchiveReadsInPython)
{
    const QString zip = path("out.zip");
    {
        CvZipWriter w(zip);
        ASSERT_EQ(w.status(), CvZipWriter::NoError);
        w.setCompressionPolicy(CvZipWriter::AutoCompress);
        w.addFile("short.txt", bytes(63));
        w.addFile("long.txt", bytes(64));
        w.addDirectory("Pictures");
        w.setCompressionPolicy(CvZipWriter::AlwaysCompress);
        w.addFile("empty.bin", QByteArray());
        w.addFile(QString::fromUtf8("Noten/Übung.cvcx"), "<a/>");
        w.setCreationPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        w.addFile("run.sh", "#!/bin/sh\n");
        w.addSymLink("link", "run.sh");
        w.close();
        EXPECT_EQ(w.status(), CvZipWriter::NoError);
    }
    const QJsonObject listing = pythonListing(zip);
    EXPECT_TRUE(listing["bad"].isNull());
    const QJsonObject e = listing["entries"].toObject();
    ASSERT_EQ(e.size(), 7) << QJsonDocument(e).toJson().toStdString();
    EXPECT_EQ(e["short.txt"].toObject()["method"].toInt(), 0);   // stored
    EXPECT_EQ(e["long.txt"].toObject()["method"].toInt(), 8);    // deflated
    EXPECT_EQ(e["long.txt"].toObject()["data"].toString(), QString(bytes(64).toHex()));
    EXPECT_EQ(e["Pictures/"].toObject()["mode"].toInt(), 040600);
    EXPECT_EQ(e["empty.bin"].toObject()["method"].toInt(), 8);
    EXPECT_EQ(e["empty.bin"].toObject()["data"].toString(), "");
    const QJsonObject utf8 = e[QString::fromUtf8("Noten/Übung.cvcx")].toObject();
    EXPECT_EQ(utf8["data"].toString(), QString(QByteArray("<a/>").toHex()));
    EXPECT_EQ(utf8["flags"].toInt() & 0x800, 0x800);
    EXPECT_EQ(utf8["mode"].toInt(), 0100600);
    EXPECT_EQ(e["run.sh"].toObject()["mode"].toInt(), 0100700);
    EXPECT_EQ(e["link"].toObject()["mode"].toInt(), 0120700);
    EXPECT_EQ(e["link"].toObject()["data"].toString(), QString(QByteArray("run.sh").toHex()));

    // and back with the reader
    CvZipReader r(zip);
    ASSERT_EQ(r.count(), 7);
    EXPECT_EQ(r.fileData("short.txt"), bytes(63));
    EXPECT_EQ(r.fileData("long.txt"), bytes(64));
    EXPECT_TRUE(r.fileData("empty.bin").isEmpty());
    const CvZipReader::FileInfo pictures = r.entryInfoAt(2);
    EXPECT_EQ(pictures.filePath, "Pictures");
    EXPECT_TRUE(pictures.isDir);
    const CvZipReader::FileInfo run = r.entryInfoAt(5);
    EXPECT_TRUE(run.isFile);
    EXPECT_EQ(run.permissions, QFile::ReadOwner | QFile::ReadUser | QFile::WriteOwner | QFile::WriteUser
                                   | QFile::ExeOwner | QFile::ExeUser);
    EXPECT_TRUE(r.entryInfoAt(6).isSymLink);
    EXPECT_TRUE(r.entryInfoAt(1).lastModified.isValid());
}

TEST_F(CvZip, ReadsWhatPythonWrote)
{
    const QString zip = path("py.zip");
    const char* script = R"(
import sys, zipfile
with zipfile.ZipFile(sys.argv[1], "w") as z:
    d = zipfile.ZipInfo("dir/")
    d.external_attr = 0o040755 << 16
    z.writestr(d, b"")
    z.writestr("dir/stored.txt", b"stored data", compress_type=zipfile.ZIP_STORED)
    z.writestr("deflated.txt", b"abc" * 1000, compress_type=zipfile.ZIP_DEFLATED)
    i = zipfile.ZipInfo("./odd/name/")
    i.external_attr = (0o040755 << 16) | 0x10
    z.writestr(i, b"")
    z.comment = b"0123456789"
)";
    runPython(script, { zip });
    CvZipReader r(zip);
    const QVector<CvZipReader::FileInfo> files = r.fileInfoList();
    ASSERT_EQ(files.size(), 4);
    EXPECT_EQ(files[0].filePath, "dir");
    EXPECT_TRUE(files[0].isDir);
    EXPECT_EQ(files[1].filePath, "dir/stored.txt");
    EXPECT_EQ(files[1].size, 11);
    EXPECT_EQ(files[3].filePath, "odd/name");
    EXPECT_TRUE(files[3].isDir);
    EXPECT_EQ(r.fileData("dir/stored.txt"), "stored data");
    EXPECT_EQ(r.fileData("deflated.txt"), QByteArray("abc").repeated(1000));
    EXPECT_TRUE(r.fileData("missing").isNull());
    EXPECT_EQ(r.status(), CvZipReader::NoError);
}

// Patches the archive's bytes at offset.
void patch(const QString& file, qint64 offset, const QByteArray& bytes)
{
    QFile f(file);
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    f.seek(offset);
    f.write(bytes);
}

QByteArray le32(quint32 v)
{
    QByteArray b(4, '\0');
    qToLittleEndian<quint32>(v, b.data());
    return b;
}

// The archive of two deflated entries "a" and "b" (each 1000 × 'a' or 'b');
// the offset of the central directory.
qint64 twoEntries(const QString& zip)
{
    CvZipWriter w(zip);
    w.addFile("a", bytes(1000, 'a'));
    w.addFile("b", bytes(1000, 'b'));
    w.close();
    QFile f(zip);
    f.open(QIODevice::ReadOnly);
    const QByteArray all = f.readAll();
    return qFromLittleEndian<quint32>(all.constData() + all.size() - 6);
}

TEST_F(CvZip, DamagedEntryIsReported)
{
    const QString zip = path("crc.zip");
    const qint64 dirStart = twoEntries(zip);
    // the second central header's CRC
    const qint64 second = dirStart + 46 + 1;
    patch(zip, second + 16, le32(0x12345678));

    CvTest::MessageCatcher warnings(QtWarningMsg);
    CvZipReader r(zip);
    EXPECT_EQ(r.fileData("a"), bytes(1000, 'a'));
    EXPECT_TRUE(r.fileData("b").isEmpty());
    EXPECT_TRUE(caught("b is damaged")) << CvTest::MessageCatcher::messages().join("\n").toStdString();
    EXPECT_FALSE(caught("a is damaged"));
}

TEST_F(CvZip, InflatingStopsAtDeclaredSizeAndTotal)
{
    const QString zip = path("bomb.zip");
    const qint64 dirStart = twoEntries(zip);
    // "a" claims 10 bytes: its inflated 1000 are not given out
    patch(zip, dirStart + 24, le32(10));
    {
        CvTest::MessageCatcher warnings(QtWarningMsg);
        CvZipReader r(zip);
        EXPECT_TRUE(r.fileData("a").isEmpty());
        EXPECT_TRUE(caught("inflates to more than its declared 10 bytes"));
        EXPECT_EQ(r.fileData("b"), bytes(1000, 'b'));
    }

    // a total over the container: the second entry would pass it
    const QString zip2 = path("total.zip");
    twoEntries(zip2);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    CvZipReader r(zip2);
    r.setMaxTotalSize(1500);
    EXPECT_EQ(r.fileData("a"), bytes(1000, 'a'));
    EXPECT_TRUE(r.fileData("b").isEmpty());
    EXPECT_TRUE(caught("passes the limit of 1500 bytes"));
}

// A megabyte that deflates about 250 times: a byte every kilobyte.
QByteArray sparseBlock()
{
    QByteArray b(1 << 20, '\0');
    for (int i = 0; i < b.size(); i += 1024) {
        b[i] = char(1 + (i / 1024) % 251);
    }
    return b;
}

// With the bounds of a score, entries too large for any score are refused
// by their declared sizes before anything is inflated, by fileData and by
// the check of a whole archive alike; the bounds themselves are given out.
TEST_F(CvZip, ScoreLimitsRefuseBombs)
{
    using CvTest::ZipEntry;
    using Refusal = CvZipReader::Refusal;
    const QByteArray sparse = sparseBlock();
    const struct {
        const char* what;
        ZipEntry entry;
        Refusal refusal;
        const char* message;
    } cases[] = {
        { "1 GB of zeros", { "bomb", {}, 1024, {} }, Refusal::EntrySize,
          "The entry \"bomb\" of the archive inflates to more than 512 MB." },
        { "1 GB deflated 250 times", { "bomb", {}, 1024, sparse }, Refusal::EntrySize,
          "The entry \"bomb\" of the archive inflates to more than 512 MB." },
        { "513 MB", { "big", {}, 513, sparse }, Refusal::EntrySize,
          "The entry \"big\" of the archive inflates to more than 512 MB." },
        { "100 MB, the document of a large score", { "big", {}, 100, sparse }, Refusal::None, "" },
        { "8 MB of zeros, deflated over 1000 times", { "zeros", {}, 8, {} }, Refusal::Ratio,
          "The entry \"zeros\" of the archive is compressed more than 1000 times." },
        { "1 MB of zeros, before the ratio counts", { "zeros", {}, 1, {} }, Refusal::None, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray zip = CvTest::zipArchive({ c.entry });
        EXPECT_EQ(CvZipReader::scoreLimitsRefusal(zip, "archive"), c.message);
        QBuffer b(&zip);
        CvTest::MessageCatcher warnings(QtWarningMsg);
        CvZipReader r(&b);
        r.setScoreLimits();
        const QByteArray data = r.fileData(c.entry.name);
        EXPECT_EQ(r.refusal(), c.refusal);
        EXPECT_EQ(r.refusalMessage("archive"), c.message);
        if (c.refusal == Refusal::None) {
            EXPECT_TRUE(r.refusedEntry().isEmpty());
            ASSERT_EQ(data.size(), c.entry.megabytes << 20);
            EXPECT_EQ(data.left(1 << 20), c.entry.block.isEmpty() ? QByteArray(1 << 20, '\0') : c.entry.block);
        } else {
            EXPECT_TRUE(data.isEmpty());
            EXPECT_EQ(r.refusedEntry(), c.entry.name);
            EXPECT_TRUE(caught(c.entry.name)) << qPrintable(CvTest::MessageCatcher::messages().join('\n'));
        }
    }
    // the 1 GB bomb is a file of about 1 MB
    EXPECT_LT(CvTest::zipArchive({ { "bomb", {}, 1024, {} } }).size(), 1100 << 10);

    // three entries of 400 MB: the third would pass 1 GB in all
    QList<ZipEntry> entries;
    for (int i = 0; i < 3; ++i) {
        entries.append({ QString("part%1").arg(i), {}, 400, sparse });
    }
    QByteArray zip = CvTest::zipArchive(entries);
    QBuffer b(&zip);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    CvZipReader r(&b);
    r.setScoreLimits();
    EXPECT_FALSE(r.entriesWithinLimits());
    EXPECT_EQ(r.refusal(), Refusal::TotalSize);
    EXPECT_EQ(r.refusalMessage("archive"), "The entries of the archive inflate to more than 1024 MB in all, passed at \"part2\".");
    // two of them are within
    entries.removeLast();
    EXPECT_EQ(CvZipReader::scoreLimitsRefusal(CvTest::zipArchive(entries), "archive"), "");
}

// What the writer makes is judged as the reader with the bounds of a score
// will read it.
TEST_F(CvZip, WrittenArchivesAreCheckedAsTheyWillBeRead)
{
    QBuffer out;
    out.open(QIODevice::WriteOnly);
    {
        CvZipWriter w(&out);
        w.addFile("META-INF/container.xml", "<container/>");
        w.addFile("doc.cvcx", sparseBlock().repeated(20));
        w.addFile("audio.ogg", QByteArray(2 << 20, '\0'));
    }
    const QByteArray zip = out.data();
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_EQ(CvZipReader::scoreLimitsRefusal(zip, "compressed score file"),
              "The entry \"audio.ogg\" of the compressed score file is compressed more than 1000 times.");
    // the archive as read gives the same answer, with the entry before it
    QByteArray copy = zip;
    QBuffer b(&copy);
    CvZipReader r(&b);
    r.setScoreLimits();
    EXPECT_EQ(r.fileData("doc.cvcx").size(), 20 << 20);
    EXPECT_TRUE(r.fileData("audio.ogg").isEmpty());
    EXPECT_EQ(r.refusal(), CvZipReader::Refusal::Ratio);
}

// An entry marked as a score document or a picture is bounded by what it
// is on top of the bounds of a score: a document larger than any score, a
// picture past 32 MB that deflates more than any picture, or past 256 MB of
// pictures, are refused before they are inflated; the same entries
// unmarked, a document within its size however well it deflates (the text
// of a long score of rests does) and a picture of 100 MB that deflate does
// not shrink are read.
TEST_F(CvZip, EntriesAreBoundedByWhatTheyHold)
{
    using CvTest::ZipEntry;
    using Kind = CvZipReader::EntryKind;
    using Refusal = CvZipReader::Refusal;
    const QByteArray text58 = CvTest::sparseTextBlock(128);
    const QByteArray text103 = CvTest::sparseTextBlock(256);
    const QByteArray text159 = CvTest::sparseTextBlock(512);
    const struct {
        const char* what;
        QList<ZipEntry> entries;
        Kind kind;   // of every entry
        Refusal refusal;
        const char* refused;
        const char* message;
    } cases[] = {
        { "a document of 129 MB", { { "doc.cvcx", {}, 129, text58 } }, Kind::Document, Refusal::EntrySize, "doc.cvcx",
          "The score document \"doc.cvcx\" of the archive inflates to more than 128 MB." },
        { "a document of 33 MB deflated 159 times", { { "doc.cvcx", {}, 33, text159 } }, Kind::Document,
          Refusal::None, "", "" },
        { "a document of 128 MB deflated more than 1000 times", { { "doc.cvcx", {}, 128, {} } }, Kind::Document,
          Refusal::None, "", "" },
        { "the same unmarked", { { "doc.cvcx", {}, 128, {} } }, Kind::Other, Refusal::Ratio, "doc.cvcx",
          "The entry \"doc.cvcx\" of the archive is compressed more than 1000 times." },
        { "a document of 100 MB deflated 103 times", { { "doc.cvcx", {}, 100, text103 } }, Kind::Document,
          Refusal::None, "", "" },
        { "a document of 32 MB deflated 159 times, before the ratio counts", { { "doc.cvcx", {}, 32, text159 } },
          Kind::Document, Refusal::None, "", "" },
        { "the same unmarked", { { "doc.cvcx", {}, 129, text58 } }, Kind::Other, Refusal::None, "", "" },
        { "a picture of 33 MB deflated 58 times", { { "a.png", {}, 33, text58 } }, Kind::Picture, Refusal::Ratio,
          "a.png", "The picture \"a.png\" of the archive is compressed more than 16 times." },
        { "a picture of 32 MB deflated 58 times", { { "a.png", {}, 32, text58 } }, Kind::Picture, Refusal::None, "",
          "" },
        { "a picture of 100 MB that does not deflate", { { "a.png", {}, 100, CvTest::noiseBlock() } },
          Kind::Picture, Refusal::None, "", "" },
        { "nine pictures of 30 MB",
          { { "1.png", {}, 30, text58 }, { "2.png", {}, 30, text58 }, { "3.png", {}, 30, text58 },
            { "4.png", {}, 30, text58 }, { "5.png", {}, 30, text58 }, { "6.png", {}, 30, text58 },
            { "7.png", {}, 30, text58 }, { "8.png", {}, 30, text58 }, { "9.png", {}, 30, text58 } },
          Kind::Picture, Refusal::TotalSize, "9.png",
          "The pictures of the archive inflate to more than 256 MB in all, passed at \"9.png\"." },
        { "the same unmarked",
          { { "1.png", {}, 30, text58 }, { "2.png", {}, 30, text58 }, { "3.png", {}, 30, text58 },
            { "4.png", {}, 30, text58 }, { "5.png", {}, 30, text58 }, { "6.png", {}, 30, text58 },
            { "7.png", {}, 30, text58 }, { "8.png", {}, 30, text58 }, { "9.png", {}, 30, text58 } },
          Kind::Other, Refusal::None, "", "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QByteArray zip = CvTest::zipArchive(c.entries);
        // judged by the declared sizes, and as read
        for (const bool read : { false, true }) {
            QBuffer b(&zip);
            CvTest::MessageCatcher warnings(QtWarningMsg);
            CvZipReader r(&b);
            r.setScoreLimits();
            for (const ZipEntry& e : c.entries) {
                r.setEntryKind(e.name, c.kind);
            }
            bool within = true;
            if (read) {
                for (const ZipEntry& e : c.entries) {
                    const QByteArray data = r.fileData(e.name);
                    const bool given = data.size() == e.megabytes << 20;
                    EXPECT_TRUE(given || (data.isEmpty() && e.name == c.refused)) << qPrintable(e.name);
                    within = within && given;
                }
            } else {
                within = r.entriesWithinLimits();
            }
            EXPECT_EQ(within, c.refusal == Refusal::None);
            EXPECT_EQ(r.refusal(), c.refusal);
            EXPECT_EQ(r.refusedEntry(), c.refused);
            EXPECT_EQ(r.refusalMessage("archive"), c.message);
        }
    }
}

// The check of a written archive marks the entries as its description
// names them, as the readers of score files do: a document of 129 MB is
// refused as the root file, a picture of 33 MB deflated 58 times as a
// listed file, and both are given out under other names.
TEST_F(CvZip, WrittenArchivesAreCheckedByWhatTheirEntriesHold)
{
    using CvTest::ZipEntry;
    const ZipEntry document { "doc.cvcx", {}, 129, CvTest::sparseTextBlock(128) };
    const ZipEntry picture { "Pictures/a.png", {}, 33, CvTest::sparseTextBlock(128) };
    const auto description = [](const QByteArray& files) {
        return ZipEntry { "META-INF/container.xml",
                          "<?xml version=\"1.0\"?><container><rootfiles>" + files + "</rootfiles></container>", 0,
                          {} };
    };
    const struct {
        const char* what;
        QList<ZipEntry> entries;
        const char* message;
    } cases[] = {
        { "the document named", { description("<rootfile full-path=\"doc.cvcx\"/>"), document },
          "The score document \"doc.cvcx\" of the compressed score file inflates to more than 128 MB." },
        { "another document named", { description("<rootfile full-path=\"x.cvcx\"/>"), document }, "" },
        { "the picture listed",
          { description("<rootfile full-path=\"x.cvcx\"/><file>Pictures/a.png</file>"), picture },
          "The picture \"Pictures/a.png\" of the compressed score file is compressed more than 16 times." },
        { "no picture listed", { description("<rootfile full-path=\"x.cvcx\"/>"), picture }, "" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CvTest::MessageCatcher warnings(QtWarningMsg);
        EXPECT_EQ(CvZipReader::scoreLimitsRefusal(CvTest::zipArchive(c.entries), "compressed score file"),
                  c.message);
    }
}

TEST_F(CvZip, DirectoryScanEdgeCases)
{
    // an end record only: no local header first, so no zip file
    QByteArray endOnly(22, '\0');
    qToLittleEndian<quint32>(0x06054b50, endOnly.data());
    QBuffer b1(&endOnly);
    {
        CvTest::MessageCatcher warnings(QtWarningMsg);
        CvZipReader r(&b1);
        EXPECT_EQ(r.count(), 0);
        EXPECT_TRUE(caught("not a zip file"));
    }

    // an end record claiming a comment longer than what follows it
    QByteArray data;
    {
        QBuffer out(&data);
        CvZipWriter w(&out);
        w.addFile("x", "y");
        w.close();
    }
    data.append("12345");
    qToLittleEndian<quint16>(7, data.data() + data.size() - 5 - 2);
    QBuffer b2(&data);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    CvZipReader r(&b2);
    EXPECT_EQ(r.count(), 1);
    EXPECT_EQ(r.fileData("x"), "y");
    EXPECT_TRUE(caught("failed to parse zip file"));
}

// Each archive tries to write outside the destination: nothing is written
// there, and extraction fails.
TEST_F(CvZip, ExtractionStaysInsideItsFolder)
{
    const QString outside = path("outside");
    const QString dest = path("dest/inner");
    ASSERT_TRUE(QDir().mkpath(dest));
    const QString abs = path("abs");

    struct Case {
        const char* what;
        std::function<void(CvZipWriter&)> fill;
        bool ok;
        QString written;   // below the destination
    };
    const Case cases[] = {
        { "one level up", [](CvZipWriter& w) { w.addFile("a/../../x", "evil"); }, false, {} },
        { "dot-dot name", [](CvZipWriter& w) {
              w.addFile("ok", "fine");
              w.addFile("a/../../../outside/x", "evil");
          }, false, {} },
        { "link out", [](CvZipWriter& w) {
              w.addSymLink("l", "../../outside");
              w.addFile("l/x", "evil");
          }, false, {} },
        { "absolute link", [&](CvZipWriter& w) {
              w.addSymLink("l", outside);
              w.addFile("l/x", "evil");
          }, false, {} },
        // an absolute name lands below the destination
        { "absolute name", [&](CvZipWriter& w) { w.addFile(abs + "/x", "fine"); }, true, abs + "/x" },
        { "link inside", [](CvZipWriter& w) {
              w.addDirectory("d");
              w.addSymLink("l", "d");
              w.addFile("l/x", "fine");
          }, true, "/d/x" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QDir(dest).removeRecursively();
        QDir(outside).removeRecursively();
        ASSERT_TRUE(QDir().mkpath(dest));
        ASSERT_TRUE(QDir().mkpath(outside));
        QByteArray data;
        {
            QBuffer out(&data);
            CvZipWriter w(&out);
            c.fill(w);
            w.close();
        }
        QBuffer in(&data);
        CvZipReader r(&in);
        CvTest::MessageCatcher warnings(QtWarningMsg);
        EXPECT_EQ(r.extractAll(dest), c.ok);
        EXPECT_TRUE(QDir(outside).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System));
        EXPECT_FALSE(QFile::exists(abs + "/x"));
        EXPECT_FALSE(QFile::exists(path("dest/x")));
        if (c.ok) {
            EXPECT_TRUE(QFile::exists(dest + c.written));
        } else {
            EXPECT_TRUE(QDir(dest).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System))
                << "nothing is written when one entry is refused";
        }
    }
    // a link that was already in the folder is not followed out
    QDir(dest).removeRecursively();
    ASSERT_TRUE(QDir().mkpath(dest));
    ASSERT_TRUE(QFile::link(outside, dest + "/pre"));
    QByteArray data;
    {
        QBuffer out(&data);
        CvZipWriter w(&out);
        w.addFile("pre/x", "evil");
        w.close();
    }
    QBuffer in(&data);
    CvZipReader r(&in);
    CvTest::MessageCatcher warnings(QtWarningMsg);
    EXPECT_FALSE(r.extractAll(dest));
    EXPECT_FALSE(QFile::exists(outside + "/x"));
}

TEST_F(CvZip, ExtractsFilesFoldersAndPermissions)
{
    QByteArray data;
    {
        QBuffer out(&data);
        CvZipWriter w(&out);
        w.addDirectory("sub");
        w.setCreationPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner | QFile::ReadGroup);
        w.addFile("sub/tool", "#!/bin/sh\n");
        w.addFile("deep/er/file.txt", bytes(500));
        w.close();
    }
    QBuffer in(&data);
    CvZipReader r(&in);
    const QString dest = path("x");
    ASSERT_TRUE(r.extractAll(dest));
    QFile tool(dest + "/sub/tool");
    ASSERT_TRUE(tool.open(QIODevice::ReadOnly));
    EXPECT_EQ(tool.readAll(), "#!/bin/sh\n");
    EXPECT_TRUE(tool.permissions() & QFile::ExeOwner);
    EXPECT_FALSE(tool.permissions() & QFile::ReadOther);
    QFile deep(dest + "/deep/er/file.txt");
    ASSERT_TRUE(deep.open(QIODevice::ReadOnly));
    EXPECT_EQ(deep.readAll(), bytes(500));
}

TEST_F(CvZip, OpenFailuresGiveTheirStatus)
{
    CvZipReader missing(path("none.zip"));
    EXPECT_EQ(missing.status(), CvZipReader::FileOpenError);
    EXPECT_EQ(missing.count(), 0);
    CvZipWriter inMissingFolder(path("no/such/dir/x.zip"));
    EXPECT_NE(inMissingFolder.status(), CvZipWriter::NoError);

    // a device that fills up reports the failed writes
    CvZipWriter full("/dev/full", QIODevice::WriteOnly);
    full.addFile("a", bytes(100000));
    full.close();
    EXPECT_EQ(full.status(), CvZipWriter::FileWriteError);
}

}  // namespace tst_cvzip
