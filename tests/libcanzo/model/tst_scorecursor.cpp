/*
 * Writes music through a cursor and checks what lands in the score: chords move the cursor on and
 * create measures as they are needed, signatures do not move it. ScoreCursor works on a hand-built
 * score with one staff, while CursorSave lets the cursor create the score from instrument
 * templates, saves it in a temporary folder and reads the file back. The cursor does not keep the
 * score alive, so a test holds the created score in a unique_ptr for as long as the cursor is
 * used.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>

#include "core/cvcursor.h"
#include "instruments/instrumenttemplate.h"
#include "model/masterscore.h"
#include "model/scorefileerror.h"
#include "model/part.h"
#include "libcanzo/scorecontent.h"
#include "libcanzo/testelement.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "file/xmlreader.h"

namespace tst_scorecursor {

using namespace CvTest;

// A cursor on a score of one part of one staff, measures of 4/4.
class ScoreCursor : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        Part* p = new Part(score.get());
        Staff* s = new Staff(score.get());
        p->insertStaff(s, 0);
        // The staff is entered in the score's list as well as in the part, since tracks count
        // through the staves of the score.
        score->staves().append(s);
        score->parts().append(p);
        cursor.setTimeSig(Fraction(4, 4));
    }

    CvCursor cursor { nullptr };
    // Replaces the cursor by a new one at the start of score. That drops the time signature given
    // in SetUp, so it is set again; it decides how long new measures become.
    CvCursor* on()
    {
        cursor = CvCursor(score.get());
        cursor.setTimeSig(Fraction(4, 4));
        return &cursor;
    }
};

TEST_F(ScoreCursor, ChordsFillMeasuresAndCreateTheNext)
{
    CvCursor* c = on();
    for (int i = 0; i < 4; ++i) {
        c->addChord(77, TDuration(DT::V_QUARTER));
    }
    EXPECT_EQ(score->nmeasures(), 1);
    // Four quarters fill the measure, and the cursor now stands at its end. The next measure is
    // made by the next chord, not by reaching the end.
    EXPECT_EQ(c->tick(), Fraction(1, 1));
    Chord* fifth = c->addChord(77, TDuration(DT::V_QUARTER));
    EXPECT_EQ(score->nmeasures(), 2);
    EXPECT_EQ(fifth->tick(), Fraction(1, 1));
    EXPECT_EQ(fifth->notes()[0]->pitch(), 77);
    EXPECT_EQ(fifth->notes()[0]->tpc(), 13);  // F
    EXPECT_EQ(score->lastMeasure()->ticks(), Fraction(4, 4));
}

TEST_F(ScoreCursor, KeySignatureAtAnOffset)
{
    CvCursor* c = on();
    // 7/4 is one full measure of 4/4 and 3/4 of the next, so two measures must be created and the
    // key signature is looked up at 3/4 relative to the second.
    c->move(0, Fraction(7, 4));
    c->addKeySig(Key::E);
    ASSERT_EQ(score->nmeasures(), 2);
    Measure* m2 = score->lastMeasure();
    Segment* s = m2->findSegmentR(SegmentType::KeySig, Fraction(3, 4));
    ASSERT_TRUE(s);
    ASSERT_TRUE(s->element(0));
    EXPECT_EQ(static_cast<KeySig*>(s->element(0))->key(), Key::E);
    EXPECT_EQ(c->tick(), Fraction(7, 4));
}

TEST_F(ScoreCursor, NoteJoinsAnExistingChord)
{
    CvCursor* c = on();
    Chord* first = c->addChord(60, TDuration(DT::V_HALF));
    c->move(0, Fraction(0, 1));
    Chord* same = c->addChord(64, TDuration(DT::V_QUARTER));
    EXPECT_EQ(same, first);
    EXPECT_EQ(first->notes().size(), 2u);
    // The chord keeps its half-note length although a quarter was asked for, yet the cursor moves
    // on by the quarter, to 1/4.
    EXPECT_EQ(first->ticks(), Fraction(1, 2));
    EXPECT_EQ(c->tick(), Fraction(1, 4));
}

TEST_F(ScoreCursor, TimeSignaturesOnEveryStaff)
{
    Part* p = score->parts().front();
    Staff* s2 = new Staff(score.get());
    p->insertStaff(s2, 1);
    score->staves().append(s2);
    CvCursor* c = on();
    // This sets the length of the measures to come; addTimeSig below puts the signature itself on
    // the staves.
    c->setTimeSig(Fraction(3, 4));
    TimeSig* ts = c->addTimeSig(Fraction(3, 4));
    ASSERT_TRUE(ts);
    // The signature returned is the one of the last staff, whose first track is VOICES; the one on
    // staff 0 is checked through the segment.
    EXPECT_EQ(ts->track(), VOICES);
    EXPECT_EQ(ts->sig(), Fraction(3, 4));
    EXPECT_EQ(score->sigmap()->timesig(0).timesig(), Fraction(3, 4));
    Segment* s = score->firstMeasure()->findSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    ASSERT_TRUE(s && s->element(0));
    EXPECT_EQ(score->firstMeasure()->ticks(), Fraction(3, 4));
}

TEST_F(ScoreCursor, CreateScoreAndAddParts)
{
    XmlReader e(QByteArray("<cantovia><Instrument id=\"voice\"><trackName>Voice</trackName></Instrument>"
                           "</cantovia>"));
    ASSERT_TRUE(loadInstrumentTemplates(e));
    MasterScore* given = new MasterScore;
    // A QPointer turns null when its object is destroyed, so it can show the deletion without
    // touching the freed score.
    QPointer<MasterScore> watch(given);
    CvCursor c(given);
    // Moves away from the start so that the reset to tick 0 and track 0 by createScore can be
    // seen.
    c.move(2, Fraction(1, 4));
    c.createScore("Group");
    EXPECT_TRUE(watch.isNull());  // the given score was deleted
    std::unique_ptr<MasterScore> built(c.score());
    EXPECT_EQ(built->title(), "Group");
    EXPECT_EQ(c.tick(), Fraction(0, 1));
    EXPECT_EQ(c.track(), 0);
    EXPECT_TRUE(c.addPart("voice"));
    // No template has this id, so no part is added and the count below stays at one.
    EXPECT_FALSE(c.addPart("kazoo"));
    ASSERT_EQ(built->parts().size(), 1);
    EXPECT_EQ(built->nstaves(), 1);
    EXPECT_EQ(built->staff(0)->part(), built->parts().front());
    EXPECT_EQ(built->parts().front()->partName(), "Voice");

    c.setTimeSig(Fraction(2, 4));
    c.addKeySig(Key::C);
    c.addChord(77, TDuration(DT::V_QUARTER));
    c.addChord(77, TDuration(DT::V_QUARTER));
    c.addChord(77, TDuration(DT::V_QUARTER));
    // Three quarters need 3/4: one full measure of 2/4 and half of a second.
    EXPECT_EQ(built->nmeasures(), 2);
    // The templates are shared by the whole program, so they are removed before other tests run.
    clearInstrumentTemplates();
}

// Runs in a fresh temporary folder as the working directory.
class CursorSave : public ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        ASSERT_TRUE(dir.isValid());
        old = QDir::currentPath();
        // saveScore takes no path and writes to the working directory, so the test moves there.
        QDir::setCurrent(dir.path());
        XmlReader e(QByteArray("<cantovia><Instrument id=\"voice\"><trackName>Voice</trackName></Instrument>"
                               "<Instrument id=\"flute\"><trackName>Flute</trackName></Instrument></cantovia>"));
        ASSERT_TRUE(loadInstrumentTemplates(e));
    }
    void TearDown() override
    {
        // The old directory comes back before dir is destroyed, because QTemporaryDir then removes
        // the folder.
        QDir::setCurrent(old);
        clearInstrumentTemplates();
    }

    // Two parts, in G, a run of five quarters in the first part.
    std::unique_ptr<MasterScore> build(CvCursor& c, const Fraction& sig = Fraction(3, 4))
    {
        c.createScore("Example/Run");
        // The caller must keep the returned score for as long as it uses the cursor, which still
        // points to it.
        std::unique_ptr<MasterScore> s(c.score());
        c.addPart("voice");
        c.addPart("flute");
        c.setTimeSig(sig);
        c.addTimeSig(sig);
        c.addKeySig(Key::G);
        // Pitches 67 to 71. Both 3/4 (three and two quarters) and 4/4 (four and one) give two
        // measures.
        for (int i = 0; i < 5; ++i) {
            c.addChord(67 + i, TDuration(DT::V_QUARTER));
        }
        return s;
    }

    QTemporaryDir dir;
    QString old;
};

TEST_F(CursorSave, SavesTheBuiltScore)
{
    CvCursor c;
    std::unique_ptr<MasterScore> s = build(c);
    ASSERT_TRUE(c.saveScore());
    // The slash in the title "Example/Run" becomes an underscore in the file name.
    QFile f(dir.filePath("Example_Run.cvcx"));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QString doc = QString::fromUtf8(f.readAll());
    EXPECT_TRUE(doc.startsWith("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">"));
    // Counting starts behind the last part, so that staff tags inside the parts are left out.
    EXPECT_EQ(doc.mid(doc.lastIndexOf("</Part>")).count("<Staff id="), 2);
    EXPECT_EQ(doc.count("<Measure>"), 4) << "two measures in each staff";
    EXPECT_EQ(doc.count("<KeySig>"), 2);
    EXPECT_EQ(doc.count("<TimeSig>"), 2);
    EXPECT_EQ(doc.count("<Chord>"), 5);
    for (int pitch = 67; pitch < 72; ++pitch) {
        EXPECT_TRUE(doc.contains(QString("<pitch>%1</pitch>").arg(pitch))) << pitch;
    }
    EXPECT_EQ(s->cvcVersion(), 302);
}

TEST_F(CursorSave, SavedFileReadsBack)
{
    // (a time signature does not keep its value in a file yet: common time reads back alike)
    CvCursor c;
    std::unique_ptr<MasterScore> s = build(c, Fraction(4, 4));
    ASSERT_TRUE(c.saveScore());
    MasterScore back;
    ASSERT_EQ(back.loadCvc(dir.filePath("Example_Run.cvcx"), false), ScoreFileError::NoError)
        << qPrintable(Canzo::lastError);
    ASSERT_EQ(back.parts().size(), 2);
    EXPECT_EQ(back.parts()[1]->partName(), "Flute");
    ASSERT_EQ(back.nstaves(), 2);
    ASSERT_EQ(back.nmeasures(), 2);
    EXPECT_EQ(back.firstMeasure()->ticks(), Fraction(4, 4));
    Segment* ks = back.firstMeasure()->findSegmentR(SegmentType::KeySig, Fraction(0, 1));
    ASSERT_TRUE(ks && ks->element(VOICES));
    // Track VOICES belongs to the second staff, so the key was written to both parts and not just
    // where the chords are.
    EXPECT_EQ(static_cast<KeySig*>(ks->element(VOICES))->key(), Key::G);
    std::vector<int> pitches;
    for (Segment* seg = back.firstSegment(SegmentType::ChordRest); seg; seg = seg->next1(SegmentType::ChordRest)) {
        Element* e = seg->element(0);
        // The track may be empty or hold a rest at a segment, so only chords are collected.
        if (e && e->type() == ElementType::CHORD) {
            pitches.push_back(static_cast<Chord*>(e)->notes()[0]->pitch());
        }
    }
    EXPECT_EQ(pitches, (std::vector<int> { 67, 68, 69, 70, 71 }));
}

// A file that cannot be written is reported, not ignored.
TEST_F(CursorSave, FailedSaveIsReported)
{
    CvCursor c;
    std::unique_ptr<MasterScore> s = build(c);
    ASSERT_TRUE(QDir(dir.path()).mkdir("Example_Run.cvcx"));  // a folder in the file's place
    EXPECT_FALSE(c.saveScore());

    ASSERT_TRUE(QDir(dir.path()).rmdir("Example_Run.cvcx"));
    // On Linux this device can be opened but each write fails for lack of space, so the error
    // shows up only while writing; the folder above already fails on opening.
    ASSERT_TRUE(QFile::link("/dev/full", dir.filePath("Example_Run.cvcx")));  // a device in the file's place
    EXPECT_FALSE(c.saveScore());
}

}  // namespace tst_scorecursor
