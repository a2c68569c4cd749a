/*
 * Checks the list that maps ticks to key events: its lookups, how an event is replaced, and how
 * it's read from XML, directly and through a staff. A lookup takes the last event at or before the
 * tick and falls back to C when there is none. Reading converts each tick by the division set on
 * the score, so a test sets that before it calls read().
 */
#include <gtest/gtest.h>

#include "signatures/keylist.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "file/xmlreader.h"

namespace tst_keylist {

using namespace Cv;

// A plain event has nothing but its key set, so comparing whole events with it also catches a
// stray mode, custom flag or symbol.
KeySigEvent keyEvent(Key k)
{
    KeySigEvent e;
    e.setKey(k);
    return e;
}

// Events at 0 (G) and 1920 (D).
KeyList twoKeys()
{
    KeyList l;
    l.setKey(0, keyEvent(Key::G));
    l.setKey(1920, keyEvent(Key::D));
    return l;
}

class KeyListRead : public CvTest::ElementTestBase
{
protected:
    KeyList read(const char* doc)
    {
        XmlReader e(QByteArray(doc), "test");
        // Moves the reader onto the root element, as KeyList::read() is given a reader that
        // already stands on the list's own element.
        e.readNextStartElement();
        KeyList l;
        l.read(e, score.get());
        // EXPECT and not ASSERT, since ASSERT returns without a value and can't be used in a
        // function that returns the list.
        EXPECT_FALSE(e.hasError()) << e.errorString().toStdString();
        return l;
    }
};

TEST(KeyList, EmptyListGivesC)
{
    const KeyList l;
    const KeySigEvent k = l.key(480);
    EXPECT_EQ(k.key(), Key::C);
    EXPECT_TRUE(k.isValid());
    EXPECT_EQ(k, keyEvent(Key::C));  // otherwise a fresh event
    EXPECT_EQ(l.prevKey(480), keyEvent(Key::C));
    // The answer 0 doesn't prove that an event exists at 0; nextKeyTick() marks the absence of one
    // with -1.
    EXPECT_EQ(l.currentKeyTick(480), 0);
    EXPECT_EQ(l.nextKeyTick(0), -1);
}

TEST(KeyList, Lookups)
{
    const KeyList l = twoKeys();
    struct Case {
        int tick;
        Key key;
        Key prev;
        int current;
        int next;
    };
    // prev is the event before the current one, not the one before the tick: at 2500 the current
    // key is D from 1920, so prev is G. While the first event is current, prev is C.
    const Case cases[] = {
        { 0, Key::G, Key::C, 0, 1920 },
        { 1000, Key::G, Key::C, 0, 1920 },
        { 1918, Key::G, Key::C, 0, 1920 },
        { 1919, Key::G, Key::C, 0, -1 },  // a change one tick later is not reported
        { 1920, Key::D, Key::G, 1920, -1 },
        { 2500, Key::D, Key::G, 1920, -1 },
    };
    for (const Case& c : cases) {
        EXPECT_EQ(l.key(c.tick).key(), c.key) << c.tick;
        EXPECT_EQ(l.prevKey(c.tick).key(), c.prev) << c.tick;
        EXPECT_EQ(l.currentKeyTick(c.tick), c.current) << c.tick;
        EXPECT_EQ(l.nextKeyTick(c.tick), c.next) << c.tick;
    }

    // before the first event
    KeyList late;
    late.setKey(960, keyEvent(Key::E_B));
    EXPECT_EQ(late.key(480).key(), Key::C);
    EXPECT_EQ(late.prevKey(480).key(), Key::C);
    EXPECT_EQ(late.currentKeyTick(480), 0);
    EXPECT_EQ(late.nextKeyTick(-2), 960);
}

TEST(KeyList, SetKeyReplacesTheWholeEvent)
{
    KeyList l = twoKeys();
    KeySigEvent custom;
    custom.setCustom(true);
    custom.setMode(KeyMode::DORIAN);
    KeySym ks;
    ks.sym = SymId::accidentalSharp;
    custom.keySymbols().append(ks);
    l.setKey(1920, custom);
    // The size shows that the event at 1920 was replaced and no second one was stored for the same
    // tick.
    EXPECT_EQ(l.size(), 2u);
    EXPECT_EQ(l.key(1920), custom);
    EXPECT_EQ(l.key(1920).keySymbols().size(), 1);

    // The plain key must wipe the custom event's mode and symbols as well, not just overwrite its
    // key.
    l.setKey(1920, keyEvent(Key::A));
    EXPECT_EQ(l.size(), 2u);
    EXPECT_TRUE(l.key(1920).keySymbols().isEmpty());
    EXPECT_EQ(l.key(1920).mode(), KeyMode::UNKNOWN);
}

TEST_F(KeyListRead, KeyElements)
{
    const KeyList l = read(
        "<KeyList>\n"
        "  <key tick=\"0\" idx=\"-3\"/>\n"
        "  <key tick=\"960\" idx=\"2\"/>\n"
        "  <other tick=\"100\" idx=\"5\"><x/></other>\n"
        "  <key tick=\"1920\" custom=\"1\" idx=\"4\"/>\n"
        "  <key idx=\"1\"/>\n"
        "  <key tick=\"2880\" idx=\"12\"></key>\n"
        "</KeyList>\n");
    // Five key elements carry a tick or stand for tick 0 twice over: the one without a tick lands
    // on 0 and replaces idx -3, which leaves 0, 960, 1920 and 2880.
    ASSERT_EQ(l.size(), 4u);
    EXPECT_EQ(l.key(0), keyEvent(Key::G));  // no tick reads as 0 and replaces
    EXPECT_EQ(l.key(960), keyEvent(Key::D));
    EXPECT_EQ(l.key(1920), keyEvent(Key::C));  // custom keys read as C
    EXPECT_FALSE(l.key(1920).custom());
    EXPECT_EQ(l.key(2880).key(), Key::C_S);  // kept within -7..7
}

// Ticks are scaled from the division of the file being read, rounding.
TEST_F(KeyListRead, TicksScaledFromTheFileDivision)
{
    // A tick becomes tick * 480 / division, so with 240 the file's 1001 becomes 2002.
    score->setFileDivision(240);
    const KeyList l = read(
        "<KeyList>\n"
        "  <key tick=\"240\" idx=\"1\"/>\n"
        "  <key tick=\"1001\" idx=\"2\"/>\n"
        "</KeyList>\n");
    ASSERT_EQ(l.size(), 2u);
    EXPECT_EQ(l.begin()->first, 480);
    EXPECT_EQ(std::next(l.begin())->first, 2002);
    EXPECT_EQ(l.key(2002).key(), Key::D);

    score->setFileDivision(960);
    const KeyList m = read("<KeyList><key tick=\"1001\" idx=\"1\"/><key tick=\"1002\" idx=\"2\"/></KeyList>");
    EXPECT_EQ(m.begin()->first, 501);  // 500.5 rounds up
    // 1002 / 2 is exactly 501, the tick that 1001 was rounded to, so the later element takes the
    // place of the earlier one.
    EXPECT_EQ(m.size(), 1u);           // 501 again: replaced
    EXPECT_EQ(m.key(501).key(), Key::D);
}

// The staff keeps its keys in a key list.
TEST_F(KeyListRead, StaffKeys)
{
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    staff->setKey(Fraction::fromTicks(960), keyEvent(Key::B_B));
    // Goes straight to the list with a plain tick, while the line above goes through the staff
    // with a Fraction; both must end in the same list.
    staff->keyList().setKey(1920, keyEvent(Key::F));
    EXPECT_EQ(staff->keySigEvent(Fraction::fromTicks(0)).key(), Key::C);
    // Before the first event the staff answers with -1, where KeyList::currentKeyTick() gives 0.
    EXPECT_EQ(staff->currentKeyTick(Fraction::fromTicks(0)), Fraction(-1, 1));
    EXPECT_EQ(staff->keySigEvent(Fraction::fromTicks(1000)).key(), Key::B_B);
    EXPECT_EQ(staff->currentKeyTick(Fraction::fromTicks(1000)), Fraction::fromTicks(960));
    EXPECT_EQ(staff->keySigEvent(Fraction::fromTicks(1920)).key(), Key::F);
    EXPECT_EQ(staff->keyList().prevKey(1920).key(), Key::B_B);
}

}  // namespace tst_keylist
