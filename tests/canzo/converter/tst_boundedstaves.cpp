// Crafted files whose notes lie beyond the keyboard's steps, whose staff
// space has no size, or of thousands of parts: the notes get their ledger
// lines and the staves a size that a page and a score file hold.

#include <algorithm>

#include <gtest/gtest.h>

#include <QFile>
#include <QRegularExpression>
#include <QString>

#include "bench/childprocess.h"
#include "canzo/apprun.h"
#include "canzo/converter/boundedimportsfixture.h"
#include "canzo/converter/hostilefile.h"
#include "canzo/export/svgcheck.h"
#include "canzo/scorefiles.h"
#include "import_export/capella/capwriter.h"
#include "import_export/midi/smfbytes.h"
#include "limitedchild.h"

namespace tst_boundedimports {

// In E major, measures of quarter notes: the lowest key, D sharp, the
// lowest key, G sharp. The lowest key reads as B sharp two octaves below
// the lowest C, a step below any the staff keeps accidentals for.
QByteArray midiLowestKeyInE(int measures)
{
    TrackBytes t;
    t.meta(0, 0x59, QByteArray().append(char(4)).append(char(0)));
    for (int i = 0; i < measures; ++i) {
        for (int pitch : { 0, 63, 0, 68 }) {
            t.note(0, 0, pitch, 480);
        }
    }
    return CvTest::smf(480, { t });
}

// A guitar score (written an octave above its sound) of one whole note, B
// flat with its flat, sounding at the top of the keyboard: written above
// any key.
QByteArray guitarTopBFlat()
{
    QString xml = CvTest::scoreXml({ "Guitar" }, false);
    xml.insert(xml.indexOf("</Instrument>"), "<transposeDiatonic>-7</transposeDiatonic>"
                                              "<transposeChromatic>-12</transposeChromatic>");
    return xml.replace("<Rest><durationType>measure</durationType><duration>4/4</duration></Rest>",
                       "<Chord><durationType>whole</durationType><Note><Accidental><subtype>accidentalFlat</subtype>"
                       "</Accidental><pitch>118</pitch><tpc>12</tpc></Note></Chord>")
           .toUtf8();
}

// Notes a step beyond those the staff keeps accidentals for, the lowest key
// spelled B sharp and a written B flat above the keyboard, stand on the
// ledger lines beyond their staff like any far note: a page of readable
// size, and no more lines than the note is away from the staff, each a
// staff space from the next. A long file of them is read in the memory its
// measures need, not in gigabytes of ledger lines.
TEST_F(BoundedImports, NotesBeyondTheKeyboardsStepsHaveTheirLedgerLines)
{
    const struct {
        const char* name;
        QByteArray bytes;
        int farNotes;   // more than ten spaces off the staff
    } cases[] = {
        { "low.mid", midiLowestKeyInE(1), 2 },
        { "high.cvcx", guitarTopBFlat(), 1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(CvTest::writeBytes(out(c.name), c.bytes));
        const AppResult r = runBounded(home, { "-o", out("page.svg"), out(c.name) });
        ASSERT_TRUE(r.finished);
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const QList<CvTest::SvgShape> shapes = CvTest::svgShapes(out("page-1.svg"));
        QList<double> lines;
        for (const CvTest::SvgShape& s : CvTest::shapesOfClass(shapes, "StaffLines")) {
            lines << s.centreY();
        }
        ASSERT_EQ(lines.size(), 5) << "one staff";
        std::sort(lines.begin(), lines.end());
        const double sp = (lines.last() - lines.first()) / 4;
        // a staff space of the style's size (1.75 mm, 24.8 units), not shrunk to fit a staff of thousands of lines
        EXPECT_GT(sp, 20.0);
        const QList<CvTest::SvgShape> ledger = CvTest::shapesOfClass(shapes, "LedgerLine");
        int farNotes = 0;
        for (const CvTest::SvgShape& note : CvTest::shapesOfClass(shapes, "Note")) {
            const double y = note.centreY();
            const bool below = y > lines.last();
            // how far from the staff's outer line, in spaces
            const double away = (below ? y - lines.last() : lines.first() - y) / sp;
            if (away < 10) {
                continue;
            }
            ++farNotes;
            // the lines across this note's head, from the staff out
            QList<double> beside;
            for (const CvTest::SvgShape& l : ledger) {
                if (l.box.left() < note.box.center().x() && l.box.right() > note.box.center().x()) {
                    beside << l.centreY();
                }
            }
            std::sort(beside.begin(), beside.end());
            if (!below) {
                std::reverse(beside.begin(), beside.end());
            }
            const int expected = int(away + 0.25);
            EXPECT_EQ(beside.size(), expected) << y;
            for (int i = 0; i < beside.size() && beside.size() == expected; ++i) {
                const double expected = below ? lines.last() + (i + 1) * sp : lines.first() - (i + 1) * sp;
                EXPECT_NEAR(beside[i], expected, 0.5) << i;
            }
        }
        EXPECT_EQ(farNotes, c.farNotes);
        QFile::remove(out("page-1.svg"));
    }

    // 600 low notes: without their lines 5,000 ledger lines each, a gigabyte
    ASSERT_TRUE(CvTest::writeBytes(out("long.mid"), midiLowestKeyInE(300)));
    const CvBench::ChildExit run = CvBench::runChildProcess(CANTOVIA_BINARY, { "-o", out("long.cvcx"), out("long.mid") },
                                                            home.environment(), out("log.txt"), 300);
    ASSERT_EQ(run.status, 0) << "signal " << run.signal << ": " << CvTest::fileBytes(out("log.txt")).constData();
    EXPECT_EQ(CvTest::fileBytes(out("long.cvcx")).count("<Note>"), 4 * 300);
    if (!CvTest::underAddressSanitizer) {
        EXPECT_LT(run.peakMegabytes, 300.0);
    }
}

// A Capella staff space of no size, or a negative one, is replaced by the
// default with a warning: the score keeps its notes and a staff space the
// layout can divide by.
TEST_F(BoundedImports, AStaffSpaceOfNoSizeKeepsTheDefault)
{
    for (const int distance : { 0, -176, 1 }) {
        SCOPED_TRACE(distance);
        const QString in = out("space.cap");
        ASSERT_TRUE(CvTest::writeBytes(in, capellaFile(CvTest::CapDur(), distance)));
        QFile::remove(out("x.cvcx"));
        const AppResult r = runBounded(home, { "-o", out("x.cvcx"), in });
        ASSERT_TRUE(r.finished);
        EXPECT_EQ(r.exitCode, 0) << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(QString("staff line distance %1 mm ignored").arg(distance / 100.0)))
            << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("Point size <= 0")) << qPrintable(r.err);
        const QByteArray written = CvTest::fileBytes(out("x.cvcx"));
        EXPECT_EQ(written.count("<Note>"), 4);
        EXPECT_FALSE(written.contains("<Spatium>0")) << written.constData();
        EXPECT_FALSE(written.contains("<Spatium>-")) << written.constData();
    }
}

// A score of 2,000 parts gets staves as small as a score file holds, not
// smaller: its score file opens again without a word and at that size.
TEST_F(BoundedImports, TheStaffSizeOfManyPartsIsOneAScoreFileHolds)
{
    QString list;
    QString parts;
    for (int i = 0; i < 2000; ++i) {
        list += QString("<score-part id=\"P%1\"><part-name>P%1</part-name></score-part>").arg(i);
        parts += QString("<part id=\"P%1\"><measure number=\"1\"><attributes><divisions>1</divisions><time><beats>4"
                         "</beats><beat-type>4</beat-type></time></attributes>%2</measure></part>")
                 .arg(i).arg(xmlNote("C", 4, "whole"));
    }
    ASSERT_TRUE(CvTest::writeText(out("many.musicxml"), "<?xml version=\"1.0\"?>\n<score-partwise version=\"3.1\">"
                                                        "<part-list>" + list + "</part-list>" + parts + "</score-partwise>\n"));
    const AppResult once = runBounded(home, { "-o", out("many.cvcx"), out("many.musicxml") });
    ASSERT_TRUE(once.finished);
    ASSERT_EQ(once.exitCode, 0) << qPrintable(once.err);
    const QRegularExpression spatium("<Spatium>([0-9.e-]+)</Spatium>");
    const QRegularExpressionMatch written = spatium.match(QString::fromUtf8(CvTest::fileBytes(out("many.cvcx"))));
    ASSERT_TRUE(written.hasMatch());
    EXPECT_GE(written.captured(1).toDouble(), 0.1);
    const AppResult again = runBounded(home, { "-o", out("again.cvcx"), out("many.cvcx") });
    ASSERT_TRUE(again.finished);
    ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
    EXPECT_FALSE(again.err.contains("out of bounds")) << qPrintable(again.err);
    EXPECT_EQ(spatium.match(QString::fromUtf8(CvTest::fileBytes(out("again.cvcx")))).captured(1), written.captured(1));
}

}  // namespace tst_boundedimports
