// Runs of the comparison of two texts: joining neighbouring runs and the raw
// report form.

#include <gtest/gtest.h>

#include "diff/textdiff.h"
#include "libcanzo/messagelog.h"
#include "textdiffrun.h"

using namespace Cv;

namespace tst_textdiff {

// Arguments are the type, then first and last line in the first text, the same for the second,
// then both texts. A side without lines has its end one below its start, as in 3, 2.
constexpr auto run = CvTest::textDiffRun;

// Takes its values in the same order as run(), so an expected run reads like a constructed one.
void expectRun(const TextDiff& d, DiffType t, int s0, int e0, int s1, int e1, const QString& t0, const QString& t1)
{
    EXPECT_EQ(d.type, t);
    EXPECT_EQ(d.start[0], s0);
    EXPECT_EQ(d.end[0], e0);
    EXPECT_EQ(d.start[1], s1);
    EXPECT_EQ(d.end[1], e1);
    EXPECT_EQ(d.text[0], t0);
    EXPECT_EQ(d.text[1], t1);
}

TEST(TextDiffMerge, AdjacentRunsOfOneTypeJoinInTextOrder)
{
    // b directly after a
    TextDiff a = run(EQUAL, 1, 2, 1, 2, "a\nb\n", "a\nb\n");
    EXPECT_TRUE(a.merge(run(EQUAL, 3, 3, 3, 3, "c\n", "c\n")));
    expectRun(a, EQUAL, 1, 3, 1, 3, "a\nb\nc\n", "a\nb\nc\n");

    // b directly before a
    TextDiff c = run(EQUAL, 5, 6, 7, 8, "e\nf\n", "e\nf\n");
    // Here the argument ends at 4 and 6, just before 5 and 7, so the starts move back and its text
    // goes in front.
    EXPECT_TRUE(c.merge(run(EQUAL, 4, 4, 6, 6, "d\n", "d\n")));
    expectRun(c, EQUAL, 4, 6, 6, 8, "d\ne\nf\n", "d\ne\nf\n");

    // insertions: the side without lines keeps its place
    TextDiff i = run(INSERT, 3, 2, 3, 3, "", "x\n");
    // Only the second side grows, from 3 to 5; the empty first side stays at 3, 2.
    EXPECT_TRUE(i.merge(run(INSERT, 3, 2, 4, 5, "", "y\nz\n")));
    expectRun(i, INSERT, 3, 2, 3, 5, "", "x\ny\nz\n");
}

TEST(TextDiffMerge, RefusesWithWarningAndChangesNothing)
{
    struct Case {
        const char* what;
        TextDiff a;
        TextDiff b;
        const char* warning;
    };
    // The first two cases break the line order, the second on one side only: 3 follows 2, but 5
    // does not. In the last two the lines fit on both sides, so the types alone cause the refusal.
    const Case cases[] = {
        { "gap between runs", run(EQUAL, 1, 2, 1, 2, "a\nb\n", "a\nb\n"), run(EQUAL, 4, 4, 4, 4, "d\n", "d\n"),
          "TextDiff:merge: invalid argument: wrong line numbers" },
        { "adjacent on one side only", run(EQUAL, 1, 2, 1, 2, "a\nb\n", "a\nb\n"), run(EQUAL, 3, 3, 5, 5, "d\n", "d\n"),
          "TextDiff:merge: invalid argument: wrong line numbers" },
        { "equal with insert", run(EQUAL, 1, 2, 1, 2, "a\nb\n", "a\nb\n"), run(INSERT, 3, 2, 3, 3, "", "x\n"),
          "TextDiff:merge: invalid argument: wrong types" },
        { "replace with delete", run(REPLACE, 3, 3, 3, 3, "c\n", "x\n"), run(DELETE, 4, 4, 4, 3, "d\n", ""),
          "TextDiff:merge: invalid argument: wrong types" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CvTest::MessageLog log;
        // merge() changes its object, so it works on a copy and the untouched case gives the
        // values to compare with.
        TextDiff a = c.a;
        EXPECT_FALSE(a.merge(c.b));
        expectRun(a, c.a.type, c.a.start[0], c.a.end[0], c.a.start[1], c.a.end[1], c.a.text[0], c.a.text[1]);
        // The full list is compared, so exactly one warning must be logged.
        EXPECT_EQ(log.list(), QStringList { c.warning });
    }
}

// Each run supplies the side where it has lines: 4 to 5 from the deletion, 4 to 4 from the
// insertion. The result must not depend on which run is merged into the other.
TEST(TextDiffMerge, InsertAndDeleteOfOnePlaceBecomeReplaceInEitherOrder)
{
    const TextDiff del = run(DELETE, 4, 5, 4, 3, "old1\nold2\n", "");
    const TextDiff ins = run(INSERT, 4, 3, 4, 4, "", "new\n");

    TextDiff a = del;
    EXPECT_TRUE(a.merge(ins));
    expectRun(a, REPLACE, 4, 5, 4, 4, "old1\nold2\n", "new\n");

    TextDiff b = ins;
    EXPECT_TRUE(b.merge(del));
    expectRun(b, REPLACE, 4, 5, 4, 4, "old1\nold2\n", "new\n");
}

TEST(TextDiffRawForm, LineFieldsMarkersAndBody)
{
    const TextDiff del = run(DELETE, 4, 5, 4, 3, "<pitch>60</pitch>\n<tpc>14</tpc>\n", "");
    const TextDiff ins = run(INSERT, 4, 3, 4, 4, "", "<pitch>62</pitch>\n");
    const TextDiff eq = run(EQUAL, 1, 3, 1, 3, "a\nb\nc\n", "a\nb\nc\n");
    const TextDiff one = run(EQUAL, 7, 7, 9, 9, "a\n", "a\n");
    TextDiff rep = del;
    // Built by merging, so the replace cases below also rely on merge() joining these two runs.
    rep.merge(ins);

    struct Case {
        const char* what;
        TextDiff d;
        // Selects what is printed: a replace printed as INSERT gives only its second text.
        DiffType as;
        bool prefix;
        QString expected;
    };
    // A side is written as "4--5" when it spans several lines and as its start alone when it has
    // one line or none. With markers each line gets "<" or ">" in front and the final newline is
    // dropped; without them the text stays as it is.
    const Case cases[] = {
        { "deletion with markers", del, DELETE, true, "@4--5;4\n<<pitch>60</pitch>\n<<tpc>14</tpc>" },
        { "deletion keeps trailing newline", del, DELETE, false, "@4--5;4\n<pitch>60</pitch>\n<tpc>14</tpc>\n" },
        { "one-line insertion", ins, INSERT, true, "@4;4\n><pitch>62</pitch>" },
        { "equal run", eq, EQUAL, true, "@1--3;1--3\n<a\n<b\n<c" },
        { "one-line equal run", one, EQUAL, false, "@7;9\na\n" },
        { "replace as both halves", rep, REPLACE, true,
          "@4--5;4\n<<pitch>60</pitch>\n<<tpc>14</tpc>\n@4;4\n><pitch>62</pitch>" },
        { "half of a replace", rep, INSERT, false, "@4;4\n<pitch>62</pitch>\n" },
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.d.toString(c.as, c.prefix), c.expected);
    }
}

}  // namespace tst_textdiff
