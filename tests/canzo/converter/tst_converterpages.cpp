// Pages through the converter of the real program: PDF, PNG and SVG pages
// and position files, the same pages on one core as on many, and pages that
// cannot be written.

#include <gtest/gtest.h>

#include <algorithm>
#include <iterator>

#include <sched.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonObject>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>

#include "canzo/apprun.h"
#include "canzo/converter/converterfixture.h"
#include "canzo/export/svgcheck.h"
#include "canzo/pagescores.h"
#include "canzo/scorefiles.h"
#include "bench/musicxmlscores.h"
#include "import_export/guitarpro/gpbytes.h"
#include "testutil.h"

namespace tst_converter {

// A song of twelve bars of quarters, the second of each a high note bent in
// ten steps, every step with its amount ("full", "1/2", "1 1/2", "1 1/4",
// "1 3/4", ...), the others low notes its curve passes over: the bend runs
// on past the end of its bar.
QByteArray longBendsSong()
{
    static const int pitches[] = { 0, 100, 50, 150, 125, 175, 125, 175, 125, 175, 150 };
    CvTest::GpOut bend;
    bend.byte(1).int32(150).int32(int(std::size(pitches)));
    for (size_t i = 0; i < std::size(pitches); ++i) {
        bend.int32(int(i) * 6).int32(pitches[i]).byte(0);
    }
    CvTest::GpSong song;
    song.version = "FICHIER GUITAR PRO v5.00";
    song.tracks = { CvTest::GpTrack() };
    for (int bar = 0; bar < 12; ++bar) {
        std::vector<CvTest::GpBeat> beats;
        for (int i = 0; i < 4; ++i) {
            beats.push_back(CvTest::noteBeat(5, CvTest::fretNote(i), 0));
        }
        beats[1] = CvTest::noteBeat(0, CvTest::effectNote(12, 0x01, 0, bend.bytes), 0);
        song.addBar({ beats });
    }
    return song.encode();
}

// Bends of many steps near the end of their lines, the score and its part
// scores written as SVG pages by a job: every shape of a bend ends left of
// where the staff lines end, the amounts all printed; a second run writes
// the same pages byte for byte.
TEST_F(Converter, LongBendsEndInsideTheRightMargin)
{
    ASSERT_TRUE(CvTest::writeBytes(out("bends.gp5"), longBendsSong()));
    const QDir corpus(GUITARPRO_CORPUS_DIR);
    const struct {
        QString in;
        QString pages;   // the pages read back: their names start so
        int amounts;     // on the score's pages, or -1 unchecked
    } inputs[] = { { out("bends.gp5"), "", 12 * 10 },
                   { corpus.filePath("guitarpro5/canon.gp5"), "parts/Harmonizer-", -1 } };
    for (const auto& c : inputs) {
        SCOPED_TRACE(qPrintable(c.in));
        if (!QFile::exists(c.in)) {
            ADD_FAILURE() << "missing";
            continue;
        }
        QMap<QString, QByteArray> runs[2];
        for (int run = 0; run < 2; ++run) {
            const QString dir = out(QString("run%1").arg(run));
            ASSERT_TRUE(QDir().mkpath(dir));
            ASSERT_TRUE(CvTest::writeText(out("job.json"), QString("[{\"in\": \"%1\", \"out\": [\"%2/score.svg\", "
                                                                   "[\"%2/parts/\", \".svg\"]]}]")
                                                               .arg(c.in, dir)));
            const AppResult r = home.run({ "-j", out("job.json") });
            ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
            for (QDirIterator i(dir, { "*.svg" }, QDir::Files, QDirIterator::Subdirectories); i.hasNext();) {
                const QString page = i.next();
                runs[run].insert(QDir(dir).relativeFilePath(page), CvTest::readBytes(page));
            }
        }
        EXPECT_EQ(runs[0].keys(), runs[1].keys());
        int amounts = 0;
        int bendPages = 0;
        QStringList past;   // the bends' shapes right of the margin
        for (auto page = runs[0].cbegin(); page != runs[0].cend(); ++page) {
            EXPECT_TRUE(page.value() == runs[1].value(page.key())) << qPrintable(page.key()) << " differs";
            if (!page.key().startsWith(c.pages)) {
                continue;
            }
            const QList<CvTest::SvgShape> shapes = CvTest::svgShapes(out("run0/" + page.key()));
            // the right margin and the staff space, from the staff lines
            double right = 0.0;
            QList<double> ys;
            for (const CvTest::SvgShape& l : CvTest::shapesOfClass(shapes, "StaffLines")) {
                right = std::max(right, l.box.right());
                ys.append(l.box.center().y());
            }
            std::sort(ys.begin(), ys.end());
            double sp = 1e9;
            for (int i = 1; i < ys.size(); ++i) {
                if (ys[i] - ys[i - 1] > 1.0) {
                    sp = std::min(sp, ys[i] - ys[i - 1]);
                }
            }
            const QList<CvTest::SvgShape> bend = CvTest::shapesOfClass(shapes, "Bend");
            bendPages += !bend.isEmpty();
            for (const CvTest::SvgShape& b : bend) {
                if (b.box.right() > right + 0.1 * sp) {
                    past << QString("%1: x %2..%3 y %4, the staff lines end at %5")
                                .arg(page.key()).arg(b.box.left()).arg(b.box.right()).arg(b.box.top()).arg(right);
                }
            }
            if (page.key().startsWith("score")) {
                amounts += CvTest::shapesWhere(bend, [](const CvTest::SvgShape& s) {
                    return s.filled && !s.stroked && s.points.size() > 4;
                }).size();
            }
        }
        EXPECT_TRUE(past.isEmpty()) << past.size() << " shapes of bends past the margin, first ones:\n"
                                    << qPrintable(past.mid(0, 6).join("\n"));
        EXPECT_GT(bendPages, 1);
        if (c.amounts >= 0) {
            EXPECT_EQ(amounts, c.amounts);
        }
    }
}

TEST_F(Converter, PagesAsPdfAndPng)
{
    ASSERT_TRUE(CvTest::writeText(out("parts.cvcx"), CvTest::scoreXml({ "Flute", "Oboe" }, true, "Duo")));
    const struct {
        QStringList args;
        QString in;
        QString file;       // checked by the last two fields
        const char* pdfPages;
        QSize pngSize;      // empty: smaller than a whole page at 360 dpi
    } cases[] = {
        { { "-o", out("a.pdf") }, input, out("a.pdf"), "1", QSize() },
        { { "-P", "-o", out("b.pdf") }, out("parts.cvcx"), out("b.pdf"), "3", QSize() },
        { { "-r", "72", "-o", out("c.png") }, input, out("c-1.png"), nullptr, QSize(595, 842) },
        { { "-T", "0", "-o", out("d.png") }, input, out("d-1.png"), nullptr, QSize() },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args + QStringList { c.in });
        EXPECT_EQ(r.exitCode, 0) << qPrintable(c.args.join(' ')) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        if (c.pdfPages) {
            EXPECT_EQ(CvTest::pdfInfo(c.file, "Pages"), c.pdfPages);
            EXPECT_EQ(CvTest::pdfInfo(c.file, "Creator"), "Cantovia Version: 3.6.2");
            continue;
        }
        const QImage image(c.file);
        ASSERT_FALSE(image.isNull()) << qPrintable(c.file);
        if (c.pngSize.isValid()) {
            EXPECT_EQ(image.size(), c.pngSize);
        } else {
            EXPECT_LT(image.width(), 2976);
            EXPECT_LT(image.height(), 4209);
        }
    }
}

TEST_F(Converter, PagesAsSvg)
{
    const struct {
        QStringList args;
        QString file;
        bool trimmed;
    } cases[] = {
        { { "-o", out("a.svg") }, out("a-1.svg"), false },
        { { "-T", "10", "-o", out("b.svg") }, out("b-1.svg"), true },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args + QStringList { input });
        EXPECT_EQ(r.exitCode, 0) << qPrintable(c.args.join(' ')) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        EXPECT_EQ(CvTest::schemaErrors(c.file), QString());
        const QJsonObject svg = CvTest::parseSvg(c.file);
        EXPECT_EQ(svg["title"].toString(), "in");
        const QStringList box = svg["viewBox"].toString().split(' ');
        ASSERT_EQ(box.size(), 4) << qPrintable(c.file);
        const double w = box[2].toDouble();
        const double h = box[3].toDouble();
        if (!c.trimmed) {
            EXPECT_EQ(svg["viewBox"].toString(), "0 0 2976.38 4209.45");
            continue;
        }
        EXPECT_LT(w, 2976.0);
        EXPECT_LT(h, 4209.0);
        int lines = 0;
        for (const QJsonValue& e : svg["elements"].toArray()) {
            if (e["class"].toString() != "StaffLines") {
                continue;
            }
            ++lines;
            for (const QPointF& pt : CvTest::coordinates(e["coords"].toString())) {
                EXPECT_GE(pt.x(), 10.0 - 0.01);
                EXPECT_LE(pt.x(), w - 10.0 + 0.01);
                EXPECT_GE(pt.y(), 0.0);
                EXPECT_LE(pt.y(), h);
            }
        }
        EXPECT_EQ(lines, 5);
    }
}

// A score of many pages, large enough for its pages to be drawn at once on
// the cores the program may use, gives the pages it gives on one core,
// byte for byte.
TEST_F(Converter, SvgPagesAreTheSameOnOneCoreAsOnMany)
{
    cpu_set_t all;
    CPU_ZERO(&all);
    ASSERT_EQ(sched_getaffinity(0, sizeof(all), &all), 0);
    if (CPU_COUNT(&all) < 2) {
        GTEST_SKIP() << "this run has one core";
    }
    const QString in = out("many.musicxml");
    ASSERT_TRUE(CvTest::writeBytes(in, CvBench::generateMusicXml(4, 400)));
    const AppResult many = home.run({ "-o", out("many.svg"), in });
    ASSERT_EQ(many.exitCode, 0) << qPrintable(many.err);
    // the program started from this thread has its one core
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int c = 0; c < CPU_SETSIZE; ++c) {
        if (CPU_ISSET(c, &all)) {
            CPU_SET(c, &one);
            break;
        }
    }
    ASSERT_EQ(sched_setaffinity(0, sizeof(one), &one), 0);
    const AppResult single = home.run({ "-o", out("one.svg"), in });
    ASSERT_EQ(sched_setaffinity(0, sizeof(all), &all), 0);
    ASSERT_EQ(single.exitCode, 0) << qPrintable(single.err);

    const QStringList pages = QDir(home.path()).entryList({ "many-*.svg" }, QDir::Files, QDir::Name);
    ASSERT_GE(pages.size(), 50);
    EXPECT_EQ(QDir(home.path()).entryList({ "one-*.svg" }, QDir::Files, QDir::Name).size(), pages.size());
    // the last file is the last page
    EXPECT_EQ(CvTest::parseSvg(out(pages.last()))["title"].toString(), QString("many (%1)").arg(pages.size()));
    for (const QString& page : pages) {
        const QByteArray drawn = CvTest::readBytes(out(page));
        EXPECT_FALSE(drawn.isEmpty()) << qPrintable(page);
        EXPECT_TRUE(drawn == CvTest::readBytes(out(QString(page).replace("many-", "one-")))) << qPrintable(page);
    }
}

// A page that cannot be written leaves none of the pages, and a page file
// there was keeps what it held.
TEST_F(Converter, FailedPageLeavesNoPages)
{
    QString measures;
    for (int i = 1; i <= 2; ++i) {
        measures += QString("<measure number=\"%1\">%2<note><pitch><step>C</step><octave>5</octave></pitch>"
                            "<duration>4</duration><type>whole</type></note></measure>")
                    .arg(i).arg(i == 1 ? "<attributes><divisions>1</divisions><time><beats>4</beats><beat-type>4</beat-type>"
                                         "</time><clef><sign>G</sign><line>2</line></clef></attributes>"
                                       : "<print new-page=\"yes\"/>");
    }
    const QString doc = "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\"><part-list><score-part id=\"P1\">"
                        "<part-name>A</part-name></score-part></part-list><part id=\"P1\">" + measures
                        + "</part></score-partwise>\n";
    ASSERT_TRUE(CvTest::writeText(out("two.musicxml"), doc));
    for (const char* ext : { "svg", "png" }) {
        SCOPED_TRACE(ext);
        // both pages written when nothing is in the way
        const AppResult good = home.run({ "-o", out(QString("good.") + ext), out("two.musicxml") });
        ASSERT_EQ(good.exitCode, 0) << qPrintable(good.err);
        ASSERT_TRUE(QFile::exists(out(QString("good-2.") + ext))) << "the score has two pages";
        for (bool before : { false, true }) {
            const QString first = out(QString("p-1.") + ext);
            QFile::remove(first);
            if (before) {
                ASSERT_TRUE(CvTest::writeText(first, "what was there"));
            }
            ASSERT_TRUE(QDir(home.path()).mkpath(QString("p-2.") + ext));
            const AppResult r = home.run({ "-o", out(QString("p.") + ext), out("two.musicxml") });
            EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains(QString("p-2.") + ext)) << qPrintable(r.err);
            EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
            if (before) {
                EXPECT_EQ(CvTest::readBytes(first), QByteArray("what was there"));
            } else {
                EXPECT_FALSE(QFile::exists(first));
            }
            EXPECT_EQ(QDir(home.path()).entryList({ "*.temp" }, QDir::Files), QStringList());
        }
    }
}

TEST_F(Converter, PositionFiles)
{
    const QString fixture = CvTest::dataPath("positions.cvcx");
    const struct {
        QStringList args;
        const char* name;
        const char* expected;   // fixture bytes; none: compared with the default resolution
    } cases[] = {
        { {}, "a.spos", "positions.spos" },
        { {}, "a.mpos", "positions.mpos" },
        { { "-r", "72" }, "b.mpos", nullptr },
    };
    for (const auto& c : cases) {
        const AppResult r = home.run(c.args + QStringList { "-o", out(c.name), fixture });
        EXPECT_EQ(r.exitCode, 0) << c.name << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        QProcess lint;
        lint.start("xmllint", { "--noout", out(c.name) });
        ASSERT_TRUE(lint.waitForFinished(30000));
        EXPECT_EQ(lint.exitCode(), 0) << c.name << lint.readAllStandardError().constData();
        if (c.expected) {
            EXPECT_EQ(CvTest::readBytes(out(c.name)), CvTest::readData(c.expected)) << c.name;
        }
    }
    // a fifth of the lengths at a fifth of the resolution
    const QByteArray fine = CvTest::readBytes(out("a.mpos"));
    const QByteArray coarse = CvTest::readBytes(out("b.mpos"));
    const QRegularExpression number(" x=\"([0-9.]+)\"");
    auto i = number.globalMatch(QString::fromUtf8(fine));
    auto j = number.globalMatch(QString::fromUtf8(coarse));
    int compared = 0;
    while (i.hasNext() && j.hasNext()) {
        const double a = i.next().captured(1).toDouble();
        EXPECT_NEAR(j.next().captured(1).toDouble(), a / 5.0, a * 1e-5);
        ++compared;
    }
    EXPECT_EQ(compared, 3);
}

TEST_F(Converter, PagesThatCannotBeWrittenFail)
{
    // no image that large can be made, nor one of no pixels: the page's file and the values allowed are named
    const struct {
        const char* dpi;
        const char* reason;
    } resolutions[] = {
        { "1e6", "the resolution 1e+06 dpi makes an image of 8267717 x 11692913 pixels, more than 536 megapixels: "
                 "for this page it may be at most 2356 dpi" },
        { "0", "the resolution 0 dpi is not allowed: it must be a number above 0" },
        { "-72", "the resolution -72 dpi is not allowed: it must be a number above 0" },
        { "0.001", "the resolution 0.001 dpi makes an image of 0 x 0 pixels: it must give at least one pixel a side" },
    };
    for (const auto& [dpi, reason] : resolutions) {
        const AppResult r = home.run({ "-r", dpi, "-o", out("r.png"), input });
        EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith(QString("\tCannot write %1: %2\n... failed!\n").arg(out("r-1.png"), reason)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(out("r-1.png")));
    }

    // files may not grow beyond a few KiB, and writing further fails instead of killing
    const struct {
        const char* name;
        const char* kib;
    } limits[] = { { "big.pdf", "8" }, { "big.png", "8" }, { "big.svg", "1" } };
    for (const auto& [name, kib] : limits) {
        QProcess p;
        p.setProcessEnvironment(home.environment());
        p.setWorkingDirectory(home.path("home"));
        p.start("/bin/bash", { "-c", QString("trap '' XFSZ; ulimit -f %1; exec \"$0\" \"$@\"").arg(kib),
                               CANTOVIA_BINARY, "-o", out(name), input });
        ASSERT_TRUE(p.waitForFinished(30000));
        const QString err = QString::fromUtf8(p.readAllStandardError());
        EXPECT_EQ(p.exitStatus(), QProcess::NormalExit) << name;
        EXPECT_EQ(p.exitCode(), 1) << name << qPrintable(err);
        EXPECT_TRUE(err.contains(QString("\tto <%1>\n").arg(out(name)))) << qPrintable(err);
        EXPECT_TRUE(err.endsWith("... failed!\n")) << qPrintable(err);
    }
}

}  // namespace tst_converter
