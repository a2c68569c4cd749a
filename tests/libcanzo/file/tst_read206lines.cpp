// Lines of older files: texts, hooks, numeric types and ends of slurs and
// ties read into spanners made by the caller.

#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "file/read206.h"
#include "spanners/hairpin.h"
#include "libcanzo/testelement.h"
#include "spanners/ottava.h"
#include "spanners/slur.h"
#include "spanners/textline.h"
#include "spanners/tie.h"
#include "spanners/tiesegment.h"
#include "spanners/trill.h"
#include "spanners/volta.h"
#include "file/xmlreader.h"

namespace tst_read206lines {

using namespace Cv;

// Feeds short XML fragments to the readers of older line elements and compares the object each one
// fills with the expected values. A test creates the element on the score of the base fixture and
// passes it to read() with a reader function. read() sets the reader's track from _track, steps
// onto the first element and calls the function. It then keeps the id the reader holds for the
// element in _lastSpannerId. A test that needs another track must set _track before it calls
// read().
class Read206Lines : public CvTest::ElementTestBase
{
protected:
    // Reads the element of body (its tag is the reader's first element) with f.
    template<typename T, typename F>
    void read(const QByteArray& body, T* el, F f)
    {
        // The reader lives only for this call, so anything a test wants from it later has to be
        // copied into the fixture. The track must be set before f runs, because a slur without a
        // track of its own takes it from the reader. A failed ASSERT here leaves only read(), not
        // the test, and _lastSpannerId then keeps its earlier value.
        XmlReader e(body);
        e.setTrack(_track);
        ASSERT_TRUE(e.readNextStartElement());
        f(e, el);
        _lastSpannerId = e.spannerId(el);
    }

    int _track = 0;
    int _lastSpannerId = -1;
};

// Covers how the numeric subtype, the line flag and the texts together decide the form of a
// hairpin, then the remaining plain properties.
TEST_F(Read206Lines, HairpinTypesAndTexts)
{
    // Subtype 1 with useTextLine becomes DECRESC_LINE, and the second row gives the flag before
    // the text, so child order must not matter. Without the flag the same subtype stays a hairpin
    // and loses its text. Subtype 3 is a line by itself. The out-of-range 9 and -2 both fall back
    // to CRESC_HAIRPIN.
    const struct {
        const char* body;
        HairpinType type;
        const char* beginText;
    } cases[] = {
        { "<subtype>1</subtype><beginText><text>dim.</text></beginText><useTextLine>1</useTextLine>",
          HairpinType::DECRESC_LINE, "dim." },
        { "<subtype>0</subtype><useTextLine>1</useTextLine><beginText><text>cr</text></beginText>",
          HairpinType::CRESC_LINE, "cr" },
        { "<subtype>1</subtype><beginText><text>dim.</text></beginText>", HairpinType::DECRESC_HAIRPIN, "" },
        { "<subtype>3</subtype>", HairpinType::DECRESC_LINE, "" },
        { "<subtype>9</subtype>", HairpinType::CRESC_HAIRPIN, "" },
        { "<subtype>-2</subtype>", HairpinType::CRESC_HAIRPIN, "" },
    };
    for (const auto& c : cases) {
        Hairpin h(score.get());
        read(QByteArray("<HairPin>") + c.body + "<continueText><text>x</text></continueText></HairPin>", &h,
             readHairpin206);
        EXPECT_EQ(h.hairpinType(), c.type) << c.body;
        EXPECT_EQ(h.beginText(), c.beginText) << c.body;
        // the texts go with the line form only
        EXPECT_EQ(h.continueText(), QString(c.beginText).isEmpty() ? "" : "x") << c.body;
    }

    // The unknown child at the end must be skipped without disturbing the values read before it.
    // The line width is given in spatium units, so 0.25 becomes 0.25 * spatium, and a width from
    // the file is flagged UNSTYLED.
    Hairpin h(score.get());
    read("<HairPin><lineWidth>0.25</lineWidth><hairpinHeight>2.5</hairpinHeight><hairpinCircledTip>1"
         "</hairpinCircledTip><veloChange>12</veloChange><dynType>2</dynType><bogus/></HairPin>", &h,
         readHairpin206);
    EXPECT_DOUBLE_EQ(h.lineWidth(), 0.25 * h.spatium());
    EXPECT_EQ(h.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::UNSTYLED);
    EXPECT_DOUBLE_EQ(h.hairpinHeight().val(), 2.5);
    EXPECT_TRUE(h.hairpinCircledTip());
    EXPECT_EQ(h.veloChange(), 12);
    EXPECT_EQ(int(h.dynRange()), 2);
}

TEST_F(Read206Lines, OttavaVoltaAndTextLine)
{
    // A subtype may be a name or a number: "4" selects OTTAVA_22MA. The numbers 7 and -1 and the
    // unknown name "16ma" fall back to OTTAVA_8VA.
    const std::pair<const char*, OttavaType> ottavas[] = {
        { "15mb", OttavaType::OTTAVA_15MB }, { "4", OttavaType::OTTAVA_22MA }, { "22mb", OttavaType::OTTAVA_22MB },
        { "7", OttavaType::OTTAVA_8VA }, { "-1", OttavaType::OTTAVA_8VA }, { "16ma", OttavaType::OTTAVA_8VA },
    };
    for (const auto& c : ottavas) {
        Ottava o(score.get());
        read(QByteArray("<Ottava><subtype>") + c.first + "</subtype></Ottava>", &o, readOttava206);
        EXPECT_EQ(o.ottavaType(), c.second) << c.first;
    }
    Ottava numbers(score.get());
    read("<Ottava><numbersOnly>1</numbersOnly><subtype>8vb</subtype></Ottava>", &numbers, readOttava206);
    EXPECT_TRUE(numbers.numbersOnly());
    EXPECT_EQ(numbers.ottavaType(), OttavaType::OTTAVA_8VB);

    Volta v(score.get());
    // The preset ending 7 must vanish, which proves that the list read replaces the old one
    // instead of extending it. The empty item between the two commas is passed over, so "1, 2,,3"
    // gives 1, 2, 3.
    v.setEndings({ 7 });
    read("<Volta><endings>1, 2,,3</endings><lineWidth>0.2</lineWidth></Volta>", &v, readVolta206);
    EXPECT_EQ(v.endings(), std::vector<int>({ 1, 2, 3 }));
    EXPECT_DOUBLE_EQ(v.lineWidth(), 0.2 * v.spatium());

    // The two element families use different scales. In beginHookType and endHookType, 0 means
    // HOOK_90 and 1 means HOOK_45, while beginHook and endHook are switches where 0 means no hook
    // and 1 means HOOK_90. In the last row the type after the switch decides, and its value 3 also
    // gives HOOK_45.
    const struct {
        const char* body;
        HookType begin;
        HookType end;
    } hooks[] = {
        { "<beginHookType>1</beginHookType><endHookType>0</endHookType>", HookType::HOOK_45, HookType::HOOK_90 },
        { "<beginHook>1</beginHook><endHook>0</endHook>", HookType::HOOK_90, HookType::NONE },
        { "<beginHook>1</beginHook><beginHookType>3</beginHookType>", HookType::HOOK_45, HookType::NONE },
    };
    for (const auto& c : hooks) {
        TextLine tl(score.get());
        // Starting from NONE makes a HOOK_90 at the end come from the file alone, and lets the
        // last row, which names no end hook, keep NONE.
        tl.setEndHookType(HookType::NONE);
        read(QByteArray("<TextLine>") + c.body + "<beginText><style>Title</style><text>go</text></beginText>"
             "</TextLine>", &tl, readTextLine206);
        EXPECT_EQ(tl.beginHookType(), c.begin) << c.body;
        EXPECT_EQ(tl.endHookType(), c.end) << c.body;
        EXPECT_EQ(tl.beginText(), "go") << c.body;
    }
}

TEST_F(Read206Lines, SlurAndTieEnds)
{
    // Any track other than the default 0 will do here; it lets the checks tell a track taken from
    // the reader from one never set.
    _track = 4;
    Slur own(score.get());
    read("<Slur id=\"3\"><up>down</up></Slur>", &own, readSlur206);
    EXPECT_EQ(own.track(), 4);
    EXPECT_EQ(own.track2(), 4);
    EXPECT_EQ(_lastSpannerId, 3);
    EXPECT_EQ(own.slurDirection(), Direction::DOWN);

    // startTrack moves both ends to 5, and the endTrack 9 has no effect on track2. The next slur
    // shows the opposite case: track2 alone changes the end to 6 and leaves the start on the
    // reader's track 4.
    Slur moved(score.get());
    read("<Slur id=\"4\"><startTrack>5</startTrack><endTrack>9</endTrack></Slur>", &moved, readSlur206);
    EXPECT_EQ(moved.track(), 5);
    EXPECT_EQ(moved.track2(), 5);

    Slur both(score.get());
    read("<Slur id=\"5\"><track2>6</track2><lineType>1</lineType></Slur>", &both, readSlur206);
    EXPECT_EQ(both.track(), 4);
    EXPECT_EQ(both.track2(), 6);
    EXPECT_EQ(both.lineType(), 1);

    // ties of files below 1.15 lose their grip offsets
    const QByteArray tie = "<Tie id=\"2\"><SlurSegment><o1 x=\"1\" y=\"2\"/><offset x=\"1\" y=\"1\"/></SlurSegment>"
                           "</Tie>";
    for (int version : { 114, 206 }) {
        // The version has to be on the score before reading, since the same bytes give different
        // offsets: none for 114, the stored ones for 206.
        score->setCvcVersion(version);
        Tie t(score.get());
        read(tie, &t, readTie206);
        EXPECT_EQ(_lastSpannerId, 2);
        ASSERT_EQ(t.spannerSegments().size(), 1u);
        const SlurTieSegment* s = t.frontSegment();
        EXPECT_EQ(s->ups(Grip::START).off.isNull(), version == 114) << version;
        EXPECT_EQ(s->offset().isNull(), version == 114) << version;
    }
}

TEST_F(Read206Lines, TrillAndOldAccidentalNames)
{
    Trill t(score.get());
    read("<Trill><subtype>prallprall</subtype><Accidental><subtype>flat</subtype></Accidental>"
         "<play>0</play><ornamentStyle>baroque</ornamentStyle></Trill>", &t, readTrill206);
    EXPECT_EQ(t.trillType(), Trill::Type::PRALLPRALL);
    // The accidental is created by the trill reader, so the pointer is asserted before use, and
    // its parent must be the trill that holds it.
    ASSERT_TRUE(t.accidental());
    EXPECT_EQ(t.accidental()->accidentalType(), AccidentalType::FLAT);
    EXPECT_EQ(t.accidental()->parent(), &t);
    EXPECT_FALSE(t.play());
    EXPECT_EQ(t.ornamentStyle(), Canzo::OrnamentStyle::BAROQUE);

    const struct {
        const char* body;
        AccidentalType type;
        AccidentalBracket bracket;
        AccidentalRole role;
    } cases[] = {
        { "<subtype>sharp</subtype><bracket>1</bracket><role>1</role>", AccidentalType::SHARP,
          AccidentalBracket::PARENTHESIS, AccidentalRole::USER },
        { "<subtype>accidentalSharp</subtype><bracket>2</bracket><role>5</role>", AccidentalType::NONE,
          AccidentalBracket::NONE, AccidentalRole::AUTO },
        { "<subtype>mirrored-flat2</subtype>", AccidentalType::MIRRORED_FLAT2, AccidentalBracket::NONE,
          AccidentalRole::AUTO },
        { "<subtype>koron</subtype><small>1</small>", AccidentalType::KORON, AccidentalBracket::NONE,
          AccidentalRole::AUTO },
    };
    for (const auto& c : cases) {
        Accidental a(score.get());
        // The preset NATURAL shows that the reader really writes NONE for a name it does not
        // accept. In that second row bracket 2 and role 5 are also out of range and end as NONE
        // and AUTO.
        a.setAccidentalType(AccidentalType::NATURAL);
        XmlReader e(QByteArray("<Accidental>") + c.body + "</Accidental>");
        ASSERT_TRUE(e.readNextStartElement());
        readAccidental206(&a, e);
        EXPECT_EQ(a.accidentalType(), c.type) << c.body;
        EXPECT_EQ(a.bracket(), c.bracket) << c.body;
        EXPECT_EQ(a.role(), c.role) << c.body;
    }
}

}  // namespace tst_read206lines
