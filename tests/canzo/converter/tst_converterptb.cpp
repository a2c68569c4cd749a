// PowerTab files through the converter of the real program: a score file
// with parts, tablature part scores, repeats and tempo, a PDF page, and the
// reader's reason for a damaged file.

#include <gtest/gtest.h>

#include "canzo/apprun.h"
#include "marks/barline.h"
#include "instruments/stringdata.h"
#include "instruments/instrument.h"
#include "signatures/clef.h"
#include "model/excerpt.h"
#include "signatures/keysig.h"
#include "import_export/powertab/ptbbytes.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "canzo/pagescores.h"
#include "model/part.h"
#include "canzo/scorefiles.h"
#include "notes/rest.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "maps/tempomap.h"
#include "text/textbase.h"

namespace tst_converterptb {

using CvTest::AppHome;
using CvTest::AppResult;

// A guitar and a bass; one section of two 4/4 measures between repeat signs
// at 132 beats per minute.
QByteArray duo()
{
    CvTest::PtbSong song;
    song.title = "Power Study";
    CvTest::PtbTrackInfo guitar;
    guitar.name = "Guitar";
    CvTest::PtbTrackInfo bass;
    bass.name = "Bass";
    bass.patch = 33;
    bass.tuning = { 43, 38, 33, 28 };
    song.guitars.infos = { guitar };
    song.guitars.tempos = { { 0, 132 } };
    song.basses.infos = { bass };
    for (CvTest::PtbBlock* b : { &song.guitars, &song.basses }) {
        CvTest::PtbSection s;
        s.start.type = 0x60;
        s.endBar = 0x80 + 2;
        CvTest::PtbBar mid;
        mid.position = 4;
        s.bars = { mid };
        CvTest::PtbStaff st;
        for (int i = 0; i < 8; ++i) {
            st.voice0.push_back(CvTest::ptbBeat(i, 4, { CvTest::ptbNote(i, b == &song.guitars ? 0 : 3) }));
        }
        s.staves = { st };
        b->sections = { s };
    }
    return song.encode();
}

// A public file converted to a score file in the home and opened again into score.
void openConverted(AppHome& home, const QString& publicFile, const QString& scoreFile, Cv::MasterScore& score)
{
    const QString target = home.path(scoreFile);
    const AppResult r = home.run({ "-o", target, QString(POWERTAB_CORPUS_DIR) + "/" + publicFile });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError);
}

TEST(PtbConverter, FilesConvertToScoresAndPdf)
{
    AppHome home;
    const QString input = home.path("in.ptb");
    ASSERT_TRUE(CvTest::writeBytes(input, duo()));
    const QString target = home.path("out.cvcx");
    const AppResult r = home.run({ "-o", target, input });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    EXPECT_TRUE(r.err.endsWith("... success!\n")) << qPrintable(r.err);

    Cv::MasterScore score;
    ASSERT_EQ(score.loadCvc(target, false), Cv::ScoreFileError::NoError);
    ASSERT_EQ(score.parts().size(), 2);
    EXPECT_EQ(score.parts()[0]->partName(), "Guitar");
    EXPECT_EQ(score.parts()[1]->partName(), "Bass");
    ASSERT_EQ(score.nmeasures(), 2);
    EXPECT_TRUE(score.firstMeasure()->repeatStart());
    EXPECT_TRUE(score.lastMeasure()->repeatEnd());
    EXPECT_EQ(score.lastMeasure()->repeatCount(), 2);
    EXPECT_NEAR(score.tempomap()->tempo(0), 132.0 / 60.0, 1e-9);
    ASSERT_EQ(score.excerpts().size(), 2);
    const int lines[] = { 6, 4 };
    for (int i = 0; i < 2; ++i) {
        const Cv::Score* ps = score.excerpts()[i]->partScore();
        ASSERT_EQ(ps->nstaves(), 2) << i;
        EXPECT_EQ(ps->staff(1)->staffType(Cv::Fraction(0, 1))->group(), Cv::StaffGroup::TAB) << i;
        EXPECT_EQ(ps->staff(1)->lines(Cv::Fraction(0, 1)), lines[i]) << i;
    }

    const QString pdf = home.path("out.pdf");
    const AppResult p = home.run({ "-o", pdf, input });
    ASSERT_EQ(p.exitCode, 0) << qPrintable(p.err);
    EXPECT_EQ(CvTest::pdfInfo(pdf, "Pages"), "1");
    const QString text = CvTest::pdfPageText(pdf, 1);
    EXPECT_TRUE(text.contains("Power Study")) << qPrintable(text);

    // cut inside the second block: bad format and the reader's reason
    const QString broken = home.path("broken.ptb");
    ASSERT_TRUE(CvTest::writeBytes(broken, duo().left(duo().size() - 20)));
    const AppResult b = home.run({ "-o", home.path("broken.cvcx"), broken });
    EXPECT_EQ(b.exitCode, 1);
    EXPECT_TRUE(b.err.contains(QString("Cannot read file %1:\nbad format\nunexpected end of file").arg(broken)))
        << qPrintable(b.err);
    EXPECT_FALSE(QFile::exists(home.path("broken.cvcx")));
}

// The public file with a rest of three bars on both staves after a measure of
// music: four measures, the last three a rest each on every staff, the same
// after the score is saved and opened again.
TEST(PtbConverter, RestOfSeveralBarsKeepsItsMeasures)
{
    AppHome home;
    const QString input = QString(POWERTAB_CORPUS_DIR) + "/positions.ptb";
    const QString target = home.path("positions.cvcx");
    const AppResult r = home.run({ "-o", target, input });
    ASSERT_EQ(r.exitCode, 0) << qPrintable(r.err);
    const QString again = home.path("again.cvcx");
    ASSERT_EQ(home.run({ "-o", again, target }).exitCode, 0);
    for (const QString& path : { target, again }) {
        SCOPED_TRACE(path.toStdString());
        Cv::MasterScore score;
        ASSERT_EQ(score.loadCvc(path, false), Cv::ScoreFileError::NoError);
        ASSERT_EQ(score.nmeasures(), 4);
        ASSERT_EQ(score.nstaves(), 2);
        int m = 0;
        for (Cv::Measure* measure = score.firstMeasure(); measure; measure = measure->nextMeasure(), ++m) {
            for (int staff = 0; staff < 2; ++staff) {
                std::vector<Cv::Element*> l;
                for (Cv::Segment* s = measure->first(Cv::SegmentType::ChordRest); s;
                     s = s->next(Cv::SegmentType::ChordRest)) {
                    if (Cv::Element* e = s->element(staff * Cv::VOICES)) {
                        l.push_back(e);
                    }
                }
                if (m == 0) {
                    continue;
                }
                ASSERT_EQ(l.size(), 1u) << "measure " << m + 1 << " staff " << staff + 1;
                EXPECT_EQ(l[0]->type(), Cv::ElementType::REST) << "measure " << m + 1 << " staff " << staff + 1;
                EXPECT_EQ(static_cast<Cv::ChordRest*>(l[0])->actualTicks(), measure->ticks());
            }
        }
    }
}

// The public file of bar lines: a bar of 4/4 holding one note, then a
// double bar line with the rehearsal sign A "Intro", B minor and 5/8
// before a bar holding the next note, in the score saved and opened again.
TEST(PtbConverter, BarLinesGiveMeasuresKeysAndTimeSignatures)
{
    AppHome home;
    Cv::MasterScore score;
    ASSERT_NO_FATAL_FAILURE(openConverted(home, "barlines.ptb", "barlines.cvcz", score));
    // the key of the file's start, on every staff
    for (int staff = 0; staff < score.nstaves(); ++staff) {
        EXPECT_EQ(score.staff(staff)->keySigEvent(Cv::Fraction(0, 1)).key(), Cv::Key::C) << staff;
    }
    ASSERT_EQ(score.nmeasures(), 2);
    Cv::Measure* first = score.firstMeasure();
    Cv::Measure* second = first->nextMeasure();
    EXPECT_EQ(first->ticks(), Cv::Fraction(4, 4));
    EXPECT_EQ(second->ticks(), Cv::Fraction(5, 8));
    EXPECT_EQ(first->endBarLineType(), Cv::BarLineType::DOUBLE);
    for (int staff = 0; staff < score.nstaves(); ++staff) {
        SCOPED_TRACE(staff);
        EXPECT_EQ(score.staff(staff)->keySigEvent(second->tick()).key(), Cv::Key(2));
        EXPECT_EQ(score.staff(staff)->keySigEvent(second->tick()).mode(), Cv::KeyMode::MINOR);
        for (Cv::Measure* m : { first, second }) {
            int chords = 0;
            for (Cv::Segment* s = m->first(Cv::SegmentType::ChordRest); s; s = s->next(Cv::SegmentType::ChordRest)) {
                chords += s->element(staff * Cv::VOICES) && s->element(staff * Cv::VOICES)->type() == Cv::ElementType::CHORD ? 1 : 0;
            }
            EXPECT_EQ(chords, 1) << "measure " << (m == first ? 1 : 2);
        }
    }
    QStringList marks;
    for (Cv::Element* e : second->first(Cv::SegmentType::ChordRest)->annotations()) {
        if (e->type() == Cv::ElementType::REHEARSAL_MARK) {
            marks << static_cast<Cv::TextBase*>(e)->plainText();
        }
    }
    EXPECT_EQ(marks.join(' ').toStdString(), "A Intro");
}

// The public file of tempo markers, as the other program's own test states
// it: a half note at 99 with the description "Fast Rock", shown in the score
// and on the page and played at 99 halves a minute (it played at 99
// quarters, half its speed, without the words).
TEST(PtbConverter, ATempoMarkerCountsItsBeatAndShowsItsDescription)
{
    AppHome home;
    Cv::MasterScore score;
    ASSERT_NO_FATAL_FAILURE(openConverted(home, "tempo_markers.ptb", "tempo.cvcz", score));
    const QString pdf = home.path("tempo.pdf");
    ASSERT_EQ(home.run({ "-o", pdf, home.path("tempo.cvcz") }).exitCode, 0);
    EXPECT_NEAR(score.tempomap()->tempo(0), 99 * 2 / 60.0, 1e-9);
    QStringList texts;
    for (Cv::Element* e : score.firstMeasure()->first(Cv::SegmentType::ChordRest)->annotations()) {
        if (e->type() == Cv::ElementType::TEMPO) {
            texts << static_cast<Cv::TextBase*>(e)->xmlText();
        }
    }
    EXPECT_EQ(texts.join('|').toStdString(), "Fast Rock <sym>metNoteHalfUp</sym> = 99");
    EXPECT_TRUE(CvTest::pdfPageText(pdf, 1).contains("Fast Rock")) << qPrintable(CvTest::pdfPageText(pdf, 1));
}

// The public file of three staves, as the other program's own test states
// it: a treble staff of six strings, a bass staff of seven, and the bass's
// four strings, each a part of its own with its tablature in its part score,
// in the score saved and opened again (the staff of seven strings was lost:
// its music went onto the bass's staff).
TEST(PtbConverter, EveryStaffOfASystemIsAStaffOfItsOwn)
{
    AppHome home;
    Cv::MasterScore score;
    ASSERT_NO_FATAL_FAILURE(openConverted(home, "staves.ptb", "staves.cvcz", score));
    ASSERT_EQ(score.nstaves(), 3);
    QStringList staves;
    for (int i = 0; i < 3; ++i) {
        const Cv::Staff* st = score.staff(i);
        staves << QString("%1 %2 strings").arg(Cv::ClefInfo::xmlSign(st->clef(Cv::Fraction(0, 1))))
                      .arg(st->part()->instrument()->stringData()->strings());
    }
    EXPECT_EQ(staves.join(", ").toStdString(), "G 6 strings, F 7 strings, F 4 strings");
    ASSERT_EQ(score.excerpts().size(), 3);
    const int lines[] = { 6, 7, 4 };
    for (int i = 0; i < 3; ++i) {
        const Cv::Score* ps = score.excerpts()[i]->partScore();
        ASSERT_EQ(ps->nstaves(), 2) << i;
        EXPECT_EQ(ps->staff(1)->lines(Cv::Fraction(0, 1)), lines[i]) << i;
    }
}

}  // namespace tst_converterptb
