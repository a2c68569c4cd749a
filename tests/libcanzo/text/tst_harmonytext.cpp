/*
 * Checks how chord text is split into root, bass, extension and chord description, and how these
 * turn back into names, spoken text and MusicXML values. Most cases send a text through chord() or
 * setHarmony() and compare the parts; others set an extension or degrees directly and ask for the
 * description. The score's style steers the result: its spelling decides which roots can be read,
 * and its chord list supplies the ids. A style change therefore has to come before the text that
 * is to be read under it. Roots and basses are numbers on the line of fifths, F 13, C 14, G 15,
 * with 7 more for a sharp and 7 less for a flat.
 */
#include <gtest/gtest.h>

#include "libcanzo/harmonyfixture.h"

namespace tst_harmonytext {

using namespace Cv;
using namespace CvTest;

class HarmonyText : public HarmonyFixture
{
protected:
    // Writes all five switches, so a spelling left on by an earlier call cannot compete with the
    // new one. Sid::NOSTYLE equals none of them and so turns every spelling off.
    void useSpelling(Sid spelling)
    {
        for (Sid s : { Sid::useStandardNoteNames, Sid::useGermanNoteNames, Sid::useFullGermanNoteNames,
                       Sid::useSolfeggioNoteNames, Sid::useFrenchNoteNames }) {
            setStyle(s, s == spelling);
        }
    }

    const ChordDescription* description(int id) { return score->style().chordDescription(id); }
};

TEST_F(HarmonyText, StandardSpelling)
{
    const int T = TPC_INVALID;
    // A slash splits off a bass only when a bare note follows it: "Bb/D" has bass 16, while "6/9"
    // and "/Eb7" stay in the extension. Each parenthesis is noted on its own, so an unbalanced one
    // is kept as typed. Double accidentals count twice: "Gbb" is 15 - 14 = 1 and "Ex" is 18 + 14 =
    // 32.
    const struct {
        const char* text;
        int root;
        int bass;
        const char* extension;
        bool left;
        bool right;
    } cases[] = {
        { "C7", 14, T, "7", false, false },
        { "Bb/D", 12, 16, "", false, false },
        { "C6/9", 14, T, "6/9", false, false },
        { "C/Eb7", 14, T, "/Eb7", false, false },
        { "/E", T, 18, "", false, false },
        { "(Am7)", 17, T, "m7", true, true },
        { "Am7)", 17, T, "m7", false, true },
        { "(Am7", 17, T, "m7", true, false },
        { "C7(b9)", 14, T, "7b9", false, false },   // found by its handle
        { "  F#m7b5 ", 20, T, "m7b5", false, false },
        { "Gbb13", 1, T, "13", false, false },
        { "Ex", 32, T, "", false, false },
        { "C  maj7", 14, T, " maj7", false, false },  // the blank stays: an opener, so not maj7
        { "Db7/ F", 9, 13, "7", false, false },
    };
    for (const auto& c : cases) {
        Harmony* h = chord(c.text);
        EXPECT_EQ(h->rootTpc(), c.root) << c.text;
        EXPECT_EQ(h->bassTpc(), c.bass) << c.text;
        EXPECT_EQ(h->extensionName(), c.extension) << c.text;
        EXPECT_EQ(h->leftParen(), c.left) << c.text;
        EXPECT_EQ(h->rightParen(), c.right) << c.text;
        // Compared with -1, which means no description; a generated description has a negative id
        // too, so asking for a positive one would be too strict.
        EXPECT_NE(h->chordId(), -1) << c.text;
        EXPECT_FALSE(h->textList().isEmpty()) << c.text;
    }
    EXPECT_EQ(chord("C7")->chordId(), 20);
    // The user text holds the extension as typed, without the root.
    EXPECT_EQ(chord("C7")->userText(), "7");

    // no readable root: the text stays plain
    for (const char* text : { "Hm", "xyz", "H7/E" }) {
        // Without a root nothing is split off: the whole text becomes the extension name, even the
        // slash and note of "H7/E".
        Harmony* h = chord(text);
        EXPECT_EQ(h->rootTpc(), TPC_INVALID) << text;
        EXPECT_EQ(h->chordId(), -1) << text;
        EXPECT_EQ(h->extensionName(), text);
        EXPECT_EQ(h->userText(), text);
        EXPECT_EQ(rendered(h), text);
    }
    // an empty text shows only its parentheses
    Harmony* empty = chord(" ( ) ");
    // Both parentheses are taken off and nothing is left between them. They are drawn with a blank
    // on their inner side, "( " and " )", which gives the two blanks in the expected text.
    EXPECT_EQ(empty->chordId(), -1);
    EXPECT_EQ(empty->rootTpc(), TPC_INVALID);
    EXPECT_EQ(rendered(empty), "(  )");
}

TEST_F(HarmonyText, LetterCaseAndImpliedMinor)
{
    // By default the case of the letter changes only the look: a7 has the same root and
    // description as A7, and the typed case is kept so that the name comes back as "a7".
    Harmony* lower = chord("a7");
    EXPECT_EQ(lower->rootTpc(), 17);
    EXPECT_EQ(lower->rootCase(), NoteCaseType::LOWER);
    EXPECT_EQ(lower->chordId(), 20);
    EXPECT_EQ(lower->harmonyName(), "a7");

    setStyle(Sid::lowerCaseMinorChords, true);
    Harmony* minor = chord("a7");
    EXPECT_EQ(minor->rootTpc(), 17);
    // With this style a small letter means minor. The parsed name starts with "=" to mark a
    // quality that was implied and not typed; the description found is then that of "m7", id 61,
    // and its name becomes the extension.
    EXPECT_EQ(minor->parsedForm()->name(), "=7");
    EXPECT_EQ(minor->chordId(), 61);
    EXPECT_EQ(minor->extensionName(), "m7");
    // A capital letter implies nothing, so this stays the dominant seventh.
    EXPECT_EQ(chord("A7")->chordId(), 20);
}

TEST_F(HarmonyText, OtherSpellings)
{
    useSpelling(Sid::useGermanNoteNames);
    // B is B flat (12) here and H is B natural (19). Syllables act as accidentals: "Es" is 18 - 7
    // = 11, "Ases" is 17 - 14 = 3, "Cisis" is 14 + 14 = 28. "Asus4" is the trap: its "As" belongs
    // to A with "sus4", not to A flat.
    const struct {
        const char* text;
        int root;
        const char* extension;
    } german[] = {
        { "H7", 19, "7" }, { "B", 12, "" }, { "Bb", 12, "" }, { "Fis", 20, "" }, { "Es", 11, "" },
        { "Asus4", 17, "sus4" }, { "Ases", 3, "" }, { "Cisis", 28, "" }, { "Eses", 4, "" }, { "Hes7", 12, "7" },
        { "As7", 10, "7" },
    };
    for (const auto& c : german) {
        Harmony* h = chord(c.text);
        EXPECT_EQ(h->rootTpc(), c.root) << c.text;
        EXPECT_EQ(h->extensionName(), c.extension) << c.text;
    }
    // A sharp sign after the German B is not accepted, so the text is kept whole as an extension.
    EXPECT_EQ(chord("B#")->rootTpc(), TPC_INVALID);
    EXPECT_EQ(chord("B#")->extensionName(), "B#");

    useSpelling(Sid::useSolfeggioNoteNames);
    // Syllables have three cases: "DO" is upper, "Do" capital and "do" lower. An accidental may
    // follow directly, so "Sib7" is Si (19) lowered to 12 with extension "7".
    const struct {
        const char* text;
        int root;
        NoteCaseType rootCase;
        const char* extension;
    } syllables[] = {
        { "Sol7", 15, NoteCaseType::CAPITAL, "7" }, { "DO", 14, NoteCaseType::UPPER, "" },
        { "do", 14, NoteCaseType::LOWER, "" }, { "Do", 14, NoteCaseType::CAPITAL, "" },
        { "Sib7", 12, NoteCaseType::CAPITAL, "7" }, { "Fa#m", 20, NoteCaseType::CAPITAL, "m" },
        { "LA/mi", 17, NoteCaseType::UPPER, "" },
    };
    for (const auto& c : syllables) {
        Harmony* h = chord(c.text);
        EXPECT_EQ(h->rootTpc(), c.root) << c.text;
        EXPECT_EQ(h->rootCase(), c.rootCase) << c.text;
        EXPECT_EQ(h->extensionName(), c.extension) << c.text;
    }
    // The bass is read as a syllable too and may differ in case from the root.
    EXPECT_EQ(chord("LA/mi")->bassTpc(), 18);
    // Letter names are not read while syllables are on, and "D" alone is not enough for "Do".
    EXPECT_EQ(chord("D")->rootTpc(), TPC_INVALID);
    EXPECT_EQ(chord("Re")->rootTpc(), 16);

    // The French spelling reads the syllable with and without its accent.
    useSpelling(Sid::useFrenchNoteNames);
    EXPECT_EQ(chord(QString::fromUtf8("Ré7"))->rootTpc(), 16);
    EXPECT_EQ(chord("Re7")->rootTpc(), 16);
}

TEST_F(HarmonyText, NashvilleAndRomanKinds)
{
    // The function is an optional accidental and one digit; everything after it is the extension.
    // "sus4" starts with neither, so its function is empty, and the slash in "1/3" splits off no
    // bass.
    const struct {
        const char* text;
        const char* function;
        const char* extension;
    } cases[] = {
        { "b7sus4", "b7", "sus4" }, { "4", "4", "" }, { "sus4", "", "sus4" }, { "(#4m7)", "#4", "m7" },
        { "1/3", "1", "/3" },
    };
    for (const auto& c : cases) {
        Harmony* h = new Harmony(score.get());
        // The symbol is never added to the score, so the test has to delete it.
        std::unique_ptr<Harmony> owner(h);
        // The kind decides how the text is split and so must be set before setHarmony().
        h->setHarmonyType(HarmonyType::NASHVILLE);
        h->setHarmony(c.text);
        EXPECT_EQ(h->function(), c.function) << c.text;
        EXPECT_EQ(h->extensionName(), c.extension) << c.text;
        EXPECT_EQ(h->rootTpc(), TPC_INVALID) << c.text;
        EXPECT_EQ(h->bassTpc(), TPC_INVALID) << c.text;
        EXPECT_NE(h->chordId(), -1) << c.text;
        EXPECT_EQ(h->harmonyName(), c.text) << c.text;
    }

    Harmony roman(score.get());
    roman.setHarmonyType(HarmonyType::ROMAN);
    // Roman text is kept exactly as given: blanks and parentheses stay in the extension, and no
    // root or description is looked for.
    roman.setHarmony(" ii7(b5) ");
    EXPECT_EQ(roman.extensionName(), " ii7(b5) ");
    EXPECT_EQ(roman.chordId(), -1);
    EXPECT_EQ(roman.rootTpc(), TPC_INVALID);
    EXPECT_EQ(rendered(&roman), " ii7(b5) ");
    EXPECT_FALSE(roman.leftParen());
}

TEST_F(HarmonyText, LiteralTextIsLookedUpByNameOnly)
{
    // The trailing blank asks for the text to be taken literally: only a description that has this
    // very name will do, and the handle is not tried. "7#5#9" is such a name, with id 42.
    Harmony* known = chord("C7#5#9 ");
    EXPECT_EQ(known->chordId(), 42);
    EXPECT_EQ(known->parsedForm()->handle(), "<dominant><7><#5><#9>");  // made afterwards, on demand
    Harmony* unknown = chord("C7b9#5 ");
    EXPECT_EQ(unknown->chordId(), -1);
    EXPECT_EQ(unknown->rootTpc(), TPC_INVALID);
    EXPECT_EQ(rendered(unknown), "7b9#5");
}

TEST_F(HarmonyText, SyntaxOnlyCheck)
{
    Harmony h(score.get());
    // 99 is no value the parser gives here, so finding it afterwards shows that the output was
    // left alone.
    int root = 99;
    int bass = 99;
    EXPECT_NE(h.parseHarmony("G7/B", &root, &bass, true), nullptr);
    EXPECT_EQ(root, 15);
    EXPECT_EQ(bass, 19);
    EXPECT_EQ(h.rootTpc(), TPC_INVALID);  // only setHarmony changes the chord
    root = bass = 99;
    EXPECT_EQ(h.parseHarmony("", &root, &bass, true), nullptr);
    EXPECT_EQ(root, 99);
    // Empty text and an unreadable root return before anything is written to root.
    EXPECT_EQ(h.parseHarmony("Xm", &root, &bass, true), nullptr);
    EXPECT_EQ(root, 99);
    // The root is written before the extension is looked up, so it holds 15 although the result is
    // null. In this mode an unknown extension gets no generated description.
    EXPECT_EQ(h.parseHarmony("Gmaj13#11", &root, &bass, true), nullptr);
    EXPECT_EQ(root, 15);
}

// ---------------------------------------------------------------------------
// names, spelling and case
// ---------------------------------------------------------------------------

TEST_F(HarmonyText, Names)
{
    Harmony nashville(score.get());
    nashville.setHarmonyType(HarmonyType::NASHVILLE);
    // The name is put together from function and extension, so it works without any text having
    // been parsed.
    nashville.setFunction("b7");
    nashville.setExtensionName("sus4");
    EXPECT_EQ(nashville.harmonyName(), "b7sus4");
    nashville.setHarmony("(b7sus4)");
    EXPECT_EQ(nashville.harmonyName(), "(b7sus4)");

    Harmony* implied = chord("Cm7");
    // The "=" of an implied quality is internal and is left out of the name of a standard chord.
    implied->setExtensionName("=m7");
    EXPECT_EQ(implied->harmonyName(), "Cm7");
    Harmony roman(score.get());
    roman.setHarmonyType(HarmonyType::ROMAN);
    // In a Roman numeral "=" is ordinary text and must survive.
    roman.setHarmony("=V");
    EXPECT_EQ(roman.harmonyName(), "=V");

    // degrees without extension name: a description with the same pitch classes, else the set's own name
    Harmony* major = chord("C");
    // The fallback by degrees applies only while the extension name is empty, so the starting
    // state is made sure of first.
    ASSERT_EQ(major->chordId(), 1);
    ASSERT_EQ(major->extensionName(), "");
    major->addDegree(HDegree(7, 0, HDegreeType::ADD));
    EXPECT_EQ(major->harmonyName(), "C7");
    // Without this the seventh added above would be part of the next set of notes.
    major->clearDegrees();
    major->addDegree(HDegree(9, -1, HDegreeType::ADD));
    major->addDegree(HDegree(13, 0, HDegreeType::ADD));
    EXPECT_EQ(major->harmonyName(), "C6b9");

    Harmony* spelled = chord("f#m/a#");
    EXPECT_EQ(spelled->rootName(), "f#");
    EXPECT_EQ(spelled->baseName(), "a#");
    // A chord without a bass gives its root's name here.
    EXPECT_EQ(chord("Eb")->baseName(), "Eb");
    useSpelling(Sid::useGermanNoteNames);
    EXPECT_EQ(chord("B")->harmonyName(), "Bb");   // German B flat, read back as B flat
    EXPECT_EQ(chord("H")->harmonyName(), "H");
    // The full German spelling writes accidentals as syllables, giving "Es", where the plain one
    // above wrote "Bb".
    useSpelling(Sid::useFullGermanNoteNames);
    EXPECT_EQ(chord("Es7")->harmonyName(), "Es7");
}

TEST_F(HarmonyText, RenderCasesFollowTheStyle)
{
    Harmony* h = chord("c#m7/e");
    // The typed case and the drawn case are held separately: c# stays known as lower while it is
    // drawn as a capital.
    EXPECT_EQ(h->rootCase(), NoteCaseType::LOWER);
    EXPECT_EQ(h->rootRenderCase(), NoteCaseType::CAPITAL);
    EXPECT_EQ(h->bassRenderCase(), NoteCaseType::CAPITAL);

    setStyle(Sid::allCapsNoteNames, true);
    setStyle(Sid::lowerCaseBassNotes, true);
    // Has to follow the style changes, since it works out the drawn cases from the current style.
    h->determineRootBaseSpelling();
    EXPECT_EQ(h->rootRenderCase(), NoteCaseType::UPPER);
    EXPECT_EQ(h->bassRenderCase(), NoteCaseType::LOWER);

    setStyle(Sid::lowerCaseMinorChords, true);
    // Half-diminished "C07" and "Cdim" count as minor for the small letter just as "Cm7" does.
    // "C7" does not, so it falls back to the capitals set above.
    for (const char* text : { "Cm7", "C07", "Cdim", "C7" }) {
        Harmony* c = chord(text);
        c->determineRootBaseSpelling();
        const bool minor = QString(text) != "C7";
        EXPECT_EQ(c->rootRenderCase(), minor ? NoteCaseType::LOWER : NoteCaseType::UPPER) << text;
    }
    // the quality of a chord without description comes from a parse that is not kept
    Harmony loose(score.get());
    loose.setExtensionName("m");
    loose.determineRootBaseSpelling();
    EXPECT_EQ(loose.rootRenderCase(), NoteCaseType::LOWER);

    // With automatic capitalization off, the typed cases are used for drawing, whatever the other
    // case styles say.
    setStyle(Sid::automaticCapitalization, false);
    h->determineRootBaseSpelling();
    EXPECT_EQ(h->rootRenderCase(), h->rootCase());
    EXPECT_EQ(h->bassRenderCase(), h->bassCase());

    // without any spelling switched on the spelling stays
    useSpelling(Sid::useSolfeggioNoteNames);
    h->determineRootBaseSpelling();
    useSpelling(Sid::NOSTYLE);
    h->determineRootBaseSpelling();
    EXPECT_EQ(h->rootSpelling(), NoteSpellingType::SOLFEGGIO);
    EXPECT_EQ(h->bassSpelling(), NoteSpellingType::SOLFEGGIO);
}

// ---------------------------------------------------------------------------
// chord descriptions
// ---------------------------------------------------------------------------

TEST_F(HarmonyText, DescriptionsByNameAndHandle)
{
    Harmony h(score.get());
    ChordList* cl = score->style().chordList();
    ParsedChord seven;
    seven.parse("7", cl);
    // Two more descriptions that share the parsed form of the shipped "7", so three compete for
    // the same handle.
    for (int id : { 300, 301 }) {
        ChordDescription cd(id);
        cd.names << QString("alias%1").arg(id);
        cd.parsedChords << seven;
        cl->insert(id, cd);
    }
    // An exact name wins over the handle, so the shipped description is found although others
    // match as well.
    const ChordDescription* exact = h.descr("7", &seven);
    ASSERT_NE(exact, nullptr);
    EXPECT_EQ(exact->id, 20);
    const ChordDescription* byHandle = h.descr("seven", &seven);
    ASSERT_NE(byHandle, nullptr);
    // No description is named "seven", so the handle decides. Of the three that match, the one
    // with the highest id is returned.
    EXPECT_EQ(byHandle->id, 301);
    // Without a parsed chord only names are compared.
    EXPECT_EQ(h.descr("seven"), nullptr);
    EXPECT_EQ(h.descr("alias300")->id, 300);

    // a description without names is never found by its handle
    ChordDescription unnamed(302);
    unnamed.parsedChords << seven;
    cl->insert(302, unnamed);
    // The nameless 302 has the same handle and a higher id, yet 301 is still the result.
    EXPECT_EQ(h.descr("seven", &seven)->id, 301);
}

TEST_F(HarmonyText, UnknownExtensionsGetOneGeneratedDescription)
{
    ChordList* cl = score->style().chordList();
    Harmony h(score.get());
    h.setRootTpc(14);
    h.setExtensionName("7b9#11b13");
    // Taken before the first request, to show that the list grows by one and then stays as it is.
    const int before = cl->size();
    const ChordDescription* cd = h.getDescription();
    ASSERT_NE(cd, nullptr);
    EXPECT_LT(h.chordId(), 0);
    EXPECT_EQ(cd->id, h.chordId());
    EXPECT_TRUE(cd->generated);
    EXPECT_FALSE(cd->exportOk);
    EXPECT_EQ(cd->names, QStringList { "7b9#11b13" });
    EXPECT_EQ(cd->xmlKind, "dominant");
    EXPECT_EQ(cl->size(), before + 1);
    // The chord now carries the new id, so asking again finds the same entry and makes no second
    // one.
    EXPECT_EQ(h.getDescription(), cd);
    EXPECT_EQ(cl->size(), before + 1);

    // a description with names gives the chord its first name
    h.setChordId(61);
    h.setExtensionName("min7");
    EXPECT_EQ(h.getDescription()->id, 61);
    EXPECT_EQ(h.extensionName(), "m7");

    // nothing is made without an extension name
    Harmony none(score.get());
    EXPECT_EQ(none.getDescription(), nullptr);
    EXPECT_EQ(cl->size(), before + 1);
}

TEST_F(HarmonyText, DegreesResolveToADescription)
{
    Harmony* h = chord("C");
    h->addDegree(HDegree(7, 0, HDegreeType::ADD));
    h->resolveDegreeList();
    // C with an added seventh has the notes of the dominant seventh, so id 20 takes over and the
    // degree is used up. Keeping it would count the seventh twice.
    EXPECT_EQ(h->chordId(), 20);
    EXPECT_EQ(h->numberOfDegrees(), 0);

    Harmony* k = chord("C");
    k->addDegree(HDegree(2, -1, HDegreeType::ADD));
    k->addDegree(HDegree(11, 1, HDegreeType::ADD));
    k->resolveDegreeList();
    // No description fits a flat second with a sharp eleventh, so both the chord and its degrees
    // stay untouched.
    EXPECT_EQ(k->chordId(), 1);
    EXPECT_EQ(k->numberOfDegrees(), 2);
}

// ---------------------------------------------------------------------------
// screen readers and MusicXML
// ---------------------------------------------------------------------------

TEST_F(HarmonyText, ScreenReaderText)
{
    Harmony roman(score.get());
    roman.setHarmonyType(HarmonyType::ROMAN);
    // Each spoken part starts with a blank. Numerals become numbers, small ones announced as lower
    // case, and a "b" or "#" becomes its sign. A backslash keeps the "b" after it a plain letter:
    // "\bII" is spoken with "b" and not with a flat.
    const struct {
        const char* text;
        const char* spoken;
    } numerals[] = {
        { "vii", " lower case 7" }, { "V7", " 5 7" }, { "bVI", " ♭ 6" }, { "#iv", " lower case ♯ 4" },
        { "\\bII", " \\ b 2" },
    };
    for (const auto& n : numerals) {
        roman.setHarmony(n.text);
        EXPECT_EQ(roman.generateScreenReaderInfo(), QString::fromUtf8(n.spoken)) << n.text;
    }
    // The two blanks come from the label's own and the one that starts the spoken text.
    EXPECT_EQ(roman.screenReaderInfo(), "Roman numeral  \\ b 2");

    Harmony* h = chord("C7/E");
    // a natural note is spoken with an empty accidental word after a blank
    EXPECT_EQ(h->generateScreenReaderInfo(), " C  dominant 7  / E ");
    EXPECT_EQ(h->accessibleInfo(), "Chord Symbol: C7/E");
    EXPECT_EQ(h->screenReaderInfo(), "Chord Symbol  C  dominant 7  / E ");
    // The spoken order is root, accidental, quality, extension, then modifiers with their own
    // signs.
    EXPECT_EQ(chord("C#7b9")->generateScreenReaderInfo(), QString::fromUtf8(" C ♯ dominant 7 ♭9 "));
    EXPECT_EQ(chord("Dbm7")->generateScreenReaderInfo(), QString::fromUtf8(" D ♭ minor 7 "));
    // A word the grammar does not know is spoken as it stands.
    EXPECT_EQ(chord("C7blues")->generateScreenReaderInfo(), " C  dominant 7 blues ");
    EXPECT_EQ(chord("C")->generateScreenReaderInfo(), " C  ");

    Harmony nashville(score.get());
    nashville.setHarmonyType(HarmonyType::NASHVILLE);
    // The function is spoken as typed; only the extension is put into words.
    nashville.setHarmony("b3m");
    EXPECT_EQ(nashville.generateScreenReaderInfo(), " b3 minor ");
}

TEST_F(HarmonyText, MusicXmlForms)
{
    Harmony* h = chord("C7(b9)");
    EXPECT_EQ(h->xmlKind(), "dominant");
    EXPECT_EQ(h->musicXmlText(), "7");
    EXPECT_EQ(h->xmlSymbols(), "no");
    EXPECT_EQ(h->xmlParens(), "no");   // the description's form, from its own first name
    // The flat ninth is passed on as a degree, which is why the kind is only "dominant" and the
    // text only "7".
    EXPECT_EQ(h->xmlDegrees(), QStringList { "addb9" });
    Harmony none(score.get());
    // Without a description the MusicXML values are empty.
    EXPECT_EQ(none.xmlKind(), "");
    EXPECT_TRUE(none.xmlDegrees().isEmpty());

    EXPECT_EQ(h->fromXml("Major")->id, 1);
    // Kind and degrees must both match, including the type of the degree: an added flat ninth
    // gives 24 and an added sharp ninth 25, but the same sharp ninth as an alteration finds
    // nothing.
    EXPECT_EQ(h->fromXml("dominant", { HDegree(9, -1, HDegreeType::ADD) })->id, 24);
    EXPECT_EQ(h->fromXml("DOMINANT", { HDegree(9, 1, HDegreeType::ADD) })->id, 25);
    EXPECT_EQ(h->fromXml("dominant", { HDegree(9, 1, HDegreeType::ALTER) }), nullptr);
    // the stored kind is compared as it is
    ChordDescription capital(500);
    capital.names << "cap";
    capital.xmlKind = "Tristan";
    score->style().chordList()->insert(500, capital);
    EXPECT_EQ(h->fromXml("Tristan"), nullptr);
    EXPECT_EQ(h->fromXml("tristan", {})->id, 500);   // with degrees, both kinds are lower-cased
    EXPECT_EQ(h->fromXml("TRISTAN", {})->id, 500);
    // The lookups above only return descriptions; h still has the id it got from "C7(b9)".
    EXPECT_EQ(h->chordId(), 24);

    Harmony x(score.get());
    x.setRootTpc(17);
    // This form, with text, symbol and parenthesis arguments, also changes the chord: it sets the
    // id and the extension name.
    EXPECT_EQ(x.fromXml("half-diminished", "", "no", "no", {})->id, 69);
    EXPECT_EQ(x.chordId(), 69);
    EXPECT_EQ(x.extensionName(), "m7b5");
    // Asking for symbols picks another spelling of the same kind, "07" in place of "m7b5".
    const ChordDescription* symbols = x.fromXml("half-diminished", "", "yes", "no", {});
    EXPECT_EQ(x.extensionName(), "07");
    EXPECT_EQ(symbols->names.value(0), "07");
    EXPECT_EQ(x.parsedForm()->xmlSymbols(), "yes");
    // Taking the third out of a major chord and adding the fourth gives a suspended fourth.
    EXPECT_EQ(x.fromXml("major", "", "no", "no", { HDegree(3, 0, HDegreeType::SUBTRACT), HDegree(4, 0, HDegreeType::ADD) })->id, 13);
}

}  // namespace tst_harmonytext
