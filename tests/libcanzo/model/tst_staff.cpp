/*
 * Checks what a staff keeps by tick (clefs, keys, time signatures, staff types, capos, channels
 * per voice), its list of brackets, and the rescaling of offsets when its size changes. Most tests
 * fill one of these maps by direct calls on a single staff and then read it on both sides of a
 * change: a lookup takes the last entry at or before the tick, or a default where there is none.
 * The bracket property test also goes through the score's undo stack, with each change recorded
 * between begin() and end(). The rescaling tests have a fixture of their own with measures,
 * because the offsets belong to elements placed in segments.
 */
#include <gtest/gtest.h>

#include "marks/bracketitem.h"
#include "libcanzo/scorefixture.h"
#include "signatures/groups.h"
#include "model/measure.h"
#include "model/part.h"
#include "model/segment.h"
#include "model/staff.h"
#include "style/stafftype.h"
#include "libcanzo/testelement.h"
#include "signatures/timesig.h"
#include "maps/timesigmap.h"
#include "undo/undo.h"

namespace tst_staff {

using namespace Cv;
using CvTest::TestElement;

// Shorthand for times given in ticks. 1920 ticks make a whole note, so tk(1920) is where the
// second bar of 4/4 starts, and tk(1919) is the last tick of the first.
Fraction tk(int ticks)
{
    return Fraction::fromTicks(ticks);
}

// A clef as the staff reads it: its two types and its tick.
class ClefMark : public TestElement
{
public:
    ClefMark(Score* s, int tick, ClefType concert, ClefType transposing)
        : TestElement(s, ElementType::CLEF), _concert(concert), _transposing(transposing)
    {
        setTick(tk(tick));
    }
    // The two clef types are private, so these two properties are the way by which the staff
    // learns them. They travel as ints inside the QVariant; any other id is left to the base
    // class.
    QVariant getProperty(Pid id) const override
    {
        switch (id) {
        case Pid::CONCERT_CLEF_TYPE: return int(_concert);
        case Pid::TRANSPOSING_CLEF_TYPE: return int(_transposing);
        default: return TestElement::getProperty(id);
        }
    }

private:
    // Read while the concert pitch style is on; otherwise the staff answers with the transposing
    // type below. The tenor mark of clefMap has two different types to tell them apart.
    ClefType _concert;
    ClefType _transposing;
};

KeySigEvent keyEvent(Key k)
{
    KeySigEvent e;
    e.setKey(k);
    return e;
}

// The staff is put on the score's list without a part. Tests that depend on a part, such as the
// one for rstaff() and show(), have to insert the staff into one themselves.
struct StaffTest : CvTest::ElementTestBase {
    Staff* staff = nullptr;
    void SetUp() override
    {
        ElementTestBase::SetUp();
        staff = new Staff(score.get());
        score->staves().append(staff);
    }
};

TEST_F(StaffTest, clefMap)
{
    // With an empty map the clef falls back to G, while the two tick queries report that there is
    // no entry with -1/1.
    EXPECT_EQ(staff->clef(tk(0)), ClefType::G);
    EXPECT_EQ(staff->currentClefTick(tk(500)), Fraction(-1, 1));
    EXPECT_EQ(staff->nextClefTick(tk(0)), Fraction(-1, 1));

    ClefMark bass(score.get(), 0, ClefType::F, ClefType::F);
    ClefMark tenor(score.get(), 1920, ClefType::C4, ClefType::G8_VB);
    ClefMark generated(score.get(), 3840, ClefType::C1, ClefType::C1);
    // A generated clef is not entered in the map. That is why three calls of setClef leave two
    // entries, and why nothing follows tick 1920 although this clef stands at 3840.
    generated.setGenerated(true);
    staff->setClef(&bass);
    staff->setClef(&tenor);
    staff->setClef(&generated);
    EXPECT_EQ(staff->clefList().size(), 2u);

    // A clef holds from its own tick, so 1919 still reads the bass and 1920 the tenor. The next
    // clef is looked for strictly after the tick: at 1920 there is none, not the one at 1920
    // itself. A -1 in a row means no such clef.
    const struct { int tick; ClefType clef; int current; int next; } rows[] = {
        { 0, ClefType::F, 0, 1920 },
        { 1919, ClefType::F, 0, 1920 },
        { 1920, ClefType::G8_VB, 1920, -1 },
        { 5000, ClefType::G8_VB, 1920, -1 },
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.tick);
        EXPECT_EQ(staff->clef(tk(r.tick)), r.clef);
        // The "none" answer is minus one whole note, which differs from tk(-1), so a negative
        // entry of the row has to be translated and can't go through tk().
        EXPECT_EQ(staff->currentClefTick(tk(r.tick)), r.current < 0 ? Fraction(-1, 1) : tk(r.current));
        EXPECT_EQ(staff->nextClefTick(tk(r.tick)), r.next < 0 ? Fraction(-1, 1) : tk(r.next));
    }
    EXPECT_EQ(staff->clefType(tk(2000)), ClefTypeList(ClefType::C4, ClefType::G8_VB));

    // The style alone switches the answer from G8_VB to C4. The map entry holds both types and is
    // not set again.
    score->style().set(Sid::concertPitch, true);
    EXPECT_EQ(staff->clef(tk(2000)), ClefType::C4);

    staff->removeClef(&generated);   // not in the map: nothing
    // With the entry at 1920 gone, the one at 0 reaches to the end, so 2000 reads F. Concert pitch
    // is still on here, which makes no difference because the bass mark has F for both types.
    staff->removeClef(&tenor);
    EXPECT_EQ(staff->clef(tk(2000)), ClefType::F);
    EXPECT_EQ(staff->nextClefTick(tk(0)), Fraction(-1, 1));
}

TEST_F(StaffTest, keyMap)
{
    EXPECT_EQ(staff->keySigEvent(tk(0)).key(), Key::C);
    EXPECT_EQ(staff->currentKeyTick(tk(0)), Fraction(-1, 1));

    // The tick is passed apart from the event. A second event at the same tick takes the place of
    // the first, so the three calls leave two entries, with E flat and not D at 1920.
    staff->setKey(tk(0), keyEvent(Key::G));
    staff->setKey(tk(1920), keyEvent(Key::D));
    staff->setKey(tk(1920), keyEvent(Key::E_B));   // replaces
    EXPECT_EQ(staff->keyList().size(), 2u);

    EXPECT_EQ(staff->keySigEvent(tk(1919)).key(), Key::G);
    EXPECT_EQ(staff->keySigEvent(tk(1920)).key(), Key::E_B);
    EXPECT_EQ(staff->currentKeyTick(tk(2500)), tk(1920));
    EXPECT_EQ(staff->nextKeyTick(tk(0)), tk(1920));
    EXPECT_EQ(staff->nextKeyTick(tk(1920)), Fraction(-1, 1));

    // Removing a key lets the one before it run on: 5000 now reads G, where E flat stood before.
    staff->removeKey(tk(1920));
    EXPECT_EQ(staff->keySigEvent(tk(5000)).key(), Key::G);
}

TEST_F(StaffTest, insertTimeShiftsAndDropsMapEntries)
{
    ClefMark bass(score.get(), 1920, ClefType::F, ClefType::F);
    ClefMark alto(score.get(), 3840, ClefType::C3, ClefType::C3);
    staff->setClef(&bass);
    staff->setClef(&alto);
    staff->setKey(tk(0), keyEvent(Key::G));
    staff->setKey(tk(1920), keyEvent(Key::D));
    staff->setKey(tk(3840), keyEvent(Key::A));

    // Entries at or after the insertion point move by 960, including those exactly on it: 1920
    // goes to 2880 and 3840 to 4800. The key at 0 lies before it and stays. No clef precedes the
    // bass, so 2879 reads the default G.
    staff->insertTime(tk(1920), tk(960));
    EXPECT_EQ(staff->currentClefTick(tk(10000)), tk(4800));
    EXPECT_EQ(staff->clef(tk(2879)), ClefType::G);
    EXPECT_EQ(staff->clef(tk(2880)), ClefType::F);
    EXPECT_EQ(staff->keySigEvent(tk(2880)).key(), Key::D);
    EXPECT_EQ(staff->keySigEvent(tk(0)).key(), Key::G);

    // remove [2880, 4800): the bass clef and the D key go, A and alto move to 2880
    staff->insertTime(tk(2880), tk(-1920));
    // The end of the removed range is open, so the entries at 4800 survive and land on 4800 - 1920
    // = 2880, the very tick that the dropped ones had. Of the keys, G at 0 and A are left.
    EXPECT_EQ(staff->clefList().size(), 1u);
    EXPECT_EQ(staff->clef(tk(2880)), ClefType::C3);
    EXPECT_EQ(staff->keyList().size(), 2u);
    EXPECT_EQ(staff->keySigEvent(tk(2879)).key(), Key::G);
    EXPECT_EQ(staff->keySigEvent(tk(2880)).key(), Key::A);
}

// Own groups of the staff's time signature, else its default groups, else
// those of the score's signature, else of 4/4.
TEST_F(StaffTest, groupFallsBackFromTheStaffToTheScoreToFourFour)
{
    EXPECT_EQ(staff->group(tk(0)), Groups::endings(Fraction(4, 4)));

    score->sigmap()->add(0, Fraction(6, 8));
    EXPECT_EQ(staff->group(tk(100)), Groups::endings(Fraction(6, 8)));

    // The staff takes a time signature's place from its segment, here measure tick 1920 plus
    // offset 0. The signature therefore needs its parent before addTimeSig() is called.
    Measure m(score.get());
    m.setTick(tk(1920));
    Segment* seg = m.getSegmentR(SegmentType::TimeSig, Fraction(0, 1));
    TimeSig ts(score.get());
    ts.setSig(Fraction(3, 4));
    ts.setStretch(Fraction(1, 2));
    ts.setParent(seg);
    staff->addTimeSig(&ts);
    // The score's map still says 6/8 at this tick, but the staff's own 3/4 goes first. One tick
    // earlier the staff has no signature and the score's answer returns.
    EXPECT_EQ(staff->group(tk(1920)), Groups::endings(Fraction(3, 4)));
    EXPECT_EQ(staff->group(tk(1919)), Groups::endings(Fraction(6, 8)));
    EXPECT_EQ(staff->timeStretch(tk(2000)), Fraction(1, 2));
    EXPECT_EQ(staff->timeStretch(tk(0)), Fraction(1, 1));
    EXPECT_EQ(staff->currentTimeSigTick(tk(2000)), tk(1920));
    // Without a signature the answer is 0/1, unlike the clef and key queries, which give -1/1.
    EXPECT_EQ(staff->currentTimeSigTick(tk(0)), Fraction(0, 1));

    const Groups own { { 4 * 60, 0x200 } };
    // The staff holds the signature itself and not a copy, as the pointer comparisons below show,
    // so groups set after addTimeSig() count at once.
    ts.setGroups(own);
    EXPECT_EQ(staff->group(tk(1920)), own);

    // neither is one outside a segment nor a courtesy one at a measure's end
    TimeSig loose(score.get());
    loose.setSig(Fraction(5, 4));
    staff->addTimeSig(&loose);
    EXPECT_EQ(staff->timeSig(tk(0)), nullptr);
    // This measure runs from 0 to 1920, so its end falls on the very tick of ts. If the courtesy
    // signature were entered it would displace ts, and if its removal went by tick alone it would
    // take ts away; the two checks cover one case each.
    Measure before(score.get());
    before.setTick(tk(0));
    before.setTicks(Fraction(4, 4));
    TimeSig courtesy(score.get());
    courtesy.setParent(before.getSegmentR(SegmentType::TimeSigAnnounce, Fraction(4, 4)));
    staff->addTimeSig(&courtesy);
    EXPECT_EQ(staff->timeSig(tk(1920)), &ts);
    staff->removeTimeSig(&courtesy);
    EXPECT_EQ(staff->timeSig(tk(1920)), &ts);

    staff->removeTimeSig(&ts);
    EXPECT_EQ(staff->timeSig(tk(2000)), nullptr);
    EXPECT_EQ(staff->group(tk(2000)), Groups::endings(Fraction(6, 8)));
}

TEST_F(StaffTest, bracketsArePaddedWithEmptyItems)
{
    EXPECT_EQ(staff->bracketType(0), BracketType::NO_BRACKET);
    // Setting column 2 of an empty list creates columns 0 to 2, the first two without a type. Each
    // item's place in the list has to agree with its column().
    staff->setBracketSpan(2, 3);
    ASSERT_EQ(staff->bracketLevels(), 3);
    EXPECT_EQ(staff->bracketType(0), BracketType::NO_BRACKET);
    EXPECT_EQ(staff->bracketSpan(2), 3);
    EXPECT_EQ(staff->brackets()[2]->column(), 2);
    EXPECT_EQ(staff->brackets()[2]->staff(), staff);
    staff->setBracketType(0, BracketType::BRACE);
    EXPECT_EQ(staff->bracketType(0), BracketType::BRACE);
    EXPECT_EQ(staff->bracketType(7), BracketType::NO_BRACKET);

    Staff* other = new Staff(score.get());
    score->staves().append(other);
    // init() gives the other staff bracket items of its own that name it as their staff. Sharing
    // the pointers would let a change on one staff show on both.
    other->init(staff);
    ASSERT_EQ(other->bracketLevels(), 3);
    EXPECT_NE(other->brackets()[2], staff->brackets()[2]);
    EXPECT_EQ(other->brackets()[2]->staff(), other);
    EXPECT_EQ(other->bracketSpan(2), 3);

    // adding fills the typeless first item of a staff without brackets
    Staff* third = new Staff(score.get());
    score->staves().append(third);
    third->setBracketSpan(0, 1);
    third->addBracket(new BracketItem(score.get(), BracketType::SQUARE, 2));
    EXPECT_EQ(third->bracketLevels(), 1);
    EXPECT_EQ(third->bracketType(0), BracketType::SQUARE);
}

// A bracket item's property change names the bracket by staff and column, so
// undo reaches the item the staff holds then, also after it was replaced or
// moved to another column.
TEST_F(StaffTest, bracketPropertyChangesFindTheItemByColumn)
{
    // Column 0 is given a typeless item on purpose: it puts the brace at column 1, and it is the
    // item that addBracket() replaces in the last block.
    staff->setBracketType(0, BracketType::NO_BRACKET);
    staff->setBracketType(1, BracketType::BRACE);
    BracketItem* brace = staff->brackets()[1];
    UndoStack* stack = score->undoStack();

    // the span: recorded by staff and column, undone and redone
    begin();
    brace->undoChangeProperty(Pid::BRACKET_SPAN, 3);
    ASSERT_GE(recorded(), 1);
    // The cast has no run-time check, so it relies on the bracket change being the first command
    // of the step that is still open. The assertion before it makes sure that there is a first
    // command.
    const auto* cmd = static_cast<const ChangeBracketProperty*>(stack->current()->commands()[0]);
    EXPECT_STREQ(cmd->name(), "ChangeBracketProperty");
    EXPECT_EQ(cmd->staff(), staff);
    EXPECT_EQ(cmd->level(), 1);
    EXPECT_EQ(cmd->getId(), Pid::BRACKET_SPAN);
    end();
    EXPECT_EQ(staff->bracketSpan(1), 3);
    stack->undo();
    EXPECT_EQ(staff->bracketSpan(1), 0);
    stack->redo();
    EXPECT_EQ(staff->bracketSpan(1), 3);

    // the column: undo brings the same item back from its new column
    begin();
    // Column 2 does not exist yet, so the move lengthens the list to three. The closing redo
    // leaves the brace there and keeps column 0 as it was for the next block.
    brace->undoChangeProperty(Pid::LEVEL, 2);
    end();
    ASSERT_EQ(staff->bracketLevels(), 3);
    EXPECT_EQ(staff->brackets()[2], brace);
    EXPECT_EQ(brace->column(), 2);
    stack->undo();
    EXPECT_EQ(staff->brackets()[1], brace);
    EXPECT_EQ(brace->column(), 1);
    stack->redo();
    EXPECT_EQ(staff->brackets()[2], brace);

    // an item replaced after the change: undo changes its successor
    begin();
    staff->brackets()[0]->undoChangeProperty(Pid::BRACKET_SPAN, 2);
    end();
    BracketItem* square = new BracketItem(score.get(), BracketType::SQUARE, 2);
    staff->addBracket(square);   // deletes the empty item of column 0
    ASSERT_EQ(staff->brackets()[0], square);
    // The recorded old span is 0 and the square was made with 2, so reading 0 shows that undo
    // wrote to the item now in column 0. A command that kept a pointer to the old item would reach
    // a deleted object.
    stack->undo();
    EXPECT_EQ(square->bracketSpan(), 0);
}

TEST_F(StaffTest, staffTypeQueries)
{
    EXPECT_TRUE(staff->isPitchedStaff(tk(0)));
    EXPECT_EQ(staff->middleLine(tk(0)), 4);
    // Lines are counted in half spaces from the top line at 0, so the bottom one is (lines - 1) *
    // 2: 8 for five lines, and 10 for the six of the tablature below, whatever its line distance.
    EXPECT_EQ(staff->bottomLine(tk(0)), 8);
    EXPECT_DOUBLE_EQ(staff->height(), 4 * spatium());

    staff->setStaffType(tk(1920), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    EXPECT_TRUE(staff->isTabStaff(tk(1920)));
    EXPECT_FALSE(staff->isPitchedStaff(tk(1920)));
    EXPECT_EQ(staff->lines(tk(1920)), 6);
    EXPECT_EQ(staff->bottomLine(tk(1920)), 10);
    EXPECT_DOUBLE_EQ(staff->lineDistance(tk(1920)), 1.5);
    staff->setStaffType(tk(3840), *StaffType::preset(StaffType::PERC_5LINE_PRESET));
    EXPECT_TRUE(staff->isDrumStaff(tk(3840)));

    StaffType small;
    small.setSmall(true);
    small.setUserMag(2.0);
    // A type set at 0 replaces the one the staff began with. The small size and the user's factor
    // multiply, and the tablature type from 1920 on keeps its own size of 1.0.
    staff->setStaffType(tk(0), small);
    EXPECT_DOUBLE_EQ(staff->mag(tk(0)), score->styleD(Sid::smallStaffMag) * 2.0);
    EXPECT_DOUBLE_EQ(staff->spatium(tk(0)), spatium() * staff->mag(tk(0)));
    EXPECT_DOUBLE_EQ(staff->mag(tk(1920)), 1.0);
}

// An element takes the size of the staff type at its tick, a negative tick
// that of the default type, also on a staff of one type throughout.
TEST_F(StaffTest, elementsTakeTheSizeOfTheTypeAtTheirTick)
{
    StaffType small;
    small.setSmall(true);
    StaffType larger;
    larger.setUserMag(1.5);
    const double s = score->styleD(Sid::smallStaffMag);
    const StaffType plain;
    const struct {
        const char* what;
        // Bound to the locals above without a copy, so these have to outlive the table. In the
        // next field a null pointer stands for a staff with one type throughout.
        const StaffType& first;
        const StaffType* fromBar2;
        int tick;
        double mag;
    } cases[] = {
        { "one default type", plain, nullptr, 960, 1.0 },
        { "one default type, negative tick", plain, nullptr, -1, 1.0 },
        { "one small type", small, nullptr, 960, s },
        { "one small type, negative tick", small, nullptr, -1, 1.0 },
        { "one larger type", larger, nullptr, 960, 1.5 },
        { "larger from bar 2, in bar 1", plain, &larger, 960, 1.0 },
        { "larger from bar 2, in bar 2", plain, &larger, 2000, 1.5 },
        { "small, then larger from bar 2, in bar 1", small, &larger, 960, s },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Staff* st = new Staff(score.get());
        score->staves().append(st);
        st->setStaffType(tk(0), c.first);
        if (c.fromBar2) {
            st->setStaffType(tk(1920), *c.fromBar2);
        }
        TestElement e(score.get());
        e.setTick(tk(c.tick));
        EXPECT_DOUBLE_EQ(st->mag(&e), c.mag);
        EXPECT_DOUBLE_EQ(st->spatium(&e), spatium() * c.mag);
    }
}

TEST_F(StaffTest, identityAndCapo)
{
    EXPECT_EQ(staff->idx(), 0);
    EXPECT_EQ(staff->rstaff(), -1);
    EXPECT_TRUE(staff->show());
    EXPECT_TRUE(staff->primaryStaff());
    EXPECT_EQ(staff->staffList(), (QList<Staff*> { staff }));

    Part part(score.get());
    // Being in a part gives the staff its index there, 0 instead of -1, and makes show() follow
    // the part's own setting.
    part.insertStaff(staff, 0);
    part.setShow(false);
    EXPECT_FALSE(staff->show());
    EXPECT_EQ(staff->rstaff(), 0);

    // a tablature staff linked to a standard one is not the primary one
    Staff* tab = new Staff(score.get());
    score->staves().append(tab);
    tab->setStaffType(tk(0), *StaffType::preset(StaffType::TAB_6COMMON_PRESET));
    tab->linkTo(staff);
    EXPECT_TRUE(staff->primaryStaff());
    EXPECT_FALSE(tab->primaryStaff());

    EXPECT_EQ(staff->capo(tk(0)), 0);
    staff->insertCapo(tk(1920), 2);
    EXPECT_EQ(staff->capo(tk(1919)), 0);
    EXPECT_EQ(staff->capo(tk(5000)), 2);
}

TEST_F(StaffTest, channelSwitchesPerVoice)
{
    EXPECT_EQ(staff->channel(tk(0), 0), 0);   // no switch yet
    staff->setChannel(tk(480), 1, 2);
    staff->setChannel(tk(1920), 1, 3);
    // A switch counts from its own tick on: voice 1 is on channel 0 at 479 and on channel 2 at
    // 480.
    const struct { int tick; int voice; int channel; } rows[] = {
        { 0, 1, 0 }, { 479, 1, 0 }, { 480, 1, 2 }, { 1919, 1, 2 }, { 1920, 1, 3 }, { 9000, 1, 3 },
        { 1920, 0, 0 }, { 1920, 2, 0 },   // other voices keep their own lists
    };
    for (const auto& r : rows) {
        EXPECT_EQ(staff->channel(tk(r.tick), r.voice), r.channel) << r.tick << " voice " << r.voice;
    }
    // a second switch at the same tick replaces the first
    staff->setChannel(tk(480), 1, 5);
    EXPECT_EQ(staff->channel(tk(480), 1), 5);
    EXPECT_EQ(staff->channelList(1).size(), 2u);
    // voices outside 0-3 are ignored, not folded onto another voice
    staff->setChannel(tk(0), 5, 7);
    // Voice 1 is the one to look at because 5 modulo 4 is 1: a folded index would make this read
    // 7.
    EXPECT_EQ(staff->channel(tk(0), 1), 0);
}

// Three measures with a staff-type change at the second and the third; an
// element with an offset in each measure on staff 0, and one on staff 1.
class LocalSpatiumTest : public CvTest::ScoreFixture
{
protected:
    void SetUp() override
    {
        ScoreFixture::SetUp();
        addPartWithMeasures(2, 3);
        top = score->staff(0);
        // Both types are plain defaults, so the size stays the same. They are there to cut the
        // staff into three ranges that start at 0, 1920 and 3840.
        top->setStaffType(tk(1920), StaffType());
        top->setStaffType(tk(3840), StaffType());
        for (int i = 0; i < 3; ++i) {
            own.push_back(put(ElementType::REST, SegmentType::ChordRest, tk(1920 * i), 1));
            own.back()->setOffset(QPointF(8, 4));
        }
        // A staff takes four tracks, so track 4 is the first of staff 1, while tracks 1 and 2 used
        // here belong to staff 0.
        other = put(ElementType::REST, SegmentType::ChordRest, tk(1920), 4);
        other->setOffset(QPointF(8, 4));
        // 2400 lies a quarter note inside the second range, so the text checks that segments after
        // the range's first tick are reached too.
        Segment* seg = score->tick2measure(tk(1920))->getSegment(SegmentType::ChordRest, tk(2400));
        annotation = new TestElement(score.get(), ElementType::STAFF_TEXT);
        annotation->setTrack(2);
        annotation->setOffset(QPointF(8, 4));
        seg->add(annotation);
    }

    Staff* top = nullptr;
    std::vector<Element*> own;
    Element* other = nullptr;
    Element* annotation = nullptr;
};

TEST_F(LocalSpatiumTest, onlyTheStaffTypeRangeIsRescaled)
{
    // Offsets are multiplied by new over old, 10 / 20, which makes (8, 4) into (4, 2). The tick
    // picks the range that starts there. Below, 30 / 10 turns (8, 4) into (24, 12).
    top->localSpatiumChanged(20.0, 10.0, tk(1920));
    EXPECT_EQ(own[0]->offset(), QPointF(8, 4));
    EXPECT_EQ(own[1]->offset(), QPointF(4, 2));
    EXPECT_EQ(annotation->offset(), QPointF(4, 2));
    EXPECT_EQ(own[2]->offset(), QPointF(8, 4));   // the next change starts a new range
    EXPECT_EQ(other->offset(), QPointF(8, 4));    // another staff

    // from the last change on the range runs to the end of the score
    top->localSpatiumChanged(10.0, 30.0, tk(3840));
    EXPECT_EQ(own[2]->offset(), QPointF(24, 12));
}

TEST_F(LocalSpatiumTest, aSmallStaffRescalesItsFirstRange)
{
    // The property acts on the type at tick 0, so the rescaling stops at 1920. The factor need not
    // be exact in binary, hence the tolerance in the checks.
    top->setProperty(Pid::SMALL, true);
    const double f = score->styleD(Sid::smallStaffMag);
    EXPECT_NEAR(own[0]->offset().x(), 8 * f, 1e-9);
    EXPECT_NEAR(own[0]->offset().y(), 4 * f, 1e-9);
    EXPECT_EQ(own[1]->offset(), QPointF(8, 4));
}

}  // namespace tst_staff
