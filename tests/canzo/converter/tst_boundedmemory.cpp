// Crafted score containers whose entries inflate to gigabytes are refused
// by what each entry holds; a job that runs out of memory ends with a
// message, and a conversion on a display loads no GL driver.

#include <sys/resource.h>

#include <gtest/gtest.h>

#include <QDir>
#include <QString>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/converter/boundedimportsfixture.h"
#include "canzo/converter/hostilefile.h"
#include "canzo/scorefiles.h"
#include "libcanzo/ziparchive.h"

namespace tst_boundedimports {

// A score container of the description naming the root file and the
// pictures given, and the entries.
QByteArray container(const QString& root, const QStringList& pictures, const QList<CvTest::ZipEntry>& entries)
{
    QString files = QString("<rootfile full-path=\"%1\"/>").arg(root);
    for (const QString& p : pictures) {
        files += "<file>" + p + "</file>";
    }
    const QByteArray description = "<?xml version=\"1.0\"?><container><rootfiles>" + files.toUtf8()
                                   + "</rootfiles></container>";
    return CvTest::zipArchive(QList<CvTest::ZipEntry> { { "META-INF/container.xml", description, 0, {} } } + entries);
}

// Files of one or a few megabytes whose score document inflates to hundreds
// of megabytes, or their pictures to a gigabyte, all within the bounds of
// any entry, are refused by what the entry holds before it is inflated; a
// document within its bound is refused only for what it is.
TEST_F(BoundedImports, ContainerEntriesAreBoundedByWhatTheyHold)
{
    using CvTest::ZipEntry;
    const QByteArray text380 = CvTest::sparseTextBlock(2048);
    const QByteArray text58 = CvTest::sparseTextBlock(128);
    const QList<ZipEntry> ninePictures = {
        { "Pictures/1.png", {}, 30, text58 }, { "Pictures/2.png", {}, 30, text58 },
        { "Pictures/3.png", {}, 30, text58 }, { "Pictures/4.png", {}, 30, text58 },
        { "Pictures/5.png", {}, 30, text58 }, { "Pictures/6.png", {}, 30, text58 },
        { "Pictures/7.png", {}, 30, text58 }, { "Pictures/8.png", {}, 30, text58 },
        { "Pictures/9.png", {}, 30, text58 },
    };
    QStringList ninePaths;
    for (const ZipEntry& e : ninePictures) {
        ninePaths << e.name;
    }
    const QByteArray fourNotes = scoreWithTitleFrame("Title");
    const HostileFile files[] = {
        { "document.cvcz", container("a.cvcx", {}, { { "a.cvcx", {}, 500, text380 } }), -1,
          "The score document \"a.cvcx\" of the compressed score file inflates to more than 128 MB." },
        // within its bound a document is read however well it compresses, and refused for what it holds
        { "compressed.cvcz", container("a.cvcx", {}, { { "a.cvcx", {}, 100, text380 } }), -1,
          "XML read error at line 1, column 1: Start tag expected." },
        { "document.mxl", container("a.xml", {}, { { "a.xml", {}, 500, text380 } }), -1,
          "The score document \"a.xml\" of the compressed MusicXML file inflates to more than 128 MB." },
        { "score.gp", CvTest::zipArchive({ { "Content/score.gpif", {}, 60, text380 } }), -1,
          "score.gpif: line 1, column 1: error occurred while parsing element" },
        { "pictures.cvcz",
          container("a.cvcx", { "Pictures/1.png", "Pictures/2.png" },
                    { { "Pictures/1.png", {}, 490, text380 }, { "Pictures/2.png", {}, 490, text380 },
                      { "a.cvcx", fourNotes, 0, {} } }),
          -1, "The picture \"Pictures/1.png\" of the compressed score file is compressed more than 16 times." },
        { "ninepictures.cvcz",
          container("a.cvcx", ninePaths, ninePictures + QList<ZipEntry> { { "a.cvcx", fourNotes, 0, {} } }), -1,
          "The pictures of the compressed score file inflate to more than 256 MB in all, passed at "
          "\"Pictures/9.png\"." },
    };
    for (const HostileFile& f : files) {
        EXPECT_LT(f.bytes.size(), 8 << 20) << f.name;
    }
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });
}

// A score container within every bound whose pictures and recording take
// 766 MB, read with 480 MB for the program's data, in which a score of one
// measure is read: the job ends with the file and "out of memory" and
// writes nothing, run alone or from a job file. The file is read in 512 to
// 576 MB, a little more with more threads, so the bound leaves room on any
// number of cores.
TEST_F(BoundedImports, RunningOutOfMemoryEndsTheJobWithAMessage)
{
    using CvTest::ZipEntry;
    const QByteArray text380 = CvTest::sparseTextBlock(2048);
    QByteArray document = scoreWithTitleFrame("Title");
    document.insert(document.indexOf("<Division>"), "<Audio><path>audio.ogg</path></Audio>");
    QList<ZipEntry> entries;
    QStringList pictures;
    for (int i = 1; i <= 8; ++i) {
        pictures << QString("Pictures/%1.png").arg(i);
        entries.append({ pictures.last(), {}, 32, text380 });
    }
    entries.append({ "a.cvcx", document, 0, {} });
    entries.append({ "audio.ogg", {}, 510, text380 });
    const QString in = out("large.cvcz");
    ASSERT_TRUE(CvTest::writeBytes(in, container("a.cvcx", pictures, entries)));
    ASSERT_TRUE(CvTest::writeText(out("job.json"), QString("[{\"in\": \"%1\", \"out\": \"%2\"}]").arg(in, out("x.cvcz"))));
    const rlim_t limit = rlim_t(480) << 20;
    ASSERT_TRUE(CvTest::writeBytes(out("small.cvcx"), document));
    const AppResult small = runBounded(home, { "-o", out("small.mid"), out("small.cvcx") }, RLIMIT_DATA, limit);
    ASSERT_TRUE(small.finished);
    ASSERT_EQ(small.exitCode, 0) << qPrintable(small.err);

    for (const QStringList& args : { QStringList { "-o", out("x.cvcz"), in }, QStringList { "-j", out("job.json") } }) {
        SCOPED_TRACE(qPrintable(args.join(' ')));
        const AppResult r = runBounded(home, args, RLIMIT_DATA, limit);
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("cannot convert <" + in + ">: out of memory")) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
        EXPECT_EQ(QDir(home.path()).entryList({ "x*" }, QDir::Files | QDir::Hidden), QStringList());
    }
    // without the bound the same file is read
    const AppResult r = home.run({ "-o", out("x.mid"), in }, 120000);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
}

// On the offscreen platform with a display named, as in a desktop session
// or this suite, a conversion makes no GL context: a page written in an
// address space of 768 MB, as without a display. With one it loaded the GL
// driver and, drawing in software, a thread for every core: more than a
// gigabyte, and a 100,000-measure file then ended "out of memory" now and
// then within the 3 GB of the measures' test (tst_boundedmeasures.cpp).
TEST_F(BoundedImports, ConversionsOnADisplayLoadNoGlDriver)
{
    if (qEnvironmentVariableIsEmpty("DISPLAY")) {
        GTEST_SKIP() << "no display to name";
    }
    ASSERT_TRUE(CvTest::writeBytes(out("in.musicxml"), fourQuarters()));
    const AppResult r = runBounded(home, { "-o", out("page.pdf"), out("in.musicxml") }, RLIMIT_AS, rlim_t(768) << 20);
    ASSERT_TRUE(r.finished);
    EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(CvTest::readBytes(out("page.pdf")).startsWith("%PDF")) << qPrintable(r.err);
}

}  // namespace tst_boundedimports
