/*
 * Pins down how elements name their types, follow the style, read and write their properties and
 * change them with undo. Many tests use a TestElement built with true as third argument, which
 * gives the properties in its style table their style values and the flag STYLED. That flag
 * decides whether a style change reaches a property and whether it is written. Undoable changes
 * are made between begin() and end(), recorded() counts the commands so far, and undo is run after
 * end(). Lengths are held in raster units, so many expected values are a style number times
 * spatium().
 */
#include <gtest/gtest.h>

#include <QBuffer>

#include "core/cantoviacore.h"
#include "model/linkedelements.h"
#include "model/score.h"
#include "model/staff.h"
#include "libcanzo/testelement.h"
#include "text/textstyle.h"
#include "file/xmlreader.h"
#include "file/xmlwriter.h"

namespace tst_scoreelement {

using namespace Cv;
using namespace CvTest;

// ---------------------------------------------------------------------------
// element types
// ---------------------------------------------------------------------------

TEST(ElementTypeTest, everyTypeHasItsXmlAndUserName)
{
    // The number is the value of the enum, the first text is the name used for lookup, and the
    // second is the one shown to users. The two can differ widely, as in Hook and Flag or Harmony
    // and Chord Symbol, so a new type needs both.
    const struct { int type; const char* name; const char* user; } rows[] = {
        { 0, "invalid", "Invalid" }, { 1, "BracketItem", "Bracket" }, { 2, "Part", "Part" },
        { 3, "Staff", "Staff" }, { 4, "Score", "Score" }, { 5, "Symbol", "Symbol" }, { 6, "Text", "Text" },
        { 7, "MeasureNumber", "Measure Number" }, { 8, "MMRestRange", "Multimeasure Rest Range" },
        { 9, "InstrumentName", "Instrument Name" }, { 10, "SlurSegment", "Slur Segment" },
        { 11, "TieSegment", "Tie Segment" }, { 12, "BarLine", "Barline" }, { 13, "StaffLines", "Staff Lines" },
        { 14, "SystemDivider", "System Divider" }, { 15, "StemSlash", "Stem Slash" },
        { 16, "Arpeggio", "Arpeggio" }, { 17, "Accidental", "Accidental" }, { 18, "LedgerLine", "Ledger Line" },
        { 19, "Stem", "Stem" }, { 20, "Note", "Note" }, { 21, "Clef", "Clef" }, { 22, "KeySig", "Key Signature" },
        { 23, "Ambitus", "Ambitus" }, { 24, "TimeSig", "Time Signature" }, { 25, "Rest", "Rest" },
        { 26, "Breath", "Breath" }, { 27, "RepeatMeasure", "Repeat Measure" }, { 28, "Tie", "Tie" },
        { 29, "Articulation", "Articulation" }, { 30, "Fermata", "Fermata" }, { 31, "ChordLine", "Chord Line" },
        { 32, "Dynamic", "Dynamic" }, { 33, "Beam", "Beam" }, { 34, "Hook", "Flag" }, { 35, "Lyrics", "Lyrics" },
        { 36, "FiguredBass", "Figured Bass" }, { 37, "Marker", "Marker" }, { 38, "Jump", "Jump" },
        { 39, "Fingering", "Fingering" }, { 40, "Tuplet", "Tuplet" }, { 41, "Tempo", "Tempo" },
        { 42, "StaffText", "Staff Text" }, { 43, "SystemText", "System Text" },
        { 44, "RehearsalMark", "Rehearsal Mark" }, { 45, "InstrumentChange", "Instrument Change" },
        { 46, "StaffTypeChange", "Staff Type Change" }, { 47, "Harmony", "Chord Symbol" },
        { 48, "FretDiagram", "Fretboard Diagram" }, { 49, "Bend", "Bend" }, { 50, "TremoloBar", "Tremolo Bar" },
        { 51, "Volta", "Volta" }, { 52, "HairpinSegment", "Hairpin Segment" },
        { 53, "OttavaSegment", "Ottava Segment" }, { 54, "TrillSegment", "Trill Segment" },
        { 55, "LetRingSegment", "Let Ring Segment" }, { 56, "VibratoSegment", "Vibrato Segment" },
        { 57, "PalmMuteSegment", "Palm Mute Segment" }, { 58, "TextLineSegment", "Text Line Segment" },
        { 59, "VoltaSegment", "Volta Segment" }, { 60, "PedalSegment", "Pedal Segment" },
        { 61, "LyricsLineSegment", "Melisma Line Segment" }, { 62, "GlissandoSegment", "Glissando Segment" },
        { 63, "LayoutBreak", "Layout Break" }, { 64, "Spacer", "Spacer" }, { 65, "StaffState", "Staff State" },
        { 66, "NoteHead", "Notehead" }, { 67, "NoteDot", "Note Dot" }, { 68, "Tremolo", "Tremolo" },
        { 69, "Image", "Image" }, { 70, "Measure", "Measure" }, { 71, "Selection", "Selection" },
        { 72, "Lasso", "Lasso" }, { 73, "ShadowNote", "Shadow Note" },
        { 74, "TabDurationSymbol", "Tab Duration Symbol" }, { 75, "FSymbol", "Font Symbol" },
        { 76, "Page", "Page" }, { 77, "HairPin", "Hairpin" }, { 78, "Ottava", "Ottava" }, { 79, "Pedal", "Pedal" },
        { 80, "Trill", "Trill" }, { 81, "LetRing", "Let Ring" }, { 82, "Vibrato", "Vibrato" },
        { 83, "PalmMute", "Palm Mute" }, { 84, "TextLine", "Text Line" }, { 85, "TextLineBase", "Text Line Base" },
        { 86, "NoteLine", "Note Line" }, { 87, "LyricsLine", "Melisma Line" }, { 88, "Glissando", "Glissando" },
        { 89, "Bracket", "Bracket" }, { 90, "Segment", "Segment" }, { 91, "System", "System" },
        { 92, "Compound", "Compound" }, { 93, "Chord", "Chord" }, { 94, "Slur", "Slur" },
        { 95, "Element", "Element" }, { 96, "ElementList", "Element List" }, { 97, "StaffList", "Staff List" },
        { 98, "MeasureList", "Measure List" }, { 99, "HBox", "Horizontal Frame" }, { 100, "VBox", "Vertical Frame" },
        { 101, "TBox", "Text Frame" }, { 102, "FBox", "Fretboard Diagram Frame" }, { 103, "Icon", "Icon" },
        { 104, "Ossia", "Ossia" }, { 105, "BagpipeEmbellishment", "Bagpipe Embellishment" },
        { 106, "Sticking", "Sticking" },
    };
    // The rows run from 0 to 106, which makes 107 types. A type added to the enum without a row
    // stops the test here, before the loop.
    ASSERT_EQ(int(sizeof(rows) / sizeof(*rows)), int(ElementType::MAXTYPE));
    for (const auto& r : rows) {
        const ElementType t = ElementType(r.type);
        EXPECT_STREQ(ScoreElement::name(t), r.name) << r.type;
        EXPECT_EQ(ScoreElement::userName(t), QString(r.user)) << r.type;
        // INVALID is also the answer for unknown names, so finding it for row 0 would prove
        // nothing about the lookup.
        if (r.type != 0) {
            EXPECT_EQ(ScoreElement::name2type(QString(r.name)), t) << r.name;
        }
    }
}

// The lookup wants the whole name in its exact case: "sticking" and "Stick" both fail although
// "Sticking" exists. An empty name also gives INVALID. Sticking is the last type, so finding it
// shows that the search reaches the end of the names.
TEST(ElementTypeTest, unknownNamesGiveInvalid)
{
    EXPECT_EQ(ScoreElement::name2type(QString("invalid")), ElementType::INVALID);
    EXPECT_EQ(ScoreElement::name2type(QString("Sticking")), ElementType::STICKING);
    EXPECT_EQ(int(ScoreElement::name2type(QString("Sticking"))), 106);
    EXPECT_EQ(ScoreElement::name2type(QString("sticking")), ElementType::INVALID);
    EXPECT_EQ(ScoreElement::name2type(QString("Stick")), ElementType::INVALID);
    EXPECT_EQ(ScoreElement::name2type(QString("")), ElementType::INVALID);
}

class TypePredicateTest : public ElementTestBase {};

TEST_F(TypePredicateTest, groupsOfTypes)
{
    using T = ElementType;
    // Each flag is the answer expected from one predicate, in the order in which the loop below
    // asks them.
    struct Case { T type; bool chordRest, textBase, textLineBase, sline, spanner, tlbSegment, slineSegment, spannerSegment; };
    // The line groups are nested: a volta is a text line base, an sline and a spanner, a trill
    // only the last two, and a slur or lyrics line only a spanner. Their segments nest in the same
    // way, from the hairpin segment down to the tie segment. The type TEXT_LINE_BASE itself
    // belongs to none of these groups.
    const Case cases[] = {
        { T::CHORD,               true,  false, false, false, false, false, false, false },
        { T::REPEAT_MEASURE,      true,  false, false, false, false, false, false, false },
        { T::NOTE,                false, false, false, false, false, false, false, false },
        { T::STICKING,            false, true,  false, false, false, false, false, false },
        { T::MMREST_RANGE,        false, true,  false, false, false, false, false, false },
        { T::TEXT_LINE_BASE,      false, false, false, false, false, false, false, false },
        { T::VOLTA,               false, false, true,  true,  true,  false, false, false },
        { T::TRILL,               false, false, false, true,  true,  false, false, false },
        { T::GLISSANDO,           false, false, false, true,  true,  false, false, false },
        { T::SLUR,                false, false, false, false, true,  false, false, false },
        { T::LYRICS_LINE,         false, false, false, false, true,  false, false, false },
        { T::HAIRPIN_SEGMENT,     false, false, false, false, false, true,  true,  true  },
        { T::GLISSANDO_SEGMENT,   false, false, false, false, false, false, true,  true  },
        { T::LYRICS_LINE_SEGMENT, false, false, false, false, false, false, false, true  },
        { T::TIE_SEGMENT,         false, false, false, false, false, false, false, true  },
    };
    for (const Case& c : cases) {
        TestElement e(score.get(), c.type);
        // Adds the type's name to a failure message, since the same checks run for each row.
        SCOPED_TRACE(ScoreElement::name(c.type));
        EXPECT_EQ(e.isChordRest(), c.chordRest);
        EXPECT_EQ(e.isTextBase(), c.textBase);
        EXPECT_EQ(e.isTextLineBase(), c.textLineBase);
        EXPECT_EQ(e.isSLine(), c.sline);
        EXPECT_EQ(e.isSpanner(), c.spanner);
        EXPECT_EQ(e.isTextLineBaseSegment(), c.tlbSegment);
        EXPECT_EQ(e.isSLineSegment(), c.slineSegment);
        EXPECT_EQ(e.isSpannerSegment(), c.spannerSegment);
    }
}

// ---------------------------------------------------------------------------
// styled properties
// ---------------------------------------------------------------------------

class StyledPropertyTest : public ElementTestBase {};

TEST_F(StyledPropertyTest, stylingSetsStyleValuesInRasterUnits)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    for (const StyledProperty& p : TestElement::testStyle()) {
        EXPECT_EQ(e.propertyFlags(p.pid), PropertyFlags::STYLED) << propertyName(p.pid);
    }
    // The style gives 0.12 staff spaces; the element holds the product with the spatium, ready for
    // drawing.
    EXPECT_DOUBLE_EQ(e.getProperty(Pid::LINE_WIDTH).toDouble(), 0.12 * spatium());
    EXPECT_EQ(e.getProperty(Pid::BEGIN_TEXT_OFFSET).toPointF(), QPointF(0.0, -1.0 * spatium()));
    EXPECT_EQ(e.offset(), QPointF(0.0, 2.5 * spatium()));
    EXPECT_EQ(e.getProperty(Pid::FONT_STYLE), QVariant(2));
    EXPECT_EQ(e.placement(), Placement::BELOW);
    // This one keeps its unit: a Spatium value stays in staff spaces, so nothing is multiplied.
    EXPECT_DOUBLE_EQ(e.minDistance().val(), 0.5);

    // not listed: no style
    EXPECT_EQ(e.propertyFlags(Pid::COLOR), PropertyFlags::NOSTYLE);
    EXPECT_EQ(e.getPropertyStyle(Pid::COLOR), Sid::NOSTYLE);
    // Colour is not in the element's style table, so there is no place to keep a flag and the call
    // has no effect.
    e.setPropertyFlags(Pid::COLOR, PropertyFlags::UNSTYLED);
    EXPECT_EQ(e.propertyFlags(Pid::COLOR), PropertyFlags::NOSTYLE);
    // The index is the position in the style table, counted from 0; -1 stands for a property that
    // is not listed.
    EXPECT_EQ(e.getPropertyFlagsIdx(Pid::LINE_WIDTH), 3);
    EXPECT_EQ(e.getPropertyFlagsIdx(Pid::COLOR), -1);
}

TEST_F(StyledPropertyTest, offsetInMillimetresWhenNotScaledWithTheSpatium)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    e.setSizeIsSpatiumDependent(false);
    // The style number 2.5 is now taken as millimetres and multiplied by DPMM, because the element
    // does not grow with the spatium.
    EXPECT_EQ(e.styleValue(Pid::OFFSET, Sid::dynamicsPosBelow).toPointF(), QPointF(0.0, 2.5 * DPMM));
    // An element on a staff goes back to staff spaces, even though its size still does not depend
    // on the spatium.
    e.setFlag(ElementFlag::ON_STAFF, true);
    EXPECT_EQ(e.styleValue(Pid::OFFSET, Sid::dynamicsPosBelow).toPointF(), QPointF(0.0, 2.5 * spatium()));
}

TEST_F(StyledPropertyTest, stylePointsScaleWithASmallStaffUnlessSystemWide)
{
    Staff* staff = new Staff(score.get());
    score->staves().append(staff);
    StaffType small;
    small.setSmall(true);
    // The small type is set from tick 0, where the element without a parent is looked up.
    staff->setStaffType(Fraction(0, 1), small);
    const double mag = score->styleD(Sid::smallStaffMag);

    TestElement e(score.get(), ElementType::DYNAMIC);
    // Track 1 is the second voice of staff 0, so the element belongs to the small staff and its
    // spatium shrinks by mag.
    e.setTrack(1);
    EXPECT_EQ(e.styleValue(Pid::BEGIN_TEXT_OFFSET, Sid::pedalPosAbove).toPointF(), QPointF(0.0, -spatium() * mag));
    EXPECT_DOUBLE_EQ(e.spatium(), spatium() * mag);
    // lengths come from the style's precomputed value, without the staff
    EXPECT_DOUBLE_EQ(e.styleValue(Pid::LINE_WIDTH, Sid::hairpinLineWidth).toDouble(), 0.12 * spatium());

    // A system-wide element belongs to no single staff, so the small staff no longer counts,
    // neither for the style point nor for the element's own spatium.
    e.setSystemFlag(true);
    EXPECT_EQ(e.styleValue(Pid::BEGIN_TEXT_OFFSET, Sid::pedalPosAbove).toPointF(), QPointF(0.0, -spatium()));
    EXPECT_DOUBLE_EQ(e.spatium(), spatium());
}

TEST_F(StyledPropertyTest, styleChangeReachesOnlyStyledProperties)
{
    TestElement a(score.get(), ElementType::DYNAMIC, true);
    TestElement b(score.get(), ElementType::DYNAMIC, true);
    b.setProperty(Pid::LINE_WIDTH, 10.0);
    // This flag marks the width as the element's own, which is what keeps styleChanged from
    // replacing it.
    b.setPropertyFlags(Pid::LINE_WIDTH, PropertyFlags::UNSTYLED);

    score->style().set(Sid::hairpinLineWidth, QVariant::fromValue(Spatium(0.5)));
    // Setting a style value does not touch the elements; they fetch it when styleChanged is
    // called.
    a.styleChanged();
    b.styleChanged();
    EXPECT_DOUBLE_EQ(a.getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * spatium());
    EXPECT_DOUBLE_EQ(b.getProperty(Pid::LINE_WIDTH).toDouble(), 10.0);

    b.resetProperty(Pid::LINE_WIDTH);
    // The reset takes the style as it is now, 0.5, and not the 0.12 the element was built with.
    // The property also follows the style again.
    EXPECT_DOUBLE_EQ(b.getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * spatium());
    EXPECT_EQ(b.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::STYLED);

    // no default: nothing changes
    b.setProperty(Pid::PITCH, 70);
    // Pitch has no default to return to, so the reset must leave 70 alone and not clear it.
    b.resetProperty(Pid::PITCH);
    EXPECT_EQ(b.getProperty(Pid::PITCH), QVariant(70));
}

TEST_F(StyledPropertyTest, readingMakesAStyledPropertyUnstyledAndScalesIt)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    XmlReader r(QByteArray("<Dynamic><lineWidth>0.5</lineWidth><beginTextOffset x=\"1\" y=\"2\"/>"
                           "<offset x=\"0\" y=\"-3\"/><color r=\"255\" g=\"0\" b=\"0\" a=\"255\"/></Dynamic>"));
    // Steps onto the Dynamic tag itself; the loop below then goes through its children.
    ASSERT_TRUE(r.readNextStartElement());
    while (r.readNextStartElement()) {
        const QStringRef tag = r.name();
        // The style table is tried first, then colour, which is not in it. A tag that neither
        // takes must be skipped whole, or the loop would go on inside it.
        if (!e.readStyledProperty(r, tag) && !e.readProperty(tag, r, Pid::COLOR)) {
            r.skipCurrentElement();
        }
    }
    // The document gives lengths in staff spaces, so 0.5 is multiplied by the spatium, just like a
    // style value.
    EXPECT_DOUBLE_EQ(e.getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * spatium());
    EXPECT_EQ(e.getProperty(Pid::BEGIN_TEXT_OFFSET).toPointF(), QPointF(spatium(), 2 * spatium()));
    EXPECT_EQ(e.offset(), QPointF(0, -3 * spatium()));
    EXPECT_EQ(e.color(), QColor(Qt::red));
    for (Pid p : { Pid::LINE_WIDTH, Pid::BEGIN_TEXT_OFFSET, Pid::OFFSET }) {
        EXPECT_EQ(e.propertyFlags(p), PropertyFlags::UNSTYLED) << propertyName(p);
    }
    // The document has no font style, so this property still follows the style. Only values that
    // were read become the element's own.
    EXPECT_EQ(e.propertyFlags(Pid::FONT_STYLE), PropertyFlags::STYLED);

    // a later style change leaves the values read alone
    score->style().set(Sid::hairpinLineWidth, QVariant::fromValue(Spatium(1.0)));
    e.styleChanged();
    EXPECT_DOUBLE_EQ(e.getProperty(Pid::LINE_WIDTH).toDouble(), 0.5 * spatium());
}

TEST_F(StyledPropertyTest, textStyleDefaults)
{
    TestElement e(score.get(), ElementType::STAFF_TEXT);
    // The text style's offset of -1 staff space comes back in raster units, while the font face is
    // handed on unchanged.
    EXPECT_EQ(e.propertyDefault(Pid::OFFSET, Tid::STAFF).toPointF(), QPointF(0.0, -1.0 * spatium()));
    EXPECT_EQ(e.propertyDefault(Pid::FONT_FACE, Tid::STAFF), score->styleV(Sid::staffTextFontFace));
    // An invalid variant tells the caller that the text style has nothing to say about the
    // property.
    EXPECT_FALSE(e.propertyDefault(Pid::PITCH, Tid::STAFF).isValid());
}

// ---------------------------------------------------------------------------
// writing
// ---------------------------------------------------------------------------

class WritePropertyTest : public ElementTestBase
{
protected:
    // Writes the given properties into memory and returns the text, in the order asked for. An
    // empty string means that none of them was worth writing.
    QString written(const TestElement& e, std::initializer_list<Pid> pids)
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        XmlWriter xml(score.get(), &buffer);
        for (Pid p : pids) {
            e.writeProperty(xml, p);
        }
        // Without the flush, text could still wait in the writer and be missing from the buffer.
        xml.flush();
        return QString::fromUtf8(buffer.data());
    }
};

TEST_F(WritePropertyTest, lengthsWithinRoundingOfTheDefaultAreNotWritten)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    EXPECT_EQ(written(e, { Pid::LINE_WIDTH, Pid::OFFSET, Pid::FONT_STYLE }), "");   // styled

    const double d = 0.12 * spatium();
    // A styled property is left out whatever its value. Only as UNSTYLED is it compared with the
    // default, which the next lines test.
    e.setPropertyFlags(Pid::LINE_WIDTH, PropertyFlags::UNSTYLED);
    // A difference of 0.00009 raster units counts as rounding, so the width is still taken for the
    // default.
    e.setProperty(Pid::LINE_WIDTH, d + 0.00009);
    EXPECT_EQ(written(e, { Pid::LINE_WIDTH }), "");
    e.setProperty(Pid::LINE_WIDTH, 0.25 * spatium());
    // The raster value is divided by the spatium again on the way out, which gives back 0.25.
    EXPECT_EQ(written(e, { Pid::LINE_WIDTH }), "<lineWidth>0.25</lineWidth>\n");

    e.setPropertyFlags(Pid::BEGIN_TEXT_OFFSET, PropertyFlags::UNSTYLED);
    e.setProperty(Pid::BEGIN_TEXT_OFFSET, QPointF(0.00005, -spatium()));
    EXPECT_EQ(written(e, { Pid::BEGIN_TEXT_OFFSET }), "");
    // One coordinate that differs is enough to write the whole point: x is now half a staff space,
    // and y is written too although it equals the default.
    e.setProperty(Pid::BEGIN_TEXT_OFFSET, QPointF(spatium() / 2, -spatium()));
    EXPECT_EQ(written(e, { Pid::BEGIN_TEXT_OFFSET }), "<beginTextOffset x=\"0.5\" y=\"-1\"/>\n");

    e.setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    e.setSizeIsSpatiumDependent(false);
    // With the size independent of the spatium the offset is written in millimetres, so (DPMM, 2 *
    // DPMM) becomes 1 and 2.
    e.setOffset(QPointF(DPMM, 2 * DPMM));
    EXPECT_EQ(written(e, { Pid::OFFSET }), "<offset x=\"1\" y=\"2\"/>\n");
}

TEST_F(WritePropertyTest, fontStyleWritesOnlyTheDifferingBits)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);   // style: italic (2)
    e.setPropertyFlags(Pid::FONT_STYLE, PropertyFlags::UNSTYLED);
    // Bold is bit 1, italic 2 and underline 4, and each value is compared with the style's 2. So 3
    // differs in bold only, while 5 (bold and underline) differs in all three bits and also has to
    // write that italic is off.
    const struct { int value; const char* xml; } cases[] = {
        { 2, "" },
        { 0, "<italic>0</italic>\n" },
        { 3, "<bold>1</bold>\n" },
        { 5, "<bold>1</bold>\n<italic>0</italic>\n<underline>1</underline>\n" },
    };
    for (const auto& c : cases) {
        e.setProperty(Pid::FONT_STYLE, c.value);
        EXPECT_EQ(written(e, { Pid::FONT_STYLE }), c.xml) << c.value;
    }
}

TEST_F(WritePropertyTest, otherPropertiesAreWrittenWhenNotDefault)
{
    TestElement e(score.get(), ElementType::DYNAMIC);
    EXPECT_EQ(written(e, { Pid::COLOR, Pid::VISIBLE, Pid::Z, Pid::AUTOPLACE }), "");
    e.setColor(QColor(Qt::red));
    e.setVisible(false);
    e.setZ(3);
    // A colour is written with its four channels, a switch as 0 or 1, and the tags follow the
    // order of the request.
    EXPECT_EQ(written(e, { Pid::COLOR, Pid::VISIBLE, Pid::Z }),
              "<color r=\"255\" g=\"0\" b=\"0\" a=\"255\"/>\n<visible>0</visible>\n<z>3</z>\n");
    e.setPlacement(Placement::ABOVE);
    EXPECT_EQ(written(e, { Pid::PLACEMENT }), "<placement>above</placement>\n");
    // properties without a name are never written
    EXPECT_EQ(written(e, { Pid::TRACK }), "");
    // nor those without a value
    EXPECT_EQ(written(e, { Pid::HAIRPIN_HEIGHT }), "");
    // a property without a default is always written
    EXPECT_EQ(written(e, { Pid::PITCH }), "<pitch>60</pitch>\n");
}

// ---------------------------------------------------------------------------
// undoable changes
// ---------------------------------------------------------------------------

class UndoChangePropertyTest : public ElementTestBase {};

TEST_F(UndoChangePropertyTest, sameValueAndFlagsRecordNothing)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    begin();
    // The value and the flag are both as they were, so no command may be recorded.
    e.undoChangeProperty(Pid::LINE_WIDTH, 0.12 * spatium(), PropertyFlags::STYLED);
    e.undoChangeProperty(Pid::COLOR, e.color());
    EXPECT_EQ(recorded(), 0);

    // equal values compare by value
    e.setProperty(Pid::TIMESIG, QVariant::fromValue(Fraction(1, 2)));
    // 2/4 equals 1/2 as a fraction, although numerator and denominator differ, so this is no
    // change.
    e.undoChangeProperty(Pid::TIMESIG, QVariant::fromValue(Fraction(2, 4)));
    EXPECT_EQ(recorded(), 0);

    // flags alone make a change
    e.undoChangeProperty(Pid::LINE_WIDTH, 0.12 * spatium(), PropertyFlags::UNSTYLED);
    EXPECT_EQ(recorded(), 1);
    EXPECT_EQ(e.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::UNSTYLED);
    // The step is closed before undo, which works on finished steps.
    end();
    score->undoStack()->undo();
    EXPECT_EQ(e.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::STYLED);
}

TEST_F(UndoChangePropertyTest, changeIsUndoneAndRedone)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    begin();
    e.undoChangeProperty(Pid::LINE_WIDTH, 40.0, PropertyFlags::UNSTYLED);
    e.undoChangeProperty(Pid::COLOR, QColor(Qt::blue));
    end();
    // Both changes were made within one begin() and end(), so they form one step, and a single
    // undo takes back both.
    ASSERT_EQ(score->undoStack()->count(), 1);
    EXPECT_EQ(e.color(), QColor(Qt::blue));

    score->undoStack()->undo();
    EXPECT_DOUBLE_EQ(e.getProperty(Pid::LINE_WIDTH).toDouble(), 0.12 * spatium());
    EXPECT_EQ(e.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::STYLED);
    EXPECT_EQ(e.color(), Canzo::defaultColor);

    score->undoStack()->redo();
    EXPECT_DOUBLE_EQ(e.getProperty(Pid::LINE_WIDTH).toDouble(), 40.0);
    // Redo must bring back the flag along with the value; otherwise the next style change would
    // overwrite the 40.
    EXPECT_EQ(e.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::UNSTYLED);
    EXPECT_EQ(e.color(), QColor(Qt::blue));
}

TEST_F(UndoChangePropertyTest, outsideACommandTheChangeIsMadeButNotRecorded)
{
    TestElement e(score.get(), ElementType::DYNAMIC);
    // There is no begin() here, so no step is open to record into; the colour is simply set.
    e.undoChangeProperty(Pid::COLOR, QColor(Qt::green));
    EXPECT_EQ(e.color(), QColor(Qt::green));
    EXPECT_EQ(score->undoStack()->count(), 0);
    EXPECT_FALSE(score->undoStack()->canUndo());
}

TEST_F(UndoChangePropertyTest, linkedPropertyChangesEveryDifferingCopyInItsOwnScore)
{
    // Declared before b and c, so that it is destroyed after the elements that belong to it.
    Score part(score.get());
    TestElement a(score.get(), ElementType::NOTE);
    TestElement b(&part, ElementType::NOTE);
    TestElement c(&part, ElementType::NOTE);
    // Both copies join the group of a, so a change to a linked property of one can reach the other
    // two.
    b.linkTo(&a);
    c.linkTo(&a);
    // setProperty works on one copy only, which makes it possible to start with three different
    // pitches.
    a.setProperty(Pid::PITCH, 60);
    b.setProperty(Pid::PITCH, 62);
    c.setProperty(Pid::PITCH, 61);

    begin();
    // The check looks at the element the call was made on. Since b already has 62, the call ends
    // there, even though a and c differ.
    b.undoChangeProperty(Pid::PITCH, 62);   // b has it already: nothing at all
    EXPECT_EQ(recorded(), 0);
    EXPECT_EQ(a.getProperty(Pid::PITCH), QVariant(60));

    a.undoChangeProperty(Pid::PITCH, 62);   // a and c differ, b has it already
    ASSERT_EQ(recorded(), 2);
    const QList<UndoCommand*> cmds = score->undoStack()->current()->commands();
    // The commands hold the element called on and then the other differing copy; b needs none.
    EXPECT_EQ(static_cast<ChangeProperty*>(cmds[0])->element(), &a);
    EXPECT_EQ(static_cast<ChangeProperty*>(cmds[1])->element(), &c);
    for (TestElement* e : { &a, &b, &c }) {
        EXPECT_EQ(e->getProperty(Pid::PITCH), QVariant(62));
    }

    // a property without the link flag changes this copy only
    a.undoChangeProperty(Pid::COLOR, QColor(Qt::red));
    EXPECT_EQ(recorded(), 3);
    EXPECT_EQ(b.color(), Canzo::defaultColor);
    end();

    score->undoStack()->undo();
    // Each command keeps the old value of its own element, so a returns to 60 and c to 61 and not
    // to a common pitch.
    EXPECT_EQ(a.getProperty(Pid::PITCH), QVariant(60));
    EXPECT_EQ(b.getProperty(Pid::PITCH), QVariant(62));
    EXPECT_EQ(c.getProperty(Pid::PITCH), QVariant(61));
    EXPECT_EQ(a.color(), Canzo::defaultColor);
}

TEST_F(UndoChangePropertyTest, anEditedElementStopsBeingGenerated)
{
    TestElement e(score.get(), ElementType::DYNAMIC);
    e.setGenerated(true);
    begin();
    e.undoChangeProperty(Pid::VISIBLE, false);
    EXPECT_FALSE(e.generated());
    // One command for the visibility and one for the generated flag, so that undo restores both.
    EXPECT_EQ(recorded(), 2);
    end();
    score->undoStack()->undo();
    EXPECT_TRUE(e.generated());
    EXPECT_TRUE(e.visible());

    begin();
    e.undoChangeProperty(Pid::GENERATED, true);   // unchanged: nothing
    // Here the flag itself is the property being changed, so no second command is added to clear
    // it.
    e.undoChangeProperty(Pid::GENERATED, false);
    EXPECT_EQ(recorded(), 1);
    end();
}

// Takes the place of the global core and counts how often the inspector is asked to update.
class RecordingCore : public CantoviaCore
{
public:
    void updateInspector() override { ++updates; }
    int updates = 0;
};

TEST_F(UndoChangePropertyTest, placementChangeResetsAStyledOffsetInTheSameStep)
{
    RecordingCore core;
    // The old core is kept, as the global must not point to the local one after the test.
    CantoviaCore* old = cvCore;
    cvCore = &core;

    TestElement e(score.get(), ElementType::DYNAMIC, true);
    ASSERT_EQ(e.offset(), QPointF(0, 2.5 * spatium()));
    begin();
    e.undoChangeProperty(Pid::PLACEMENT, int(Placement::ABOVE));
    end();
    EXPECT_EQ(e.placement(), Placement::ABOVE);
    // The style has one offset for each placement: 2.5 staff spaces below and -1.5 above. A styled
    // offset has to switch with the placement, or the element would be pushed to the wrong side.
    EXPECT_EQ(e.offset(), QPointF(0, -1.5 * spatium()));   // the style offset above
    EXPECT_EQ(e.propertyFlags(Pid::OFFSET), PropertyFlags::STYLED);
    // The offset moved because of the style and not by hand, so nothing is noted for
    // autoplacement.
    EXPECT_EQ(e.offsetChanged(), 0);
    EXPECT_EQ(core.updates, 1);

    score->undoStack()->undo();
    // Placement and offset were changed in the same step, so one undo brings back the pair that
    // belongs together.
    EXPECT_EQ(e.placement(), Placement::BELOW);
    EXPECT_EQ(e.offset(), QPointF(0, 2.5 * spatium()));

    // an offset of the element's own stays
    e.setOffset(QPointF(3, 4));
    // As UNSTYLED, the offset is the element's own and the change of placement must not replace
    // it.
    e.setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    begin();
    e.undoChangeProperty(Pid::PLACEMENT, int(Placement::ABOVE));
    end();
    EXPECT_EQ(e.offset(), QPointF(3, 4));
    // The inspector is told about the placement even if the offset stays. The undo in between
    // added no call, so the count is two.
    EXPECT_EQ(core.updates, 2);

    cvCore = old;
}

TEST_F(UndoChangePropertyTest, verticalOffsetChangeIsRecordedForAutoplacement)
{
    TestElement e(score.get(), ElementType::DYNAMIC);
    e.setPos(10, 20);
    // Moves from x 0 to x 5 while y stays 0. Only a vertical move matters to autoplacement, so
    // this leaves no mark.
    e.undoChangeProperty(Pid::OFFSET, QPointF(5, 0));
    EXPECT_EQ(e.offsetChanged(), 0);   // horizontal only
    e.undoChangeProperty(Pid::OFFSET, QPointF(5, -3));
    EXPECT_EQ(e.offsetChanged(), -1);   // relative
    // The position (10, 20) plus the offset (5, -3), kept for the layout to work from.
    EXPECT_EQ(e.changedPos(), QPointF(15, 17));
}

TEST_F(UndoChangePropertyTest, switchingAutoplaceOnRecordsPlacementAndOffset)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    e.setAutoplace(false);
    const QPointF styledOffset = e.offset();
    begin();
    // Once autoplace is on, layout may move the element without recording it. The present
    // placement and offset are therefore recorded in this step, as undo could not find them later.
    e.undoChangeProperty(Pid::AUTOPLACE, true);
    // layout moves the element without undo
    e.setPlacement(Placement::ABOVE);
    e.setOffset(QPointF(7, 8));
    end();
    score->undoStack()->undo();
    EXPECT_FALSE(e.autoplace());
    // Undo has to overwrite what the layout set directly, ABOVE and (7, 8), with the state from
    // before the switch.
    EXPECT_EQ(e.placement(), Placement::BELOW);
    EXPECT_EQ(e.offset(), styledOffset);
    // still following the style
    EXPECT_EQ(e.propertyFlags(Pid::OFFSET), PropertyFlags::STYLED);
    EXPECT_EQ(e.propertyFlags(Pid::PLACEMENT), PropertyFlags::STYLED);

    // already on: nothing is recorded besides the change
    TestElement f(score.get(), ElementType::DYNAMIC);
    begin();
    // Autoplace is on from the start, so there is no switch and no need to record placement and
    // offset.
    f.undoChangeProperty(Pid::AUTOPLACE, true);
    EXPECT_EQ(recorded(), 0);
    end();
}

TEST_F(UndoChangePropertyTest, textStyleAppliesItsLengthsInRasterUnits)
{
    TestElement e(score.get(), ElementType::STAFF_TEXT);
    begin();
    // Setting the text style also sets the properties that come with it, such as the offset
    // checked below.
    e.undoChangeProperty(Pid::TEXT_STYLE, QVariant::fromValue(Tid::STAFF));
    end();
    EXPECT_EQ(e.getProperty(Pid::TEXT_STYLE).value<Tid>(), Tid::STAFF);
    // the style holds (0, -1) staff spaces; the element holds raster units
    EXPECT_EQ(e.offset(), QPointF(0, -spatium()));

    TestElement pedal(score.get(), ElementType::PEDAL_SEGMENT);
    pedal.undoChangeProperty(Pid::TEXT_STYLE, QVariant::fromValue(Tid::PEDAL));
    // A pedal segment takes the style's offset as the offset of its beginning text. The same
    // conversion to raster units applies, and it works without an open step.
    EXPECT_EQ(pedal.getProperty(Pid::BEGIN_TEXT_OFFSET).toPointF(), QPointF(0, -spatium()));
}

TEST_F(UndoChangePropertyTest, resetReturnsToStyleAndDefaults)
{
    TestElement e(score.get(), ElementType::DYNAMIC, true);
    e.setAutoplace(false);
    // The distance is changed without marking it as the element's own; the reset must bring it
    // back to 0.5 all the same.
    e.setMinDistance(Spatium(3.0));
    e.setOffset(QPointF(9, 9));
    e.setPropertyFlags(Pid::OFFSET, PropertyFlags::UNSTYLED);
    e.setProperty(Pid::LINE_WIDTH, 99.0);
    e.setPropertyFlags(Pid::LINE_WIDTH, PropertyFlags::UNSTYLED);
    begin();
    // The reset runs inside a step because it records its changes like any other edit; that is
    // what the undo below depends on.
    e.reset();
    end();
    EXPECT_TRUE(e.autoplace());
    EXPECT_DOUBLE_EQ(e.minDistance().val(), 0.5);
    EXPECT_EQ(e.offset(), QPointF(0, 2.5 * spatium()));
    EXPECT_EQ(e.propertyFlags(Pid::OFFSET), PropertyFlags::STYLED);
    EXPECT_DOUBLE_EQ(e.getProperty(Pid::LINE_WIDTH).toDouble(), 0.12 * spatium());
    EXPECT_EQ(e.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::STYLED);

    score->undoStack()->undo();
    EXPECT_FALSE(e.autoplace());
    // Undo gives back the element's own width and its flag, so a later style change would still
    // pass it by.
    EXPECT_DOUBLE_EQ(e.getProperty(Pid::LINE_WIDTH).toDouble(), 99.0);
    EXPECT_EQ(e.propertyFlags(Pid::LINE_WIDTH), PropertyFlags::UNSTYLED);
}

}  // namespace tst_scoreelement
