/*
 * Checks commands that reorder staves, insert parts, change a channel's patch, and edit brackets,
 * instrument names and excerpt titles. The tests add parts through the fixture, run the command as
 * a step and undo it through the score's undo stack. The patch test also puts a recording
 * sequencer in the global Canzo::seq to see which events are sent. One test ends its command as
 * failed, to check that everything is rolled back and freed.
 */
#include <gtest/gtest.h>

#include <vector>

#include "instruments/channel.h"
#include "model/excerpt.h"
#include "model/part.h"
#include "instruments/instrument.h"
#include "libcanzo/scorefixture.h"
#include "midi/nplayevent.h"
#include "playback/sequencer.h"
#include "testutil.h"
#include "undo/partcommands.h"

namespace tst_partcommands {

using namespace Cv;
using namespace CvTest;

// A sequencer that keeps what it is sent.
class RecordingSequencer : public Sequencer
{
public:
    void sendEvent(const NPlayEvent& e) override { events.push_back(e); }
    void startNote(int, int, int, double) override {}
    void startNote(int, int, int, int, double) override {}
    void playMetronomeBeat(BeatType) override {}
    std::vector<NPlayEvent> events;
};

class PartCommandsTest : public ScoreFixture
{
protected:
    // The global may point to a sequencer local to a test. Clearing it here also covers a test
    // that a failed ASSERT ends early.
    void TearDown() override { Canzo::seq = nullptr; }
};

TEST_F(PartCommandsTest, SortStavesUndoesWithTheReverseOrder)
{
    std::vector<Staff*> st;
    for (int i = 0; i < 3; ++i) {
        st.push_back(addPart(1)->staff(0));
    }
    SortStaves* sort = new SortStaves(score.get(), { 2, 0, 1 });
    // Entry i of an order names the old place of the staff now at i. After { 2, 0, 1 }, old staff
    // 0 is at 1, staff 1 at 2 and staff 2 at 0, hence { 1, 2, 0 }.
    EXPECT_EQ(sort->reverseOrder(), (QList<int> { 1, 2, 0 }));
    begin();
    score->undo(sort);
    end();
    EXPECT_EQ(score->staves(), (QList<Staff*> { st[2], st[0], st[1] }));
    score->undoStack()->undo();
    EXPECT_EQ(score->staves(), (QList<Staff*> { st[0], st[1], st[2] }));
}

// A part inserted with its staff by a command that fails is freed with the
// command, once its staff has left the score too.
TEST_F(PartCommandsTest, APartInsertedByAFailedCommandIsFreed)
{
    // Static because a local class cannot use the function's automatic variables. It outlives the
    // test, so it is reset below.
    static int freed = 0;
    struct CountedPart : Part {
        using Part::Part;
        ~CountedPart() override { ++freed; }
    };
    freed = 0;
    addPart(1);
    const int staves = score->nstaves();
    Part* part = new CountedPart(score.get());
    Staff* staff = new Staff(score.get());
    staff->setPart(part);
    score->startCmd();
    // The staff goes in before its part, so the rollback takes the part out while its staff is
    // still in the score.
    score->undoInsertStaff(staff, 0, true);
    score->undoInsertPart(part, staves);
    ASSERT_EQ(score->nstaves(), staves + 1);
    score->endCmd(true);
    EXPECT_EQ(score->nstaves(), staves);
    EXPECT_EQ(score->parts().size(), 1);
    // Exactly one: 0 would be a leak, 2 a double deletion.
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(score->undoStack()->count(), 0);
}

TEST_F(PartCommandsTest, MapExcerptTracksReverseOrderSkipsRemovedStaves)
{
    const MapExcerptTracks map(score.get(), { 1, -1, 0 });
    // Value 0 is at index 2 and value 1 at index 0, giving { 2, 0 }. The -1 marks a removed staff
    // and gets no entry.
    EXPECT_EQ(map.reverseOrder(), (QList<int> { 2, 0 }));
    const MapExcerptTracks swap(score.get(), { 1, 0, 2 });
    EXPECT_EQ(swap.reverseOrder(), (QList<int> { 1, 0, 2 }));
}

TEST_F(PartCommandsTest, ChangePatchSendsBankAndProgramToTheSequencer)
{
    auto* ch = new Channel;
    addPart(1)->instrument()->appendChannel(ch);
    ch->setChannel(3);
    ch->setProgram(5);
    ch->setBank(0);
    RecordingSequencer seq;
    Canzo::seq = &seq;

    MidiPatch patch;
    patch.synti = "Fluid";
    patch.bank = 300;
    patch.prog = 12;
    begin();
    score->undo(new ChangePatch(score.get(), ch, &patch));
    end();
    EXPECT_EQ(ch->program(), 12);
    EXPECT_EQ(ch->bank(), 300);
    EXPECT_TRUE(score->masterScore()->instrumentsChanged());
    ASSERT_EQ(seq.events.size(), 3u);
    // The bank is split into 7-bit halves, since a MIDI data byte holds no more: 300 >> 7 is 2 and
    // 300 & 0x7f is 44. The program follows the bank.
    const int expected[3][2] = { { 0, 300 >> 7 }, { 32, 300 & 0x7f }, { 129, 12 } };
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(seq.events[size_t(i)].type(), 0xb0);
        EXPECT_EQ(seq.events[size_t(i)].channel(), 3);
        EXPECT_EQ(seq.events[size_t(i)].dataA(), expected[i][0]) << i;
        EXPECT_EQ(seq.events[size_t(i)].dataB(), expected[i][1]) << i;
    }

    // Emptied so that the three events counted next come from the undo.
    seq.events.clear();
    score->undoStack()->undo();
    EXPECT_EQ(ch->program(), 5);
    ASSERT_EQ(seq.events.size(), 3u);
    EXPECT_EQ(seq.events[2].dataB(), 5);

    // Without a sequencer the channel must still change, and the missing one is reported as a
    // warning.
    Canzo::seq = nullptr;
    MessageCatcher warnings(QtWarningMsg);
    score->undoStack()->redo();
    EXPECT_EQ(ch->program(), 12);
    EXPECT_EQ(MessageCatcher::messages(), QStringList { "no seq" });
}

TEST_F(PartCommandsTest, BracketNamesAndTitlesComeBackOnUndo)
{
    Part* part = addPart(2);
    Staff* st = part->staff(0);
    st->setBracketType(1, BracketType::BRACE);
    st->setBracketSpan(1, 2);
    auto* ex = new Excerpt(score.get());
    ex->setTitle("Flute");
    score->excerpts().append(ex);
    const StaffNameList names { StaffName("Flute") };
    part->instrument()->setLongNames(names);

    // Three commands share one step, so the single undo below has to restore all of them.
    begin();
    score->undo(new RemoveBracket(st, 1, BracketType::BRACE, 2));
    score->undo(new ChangeInstrumentLong(Fraction(0, 1), part, { StaffName("Piccolo") }));
    score->undo(new ChangeExcerptTitle(ex, "Piccolo"));
    end();
    EXPECT_EQ(st->bracketType(1), BracketType::NO_BRACKET);
    EXPECT_EQ(part->instrument()->longNames(), StaffNameList { StaffName("Piccolo") });
    EXPECT_EQ(ex->title(), "Piccolo");
    EXPECT_TRUE(score->excerptsChanged());

    // Cleared so that finding it set again shows that undo marks the excerpts as changed too.
    score->setExcerptsChanged(false);
    score->undoStack()->undo();
    EXPECT_EQ(st->bracketType(1), BracketType::BRACE);
    EXPECT_EQ(st->bracketSpan(1), 2);
    EXPECT_EQ(part->instrument()->longNames(), names);
    EXPECT_EQ(ex->title(), "Flute");
    EXPECT_TRUE(score->excerptsChanged());
}

}  // namespace tst_partcommands
