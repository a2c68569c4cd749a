// Systems of many staves on the written pages: an import that gives no
// staff size prints each system whole inside its page, with one under the
// title on page 1; a score that fixes a size too large keeps it, and the
// converter and the window say that its systems run off the page.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <QDir>
#include <QStatusBar>
#include <QTemporaryDir>

#include "canzo/apprun.h"
#include "canzo/midibytes.h"
#include "canzo/scorefiles.h"
#include "conversiontest.h"
#include "masterscore.h"
#include "svgcheck.h"

namespace tst_systemsonpages {

using CvTest::AppHome;
using CvTest::AppResult;
using CvTest::SvgShape;

// A partwise MusicXML ensemble of n one-staff parts, eight bars of quarter
// notes under a title; with mmPer40 the file fixes its staff size.
QString ensembleMusicXml(int n, double mmPer40 = 0.0)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n"
                "<work><work-title>Ensemble</work-title></work>\n";
    if (mmPer40 > 0.0) {
        s += QString("<defaults><scaling><millimeters>%1</millimeters><tenths>40</tenths></scaling></defaults>\n")
                 .arg(mmPer40);
    }
    s += "<part-list>";
    for (int i = 1; i <= n; ++i) {
        s += QString("<score-part id=\"P%1\"><part-name>Player %1</part-name></score-part>").arg(i);
    }
    s += "</part-list>\n";
    for (int i = 1; i <= n; ++i) {
        s += QString("<part id=\"P%1\">").arg(i);
        for (int m = 1; m <= 8; ++m) {
            s += QString("<measure number=\"%1\">").arg(m);
            if (m == 1) {
                s += "<attributes><divisions>1</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
                     "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
            }
            for (int q = 0; q < 4; ++q) {
                s += "<note><pitch><step>G</step><octave>4</octave></pitch><duration>1</duration><type>quarter</type></note>";
            }
            s += "</measure>";
        }
        s += "</part>\n";
    }
    return s + "</score-partwise>\n";
}

// A MIDI file of n tracks, one channel each, of 32 quarter notes apiece.
QByteArray ensembleMidi(int n)
{
    QList<CvTest::MidiTrack> tracks;
    for (int t = 0; t < n; ++t) {
        CvTest::MidiTrack track;
        track.name = QByteArray("Track ") + QByteArray::number(t + 1);
        for (int q = 0; q < 32; ++q) {
            track.notes.append({ 60 + t % 12, q * 480, 480 });
        }
        tracks.append(track);
    }
    return CvTest::midiBytes(tracks);
}

// One written page: its height and the heights of its staff lines, those
// less than a hundredth of a unit apart taken as one.
struct WrittenPage {
    QString file;
    QRectF sheet;
    QList<SvgShape> shapes;
    QList<double> lineYs;

    int staves() const { return lineYs.size() / 5; }
    double lineDistance() const { return lineYs.size() > 1 ? lineYs[1] - lineYs[0] : 0.0; }
};

// The pages the converter wrote for base.svg: base-1.svg, base-2.svg, ...
QList<WrittenPage> writtenPages(const QString& dir, const QString& base)
{
    QList<WrittenPage> pages;
    QStringList files = QDir(dir).entryList({ base + "-*.svg" }, QDir::Files);
    std::sort(files.begin(), files.end(), [](const QString& a, const QString& b) {
        return a.size() != b.size() ? a.size() < b.size() : a < b;
    });
    for (const QString& f : files) {
        WrittenPage page;
        page.file = f;
        const QString path = QDir(dir).filePath(f);
        const QStringList box = CvTest::parseSvg(path)["viewBox"].toString().split(' ');
        if (box.size() == 4) {
            page.sheet = QRectF(box[0].toDouble(), box[1].toDouble(), box[2].toDouble(), box[3].toDouble());
        }
        page.shapes = CvTest::svgShapes(path);
        QList<double> ys;
        for (const SvgShape& s : page.shapes) {
            if (s.cls == "StaffLines" && s.isHorizontalLine()) {
                ys.append(s.points[0].y());
            }
        }
        std::sort(ys.begin(), ys.end());
        for (double y : ys) {
            if (page.lineYs.isEmpty() || y - page.lineYs.last() > 0.01) {
                page.lineYs.append(y);
            }
        }
        pages.append(page);
    }
    return pages;
}

// What of a page lies outside its sheet.
QStringList offThePage(const WrittenPage& page)
{
    QStringList faults;
    const QRectF sheet = page.sheet.adjusted(-0.5, -0.5, 0.5, 0.5);
    for (const SvgShape& s : page.shapes) {
        const QRectF& b = s.box;
        if (s.cls == "Page" || s.white()
            || (b.left() >= sheet.left() && b.right() <= sheet.right() && b.top() >= sheet.top()
                && b.bottom() <= sheet.bottom())) {
            continue;
        }
        faults << QString("%1 %2 at y %3..%4 (page height %5)")
                      .arg(page.file, s.cls)
                      .arg(s.box.top(), 0, 'f', 0)
                      .arg(s.box.bottom(), 0, 'f', 0)
                      .arg(page.sheet.height(), 0, 'f', 0);
    }
    return faults;
}

const char* const tooTall = "taller than the page";

class SystemsOnPages : public ::testing::Test
{
protected:
    QString path(const QString& name) const { return home.path(name); }

    AppHome home;
};

// Files that give no staff size, of more staves than a page holds at the
// usual size: every staff of every system printed inside its page, page 1
// holding a whole system under its title, every page whole systems only.
TEST_F(SystemsOnPages, ImportsWithoutAStaffSizePrintEverySystemInsideThePage)
{
    const struct {
        const char* file;
        int staves;
    } cases[] = {
        { "ensemble-16.mid", 16 },
        { "ensemble-20.musicxml", 20 },
        { "ensemble-24.musicxml", 24 },
        { "ensemble-32.musicxml", 32 },
    };
    for (const auto& c : cases) {
        const QString in = path(c.file);
        const QString name = QString(c.file).section('.', 0, 0);
        ASSERT_TRUE(QString(c.file).endsWith(".mid") ? CvTest::writeBytes(in, ensembleMidi(c.staves))
                                                     : CvTest::writeText(in, ensembleMusicXml(c.staves)));
        const AppResult r = home.run({ "-o", path(name + ".svg"), in });
        ASSERT_EQ(r.exitCode, 0) << c.file << ": " << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains(tooTall)) << c.file << ": " << qPrintable(r.err);
        const QList<WrittenPage> pages = writtenPages(home.path(), name);
        ASSERT_FALSE(pages.isEmpty()) << c.file;
        EXPECT_GE(pages[0].staves(), c.staves) << c.file << ": page 1 holds no system under its title";
        for (const WrittenPage& p : pages) {
            EXPECT_EQ(p.lineYs.size() % 5, 0) << qPrintable(p.file);
            EXPECT_TRUE(p.staves() > 0 && p.staves() % c.staves == 0)
                << qPrintable(p.file) << ": " << p.staves() << " staves printed of systems of " << c.staves;
            const QStringList faults = offThePage(p);
            EXPECT_TRUE(faults.isEmpty()) << faults.size() << " shapes off the page, first ones:\n"
                                          << qPrintable(faults.mid(0, 6).join("\n"));
        }
    }
}

// A file that fixes its staff size keeps it: with a system the page cannot
// hold, the conversion warns and still writes the pages; a system that fits
// is not warned about.
TEST_F(SystemsOnPages, StaffSizeOfTheFileIsKeptAndASystemTooTallIsWarnedAbout)
{
    const double mmPer40 = 10.0;   // a staff space of 2.5 mm
    const double unitsPerMm = 360.0 / 25.4;
    for (int staves : { 4, 20 }) {
        const QString name = QString("fixed-%1").arg(staves);
        const QString in = path(name + ".musicxml");
        ASSERT_TRUE(CvTest::writeText(in, ensembleMusicXml(staves, mmPer40)));
        const AppResult r = home.run({ "-o", path(name + ".svg"), in });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains("success!")) << qPrintable(r.err);
        EXPECT_EQ(r.err.contains(tooTall), staves == 20) << staves << " staves: " << qPrintable(r.err);
        const QList<WrittenPage> pages = writtenPages(home.path(), name);
        ASSERT_FALSE(pages.isEmpty());
        for (const WrittenPage& p : pages) {
            if (p.lineYs.size() > 1) {
                EXPECT_NEAR(p.lineDistance(), mmPer40 / 4.0 * unitsPerMm, 0.05) << qPrintable(p.file);
            }
        }
    }
}

class SystemsOnPagesWindow : public CvTest::ConversionTest
{
};

// The window's status line says so while the current score has a system
// taller than its page, and not for a score whose systems fit.
TEST_F(SystemsOnPagesWindow, StatusLineSaysASystemRunsOffThePage)
{
    const QString fixed = path("fixed.musicxml");
    const QString fitted = path("fitted.musicxml");
    ASSERT_TRUE(CvTest::writeText(fixed, ensembleMusicXml(20, 10.0)));
    ASSERT_TRUE(CvTest::writeText(fitted, ensembleMusicXml(20)));
    ASSERT_NE(window->openScore(fitted), nullptr);
    EXPECT_FALSE(window->statusBar()->currentMessage().contains(tooTall))
        << qPrintable(window->statusBar()->currentMessage());
    ASSERT_NE(window->openScore(fixed), nullptr);
    EXPECT_TRUE(window->statusBar()->currentMessage().contains(tooTall))
        << qPrintable(window->statusBar()->currentMessage());
}

}  // namespace tst_systemsonpages
