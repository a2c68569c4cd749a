// The XML form's elements into the document model.

#include <gtest/gtest.h>

#include <memory>

#include "capella.h"
#include "file/xmlreader.h"

using namespace Cv;

namespace tst_capxreader {

// Wraps small pieces of XML into a score, runs them through readCapx and checks the document model
// they leave. readScoreXml takes the content of the score element; readVoice goes further and
// places note objects in the one voice of a one-staff score, from which object fetches them by
// index. The model belongs to the returned Capella, so the pointers taken from it last as long as
// that does. Other tests call the time signature parser directly, or drive the reader by hand to
// catch its error.
std::unique_ptr<Capella> readScoreXml(const QString& body)
{
    auto cap = std::make_unique<Capella>();
    XmlReader e(QString("<?xml version=\"1.0\"?><score>%1</score>").arg(body));
    while (e.readNextStartElement()) {
        if (e.name() == "score") {
            cap->readCapx(e);
            // nothing is read past the root: the end of the document is no error
            break;
        } else {
            e.unknown();
        }
    }
    EXPECT_FALSE(e.hasError()) << qPrintable(e.errorString());
    return cap;
}

// The description is the key that a staff's layout attribute refers to, so it must stay the same
// as the "A" in readVoice.
const QString oneLayout
    = "<layout><staves><staffLayout description=\"A\"/></staves></layout>";

// The objects of the one voice of a one-staff score.
std::unique_ptr<Capella> readVoice(const QString& noteObjects)
{
    return readScoreXml(oneLayout
                        + QString("<systems><system><staves><staff layout=\"A\" defaultTime=\"4/4\"><voices><voice>"
                                  "<noteObjects>%1</noteObjects></voice></voices></staff></staves></system></systems>")
                          .arg(noteObjects));
}

const NoteObj* object(const Capella& cap, size_t i)
{
    // An index past the end gives null, and the result belongs to the Capella.
    const auto& objs = cap.systems.at(0)->staves.at(0)->voices.at(0)->objects;
    return i < objs.size() ? objs[i].get() : nullptr;
}

TEST(CapxReader, LayoutDistances)
{
    auto cap = readScoreXml("<layout><distances><staffLines normal=\"2\"/><systems top=\"7\"/></distances></layout>");
    // The staffLines element is there without a small distance, which then reads as 0. The default
    // of 1.2 holds when the layout does not speak of distances at all, as in the second score.
    EXPECT_DOUBLE_EQ(cap->smallLineDist, 0.0);
    EXPECT_DOUBLE_EQ(cap->normalLineDist, 2.0);
    EXPECT_EQ(cap->topDist, 7);
    cap = readScoreXml("<info/>");
    EXPECT_DOUBLE_EQ(cap->smallLineDist, 1.2);
    EXPECT_DOUBLE_EQ(cap->normalLineDist, 1.76);
    EXPECT_EQ(cap->topDist, 14);
}

TEST(CapxReader, DurationsDisplayAndFullMeasures)
{
    // The first two chords differ in the order of their children: a display ahead of the duration
    // has no effect, while one after it makes the chord invisible.
    auto cap = readVoice("<chord><display invisible=\"true\"/><duration base=\"1/8\" dots=\"1\"/></chord>"
                         "<chord><duration base=\"1/8\"/><display invisible=\"true\"/></chord>"
                         "<rest><duration base=\"3\"/></rest>"
                         "<chord><duration base=\"3\"/></chord>"
                         "<chord><duration base=\"2/1\"><tuplet count=\"3\" tripartite=\"true\"/></duration></chord>");
    const ChordObj* first = static_cast<const ChordObj*>(object(*cap, 0));
    EXPECT_FALSE(first->invisible);
    // An eighth with one dot, 1/8 x 3/2.
    EXPECT_EQ(first->ticks(), Fraction(3, 16));
    EXPECT_TRUE(static_cast<const ChordObj*>(object(*cap, 1))->invisible);
    const RestObj* rest = static_cast<const RestObj*>(object(*cap, 2));
    // A base without a slash is a number of full measures for a rest, which keeps the base of a
    // whole note. The same "3" on a chord, below, gives a plain whole note.
    EXPECT_EQ(rest->fullMeasures, 3);
    EXPECT_EQ(rest->base, 0);
    const ChordObj* whole = static_cast<const ChordObj*>(object(*cap, 3));
    EXPECT_EQ(whole->ticks(), Fraction(1, 1));
    const ChordObj* breve = static_cast<const ChordObj*>(object(*cap, 4));
    // The breve, written 2/1, gets the number 9 that the binary form uses, so ticks works alike
    // for both.
    EXPECT_EQ(breve->base, 9);
    EXPECT_EQ(breve->tupletCount, 3);
    EXPECT_TRUE(breve->tripartite);
    EXPECT_FALSE(breve->prolong);
}

TEST(CapxReader, BarlinesClefsAndKeys)
{
    auto cap = readVoice("<barline type=\"repEndBegin\"/><barline type=\"heavy\"/><barline/><barline type=\"dashed\"/>"
                         "<clefSign clef=\"bass\"/><clefSign clef=\"G2-\"/><clefSign clef=\"alto\"/>"
                         "<keySign fifths=\"-7\"/><keySign fifths=\"7\"/>");
    // A heavy barline and one without a type both come out as 1.
    const int barlines[] = { 64, 1, 1, 16 };
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(static_cast<const CapExplicitBarline*>(object(*cap, size_t(i)))->type, barlines[i]) << i;
    }
    EXPECT_EQ(static_cast<const CapClef*>(object(*cap, 4))->clef(), ClefType::F);
    // The minus after the line means an octave lower. The name "alto" on the next line is not
    // known to the reader and falls back to the treble clef.
    EXPECT_EQ(static_cast<const CapClef*>(object(*cap, 5))->clef(), ClefType::G8_VB);
    EXPECT_EQ(static_cast<const CapClef*>(object(*cap, 6))->clef(), ClefType::G);
    // The number of fifths is taken as written, without the offset of 7 that the binary form adds.
    EXPECT_EQ(static_cast<const CapKey*>(object(*cap, 7))->signature, -7);
    EXPECT_EQ(static_cast<const CapKey*>(object(*cap, 8))->signature, 7);
}

TEST(CapxReader, HeadPitches)
{
    struct Row {
        const char* pitch;
        // The pitch is 12 times the octave plus the step: B3 is 36 + 11 = 47 and F5 is 60 + 5 =
        // 65. A small letter, an octave of two digits and an empty string are not read as pitches
        // and give 0.
        int expected;
    } rows[] = { { "C4", 48 }, { "c4", 0 }, { "C10", 0 }, { "B3", 47 }, { "F5", 65 }, { "", 0 } };
    for (const Row& r : rows) {
        auto cap = readVoice(QString("<chord><heads><head pitch=\"%1\"><alter step=\"-1\"/><tie begin=\"true\"/>"
                                     "</head></heads></chord>")
                             .arg(r.pitch));
        const ChordObj* c = static_cast<const ChordObj*>(object(*cap, 0));
        ASSERT_EQ(c->notes.size(), 1);
        EXPECT_EQ(c->notes.at(0).pitch, r.expected) << r.pitch;
        EXPECT_EQ(c->notes.at(0).alteration, -1);
        // The tie is written on a head but kept on the chord. Like the alteration, it is read even
        // when the pitch is not.
        EXPECT_TRUE(c->tieBegin);
    }
}

TEST(CapxReader, TimeSignatureStrings)
{
    struct Row {
        const char* time;
        int numerator;
        int log2Denom;
        // A denominator that is no power of two turns into 4 and leaves the numerator, so 3/5
        // reads as 3/4. Text without exactly one slash gives 4/4 unless it is one of the two alla
        // breve names, and a numerator that is no number gives 0.
        bool allaBreve;
    } rows[] = { { "6/8", 6, 3, false },   { "3/5", 3, 2, false }, { "12", 4, 2, false },
                 { "allaBreve", 2, 1, true }, { "longAllaBreve", 4, 1, true }, { "C", 4, 2, false },
                 { "x/4", 0, 2, false },  { "1/2/3", 4, 2, false } };
    for (const Row& r : rows) {
        // The starting values differ from the results in nearly every row, so an output that
        // parseCapxTime leaves unset shows up.
        unsigned char numerator = 0;
        int log2Denom = 0;
        bool allaBreve = false;
        parseCapxTime(r.time, numerator, log2Denom, allaBreve);
        EXPECT_EQ(numerator, r.numerator) << r.time;
        EXPECT_EQ(log2Denom, r.log2Denom) << r.time;
        EXPECT_EQ(allaBreve, r.allaBreve) << r.time;
    }
}

TEST(CapxReader, DrawObjectsAndTheirRange)
{
    auto cap = readVoice(
        "<chord><drawObjects>"
        "<drawObj><text x=\"1\" align=\"center\"><font face=\"capella3\" height=\"14\" weight=\"700\"/>"
        "<content>k</content></text><basic noteRange=\"2\"/></drawObj>"
        "<drawObj><basic noteRange=\"2\"/><text><content>lost</content></text></drawObj>"
        "<drawObj><volta firstNumber=\"2\"/></drawObj><drawObj><volta/></drawObj>"
        "<drawObj><wedge decrescendo=\"true\" span=\"0.5\"/></drawObj><drawObj><trill x1=\"1.5\" tr=\"false\"/></drawObj>"
        "<drawObj><line/><slur><x/></slur></drawObj>"
        "</drawObjects></chord>");
    const auto& objs = static_cast<const ChordObj*>(object(*cap, 0))->objects;
    // Seven drawObj elements give seven objects, one each, even where an element holds more than
    // one child.
    ASSERT_EQ(objs.size(), 7u);
    const SimpleTextObj* text = static_cast<const SimpleTextObj*>(objs[0].get());
    EXPECT_EQ(text->noteRange, 2);
    EXPECT_EQ(text->text, "k");
    EXPECT_EQ(text->align, 1);
    EXPECT_EQ(text->font.family(), "capella3");
    EXPECT_EQ(text->font.weight(), QFont::Bold);
    // Positions and lengths are scaled by 32: x of 1 becomes 32, the wedge's span of 0.5 becomes
    // 16 and the trill's x1 of 1.5 becomes 48.
    EXPECT_DOUBLE_EQ(text->relPos.x(), 32.0);
    // The range goes to an object that has been read already. Here basic came before the text, so
    // its 2 is not applied.
    EXPECT_EQ(objs[1]->noteRange, 0);
    const VoltaObj* v2 = static_cast<const VoltaObj*>(objs[2].get());
    EXPECT_EQ(v2->firstNumber, 2);
    // A volta that gives its first number alone ends on that same number. One that gives neither
    // starts at 1 and has 0 as its last number.
    EXPECT_EQ(v2->lastNumber, 2);
    EXPECT_TRUE(v2->rightBent);
    const VoltaObj* v0 = static_cast<const VoltaObj*>(objs[3].get());
    EXPECT_EQ(v0->firstNumber, 1);
    EXPECT_EQ(v0->lastNumber, 0);
    const WedgeObj* w = static_cast<const WedgeObj*>(objs[4].get());
    EXPECT_TRUE(w->decrescendo);
    EXPECT_EQ(w->span, 16);
    const TrillObj* t = static_cast<const TrillObj*>(objs[5].get());
    EXPECT_EQ(t->x1, 48);
    EXPECT_FALSE(t->trillSign);
    // The line and the slur share one drawObj, and the slur, which comes later, is the one kept.
    EXPECT_EQ(objs[6]->type, DrawObjType::SLUR);
}

TEST(CapxReader, TransposableVariantsOfItsBase)
{
    auto cap = readVoice(
        "<chord><drawObjects><drawObj><transposable base=\"b\">"
        "<drawObj base=\"a\"><group><drawObj><text><content>X</content></text></drawObj></group></drawObj>"
        "<other><drawObj base=\"b\"><group><drawObj><text><content>Y</content></text></drawObj></group></drawObj></other>"
        "<drawObj base=\"b\"><group><drawObj><text><content>C</content></text></drawObj>"
        "<drawObj><text><font face=\"capella3\"/><content>S</content></text></drawObj></group></drawObj>"
        "</transposable></drawObj></drawObjects></chord>");
    const auto& objs = static_cast<const ChordObj*>(object(*cap, 0))->objects;
    ASSERT_EQ(objs.size(), 1u);
    const TransposableObj* t = static_cast<const TransposableObj*>(objs[0].get());
    // The base "b" selects among the children: the one of base "a" is passed over, and so is the
    // "b" inside other, which is not a direct child. What is left is the group with the two texts
    // C and S.
    ASSERT_EQ(t->variants.size(), 2u);
    EXPECT_EQ(static_cast<const SimpleTextObj*>(t->variants[0].get())->text, "C");
    EXPECT_EQ(static_cast<const SimpleTextObj*>(t->variants[1].get())->text, "S");
}

TEST(CapxReader, SystemSlotsByStaffLayout)
{
    auto cap = readScoreXml(
        "<layout><staves><staffLayout description=\"A\"><instrument name=\"x\"><name>Flute</name></instrument>"
        "<sound instr=\"73\" transpose=\"-2\"/><notation><barlines mode=\"internal\"/></notation></staffLayout>"
        "<staffLayout description=\"B\"/><staffLayout description=\"C\"/></staves>"
        "<brackets><bracket from=\"0\" to=\"2\" curly=\"true\"/></brackets></layout>"
        "<systems><system><staves><staff layout=\"B\" defaultTime=\"3/8\"><voices><voice/><voice/></voices></staff>"
        "</staves></system><system/></systems>");
    ASSERT_EQ(cap->staffLayouts.size(), 3u);
    // The name comes from the child element and not from the instrument's name attribute, which is
    // "x".
    EXPECT_EQ(cap->staffLayouts[0]->name, "Flute");
    EXPECT_EQ(cap->staffLayouts[0]->sound, 73);
    EXPECT_EQ(cap->staffLayouts[0]->transpose, -2);
    EXPECT_EQ(cap->staffLayouts[0]->barlineMode, 1);
    EXPECT_EQ(cap->staffLayouts[1]->barlineMode, 0);
    ASSERT_EQ(cap->brackets.size(), 1);
    EXPECT_TRUE(cap->brackets.at(0).curly);
    ASSERT_EQ(cap->systems.size(), 2u);
    const auto& staves = cap->systems[0]->staves;
    // A system gets one staff for each layout, in layout order, though the XML lists just the one
    // for B.
    ASSERT_EQ(staves.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_EQ(staves[i]->layoutIndex, i);
        // The slots filled in for A and C take over the 3/8 of the staff that is present, so that
        // the whole system keeps one time signature.
        EXPECT_EQ(staves[i]->numerator, 3) << i;
        EXPECT_EQ(staves[i]->log2Denom, 3) << i;
    }
    // B is the second layout, so its staff and both voices land in slot 1, although it is the
    // first staff in the XML.
    EXPECT_EQ(staves[1]->voices.size(), 2u);
    EXPECT_EQ(staves[1]->voices[1]->voiceNo, 1);
    EXPECT_TRUE(staves[0]->voices.empty());
    // a system without staves fills its slots in 4/4
    for (const auto& s : cap->systems[1]->staves) {
        EXPECT_EQ(s->numerator, 4);
        EXPECT_EQ(s->log2Denom, 2);
    }
}

TEST(CapxReader, StaffNamingNoLayoutStops)
{
    Capella cap;
    XmlReader e(QString("<score>%1<systems><system><staves><staff layout=\"Z\"/></staves></system></systems></score>")
                .arg(oneLayout));
    // readCapx expects the reader to stand on the score element already.
    e.readNextStartElement();
    try {
        cap.readCapx(e);
        // Without this the test would pass when nothing is thrown.
        FAIL() << "no error";
    } catch (const CapellaError& err) {
        EXPECT_EQ(err.message, "staff layout 'Z' not found");
    }
}

TEST(CapxReader, ContentOfEmptyElementsIsSkipped)
{
    auto cap = readVoice("<keySign fifths=\"2\"><chord/><rest/></keySign><rest><display><chord/></display></rest>");
    const auto& objs = cap->systems.at(0)->staves.at(0)->voices.at(0)->objects;
    // The nested chords and rest have to be skipped together with the element around them. If the
    // reader stepped into keySign or display, they would join the voice as objects of their own
    // and the count would be above 2.
    ASSERT_EQ(objs.size(), 2u);
    EXPECT_EQ(objs[0]->type, NoteObjType::KEY);
    EXPECT_EQ(objs[1]->type, NoteObjType::REST);
}

}  // namespace tst_capxreader
