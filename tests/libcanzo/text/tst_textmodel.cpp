// The rich-text model: runs in lines counted in columns (a surrogate pair is
// one column), inserting, removing, splitting and formatting, and the edit
// cursor with its selection, moves and screen-reader messages.

#include <gtest/gtest.h>

#include "libcanzo/testelement.h"
#include "text/text.h"

namespace tst_textmodel {

using namespace Cv;

// U+1F3B5, a character outside the basic plane: two units, one column.
const QString note = QString::fromUcs4(U"\U0001F3B5");

class TextModel : public CvTest::ElementTestBase
{
protected:
    void SetUp() override
    {
        ElementTestBase::SetUp();
        text.reset(new Text(score.get()));
    }

    // The text's lines parsed from the markup.
    void set(const QString& markup)
    {
        text->setXmlText(markup);
        text->layout1();
    }

    TextBlock& line(int row) { return text->textBlock(row); }

    // The texts of the runs of a line.
    QStringList runs(int row)
    {
        QStringList l;
        for (const TextFragment& f : line(row).fragments()) {
            l.append(f.text);
        }
        return l;
    }

    std::unique_ptr<Text> text;
};

TEST_F(TextModel, aSurrogatePairIsOneColumnEverywhere)
{
    set("a" + note + "b");
    TextCursor c(text.get());
    c.init();
    EXPECT_EQ(line(0).columns(), 3);
    EXPECT_EQ(line(0).text(1, 1), note);

    // measuring: the column at the x after the pair is the pair's end
    const double x2 = line(0).xpos(2, text.get());
    EXPECT_GT(x2, line(0).xpos(1, text.get()));
    EXPECT_EQ(line(0).column(x2, text.get()), 2);

    // formatting the pair alone gives three runs with the pair whole in the middle
    line(0).changeFormat(FormatId::Bold, true, 1, 1);
    EXPECT_EQ(runs(0), QStringList({ "a", note, "b" }));
    EXPECT_TRUE(line(0).fragments().at(1).format.bold());

    // a run cut at the column after the pair
    TextFragment f(note + "b");
    EXPECT_EQ(f.split(1).text, "b");
    EXPECT_EQ(f.text, note);

    // a line cut after the pair, and the pair removed as one character
    set("a" + note + "b");
    const QList<TextFragment> rest = line(0).split(2, &c);
    ASSERT_EQ(rest.size(), 1);
    EXPECT_EQ(rest.first().text, "b");
    EXPECT_EQ(runs(0), QStringList({ "a" + note }));
    EXPECT_EQ(line(0).remove(1, &c), note);
    EXPECT_EQ(runs(0), QStringList({ "a" }));

    set(note + note + "x");
    EXPECT_EQ(line(0).remove(0, 2, &c), note + note);
    EXPECT_EQ(runs(0), QStringList({ "x" }));
}

TEST_F(TextModel, insertingCharacters)
{
    TextCursor c(text.get());
    c.init();
    text->insert(&c, '\t');
    text->insert(&c, 0x1F3B5);
    ASSERT_EQ(text->rows(), 1);
    EXPECT_EQ(runs(0), QStringList({ " " + note }));
    EXPECT_EQ(c.column(), 2);

    // typed text in another format splits the run around it
    c.setColumn(1);
    c.format()->setBold(true);
    text->insert(&c, 'x');
    EXPECT_EQ(runs(0), QStringList({ " ", "x", note }));
}

TEST_F(TextModel, formatChangesCutRunsWithoutMerging)
{
    set("abcdef");
    line(0).changeFormat(FormatId::Italic, true, 2, 2);
    EXPECT_EQ(runs(0), QStringList({ "ab", "cd", "ef" }));
    line(0).changeFormat(FormatId::Italic, true, 0, 2);
    EXPECT_EQ(runs(0), QStringList({ "ab", "cd", "ef" }));
    line(0).simplify();
    EXPECT_EQ(runs(0), QStringList({ "abcd", "ef" }));
    line(0).changeFormat(FormatId::FontSize, 7.0, 0, 6);
    EXPECT_EQ(runs(0), QStringList({ "abcd", "ef" }));
    EXPECT_DOUBLE_EQ(line(0).fragments().at(1).format.fontSize(), 7.0);
}

TEST_F(TextModel, removingAndSplittingKeepAFormatCarrier)
{
    TextCursor c(text.get());
    c.init();
    c.format()->setItalic(true);

    set("x");
    EXPECT_EQ(line(0).remove(0, &c), "x");
    ASSERT_EQ(line(0).fragments().size(), 1);
    EXPECT_TRUE(line(0).fragments().first().text.isEmpty());
    EXPECT_TRUE(line(0).fragments().first().format.italic());

    // removing past the end of an empty line keeps its one carrier
    EXPECT_EQ(line(0).remove(3, &c), QString());
    EXPECT_EQ(line(0).fragments().size(), 1);

    set("abc");
    EXPECT_EQ(line(0).remove(1, 0, &c), QString());
    EXPECT_EQ(runs(0), QStringList({ "abc" }));

    // at the end: one empty run in the last run's format
    set("a<b>b</b>");
    QList<TextFragment> rest = line(0).split(2, &c);
    ASSERT_EQ(rest.size(), 1);
    EXPECT_TRUE(rest.first().text.isEmpty());
    EXPECT_TRUE(rest.first().format.bold());

    // at the start: everything moves, an empty run in the cursor's format stays
    rest = line(0).split(0, &c);
    EXPECT_EQ(rest.size(), 2);
    ASSERT_EQ(line(0).fragments().size(), 1);
    EXPECT_TRUE(line(0).fragments().first().format.italic());

    // typing on an empty line drops the carrier
    set("");
    text->insert(&c, 'z');
    EXPECT_EQ(runs(0), QStringList({ "z" }));
}

TEST_F(TextModel, selectedTextIsEscapedAndSpansLines)
{
    set("a&lt;b\ncd");
    TextCursor c(text.get());
    c.setColumn(3);
    EXPECT_EQ(c.selectedText(), "a&lt;b");
    c.setRow(1);
    c.setColumn(1);
    c.setSelectColumn(1);
    EXPECT_EQ(c.selectedText(), "&lt;b\nc");
}

TEST_F(TextModel, cursorMoves)
{
    set("0123456789ab\nwxyz");
    TextCursor c(text.get());

    c.setColumn(10);
    c.clearSelection();
    EXPECT_TRUE(c.movePosition(QTextCursor::Down));
    EXPECT_EQ(c.row(), 1);
    EXPECT_EQ(c.column(), 4);
    EXPECT_FALSE(c.movePosition(QTextCursor::Down));
    EXPECT_FALSE(c.movePosition(QTextCursor::Right));
    EXPECT_TRUE(c.movePosition(QTextCursor::Right, QTextCursor::MoveAnchor, 0));
    EXPECT_EQ(c.column(), 4);

    c.setRow(0);
    c.setColumn(0);
    c.clearSelection();
    EXPECT_FALSE(c.movePosition(QTextCursor::Up));
    EXPECT_FALSE(c.movePosition(QTextCursor::Left));

    // Left with a selection only collapses it
    c.setColumn(3);
    c.setSelectColumn(1);
    EXPECT_TRUE(c.movePosition(QTextCursor::Left));
    EXPECT_EQ(c.column(), 1);
    EXPECT_FALSE(c.hasSelection());

    // Right at the end of a line goes on in the next one
    c.movePosition(QTextCursor::EndOfLine);
    EXPECT_TRUE(c.movePosition(QTextCursor::Right));
    EXPECT_EQ(c.row(), 1);
    EXPECT_EQ(c.column(), 0);
}

TEST_F(TextModel, wordMovesAndDoubleClicks)
{
    set("one  two three");
    TextCursor c(text.get());
    c.setColumn(9);
    c.movePosition(QTextCursor::WordLeft);
    EXPECT_EQ(c.column(), 5);
    c.movePosition(QTextCursor::NextWord);
    EXPECT_EQ(c.column(), 9);

    c.setColumn(4);
    c.doubleClickSelect();
    EXPECT_EQ(c.selectColumn(), 3);
    EXPECT_EQ(c.column(), 5);
    c.setColumn(6);
    c.doubleClickSelect();
    EXPECT_EQ(c.selectColumn(), 5);
    EXPECT_EQ(c.column(), 8);
}

TEST_F(TextModel, screenReaderMessages)
{
    set("(a) b\nc");
    TextCursor c(text.get());
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor);
    EXPECT_EQ(score->accessibleMessage(), "left parenthesis selected");
    c.movePosition(QTextCursor::Left, QTextCursor::KeepAnchor);
    EXPECT_EQ(score->accessibleMessage(), "left parenthesis unselected");

    c.movePosition(QTextCursor::Right);
    EXPECT_EQ(score->accessibleMessage(), "a");
    c.movePosition(QTextCursor::EndOfLine);
    EXPECT_EQ(score->accessibleMessage(), "line feed");
    c.movePosition(QTextCursor::End);
    EXPECT_EQ(score->accessibleMessage(), "c");
    c.movePosition(QTextCursor::EndOfLine);
    EXPECT_EQ(score->accessibleMessage(), "blank");

    // a move that crosses the anchor names both parts
    c.setRow(0);
    c.setColumn(2);
    c.setSelectColumn(3);
    c.setSelectRow(0);
    c.movePosition(QTextCursor::Right, QTextCursor::KeepAnchor, 2);
    EXPECT_EQ(score->accessibleMessage(), "right parenthesis unselected, space selected");
}

TEST_F(TextModel, typedTextNeverContinuesAMusicSymbol)
{
    set("<i>a</i><sym>accidentalSharp</sym>");
    TextCursor c(text.get());
    c.setColumn(2);
    c.clearSelection();
    c.updateCursorFormat();
    EXPECT_EQ(c.format()->fontFamily(), text->family());
    EXPECT_FALSE(c.format()->italic());

    c.setColumn(0);
    c.clearSelection();
    c.updateCursorFormat();
    EXPECT_TRUE(c.format()->italic());
}

TEST_F(TextModel, cursorFormatChangesTheSelectionAndOutdatesTheMarkup)
{
    set("abc");
    TextCursor c(text.get());
    c.setColumn(2);
    c.setSelectColumn(1);
    c.setFormat(FormatId::Underline, true);
    EXPECT_TRUE(text->markupOutdated());
    EXPECT_TRUE(c.format()->underline());
    EXPECT_EQ(text->xmlText(), "a<u>b</u>c");
}

}  // namespace tst_textmodel
