// The chord-symbol playback channel of a part: added when the part gets its
// first chord symbol (reading a file, or adding one, also as the chord
// symbol of a fretboard diagram), dropped with its last, kept in the MIDI
// mapping and in the saved file.

#include <gtest/gtest.h>

#include "marks/fretdiagram.h"
#include "text/harmony.h"
#include "instruments/instrument.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "instruments/midimapping.h"
#include "model/part.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "libcanzo/testelement.h"
#include "signatures/timesig.h"
#include "undo/undo.h"

namespace tst_harmonychannel {

using namespace Cv;

// A one-part score of one measure; chords holds the Harmony elements before the rest.
QByteArray scoreDoc(const QString& chords, const QString& channel = "<program value=\"73\"/>")
{
    return QString("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<cantoVia version=\"3.02\">\n<Score>\n"
                   "<Division>480</Division>\n"
                   "<Part><Staff id=\"1\"><StaffType group=\"standard\"><name>stdNormal</name></StaffType>"
                   "</Staff><trackName>Flute</trackName><Instrument><longName>Flute</longName>"
                   "<trackName>Flute</trackName><Channel>%2<controller ctrl=\"7\" value=\"90\"/></Channel>"
                   "</Instrument></Part>\n"
                   "<Staff id=\"1\"><Measure><voice><TimeSig><sigN>4</sigN><sigD>4</sigD></TimeSig>%1"
                   "<Rest><durationType>measure</durationType><duration>4/4</duration></Rest></voice></Measure>"
                   "</Staff>\n</Score>\n</cantoVia>\n")
        .arg(chords, channel)
        .toUtf8();
}

const QString c7 = "<Harmony><root>14</root><name>7</name></Harmony>";
// A diagram of an A minor grip that holds the chord symbol Am.
const QString amDiagram = "<FretDiagram><Harmony><root>17</root><name>m</name></Harmony></FretDiagram>";

class HarmonyChannel : public CvTest::ElementTestBase
{
protected:
    void load(const QByteArray& doc)
    {
        score.reset(new MasterScore);
        ASSERT_EQ(CvTest::loadDocument(score.get(), "test.cvcx", doc), ScoreFileError::NoError);
        part = score->parts().first();
    }

    // A chord symbol added by a command at tick (quarters).
    Harmony* addChord(int quarter)
    {
        const Fraction tick(quarter, 4);
        Segment* s = score->firstMeasure()->getSegment(SegmentType::ChordRest, tick);
        Harmony* h = new Harmony(score.get());
        h->setHarmony("C7");
        h->setTrack(0);
        h->setParent(s);
        score->startCmd();
        score->undoAddElement(h);
        score->endCmd();
        return h;
    }

    Part* part = nullptr;
};

TEST_F(HarmonyChannel, ReadingAddsOneChannelThatSavesAndReadsBack)
{
    const struct {
        const char* name;
        QString channel;   // the part's first channel
        int bank;          // of the chord-symbol channel
    } cases[] = {
        { "flute", "<program value=\"73\"/>", 0 },
        { "drum bank", "<controller ctrl=\"0\" value=\"1\"/><program value=\"5\"/>", 0 },
    };
    for (const auto& c : cases) {
        load(scoreDoc(c7, c.channel));
        const Channel* hc = part->harmonyChannel();
        ASSERT_TRUE(hc) << c.name;
        EXPECT_EQ(part->instrument()->channel().size(), 2) << c.name;
        // a piano with the part's own mixer settings, in the mapping on a channel of its own
        EXPECT_EQ(hc->program(), 0) << c.name;
        EXPECT_EQ(hc->bank(), c.bank) << c.name;
        EXPECT_EQ(hc->volume(), 90) << c.name;
        ASSERT_EQ(score->midiMapping().size(), 2u) << c.name;
        const MidiMapping& mm = score->midiMapping()[size_t(hc->channel())];
        EXPECT_EQ(mm.instrumentChannel(), hc) << c.name;
        EXPECT_EQ(mm.channel(), 1) << c.name;

        // the saved file holds it; reading that adds no other; saving again gives the same bytes
        const QByteArray first = CvTest::savedDocument(score.get());
        EXPECT_EQ(first.count("<Channel name=\"harmony\">"), 1) << c.name;
        load(first);
        EXPECT_EQ(part->instrument()->channel().size(), 2) << c.name;
        const QByteArray second = CvTest::savedDocument(score.get());
        EXPECT_TRUE(first == second) << c.name << qPrintable(CvTest::firstDifference(first, second));
    }
}

TEST_F(HarmonyChannel, WithoutChordSymbolsNoChannel)
{
    // a diagram without a chord symbol plays nothing
    for (const QString& chords : { QString(), QString("<FretDiagram></FretDiagram>") }) {
        load(scoreDoc(chords));
        EXPECT_FALSE(part->harmonyChannel()) << qPrintable(chords);
        EXPECT_EQ(part->harmonyCount(), 0) << qPrintable(chords);
        EXPECT_EQ(score->midiMapping().size(), 1u) << qPrintable(chords);
        EXPECT_FALSE(CvTest::savedDocument(score.get()).contains("harmony")) << qPrintable(chords);
    }
}

// A part whose chord symbols are all those of diagrams has the channel:
// when the file is read, and when a diagram comes or goes by a command.
TEST_F(HarmonyChannel, TheChordSymbolOfADiagramCountsAsOne)
{
    load(scoreDoc(amDiagram));
    ASSERT_TRUE(part->harmonyChannel());
    EXPECT_EQ(part->harmonyCount(), 1);
    EXPECT_EQ(score->harmonyCount(), 1);
    ASSERT_EQ(score->midiMapping().size(), 2u);
    const QByteArray first = CvTest::savedDocument(score.get());
    EXPECT_EQ(first.count("<Channel name=\"harmony\">"), 1);
    load(first);
    EXPECT_EQ(part->instrument()->channel().size(), 2);

    // a diagram with its chord symbol added to a part without any, as the
    // palette makes them
    load(scoreDoc(QString()));
    FretDiagram* fd = FretDiagram::fromString(score.get(), "XO221O");
    fd->setHarmony("Am");
    fd->setTrack(0);
    fd->setParent(score->firstMeasure()->getSegment(SegmentType::ChordRest, Fraction(1, 4)));
    score->startCmd();
    score->undoAddElement(fd);
    score->endCmd();
    const Channel* hc = part->harmonyChannel();
    ASSERT_TRUE(hc);
    ASSERT_EQ(score->midiMapping().size(), 2u);
    EXPECT_EQ(score->midiMapping()[size_t(hc->channel())].instrumentChannel(), hc);
    score->undoRedo(true, nullptr);
    EXPECT_FALSE(part->harmonyChannel());
    EXPECT_EQ(score->midiMapping().size(), 1u);
    score->undoRedo(false, nullptr);
    ASSERT_TRUE(part->harmonyChannel());

    // removed again by a command, the diagram takes the channel with it
    score->startCmd();
    score->undoRemoveElement(fd);
    score->endCmd();
    EXPECT_FALSE(part->harmonyChannel());
    EXPECT_EQ(part->instrument()->channel().size(), 1);
    EXPECT_EQ(score->midiMapping().size(), 1u);
}

// The first chord symbol added brings the channel; undoing the last one takes it away.
TEST_F(HarmonyChannel, CommandsAddAndDropTheChannel)
{
    load(scoreDoc(QString()));
    addChord(0);
    const Channel* hc = part->harmonyChannel();
    ASSERT_TRUE(hc);
    ASSERT_EQ(score->midiMapping().size(), 2u);
    EXPECT_EQ(score->midiMapping()[size_t(hc->channel())].instrumentChannel(), hc);
    addChord(2);
    EXPECT_EQ(part->harmonyChannel(), hc);
    EXPECT_EQ(part->instrument()->channel().size(), 2);

    score->undoRedo(true, nullptr);
    EXPECT_EQ(part->harmonyChannel(), hc);
    score->undoRedo(true, nullptr);
    EXPECT_FALSE(part->harmonyChannel());
    EXPECT_EQ(part->instrument()->channel().size(), 1);
    EXPECT_EQ(score->midiMapping().size(), 1u);

    score->undoRedo(false, nullptr);
    ASSERT_TRUE(part->harmonyChannel());
    EXPECT_EQ(score->midiMapping().size(), 2u);
    EXPECT_EQ(score->midiMapping()[size_t(part->harmonyChannel()->channel())].instrumentChannel(),
              part->harmonyChannel());
}

// A new time signature rewrites the measures that hold every chord symbol of
// the part: undone, the old measures come back with their chord symbols,
// and the channel dropped with the rewritten ones comes back with them.
TEST_F(HarmonyChannel, UndoOfARewriteKeepsTheChannel)
{
    for (const char* sig : { "3/4", "6/8", "5/4" }) {
        load(scoreDoc(c7));
        score->doLayout();
        const QByteArray before = CvTest::savedDocument(score.get());
        TimeSig* ts = new TimeSig(score.get());
        ts->setSig(Fraction::fromString(sig));
        score->startCmd();
        score->cmdAddTimeSig(score->firstMeasure(), 0, ts, false);
        score->endCmd();
        ASSERT_TRUE(part->harmonyChannel()) << sig;
        EXPECT_EQ(part->harmonyCount(), 1) << sig;
        const QByteArray after = CvTest::savedDocument(score.get());
        ASSERT_TRUE(before != after) << sig;

        score->undoRedo(true, nullptr);
        const Channel* hc = part->harmonyChannel();
        ASSERT_TRUE(hc) << sig;
        ASSERT_EQ(score->midiMapping().size(), 2u) << sig;
        EXPECT_EQ(score->midiMapping()[size_t(hc->channel())].instrumentChannel(), hc) << sig;
        const QByteArray undone = CvTest::savedDocument(score.get());
        EXPECT_TRUE(undone == before) << sig << qPrintable(CvTest::firstDifference(before, undone));

        score->undoRedo(false, nullptr);
        EXPECT_TRUE(part->harmonyChannel()) << sig;
        const QByteArray redone = CvTest::savedDocument(score.get());
        EXPECT_TRUE(redone == after) << sig << qPrintable(CvTest::firstDifference(after, redone));
    }
}

}  // namespace tst_harmonychannel
