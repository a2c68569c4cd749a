// Notes of 1.14 files: numbered and named accidentals, user accidentals,
// play offsets, heads, fingerings and pitches.

#include <gtest/gtest.h>

#include "notes/accidental.h"
#include "file/read114.h"
#include "text/fingering.h"
#include "libcanzo/chordfixture.h"
#include "notes/note.h"
#include "notes/noteevent.h"
#include "file/xmlreader.h"

namespace tst_read114chord {

using namespace Cv;

// Reads single notes of the old format from small XML strings and checks what the reader made of
// them. Each note hangs on a fresh quarter chord at tick 0, goes through readNote114 and joins the
// chord afterwards. The next call frees that place again, so the tests finish with one note before
// they ask for another. The code conversions for head types and tremolos are tested directly,
// without a score.
class Read114Note : public CvTest::OneMeasureFixture
{
protected:
    // A note of a new quarter chord at tick 0, read from "<Note>" + body + "</Note>".
    Note* readNote(const QByteArray& body, const QByteArray& attributes = " pitch=\"61\"")
    {
        freeChordRestAt(Fraction(0, 1));
        Chord* c = addChord(Fraction(0, 1));
        Note* n = new Note(score.get());
        n->setTrack(c->track());
        // Track and parent are set before reading, so that the chord and its length are within
        // reach while the note is read.
        n->setParent(c);
        XmlReader e(QByteArray("<Note") + attributes + ">" + body + "</Note>");
        EXPECT_TRUE(e.readNextStartElement());
        readNote114(n, e);
        c->add(n);
        return n;
    }
};

TEST_F(Read114Note, AccidentalCodesNamesAndBrackets)
{
    // In the numbers, 32768 adds a parenthesis to the code below it: 32769 is 1, a sharp, and
    // 32771 is 3, a double sharp. Code 6 means the bracketed sharp by itself. In the last two rows
    // both tags work on one accidental, whichever comes first.
    const struct {
        const char* body;
        AccidentalType type;
        AccidentalBracket bracket;
        AccidentalRole role;
    } cases[] = {
        { "<Accidental><subtype>32769</subtype></Accidental>", AccidentalType::SHARP, AccidentalBracket::PARENTHESIS,
          AccidentalRole::AUTO },
        { "<Accidental><subtype>1</subtype></Accidental>", AccidentalType::SHARP, AccidentalBracket::NONE,
          AccidentalRole::AUTO },
        { "<Accidental><subtype>6</subtype></Accidental>", AccidentalType::SHARP, AccidentalBracket::PARENTHESIS,
          AccidentalRole::AUTO },
        { "<Accidental><subtype>double flat</subtype><role>1</role></Accidental>", AccidentalType::FLAT2,
          AccidentalBracket::NONE, AccidentalRole::USER },
        // beyond the table and unknown names: none
        { "<Accidental><subtype>34</subtype></Accidental>", AccidentalType::NONE, AccidentalBracket::NONE,
          AccidentalRole::AUTO },
        { "<Accidental><subtype>accidentalSharp</subtype></Accidental>", AccidentalType::NONE,
          AccidentalBracket::NONE, AccidentalRole::AUTO },
        // one accidental for both tags; the element changes what the user one gave
        { "<userAccidental>2</userAccidental><Accidental><bracket>1</bracket></Accidental>", AccidentalType::FLAT,
          AccidentalBracket::PARENTHESIS, AccidentalRole::USER },
        { "<Accidental><subtype>5</subtype></Accidental><userAccidental>32771</userAccidental>",
          AccidentalType::SHARP2, AccidentalBracket::PARENTHESIS, AccidentalRole::USER },
    };
    for (const auto& c : cases) {
        const Note* n = readNote(c.body);
        // An unknown code still leaves an accidental on the note, of type NONE, so the pointer is
        // set in these rows too.
        ASSERT_NE(n->accidental(), nullptr) << c.body;
        EXPECT_EQ(n->accidental()->accidentalType(), c.type) << c.body;
        EXPECT_EQ(n->accidental()->bracket(), c.bracket) << c.body;
        EXPECT_EQ(n->accidental()->role(), c.role) << c.body;
    }
    // a user accidental that is no number is ignored
    EXPECT_EQ(readNote("<userAccidental>x</userAccidental>")->accidental(), nullptr);
}

TEST_F(Read114Note, PlayOffsetsHeadsPitchAndFingering)
{
    const Note* plain = readNote("<onTimeOffset>48</onTimeOffset><offTimeOffset>-24</offTimeOffset>");
    ASSERT_EQ(plain->playEvents().size(), 1u);
    // Offsets without a type become thousandths of the note by a factor of ten: 48 gives 480, and
    // -24 counts back from the end, 1000 - 240 = 760.
    EXPECT_EQ(plain->playEvents()[0].ontime(), 480);
    EXPECT_EQ(plain->playEvents()[0].offtime(), 760);
    // "user" offsets are in ticks of the quarter chord
    const Note* user = readNote("<onTimeType>user</onTimeType><onTimeOffset>48</onTimeOffset>"
                                "<offTimeType>user</offTimeType><offTimeOffset>-48</offTimeOffset>");
    ASSERT_EQ(user->playEvents().size(), 1u);
    // A quarter has 480 ticks, so 48 ticks are a tenth: 100 from the start and 1000 - 100 = 900 at
    // the end.
    EXPECT_EQ(user->playEvents()[0].ontime(), 100);
    EXPECT_EQ(user->playEvents()[0].offtime(), 900);

    const Note* heads = readNote("<head>4</head><headType>2</headType>", " pitch=\"130\"");
    EXPECT_EQ(heads->headGroup(), NoteHead::Group::HEAD_MI);
    EXPECT_EQ(heads->headType(), NoteHead::Type::HEAD_HALF);
    EXPECT_EQ(heads->pitch(), 127);
    EXPECT_EQ(readNote("<headType>9</headType>")->headType(), NoteHead::Type::HEAD_AUTO);

    // without a spelling the pitch's nearest one, the same on both sides
    const Note* spelled = readNote("", " pitch=\"61\" tpc=\"21\"");
    // Spellings count in fifths with C at 14, so 21 is C sharp, which fits pitch 61. The one value
    // in the file fills both spellings.
    EXPECT_EQ(spelled->tpc1(), 21);
    EXPECT_EQ(spelled->tpc2(), 21);

    const Note* fingered = readNote("<Text><subtype>StringNumber</subtype><frame>1</frame>"
                                    "<html-data><html><body><p>3 </p></body></html></html-data></Text>");
    ASSERT_EQ(fingered->el().size(), 1u);
    const Fingering* f = dynamic_cast<const Fingering*>(fingered->el().front());
    ASSERT_NE(f, nullptr);
    // The space after the 3 is dropped, and the frame tag turns into the circle.
    EXPECT_EQ(f->xmlText(), "3");
    EXPECT_TRUE(f->circle());
    EXPECT_EQ(f->tid(), Tid::STRING_NUMBER);
}

TEST(Read114Codes, HeadTypesAndTremolos)
{
    EXPECT_EQ(oldHeadType114(1), NoteHead::Type::HEAD_WHOLE);
    EXPECT_EQ(oldHeadType114(4), NoteHead::Type::HEAD_BREVIS);
    EXPECT_EQ(oldHeadType114(0), NoteHead::Type::HEAD_AUTO);
    const TremoloType tremolos[] = { TremoloType::R8, TremoloType::R16, TremoloType::R32, TremoloType::C8,
                                     TremoloType::C16, TremoloType::C32, TremoloType::R8 };
    // Codes 0 to 2 are tremolos on one chord and 3 to 5 those between two; 6 is past the end and
    // falls back to R8.
    for (int code = 0; code < 7; ++code) {
        EXPECT_EQ(oldTremoloType114(code), tremolos[code]) << code;
    }
}

}  // namespace tst_read114chord
