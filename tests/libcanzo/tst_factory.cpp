// The element factory: a new element of the right class by type or by XML
// name, and the scan of single-element clipboard data for its type.

#include <gtest/gtest.h>

#include <memory>

#include "accidental.h"
#include "arpeggio.h"
#include "articulation.h"
#include "barline.h"
#include "bend.h"
#include "bracket.h"
#include "breath.h"
#include "chord.h"
#include "chordline.h"
#include "clef.h"
#include "fbox.h"
#include "fermata.h"
#include "fingering.h"
#include "fsymbol.h"
#include "glissando.h"
#include "hbox.h"
#include "icon.h"
#include "image.h"
#include "instrumentchange.h"
#include "instrumentname.h"
#include "keysig.h"
#include "layoutbreak.h"
#include "lyrics.h"
#include "measure.h"
#include "note.h"
#include "notedot.h"
#include "notehead.h"
#include "spacer.h"
#include "staffstate.h"
#include "stem.h"
#include "symbol.h"
#include "tabdurationsymbol.h"
#include "tbox.h"
#include "tie.h"
#include "testelement.h"
#include "timesig.h"
#include "tremolo.h"
#include "vbox.h"
#include "xmlreader.h"

using namespace Cv;
using namespace CvTest;

namespace {

class Factory : public ElementTestBase {};

// Tells whether e is a T or of a class derived from T, which is why the test also compares type()
// exactly. Null gives false, since dynamic_cast of a null pointer is null. Each instantiation has
// the same signature, so is<Clef> can stand in a table as a plain function pointer.
template<class T>
bool is(const Element* e)
{
    return dynamic_cast<const T*>(e) != nullptr;
}

TEST_F(Factory, everyTypeWithAClass)
{
    // Each row is checked in both directions: the type makes an element, that element's own name
    // leads back to the type, and the same name makes a second element of that type. A new type
    // that create() handles needs a row here to be covered.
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
    };
    for (const auto& r : rows) {
        const char* name = ScoreElement::name(r.type);
        // The new elements are not added to the score, so the unique_ptr deletes each one at the
        // end of its pass.
        std::unique_ptr<Element> e(Element::create(r.type, score.get()));
        // An assertion rather than an expectation, because the lines after it dereference e.
        ASSERT_NE(e, nullptr) << name;
        EXPECT_EQ(e->type(), r.type) << name;
        EXPECT_TRUE(r.isClass(e.get())) << name;
        EXPECT_EQ(e->score(), score.get()) << name;
        // The name is kept in a local variable because the QStringRef below only points into it. A
        // temporary string would be gone before name2Element had read it.
        const QString xmlName(e->name());
        EXPECT_EQ(ScoreElement::name2type(xmlName), r.type) << name;
        std::unique_ptr<Element> byName(Element::name2Element(QStringRef(&xmlName), score.get()));
        ASSERT_NE(byName, nullptr) << name;
        EXPECT_EQ(byName->type(), r.type) << name;
    }

    // symbols are movable; fingerings carry the flag their layout gives meaning to
    std::unique_ptr<Element> sym(Element::create(ElementType::SYMBOL, score.get()));
    EXPECT_TRUE(sym->isMovable());
    std::unique_ptr<Element> icon(Element::create(ElementType::ICON, score.get()));
    // A new icon has no kind yet, which is -1 and not 0, and unlike the symbol above it starts
    // with no flag set at all.
    EXPECT_EQ(static_cast<Icon*>(icon.get())->iconType(), -1);
    EXPECT_EQ(int(icon->flags()), 0);
    std::unique_ptr<Element> head(Element::create(ElementType::NOTE_HEAD, score.get()));
    EXPECT_TRUE(head->isMovable());
    std::unique_ptr<Element> fingering(Element::create(ElementType::FINGERING, score.get()));
    // Only this one bit is tested, so a fingering may carry other flags as well.
    EXPECT_TRUE(int(fingering->flags()) & 0x10);
}

TEST_F(Factory, ownersCreateTheRest)
{
    // For these types create() returns null instead of an element, so a caller that passes a type
    // it did not choose itself has to check the result.
    for (ElementType t : { ElementType::INVALID, ElementType::BRACKET_ITEM, ElementType::PART, ElementType::STAFF,
                           ElementType::SCORE, ElementType::SLUR_SEGMENT, ElementType::TIE_SEGMENT,
                           ElementType::GLISSANDO_SEGMENT, ElementType::STAFF_LINES,
                           ElementType::STEM_SLASH, ElementType::LEDGER_LINE, ElementType::BEAM, ElementType::HOOK,
                           ElementType::TUPLET, ElementType::SELECTION, ElementType::PAGE, ElementType::SEGMENT,
                           ElementType::SYSTEM, ElementType::ELEMENT, ElementType::MEASURE_LIST }) {
        EXPECT_EQ(Element::create(t, score.get()), nullptr) << ScoreElement::name(t);
    }
    // By name the outcome is the same null, whether the name is that of the invalid type, is
    // unknown or is empty.
    for (const QString& name : { QString("invalid"), QString("NoSuchThing"), QString("") }) {
        EXPECT_EQ(Element::name2Element(QStringRef(&name), score.get()), nullptr) << name.toStdString();
    }
}

TEST_F(Factory, readTypeStopsOnTheElementsStartTag)
{
    // The two values that belong to the drag, offset and duration, stand before the element
    // itself. The reader is still in front of the Element tag here, and readType() finds that tag
    // on its own.
    XmlReader e(QString("<Element><dragOffset x=\"1.5\" y=\"-2\"/><duration>1/4</duration>"
                        "<Symbol><name>accidentalSharp</name></Symbol></Element>"), "test");
    QPointF dragOffset;
    Fraction duration;
    // One call gives three results: the type as return value, and the offset and duration through
    // the pointers.
    EXPECT_EQ(Element::readType(e, &dragOffset, &duration), ElementType::SYMBOL);
    EXPECT_EQ(dragOffset, QPointF(1.5, -2));
    EXPECT_EQ(duration, Fraction(1, 4));
    // The scan must not consume the tag it has recognised. The reader has to stand on the start of
    // Symbol, because read() below begins with its children.
    EXPECT_TRUE(e.isStartElement());
    EXPECT_EQ(e.name(), "Symbol");

    // the element reads itself from there
    std::unique_ptr<Element> sym(Element::create(ElementType::SYMBOL, score.get()));
    // Creating by the type found and then reading from the same reader is the full path for
    // dropped or pasted data.
    sym->read(e);
    EXPECT_EQ(static_cast<Symbol*>(sym.get())->sym(), SymId::accidentalSharp);
}

TEST_F(Factory, readTypeSkipsWhatIsNoElement)
{
    // other tags are skipped with their content; an "Element" whose child
    // names no type is given up, and the scan goes on with the next one
    XmlReader e(QString("<Doc><Other><Element><Symbol/></Element></Other>"
                        "<Element><Bogus><Clef/></Bogus><Symbol/></Element>"
                        "<Element><Clef/></Element></Doc>"), "test");
    // Moves the reader onto Doc, so the scan looks at Doc's children.
    e.readNextStartElement();
    QPointF dragOffset;
    Fraction duration;
    // Other is skipped whole, and the first Element is given up at Bogus, so the Symbol behind
    // Bogus is not looked at either. SYMBOL as result would mean that one of these two had been
    // entered too far. The Clef of the last Element is the one found.
    EXPECT_EQ(Element::readType(e, &dragOffset, &duration), ElementType::CLEF);
    EXPECT_TRUE(e.isStartElement());
    EXPECT_EQ(e.name(), "Clef");

    // Neither Element names a type: the first is empty, the second holds only a duration. The scan
    // runs to the end and reports INVALID.
    XmlReader empty(QString("<Doc><Element/><Element><duration>1/2</duration></Element></Doc>"), "test");
    empty.readNextStartElement();
    EXPECT_EQ(Element::readType(empty, &dragOffset, &duration), ElementType::INVALID);
    // The duration is stored as soon as it is read, so 1/2 arrives even though no type was found.
    // Whether the scan succeeded can be told only from the returned type.
    EXPECT_EQ(duration, Fraction(1, 2));
}

}  // namespace
