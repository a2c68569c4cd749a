// Voltas: the endings list in memory and in the file, open and closed
// endings, the anchor read from a file, and the tempo, velocity and channels
// set again after an ending that closes with an end repeat.

#include <tuple>

#include <gtest/gtest.h>

#include "instruments/channel.h"
#include "marks/dynamic.h"
#include "instruments/instrument.h"
#include "libcanzo/linefixture.h"
#include "model/measure.h"
#include "libcanzo/messagelog.h"
#include "model/part.h"
#include "libcanzo/roundtrip.h"
#include "model/staff.h"
#include "text/stafftext.h"
#include "maps/tempomap.h"
#include "libcanzo/testelement.h"
#include "spanners/volta.h"

namespace tst_volta {

using namespace Cv;
using namespace CvTest;

class VoltaTest : public ElementTestBase {};

TEST_F(VoltaTest, endingsSortedWhenSetKeptInFileOrderWhenRead)
{
    Volta v(score.get());
    // An empty list gives 0 for the first and the last ending. Zero therefore means that there is
    // no ending, and hasEnding(0) stays false.
    EXPECT_EQ(v.firstEnding(), 0);
    EXPECT_EQ(v.lastEnding(), 0);
    EXPECT_FALSE(v.hasEnding(0));
    EXPECT_FALSE(v.hasEnding(1));
    EXPECT_TRUE(writeElement(v).contains("<endings></endings>")) << writeElement(v).toStdString();

    v.setEndings({ 3, 1, 2 });
    EXPECT_EQ(v.endings(), (std::vector<int> { 1, 2, 3 }));
    EXPECT_EQ(v.firstEnding(), 1);
    EXPECT_EQ(v.lastEnding(), 3);
    EXPECT_TRUE(v.hasEnding(2));
    EXPECT_FALSE(v.hasEnding(4));
    v.setEndings({ 2, 1 });
    EXPECT_TRUE(writeElement(v).contains("<endings>1, 2</endings>"));

    struct Case {
        const char* text;
        std::vector<int> endings;
    };
    // Reading splits the text at commas, ignores spaces and drops empty parts, so "1,,2" gives 1
    // and 2. A part that is not a number becomes 0, as in "1, x". The order of the file is kept,
    // so "3, 1" is not sorted.
    const Case cases[] = {
        { "3, 1", { 3, 1 } },
        { "1,,2", { 1, 2 } },
        { " 1 ,  2 ", { 1, 2 } },
        { "1, x", { 1, 0 } },
        { "", {} },
    };
    for (const Case& c : cases) {
        Volta r(score.get());
        // The list is filled beforehand so that the row with the empty text shows that reading
        // replaces the old endings and does not just leave them.
        r.setEndings({ 7 });
        readElement(r, QString("<Volta><endings>%1</endings></Volta>").arg(c.text));
        EXPECT_EQ(r.endings(), c.endings) << c.text;
    }

    // the property goes through the same sorting
    Volta p(score.get());
    // The property carries a QList<int> while endings() is a std::vector<int>, so a caller must
    // wrap the list in the type expected here.
    EXPECT_TRUE(p.setProperty(Pid::ENDINGS, QVariant::fromValue(QList<int> { 2, 1 })));
    EXPECT_EQ(p.getProperty(Pid::ENDINGS).value<QList<int>>(), (QList<int> { 1, 2 }));
}

TEST_F(VoltaTest, newVoltaIsOpenWithABeginHookAndClosingAddsTheEndHook)
{
    Volta v(score.get());
    EXPECT_EQ(v.voltaType(), Volta::Type::OPEN);
    EXPECT_EQ(v.beginHookType(), HookType::HOOK_90);
    EXPECT_EQ(v.beginHookHeight().val(), 2.2);
    EXPECT_EQ(v.beginTextPlace(), PlaceText::ABOVE);
    EXPECT_TRUE(v.placeAbove());
    EXPECT_EQ(v.anchor(), Spanner::Anchor::MEASURE);

    // The volta type and the end hook move together: CLOSED sets a 90 degree hook and OPEN takes
    // it away again.
    v.setVoltaType(Volta::Type::CLOSED);
    EXPECT_EQ(v.endHookType(), HookType::HOOK_90);
    EXPECT_EQ(v.voltaType(), Volta::Type::CLOSED);
    v.setVoltaType(Volta::Type::OPEN);
    EXPECT_EQ(v.endHookType(), HookType::NONE);

    v.setText("1.");
    v.setEndings({ 1 });
    v.setVoltaType(Volta::Type::CLOSED);
    // The reader starts as a new volta, open and without endings, so the values compared below
    // must come from the written element.
    Volta r(score.get());
    readElement(r, writeElement(v));
    EXPECT_EQ(r.text(), "1.");
    EXPECT_EQ(r.voltaType(), Volta::Type::CLOSED);
    EXPECT_EQ(r.endings(), std::vector<int> { 1 });
    EXPECT_TRUE(r.accessibleInfo().endsWith(": 1."));
}

TEST_F(VoltaTest, anchorOtherThanMeasureIsCorrected)
{
    // The log has to exist before the element is read, because it collects the messages that are
    // sent while it is there.
    MessageLog log;
    Volta v(score.get());
    readElement(v, "<Volta><anchor>0</anchor><endings>1</endings></Volta>");
    EXPECT_EQ(v.anchor(), Spanner::Anchor::MEASURE);
    EXPECT_EQ(log.list(), QStringList { "Correcting volta anchor type from 0 to 1" });
}

// Three measures on two staves; the volta is over the second.
class VoltaPlaybackTest : public LineFixture
{
protected:
    void SetUp() override
    {
        LineFixture::SetUp();
        m = build(3, 2);
        system({ m[0], m[1], m[2] }, 0.0);
        v = addLine<Volta>(Fraction(1, 1), Fraction(2, 1));
        // Restoring the tempo and velocity depends on the repeat flag of the end measure, so the
        // end element is worked out here and checked before a test relies on it.
        v->computeStartElement();
        v->computeEndElement();
        ASSERT_EQ(v->endMeasure(), m[1]);
    }

    std::vector<Measure*> m;
    Volta* v = nullptr;
    // These are the last tick before the volta and the last tick inside it. With 1920 ticks to a
    // whole note they are 1919 and 3839, and tick 3840 already belongs to the third measure.
    const Fraction before = Fraction(1, 1) - Fraction::fromTicks(1);
    const Fraction end = Fraction(2, 1) - Fraction::fromTicks(1);
};

TEST_F(VoltaPlaybackTest, tempoAndVelocityRestoredAfterAnEndRepeat)
{
    // Tempo 2.0 holds when the volta starts, and 3.0 takes over a quarter into it. The velocities
    // below follow the same pattern with 50 and 110.
    score->setTempo(Fraction(0, 1), 2.0);
    score->setTempo(Fraction(5, 4), 3.0);
    Staff* own = score->staff(0);
    Staff* other = score->staff(1);
    own->velocities().addFixed(Fraction(0, 1), 50);
    own->velocities().addFixed(Fraction(5, 4), 110);
    // The other staff has no entry at the start, so a value restored there by mistake could not be
    // 110.
    other->velocities().addFixed(Fraction(5, 4), 110);

    // without an end repeat nothing changes
    v->setTempo();
    v->setVelocity();
    EXPECT_DOUBLE_EQ(score->tempomap()->tempo(end.ticks()), 3.0);
    EXPECT_EQ(own->velocities().val(end), 110);

    m[1]->setRepeatEnd(true);
    // No call to setTempo() is needed here, since laying out the volta writes the restored tempo
    // into the tempo map.
    v->layoutSystem(score->systems().front());
    EXPECT_DOUBLE_EQ(score->tempomap()->tempo(end.ticks()), score->tempomap()->tempo(before.ticks()));
    // One tick earlier the volta's own tempo still holds. The old value is set on the last tick
    // alone, so the ending is played at its own tempo.
    EXPECT_DOUBLE_EQ(score->tempomap()->tempo(end.ticks() - 1), 3.0);
    v->setVelocity();
    EXPECT_EQ(own->velocities().val(end), 50);
    EXPECT_EQ(other->velocities().val(end), 110) << "only the volta's own staff";
}

TEST_F(VoltaPlaybackTest, velocityAndChannelsRebuiltFromTheScoreAreRestoredOnItsOwnStaff)
{
    // The flag must be set before updateVelo() and updateChannel() run, as it decides whether they
    // restore anything at the end of the volta.
    m[1]->setRepeatEnd(true);
    Instrument* instr = score->staff(0)->part()->instrument();
    instr->appendChannel(new Channel);
    instr->appendChannel(new Channel);
    // The staff texts below choose a channel by these names, so "normal" leads to channel 0 and
    // "pizzicato" to channel 1.
    instr->channel(0)->setName("normal");
    instr->channel(1)->setName("pizzicato");
    for (int staff = 0; staff < 2; ++staff) {
        using Mark = std::tuple<Fraction, const char*, const char*>;
        // Both staves get the same marks: soft and pizzicato from the start, loud and normal a
        // quarter into the volta. At the last tick a staff with restored values is back at the
        // first pair, and one without is still at the second.
        for (auto [tick, dyn, channel] :
             { Mark { Fraction(0, 1), "p", "pizzicato" }, Mark { Fraction(5, 4), "f", "normal" } }) {
            Segment* seg = score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick);
            Dynamic* d = new Dynamic(score.get());
            d->setDynamicType(QString(dyn));
            // The range keeps a dynamic to its own staff, so the results of the two staves do not
            // mix.
            d->setDynRange(Dynamic::Range::STAFF);
            // A staff has VOICES tracks, so this is the first voice of the staff.
            d->setTrack(staff * VOICES);
            seg->add(d);
            StaffText* t = new StaffText(score.get());
            t->setXmlText(channel);
            t->setChannelName(0, channel);
            t->setTrack(staff * VOICES);
            seg->add(t);
        }
    }
    // The test calls none of the volta's own methods. The restored values must come from these two
    // updates, which rebuild the lists from the marks in the score.
    score->updateVelo();
    score->updateChannel();
    Staff* own = score->staff(0);
    Staff* other = score->staff(1);
    // The staff with the volta is back at 49, the velocity of "p", while the other staff keeps 96
    // from "f".
    EXPECT_EQ(own->velocities().val(end), 49);
    EXPECT_EQ(other->velocities().val(end), 96);
    EXPECT_EQ(own->channel(end, 0), 1);
    EXPECT_EQ(own->channel(end - Fraction::fromTicks(1), 0), 0);
    EXPECT_EQ(other->channel(end, 0), 0);
}

}  // namespace tst_volta
