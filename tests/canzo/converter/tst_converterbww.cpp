// Bagpipe tunes through the converter of the real program: score files,
// PDF pages and measure positions from .bww and .bmw files, and the reason
// for a file without music.

#include <gtest/gtest.h>

#include <QRegularExpression>

#include "canzo/apprun.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "canzo/pagescores.h"
#include "model/part.h"
#include "canzo/scorefiles.h"
#include "model/segment.h"
#include "spanners/spanner.h"
#include "maps/tempomap.h"
#include "notes/tuplet.h"

namespace tst_converterbww {

using CvTest::AppHome;
using CvTest::AppResult;

const char* const tune = "Bagpipe Reader:1.05\n"
                         "\"Glen Road March\",(T,L,0,0,Times New Roman,16,700,0,0,18,0,0,0)\n"
                         "TuneTempo,80\n"
                         "& sharpf sharpc 4_4 I!'' LA_4 gg LAr_8 'la Bl_16 dblg C_4 ^3s Dr_8 Er_8 Fl_8 ^3e !\n"
                         "HA_2 HG_2 !\n"
                         "& '1 E_1 _' ''!I\n"
                         "& '2 LA_1 _' !t\n";

TEST(BwwConverter, TunesConvertToScoresPagesAndPositions)
{
    AppHome home;
    for (const char* in : { "in.bww", "in.bmw" }) {
        const QString input = home.path(in);
        ASSERT_TRUE(CvTest::writeBytes(input, tune));
        const QString target = home.path(QString(in).replace('.', '_') + ".cvcx");
        const AppResult r = home.run({ "-o", target, input });
        ASSERT_EQ(r.exitCode, 0) << in << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError) << in;
        ASSERT_EQ(score.parts().size(), 1);
        EXPECT_EQ(score.parts().at(0)->partName(), "Bagpipe");
        EXPECT_EQ(score.metaTag("workTitle"), "Glen Road March");
        ASSERT_EQ(score.nmeasures(), 4);
        EXPECT_NEAR(score.tempomap()->tempo(0), 80.0 / 60.0, 1e-9) << in;
        int graces = 0;
        int tuplets = 0;
        Cv::Measure* m1 = score.firstMeasure();
        for (Cv::Segment* s = m1->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
            Cv::Chord* c = static_cast<Cv::Chord*>(s->element(0));
            graces += int(c->graceNotes().size());
            tuplets += c->tuplet() ? 1 : 0;
        }
        EXPECT_EQ(graces, 4);
        EXPECT_EQ(tuplets, 3);
        int voltas = 0;
        for (const auto& e : score.spannerMap().map()) {
            voltas += e.second->type() == Cv::ElementType::VOLTA ? 1 : 0;
        }
        EXPECT_EQ(voltas, 2);

        const QString pdf = home.path(QString(in).replace('.', '_') + ".pdf");
        const AppResult p = home.run({ "-o", pdf, input });
        ASSERT_EQ(p.exitCode, 0) << in << qPrintable(p.err);
        EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Glen Road March"));
    }

    // the file's staff lines: the second and third bars end a system each
    const AppResult m = home.run({ "-o", home.path("in.mpos"), home.path("in.bww") });
    ASSERT_EQ(m.exitCode, 0) << qPrintable(m.err);
    const QString positions = QString::fromUtf8(CvTest::readBytes(home.path("in.mpos")));
    QList<double> xs;
    QList<double> ys;
    auto element = QRegularExpression(" x=\"([0-9.]+)\" y=\"([0-9.]+)\" sx=\"([0-9.]+)\"[^/]*page=\"0\"").globalMatch(positions);
    while (element.hasNext()) {
        const QRegularExpressionMatch e = element.next();
        xs << e.captured(1).toDouble();
        ys << e.captured(2).toDouble();
    }
    ASSERT_EQ(xs.size(), 4) << qPrintable(positions);
    EXPECT_LT(xs.at(0), xs.at(1));
    EXPECT_EQ(ys.at(0), ys.at(1));
    EXPECT_GT(ys.at(2), ys.at(1));
    EXPECT_GT(ys.at(3), ys.at(2));
    EXPECT_LT(xs.at(2), xs.at(1));
}

TEST(BwwConverter, FilesWithoutMusicEndWithTheReason)
{
    AppHome home;
    // the header lines of a tune alone were one measure of rest
    for (const char* name : { "notes.bww", "header.bmw", "bww-header-only.bww" }) {
        QString in = home.path(name);
        if (QByteArray(name) == "bww-header-only.bww") {
            in = QString(CANTOVIA_HOSTILE_DIR) + "/" + name;
        } else {
            ASSERT_TRUE(CvTest::writeBytes(in, QByteArray(name) == "notes.bww" ? "shopping list\n" : "\"T\",(T,L)\n"));
        }
        const AppResult r = home.run({ "-o", home.path("x.cvcx"), in });
        EXPECT_EQ(r.exitCode, 1) << name << qPrintable(r.err);
        EXPECT_TRUE(r.err.contains(QString("Cannot read file %1:\nbad format\nno music found").arg(in)))
            << qPrintable(r.err);
        EXPECT_FALSE(QFile::exists(home.path("x.cvcx")));
    }
}

// A tune of quarters and no bar line is one bar: up to 128 beats it shows
// a signature of its own, longer it stays a longer bar of 4/4, and past the
// longest bar a score file holds it is refused. What is written opens again.
TEST(BwwConverter, BarsWithoutBarLinesOpenAgain)
{
    AppHome home;
    const struct {
        int quarters;
        const char* sigN;     // in the score written, or nullptr: refused
        const char* message;
    } cases[] = {
        { 40, "<sigN>40</sigN>", nullptr },
        { 200, "<sigN>4</sigN>", nullptr },
        { 300, nullptr, "measure 1 lasts 75 whole notes, more than the limit of 64" },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.quarters);
        const QString in = home.path("long.bww");
        ASSERT_TRUE(CvTest::writeBytes(in, "Bagpipe Reader:1.05\n& sharpf sharpc 4_4 "
                                               + QByteArray("LA_4 ").repeated(c.quarters) + "\n"));
        const QString once = home.path("once.cvcz");
        QFile::remove(once);
        const AppResult r = home.run({ "-o", once, in });
        if (!c.sigN) {
            EXPECT_EQ(r.exitCode, 1) << qPrintable(r.err);
            EXPECT_TRUE(r.err.contains(c.message)) << qPrintable(r.err);
            EXPECT_FALSE(QFile::exists(once));
            continue;
        }
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        const AppResult again = home.run({ "-o", home.path("twice.cvcx"), once });
        ASSERT_EQ(again.exitCode, 0) << qPrintable(again.err);
        const QByteArray twice = CvTest::readBytes(home.path("twice.cvcx"));
        EXPECT_TRUE(twice.contains(c.sigN)) << c.sigN;
        EXPECT_EQ(twice.count("<Chord>"), c.quarters);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(home.path("twice.cvcx"), false), Cv::ScoreFileError::NoError);
        ASSERT_EQ(score.nmeasures(), 1);
        EXPECT_EQ(score.firstMeasure()->ticks(), Cv::Fraction(c.quarters, 4));
    }
}

// Two apostrophes before a note name are a double dot: the note lasts
// seven quarters of its value and the bar holds what its signature says,
// in the score written and opened again.
TEST(BwwConverter, DoubleDotsLengthenTheirNotes)
{
    AppHome home;
    const struct {
        QString name;
        QByteArray tune;   // or empty: the shared file
        QStringList lengths;
    } cases[] = {
        { "double-dot.bww", QByteArray(), { "7/16", "1/16", "3/8", "1/8" } },
        { "half.bww", "Bagpipe Reader:1.0\n& sharpf sharpc 3_4 LA_2 ''la LA_8 !t\n", { "7/8", "1/8" } },
        { "eighths.bww", "Bagpipe Reader:1.0\n& sharpf sharpc 2_4 Bl_8 ''b Cr_32 LA_4 !t\n", { "7/32", "1/32", "1/4" } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(qPrintable(c.name));
        const QString in = c.tune.isEmpty() ? QString(SHARED_CASES_DIR) + "/bww/" + c.name : home.path(c.name);
        if (!c.tune.isEmpty()) {
            ASSERT_TRUE(CvTest::writeBytes(in, c.tune));
        }
        const QString out = home.path("dots.cvcz");
        const AppResult r = home.run({ "-o", out, in });
        ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(out, false), Cv::ScoreFileError::NoError);
        ASSERT_EQ(score.nmeasures(), 1);
        QStringList lengths;
        for (Cv::Segment* s = score.firstMeasure()->first(Cv::SegmentType::ChordRest); s;
             s = s->next(Cv::SegmentType::ChordRest)) {
            lengths << static_cast<Cv::ChordRest*>(s->element(0))->ticks().print();
        }
        EXPECT_EQ(lengths.join(' ').toStdString(), c.lengths.join(' ').toStdString());
        EXPECT_EQ(score.firstMeasure()->ticks().print().toStdString(), score.firstMeasure()->timesig().print().toStdString());
    }
}

// The irregular groups of the shared file, one a bar: each is the tuplet it
// names, so many eighths in the time of so many, in the score written and
// opened again, and in its MusicXML export. They were plain eighths but the
// triplet.
TEST(BwwConverter, IrregularGroupsAreTheTupletsTheyName)
{
    AppHome home;
    const QString in = QString(SHARED_CASES_DIR) + "/../bww/bww_parser__irregular_groups.bww";
    const QString saved = home.path("groups.cvcz");
    const QString exported = home.path("groups.musicxml");
    const QString job = home.path("job.json");
    ASSERT_TRUE(CvTest::writeText(job, QString("[{\"in\": \"%1\", \"out\": [\"%2\", \"%3\"]}]")
                                           .arg(in, saved, exported)));
    const AppResult r = home.run({ "-j", job });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    // per bar: its notes, so many in the time of so many, and its length
    const QStringList expected = { "2 in 3, 3/8", "3 in 2, 1/4", "4 in 3, 3/8", "4 in 6, 3/4", "5 in 3, 3/8",
                                   "5 in 4, 1/2", "6 in 4, 1/2", "7 in 4, 1/2", "7 in 6, 3/4" };
    Cv::MasterScore score;
    ASSERT_EQ(score.loadCvc(saved, false), Cv::ScoreFileError::NoError);
    QStringList bars;
    for (Cv::Measure* m = score.firstMeasure(); m; m = m->nextMeasure()) {
        int notes = 0;
        QString ratio;
        for (Cv::Segment* s = m->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
            const Cv::ChordRest* cr = static_cast<Cv::ChordRest*>(s->element(0));
            ++notes;
            ratio = cr->tuplet() ? QString("%1 in %2").arg(cr->tuplet()->ratio().numerator())
                                       .arg(cr->tuplet()->ratio().denominator())
                                 : QString("plain");
        }
        bars << QString("%1, %2").arg(notes == ratio.section(' ', 0, 0).toInt() ? ratio : QString("%1 notes").arg(notes))
                    .arg(m->ticks().reduced().print());
    }
    EXPECT_EQ(bars.join(" | ").toStdString(), expected.join(" | ").toStdString());
    // the export: every note of a bar in its group, "actual:normal"
    const QString xpath = "//measure/note/time-modification";
    const QString lint = CvTest::toolOutput("xmllint", { "--xpath", xpath, exported });
    QStringList groups;
    QRegularExpression re("<actual-notes>(\\d+)</actual-notes>\\s*<normal-notes>(\\d+)</normal-notes>");
    for (auto it = re.globalMatch(lint); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        groups << m.captured(1) + ":" + m.captured(2);
    }
    QStringList written;
    for (const QString& bar : expected) {
        const QStringList f = bar.split(' ');
        for (int i = 0; i < f[0].toInt(); ++i) {
            written << f[0] + ":" + f[2].chopped(1);
        }
    }
    EXPECT_EQ(groups.join(' ').toStdString(), written.join(' ').toStdString());
}

}  // namespace tst_converterbww
