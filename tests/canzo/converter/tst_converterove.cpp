// Overture files through the converter of the real program: score files,
// PDF pages and measure positions from .ove and .scw files, and the reader's
// reason for a damaged one.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "canzo/apprun.h"
#include "notes/chord.h"
#include "import_export/ove/ovefilewriter.h"
#include "import_export/ove/ovesamplesong.h"
#include "text/lyrics.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "notes/note.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "canzo/pagescores.h"
#include "model/part.h"
#include "canzo/scorefiles.h"
#include "model/staff.h"

namespace tst_converterove {

using CvTest::AppHome;
using CvTest::AppResult;
using CvTest::OveFileWriter;
using CvTest::OveStaffRecord;
using CvTest::OveTrackRecord;

// A piano of two staves and a violin; two bars of 3/4, one of 6/8 or of
// the signature given.
QByteArray trio(int version, int numerator = 6, int denominator = 8)
{
    OveTrackRecord rh;
    rh.name = "Piano";
    // The copy is taken after the name is set, so both piano tracks are called "Piano"; the clef
    // is changed on the copy alone.
    OveTrackRecord lh = rh;
    lh.startClef = 1;
    OveTrackRecord violin;
    violin.name = "Violin";
    violin.patch = 40;
    OveStaffRecord brace;
    brace.groupType = 1;
    brace.groupStaffCount = 1;
    OveFileWriter w(version);
    // The one line has three staff records, as many as there are tracks, and the brace is on the
    // first of them.
    w.header().tracks({ rh, lh, violin }).pages().lines({ { brace, OveStaffRecord(), OveStaffRecord() } });
    QList<QByteArray> measures;
    QList<QByteArray> conds;
    QList<QByteArray> bdats;
    for (int i = 0; i < 3; ++i) {
        measures << OveFileWriter::measureRecord();
        // The signature passed in reaches the last bar alone, which is why the damaged cases below
        // report measure 3.
        conds << (i < 2 ? OveFileWriter::condChunk(3, 4) : OveFileWriter::condChunk(numerator, denominator));
    }
    // Nine chunks cover three tracks in each of three bars. They are all alike, so their order
    // does not matter.
    for (int i = 0; i < 9; ++i) {
        bdats << OveFileWriter::bdatChunk();
    }
    return w.bars(measures, conds, bdats).title(0x00000001, { "Trio in C" }).title(0x00020002, { "Anna Weber" }).end().bytes();
}

TEST(OveConverter, FilesConvertToScoresPagesAndPositions)
{
    AppHome home;
    for (const char* in : { "in.ove", "in.scw" }) {
        const QString input = home.path(in);
        // The suffix and the version go together: .scw is written as version 3 and .ove as version
        // 4.
        ASSERT_TRUE(CvTest::writeBytes(input, trio(QString(in).endsWith("scw") ? 3 : 4)));
        const QString target = home.path(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, input });
        ASSERT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        // Three tracks have to come back as two parts, the two piano staves joined in the first.
        ASSERT_EQ(score.parts().size(), 2) << in;
        EXPECT_EQ(score.parts().at(0)->nstaves(), 2);
        EXPECT_EQ(score.parts().at(1)->longName(), "Violin");
        EXPECT_EQ(score.staff(0)->bracketType(0), Cv::BracketType::BRACE);
        EXPECT_EQ(score.metaTag("movementTitle"), "Trio in C");
        EXPECT_EQ(score.first()->type(), Cv::ElementType::VBOX);
        ASSERT_EQ(score.nmeasures(), 3);
        EXPECT_EQ(score.lastMeasure()->ticks(), Cv::Fraction(6, 8));

        const QString pdf = home.path(QString(in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, input });
        ASSERT_EQ(p.exitCode, 0) << in << qPrintable(p.err);
        EXPECT_EQ(CvTest::pdfInfo(pdf, "Pages"), "1") << in;
        const QString text = CvTest::pdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains("Trio in C")) << qPrintable(text);
        EXPECT_TRUE(text.contains("Anna Weber")) << qPrintable(text);
    }

    // the three bars side by side on the first page, 1.5 s each at the default tempo
    const AppResult m = home.run({ "-o", home.path("in.mpos"), home.path("in.ove") });
    // This run reads in.ove, which the loop above left in the same home directory.
    ASSERT_EQ(m.exitCode, 0) << qPrintable(m.err);
    const QString positions = QString::fromUtf8(CvTest::readBytes(home.path("in.mpos")));
    QList<double> xs;
    // The stretch before the page attribute may not contain a slash, so a match cannot run past
    // the end of its own tag. Events have no x and are not counted, nor are bars on later pages.
    auto element = QRegularExpression(" x=\"([0-9.]+)\" y=\"([0-9.]+)\" sx=\"([0-9.]+)\"[^/]*page=\"0\"").globalMatch(positions);
    while (element.hasNext()) {
        xs << element.next().captured(1).toDouble();
    }
    ASSERT_EQ(xs.size(), 3) << qPrintable(positions);
    EXPECT_LT(xs.at(0), xs.at(1));
    EXPECT_LT(xs.at(1), xs.at(2));
    QStringList events;
    // Positions are in milliseconds. A bar of three quarters lasts 1500, so the starts are 0, 1500
    // and 3000; the 6/8 bar is just as long, but its end is not listed.
    auto event = QRegularExpression("position=\"([0-9]+)\"").globalMatch(positions);
    while (event.hasNext()) {
        events << event.next().captured(1);
    }
    EXPECT_EQ(events, QStringList({ "0", "1500", "3000" }));
}

TEST(OveConverter, DamagedFilesEndWithTheReason)
{
    AppHome home;
    // One intact file serves as the source of the first two cases: one exchanges its first four
    // bytes without changing the length, the other drops the last eight.
    const QByteArray whole = trio(4);
    // Each reason is the text expected after the line that names the file. In the signature cases
    // one number is out of range at a time: 255 beats with a valid 4, then 3 beats with 213.
    const struct {
        const char* name;
        QByteArray bytes;
        QString reason;
    } cases[] = {
        { "junk.ove", "MThd" + whole.mid(4),
          "Not compatible file, try to load and save with newer version, Overture 4 is recommended." },
        { "cut.scw", whole.left(whole.size() - 8),
          "The Overture file is damaged: it ends before its last chunk is complete." },
        // signatures no score file holds, which would not open again once saved
        { "numerator.ove", trio(4, 255, 4),
          "bad format\nmeasure 3 has a time signature of 255/4, outside 1 to 128 beats of a whole note to a 128th" },
        { "denominator.ove", trio(4, 3, 213),
          "bad format\nmeasure 3 has a time signature of 3/213, outside 1 to 128 beats of a whole note to a 128th" },
    };
    for (const auto& c : cases) {
        const QString in = home.path(c.name);
        ASSERT_TRUE(CvTest::writeBytes(in, c.bytes));
        const AppResult r = home.run({ "-o", home.path("x.cvcx"), in });
        EXPECT_EQ(r.exitCode, 1) << c.name << qPrintable(r.err);
        // Both texts are filled in by one arg call, so a percent sign in the path is not taken for
        // a place to fill.
        EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\n%2").arg(in, c.reason))) << qPrintable(r.err);
        EXPECT_FALSE(r.err.contains("success")) << qPrintable(r.err);
        // The cases share this target, so a file left by any of them would show up here.
        EXPECT_FALSE(QFile::exists(home.path("x.cvcx")));
    }
}

// The sample song of both versions: a chord with its lyric, a chord symbol
// and an ending reach the score file, the title and the lyric the PDF.
TEST(OveConverter, MusicAndLyricsReachScoreAndPdf)
{
    AppHome home;
    for (const int version : { 3, 4 }) {
        const QString in = home.path(version == 3 ? "in.scw" : "in.ove");
        ASSERT_TRUE(CvTest::writeBytes(in, CvTest::oveSampleSong(version)));
        // The version in the name keeps the second pass from reading the first one's score file.
        const QString target = home.path(QString("song%1.cvcx").arg(version));
        const AppResult r = home.run({ "-o", target, in });
        ASSERT_EQ(r.exitCode, 0) << version << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << version;
        ASSERT_EQ(score.nstaves(), 2) << version;
        EXPECT_EQ(score.nmeasures(), 2) << version;
        // Asking for the first chord or rest segment skips what stands before the music in the
        // bar, such as clef and time signature.
        Cv::Segment* first = score.firstMeasure()->first(Cv::SegmentType::ChordRest);
        // The type has to be checked before the static_cast below, which checks nothing itself.
        // Element 0 is the first voice of the first staff.
        ASSERT_TRUE(first && first->element(0) && first->element(0)->type() == Cv::ElementType::CHORD) << version;
        const Cv::Chord* chord = static_cast<Cv::Chord*>(first->element(0));
        std::vector<int> pitches;
        for (const Cv::Note* n : chord->notes()) {
            pitches.push_back(n->pitch());
        }
        // The order counts as well as the pitches: 60 and 64 are middle C and the E above it,
        // lowest note first.
        EXPECT_EQ(pitches, std::vector<int>({ 60, 64 })) << version;
        ASSERT_EQ(chord->lyrics().size(), 1u) << version;
        EXPECT_EQ(chord->lyrics().front()->plainText(), "lo") << version;
        bool harmony = false;
        // A chord symbol hangs on the segment as an annotation and not on the chord, so it is
        // looked for here.
        for (const Cv::Element* e : first->annotations()) {
            harmony = harmony || e->type() == Cv::ElementType::HARMONY;
        }
        EXPECT_TRUE(harmony) << version;
        QStringList spanners;
        // An ending is kept in the score's own map of spanners, not in a measure. The names are
        // gathered first so that a failure can print what was found.
        for (const auto& e : score.spannerMap().map()) {
            spanners << e.second->name();
        }
        EXPECT_TRUE(spanners.contains("Volta")) << version << qPrintable(spanners.join(' '));

        const QString pdf = home.path(QString("song%1.pdf").arg(version));
        const AppResult p = home.run({ "-o", pdf, in });
        ASSERT_EQ(p.exitCode, 0) << version << qPrintable(p.err);
        const QString text = CvTest::pdfPageText(pdf, 1);
        EXPECT_TRUE(text.contains("Sample")) << version << qPrintable(text);
        // The word boundaries keep a longer word that contains "lo" from passing for the lyric.
        EXPECT_TRUE(QRegularExpression("\\blo\\b").match(text).hasMatch()) << version << qPrintable(text);
    }
}

}  // namespace tst_converterove
