// Test script lines read and written in memory: every kind, the token
// rules and the warnings of malformed lines.

#include <gtest/gtest.h>

#include <memory>

#include <QString>
#include <QStringList>

#include "canzo/palette/palettefixture.h"
#include "libcanzo/messagelog.h"
#include "scripts/commandscriptentry.h"
#include "scripts/excerptchangescriptentry.h"
#include "scripts/initscriptentry.h"
#include "scripts/inspectorscriptentry.h"
#include "scripts/paletteelementscriptentry.h"
#include "scripts/scoretestscriptentry.h"
#include "scripts/scriptentry.h"

namespace tst_scriptformat {

using namespace Cv;
using namespace CvTest;

using ScriptFormat = PaletteFixture;


// Feeds script lines through ScriptEntry::deserialize and compares the outcome with what serialize
// writes back, in memory, without running a script. One table goes from text to entry and checks
// the warnings; another starts from built entries, writes them and reads them back. Between them,
// single entries are cast to their concrete kind so that type, property, value and parent level
// can be checked one by one. Property names are resolved per element type, which is why the tests
// run on the palette fixture.
TEST_F(ScriptFormat, ReadingLines)
{
    struct Case {
        const char* line;
        QStringList warnings;
        const char* entry;  // what the entry writes back; null for no entry
    };
    // Tokens are split at each single blank, and empty pieces count. "cmd  note-input" gives
    // "cmd", "" and "note-input", hence 3 tokens, and a trailing blank adds an empty third one.
    // Comments, the empty line and malformed "test" lines yield no entry and no warning. Surplus
    // tokens are tolerated by "excerpt" and "inspector" but refused by "cmd", "init" and
    // "palette".
    const Case cases[] = {
        { "# cmd note-input", {}, nullptr },
        { "", {}, nullptr },
        { "cmd note-input", {}, "cmd note-input" },
        { "cmd  note-input", { "Unexpected number of tokens in command: 3" }, nullptr },
        { "cmd note-input ", { "Unexpected number of tokens in command: 3" }, nullptr },
        { "CMD x", { "Unsupported action type: \"CMD\"" }, nullptr },
        { " ", { "Unsupported action type: \"\"" }, nullptr },
        { "init 1.cvcx", {}, "init 1.cvcx" },
        { "init my score.cvcx", { "init: unexpected number of tokens: 3" }, nullptr },
        { "palette Fermata", {}, "palette Fermata" },
        { "palette Fermata subtype", { "palette: unexpected number of tokens: 3" }, nullptr },
        { "palette", { "palette: unexpected number of tokens: 1" }, nullptr },
        { "test score", {}, nullptr },
        { "test scores 1.cvcx", {}, nullptr },
        { "test score 1.cvcx 2.cvcx", {}, nullptr },
        { "test score 1.cvcx", {}, "test score 1.cvcx" },
        { "excerpt a", { "excerpt change: argument is not a number" }, nullptr },
        { "excerpt", { "excerpt change: unexpected number of tokens: 1" }, nullptr },
        { "excerpt 2 3", {}, "excerpt 2" },
        { "inspector Chord small 1 parent", {}, "inspector Chord small 1" },
        { "inspector Chord small 1 other 2", {}, "inspector Chord small 1" },
        { "inspector Chord small 1 parent 1 more", {}, "inspector Chord small 1 parent 1" },
        { "inspector Chord small", { "inspector: unexpected number of tokens: 3" }, nullptr },
    };
    for (const Case& c : cases) {
        std::unique_ptr<ScriptEntry> e;
        QStringList caught;
        {
            // The log lives only in this block, around the reading, so its list has to be copied
            // to caught before the block ends.
            MessageLog log;
            e = ScriptEntry::deserialize(c.line);
            caught = log.list();
        }
        EXPECT_EQ(caught, c.warnings) << '"' << c.line << '"';
        if (c.entry) {
            ASSERT_NE(e, nullptr) << c.line;
            // Writing the entry back shows which tokens were kept: "excerpt 2 3" returns as
            // "excerpt 2", and a "parent" without a level vanishes.
            EXPECT_EQ(e->serialize(), c.entry);
        } else {
            EXPECT_EQ(e, nullptr) << '"' << c.line << '"';
        }
    }
}

TEST_F(ScriptFormat, FieldsOfLinesRead)
{
    auto palette = ScriptEntry::deserialize("palette StaffText text Staff&#032;Text subtype 3");
    // p only borrows the entry, which palette owns; it is pointed at another entry further down.
    auto p = dynamic_cast<PaletteElementScriptEntry*>(palette.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type(), ElementType::STAFF_TEXT);
    // Stops the test on a wrong count, since both pairs are indexed below.
    ASSERT_EQ(p->props().size(), 2u);
    EXPECT_EQ(p->props()[0].first, Pid::TEXT);
    // value texts stay escaped
    EXPECT_EQ(p->props()[0].second, "Staff&#032;Text");
    // The expected id comes from the same lookup the reader relies on, so this checks that the
    // name was resolved for STAFF_TEXT, not which property it stands for.
    EXPECT_EQ(p->props()[1].first, ScriptEntry::propertyIdByName(ElementType::STAFF_TEXT, "subtype"));

    auto fermata = ScriptEntry::deserialize("palette Fermata");
    // The static_cast on the next line relies on this check having established the entry's kind.
    ASSERT_NE(dynamic_cast<PaletteElementScriptEntry*>(fermata.get()), nullptr);
    EXPECT_TRUE(static_cast<PaletteElementScriptEntry*>(fermata.get())->props().empty());

    auto parent = ScriptEntry::deserialize("inspector Chord small 1 parent 1");
    auto i = dynamic_cast<InspectorScriptEntry*>(parent.get());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->type(), ElementType::CHORD);
    EXPECT_EQ(i->pid(), Pid::SMALL);
    EXPECT_EQ(i->parentLevel(), 1);
    // The token "1" has become a value that converts to true, matching the "1" that WritingLines
    // expects for QVariant(true).
    EXPECT_EQ(i->value().toBool(), true);

    // an unknown type is the invalid one; its names know no property
    auto unknown = ScriptEntry::deserialize("inspector Nonesuch small 1");
    i = dynamic_cast<InspectorScriptEntry*>(unknown.get());
    ASSERT_NE(i, nullptr);
    EXPECT_EQ(i->type(), ElementType::INVALID);
    EXPECT_EQ(i->pid(), Pid::END);
    auto unknownPalette = ScriptEntry::deserialize("palette Nonesuch text a");
    p = dynamic_cast<PaletteElementScriptEntry*>(unknownPalette.get());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->type(), ElementType::INVALID);
    // The pair is kept although its name could not be resolved; Pid::END marks it, so props()
    // still has one element.
    EXPECT_EQ(p->props().at(0).first, Pid::END);

    auto excerpt = ScriptEntry::deserialize("excerpt 2 3");
    ASSERT_NE(dynamic_cast<ExcerptChangeScriptEntry*>(excerpt.get()), nullptr);
    EXPECT_EQ(static_cast<ExcerptChangeScriptEntry*>(excerpt.get())->index(), 2);
}

// The lookup needs both the type and the name. Pid::END is the answer when either fails: a known
// type with an unknown name, or the invalid type with a name that other types know.
TEST_F(ScriptFormat, NamesResolveForTheElementType)
{
    // one XML name, different properties
    EXPECT_EQ(ScriptEntry::propertyIdByName(ElementType::HAIRPIN, "subtype"), Pid::HAIRPIN_TYPE);
    EXPECT_EQ(ScriptEntry::propertyIdByName(ElementType::DYNAMIC, "subtype"), Pid::DYNAMIC_TYPE);
    EXPECT_EQ(ScriptEntry::propertyIdByName(ElementType::CHORD, "nonesuch"), Pid::END);
    EXPECT_EQ(ScriptEntry::propertyIdByName(ElementType::INVALID, "text"), Pid::END);
}

TEST_F(ScriptFormat, WritingLines)
{
    struct Case {
        // A pointer to the base class lets one table hold every kind of entry.
        std::shared_ptr<ScriptEntry> entry;
        const char* line;
    };
    // Parent level 0 writes no suffix, while level 1 adds " parent 1". Blanks in a text value
    // become "&#032;" one by one, so "a b  c" with its three blanks stays a single token. Text
    // that already holds the escape is written unchanged, not escaped a second time.
    const Case cases[] = {
        { std::make_shared<InitScriptEntry>("scores/1.cvcx"), "init scores/1.cvcx" },
        { std::make_shared<CommandScriptEntry>("note-input"), "cmd note-input" },
        { std::make_shared<ExcerptChangeScriptEntry>(1), "excerpt 1" },
        { std::make_shared<ScoreTestScriptEntry>("1.cvcx"), "test score 1.cvcx" },
        { std::make_shared<PaletteElementScriptEntry>(ElementType::FERMATA, PaletteElementScriptEntry::Props {}),
          "palette Fermata" },
        { std::make_shared<PaletteElementScriptEntry>(
              ElementType::STAFF_TEXT, PaletteElementScriptEntry::Props { { Pid::TEXT, "Staff&#032;Text" } }),
          "palette StaffText text Staff&#032;Text" },
        { std::make_shared<InspectorScriptEntry>(ElementType::CHORD, Pid::SMALL, 0, QVariant(true)),
          "inspector Chord small 1" },
        { std::make_shared<InspectorScriptEntry>(ElementType::CHORD, Pid::SMALL, 1, QVariant(true)),
          "inspector Chord small 1 parent 1" },
        { std::make_shared<InspectorScriptEntry>(ElementType::STAFF_TEXT, Pid::TEXT, 0, QVariant("a b  c")),
          "inspector StaffText text a&#032;b&#032;&#032;c" },
        { std::make_shared<InspectorScriptEntry>(ElementType::STAFF_TEXT, Pid::TEXT, 0, QVariant("a&#032;b")),
          "inspector StaffText text a&#032;b" },
    };
    for (const Case& c : cases) {
        const QString line = c.entry->serialize();
        EXPECT_EQ(line, c.line);
        // Created after the first serialize, so the check for an empty list covers the reading
        // back.
        MessageLog log;
        std::unique_ptr<ScriptEntry> back = ScriptEntry::deserialize(line);
        ASSERT_NE(back, nullptr) << c.line;
        // The round trip is judged by the text: reading a written line and writing it again must
        // give the same line.
        EXPECT_EQ(back->serialize(), line);
        EXPECT_TRUE(log.list().isEmpty()) << c.line;
    }
    // a text value reads back with blanks, also where it held the escape itself
    auto blanks = ScriptEntry::deserialize("inspector StaffText text a&#032;b&#032;&#032;c");
    EXPECT_EQ(static_cast<InspectorScriptEntry*>(blanks.get())->value().toString(), "a b  c");
    // Written and read back, this value does not return as it was: "a&#032;b" goes out unchanged
    // and comes in as "a b", because the reader can't tell a literal escape from an escaped blank.
    auto escaped = ScriptEntry::deserialize(
        InspectorScriptEntry(ElementType::STAFF_TEXT, Pid::TEXT, 0, QVariant("a&#032;b")).serialize());
    EXPECT_EQ(static_cast<InspectorScriptEntry*>(escaped.get())->value().toString(), "a b");
}

}  // namespace tst_scriptformat
