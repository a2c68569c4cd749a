// Draw objects attached to Capella chords and rests, opened as score
// elements: slurs, hairpins, voltas, trills, symbols, texts and chord symbols.

#include "capimportfixture.h"

#include "marks/arpeggio.h"
#include "marks/breath.h"
#include "marks/dynamic.h"
#include "marks/fermata.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "notes/rest.h"
#include "spanners/slur.h"
#include "text/stafftext.h"
#include "text/text.h"
#include "spanners/trill.h"
#include "frames/vbox.h"
#include "spanners/volta.h"

using namespace Cv;
using namespace CvTest;

namespace tst_capellaobjects {

// Builds short voices from chords and rests that carry draw objects, imports them as a Capella
// file and checks which score elements come out, and where. The helpers make the durations and
// collect segment annotations; slurs, hairpins, voltas and trills are fetched as spanners instead.
// An object's range counts the chords and rests it reaches beyond its own, which fixes the end
// ticks expected here. Several tests then send the score through roundTrip and look again, so that
// an element must also survive being saved and read back.
class CapellaObjects : public CapImportFixture
{
protected:
    // With grace set, the duration keeps its base but takes no time in the voice, and the importer
    // hangs the chord on the next main chord as a grace note.
    static CapDur with(int base, const QList<QByteArray>& objects, bool grace = false)
    {
        CapDur d = dur(base);
        d.objects = capDrawList(objects);
        d.noDuration = grace;
        return d;
    }
    static CapDur graceDur()
    {
        CapDur d = dur(3);
        d.noDuration = true;
        return d;
    }
    // The annotations of a type in the score.
    static std::vector<Element*> annotations(Score* s, ElementType t)
    {
        // The list follows the order of the segments, so index 0 is the earliest annotation of the
        // type.
        std::vector<Element*> l;
        for (Segment* seg = s->firstMeasure()->first(); seg; seg = seg->next1()) {
            for (Element* e : seg->annotations()) {
                if (e->type() == t) {
                    l.push_back(e);
                }
            }
        }
        return l;
    }
};

TEST_F(CapellaObjects, SlursByRange)
{
    // range 0 makes none; range 2 from the first of three eighths ends on the third
    MasterScore* s = importCap(oneVoice({ capChord(with(3, { capSlur(0), capSlur(2) }), { { 0 } }),
                                          capChord(dur(3), { { 1 } }), capChord(dur(3), { { 2 } }),
                                          capRest(dur(3)), capChord(dur(1), { { 3 } }) }));
    std::vector<Spanner*> slurs = spanners(s, ElementType::SLUR);
    // Two slurs were asked for, so a count of one shows that the range of 0 was dropped. The
    // assertion is fatal because the lines below index the list.
    ASSERT_EQ(slurs.size(), 1u);
    const std::vector<Chord*> cs = chords(s, 0);
    EXPECT_EQ(slurs[0]->startElement(), cs[0]);
    EXPECT_EQ(slurs[0]->endElement(), cs[2]);
    // The end tick is where the third eighth starts, 2 x 1/8 = 1/4, and not where it stops
    // sounding at 3/8.
    EXPECT_EQ(slurs[0]->tick2(), Fraction(1, 4));
    std::unique_ptr<MasterScore> back = roundTrip(s);
    slurs = spanners(back.get(), ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    // The copy has elements of its own, so it is compared by tick and not by the chord pointers of
    // the first score.
    EXPECT_EQ(slurs[0]->tick2(), Fraction(1, 4));
}

TEST_F(CapellaObjects, SlursOfGraceChords)
{
    // from the second of two grace chords to the chord they lean on
    MasterScore* s = importCap(oneVoice({ capChord(graceDur(), { { 0 } }),
                                          capChord(with(3, { capSlur(1) }, true), { { 1 } }),
                                          capChord(dur(2), { { 2 } }) }));
    std::vector<Spanner*> slurs = spanners(s, ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    Chord* main = chords(s, 0).at(0);
    // The grace chords stand in the order they were written, so index 1 is the one that carries
    // the slur.
    ASSERT_EQ(main->graceNotes().size(), 2u);
    EXPECT_EQ(slurs[0]->startElement(), main->graceNotes()[1]);
    EXPECT_EQ(slurs[0]->endElement(), main);

    // from a chord to the first grace chord of the group that follows
    s = importCap(oneVoice({ capChord(with(2, { capSlur(1) }), { { 0 } }), capChord(graceDur(), { { 1 } }),
                             capChord(graceDur(), { { 2 } }), capChord(dur(2), { { 3 } }) }));
    slurs = spanners(s, ElementType::SLUR);
    ASSERT_EQ(slurs.size(), 1u);
    const std::vector<Chord*> cs = chords(s, 0);
    // Four chords were written but two are counted: chords gives the main chords, and the grace
    // chords are reached through the chord they belong to.
    ASSERT_EQ(cs.size(), 2u);
    ASSERT_EQ(cs[1]->graceNotes().size(), 2u);
    EXPECT_EQ(slurs[0]->startElement(), cs[0]);
    // Range 1 steps to the next chord written, even when that is a grace chord. Counting main
    // chords alone would end the slur on cs[1].
    EXPECT_EQ(slurs[0]->endElement(), cs[1]->graceNotes()[0]);
}

TEST_F(CapellaObjects, HairpinsVoltasAndTrills)
{
    MasterScore* s = importCap(oneVoice(
        { capChord(with(2, { capWedge(1, true), capVolta(0, 1, 2, true) }), { { 0 } }),
          capChord(with(2, { capWedge(0, false), capWedge(1, false), capTrill(1, false) }), { { 1 } }),
          capChord(dur(1), { { 2 } }),
          capChord(with(0, { capVolta(0, 1, 3, false), capTrill(0, true) }), { { 3 } }) }));
    const std::vector<Spanner*> hairpins = spanners(s, ElementType::HAIRPIN);
    // Three wedges were written. The one of range 0 has no length and makes no hairpin, which
    // leaves one diminuendo and one crescendo.
    ASSERT_EQ(hairpins.size(), 2u);
    int diminuendos = 0;
    for (Spanner* h : hairpins) {
        EXPECT_EQ(h->track(), 0);
        diminuendos += static_cast<Hairpin*>(h)->hairpinType() == HairpinType::DECRESC_HAIRPIN ? 1 : 0;
    }
    EXPECT_EQ(diminuendos, 1);
    std::vector<Spanner*> voltas = spanners(s, ElementType::VOLTA);
    ASSERT_EQ(voltas.size(), 2u);
    // Sorting by tick makes index 0 the volta of the first measure and index 1 that of the second,
    // whatever order the spanners come in.
    std::sort(voltas.begin(), voltas.end(), [](Spanner* a, Spanner* b) { return a->tick() < b->tick(); });
    const Volta* closed = static_cast<Volta*>(voltas[0]);
    EXPECT_EQ(closed->beginText(), "2.");
    EXPECT_EQ(closed->voltaType(), Volta::Type::CLOSED);
    EXPECT_EQ(closed->endings(), std::vector<int>({ 2 }));
    // a volta of range 0 covers its chord's measure
    EXPECT_EQ(closed->tick(), Fraction(0, 1));
    // The chord lasts a quarter, yet the volta runs to the end of the whole measure at 1/1.
    EXPECT_EQ(closed->tick2(), Fraction(1, 1));
    const Volta* open = static_cast<Volta*>(voltas[1]);
    EXPECT_EQ(open->beginText(), "3.");
    EXPECT_EQ(open->voltaType(), Volta::Type::OPEN);
    EXPECT_EQ(open->tick(), Fraction(1, 1));
    const std::vector<Spanner*> trills = spanners(s, ElementType::TRILL);
    // The trill of range 0 on the last chord makes nothing. The other starts on the second
    // quarter, at 1/4, and its range of 1 takes it to the next chord at 1/2.
    ASSERT_EQ(trills.size(), 1u);
    EXPECT_EQ(static_cast<Trill*>(trills[0])->trillType(), Trill::Type::PRALLPRALL);
    EXPECT_EQ(trills[0]->tick(), Fraction(1, 4));
    EXPECT_EQ(trills[0]->tick2(), Fraction(1, 2));
    std::unique_ptr<MasterScore> back = roundTrip(s);
    EXPECT_EQ(spanners(back.get(), ElementType::HAIRPIN).size(), 2u);
    EXPECT_EQ(spanners(back.get(), ElementType::VOLTA).size(), 2u);
    EXPECT_EQ(spanners(back.get(), ElementType::TRILL).size(), 1u);
}

TEST_F(CapellaObjects, SymbolFontCharacters)
{
    // The font name decides how a text is read: in this font a single character may stand for a
    // symbol, while the same letter in a text font is plain text.
    const QByteArray font = "capella3";
    MasterScore* s = importCap(oneVoice(
        { capRest(with(2, { capSimpleText("k", font), capSimpleText("\xbb", font) })),
          capChord(with(2, { capSimpleText("\xb5", font), capSimpleText("\xbb", font), capSimpleText("\xbc", font),
                             capSimpleText("f", font), capSimpleText("pp", font), capSimpleText("a", font) }),
                   { { 0 } }),
          capRest(dur(1)) }));
    const std::vector<ChordRest*> crs = chordRests(s, 0);
    // Both entries are used below, the second through a cast to Chord that does not check the
    // type, so the rest must come first and the chord second.
    ASSERT_GE(crs.size(), 2u);
    // the fermata below the rest, and no arpeggio for a rest
    const std::vector<Element*> fermatas = annotations(s, ElementType::FERMATA);
    ASSERT_EQ(fermatas.size(), 1u);
    EXPECT_EQ(static_cast<Fermata*>(fermatas[0])->symId(), SymId::fermataBelow);
    EXPECT_EQ(fermatas[0]->parent(), crs[0]->segment());
    // the caesura after the chord
    int breaths = 0;
    for (Segment* seg = s->firstMeasure()->first(SegmentType::Breath); seg; seg = seg->next(SegmentType::Breath)) {
        // A segment has a slot for each track, and the slot of track 0 may be empty.
        if (Element* e = seg->element(0)) {
            ++breaths;
            EXPECT_EQ(static_cast<Breath*>(e)->symId(), SymId::caesura);
            // The rest and the chord last a quarter each, so the end of the chord is at 1/2.
            EXPECT_EQ(seg->tick(), Fraction(1, 2));
        }
    }
    EXPECT_EQ(breaths, 1);
    // one arpeggio, the first asked for
    const Chord* c = static_cast<const Chord*>(crs[1]);
    ASSERT_NE(c->arpeggio(), nullptr);
    // The chord asks for two arpeggios, first \xbb and then \xbc. A chord holds one, and the later
    // request must not replace it.
    EXPECT_EQ(c->arpeggio()->arpeggioType(), ArpeggioType::UP);
    const std::vector<Element*> dynamics = annotations(s, ElementType::DYNAMIC);
    ASSERT_EQ(dynamics.size(), 1u);
    EXPECT_EQ(static_cast<Dynamic*>(dynamics[0])->dynamicType(), Dynamic::Type::F);
    // two characters are a staff text; an unknown single one makes nothing
    const std::vector<Element*> texts = annotations(s, ElementType::STAFF_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(static_cast<StaffText*>(texts[0])->plainText(), "pp");
    std::unique_ptr<MasterScore> back = roundTrip(s);
    EXPECT_EQ(annotations(back.get(), ElementType::FERMATA).size(), 1u);
    EXPECT_EQ(annotations(back.get(), ElementType::DYNAMIC).size(), 1u);
}

TEST_F(CapellaObjects, CaesuraAfterTheLastChordOfAMeasure)
{
    // The first chord fills its measure, so the caesura falls on tick 1/1, where the second
    // measure starts as well.
    MasterScore* s = importCap(oneVoice({ capChord(with(0, { capSimpleText("\xb5", "capella3") }), { { 0 } }),
                                          capChord(dur(0), { { 1 } }) }));
    Measure* m = s->firstMeasure();
    Segment* breath = m->findSegment(SegmentType::Breath, Fraction(1, 1));
    ASSERT_NE(breath, nullptr);
    ASSERT_NE(breath->element(0), nullptr);
    // The tick alone fits both measures; the breath has to belong to the one whose chord it
    // follows.
    EXPECT_EQ(breath->measure(), m);
    std::unique_ptr<MasterScore> back = roundTrip(s);
    // The same lookup in the copy shows that the breath is still in the first measure after saving
    // and reading, and has not moved to the start of the second.
    Segment* again = back->firstMeasure()->findSegment(SegmentType::Breath, Fraction(1, 1));
    ASSERT_NE(again, nullptr);
    EXPECT_NE(again->element(0), nullptr);
}

TEST_F(CapellaObjects, ChordSymbolsAndStaffTexts)
{
    MasterScore* s = importCap(oneVoice(
        { capChord(with(2, { capTransposable({ capSimpleText("C", "Arial"), capSimpleText("S", "capella3") }),
                             capSimpleText("dolce <e>", "Arial", 1, 700) }),
                   { { 0 } }),
          capRest(dur(2)), capRest(dur(1)) }));
    const std::vector<Element*> harmonies = annotations(s, ElementType::HARMONY);
    ASSERT_EQ(harmonies.size(), 1u);
    // The parts of the transposable object join into one name: the C in a text font, then the S,
    // which in the symbol font stands for a sharp.
    EXPECT_EQ(static_cast<Harmony*>(harmonies[0])->harmonyName(), "C#");
    const std::vector<Element*> texts = annotations(s, ElementType::STAFF_TEXT);
    ASSERT_EQ(texts.size(), 1u);
    const StaffText* t = static_cast<StaffText*>(texts[0]);
    // The angle brackets are part of the text. Taken as markup they would vanish from the plain
    // text.
    EXPECT_EQ(t->plainText(), "dolce <e>");
    EXPECT_EQ(t->family(), "Arial");
    EXPECT_TRUE(!!(t->fontStyle() & FontStyle::Bold));
    // The 1 passed to capSimpleText is the alignment and comes out as centred, while the 700 is
    // the weight that makes it bold.
    EXPECT_EQ(t->align(), Align::HCENTER | Align::BASELINE);
    roundTrip(s);
}

TEST_F(CapellaObjects, RichTextReachesTheTitleFrame)
{
    // The bold is set inside the inner braces and ends with them, so "strong" is bold while
    // "plain" and "end" are not.
    const QByteArray rtf = "{\\rtf1\\ansi plain {\\b strong} end\\par}";
    // with page texts the frame exists; without, the rich text makes it before the first measure
    for (bool pageTexts : { true, false }) {
        CapFileContent f;
        if (pageTexts) {
            // The alignment picks the style: the centred text (1) becomes the title and the one
            // with 2 the composer.
            f.pageObjects = capDrawList({ capSimpleText("Sonata", "Times", 1), capSimpleText("Composer", "Times", 2) });
        }
        f.systems = { capSystem({ capStaff(0, { capVoice({ capChord(with(0, { capRichText(rtf) }), { { 0 } }) }) }) }) };
        MasterScore* s = importCap(capFile(f));
        ASSERT_NE(s->first(), nullptr);
        ASSERT_EQ(s->first()->type(), ElementType::VBOX) << pageTexts;
        // The frame must come directly before the first measure in both cases, so no second frame
        // may stand between them.
        EXPECT_EQ(s->first()->next(), s->firstMeasure()) << pageTexts;
        VBox* box = static_cast<VBox*>(s->first());
        QStringList found;
        QString rich;
        for (Element* e : box->el()) {
            Text* t = static_cast<Text*>(e);
            // The style number goes in front of the text, so a title that lands in the composer's
            // style does not match. Simplifying folds line ends and runs of spaces into one space.
            found << QString("%1:%2").arg(int(t->tid())).arg(t->plainText().simplified());
            if (t->plainText().contains("strong")) {
                rich = t->xmlText();
            }
        }
        // Comparing with pageTexts checks both ways: the texts must be there when written and
        // absent when not.
        EXPECT_EQ(found.contains(QString("%1:Sonata").arg(int(Tid::TITLE))), pageTexts) << qPrintable(found.join(","));
        EXPECT_EQ(found.contains(QString("%1:Composer").arg(int(Tid::COMPOSER))), pageTexts)
            << qPrintable(found.join(","));
        EXPECT_TRUE(rich.contains("<b>strong</b>")) << qPrintable(rich);
        EXPECT_FALSE(rich.contains("<b>plain")) << qPrintable(rich);
        roundTrip(s);
    }
}

}  // namespace tst_capellaobjects
