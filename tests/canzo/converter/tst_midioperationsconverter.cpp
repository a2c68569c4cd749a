// The converter with a MIDI import operations file on its command line.

#include <gtest/gtest.h>

#include <QSet>

#include "canzo/apprun.h"
#include "notes/chord.h"
#include "model/masterscore.h"
#include "notes/note.h"
#include "model/segment.h"
#include "canzo/midibytes.h"
#include "canzo/scorefiles.h"

namespace tst_midioperationsconverter {

using CvTest::AppHome;
using CvTest::AppResult;
using CvTest::MidiTrack;

// A piano played legato: a run of 32nd notes held into each other over a low
// note, then both hands apart; the run's notes are longer than 32nds, so a
// sixteenth grid moves them onto sixteenths.
QByteArray pianoRun()
{
    MidiTrack piano { "Piano", 0, {} };
    for (int i = 0; i < 8; ++i) {
        piano.notes.append({ 84 + (i % 2) * 2, i * 60, 120 });
    }
    piano.notes.append({ 48, 0, 480 });
    piano.notes.append({ 79, 480, 480 });
    piano.notes.append({ 43, 480, 480 });
    for (int i = 0; i < 4; ++i) {
        piano.notes.append({ 36 + i, 960 + i * 240, 240 });
    }
    piano.notes.append({ 72, 960, 960 });
    piano.notes.append({ 40, 1920, 960 });
    piano.notes.append({ 76, 1920, 960 });
    return CvTest::midiBytes({ piano });
}

// The pitches of each staff of a score file.
QList<QSet<int>> stavesPitches(const QString& path)
{
    Cv::MasterScore score;
    EXPECT_EQ(score.loadCvc(path, false), Cv::ScoreFileError::NoError) << qPrintable(path);
    QList<QSet<int>> pitches;
    for (int staff = 0; staff < score.nstaves(); ++staff) {
        pitches.append(QSet<int>());
        for (Cv::Segment* s = score.firstSegment(Cv::SegmentType::ChordRest); s; s = s->next1(Cv::SegmentType::ChordRest)) {
            for (int voice = 0; voice < 4; ++voice) {
                Cv::Element* e = s->element(staff * 4 + voice);
                if (e && e->type() == Cv::ElementType::CHORD) {
                    for (const Cv::Note* n : static_cast<Cv::Chord*>(e)->notes()) {
                        pitches.last().insert(n->pitch());
                    }
                }
            }
        }
    }
    return pitches;
}

TEST(MidiOperationsConverter, OperationsFileChoosesSplitAndGrid)
{
    AppHome home;
    const QString in = home.path("in.mid");
    ASSERT_TRUE(CvTest::writeBytes(in, pianoRun()));
    const QString ops = home.path("ops.xml");
    ASSERT_TRUE(CvTest::writeText(ops, "<?xml version=\"1.0\"?>\n<MidiOptions>\n  <SplitStaff>true</SplitStaff>\n"
                                       "  <QuantValue>3</QuantValue>\n</MidiOptions>\n"));

    const AppResult plain = home.run({ "-o", home.path("plain.cvcx"), in });
    ASSERT_EQ(plain.exitCode, 0) << qPrintable(plain.err);
    const AppResult chosen = home.run({ "-M", ops, "-o", home.path("chosen.cvcx"), in });
    ASSERT_EQ(chosen.exitCode, 0) << qPrintable(chosen.err);

    // the default sixteenth grid rounds the run away; the file's 1/32 keeps it
    const QString plainXml = QString::fromUtf8(CvTest::readBytes(home.path("plain.cvcx")));
    const QString chosenXml = QString::fromUtf8(CvTest::readBytes(home.path("chosen.cvcx")));
    EXPECT_LE(plainXml.count("<durationType>32nd</durationType>"), 1);
    EXPECT_GE(chosenXml.count("<durationType>32nd</durationType>"), 6);

    // the piano track split into a right-hand and a left-hand staff
    const QList<QSet<int>> staves = stavesPitches(home.path("chosen.cvcx"));
    ASSERT_EQ(staves.size(), 2);
    EXPECT_EQ(staves[0], QSet<int>({ 72, 76, 79, 84, 86 }));
    EXPECT_EQ(staves[1], QSet<int>({ 36, 37, 38, 39, 40, 43, 48 }));
}

}  // namespace tst_midioperationsconverter
