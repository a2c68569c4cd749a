// Systems of many staves, and measures wider than a line, on the written
// pages: an import that gives no staff size prints each system whole inside
// its page, with one under the title on page 1, and each measure inside its
// line; a score that fixes a size too large keeps it, and the converter and
// the window say that its systems run off the page.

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
#include "model/masterscore.h"
#include "svgboxes.h"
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

// A partwise MusicXML piece of one staff: a bar of quarter notes, then a bar
// of beats quarters filled with 32nds, C sharp and C natural by turns, each
// with its accidental; with mmPer40 the file fixes its staff size.
QString denseBarMusicXml(int beats, double mmPer40 = 0.0)
{
    QString s = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<score-partwise version=\"3.1\">\n";
    if (mmPer40 > 0.0) {
        s += QString("<defaults><scaling><millimeters>%1</millimeters><tenths>40</tenths></scaling></defaults>\n")
                 .arg(mmPer40);
    }
    s += "<part-list><score-part id=\"P1\"><part-name>Guitar</part-name></score-part></part-list>\n<part id=\"P1\">"
         "<measure number=\"1\"><attributes><divisions>8</divisions><key><fifths>0</fifths></key><time><beats>4</beats>"
         "<beat-type>4</beat-type></time><clef><sign>G</sign><line>2</line></clef></attributes>";
    for (int q = 0; q < 4; ++q) {
        s += "<note><pitch><step>G</step><octave>4</octave></pitch><duration>8</duration><type>quarter</type></note>";
    }
    s += QString("</measure><measure number=\"2\"><attributes><time><beats>%1</beats><beat-type>4</beat-type></time>"
                 "</attributes>").arg(beats);
    for (int n = 0; n < beats * 8; ++n) {
        const bool sharp = n % 2 == 0;
        s += QString("<note><pitch><step>C</step>%1<octave>5</octave></pitch><duration>1</duration><type>32nd</type>"
                     "<accidental>%2</accidental></note>")
                 .arg(sharp ? "<alter>1</alter>" : "", sharp ? "sharp" : "natural");
    }
    return s + "</measure></part>\n</score-partwise>\n";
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

// What of a page reaches right of its staff lines by more than a quarter
// space, or lies outside its sheet.
QStringList pastTheStaves(const WrittenPage& page)
{
    QStringList faults = offThePage(page);
    double right = 0.0;
    for (const SvgShape& s : page.shapes) {
        if (s.cls == "StaffLines") {
            right = std::max(right, s.box.right());
        }
    }
    for (const SvgShape& s : page.shapes) {
        if (s.cls != "Page" && !s.white() && s.box.right() > right + 0.25 * page.lineDistance()) {
            faults << QString("%1 %2 ends at x %3, the staves at %4")
                          .arg(page.file, s.cls)
                          .arg(s.box.right(), 0, 'f', 0)
                          .arg(right, 0, 'f', 0);
        }
    }
    return faults;
}

// A measure wider than a line at the usual staff size, in a file that gives
// none, makes the staves smaller until it fits, down to three quarters of
// the usual size; past that, and where the file fixes the size, it is
// squeezed into its line. Every mark stays within the staves and the page;
// where the measure fits, no accidental meets a note head. The size is the
// score file's: reopened, it prints the same pages.
TEST_F(SystemsOnPages, MeasuresWiderThanTheLineFitAtASmallerStaffSize)
{
    ASSERT_TRUE(CvTest::writeText(path("plain.musicxml"), ensembleMusicXml(1)));
    ASSERT_EQ(home.run({ "-o", path("plain.svg"), path("plain.musicxml") }).exitCode, 0);
    const QList<WrittenPage> plain = writtenPages(home.path(), "plain");
    ASSERT_FALSE(plain.isEmpty());
    const double usual = plain[0].lineDistance();
    ASSERT_GT(usual, 0.0);

    enum Size { Smaller, Smallest, Fixed };
    const struct {
        const char* name;
        int beats;
        double mmPer40;
        Size size;
    } cases[] = {
        { "dense-4", 4, 0.0, Smaller },
        { "dense-16", 16, 0.0, Smallest },
        { "dense-fixed", 4, 7.0, Fixed },
    };
    for (const auto& c : cases) {
        const QString in = path(QString(c.name) + ".musicxml");
        ASSERT_TRUE(CvTest::writeText(in, denseBarMusicXml(c.beats, c.mmPer40)));
        const QString saved = path(QString(c.name) + ".cvcx");
        const AppResult r = home.run({ "-o", path(QString(c.name) + ".svg"), in });
        ASSERT_EQ(r.exitCode, 0) << c.name << ": " << qPrintable(r.err);
        ASSERT_EQ(home.run({ "-o", saved, in }).exitCode, 0) << c.name;
        const QList<WrittenPage> pages = writtenPages(home.path(), c.name);
        ASSERT_EQ(pages.size(), 1) << c.name;
        const WrittenPage& page = pages[0];
        const double sp = page.lineDistance();
        switch (c.size) {
        case Smaller:
            EXPECT_LT(sp, usual * 0.98) << c.name;
            EXPECT_GT(sp, usual * 0.75 + 0.01) << c.name;
            break;
        case Smallest:
            EXPECT_NEAR(sp, usual * 0.75, 0.01) << c.name;
            break;
        case Fixed:
            EXPECT_NEAR(sp, 7.0 / 4.0 * 360.0 / 25.4, 0.05) << c.name;
            break;
        }
        const QStringList faults = pastTheStaves(page);
        EXPECT_TRUE(faults.isEmpty()) << c.name << ": " << faults.size() << " faults, first ones:\n"
                                      << qPrintable(faults.mid(0, 6).join("\n"));
        if (c.size == Smaller) {
            const QList<CvTest::Collision> met
                = CvTest::glyphsMeeting(page.shapes, { "Accidental" }, "accidental on head", { "Note" });
            EXPECT_TRUE(met.isEmpty()) << c.name << ": " << met.size() << " accidentals on heads, the first "
                                       << qPrintable(met.isEmpty() ? QString() : CvTest::describe(met[0]));
        }

        const QString again = QString(c.name) + "-again";
        ASSERT_EQ(home.run({ "-o", path(again + ".svg"), saved }).exitCode, 0) << c.name;
        const QList<WrittenPage> reopened = writtenPages(home.path(), again);
        ASSERT_EQ(reopened.size(), 1) << c.name;
        EXPECT_NEAR(reopened[0].lineDistance(), sp, 0.01) << c.name;
        const QList<SvgShape> heads = CvTest::shapesOfClass(page.shapes, "Note");
        const QList<SvgShape> headsAgain = CvTest::shapesOfClass(reopened[0].shapes, "Note");
        ASSERT_EQ(headsAgain.size(), heads.size()) << c.name;
        for (int i = 0; i < heads.size(); ++i) {
            EXPECT_LT((heads[i].box.center() - headsAgain[i].box.center()).manhattanLength(), 0.05)
                << c.name << " head " << i;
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
