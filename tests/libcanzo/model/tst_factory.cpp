// The element factory: a new element of the right class by type or by XML
// name, and the scan of single-element clipboard data for its type.

#include <gtest/gtest.h>

#include <memory>

#include "notes/accidental.h"
#include "marks/ambitus.h"
#include "marks/arpeggio.h"
#include "marks/articulation.h"
#include "marks/bagpipeembellishment.h"
#include "marks/barline.h"
#include "marks/bend.h"
#include "marks/bracket.h"
#include "marks/breath.h"
#include "notes/chord.h"
#include "marks/chordline.h"
#include "signatures/clef.h"
#include "marks/dynamic.h"
#include "frames/fbox.h"
#include "marks/fermata.h"
#include "text/figuredbass.h"
#include "text/fingering.h"
#include "marks/fretdiagram.h"
#include "symbols/fsymbol.h"
#include "spanners/glissando.h"
#include "spanners/hairpin.h"
#include "text/harmony.h"
#include "frames/hbox.h"
#include "marks/icon.h"
#include "marks/image.h"
#include "text/instrumentchange.h"
#include "model/instrumentname.h"
#include "text/jump.h"
#include "signatures/keysig.h"
#include "marks/layoutbreak.h"
#include "spanners/letring.h"
#include "text/lyrics.h"
#include "text/marker.h"
#include "model/measure.h"
#include "text/measurenumber.h"
#include "notes/mmrestrange.h"
#include "notes/note.h"
#include "notes/notedot.h"
#include "notes/notehead.h"
#include "notes/noteline.h"
#include "marks/ossia.h"
#include "spanners/ottava.h"
#include "spanners/palmmute.h"
#include "spanners/pedal.h"
#include "text/rehearsalmark.h"
#include "notes/repeatmeasure.h"
#include "spanners/slur.h"
#include "marks/spacer.h"
#include "model/staffstate.h"
#include "text/stafftext.h"
#include "marks/stafftypechange.h"
#include "notes/stem.h"
#include "text/sticking.h"
#include "symbols/symbol.h"
#include "marks/systemdivider.h"
#include "text/systemtext.h"
#include "notes/tabdurationsymbol.h"
#include "frames/tbox.h"
#include "text/tempotext.h"
#include "libcanzo/testelement.h"
#include "text/text.h"
#include "spanners/textline.h"
#include "spanners/tie.h"
#include "signatures/timesig.h"
#include "notes/tremolo.h"
#include "marks/tremolobar.h"
#include "spanners/trill.h"
#include "frames/vbox.h"
#include "spanners/vibrato.h"
#include "spanners/volta.h"
#include "file/xmlreader.h"

namespace tst_factory {

using namespace Cv;
using namespace CvTest;

// The score that the factory calls hand to new elements comes from the base fixture.
class Factory : public ElementTestBase {};

// Holds for T and for classes derived from it, so a match alone does not prove the exact class,
// and the tests compare type() as well. Null gives false. Each instance has the same signature,
// which lets the table below store it as a plain function pointer.
template<class T>
bool is(const Element* e)
{
    return dynamic_cast<const T*>(e) != nullptr;
}

TEST_F(Factory, everyTypeWithAClass)
{
    // Pairs a type with the check for its class. A type newly added to the factory needs a row
    // here, or the count below no longer agrees.
    const struct {
        ElementType type;
        bool (*isClass)(const Element*);
    } rows[] = {
        { ElementType::SYMBOL, is<Symbol> },
        { ElementType::INSTRUMENT_NAME, is<InstrumentName> },
        { ElementType::BAR_LINE, is<BarLine> },
        { ElementType::CLEF, is<Clef> },
        { ElementType::KEY_SIG, is<KeySig> },
        { ElementType::TIME_SIG, is<TimeSig> },
        { ElementType::BREATH, is<Breath> },
        { ElementType::ARTICULATION, is<Articulation> },
        { ElementType::FERMATA, is<Fermata> },
        { ElementType::FINGERING, is<Fingering> },
        { ElementType::INSTRUMENT_CHANGE, is<InstrumentChange> },
        { ElementType::BEND, is<Bend> },
        { ElementType::LAYOUT_BREAK, is<LayoutBreak> },
        { ElementType::STAFF_STATE, is<StaffState> },
        { ElementType::IMAGE, is<Image> },
        { ElementType::MEASURE, is<Measure> },
        { ElementType::TAB_DURATION_SYMBOL, is<TabDurationSymbol> },
        { ElementType::FSYMBOL, is<FSymbol> },
        { ElementType::BRACKET, is<Bracket> },
        { ElementType::HBOX, is<HBox> },
        { ElementType::VBOX, is<VBox> },
        { ElementType::TBOX, is<TBox> },
        { ElementType::FBOX, is<FBox> },
        { ElementType::ACCIDENTAL, is<Accidental> },
        { ElementType::ICON, is<Icon> },
        { ElementType::ARPEGGIO, is<Arpeggio> },
        { ElementType::STEM, is<Stem> },
        { ElementType::CHORD_LINE, is<ChordLine> },
        { ElementType::LYRICS, is<Lyrics> },
        { ElementType::TREMOLO, is<Tremolo> },
        { ElementType::CHORD, is<Chord> },
        { ElementType::SPACER, is<Spacer> },
        { ElementType::NOTE, is<Note> },
        { ElementType::NOTE_DOT, is<NoteDot> },
        { ElementType::NOTE_HEAD, is<NoteHead> },
        { ElementType::TIE, is<Tie> },
        { ElementType::GLISSANDO, is<Glissando> },
        { ElementType::TEXT, is<Text> },
        { ElementType::MEASURE_NUMBER, is<MeasureNumber> },
        { ElementType::MMREST_RANGE, is<MMRestRange> },
        { ElementType::SYSTEM_DIVIDER, is<SystemDivider> },
        { ElementType::AMBITUS, is<Ambitus> },
        { ElementType::REST, is<Rest> },
        { ElementType::REPEAT_MEASURE, is<RepeatMeasure> },
        { ElementType::DYNAMIC, is<Dynamic> },
        { ElementType::FIGURED_BASS, is<FiguredBass> },
        { ElementType::MARKER, is<Marker> },
        { ElementType::JUMP, is<Jump> },
        { ElementType::TEMPO, is<TempoText> },
        { ElementType::STAFF_TEXT, is<StaffText> },
        { ElementType::SYSTEM_TEXT, is<SystemText> },
        { ElementType::REHEARSAL_MARK, is<RehearsalMark> },
        { ElementType::STAFF_TYPE_CHANGE, is<StaffTypeChange> },
        { ElementType::HARMONY, is<Harmony> },
        { ElementType::FRET_DIAGRAM, is<FretDiagram> },
        { ElementType::TREMOLO_BAR, is<TremoloBar> },
        { ElementType::VOLTA, is<Volta> },
        { ElementType::HAIRPIN, is<Hairpin> },
        { ElementType::OTTAVA, is<Ottava> },
        { ElementType::PEDAL, is<Pedal> },
        { ElementType::TRILL, is<Trill> },
        { ElementType::LET_RING, is<LetRing> },
        { ElementType::VIBRATO, is<Vibrato> },
        { ElementType::PALM_MUTE, is<PalmMute> },
        { ElementType::TEXT_LINE, is<TextLine> },
        { ElementType::NOTE_LINE, is<NoteLine> },
        { ElementType::SLUR, is<Slur> },
        { ElementType::OSSIA, is<Ossia> },
        { ElementType::BAGPIPE_EMBELLISHMENT, is<BagpipeEmbellishment> },
        { ElementType::STICKING, is<Sticking> },
    };
    // every type the factory makes, and no other
    int creatable = 0;
    // Goes through the whole range of the enum, so a type that the factory makes without a row in
    // the table shows up as a count that is too high.
    for (int t = 0; t < int(ElementType::MAXTYPE); ++t) {
        // The factory hands out a raw pointer that the caller owns. The smart pointer frees the
        // element at the end of each pass.
        std::unique_ptr<Element> e(Element::create(ElementType(t), score.get()));
        creatable += e != nullptr;
    }
    // The loop below proves that the type of each row can be made. As the rows name different
    // types, an equal count leaves no room for a creatable type outside the table.
    EXPECT_EQ(creatable, int(std::size(rows)));
    // The fixed number also catches a type that disappears from the factory and the table
    // together, which the comparison above would let through.
    EXPECT_EQ(std::size(rows), 70u);
    for (const auto& r : rows) {
        const char* name = ScoreElement::name(r.type);
        std::unique_ptr<Element> e(Element::create(r.type, score.get()));
        // Stops the test at a null result, since the checks that follow use the element.
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->type(), r.type) << name;
        EXPECT_TRUE(r.isClass(e.get())) << name;
        EXPECT_EQ(e->score(), score.get()) << name;
        // The string needs a variable of its own, because a QStringRef only points into a string
        // and does not keep it alive.
        const QString xmlName(e->name());
        // The name that an element gives for itself must lead back to the same type, or a saved
        // element could not be made again when read.
        EXPECT_EQ(ScoreElement::name2type(xmlName), r.type) << name;
        // Takes the way a reader takes, from tag name to element, and must arrive at the same type
        // as creation by type.
        std::unique_ptr<Element> byName(Element::name2Element(QStringRef(&xmlName), score.get()));
        ASSERT_NE(byName, nullptr) << name;
        EXPECT_EQ(byName->type(), r.type) << name;
    }

    // symbols are movable; fingerings carry the flag their layout gives meaning to
    std::unique_ptr<Element> sym(Element::create(ElementType::SYMBOL, score.get()));
    EXPECT_TRUE(sym->isMovable());
    std::unique_ptr<Element> icon(Element::create(ElementType::ICON, score.get()));
    // An icon starts without a type of its own, and the next check shows that no element flag at
    // all is set on it.
    EXPECT_EQ(static_cast<Icon*>(icon.get())->iconType(), Icon::NO_ICON);
    EXPECT_EQ(int(icon->flags()), 0);
    std::unique_ptr<Element> head(Element::create(ElementType::NOTE_HEAD, score.get()));
    EXPECT_TRUE(head->isMovable());
    std::unique_ptr<Element> fingering(Element::create(ElementType::FINGERING, score.get()));
    // Tests this one bit and says nothing about the other flags.
    EXPECT_TRUE(int(fingering->flags()) & 0x10);

    // texts in their text styles; a text line is no system text line
    const std::pair<ElementType, Tid> texts[] = {
        { ElementType::TEXT, Tid::DEFAULT }, { ElementType::STAFF_TEXT, Tid::STAFF },
        { ElementType::SYSTEM_TEXT, Tid::SYSTEM }, { ElementType::DYNAMIC, Tid::DYNAMICS },
    };
    for (const auto& t : texts) {
        std::unique_ptr<Element> e(Element::create(t.first, score.get()));
        // The cast needs no check of its own here, because the four types in the list are all text
        // classes.
        EXPECT_EQ(static_cast<TextBase*>(e.get())->tid(), t.second) << ScoreElement::name(t.first);
    }
    std::unique_ptr<Element> systemText(Element::create(ElementType::SYSTEM_TEXT, score.get()));
    EXPECT_TRUE(systemText->systemFlag());
    std::unique_ptr<Element> textLine(Element::create(ElementType::TEXT_LINE, score.get()));
    EXPECT_FALSE(textLine->systemFlag());
}

// For a type it does not make, the factory answers with null, so a caller has to test the result
// before using it. Among these types are segments of spanners, staff lines, beams and tuplets.
TEST_F(Factory, ownersCreateTheRest)
{
    for (ElementType t : { ElementType::INVALID, ElementType::HAIRPIN_SEGMENT, ElementType::OTTAVA_SEGMENT,
                           ElementType::VOLTA_SEGMENT, ElementType::LYRICS_LINE, ElementType::TEXT_LINE_BASE, ElementType::BRACKET_ITEM, ElementType::PART, ElementType::STAFF,
                           ElementType::SCORE, ElementType::SLUR_SEGMENT, ElementType::TIE_SEGMENT,
                           ElementType::GLISSANDO_SEGMENT, ElementType::STAFF_LINES,
                           ElementType::STEM_SLASH, ElementType::LEDGER_LINE, ElementType::BEAM, ElementType::HOOK,
                           ElementType::TUPLET, ElementType::SELECTION, ElementType::PAGE, ElementType::SEGMENT,
                           ElementType::SYSTEM, ElementType::ELEMENT, ElementType::MEASURE_LIST }) {
        EXPECT_EQ(Element::create(t, score.get()), nullptr) << ScoreElement::name(t);
    }
    // An unknown name and an empty one are handled like a type that cannot be made: the answer is
    // null. The names are strings held by the list, which lives as long as the loop, so the
    // references into them stay valid.
    for (const QString& name : { QString("invalid"), QString("NoSuchThing"), QString("") }) {
        EXPECT_EQ(Element::name2Element(QStringRef(&name), score.get()), nullptr) << name.toStdString();
    }
    // the XML name of the tempo element differs from its class name
    const QString tempo("Tempo");
    std::unique_ptr<Element> t(Element::name2Element(QStringRef(&tempo), score.get()));
    // The check is false for null too, so it covers both that an element was made and that it has
    // the right class.
    EXPECT_TRUE(is<TempoText>(t.get()));
    // The capital P belongs to the XML name, while the class is written Hairpin.
    const QString hairpin("HairPin");
    std::unique_ptr<Element> h(Element::name2Element(QStringRef(&hairpin), score.get()));
    EXPECT_TRUE(is<Hairpin>(h.get()));
}

// The scan passes what it finds on the way to its caller and leaves the reader where the element's
// own read has to begin.
TEST_F(Factory, readTypeStopsOnTheElementsStartTag)
{
    // The offset and the duration come before the symbol, so the scan has to read both of them to
    // get to the tag that names the type.
    XmlReader e(QString("<Element><dragOffset x=\"1.5\" y=\"-2\"/><duration>1/4</duration>"
                        "<Symbol><name>accidentalSharp</name></Symbol></Element>"), "test");
    QPointF dragOffset;
    Fraction duration;
    // The type is the return value, while the offset and the duration come back through the
    // pointers.
    EXPECT_EQ(Element::readType(e, &dragOffset, &duration), ElementType::SYMBOL);
    EXPECT_EQ(dragOffset, QPointF(1.5, -2));
    EXPECT_EQ(duration, Fraction(1, 4));
    // The reader must not have moved into or past the symbol, as its read below expects to start
    // at this tag.
    EXPECT_TRUE(e.isStartElement());
    EXPECT_EQ(e.name(), "Symbol");

    // the element reads itself from there
    std::unique_ptr<Element> sym(Element::create(ElementType::SYMBOL, score.get()));
    sym->read(e);
    // The name lies inside the symbol's tag, so a right value shows that the scan has consumed
    // nothing of the content.
    EXPECT_EQ(static_cast<Symbol*>(sym.get())->sym(), SymId::accidentalSharp);
}

// Three candidates stand in the text, and just the last may count. The first is hidden inside a
// foreign tag, and the second begins with an unknown child.
TEST_F(Factory, readTypeSkipsWhatIsNoElement)
{
    // other tags are skipped with their content; an "Element" whose child
    // names no type is given up, and the scan goes on with the next one
    XmlReader e(QString("<Doc><Other><Element><Symbol/></Element></Other>"
                        "<Element><Bogus><Clef/></Bogus><Symbol/></Element>"
                        "<Element><Clef/></Element></Doc>"), "test");
    // Moves the reader onto the root tag, so that the scan works through its children.
    e.readNextStartElement();
    QPointF dragOffset;
    Fraction duration;
    // A symbol stands in both passages before the clef, so SYMBOL as the result would mean that
    // the scan went into the foreign tag or went on after the unknown child. The clef inside that
    // child must not count either, though the type alone could not tell it from the last one.
    EXPECT_EQ(Element::readType(e, &dragOffset, &duration), ElementType::CLEF);
    EXPECT_TRUE(e.isStartElement());
    EXPECT_EQ(e.name(), "Clef");

    // Neither element names a type: the first has no children, and the second has just a duration.
    // The scan reaches the end of the data and reports INVALID.
    XmlReader empty(QString("<Doc><Element/><Element><duration>1/2</duration></Element></Doc>"), "test");
    empty.readNextStartElement();
    EXPECT_EQ(Element::readType(empty, &dragOffset, &duration), ElementType::INVALID);
    // The duration is filled in even though no type was found, so a caller has to go by the
    // returned type and not by whether these values have changed.
    EXPECT_EQ(duration, Fraction(1, 2));
}

}  // namespace tst_factory
