// The line comparison of score texts: the plain line diff, the tag reader
// and the shifting of changed blocks to whole elements, on hand-written
// texts and on texts the engine writes for a real score.

#include <gtest/gtest.h>

#include <QBuffer>

#include "notes/chord.h"
#include "diff/cvcxmodediff.h"
#include "model/masterscore.h"
#include "model/measure.h"
#include "libcanzo/messagelog.h"
#include "textdiffrun.h"
#include "notes/note.h"
#include "libcanzo/roundtrip.h"
#include "model/segment.h"
#include "libcanzo/testelement.h"
#include "file/xmlwriter.h"

using namespace Cv;

namespace tst_cvcxmodediff {

// Joins the lines of one side of the runs; the runs holding lines on that
// side must number them without gap or overlap.
QString side(const QList<TextDiff>& diffs, int s)
{
    QString out;
    int next = 1;
    for (const TextDiff& d : diffs) {
        if (d.type == EQUAL || d.type == REPLACE || (s == 0 ? d.type == DELETE : d.type == INSERT)) {
            EXPECT_EQ(d.start[s], next) << "run of type " << d.type << " on side " << s;
            EXPECT_EQ(d.text[s].count('\n'), d.end[s] - d.start[s] + 1);
            out += d.text[s];
            next = d.end[s] + 1;
        } else {
            EXPECT_EQ(d.end[s], d.start[s] - 1);
            EXPECT_TRUE(d.text[s].isEmpty());
        }
    }
    return out;
}

QList<DiffType> types(const QList<TextDiff>& diffs)
{
    QList<DiffType> t;
    for (const TextDiff& d : diffs)
        t.append(d.type);
    return t;
}

// The run list reproduces both texts, each with its final empty line.
void expectCovers(const QList<TextDiff>& diffs, const QString& a, const QString& b)
{
    EXPECT_EQ(side(diffs, 0), a + '\n');
    EXPECT_EQ(side(diffs, 1), b + '\n');
}

constexpr auto run = CvTest::textDiffRun;

TEST(CvcxLineDiff, DtlEditTypes)
{
    const std::pair<int, DiffType> cases[] = { { -1, DELETE }, { 0, EQUAL }, { 1, INSERT }, { 7, EQUAL } };
    for (const auto& c : cases)
        EXPECT_EQ(CvcxModeDiff::fromDtlDiffType(c.first), c.second) << c.first;
}

TEST(CvcxLineDiff, RunsAndLineNumbers)
{
    struct Case {
        const char* what;
        QString a;
        QString b;
        QList<DiffType> types;
    };
    const Case cases[] = {
        { "identical", "<a>\n<b/>\n</a>\n", "<a>\n<b/>\n</a>\n", { EQUAL } },
        { "empty texts", "", "", { EQUAL } },
        { "one line changed", "<a>\n<b>1</b>\n</a>\n", "<a>\n<b>2</b>\n</a>\n", { EQUAL, DELETE, INSERT, EQUAL } },
        { "lines deleted", "<a>\n<b/>\n<c/>\n<d/>\n</a>\n", "<a>\n<d/>\n</a>\n", { EQUAL, DELETE, EQUAL } },
        { "lines inserted at the top", "<b/>\n", "<x/>\n<y/>\n<b/>\n", { INSERT, EQUAL } },
        { "without final newline", "a\nb", "a\nc", { EQUAL, DELETE, INSERT } },
        { "case matters", "<a>\n", "<A>\n", { DELETE, INSERT, EQUAL } },
        { "whitespace matters", "  <a>\n", "<a>\n", { DELETE, INSERT, EQUAL } },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<TextDiff> diffs = CvcxModeDiff::lineModeDiff(c.a, c.b);
        EXPECT_EQ(types(diffs), c.types);
        expectCovers(diffs, c.a, c.b);
    }
}

TEST(CvcxLineDiff, IdenticalTextsAreOneEqualRunWithTheFinalEmptyLine)
{
    const QString t = "<Score>\n<Staff id=\"1\">\n</Staff>\n</Score>\n";
    const QList<TextDiff> diffs = CvcxModeDiff().cvcxModeDiff(t, t);
    ASSERT_EQ(diffs.size(), 1);
    EXPECT_EQ(diffs[0].type, EQUAL);
    EXPECT_EQ(diffs[0].start[0], 1);
    EXPECT_EQ(diffs[0].end[0], 5);
    EXPECT_EQ(diffs[0].end[1], 5);
    EXPECT_EQ(diffs[0].text[0], t + '\n');
}

TEST(CvcxLineDiff, ChangedLineGivesDeleteAndInsertOfOnePlace)
{
    const QList<TextDiff> diffs = CvcxModeDiff::lineModeDiff("<a>\n<b>1</b>\n</a>\n", "<a>\n<b>2</b>\n</a>\n");
    ASSERT_EQ(diffs.size(), 4);
    const TextDiff& del = diffs[1];
    const TextDiff& ins = diffs[2];
    EXPECT_EQ(del.start[0], ins.start[0]);
    EXPECT_EQ(del.start[1], ins.start[1]);
    EXPECT_EQ(del.start[0], 2);
    EXPECT_EQ(del.end[1], del.start[1] - 1);
    EXPECT_EQ(ins.end[0], ins.start[0] - 1);
    EXPECT_EQ(del.text[0], "<b>1</b>\n");
    EXPECT_EQ(ins.text[1], "<b>2</b>\n");
    EXPECT_TRUE(del.text[1].isEmpty());
    EXPECT_TRUE(ins.text[0].isEmpty());
}

TEST(CvcxTags, ExpressionFindsStartEndAndEmptyTags)
{
    const CvcxModeDiff d;
    EXPECT_EQ(d.tagRegExp().pattern().size(), 57);

    struct Case {
        QString text;
        QStringList names;
    };
    const Case cases[] = {
        { "<Chord>", { "Chord" } },
        { "</Chord>", { "Chord" } },
        { "<pitch>60</pitch>", { "pitch", "pitch" } },
        { "<Staff id=\"1\">", { "Staff" } },
        { "<metaTag name=\"x:y-z.w\">", { "metaTag" } },
        { "<endTuplet/>", { "endTuplet" } },
        { "<offset x=\"0.5\" y=\"-1\"/>", { "offset" } },
        { "<_x1>", { "_x1" } },
        { "<a href=\"http://x/\">", {} },     // '/' is no attribute character
        { "<text>a &lt; b</text>", { "text", "text" } },
        { "< Chord>", {} },
        { "<1a>", {} },
    };
    for (const Case& c : cases) {
        QStringList names;
        auto it = d.tagRegExp().globalMatch(c.text);
        while (it.hasNext())
            names.append(it.next().captured("name"));
        EXPECT_EQ(names, c.names) << c.text.toStdString();
    }
}

TEST(CvcxTags, UnmatchedTagsWithTheirLines)
{
    struct Case {
        const char* what;
        QString text;
        QList<std::tuple<int, CvcxModeDiff::TagType, QString>> tags;
    };
    using T = CvcxModeDiff;
    const Case cases[] = {
        { "balanced", "<Chord>\n<Note>\n<pitch>60</pitch>\n</Note>\n</Chord>\n", {} },
        { "closing then opening", "</Chord>\n<Chord>\n<pitch>62</pitch>\n",
          { { 0, T::End, "Chord" }, { 1, T::Start, "Chord" } } },
        { "lone opening", "<Rest>\n<durationType>quarter</durationType>\n", { { 0, T::Start, "Rest" } } },
        { "empty tags ignored", "<visible/>\n<offset x=\"1\"/>\n", {} },
        { "whole tuplet", "<Tuplet id=\"1\">\n<normalNotes>2</normalNotes>\n</Tuplet>\n<Chord>\n</Chord>\n"
                          "<Chord>\n</Chord>\n<endTuplet/>\n", {} },
        { "tuplet chords and marker", "<Chord>\n</Chord>\n<endTuplet/>\n", { { 2, T::End, "__tupletBound" } } },
        { "tuplet element only", "<Tuplet>\n</Tuplet>\n", { { 1, T::Start, "__tupletBound" } } },
        { "mismatched end", "<A>\n</B>\n", { { 0, T::Start, "A" }, { 1, T::End, "B" } } },
    };
    const CvcxModeDiff d;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        QList<CvcxModeDiff::Tag> tags;
        d.readCvcx(c.text, tags);
        ASSERT_EQ(tags.size(), c.tags.size());
        for (int i = 0; i < tags.size(); ++i) {
            EXPECT_EQ(tags[i].line, std::get<0>(c.tags[i]));
            EXPECT_EQ(tags[i].type, std::get<1>(c.tags[i]));
            EXPECT_EQ(tags[i].name, std::get<2>(c.tags[i]));
        }
    }
}

TEST(CvcxTags, OuterLines)
{
    const QString t = "a\nb\nc\n";
    EXPECT_EQ(CvcxModeDiff::getOuterLines(t, 1, true), "a\n");
    EXPECT_EQ(CvcxModeDiff::getOuterLines(t, -2, true), "a\nb\n");
    EXPECT_EQ(CvcxModeDiff::getOuterLines(t, 1, false), "c\n");
    EXPECT_EQ(CvcxModeDiff::getOuterLines(t, -2, false), "b\nc\n");
}

// Inserted chord placed by the line diff across the boundary of the chord
// before it: the block starts with that chord's closing line.
TEST(CvcxShift, BlockStartingWithClosingLineMovesDown)
{
    QList<TextDiff> diffs = {
        run(EQUAL, 1, 3, 1, 3, "<voice>\n<Chord>\n<pitch>60</pitch>\n", "<voice>\n<Chord>\n<pitch>60</pitch>\n"),
        run(INSERT, 4, 3, 4, 6, "", "</Chord>\n<Chord>\n<pitch>62</pitch>\n"),
        run(EQUAL, 4, 5, 7, 8, "</Chord>\n</voice>\n", "</Chord>\n</voice>\n"),
    };
    CvcxModeDiff().adjustSemanticsCvcx(diffs);
    ASSERT_EQ(diffs.size(), 3);
    EXPECT_EQ(diffs[0].text[0], "<voice>\n<Chord>\n<pitch>60</pitch>\n</Chord>\n");
    EXPECT_EQ(diffs[0].end[0], 4);
    EXPECT_EQ(diffs[0].end[1], 4);
    EXPECT_EQ(diffs[1].type, INSERT);
    EXPECT_EQ(diffs[1].text[1], "<Chord>\n<pitch>62</pitch>\n</Chord>\n");
    EXPECT_EQ(diffs[2].text[1], "</voice>\n");
    expectCovers(diffs, "<voice>\n<Chord>\n<pitch>60</pitch>\n</Chord>\n</voice>",
                 "<voice>\n<Chord>\n<pitch>60</pitch>\n</Chord>\n<Chord>\n<pitch>62</pitch>\n</Chord>\n</voice>");
}

TEST(CvcxShift, BlockEndingWithOpeningLineMovesUp)
{
    QList<TextDiff> diffs = {
        run(EQUAL, 1, 2, 1, 2, "<voice>\n<Chord>\n", "<voice>\n<Chord>\n"),
        run(DELETE, 3, 5, 3, 2, "<pitch>60</pitch>\n</Chord>\n<Chord>\n", ""),
        run(EQUAL, 6, 9, 3, 6, "<pitch>62</pitch>\n</Chord>\n</voice>\n\n", "<pitch>62</pitch>\n</Chord>\n</voice>\n\n"),
    };
    CvcxModeDiff().adjustSemanticsCvcx(diffs);
    ASSERT_EQ(diffs.size(), 3);
    EXPECT_EQ(diffs[0].text[0], "<voice>\n");
    EXPECT_EQ(diffs[1].type, DELETE);
    EXPECT_EQ(diffs[1].text[0], "<Chord>\n<pitch>60</pitch>\n</Chord>\n");
    EXPECT_EQ(diffs[2].text[0], "<Chord>\n<pitch>62</pitch>\n</Chord>\n</voice>\n\n");
    EXPECT_EQ(diffs[2].start[0], 5);
    EXPECT_EQ(diffs[2].start[1], 2);
    side(diffs, 0);
    side(diffs, 1);
}

TEST(CvcxShift, UnbalancedOrUnchangedListsStay)
{
    struct Case {
        const char* what;
        QList<TextDiff> diffs;
    };
    const Case cases[] = {
        { "lone opening tag",
          { run(EQUAL, 1, 1, 1, 1, "<voice>\n", "<voice>\n"), run(INSERT, 2, 1, 2, 3, "", "<Chord>\n<pitch>62</pitch>\n"),
            run(EQUAL, 2, 2, 4, 4, "</voice>\n", "</voice>\n") } },
        { "moved lines differ",
          { run(EQUAL, 1, 1, 1, 1, "<voice>\n", "<voice>\n"), run(INSERT, 2, 1, 2, 3, "", "</Chord>\n<Chord>\n"),
            run(EQUAL, 2, 2, 4, 4, "</Rest>\n", "</Rest>\n") } },
        { "no equal run beside", { run(INSERT, 1, 0, 1, 2, "", "</Chord>\n<Chord>\n") } },
        { "equal runs only", { run(EQUAL, 1, 2, 1, 2, "</Chord>\n<Chord>\n", "</Chord>\n<Chord>\n") } },
        { "empty list", {} },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CvTest::MessageLog log;
        QList<TextDiff> diffs = c.diffs;
        CvcxModeDiff().adjustSemanticsCvcx(diffs);
        ASSERT_EQ(diffs.size(), c.diffs.size());
        for (int i = 0; i < diffs.size(); ++i) {
            EXPECT_EQ(diffs[i].type, c.diffs[i].type);
            EXPECT_EQ(diffs[i].text[0], c.diffs[i].text[0]);
            EXPECT_EQ(diffs[i].text[1], c.diffs[i].text[1]);
            EXPECT_EQ(diffs[i].start[0], c.diffs[i].start[0]);
            EXPECT_EQ(diffs[i].end[1], c.diffs[i].end[1]);
        }
        EXPECT_TRUE(log.list().isEmpty()) << log.list().join("; ").toStdString();
    }
}

// Whatever place the line diff picks for a duplicated element, the adjusted
// runs hold it whole.
TEST(CvcxShift, DuplicatedElementEndsUpWhole)
{
    const QString chord60 = "<Chord>\n<durationType>quarter</durationType>\n<Note>\n<pitch>60</pitch>\n</Note>\n</Chord>\n";
    const QString chord62 = "<Chord>\n<durationType>quarter</durationType>\n<Note>\n<pitch>62</pitch>\n</Note>\n</Chord>\n";
    const QString head = "<Measure>\n<voice>\n";
    const QString tail = "</voice>\n</Measure>\n";
    struct Case {
        const char* what;
        QString a;
        QString b;
        DiffType changed;
        QString block;
    };
    const Case cases[] = {
        { "chord inserted after", head + chord60 + tail, head + chord60 + chord62 + tail, INSERT, chord62 },
        { "chord inserted before", head + chord62 + tail, head + chord60 + chord62 + tail, INSERT, chord60 },
        { "same chord repeated", head + chord60 + tail, head + chord60 + chord60 + tail, INSERT, chord60 },
        { "chord deleted", head + chord60 + chord62 + chord60 + tail, head + chord60 + chord60 + tail, DELETE, chord62 },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QList<TextDiff> diffs = CvcxModeDiff().cvcxModeDiff(c.a, c.b);
        expectCovers(diffs, c.a, c.b);
        QStringList blocks;
        for (const TextDiff& d : diffs) {
            if (d.type != EQUAL)
                blocks.append(d.text[d.type == INSERT ? 1 : 0]);
        }
        QList<CvcxModeDiff::Tag> tags;
        CvcxModeDiff().readCvcx(blocks.join(QString()), tags);
        EXPECT_TRUE(tags.isEmpty()) << blocks.join("|").toStdString();
        EXPECT_EQ(blocks.join(QString()), c.block);
    }
}

// Texts the engine writes for a real score, before and after one note's pitch changed.
class CvcxScoreText : public CvTest::ElementTestBase
{
protected:
    QString scoreText()
    {
        QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        {
            XmlWriter xml(score.get(), &buffer);
            score->write(xml, false);
        }
        return QString::fromUtf8(buffer.data());
    }

    Note* firstNote()
    {
        for (Segment* s = score->firstMeasure()->first(); s; s = s->next1()) {
            for (Element* e : s->elist()) {
                if (e && e->type() == ElementType::CHORD)
                    return static_cast<Chord*>(e)->upNote();
            }
        }
        return nullptr;
    }
};

TEST_F(CvcxScoreText, PitchChangeIsOneReplacedPlaceAndTheRestIsEqual)
{
    ASSERT_FALSE(CvTest::loadFixture(score.get(), "score_document.cvcx").isEmpty());
    const QString a = scoreText();
    EXPECT_TRUE(CvcxModeDiff().cvcxModeDiff(a, scoreText()).size() == 1);

    Note* n = firstNote();
    ASSERT_TRUE(n);
    const int pitch = n->pitch();
    n->setPitch(pitch + 2);
    const QString b = scoreText();
    ASSERT_NE(a, b);

    const QList<TextDiff> diffs = CvcxModeDiff().cvcxModeDiff(a, b);
    expectCovers(diffs, a, b);
    ASSERT_EQ(types(diffs), (QList<DiffType> { EQUAL, DELETE, INSERT, EQUAL }));
    EXPECT_TRUE(diffs[1].text[0].contains(QString("<pitch>%1</pitch>").arg(pitch)));
    EXPECT_TRUE(diffs[2].text[1].contains(QString("<pitch>%1</pitch>").arg(pitch + 2)));
    EXPECT_EQ(diffs[1].start[0], diffs[2].start[0]);
    EXPECT_EQ(diffs[1].start[1], diffs[2].start[1]);
    const int line = a.left(a.indexOf(QString("<pitch>%1</pitch>").arg(pitch))).count('\n') + 1;
    EXPECT_LE(diffs[1].start[0], line);
    EXPECT_GE(diffs[1].end[0], line);
    EXPECT_EQ(diffs[1].toString(DELETE, true).section('\n', 0, 0),
              diffs[1].end[0] > diffs[1].start[0] ? QString("@%1--%2;%3").arg(diffs[1].start[0]).arg(diffs[1].end[0]).arg(diffs[1].start[1])
                                                   : QString("@%1;%2").arg(diffs[1].start[0]).arg(diffs[1].start[1]));
}

}  // namespace tst_cvcxmodediff
