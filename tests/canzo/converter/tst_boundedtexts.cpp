// Texts far larger than any score holds, in crafted files: refused before
// the document is read, cut to what a score saves, read without a call per
// level of their formats, and drawn where they are on the page.

#include <utility>

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include "canzo/apprun.h"
#include "canzo/converter/boundedimportsfixture.h"
#include "canzo/converter/hostilefile.h"
#include "canzo/export/svgcheck.h"
#include "canzo/scorefiles.h"
#include "import_export/midi/smfbytes.h"
#include "libcanzo/ziparchive.h"

namespace tst_boundedimports {

// Words, length bytes of them.
QByteArray words(int length)
{
    return QByteArray("Lorem ipsum dolor sit amet ").repeated(length / 27 + 1).left(length);
}

QByteArray cvcz(const QByteArray& document)
{
    const QByteArray container = "<?xml version=\"1.0\"?><container><rootfiles><rootfile full-path=\"a.cvcx\"/>"
                                 "</rootfiles></container>";
    return CvTest::zipArchive({ { "META-INF/container.xml", container, 0, {} }, { "a.cvcx", document, 0, {} } });
}

// A text of more than 1 MB in one element, which no score holds, is refused
// before the document is read or validated, with the element and the line
// of its start tag; one of 1 MB is read, laid out and written whole, and
// read again.
TEST_F(BoundedImports, TextsLongerThanAnyScoreHoldsAreRefused)
{
    const int limit = 1 << 20;
    const QByteArray longTitle = fourQuarters(QByteArray(), words(16 << 20));
    const QByteArray longFrame = scoreWithTitleFrame(words(16 << 20));
    const char* titleTooLong = "The text in \"movement-title\" at line 2 is longer than 1 MB, the limit for one text.";
    const char* frameTooLong = "The text in \"text\" at line 7 is longer than 1 MB, the limit for one text.";
    const HostileFile files[] = {
        { "longtitle.musicxml", longTitle, -1, titleTooLong },
        { "longtitle.mxl", mxl(longTitle), -1, titleTooLong },
        // split by a comment the text is as long
        { "comment.musicxml", fourQuarters(QByteArray(), words(limit) + "<!-- -->x"), -1, titleTooLong },
        { "longframe.cvcx", longFrame, -1, frameTooLong },
        { "longframe.cvcz", cvcz(longFrame), -1, frameTooLong },
        { "title.musicxml", fourQuarters(QByteArray(), words(limit)), 4, nullptr },
    };
    CvTest::expectNotesOrReason(home, files, [this](const QStringList& args) { return runBounded(home, args); });

    const struct {
        const char* name;
        QByteArray bytes;
    } accepted[] = {
        { "title.musicxml", fourQuarters(QByteArray(), words(limit)) },
        { "frame.cvcx", scoreWithTitleFrame(words(limit)) },
        { "frame.cvcz", cvcz(scoreWithTitleFrame(words(limit))) },
    };
    for (const auto& a : accepted) {
        SCOPED_TRACE(a.name);
        ASSERT_TRUE(CvTest::writeBytes(out(a.name), a.bytes));
        for (const QStringList& args : { QStringList { "-o", out("once.cvcx"), out(a.name) },
                                         QStringList { "-o", out("twice.cvcz"), out("once.cvcx") },
                                         QStringList { "-o", out("thrice.cvcx"), out("twice.cvcz") } }) {
            const AppResult r = runBounded(home, args);
            ASSERT_TRUE(r.finished);
            ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        }
        for (const char* written : { "once.cvcx", "thrice.cvcx" }) {
            EXPECT_TRUE(CvTest::fileBytes(out(written)).contains(">" + words(limit) + "<")) << written;
        }
    }
}

// A MIDI file whose track name and lyric are a megabyte each, more than a
// score saves once their characters are escaped: the import cuts each to
// its first 64 KB, at the start of a character, and says so; the score
// saves and opens again with the cut texts.
TEST_F(BoundedImports, MidiTextsAreCutToWhatAScoreSaves)
{
    const QByteArray name = QString(600000, QChar(0xe9)).toUtf8();   // é, two bytes each
    const QByteArray lyric(1 << 20, '&');
    ASSERT_TRUE(CvTest::writeBytes(
        out("texts.mid"), CvTest::smf(480, { TrackBytes().meta(0, 0x03, name).meta(0, 0x05, lyric).note(0, 0, 60, 480) })));
    const AppResult r = runBounded(home, { "-o", out("texts.cvcz"), out("texts.mid") });
    ASSERT_TRUE(r.finished);
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("a text of track 1 at tick 0 is 1200000 bytes long, cut to its first 65536 bytes"))
        << qPrintable(r.err);
    EXPECT_TRUE(r.err.contains("a text of track 1 at tick 0 is 1048576 bytes long, cut to its first 65536 bytes"))
        << qPrintable(r.err);
    // and its part score takes a file name a folder holds
    ASSERT_TRUE(CvTest::writeText(out("job.json"), QString("[{\"in\": \"%1\", \"out\": [\"%2\", [\"%3\", \".cvcz\"]]}]")
                                                      .arg(out("texts.cvcz"), out("again.cvcx"), out("parts/"))));
    const AppResult again = runBounded(home, { "-j", out("job.json") });
    ASSERT_TRUE(again.finished);
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
    const QStringList parts = QDir(out("parts")).entryList(QDir::Files);
    ASSERT_EQ(parts.size(), 1) << qPrintable(again.err);
    EXPECT_TRUE(parts.first().startsWith("Piano,_" + QString(3, QChar(0xe9)))) << qPrintable(parts.first());
    EXPECT_LE(parts.first().toUtf8().size(), 105) << qPrintable(parts.first());
    const QString written = QString::fromUtf8(CvTest::fileBytes(out("again.cvcx")));
    // the part is named by its instrument and the track
    EXPECT_TRUE(written.contains("<trackName>Piano, " + QString(32768, QChar(0xe9)) + "</trackName>"))
        << "the track name cut between two characters";
    EXPECT_FALSE(written.contains(QString(32769, QChar(0xe9))));
    EXPECT_TRUE(written.contains("<text>" + QString("&amp;").repeated(65536) + "</text>")) << "the lyric cut";
}

// Formats nested 40,000 deep in a text, a file of a few kilobytes, are read
// without a call per level: the score opens, is written and opens again
// with its text.
TEST_F(BoundedImports, DeeplyNestedTextFormatsAreRead)
{
    for (const char* tag : { "b", "i" }) {
        SCOPED_TRACE(tag);
        const QByteArray open = QByteArray("<") + tag + ">";
        const QByteArray close = QByteArray("</") + tag + ">";
        const QByteArray frame = scoreWithTitleFrame(open.repeated(40000) + "Deep" + close.repeated(40000));
        for (const auto& in : { std::make_pair("nested.cvcx", frame), std::make_pair("nested.cvcz", cvcz(frame)) }) {
            SCOPED_TRACE(in.first);
            ASSERT_TRUE(CvTest::writeBytes(out(in.first), in.second));
            for (const QStringList& args : { QStringList { "-o", out("once.cvcz"), out(in.first) },
                                             QStringList { "-o", out("twice.cvcx"), out("once.cvcz") } }) {
                const AppResult r = runBounded(home, args);
                ASSERT_TRUE(r.finished);
                ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
            }
            EXPECT_TRUE(CvTest::fileBytes(out("twice.cvcx")).contains(open + "Deep" + close));
        }
    }
}

// A title of 200 KB is one line thousands of pages wide, a text of 20,000
// lines is hundreds of pages tall, a chord symbol of 95 KB runs from its
// note far past the page: the page as SVG holds the glyphs on the page,
// across it and little beyond, not a path for every letter.
TEST_F(BoundedImports, TextsFarLargerThanThePageAreDrawnWhereTheyAreOnIt)
{
    enum class Kind { Wide, Tall, Chord };
    const struct {
        const char* name;
        QByteArray bytes;
        Kind kind;
    } cases[] = {
        { "wide.musicxml", fourQuarters(QByteArray(), words(200000)), Kind::Wide },
        { "tall.cvcx", scoreWithTitleFrame(QByteArray("Lorem ipsum\n").repeated(20000)), Kind::Tall },
        { "chord.musicxml", CvTest::fileBytes(QDir(CANTOVIA_HOSTILE_DIR).filePath("chord-text-long.musicxml")),
          Kind::Chord },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CvTest::writeBytes(out(c.name), c.bytes));
        QFile::remove(out("page-1.svg"));
        const AppResult r = runBounded(home, { "-o", out("page.svg"), out(c.name) });
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const QString page = out("page-1.svg");
        ASSERT_LT(QFileInfo(page).size(), 2 << 20) << "a page of a few notes and a page of text";
        const QRegularExpressionMatch box = QRegularExpression("viewBox=\"0 0 ([0-9.]+) ([0-9.]+)\"")
                                            .match(QString::fromUtf8(CvTest::fileBytes(page).left(1000)));
        ASSERT_TRUE(box.hasMatch());
        const double width = box.captured(1).toDouble();
        const double height = box.captured(2).toDouble();
        QRectF ink;
        for (const CvTest::SvgShape& s :
             CvTest::shapesOfClass(CvTest::svgShapes(page), c.kind == Kind::Chord ? "Harmony" : "Text")) {
            ink |= s.box;
        }
        ASSERT_FALSE(ink.isEmpty());
        EXPECT_GT(ink.left(), -0.5 * width);
        EXPECT_LT(ink.right(), 1.5 * width);
        EXPECT_LT(ink.top(), 0.2 * height) << "from the top of the page";
        EXPECT_LT(ink.bottom(), 1.5 * height);
        if (c.kind == Kind::Wide) {
            EXPECT_LT(ink.left(), 0.05 * width);
            EXPECT_GT(ink.right(), 0.95 * width);
            EXPECT_LT(ink.bottom(), 0.2 * height);
        } else if (c.kind == Kind::Tall) {
            EXPECT_GT(ink.bottom(), 0.9 * height) << "to its bottom";
        } else {
            EXPECT_GT(ink.right(), 0.95 * width) << "to the page's edge";
        }
    }
}

}  // namespace tst_boundedimports
