/*
 * Tests chord symbols as score elements: the properties they take from the style, their neighbours
 * on a track, their playback state and their XML form. Some tests build a Harmony on its own;
 * those that walk from symbol to symbol place it with the fixture's chord(), because a symbol
 * outside a segment has no neighbours. The file tests pair writeElement with readHarmony and
 * compare fields, drawn text and XML. Symbols of one test share the score's style and its chord
 * list, which grows when a name it does not have is parsed.
 */
#include <gtest/gtest.h>

#include "marks/fretdiagram.h"
#include "libcanzo/harmonyfixture.h"
#include "instruments/instrument.h"
#include "model/part.h"
#include "libcanzo/roundtrip.h"
#include "file/xmlwriter.h"

namespace tst_harmony {

using namespace Cv;
using namespace CvTest;

class HarmonyElement : public HarmonyFixture
{
};

TEST_F(HarmonyElement, NewChordSymbol)
{
    Harmony h(score.get());
    EXPECT_EQ(h.rootTpc(), TPC_INVALID);
    EXPECT_EQ(h.bassTpc(), TPC_INVALID);
    EXPECT_EQ(h.chordId(), -1);
    EXPECT_EQ(h.harmonyType(), HarmonyType::STANDARD);
    // Text styles are compared as numbers here and below: 27 goes with a standard chord symbol, 29
    // with a Roman numeral and 30 with a Nashville number.
    EXPECT_EQ(int(h.tid()), 27);
    EXPECT_EQ(h.userName(), "Chord Symbol");
    EXPECT_TRUE(h.isEditable());
    EXPECT_TRUE(h.flag(ElementFlag::MOVABLE));
    EXPECT_TRUE(h.flag(ElementFlag::ON_STAFF));
    EXPECT_TRUE(h.realizedHarmony().dirty());
    // The realized harmony points back at the symbol it belongs to, which matters again when a
    // symbol is copied.
    EXPECT_EQ(h.realizedHarmony().harmony(), &h);

    // the six styled properties follow the style
    const struct {
        Pid pid;
        Sid sid;
    } styled[] = {
        { Pid::PLACEMENT, Sid::harmonyPlacement }, { Pid::MIN_DISTANCE, Sid::minHarmonyDistance },
        { Pid::PLAY, Sid::harmonyPlay }, { Pid::HARMONY_VOICE_LITERAL, Sid::harmonyVoiceLiteral },
        { Pid::HARMONY_VOICING, Sid::harmonyVoicing }, { Pid::HARMONY_DURATION, Sid::harmonyDuration },
    };
    for (const auto& s : styled) {
        EXPECT_TRUE(h.isStyled(s.pid)) << propertyName(s.pid);
        EXPECT_EQ(h.getPropertyStyle(s.pid), s.sid) << propertyName(s.pid);
        // The link to the style is not enough: the value held by the new symbol must also agree
        // with the default.
        EXPECT_EQ(h.getProperty(s.pid), h.propertyDefault(s.pid)) << propertyName(s.pid);
    }
    EXPECT_TRUE(h.placeAbove());
    EXPECT_EQ(h.getProperty(Pid::PLAY).toBool(), score->styleB(Sid::harmonyPlay));
}

TEST_F(HarmonyElement, KindSwitchesTextStyleAndPlacement)
{
    Harmony h(score.get());
    // The kind is set through the property as a plain int, the way generic property code does it,
    // and must bring text style, placement style and name along.
    ASSERT_TRUE(h.setProperty(Pid::HARMONY_TYPE, 1));
    EXPECT_EQ(h.harmonyType(), HarmonyType::ROMAN);
    EXPECT_EQ(int(h.tid()), 29);
    EXPECT_EQ(h.getPropertyStyle(Pid::PLACEMENT), Sid::romanNumeralPlacement);
    // Placement 0 means above. Together with the next check this also pins the style's own
    // default, since a Roman numeral must come out below.
    EXPECT_EQ(h.placeAbove(), score->styleI(Sid::romanNumeralPlacement) == 0);
    EXPECT_TRUE(h.placeBelow());
    EXPECT_EQ(h.userName(), "Roman numeral");
    EXPECT_EQ(int(h.propertyDefault(Pid::TEXT_STYLE).value<Tid>()), 29);

    h.setProperty(Pid::HARMONY_TYPE, 0);
    EXPECT_EQ(int(h.tid()), 27);
    EXPECT_TRUE(h.placeAbove());

    h.setProperty(Pid::HARMONY_TYPE, 2);
    EXPECT_EQ(int(h.tid()), 30);
    EXPECT_EQ(h.userName(), "Nashville number");
    setStyle(Sid::nashvilleNumberPlacement, 1);
    // The kind is applied again after the style change, and the placement must then follow the new
    // value 1, which is below.
    h.setHarmonyType(HarmonyType::NASHVILLE);
    EXPECT_TRUE(h.placeBelow());

    // a kind outside the three keeps the text style
    h.setProperty(Pid::HARMONY_TYPE, 5);
    EXPECT_EQ(int(h.harmonyType()), 5);
    EXPECT_EQ(int(h.tid()), 30);
    // The text style stays at 30, yet the placement no longer follows the Nashville entry, which
    // was set to below just before.
    EXPECT_TRUE(h.placeAbove());
}

TEST_F(HarmonyElement, OffsetStyleFollowsTextStyleAndPlacement)
{
    Harmony h(score.get());
    // The style entry for the offset is chosen from text style and placement together, so each
    // step below changes one or both and looks the entry up again. The kind itself is never set
    // here.
    EXPECT_EQ(h.getPropertyStyle(Pid::OFFSET), Sid::chordSymbolAPosAbove);
    h.setPlacement(Placement::BELOW);
    EXPECT_EQ(h.getPropertyStyle(Pid::OFFSET), Sid::chordSymbolAPosBelow);
    h.setProperty(Pid::TEXT_STYLE, QVariant::fromValue(Tid::HARMONY_B));
    EXPECT_EQ(h.getPropertyStyle(Pid::OFFSET), Sid::chordSymbolBPosBelow);
    h.setProperty(Pid::TEXT_STYLE, QVariant::fromValue(Tid::HARMONY_NASHVILLE));
    h.setPlacement(Placement::ABOVE);
    EXPECT_EQ(h.getPropertyStyle(Pid::OFFSET), Sid::nashvilleNumberPosAbove);
    h.setProperty(Pid::TEXT_STYLE, QVariant::fromValue(Tid::HARMONY_ROMAN));
    EXPECT_EQ(h.getPropertyStyle(Pid::OFFSET), Sid::romanNumeralPosAbove);

    FretDiagram fd(score.get());
    Harmony* inDiagram = new Harmony(score.get());
    fd.add(inDiagram);
    // With a diagram as parent there is no style entry for the offset: it defaults to zero, and
    // the text is centred horizontally.
    EXPECT_EQ(inDiagram->getPropertyStyle(Pid::OFFSET), Sid::NOSTYLE);
    EXPECT_EQ(inDiagram->propertyDefault(Pid::OFFSET).toPointF(), QPointF());
    EXPECT_EQ(inDiagram->getProperty(Pid::ALIGN).value<Align>(), Align::HCENTER);
}

TEST_F(HarmonyElement, Degrees)
{
    Harmony h(score.get());
    const HDegree zero;
    // An index outside the list yields a default HDegree, not an error. The edges tried are -1, 0
    // on an empty list and, further down, an index equal to the count.
    EXPECT_EQ(h.degree(-1), zero);
    EXPECT_EQ(h.degree(0), zero);
    h.addDegree(HDegree(9, -1, HDegreeType::ADD));
    h.addDegree(HDegree(5, 0, HDegreeType::SUBTRACT));
    EXPECT_EQ(h.numberOfDegrees(), 2);
    EXPECT_EQ(h.degree(1), HDegree(5, 0, HDegreeType::SUBTRACT));
    EXPECT_EQ(h.degree(h.numberOfDegrees()), zero);
    h.clearDegrees();
    EXPECT_EQ(h.numberOfDegrees(), 0);
}

TEST_F(HarmonyElement, CopiesKeepTheChord)
{
    Harmony* h = chord("(Bbm7/Db)");
    h->addDegree(HDegree(11, 0, HDegreeType::ADD));
    h->setProperty(Pid::HARMONY_VOICING, int(RealizedHarmony::Voicing::CLOSE));
    // Called for its effect: the parsed form should exist before the copy is made, as its handle
    // is compared below.
    h->parsedForm();
    // The clone is not added to the score, so the unique_ptr owns it.
    std::unique_ptr<Harmony> c(h->clone());
    EXPECT_EQ(c->rootTpc(), h->rootTpc());
    EXPECT_EQ(c->bassTpc(), h->bassTpc());
    EXPECT_EQ(c->chordId(), h->chordId());
    EXPECT_EQ(c->extensionName(), "m7");
    EXPECT_TRUE(c->leftParen());
    EXPECT_TRUE(c->rightParen());
    EXPECT_EQ(c->degreeList(), h->degreeList());
    EXPECT_EQ(c->realizedHarmony().voicing(), RealizedHarmony::Voicing::CLOSE);
    // The copy's realized harmony must point at the copy. Still pointing at h, it would work from
    // the wrong chord and dangle once h is deleted.
    EXPECT_EQ(c->realizedHarmony().harmony(), c.get());
    // Each symbol has a parsed form object of its own, but both hold the same handle and so the
    // same parsed content.
    ASSERT_NE(c->parsedForm(), h->parsedForm());
    EXPECT_EQ(c->parsedForm()->handle(), h->parsedForm()->handle());
    ASSERT_EQ(c->textList().size(), h->textList().size());
    for (int i = 0; i < c->textList().size(); ++i) {
        // The text pieces are separate objects too, equal in text and position, so changing or
        // deleting those of one symbol leaves the other alone.
        EXPECT_NE(c->textList()[i], h->textList()[i]);
        EXPECT_EQ(c->textList()[i]->text, h->textList()[i]->text);
        EXPECT_EQ(c->textList()[i]->pos(), h->textList()[i]->pos());
    }
    EXPECT_EQ(rendered(c.get()), rendered(h));
}

// ---------------------------------------------------------------------------
// chord symbols of a track
// ---------------------------------------------------------------------------

TEST_F(HarmonyElement, NextAndPreviousOnTheTrack)
{
    // On track 0 the symbols stand at 0, 2/4 and 5/4. The D on track 1 falls between F and G in
    // time and must be passed over in both directions.
    Harmony* a = chord("C", Fraction(0, 1));
    Harmony* b = chord("F", Fraction(2, 4));
    Harmony* other = chord("D", Fraction(3, 4), 1);
    Harmony* c = chord("G", Fraction(5, 4));
    EXPECT_EQ(a->findNext(), b);
    EXPECT_EQ(b->findNext(), c);
    EXPECT_EQ(c->findNext(), nullptr);
    EXPECT_EQ(c->findPrev(), b);
    EXPECT_EQ(a->findPrev(), nullptr);
    EXPECT_EQ(other->findNext(), nullptr);
    EXPECT_EQ(other->findPrev(), nullptr);

    // a fretboard diagram's chord symbol comes before a chord symbol of the same segment
    Segment* seg = b->getParentSeg();
    FretDiagram* fd = new FretDiagram(score.get());
    fd->setTrack(0);
    seg->add(fd);
    Harmony* inDiagram = new Harmony(score.get());
    fd->add(inDiagram);
    inDiagram->setHarmony("F7");
    // The symbol's parent is the diagram, so the search for its segment has to go up one level
    // further.
    EXPECT_EQ(inDiagram->getParentSeg(), seg);
    EXPECT_EQ(a->findInSeg(seg), inDiagram);
    EXPECT_EQ(a->findNext(), inDiagram);
    // The F standing in the same segment is not visited: the search goes on from the next segment,
    // so a segment offers one symbol per track, here the diagram's.
    EXPECT_EQ(inDiagram->findNext(), c);
    EXPECT_EQ(c->findPrev(), inDiagram);
    EXPECT_EQ(a->findInSeg(nullptr), nullptr);

    // Without a segment there is nowhere to start from, and the lookups return null.
    Harmony loose(score.get());
    EXPECT_EQ(loose.getParentSeg(), nullptr);
    EXPECT_EQ(loose.findNext(), nullptr);
    EXPECT_EQ(loose.findPrev(), nullptr);
}

// Four measures of quarter segments; measure 2 ends a repeat played twice,
// so the runs are measures 1-2, then 1-4.
TEST_F(HarmonyElement, TicksTillNextFollowThePlayingOrder)
{
    for (int i = 0; i < 4; ++i) {
        appendMeasure();
    }
    // Makes a segment on each of the 16 quarters and gives it a length of 1/4. The lengths
    // expected below rest on this, such as the single 1/4 when no run matches the tick.
    for (int q = 0; q < 16; ++q) {
        const Fraction tick(q, 4);
        score->tick2measure(tick)->getSegment(SegmentType::ChordRest, tick)->setTicks(Fraction(1, 4));
    }
    Measure* m2 = score->firstMeasure()->nextMeasure();
    m2->setRepeatEnd(true);
    m2->setRepeatCount(2);
    // The repeat was set directly on the measure, so the playlist has to be marked out of date
    // before the playing order is asked for.
    score->setPlaylistDirty();
    const int q = 480;   // ticks of a quarter
    // The second run starts at measure 1 again after 8 quarters have been played, so a symbol's
    // playing tick there is this offset plus its own tick. The F at 6/4 then plays at (8 + 6) *
    // 480 = 6720.
    const int secondRun = 8 * q;

    Harmony* a = chord("C", Fraction(1, 4));
    Harmony* b = chord("F", Fraction(6, 4));
    Harmony* c = chord("G", Fraction(9, 4));
    chord("D", Fraction(2, 4), 1);   // another track is passed over
    // From C at 1/4 to F at 6/4 is 5/4, or 3/4 to the end of measure 1. In the first run F has 2/4
    // left in measure 2 and then 1/4 of measure 1 before C, together 3/4. In the second run it
    // goes on to G, 9/4 - 6/4 = 3/4. G has nothing after it and lasts until 16/4, which is 7/4.
    const struct {
        Harmony* h;
        int utick;
        bool stopAtMeasureEnd;
        Fraction expected;
    } cases[] = {
        { a, q, false, Fraction(5, 4) },
        { a, q, true, Fraction(3, 4) },
        { b, 6 * q, false, Fraction(3, 4) },              // end of the first run: back to measure 1
        { b, secondRun + 6 * q, false, Fraction(3, 4) },  // second run: on into measure 3
        { b, secondRun + 6 * q, true, Fraction(2, 4) },
        { c, secondRun + 9 * q, false, Fraction(7, 4) },  // last chord symbol: to the end of the score
        { c, 100 * q, false, Fraction(1, 4) },            // no run at the tick: its own segment only
        { c, 100 * q, true, Fraction(3, 4) },
    };
    for (const auto& t : cases) {
        EXPECT_EQ(t.h->ticksTillNext(t.utick, t.stopAtMeasureEnd), t.expected)
            << qPrintable(t.h->harmonyName()) << " " << t.utick << " " << t.stopAtMeasureEnd;
    }

    // a fretboard diagram holding a chord symbol ends the walk too; an empty one does not
    Segment* seg = score->tick2segment(Fraction(12, 4), true, SegmentType::ChordRest);
    FretDiagram* empty = new FretDiagram(score.get());
    empty->setTrack(0);
    seg->add(empty);
    EXPECT_EQ(c->ticksTillNext(secondRun + 9 * q), Fraction(7, 4));
    Segment* seg2 = score->tick2segment(Fraction(13, 4), true, SegmentType::ChordRest);
    FretDiagram* fd = new FretDiagram(score.get());
    fd->setTrack(0);
    seg2->add(fd);
    fd->add(new Harmony(score.get()));
    // The symbol in this diagram has no text and still ends the walk: 13/4 - 9/4 leaves 4/4.
    EXPECT_EQ(c->ticksTillNext(secondRun + 9 * q), Fraction(4, 4));

    Harmony loose(score.get());
    EXPECT_EQ(loose.ticksTillNext(0), Fraction(0, 1));
}

TEST_F(HarmonyElement, RealizationIsMarkedDirtyWithThePreviousOne)
{
    Harmony* a = chord("C", Fraction(0, 1));
    Harmony* b = chord("F", Fraction(1, 1));
    Harmony* c = chord("G", Fraction(2, 1));
    // Realizing a symbol clears its dirty flag, which gives the checks below a known start.
    for (Harmony* h : { a, b, c }) {
        h->getRealizedHarmony();
        EXPECT_FALSE(h->realizedHarmony().dirty());
    }
    // The mark does not stop at the changed symbol or its direct neighbour: it travels back along
    // the track from c through b to a.
    c->setProperty(Pid::HARMONY_VOICING, int(RealizedHarmony::Voicing::DROP_2));
    EXPECT_TRUE(c->realizedHarmony().dirty());
    EXPECT_TRUE(b->realizedHarmony().dirty());
    EXPECT_TRUE(a->realizedHarmony().dirty());

    // All three are realized again, otherwise the flags left from the change above would hide the
    // result of the next checks.
    for (Harmony* h : { a, b, c }) {
        h->getRealizedHarmony();
    }
    // an unchanged value marks nothing
    c->setProperty(Pid::HARMONY_VOICING, int(RealizedHarmony::Voicing::DROP_2));
    c->setProperty(Pid::HARMONY_VOICE_LITERAL, c->getProperty(Pid::HARMONY_VOICE_LITERAL));
    EXPECT_FALSE(c->realizedHarmony().dirty());
    // Changing the middle symbol shows the direction: b and a before it become dirty, while c
    // after it stays as it was.
    b->setProperty(Pid::HARMONY_DURATION, int(RealizedHarmony::HDuration::STOP_AT_MEASURE_END));
    EXPECT_FALSE(c->realizedHarmony().dirty());
    EXPECT_TRUE(b->realizedHarmony().dirty());
    EXPECT_TRUE(a->realizedHarmony().dirty());
    EXPECT_EQ(b->getProperty(Pid::HARMONY_DURATION).toInt(), 1);

    EXPECT_TRUE(a->isRealizable());
    Harmony nashville(score.get());
    nashville.setHarmonyType(HarmonyType::NASHVILLE);
    EXPECT_TRUE(nashville.isRealizable());
    // Text that does not parse as a chord has nothing to realize, whereas the Nashville symbol
    // above counts as realizable even before it has text.
    EXPECT_FALSE(chord("hello")->isRealizable());
    nashville.setHarmony("4");
    // This symbol has no segment, so realizing it must also work without neighbours or a position
    // in the score.
    nashville.getRealizedHarmony();
    EXPECT_FALSE(nashville.realizedHarmony().dirty());
}

// ---------------------------------------------------------------------------
// file form
// ---------------------------------------------------------------------------

// Reads the XML into a new chord symbol of the score.
std::unique_ptr<Harmony> readHarmony(Score* s, const QString& xml)
{
    // The symbol is made for the score but not added to it, so the returned pointer is its owner.
    auto h = std::make_unique<Harmony>(s);
    readElement(*h, xml);
    return h;
}

TEST_F(HarmonyElement, WritesTheChord)
{
    Harmony* h = chord("(C7/e)");
    h->addDegree(HDegree(9, -1, HDegreeType::ADD));
    h->addDegree(HDegree(5, 1, HDegreeType::ALTER));
    h->addDegree(HDegree(3, 0, HDegreeType::SUBTRACT));
    // A degree of undefined type is held by the symbol but not written: four are added here, three
    // appear in the XML and three are read back.
    h->addDegree(HDegree(4, 0, HDegreeType::UNDEF));
    const QString xml = writeElement(*h);
    // The root C is written as 14 and the bass E as 18, with baseCase 1 because the e was typed in
    // lower case. The id 20 and the name 7 are both stored, since reading compares the two.
    EXPECT_EQ(xml.toStdString(),
              "<Harmony>\n"
              "  <leftParen/>\n"
              "  <root>14</root>\n"
              "  <extension>20</extension>\n"
              "  <name>7</name>\n"
              "  <base>18</base>\n"
              "  <baseCase>1</baseCase>\n"
              "  <degree>\n"
              "    <degree-value>9</degree-value>\n"
              "    <degree-alter>-1</degree-alter>\n"
              "    <degree-type>add</degree-type>\n"
              "    </degree>\n"
              "  <degree>\n"
              "    <degree-value>5</degree-value>\n"
              "    <degree-alter>1</degree-alter>\n"
              "    <degree-type>alter</degree-type>\n"
              "    </degree>\n"
              "  <degree>\n"
              "    <degree-value>3</degree-value>\n"
              "    <degree-alter>0</degree-alter>\n"
              "    <degree-type>subtract</degree-type>\n"
              "    </degree>\n"
              "  <track>0</track>\n"
              "  <rightParen/>\n"
              "  </Harmony>\n");

    auto back = readHarmony(score.get(), xml);
    EXPECT_EQ(back->rootTpc(), 14);
    EXPECT_EQ(back->bassTpc(), 18);
    EXPECT_EQ(back->bassCase(), NoteCaseType::LOWER);
    EXPECT_EQ(back->chordId(), 20);
    EXPECT_EQ(back->extensionName(), "7");
    EXPECT_TRUE(back->leftParen());
    EXPECT_TRUE(back->rightParen());
    EXPECT_EQ(back->numberOfDegrees(), 3);
    // The XML has no text element, so this text is put together again from root, name, bass and
    // parentheses. The degrees do not show in it.
    EXPECT_EQ(back->xmlText(), "(C7/e)");
    EXPECT_EQ(rendered(back.get()), rendered(h));
    EXPECT_EQ(writeElement(*back), xml);
}

TEST_F(HarmonyElement, RunTimeDescriptionsAreWrittenByName)
{
    Harmony* h = chord("Dm7b9#11");
    // A negative id belongs to a description made at run time. It is left out of the XML, and the
    // name alone has to identify the chord.
    ASSERT_LT(h->chordId(), 0);
    const QString xml = writeElement(*h);
    EXPECT_FALSE(xml.contains("<extension>"));
    EXPECT_TRUE(xml.contains("<name>m7b9#11</name>"));
    // Taken before reading back: the name is already in the list by now, so reading must find that
    // entry and not add a second one.
    const int generated = score->style().chordList()->size();

    auto back = readHarmony(score.get(), xml);
    EXPECT_EQ(back->chordId(), h->chordId());
    EXPECT_EQ(back->extensionName(), "m7b9#11");
    EXPECT_EQ(score->style().chordList()->size(), generated);

    // a run-time description of another session is made again by name
    auto fresh = readHarmony(score.get(), "<Harmony><root>16</root><name>7b9b5#9</name></Harmony>");
    // This name is new to the list, so reading it makes a description with an id from the run-time
    // range and the list grows by exactly one.
    EXPECT_LT(fresh->chordId(), -1000);
    EXPECT_EQ(fresh->extensionName(), "7b9b5#9");
    EXPECT_EQ(score->style().chordList()->size(), generated + 1);
    const ChordDescription* cd = fresh->descr();
    ASSERT_NE(cd, nullptr);
    EXPECT_TRUE(cd->generated);
    // The kind shows that the name was really parsed: the plain 7 in it makes the chord a
    // dominant.
    EXPECT_EQ(cd->xmlKind, "dominant");
}

TEST_F(HarmonyElement, AStoredIdDoesNotOverrideADifferentName)
{
    // 20 is the dominant seventh of the standard list
    auto h = readHarmony(score.get(), "<Harmony><root>17</root><extension>20</extension><name>m7</name></Harmony>");
    // The id says 20 and the name says m7. They disagree, so the name wins and leads to 61.
    EXPECT_EQ(h->chordId(), 61);
    EXPECT_EQ(h->extensionName(), "m7");
    EXPECT_EQ(h->xmlText(), "Am7");

    auto same = readHarmony(score.get(), "<Harmony><root>17</root><extension>20</extension><name>7</name></Harmony>");
    EXPECT_EQ(same->chordId(), 20);
    // without a name, and with a name that is one of the description's names, the id is taken
    auto unnamed = readHarmony(score.get(), "<Harmony><root>17</root><extension>61</extension></Harmony>");
    EXPECT_EQ(unnamed->chordId(), 61);
    EXPECT_EQ(unnamed->extensionName(), "m7");
    auto alias = readHarmony(score.get(), "<Harmony><root>17</root><extension>61</extension><name>min7</name></Harmony>");
    EXPECT_EQ(alias->chordId(), 61);
    // The spelling min7 is only used to match the description; the symbol then carries the
    // description's m7.
    EXPECT_EQ(alias->extensionName(), "m7");
    // an id the list does not have is looked up by the name
    auto unknownId = readHarmony(score.get(), "<Harmony><root>17</root><extension>999</extension><name>m7</name></Harmony>");
    EXPECT_EQ(unknownId->chordId(), 61);
}

TEST_F(HarmonyElement, ReadsKindsDegreesAndOlderForms)
{
    // a Roman numeral is its whole text
    Harmony* roman = new Harmony(score.get());
    std::unique_ptr<Harmony> romanOwner(roman);
    roman->setHarmonyType(HarmonyType::ROMAN);
    roman->setHarmony("V7");
    const QString romanXml = writeElement(*roman);
    // No root or extension is written for a Roman numeral, as its text is not split into chord
    // parts. The kind comes before the name, so a reader knows it by the time the name arrives.
    EXPECT_EQ(romanXml, "<Harmony>\n  <harmonyType>1</harmonyType>\n  <name>V7</name>\n  </Harmony>\n");
    auto romanBack = readHarmony(score.get(), romanXml);
    EXPECT_EQ(romanBack->harmonyType(), HarmonyType::ROMAN);
    // Reading the kind must switch the text style as well, just as setting the property does.
    EXPECT_EQ(int(romanBack->tid()), 29);
    EXPECT_EQ(romanBack->xmlText(), "V7");
    EXPECT_EQ(rendered(romanBack.get()), "V7");

    // degrees out of range or of an unknown type are dropped
    auto degrees = readHarmony(score.get(),
                               "<Harmony><root>14</root><name>7</name>"
                               "<degree><degree-value>14</degree-value><degree-type>add</degree-type></degree>"
                               "<degree><degree-value>9</degree-value><degree-type>other</degree-type></degree>"
                               "<degree><degree-value>9</degree-value><degree-alter>3</degree-alter>"
                               "<degree-type>add</degree-type></degree>"
                               "<degree><degree-type>alter</degree-type><degree-alter>-1</degree-alter>"
                               "<odd>x</odd><degree-value>5</degree-value></degree>"
                               "<degree><degree-value>13</degree-value></degree>"
                               "</Harmony>");
    // Of the five degrees, four are dropped: 14 for its value, one for the type "other", one for
    // an alteration of 3, and 13 for having no type. The flat fifth is kept although its parts
    // come in another order with an unknown tag among them.
    ASSERT_EQ(degrees->numberOfDegrees(), 1);
    EXPECT_EQ(degrees->degree(0), HDegree(5, -1, HDegreeType::ALTER));

    // a chord stored only as text is read by the parser
    auto old = readHarmony(score.get(), "<Harmony><text>Am7</text></Harmony>");
    // With only the text Am7 to go by, root, name and id all have to come from parsing it.
    EXPECT_EQ(old->rootTpc(), 17);
    EXPECT_EQ(old->extensionName(), "m7");
    EXPECT_EQ(old->chordId(), 61);

    // a Nashville number keeps its function
    auto nashville = readHarmony(score.get(), "<Harmony><harmonyType>2</harmonyType><function>b7</function>"
                                              "<name>sus4</name></Harmony>");
    // Function and name are stored apart and joined only in the text: b7 and sus4 give b7sus4.
    EXPECT_EQ(nashville->function(), "b7");
    EXPECT_EQ(nashville->xmlText(), "b7sus4");
    EXPECT_EQ(writeElement(*nashville),
              "<Harmony>\n  <harmonyType>2</harmonyType>\n  <name>sus4</name>\n  <function>b7</function>\n  </Harmony>\n");

    // properties that are not the style's are read and written
    auto played = readHarmony(score.get(), "<Harmony><root>14</root><play>0</play><harmonyVoicing>3</harmonyVoicing>"
                                           "<placement>below</placement></Harmony>");
    EXPECT_FALSE(played->getProperty(Pid::PLAY).toBool());
    // A value read from the file cuts the property's link to the style. That is also why it is
    // written out again below, while a styled property is left out, as in WritesTheChord.
    EXPECT_FALSE(played->isStyled(Pid::PLAY));
    EXPECT_EQ(played->realizedHarmony().voicing(), RealizedHarmony::Voicing::DROP_2);
    EXPECT_TRUE(played->placeBelow());
    const QString playedXml = writeElement(*played);
    EXPECT_TRUE(playedXml.contains("<play>0</play>"));
    EXPECT_TRUE(playedXml.contains("<harmonyVoicing>3</harmonyVoicing>"));
}

TEST_F(HarmonyElement, CopiesInTransposingPartsCarryConcertPitch)
{
    score->parts()[0]->instrument()->setTranspose(Interval(-1, -2));  // written a tone above sounding
    Harmony* h = chord("D/F#", Fraction(0, 1));
    // Writes the same symbol with the clipboard mode on or off, so that the results differ only by
    // that mode and the style.
    auto written = [h](bool clipboard) {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        XmlWriter xml(h->score(), &buffer);
        xml.setClipboardMode(clipboard);
        h->write(xml);
        // The writer has to hand everything over to the buffer before its bytes are read.
        xml.flush();
        return QString::fromUtf8(buffer.data());
    };
    // Pitch classes are numbered in fifths, so a tone down is two less: the written D, 16, becomes
    // C, 14, and the bass F#, 20, becomes E, 18.
    EXPECT_TRUE(written(true).contains("<root>14</root>"));
    EXPECT_TRUE(written(true).contains("<base>18</base>"));
    // Outside clipboard mode the written pitch is stored unchanged.
    EXPECT_TRUE(written(false).contains("<root>16</root>"));
    // With concert pitch on, what the symbol holds already counts as sounding pitch, so the copy
    // is not transposed again.
    setStyle(Sid::concertPitch, true);
    EXPECT_TRUE(written(true).contains("<root>16</root>"));
    // Transposing happens in the output only; after all these writes the symbol itself still has
    // its root D.
    EXPECT_EQ(h->rootTpc(), 16);
}

}  // namespace tst_harmony
