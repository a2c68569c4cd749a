// The master score's MIDI mapping: free mapped, the rebuild, the simple
// layout test, ports and channels in the file, part scores, and the links
// between playback and instrument channels.

#include <gtest/gtest.h>

#include <QBuffer>

#include "model/excerpt.h"
#include "instruments/instrument.h"
#include "libcanzo/scorefixture.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_midimapping {

using namespace Cv;

class MidiMappingTest : public CvTest::ScoreFixture
{
protected:
    // A one-staff part of score s whose main instrument has n channels.
    Part* part(int n = 1, bool drums = false, Score* s = nullptr)
    {
        Part* p = addPart(1, s);
        for (int i = 0; i < n; ++i) {
            p->instrument()->appendChannel(new Channel);
        }
        p->instrument()->setUseDrumset(drums);
        return p;
    }

    // (port, channel) of every entry.
    std::vector<std::pair<int, int>> mapped() const
    {
        std::vector<std::pair<int, int>> l;
        for (const MidiMapping& mm : score->midiMapping()) {
            l.emplace_back(mm.port(), mm.channel());
        }
        return l;
    }

    // Every mapping index agrees with its entry's position.
    void expectConsistent() const
    {
        const auto& mapping = score->midiMapping();
        for (size_t i = 0; i < mapping.size(); ++i) {
            EXPECT_EQ(mapping[i].playbackChannel()->channel(), int(i));
            EXPECT_EQ(mapping[i].instrumentChannel()->channel(), int(i));
        }
    }

    QString writePart(const Part* p)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            p->write(xml);
        }
        return QString::fromUtf8(buffer.data());
    }

    Part* readPart(const QString& doc)
    {
        Part* p = new Part(score.get());
        XmlReader e(doc, "test");
        e.readNextStartElement();
        p->read(e);
        score->parts().append(p);
        return p;
    }
};

TEST_F(MidiMappingTest, NewScoreGetsTheSimpleLayout)
{
    const struct {
        const char* name;
        std::vector<bool> drums;
        std::vector<std::pair<int, int>> mapped;
    } cases[] = {
        { "three parts and a drum kit", { false, false, false, true }, { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 9 } } },
        { "two drum kits", { true, true }, { { 0, 9 }, { 1, 9 } } },
        { "seventeen parts", std::vector<bool>(17, false),
          { { 0, 0 }, { 0, 1 }, { 0, 2 }, { 0, 3 }, { 0, 4 }, { 0, 5 }, { 0, 6 }, { 0, 7 }, { 0, 8 },
            { 0, 10 }, { 0, 11 }, { 0, 12 }, { 0, 13 }, { 0, 14 }, { 0, 15 }, { 1, 0 }, { 1, 1 } } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SetUp();
        for (bool d : c.drums) {
            part(1, d);
        }
        score->checkMidiMapping();
        EXPECT_EQ(mapped(), c.mapped);
        EXPECT_TRUE(score->isSimpleMidiMapping());
        expectConsistent();
        EXPECT_EQ(score->highestMidiPort(), c.mapped.back().first);
    }
}

TEST_F(MidiMappingTest, ChannelsOfAPartAndAnInstrumentChange)
{
    Part* a = part(2);
    Part* b = part(1);
    Instrument change;
    change.appendChannel(new Channel);
    a->setInstrument(change, Fraction(1, 1));
    score->rebuildMidiMapping();
    // parts, instruments in tick order, channels
    ASSERT_EQ(score->midiMapping().size(), 4u);
    EXPECT_EQ(score->midiMapping()[0].instrumentChannel(), a->instrument()->channel(0));
    EXPECT_EQ(score->midiMapping()[1].instrumentChannel(), a->instrument()->channel(1));
    EXPECT_EQ(score->midiMapping()[2].instrumentChannel(), a->instrument(Fraction(1, 1))->channel(0));
    EXPECT_EQ(score->midiMapping()[3].instrumentChannel(), b->instrument()->channel(0));
    EXPECT_EQ(score->midiMapping()[3].part(), b);
    expectConsistent();
    EXPECT_EQ(a->midiPort(), 0);
    EXPECT_EQ(b->midiChannel(), 3);
    EXPECT_EQ(score->midiMapping()[0].playbackChannel(), a->instrument()->playbackChannel(0, score.get()));
}

TEST_F(MidiMappingTest, ReadPortsClearTheSimpleFlagAndAreWrittenForEveryChannel)
{
    Part* read = readPart("<Part><Instrument><Channel><midiPort>2</midiPort><midiChannel>3</midiChannel>"
                          "</Channel></Instrument></Part>");
    Part* other = part(1);
    score->checkMidiMapping();
    EXPECT_FALSE(score->isSimpleMidiMapping());
    EXPECT_EQ(mapped(), (std::vector<std::pair<int, int>> { { 2, 3 }, { 0, 0 } }));
    EXPECT_EQ(score->highestMidiPort(), 2);
    EXPECT_TRUE(writePart(read).contains("<midiPort>2</midiPort>\n      <midiChannel>3</midiChannel>"))
        << qPrintable(writePart(read));
    EXPECT_TRUE(writePart(other).contains("<midiPort>0</midiPort>\n      <midiChannel>0</midiChannel>"))
        << qPrintable(writePart(other));

    // a simple layout writes neither
    SetUp();
    Part* p = part(1);
    score->checkMidiMapping();
    ASSERT_TRUE(score->isSimpleMidiMapping());
    EXPECT_FALSE(writePart(p).contains("midiPort"));
}

// Values a status byte cannot carry are left to the rebuild.
TEST_F(MidiMappingTest, OutOfRangePortsAndChannelsFromAFileGetFreeSlots)
{
    const struct {
        const char* channel;
        std::pair<int, int> slot;
    } cases[] = {
        { "<midiPort>300</midiPort><midiChannel>20</midiChannel>", { 0, 0 } },
        { "<midiPort>1</midiPort><midiChannel>16</midiChannel>", { 1, 0 } },
        { "<midiPort>-2</midiPort><midiChannel>5</midiChannel>", { 0, 5 } },
        { "<midiChannel>9</midiChannel>", { 0, 9 } },
        { "<midiPort>127</midiPort><midiChannel>15</midiChannel>", { 127, 15 } },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.channel);
        SetUp();
        readPart(QString("<Part><Instrument><Channel>%1</Channel></Instrument></Part>").arg(c.channel));
        score->rebuildMidiMapping();
        EXPECT_EQ(mapped(), (std::vector<std::pair<int, int>> { c.slot }));
        expectConsistent();
    }
}

TEST_F(MidiMappingTest, RemovingAPartShiftsTheLaterIndicesPartScoresIncluded)
{
    part(1);
    Part* middle = part(2);
    Part* last = part(2);
    Excerpt* ex = new Excerpt(score.get());
    Score* ps = new Score(score.get());
    ex->setPartScore(ps);
    Part* lastInPartScore = part(2, false, ps);
    ps->staff(0)->linkTo(last->staff(0));
    score->excerpts().append(ex);
    score->rebuildMidiMapping();
    ASSERT_EQ(score->midiMapping().size(), 5u);
    EXPECT_EQ(lastInPartScore->instrument()->channel(1)->channel(), 4);

    score->parts().removeOne(middle);
    score->staves().removeOne(middle->staff(0));
    delete middle->staff(0);
    delete middle;
    score->rebuildMidiMapping();
    ASSERT_EQ(score->midiMapping().size(), 3u);
    expectConsistent();
    EXPECT_EQ(last->instrument()->channel(0)->channel(), 1);
    EXPECT_EQ(last->instrument()->channel(1)->channel(), 2);
    EXPECT_EQ(lastInPartScore->instrument()->channel(0)->channel(), 1);
    EXPECT_EQ(lastInPartScore->instrument()->channel(1)->channel(), 2);
    // the mapped stay with their channels
    EXPECT_EQ(mapped(), (std::vector<std::pair<int, int>> { { 0, 0 }, { 0, 3 }, { 0, 4 } }));
}

TEST_F(MidiMappingTest, PartScoreInstrumentsFollowTheMaster)
{
    Part* p = part(1);
    Instrument change;
    change.appendChannel(new Channel);
    change.appendChannel(new Channel);
    p->setInstrument(change, Fraction(1, 1));
    Excerpt* ex = new Excerpt(score.get());
    Score* ps = new Score(score.get());
    ex->setPartScore(ps);
    Part* pp = part(1, false, ps);
    pp->setInstrument(Instrument(), Fraction(1, 1));
    ps->staff(0)->linkTo(p->staff(0));
    Part* unlinked = part(1, false, ps);
    score->excerpts().append(ex);

    score->rebuildMidiMapping();
    ASSERT_EQ(score->midiMapping().size(), 3u);
    EXPECT_EQ(pp->instrument()->channel(0)->channel(), 0);
    // the part score's change had no channels: it became a copy of the master's
    ASSERT_EQ(pp->instrument(Fraction(1, 1))->channel().size(), 2);
    EXPECT_EQ(pp->instrument(Fraction(1, 1))->channel(0)->channel(), 1);
    EXPECT_EQ(pp->instrument(Fraction(1, 1))->channel(1)->channel(), 2);
    EXPECT_EQ(unlinked->masterPart(), unlinked);
    EXPECT_EQ(pp->masterPart(), p);
}

TEST_F(MidiMappingTest, FreeSlots)
{
    // both given: that slot, not taken
    EXPECT_EQ(score->getNextFreeMidiMapping(2, 3), 35);
    EXPECT_EQ(score->getNextFreeMidiMapping(2, 3), 35);
    // a channel: the lowest port where it is free
    EXPECT_EQ(score->getNextFreeMidiMapping(-1, 3), 3);
    EXPECT_EQ(score->getNextFreeMidiMapping(-1, 3), 19);
    // a full port goes on with the search from its start
    for (int ch = 0; ch < 16; ++ch) {
        if (ch != 9 && ch != 3) {
            EXPECT_EQ(score->getNextFreeMidiMapping(0, -1), ch);
        }
    }
    EXPECT_EQ(score->getNextFreeMidiMapping(0, -1), 16);
    EXPECT_EQ(score->getNextFreeMidiMapping(), 17);
    EXPECT_EQ(score->getNextFreeDrumMidiMapping(), 9);
    EXPECT_EQ(score->getNextFreeDrumMidiMapping(), 25);
}

TEST_F(MidiMappingTest, EntriesWithoutPortAndChannelAreMadeAgain)
{
    Part* a = part(1);
    Part* b = part(1);
    score->rebuildMidiMapping();
    score->updateMidiMapping(a->instrument()->channel(0), nullptr, 3, 5);
    EXPECT_EQ(mapped().front(), (std::pair<int, int>(3, 5)));
    score->midiMapping()[0].setPort(-1);
    score->midiMapping()[0].setChannel(-1);
    score->rebuildMidiMapping();
    EXPECT_EQ(mapped(), (std::vector<std::pair<int, int>> { { 0, 0 }, { 0, 1 } }));
    EXPECT_EQ(score->midiMapping()[0].part(), a);
    EXPECT_EQ(score->midiMapping()[1].part(), b);
    expectConsistent();

    // an index outside the table changes nothing
    Channel stray;
    stray.setChannel(7);
    score->updateMidiMapping(&stray, nullptr, 1, 1);
    EXPECT_EQ(mapped(), (std::vector<std::pair<int, int>> { { 0, 0 }, { 0, 1 } }));
    // the part's own setter
    b->setMidiChannel(12, 1);
    EXPECT_EQ(b->midiPort(), 1);
    EXPECT_EQ(b->midiChannel(), 12);
}

TEST_F(MidiMappingTest, PlaybackChannelPassesItsSettingsButNotSoloOrMute)
{
    Part* p = part(1);
    score->rebuildMidiMapping();
    Channel* instr = p->instrument()->channel(0);
    Channel* playback = score->midiMapping()[0].playbackChannel();
    ASSERT_NE(instr, playback);
    playback->setVolume(50);
    playback->setProgram(40);
    playback->setName("pizz");
    EXPECT_EQ(instr->volume(), 50);
    EXPECT_EQ(instr->program(), 40);
    EXPECT_EQ(instr->name(), "pizz");

    // a part score's link passes only solo and mute
    Channel bound;
    PartChannelSettingsLink link(playback, &bound, true);
    playback->setMute(true);
    playback->setPan(10);
    EXPECT_TRUE(bound.mute());
    EXPECT_EQ(bound.pan(), 64);
    EXPECT_EQ(instr->pan(), 10);
}

}  // namespace tst_midimapping
