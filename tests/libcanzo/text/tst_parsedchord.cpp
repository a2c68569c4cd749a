/*
 * Checks the parsing of chord names in both directions: typed text into tokens, a handle, a
 * MusicXML form and a set of pitch classes, and a MusicXML kind with its degrees back into text.
 * Most parses get the fixture's chord list, which starts without tokens but must not be null,
 * since words such as maj are known only with a list. A syntax-only parse stops at tokens,
 * quality, extension, modifiers and handle; the full parse adds the MusicXML form and the pitch
 * classes. The last test fills the list with tokens of its own and checks the render actions
 * chosen from it.
 */
#include <gtest/gtest.h>

#include "text/chordlist.h"
#include "text/parsedchord.h"
#include "file/xmlreader.h"

namespace tst_parsedchord {

using namespace Cv;

// The tokens of a parse as "text class" pairs, class Q, E or M.
QStringList tokens(const ParsedChord& pc)
{
    // A class other than the three comes out as "A", so an unexpected class shows up in a
    // comparison. The first name of a token is its text as typed.
    QStringList l;
    for (const ChordToken& t : pc.tokenList()) {
        const char* c = t.tokenClass == ChordTokenClass::QUALITY   ? "Q"
                        : t.tokenClass == ChordTokenClass::EXTENSION ? "E"
                        : t.tokenClass == ChordTokenClass::MODIFIER  ? "M"
                                                                     : "A";
        l << t.names.value(0) + " " + c;
    }
    return l;
}

// The pitch classes of a set, separated by blanks.
QString pitchClasses(const HChord& c)
{
    // The numbers count semitones above the root, so a major triad reads "0 4 7".
    QStringList l;
    for (int i = 0; i < 12; ++i) {
        if (c.contains(i)) {
            l << QString::number(i);
        }
    }
    return l.join(' ');
}

class ParsedChordTest : public ::testing::Test
{
protected:
    ParsedChord parse(const QString& s, bool syntaxOnly = false, bool preferMinor = false)
    {
        ParsedChord pc;
        // Any text parses, so a false result is an error in every test that uses this helper.
        EXPECT_TRUE(pc.parse(s, &cl, syntaxOnly, preferMinor));
        return pc;
    }

    // New for each test, so the tokens and adjustments that the render test puts in do not reach
    // the others.
    ChordList cl;
};

TEST_F(ParsedChordTest, TokensAndHandles)
{
    const struct {
        const char* text;
        // Tokens keep the spelling and the order of the input, brackets included. Blanks make no
        // token, and neither does the sign = for a preferred minor.
        QStringList tokens;
        // Quality and extension come first and may be empty, then each modifier. The handle is the
        // normal form: "7b9#9" lists #9 before b9, "add+11" becomes add#11, and a bare sus becomes
        // sus4. After a 7 a plus makes the quality augmented, while after a 9 it is the modifier
        // #5.
        const char* handle;
    } cases[] = {
        { "maj7(#11)", { "maj Q", "7 E", "( M", "# M", "11 M", ") M" }, "<major><7><#11>" },
        { "m7b5", { "m Q", "7 E", "b M", "5 M" }, "<minor><7><b5>" },
        { "7sus4", { "7 E", "sus M", "4 M" }, "<dominant><7><sus4>" },
        { "sus4", { "sus M", "4 M" }, "<major><><sus4>" },
        { "7b9#9", { "7 E", "b M", "9 M", "# M", "9 M" }, "<dominant><7><#9><b9>" },
        { "7+", { "7 E", "+ M" }, "<augmented><7>" },
        { "mM7", { "m Q", "M M", "7 M" }, "<minor><><major7>" },
        { "", {}, "<major><>" },
        { "07", { "0 Q", "7 E" }, "<half-diminished><7>" },
        { "0", { "0 Q" }, "<half-diminished><>" },
        { "madd9", { "m Q", "add M", "9 M" }, "<minor><><add9>" },
        { "addb9", { "add M", "b M", "9 M" }, "<major><><addb9>" },
        { "add+11", { "add M", "+ M", "11 M" }, "<major><><add#11>" },
        { "addmaj7", { "add M", "maj M", "7 M" }, "<major><><addmajor7>" },
        { "susb9", { "sus M", "b M", "9 M" }, "<major><><b9><sus4>" },
        { "omit3", { "omit M", "3 M" }, "<major><><no3>" },
        { "tristan", { "tristan M" }, "<major><><tristan>" },
        { "9+", { "9 E", "+ M" }, "<dominant><9><#5>" },
        { "15", { "15 E" }, "<major><15>" },
        { "7(15)", { "7 E", "( M", "1 M", "5 M", ") M" }, "<dominant><7><1><5>" },
        { "MAJ7", { "MAJ Q", "7 E" }, "<major><7>" },
        { "Min7", { "Min Q", "7 E" }, "<minor><7>" },
        { "sus 4", { "sus M", "4 M" }, "<major><><sus4>" },
        { "=7", { "7 E" }, "<minor><7>" },
    };
    for (const auto& c : cases) {
        // Syntax only, because the full parse rewrites some extensions, as the test of 6/9 below
        // shows.
        const ParsedChord pc = parse(c.text, true);
        EXPECT_EQ(tokens(pc), c.tokens) << c.text;
        EXPECT_EQ(pc.handle(), c.handle) << c.text;
    }
}

TEST_F(ParsedChordTest, QualityAndModifiers)
{
    // a capitalised word after an extension is a lone lower accidental, a lower-case one a quality
    ParsedChord a = parse("7Dim", true);
    // The accidental takes the 7 with it: the extension is emptied, the modifier b7 is made, and
    // the quality is major and not dominant.
    EXPECT_EQ(a.modifierList(), QStringList { "b7" });
    EXPECT_EQ(a.quality(), "major");
    EXPECT_EQ(a.extension(), "");
    EXPECT_EQ(parse("7dim", true).quality(), "diminished");

    // 6/9 stays as written without the MusicXML steps; its token is 6/9 either way
    const ParsedChord syntax = parse("6/9", true);
    const ParsedChord full = parse("6/9");
    EXPECT_EQ(syntax.handle(), "<major><6/9>");
    EXPECT_EQ(full.handle(), "<major><69>");
    EXPECT_EQ(tokens(full), QStringList { "6/9 E" });

    // The quality is what stands at the start. A text that opens with a modifier word, such as
    // tristan or omit, has none and counts as major.
    EXPECT_EQ(parse("madd9").quality(), "minor");
    EXPECT_EQ(parse("tristan").quality(), "major");
    EXPECT_EQ(parse("omit3").quality(), "major");
    EXPECT_EQ(parse("07").quality(), "half-diminished");
    EXPECT_EQ(parse("07").extension(), "7");
}

TEST_F(ParsedChordTest, PreferMinor)
{
    // The preference applies only where no quality is written. The name then gets a leading =, so
    // the text alone reads as minor later on: "=7" gives the minor handle in the first table
    // without any preference.
    const ParsedChord empty = parse("", false, true);
    EXPECT_EQ(empty.quality(), "minor");
    EXPECT_EQ(empty.name(), "=");
    EXPECT_EQ(empty.handle(), "<minor><>");
    const ParsedChord seven = parse("7", false, true);
    EXPECT_EQ(seven.name(), "=7");
    EXPECT_EQ(seven.handle(), "<minor><7>");
    EXPECT_EQ(seven.xmlKind(), "minor-seventh");
    // A written quality wins, and the name stays as typed.
    const ParsedChord maj = parse("maj7", false, true);
    EXPECT_EQ(maj.name(), "maj7");
    EXPECT_EQ(maj.handle(), "<major><7>");
}

TEST_F(ParsedChordTest, WithoutChordListOnlyCaseLettersAreQualities)
{
    ParsedChord pc;
    // Without a list maj is an unknown word. Only its first letter is taken, as minor, and the
    // rest becomes a modifier. The same text with a list is a major seventh.
    pc.parse("maj7", nullptr, true);
    EXPECT_EQ(tokens(pc), (QStringList { "m Q", "aj M", "7 M" }));
    EXPECT_EQ(pc.quality(), "minor");
    // A fresh object, so that nothing of the parse before is left over.
    pc = ParsedChord();
    pc.parse("M7", nullptr);
    EXPECT_EQ(pc.handle(), "<major><7>");
    pc = ParsedChord();
    pc.parse("07", nullptr);
    EXPECT_EQ(pc.quality(), "half-diminished");
}

TEST_F(ParsedChordTest, GarbleParsesButIsNotUnderstood)
{
    // Unknown words, lone brackets, an accidental without a number and a number too large for an
    // int: none of them may make the parse fail.
    for (const char* s : { "xyz", "7xyz", "((", "#/", "b", "12345678901234", ")])", "\\ 7" }) {
        ParsedChord pc;
        EXPECT_TRUE(pc.parse(s, &cl));
        EXPECT_TRUE(pc.parseable());
    }
    const ParsedChord start = parse("xyz");
    EXPECT_FALSE(start.understandable());
    // Without a usable start there is no kind to give, so it becomes "other" and the whole text is
    // kept.
    EXPECT_EQ(start.xmlKind(), "other");
    EXPECT_EQ(start.xmlText(), "xyz");
    const ParsedChord later = parse("7xyz");
    EXPECT_FALSE(later.understandable());
    // Here the 7 was read before the unknown word, so the kind is still dominant. A caller must
    // ask understandable() and not judge by the kind.
    EXPECT_EQ(later.xmlKind(), "dominant");
    EXPECT_TRUE(parse("7b9").understandable());
    EXPECT_TRUE(parse("xyz", true).understandable());  // only the full parse judges words
}

TEST_F(ParsedChordTest, MusicXmlForms)
{
    const struct {
        const char* text;
        // The kind covers as much of the chord as it can, and the rest goes to the degrees. A
        // suspended kind has no seventh, so "9sus4" needs both add7 and add9.
        const char* kind;
        // The text holds what the kind expresses, so "7(b9)" leaves just "7". A quality typed as
        // the sign -, +, o or 0 is left out and noted in the next column, while the drawn signs
        // stay in the text.
        const char* xmlText;
        const char* symbols;
        // Tells whether brackets were typed, even where the text drops them, as with "m(maj7)".
        const char* parens;
        // A degree the kind already contains is altered, and another is added: the ninth is part
        // of a dominant-13th, so "13b9" gives altb9, but "7(b9)" gives addb9. An accidental
        // without a number, as in "mb", gives a degree without one.
        QStringList degrees;
        // An altered degree replaces the plain one: "13b9" has 1 and no 2. Degrees on the same
        // pitch count once, so in "o13" the diminished seventh and the thirteenth are both 9.
        const char* set;
    } cases[] = {
        { "maj7", "major-seventh", "maj7", "no", "no", {}, "0 4 7 11" },
        { "m7b5", "half-diminished", "m7b5", "no", "no", {}, "0 3 6 10" },
        { "7(b9)", "dominant", "7", "no", "yes", { "addb9" }, "0 1 4 7 10" },
        { "9sus4", "suspended-fourth", "9sus4", "no", "no", { "add7", "add9" }, "0 2 5 7 10" },
        { "dim9", "diminished-seventh", "dim7", "no", "no", { "add9" }, "0 2 3 6 9" },
        { "-7", "minor-seventh", "7", "yes", "no", {}, "0 3 7 10" },
        { "m(maj7)", "major-minor", "mmaj7", "no", "yes", {}, "0 3 7 11" },
        { "7sus", "suspended-fourth", "7sus", "no", "no", { "add7" }, "0 5 7 10" },
        { "maj7sus4", "suspended-fourth", "7sus4", "no", "no", { "add#7" }, "0 5 7 11" },
        { "7+", "augmented-seventh", "7+", "no", "no", {}, "0 4 8 10" },
        { "+7", "augmented-seventh", "7", "yes", "no", {}, "0 4 8 10" },
        { "9+", "dominant-ninth", "9", "no", "no", { "alt#5" }, "0 2 4 8 10" },
        { "13b9", "dominant-13th", "13", "no", "no", { "altb9" }, "0 1 4 5 7 9 10" },
        { "7 b9", "dominant", "7", "no", "no", { "addb9" }, "0 1 4 7 10" },
        { "6", "major-sixth", "6", "no", "no", {}, "0 4 7 9" },
        { "dim6", "diminished", "dim6", "no", "no", { "add6" }, "0 3 6 9" },
        { "o13", "diminished-seventh", "7", "yes", "no", { "add9", "add11", "add13" }, "0 2 3 5 6 9" },
        { "013", "half-diminished", "", "yes", "no", { "add9", "add11", "add13" }, "0 2 3 5 6 9 10" },
        { "5", "power", "5", "no", "no", {}, "0 7" },
        { "2", "major", "", "no", "no", { "add2" }, "0 2 4 7" },
        { "69", "major-sixth", "6", "no", "no", { "add9" }, "0 2 4 7 9" },
        { "6/9", "major-sixth", "6", "no", "no", { "add9" }, "0 2 4 7 9" },
        { "m6,9", "minor-sixth", "m6", "no", "no", { "add9" }, "0 2 3 7 9" },
        // the signs the chord descriptions draw, typed: their text keeps them
        { "\u00F87", "half-diminished", "\u00F87", "no", "no", {}, "0 3 6 10" },
        { "\u00D87", "half-diminished", "\u00D87", "no", "no", {}, "0 3 6 10" },
        { "\u00F8", "half-diminished", "\u00F8", "no", "no", {}, "0 3 6 10" },
        { "\u00F8b9", "half-diminished", "\u00F8", "no", "no", { "addb9" }, "0 1 3 6 10" },
        { "\u03947", "major-seventh", "\u03947", "no", "no", {}, "0 4 7 11" },
        { "\u22069", "major-ninth", "\u22069", "no", "no", {}, "0 2 4 7 11" },
        { "\u00B07", "diminished-seventh", "\u00B07", "no", "no", {}, "0 3 6 9" },
        { "m69", "minor-sixth", "m6", "no", "no", { "add9" }, "0 2 3 7 9" },
        { "aug69", "augmented", "aug", "no", "no", { "add6", "add9" }, "0 2 4 8 9" },
        { "7alt", "dominant", "7", "no", "no", { "altb5", "add#5", "addb9", "add#9" }, "0 1 3 4 6 8 10" },
        { "m7phryg", "minor-seventh", "m7phryg", "no", "no", { "addb9" }, "0 1 3 7 10" },
        { "tristan", "Tristan", "tristan", "no", "no", {}, "0 3 6 10" },
        { "9lyd", "dominant-ninth", "9", "no", "no", { "add#11" }, "0 2 4 6 7 10" },
        { "13blues", "dominant-13th", "13", "no", "no", { "alt#9" }, "0 2 3 4 5 7 9 10" },
        { "add9no3", "major", "", "no", "no", { "add9", "sub3" }, "0 2 7" },
        { "7#11", "dominant", "7", "no", "no", { "add#11" }, "0 4 6 7 10" },
        { "m9(maj7)", "major-minor", "mmaj7", "no", "yes", { "add9" }, "0 2 3 7 11" },
        { "mb", "minor", "m", "no", "no", { "addb" }, "0 3 7" },
        { "7b", "major", "", "no", "no", { "addb7" }, "0 4 7 10" },
        { "", "major", "", "no", "no", {}, "0 4 7" },
    };
    for (const auto& c : cases) {
        const ParsedChord pc = parse(c.text);
        EXPECT_EQ(pc.xmlKind(), c.kind) << c.text;
        EXPECT_EQ(pc.xmlText(), c.xmlText) << c.text;
        EXPECT_EQ(pc.xmlSymbols(), c.symbols) << c.text;
        EXPECT_EQ(pc.xmlParens(), c.parens) << c.text;
        EXPECT_EQ(pc.xmlDegrees(), c.degrees) << c.text;
        EXPECT_EQ(pitchClasses(pc.chord()), c.set) << c.text;
    }
    // a syntax-only parse leaves the MusicXML form empty but notes an opening bracket
    const ParsedChord syntax = parse("7(b9)", true);
    EXPECT_EQ(syntax.xmlKind(), "");
    EXPECT_EQ(syntax.xmlParens(), "yes");
    // No pitch classes either: the set is filled in by the full parse alone.
    EXPECT_EQ(syntax.chord().getKeys(), 0);
}

TEST_F(ParsedChordTest, CorrectXmlText)
{
    ParsedChord pc = parse("m7(b9)");
    // The number at the end of the text is replaced, so "m7" becomes "m11". Without an argument it
    // is just removed, and "mmaj7" becomes "mmaj".
    pc.correctXmlText("11");
    EXPECT_EQ(pc.xmlText(), "m11");
    ParsedChord q = parse("m(maj7)");
    q.correctXmlText();
    EXPECT_EQ(q.xmlText(), "mmaj");
}

TEST_F(ParsedChordTest, FromMusicXml)
{
    using D = HDegree;
    const struct {
        const char* kind;
        // Each degree is its number, its alteration in semitones and what is done with it. An
        // alteration of 2 has no sign here, so the added ninth reads as a plain 9.
        QList<HDegree> degrees;
        // Degrees are folded into usual names where possible: an added 7 moves in front of sus4,
        // and a third taken away with a fourth added reads as sus4. An altered fifth on a plain
        // major chord is put in brackets.
        const char* text;
        // The same chord with symbols asked for: ^ for major, - for minor, 0 for half-diminished,
        // + for augmented and o for diminished. With a raised seventh in a minor chord the word
        // maj stays.
        const char* symbolText;
    } cases[] = {
        { "major", {}, "", "" },
        { "major-seventh", {}, "maj7", "^7" },
        { "minor-sixth", {}, "m6", "-6" },
        { "dominant-ninth", {}, "9", "9" },
        { "dominant", { D(9, -1, HDegreeType::ALTER) }, "7b9", "7b9" },
        { "major-sixth", { D(9, 0, HDegreeType::ADD) }, "69", "69" },
        { "suspended-fourth", { D(7, 0, HDegreeType::ADD) }, "7sus4", "7sus4" },
        { "half-diminished", {}, "m7b5", "07" },
        { "minor-seventh", { D(5, -1, HDegreeType::ALTER) }, "m7b5", "-7b5" },
        { "augmented-seventh", { D(9, 0, HDegreeType::ADD) }, "aug9", "+9" },
        { "major", { D(5, -1, HDegreeType::ALTER) }, "(b5)", "(b5)" },
        { "none", {}, "none", "none" },
        { "major", { D(3, 0, HDegreeType::SUBTRACT), D(4, 0, HDegreeType::ADD) }, "sus4", "sus4" },
        { "major", { D(9, 2, HDegreeType::ADD) }, "9", "9" },
        // a raised seventh reads as "#7", never as the "add#7" of a suspended seventh chord
        { "suspended-fourth", { D(7, 1, HDegreeType::ADD) }, "sus4#7", "sus4#7" },
        { "major-minor", {}, "mmaj7", "-maj7" },
        { "diminished-seventh", {}, "dim7", "o7" },
    };
    for (const auto& c : cases) {
        ParsedChord pc;
        EXPECT_EQ(pc.fromXml(c.kind, "", "no", "no", c.degrees, &cl), c.text) << c.kind;
        // A second object, as fromXml() leaves its result in the chord it is called on.
        ParsedChord ps;
        EXPECT_EQ(ps.fromXml(c.kind, "", "yes", "no", c.degrees, &cl), c.symbolText) << c.kind;
    }

    // the chord keeps its MusicXML form; a flattened fifth of a half-diminished kind is left out
    ParsedChord hd;
    // The kind given is minor-seventh. With the flattened fifth it becomes half-diminished, which
    // already contains that fifth, so keeping the degree would state it twice. The handle still
    // comes from the text "m7b5".
    hd.fromXml("minor-seventh", "", "no", "no", { D(5, -1, HDegreeType::ALTER) }, &cl);
    EXPECT_EQ(hd.xmlKind(), "half-diminished");
    EXPECT_TRUE(hd.xmlDegrees().isEmpty());
    EXPECT_EQ(hd.handle(), "<minor><7><b5>");
    ParsedChord b9;
    b9.fromXml("dominant", "", "no", "maybe", { D(9, -1, HDegreeType::ALTER) }, &cl);
    // The degree stays as it came in, although parsing the typed text "7b9" would give addb9.
    EXPECT_EQ(b9.xmlDegrees(), QStringList { "altb9" });
    // The value for brackets is passed through as given, even when it is neither yes nor no.
    EXPECT_EQ(b9.xmlParens(), "maybe");
    EXPECT_EQ(b9.xmlSymbols(), "no");

    // a kind text stays when it reads as the same kind
    ParsedChord text;
    EXPECT_EQ(text.fromXml("major-seventh", "Maj7", "no", "no", {}, &cl), "Maj7");
    EXPECT_EQ(text.xmlText(), "Maj7");
    ParsedChord delta;
    // The lone sign does not read as a major seventh without its 7, so the name is built from the
    // kind and the kind text stays empty.
    EXPECT_EQ(delta.fromXml("major-seventh", QString::fromUtf8("Δ"), "no", "no", {}, &cl), "maj7");
    EXPECT_EQ(delta.xmlText(), "");
    ParsedChord other;
    // The kind "other" says nothing about the chord, so its text is all there is to show.
    EXPECT_EQ(other.fromXml("other", "Xyz", "no", "no", {}, &cl), "Xyz");
    ParsedChord brackets;
    // Brackets asked for without any degree to put in them are still written.
    EXPECT_EQ(brackets.fromXml("dominant", "", "no", "yes", {}, &cl), "7()");
}

TEST_F(ParsedChordTest, RenderListsFollowTheChordListTokens)
{
    // without chord list or auto-adjust: one text per token
    ParsedChord plain = parse("9(b5)");
    // This is a reference, so it is used up before the next call to renderList() on the same
    // chord.
    const QList<RenderAction>& rl = plain.renderList(nullptr);
    EXPECT_EQ(ChordList::renderListText(rl), "9 ( b 5 )");
    EXPECT_EQ(ChordList::renderListText(plain.renderList(&cl)), "9 ( b 5 )");

    ChordToken ext;
    ext.tokenClass = ChordTokenClass::EXTENSION;
    ext.names << "9";
    ChordList::readRenderList("nine", ext.renderList);
    ChordToken closeAll;
    // No class is set here, so this entry is not tied to one kind of token.
    closeAll.names << ")";
    ChordList::readRenderList("close", closeAll.renderList);
    ChordToken closeModifier;
    closeModifier.tokenClass = ChordTokenClass::MODIFIER;
    closeModifier.names << ")";
    ChordList::readRenderList("closeM", closeModifier.renderList);
    // The general bracket comes before the one for modifiers, yet a modifier bracket must still
    // get "closeM".
    cl.chordTokenList << ext << closeAll << closeModifier;

    // a bracket after a modifier is a modifier token, one right after the extension is not
    EXPECT_EQ(ChordList::renderListText(parse("9(b5)").renderList(&cl)), "nine ( b 5 closeM");
    EXPECT_EQ(ChordList::renderListText(parse("9)").renderList(&cl)), "nine close");

    // auto-adjust wraps tokens of a known class in moves; a modifier without position stops it
    cl.configureAutoAdjust(1.0, -2.0, 1.0, -1.0);
    XmlReader r(QString("<a><autoAdjust/></a>"));
    // Steps onto the root element, inside which the list looks for its own. The empty autoAdjust
    // element is enough to turn the adjustment on.
    r.readNextStartElement();
    cl.read(r);
    ASSERT_TRUE(cl.autoAdjust());
    // The second move takes back the first, so whatever follows is drawn at the old height.
    EXPECT_EQ(ChordList::renderListText(parse("9").renderList(&cl)), "m:0:-2 nine m:0:2");
    // The list has no entry for 7, and it comes out without moves, while the quality "o" below is
    // moved without an entry.
    EXPECT_EQ(ChordList::renderListText(parse("7").renderList(&cl)), "7");
    EXPECT_EQ(ChordList::renderListText(parse("9(b5)").renderList(&cl)), "m:0:-2 nine m:0:2 ( b 5 closeM");
    EXPECT_EQ(ChordList::renderListText(parse("o").renderList(&cl)), "m:0:-2 o m:0:2");
}

}  // namespace tst_parsedchord
