// Figured-bass figures: the typed grammar, the normalized text, properties,
// the file form and the MusicXML form.

#include <gtest/gtest.h>

#include <QBuffer>

#include "text/figuredbassitem.h"
#include "libcanzo/roundtrip.h"
#include "libcanzo/testelement.h"

namespace tst_figuredbassitem {

using namespace Cv;
using namespace CvTest;
using Mod = FiguredBassItem::Modifier;
using Par = FiguredBassItem::Parenthesis;

// Tests a single figure on its own, with no figured bass around it. A typed line is parsed into
// prefix, digit, suffix, parentheses and continuation line, and the normalized text serves to read
// that state back. The same state then goes through the file form, the property system, undo and
// MusicXML. The table tests build a new item for each row where state matters, so a refused row
// leaves nothing behind for the next.
class FiguredBassItemTest : public ElementTestBase {};

TEST_F(FiguredBassItemTest, parsesTypedLines)
{
    // Normalizing drops blanks and turns a hyphen into a single continuation line: "6-" gives
    // "6_", while "6__" keeps its double line.
    const struct {
        const char* typed;
        bool valid;
        const char* normalized;
    } cases[] = {
        { "6", true, "6" },
        { "bb6", true, "bb6" },
        { "##", true, "##" },
        { " 6 ", true, "6" },
        { "( 6 )", true, "(6)" },
        { "11", true, "11" },
        { "6__", true, "6__" },
        { "6-", true, "6_" },
        { "6#", true, "6#" },
        { "6/", true, "6/" },
        { "4+", true, "4+" },
        { "+", true, "+" },
        { "__", true, "__" },
        { "[#]", true, "[#]" },
        { "b  ", true, "b" },
        { "b#6", false, "" },     // a flat and a sharp in one place
        { "###", false, "" },
        { "b6#", false, "" },     // prefix and suffix together
        { "/", false, "" },       // a stroke needs a digit
        { "6x", false, "" },      // text left over
        { "()", false, "" },      // nothing but parentheses
    };
    for (const auto& c : cases) {
        FiguredBassItem item(score.get());
        QString text = QString::fromUtf8(c.typed);
        EXPECT_EQ(item.parse(text), c.valid) << c.typed;
        // For refused lines the text of the item is not specified here, so the empty strings in
        // those rows are never compared.
        if (c.valid) {
            EXPECT_EQ(item.normalizedText(), QString::fromUtf8(c.normalized)) << c.typed;
        }
    }

    // parentheses move to their canonical slots
    FiguredBassItem round(score.get());
    QString text("( 6 )");
    ASSERT_TRUE(round.parse(text));
    EXPECT_EQ(round.digit(), 6);
    EXPECT_EQ(round.parenth(0), Par::NONE);
    // Without a prefix the opening parenthesis belongs directly before the digit, in slot 1, and
    // slot 0 stays empty.
    EXPECT_EQ(round.parenth(1), Par::ROUNDOPEN);
    EXPECT_EQ(round.parenth(2), Par::ROUNDCLOSED);
    // True although slot 0 is empty, so the answer cannot depend on that slot alone.
    EXPECT_TRUE(round.startsWithParenthesis());

    FiguredBassItem sharp(score.get());
    text = "[#]";
    ASSERT_TRUE(sharp.parse(text));
    // An accidental without a digit counts as prefix, not as suffix.
    EXPECT_EQ(sharp.prefix(), Mod::SHARP);
    // With a prefix the opening bracket goes before it, into slot 0. The closing one still takes
    // slot 2, even though there is no digit between them.
    EXPECT_EQ(sharp.parenth(0), Par::SQUAREOPEN);
    EXPECT_EQ(sharp.parenth(1), Par::NONE);
    EXPECT_EQ(sharp.parenth(2), Par::SQUARECLOSED);

    FiguredBassItem doubled(score.get());
    text = "bb6";
    ASSERT_TRUE(doubled.parse(text));
    // Two typed flats become one modifier value, not a flat followed by something else.
    EXPECT_EQ(doubled.prefix(), Mod::DOUBLEFLAT);
    EXPECT_EQ(doubled.digit(), 6);
}

TEST_F(FiguredBassItemTest, fileFormAndProperties)
{
    FiguredBassItem item(score.get());
    // The attributes b2 to b4 are missing and read as none. The opening parenthesis has no partner
    // and is kept all the same: reading does not check for pairs, as "(6/__" shows below.
    readElement(item, "<FiguredBassItem><brackets b0=\"0\" b1=\"1\"/><digit>6</digit><suffix>8</suffix>"
                      "<continuationLine>2</continuationLine></FiguredBassItem>");
    EXPECT_EQ(item.digit(), 6);
    EXPECT_EQ(item.suffix(), Mod::SLASH);
    EXPECT_EQ(item.parenth(1), Par::ROUNDOPEN);
    EXPECT_EQ(item.normalizedText(), "(6/__");
    EXPECT_EQ(writeElement(item),
              "<FiguredBassItem>\n  <brackets b0=\"0\" b1=\"1\" b2=\"0\" b3=\"0\" b4=\"0\"/>\n  <digit>6</digit>\n"
              "  <suffix>8</suffix>\n  <continuationLine>2</continuationLine>\n  </FiguredBassItem>\n");

    // values outside the tables read as none
    FiguredBassItem bad(score.get());
    // Each bad value is dropped by itself. The digit 5 in the same element survives, and reading
    // goes on.
    readElement(bad, "<FiguredBassItem><brackets b0=\"9\" b4=\"-1\"/><prefix>12</prefix><digit>5</digit>"
                     "</FiguredBassItem>");
    EXPECT_EQ(bad.parenth(0), Par::NONE);
    EXPECT_EQ(bad.parenth(4), Par::NONE);
    EXPECT_EQ(bad.prefix(), Mod::NONE);
    EXPECT_EQ(bad.normalizedText(), "5");

    FiguredBassItem empty(score.get());
    // The brackets tag is written without conditions; prefix, digit, suffix and continuation line
    // appear only when set.
    EXPECT_EQ(writeElement(empty),
              "<FiguredBassItem>\n  <brackets b0=\"0\" b1=\"0\" b2=\"0\" b3=\"0\" b4=\"0\"/>\n  </FiguredBassItem>\n");

    // property ranges
    const struct {
        // The parenthesis slots are addressed by offset from CONTINUATION_LINE, so these ids must
        // stay consecutive. Offset 5 is slot 4, as the check after the loop confirms.
        Pid pid;
        int value;
        bool accepted;
    } cases[] = {
        { Pid::DIGIT, 0, false }, { Pid::DIGIT, 10, false }, { Pid::DIGIT, 7, true },
        { Pid::PREFIX, 8, true }, { Pid::PREFIX, 9, false }, { Pid::SUFFIX, -1, false },
        { Pid(int(Pid::CONTINUATION_LINE) + 5), 4, true }, { Pid(int(Pid::CONTINUATION_LINE) + 1), 5, false },
    };
    for (const auto& c : cases) {
        FiguredBassItem fi(score.get());
        // Kept to prove that a refused value changes nothing: after setting DIGIT to 10 the
        // property must still return what it had before.
        const QVariant before = fi.getProperty(c.pid);
        EXPECT_EQ(fi.setProperty(c.pid, c.value), c.accepted) << int(c.pid) << " " << c.value;
        EXPECT_EQ(fi.getProperty(c.pid), c.accepted ? QVariant(c.value) : before) << int(c.pid);
    }
    FiguredBassItem slot(score.get());
    slot.setProperty(Pid(int(Pid::CONTINUATION_LINE) + 5), int(Par::SQUARECLOSED));
    EXPECT_EQ(slot.parenth(4), Par::SQUARECLOSED);
}

TEST_F(FiguredBassItemTest, undoableSuffixClearsThePrefix)
{
    FiguredBassItem item(score.get());
    // Set directly, so the flat is the starting state and not part of the undo step.
    item.setPrefix(Mod::FLAT);
    item.setDigit(6);
    begin();
    item.undoSetSuffix(Mod::SHARP);
    // Two changes are recorded, one for the new suffix and one for clearing the prefix. They share
    // one command, so a single undo restores both.
    EXPECT_EQ(recorded(), 2);
    end();
    EXPECT_EQ(item.suffix(), Mod::SHARP);
    EXPECT_EQ(item.prefix(), Mod::NONE);
    score->undoStack()->undo();
    EXPECT_EQ(item.prefix(), Mod::FLAT);
    EXPECT_EQ(item.suffix(), Mod::NONE);

    // strokes are no prefixes
    begin();
    item.undoSetPrefix(Mod::SLASH);
    // The refused modifier leaves no change on record, so undo has nothing to take back for it.
    EXPECT_EQ(recorded(), 0);
    end();
}

// The writer lives in an inner scope and is destroyed before the buffer is read, so whatever it
// still has to write has arrived by then.
QString figureXml(const FiguredBassItem& item, bool isStart, int crEnd, int fbEnd)
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        XmlWriter xml(item.score(), &buffer);
        item.writeMusicXML(xml, isStart, crEnd, fbEnd);
    }
    // Removes all blanks, also the one between a tag and its attribute. That is why the expected
    // strings say "extendtype" in one word.
    return QString::fromUtf8(buffer.data()).simplified().remove(' ');
}

TEST_F(FiguredBassItemTest, musicXmlForms)
{
    const struct {
        Mod mod;
        const char* name;
    } names[] = {
        { Mod::DOUBLEFLAT, "flat-flat" }, { Mod::NATURAL, "natural" }, { Mod::DOUBLESHARP, "double-sharp" },
        { Mod::CROSS, "plus" }, { Mod::BACKSLASH, "back-slash" }, { Mod::SLASH, "slash" },
    };
    // These names must survive both directions, since they are the ones written on export. The
    // further names below are tested for reading only.
    for (const auto& n : names) {
        EXPECT_EQ(FiguredBassItem::Modifier2MusicXML(n.mod), n.name);
        EXPECT_EQ(FiguredBassItem::MusicXML2Modifier(n.name), n.mod) << n.name;
    }
    // the names of older exports and of other writers are read too
    EXPECT_EQ(FiguredBassItem::MusicXML2Modifier("cross"), Mod::CROSS);
    EXPECT_EQ(FiguredBassItem::MusicXML2Modifier("backslash"), Mod::BACKSLASH);
    EXPECT_EQ(FiguredBassItem::MusicXML2Modifier("sharp-sharp"), Mod::DOUBLESHARP);
    // The whole name has to match; beginning with "sharp" is not enough.
    EXPECT_EQ(FiguredBassItem::MusicXML2Modifier("sharpish"), Mod::NONE);
    EXPECT_EQ(FiguredBassItem::Modifier2MusicXML(Mod::NONE), "");

    FiguredBassItem item(score.get());
    item.setDigit(4);
    item.setSuffix(Mod::CROSS);
    // The chord ends at 480 and the figured bass at 960, so the figure outlasts its chord and an
    // extend starts. When both end at 960 there is nothing to extend.
    EXPECT_EQ(figureXml(item, true, 480, 960),
              "<figure><figure-number>4</figure-number><suffix>plus</suffix><extendtype=\"start\"/></figure>");
    EXPECT_EQ(figureXml(item, true, 960, 960), "<figure><figure-number>4</figure-number><suffix>plus</suffix></figure>");
    // After the first chord the number and suffix are not repeated. The extend continues while the
    // chord ends before the figured bass, and stops once both ends meet.
    EXPECT_EQ(figureXml(item, false, 480, 960), "<figure><extendtype=\"continue\"/></figure>");
    EXPECT_EQ(figureXml(item, false, 960, 960), "<figure><extendtype=\"stop\"/></figure>");

    FiguredBassItem line(score.get());
    line.setContLine(FiguredBassItem::ContLine::DOUBLE);
    // For a line without a digit the kind of line decides: at equal ends a double line goes on
    // beyond this figured bass, while a single one stops with it.
    EXPECT_EQ(figureXml(line, true, 960, 960), "<figure><extendtype=\"continue\"/></figure>");
    line.setContLine(FiguredBassItem::ContLine::SINGLE);
    EXPECT_EQ(figureXml(line, true, 960, 960), "<figure><extendtype=\"stop\"/></figure>");
}

}  // namespace tst_figuredbassitem
