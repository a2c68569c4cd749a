/*
 * Checks how a part keeps its instruments along the time axis, how it holds its staves, and how a
 * template fills it. Instruments are listed by tick with the main one at -1, so a lookup finds the
 * last change at or before the tick asked for. PartChanges starts from three such entries, while
 * PartTest starts from an empty score fixture. Ownership is tested through ChannelWatch objects
 * attached to an instrument's channel, which lose their notifier when the part deletes the
 * instrument.
 */
#include <gtest/gtest.h>

#include "instruments/channel.h"
#include "instruments/channellistener.h"
#include "instruments/instrument.h"
#include "instruments/instrumenttemplate.h"
#include "model/part.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"

namespace tst_part {

using namespace Cv;

Fraction tk(int ticks)
{
    return Fraction::fromTicks(ticks);
}

// The channel is there so that a ChannelWatch has something to listen to; it dies together with
// the instrument that holds it.
Instrument named(const QString& id)
{
    Instrument i(id);
    i.appendChannel(new Channel);
    return i;
}

// Tells whether the channel it listens to still exists.
class ChannelWatch : public ChannelListener
{
public:
    // A listener's notifier becomes null when its channel is destroyed, so this can be asked after
    // the instrument is gone without touching the freed channel.
    bool alive() const { return notifier() != nullptr; }

protected:
    void propertyChanged(Channel::Prop) override {}
};

// A part with its main instrument and changes at bars 2 and 3 (4/4).
struct PartChanges : CvTest::ElementTestBase {
    std::unique_ptr<Part> part;
    void SetUp() override
    {
        ElementTestBase::SetUp();
        part.reset(new Part(score.get()));
        // A new part already has its main instrument, which is renamed here and not added. The two
        // calls below add entries at 1920 and 3840, as a 4/4 bar has 1920 ticks.
        part->instrument()->setInstrumentId("main");
        part->setInstrument(named("bar2"), tk(1920));
        part->setInstrument(named("bar3"), tk(3840));
    }
    QString idAt(int ticks) const { return part->instrument(tk(ticks))->instrumentId(); }
    QList<int> ticks() const
    {
        QList<int> l;
        for (const auto& i : part->instruments()) {
            l.append(i.first);
        }
        return l;
    }
};

using PartTest = CvTest::ElementTestBase;

TEST_F(PartChanges, instrumentAtAndBetweenChanges)
{
    // A tick before the start of the score is valid too and gives the main instrument.
    EXPECT_EQ(part->instrument(Fraction(-1, 1))->instrumentId(), "main");
    const struct { int tick; const char* id; } rows[] = {
        { 0, "main" }, { 1919, "main" }, { 1920, "bar2" }, { 3000, "bar2" }, { 3840, "bar3" }, { 100000, "bar3" },
    };
    for (const auto& r : rows) {
        EXPECT_EQ(idAt(r.tick), r.id) << r.tick;
    }
}

TEST_F(PartChanges, removeInstrumentErasesOnlyTheExactTick)
{
    // Tick 1921 lies within the reach of "bar2" but is not where it begins, so nothing is removed.
    part->removeInstrument(tk(1921));
    EXPECT_EQ(part->instruments().size(), 3u);
    part->removeInstrument(tk(1920));
    EXPECT_EQ(ticks(), (QList<int> { -1, 3840 }));
    EXPECT_EQ(idAt(2000), "main");
}

TEST_F(PartChanges, insertTimeShiftsChangesAtOrAfterTheTick)
{
    // A change exactly at the insert point moves along: 1920 becomes 2880 and 3840 becomes 4800,
    // while the main entry stays at -1.
    part->insertTime(tk(1920), tk(960));
    EXPECT_EQ(ticks(), (QList<int> { -1, 2880, 4800 }));
    EXPECT_EQ(idAt(2880), "bar2");
}

TEST_F(PartChanges, negativeInsertTimeDropsChangesInsideTheRemovedRange)
{
    // remove [960, 2880): the change at 1920 goes, the one at 3840 moves to 1920
    part->insertTime(tk(960), tk(-1920));
    EXPECT_EQ(ticks(), (QList<int> { -1, 1920 }));
    EXPECT_EQ(idAt(1920), "bar3");
    EXPECT_EQ(idAt(1000), "main");

    // a change exactly at the end of the removed range survives at its start
    part->insertTime(tk(0), tk(-1920));
    // The removed range is [0, 1920), so the change at 1920 lies just outside it and moves to 0.
    // It does not replace the main instrument, which keeps its own entry at -1.
    EXPECT_EQ(ticks(), (QList<int> { -1, 0 }));
    EXPECT_EQ(idAt(0), "bar3");
}

// The part owns its instruments: one replaced, removed or dropped is deleted.
TEST_F(PartChanges, replacedAndRemovedInstrumentsAreDeleted)
{
    ChannelWatch replaced, removed, dropped, kept;
    replaced.setNotifier(part->instrument(tk(1920))->channel(0));
    removed.setNotifier(part->instrument(tk(3840))->channel(0));
    part->setInstrument(named("new bar2"), tk(1920));
    EXPECT_FALSE(replaced.alive());
    EXPECT_EQ(idAt(1920), "new bar2");

    part->removeInstrument(tk(3840));
    EXPECT_FALSE(removed.alive());

    dropped.setNotifier(part->instrument(tk(1920))->channel(0));
    // This removes [960, 2880), and the change at 1920 falls inside it.
    part->insertTime(tk(960), tk(-1920));
    EXPECT_FALSE(dropped.alive());

    // setting the instrument that is already there keeps it
    part->setInstrument(named("x"), tk(960));
    Instrument* same = part->instrument(tk(960));
    kept.setNotifier(same->channel(0));
    // Here the pointer passed in is the one already stored at this tick. Deleting the old entry
    // before storing the new one would leave the part with a freed instrument.
    part->setInstrument(same, tk(960));
    EXPECT_TRUE(kept.alive());

    part.reset();
    EXPECT_FALSE(kept.alive());
}

TEST_F(PartTest, staves)
{
    Part part(score.get());
    EXPECT_TRUE(part.show());
    EXPECT_EQ(part.nstaves(), 0);
    ASSERT_EQ(part.instruments().size(), 1u);

    Staff* a = new Staff(score.get());
    Staff* b = new Staff(score.get());
    Staff* c = new Staff(score.get());
    // An extra staff comes first in the score, so the part's staves have the score indices 1 to 3.
    // At four tracks to a staff this gives the start track 4 and the end track 16, which is one
    // past the last.
    score->staves() << new Staff(score.get()) << a << b << c;
    part.insertStaff(a, 0);
    part.insertStaff(c, 7);    // bad index: appended
    part.insertStaff(b, 1);
    EXPECT_EQ(part.staves(), (QList<Staff*> { a, b, c }));
    EXPECT_EQ(a->part(), &part);
    EXPECT_EQ(c->rstaff(), 2);
    EXPECT_TRUE(a->isTop());
    EXPECT_FALSE(b->isTop());
    EXPECT_EQ(part.staff(3), nullptr);
    EXPECT_EQ(part.staff(-1), nullptr);
    EXPECT_EQ(part.startTrack(), 4);
    EXPECT_EQ(part.endTrack(), 16);

    part.removeStaff(b);
    EXPECT_EQ(part.staves(), (QList<Staff*> { a, c }));
}

TEST_F(PartTest, fromTemplate)
{
    InstrumentTemplate t;
    t.id = "clarinet";
    t.trackName = "Clarinet in B♭";
    t.longNames.append(StaffName("Clarinet"));
    t.shortNames.append(StaffName("Cl."));
    t.transpose = Interval(-1, -2);
    t.channel.push_back(Channel());
    t.channel[0].setProgram(71);

    Part part(score.get());
    part.initFromInstrTemplate(&t);
    EXPECT_EQ(part.partName(), "Clarinet in B♭");
    EXPECT_EQ(part.longName(), "Clarinet");
    EXPECT_EQ(part.shortName(), "Cl.");
    EXPECT_EQ(part.instrumentId(), "clarinet");
    EXPECT_EQ(part.instrument()->transpose(), Interval(-1, -2));
    // The part ends up with the template's one channel and no additional default one.
    ASSERT_EQ(part.instrument()->channel().size(), 1);
    EXPECT_EQ(part.instrument()->channel(0)->program(), 71);
    EXPECT_EQ(part.instruments().size(), 1u);
}

}  // namespace tst_part
