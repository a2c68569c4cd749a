// The plugin source editor: typing, line numbers, syntax colours, the
// command slots and the main window's state while it has the focus.

#include <gtest/gtest.h>

#include <memory>

#include <QImage>
#include <QPainter>
#include <QPlainTextEdit>
#include <QTest>
#include <QTextBlock>
#include <QTextLayout>

#include "plugin/jshighlighter.h"
#include "plugin/plugincreator.h"
#include "plugin/qmledit.h"
#include "plugin/plugincreatorbaseform.h"
#include "canzo/windowtest.h"

namespace tst_qmledit {

using Cv::QmlEdit;

// An editor in a window of its own, shown offscreen.
class Editor : public ::testing::Test
{
protected:
    // The ASSERT in here is fatal, so if the window never shows, gtest skips the test body instead
    // of running it on an editor that is not laid out.
    void SetUp() override
    {
        edit = std::make_unique<QmlEdit>();
        edit->resize(500, 300);
        edit->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(edit.get()));
    }
    // Sets the text and puts the cursor on line at column.
    void setText(const QString& text, int line = 0, int column = 0)
    {
        edit->setPlainText(text);
        QTextCursor c(edit->document()->findBlockByNumber(line));
        c.setPosition(c.block().position() + column);
        // c is a separate cursor object, and moving it leaves the editor's own cursor where it was
        // until it is handed back.
        edit->setTextCursor(c);
    }
    // The text comes without its line separator, and a number past the last line gives an empty
    // string.
    QString line(int n) const { return edit->document()->findBlockByNumber(n).text(); }
    // The text colour the highlighter gave the character; invalid for none.
    QColor colorAt(int lineNumber, int column) const
    {
        const QTextBlock b = edit->document()->findBlockByNumber(lineNumber);
        // Highlighter colours live in the block layout's extra formats, not in the document's
        // character formats, so asking a text cursor for its format would miss them.
        for (const QTextLayout::FormatRange& r : b.layout()->formats()) {
            // Ranges are relative to the block and half open. The property check passes over
            // formats that set no foreground, and the first range that matches decides.
            if (column >= r.start && column < r.start + r.length && r.format.hasProperty(QTextFormat::ForegroundBrush)) {
                return r.format.foreground().color();
            }
        }
        return QColor();
    }
    // Expected colours are asked of the highlighter itself, so the tests hold whatever palette it
    // starts with.
    QColor color(QmlEdit::ColorComponent c) const { return edit->highlighter()->color(c); }

    // gtest builds a new fixture for each test, so no editor state passes between tests. The cases
    // in a table do share one editor, which is why each case sets its text first.
    std::unique_ptr<QmlEdit> edit;
};

// Tab inserts spaces up to the next multiple of six: from column 4 that is two, from column 2 it
// is four, and from column 6, already on a stop, a full six. Text after the cursor is pushed
// right, not overwritten.
TEST_F(Editor, TabStopsEverySixColumns)
{
    struct Case {
        QString text;
        int column;
        QString expected;
    };
    const Case cases[] = {
        { "", 0, "      " },
        { "abcd", 4, "abcd  " },
        { "abcdef", 6, "abcdef      " },
        { "abcdefgh", 2, "ab    cdefgh" },
    };
    for (const Case& c : cases) {
        setText(c.text, 0, c.column);
        QTest::keyClick(edit.get(), Qt::Key_Tab);
        EXPECT_EQ(line(0), c.expected) << qPrintable(c.text) << " at " << c.column;
        // With spaces for filling and no tab characters in the text, the position in the block
        // equals the visible column.
        EXPECT_EQ(edit->textCursor().positionInBlock() % 6, 0);
    }
    // the focus stays in the editor
    EXPECT_TRUE(edit->hasFocus() || !QApplication::focusWidget() || QApplication::focusWidget() == edit.get());
}

// The indent comes from the nearest line, at or above the cursor, that holds more than blanks. In
// the third case the current line has three spaces but no text, and the empty line above it is
// passed over too, so the new line gets the four spaces of the first.
TEST_F(Editor, ReturnIndentsAsTheLastLineWithText)
{
    struct Case {
        QString text;
        int line;
        int column;
        QString newLine;
    };
    const Case cases[] = {
        { "    x = 1", 0, 9, "    " },
        // on an empty line below the indented one
        { "    x = 1\n", 1, 0, "    " },
        { "    x = 1\n\n   ", 2, 3, "    " },
        // tabs are not copied
        { "\t  y", 0, 4, "  " },
        { "x", 0, 1, "" },
        { "\n\n", 2, 0, "" },
    };
    for (const Case& c : cases) {
        setText(c.text, c.line, c.column);
        QTest::keyClick(edit.get(), Qt::Key_Return);
        // Each case has the cursor at the end of its line, so the new line holds the indent and
        // nothing else, and the cursor belongs right after it.
        EXPECT_EQ(line(c.line + 1), c.newLine) << qPrintable(c.text);
        EXPECT_EQ(edit->textCursor().blockNumber(), c.line + 1);
        EXPECT_EQ(edit->textCursor().positionInBlock(), c.newLine.size());
    }
    // Enter on the keypad does the same; Control+Return is left to the plain
    // editor, which does not take it
    setText("  a", 0, 3);
    QTest::keyClick(edit.get(), Qt::Key_Enter, Qt::KeypadModifier);
    EXPECT_EQ(edit->toPlainText(), "  a\n  ");
    // The text is set afresh because the keypad Enter above has already added a line.
    setText("  a", 0, 3);
    QTest::keyClick(edit.get(), Qt::Key_Return, Qt::ControlModifier);
    EXPECT_EQ(edit->toPlainText(), "  a");
}

TEST_F(Editor, ColoursTokens)
{
    using C = QmlEdit::ColorComponent;
    struct Span {
        int from;
        // Inclusive, so a single character has from equal to to.
        int to;
        int component;  // -1: no colour
    };
    struct Case {
        QString text;
        std::vector<Span> spans;
    };
    // The spans fix some less obvious readings: the dot in 1.5 is an operator between two numbers,
    // "/ b /" is coloured as a string, an escaped quote does not end its string, the other kind of
    // quote inside a string is plain content, and a quote that is never closed gets no colour.
    const Case cases[] = {
        { "x = 1.5", { { 0, 0, -1 }, { 2, 2, C::Operator }, { 4, 4, C::Number }, { 5, 5, C::Operator },
                       { 6, 6, C::Number } } },
        { "Math.max(a, b)", { { 0, 3, C::BuiltIn }, { 4, 4, C::Operator }, { 5, 7, C::BuiltIn }, { 8, 9, -1 },
                              { 10, 10, C::Operator }, { 12, 13, -1 } } },
        { "a / b / c", { { 0, 0, -1 }, { 2, 6, C::String }, { 8, 8, -1 } } },
        { "s = \"a\\\"b\" + 1", { { 4, 9, C::String }, { 11, 11, C::Operator }, { 13, 13, C::Number } } },
        { "t = 'a\"b' ; c", { { 4, 8, C::String }, { 10, 10, C::Operator }, { 12, 12, -1 } } },
        { "var x // note", { { 0, 2, C::Keyword }, { 4, 4, -1 }, { 6, 12, C::Comment } } },
        { "if (foo) return null", { { 0, 1, C::Keyword }, { 4, 6, -1 }, { 9, 14, C::Keyword },
                                    { 16, 19, C::Keyword } } },
        { "q = \"open", { { 4, 8, -1 } } },
    };
    for (const Case& c : cases) {
        // The colours are read right after this call with no event processing between, so the
        // highlighter has to have finished by the time it returns.
        edit->setPlainText(c.text);
        for (const Span& s : c.spans) {
            for (int i = s.from; i <= s.to; ++i) {
                // The -1 has to be caught before the cast to the enum. A default QColor is
                // invalid, which is what colorAt returns for uncoloured text.
                const QColor expected = s.component < 0 ? QColor() : color(C(s.component));
                EXPECT_EQ(colorAt(0, i), expected) << qPrintable(c.text) << " at " << i;
            }
        }
    }
}

TEST_F(Editor, BlockCommentColoursEveryLineToItsEnd)
{
    edit->setPlainText("a /* b\nc = 1\nd */ e\nf");
    const QColor comment = color(QmlEdit::Comment);
    EXPECT_EQ(colorAt(0, 0), QColor());
    for (int i = 2; i < 6; ++i) {
        EXPECT_EQ(colorAt(0, i), comment) << i;
    }
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(colorAt(1, i), comment) << i;
    }
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(colorAt(2, i), comment) << i;
    }
    EXPECT_EQ(colorAt(2, 5), QColor());
    EXPECT_EQ(colorAt(3, 0), QColor());

    // typing away the end makes the rest a comment; typing it back ends it
    QTextCursor c(edit->document()->findBlockByNumber(2));
    c.setPosition(c.block().position() + 2);
    edit->setTextCursor(c);
    QTest::keyClick(edit.get(), Qt::Key_Delete);
    QTest::keyClick(edit.get(), Qt::Key_Delete);
    EXPECT_EQ(line(2), "d  e");
    EXPECT_EQ(colorAt(2, 3), comment);
    // The last line was not edited itself. Its colour changes because the open comment state is
    // passed down from the line above, and it has to be withdrawn the same way below.
    EXPECT_EQ(colorAt(3, 0), comment);
    QTest::keyClicks(edit.get(), "*/");
    EXPECT_EQ(colorAt(3, 0), QColor());
}

TEST_F(Editor, MarkAndColourChangesRecolourTheText)
{
    edit->setPlainText("Math.max(max, MAX)");
    // Ignoring case, "max" occurs three times here, the upper case one included, while "Math" does
    // not match.
    edit->highlighter()->mark("max", Qt::CaseInsensitive);
    const QTextBlock b = edit->document()->firstBlock();
    int marked = 0;
    for (const QTextLayout::FormatRange& r : b.layout()->formats()) {
        if (r.format.background().color() == QColor("#FFFF00")) {
            ++marked;
            // A mark replaces the token colour as well as the background: the first "max" would
            // otherwise have the built-in colour.
            EXPECT_EQ(r.format.foreground().color(), color(QmlEdit::Normal));
        }
    }
    EXPECT_EQ(marked, 3);
    edit->highlighter()->mark(QString(), Qt::CaseInsensitive);
    // Nothing is typed between these setters and the checks, so each setter has to recolour the
    // existing text by itself.
    edit->highlighter()->setColor(QmlEdit::BuiltIn, QColor(1, 2, 3));
    EXPECT_EQ(colorAt(0, 0), QColor(1, 2, 3));
    // The new list replaces the old one, and a word in it counts as a keyword even when it is also
    // a built-in.
    edit->highlighter()->setKeywords({ "Math" });
    EXPECT_EQ(colorAt(0, 0), color(QmlEdit::Keyword));
    EXPECT_EQ(edit->highlighter()->keywords(), QStringList({ "Math" }));
}

// The dark pixels of the image, cut to their bounding box.
QImage inkOf(const QImage& image, const QRect& within)
{
    // A default QRect is null, and uniting it with a pixel's rectangle gives that rectangle, so
    // the box starts at the first dark pixel found.
    QRect box;
    // QRect's bottom and right are the last row and column inside it, hence <=. The rectangle must
    // lie within the image, since pixel() is not valid outside it.
    for (int y = within.top(); y <= within.bottom(); ++y) {
        for (int x = within.left(); x <= within.right(); ++x) {
            if (qGray(image.pixel(x, y)) < 128) {
                box |= QRect(x, y, 1, 1);
            }
        }
    }
    QImage ink(box.size(), QImage::Format_Mono);
    for (int y = 0; y < box.height(); ++y) {
        for (int x = 0; x < box.width(); ++x) {
            // The image is created with undefined contents, so both values are written. The
            // margin's grey, 192, falls on the light side of the threshold of 128.
            ink.setPixel(x, y, qGray(image.pixel(box.left() + x, box.top() + y)) < 128 ? 1 : 0);
        }
    }
    return ink;
}

// The differing pixels of two ink images, the size difference counting in full.
int inkDistance(const QImage& a, const QImage& b)
{
    const int w = std::max(a.width(), b.width());
    const int h = std::max(a.height(), b.height());
    int d = 0;
    for (int y = 0; y < h; ++y) {
        for (int x = 0; x < w; ++x) {
            // Beyond its own edge an image counts as blank, so ink in the part that the other
            // lacks adds to the distance.
            const int pa = x < a.width() && y < a.height() ? a.pixelIndex(x, y) : 0;
            const int pb = x < b.width() && y < b.height() ? b.pixelIndex(x, y) : 0;
            d += pa != pb;
        }
    }
    return d;
}

// The digit whose drawing in the margin's font looks most like the ink.
int readDigit(const QImage& ink)
{
    // The comparison works pixel by pixel, so this font has to match the one the margin draws
    // with.
    QFont f("FreeMono", 12);
    f.setStyleHint(QFont::TypeWriter);
    f.setFixedPitch(true);
    int best = -1;
    int bestDistance = INT_MAX;
    for (int digit = 0; digit < 10; ++digit) {
        QImage img(60, 60, QImage::Format_RGB32);
        img.fill(QColor("#C0C0C0"));
        QPainter p(&img);
        p.setFont(f);
        p.setPen(Qt::black);
        // Where the digit lands does not matter as long as it fits, because inkOf crops it to its
        // bounding box.
        p.drawText(QRect(0, 10, 40, 40), Qt::AlignRight, QString::number(digit));
        // Painting has to be finished before the image's pixels are read.
        p.end();
        const int d = inkDistance(ink, inkOf(img, img.rect()));
        if (d < bestDistance) {
            bestDistance = d;
            best = digit;
        }
    }
    return best;
}

TEST_F(Editor, LineNumbersStartAtOneAndTheMarginWidensWithThem)
{
    setText("a\nb");
    QWidget* margin = edit->lineNumberArea();
    const QImage shown = margin->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // the two lines' numbers, each in the margin beside its line
    for (int i = 0; i < 2; ++i) {
        const QRect line = edit->cursorRect(QTextCursor(edit->document()->findBlockByNumber(i)));
        // The line's top is in viewport coordinates but is used on the margin's image, which
        // relies on both starting at the same height.
        const QRect strip(0, line.top(), shown.width(), line.height());
        EXPECT_EQ(readDigit(inkOf(shown, strip & shown.rect())), i + 1) << "line " << i;
    }
    EXPECT_EQ(QColor(shown.pixel(1, 1)), QColor("#C0C0C0"));

    // the width follows the number of digits, and the text makes room for it
    auto widthAt = [&](int lines) {
        setText(QString(lines - 2, '\n'), lines - 3);
        QTest::keyClick(edit.get(), Qt::Key_Return);
        EXPECT_EQ(edit->blockCount(), lines);
        // Lets pending resize and layout events run before the geometry is compared.
        QApplication::processEvents();
        EXPECT_EQ(margin->width(), edit->lineNumberAreaWidth());
        EXPECT_EQ(edit->viewport()->geometry().left() - edit->contentsRect().left(), margin->width());
        return margin->width();
    };
    // The pairs 9 to 10 and 99 to 100 sit on either side of a new digit.
    const int w9 = widthAt(9);
    const int w10 = widthAt(10);
    const int w99 = widthAt(99);
    const int w100 = widthAt(100);
    EXPECT_GT(w10, w9);
    EXPECT_GT(w100, w99);
    EXPECT_GT(w100, w10);
}

TEST_F(Editor, CommandSlotsEditAndMoveByLinesAndWords)
{
    struct Case {
        const char* name;
        void (QmlEdit::*slot)();
        QString text;
        int line;
        int column;
        QString after;
        int afterLine;
        int afterColumn;
    };
    // Word commands stay within their line: delWord at a line end does not join the next line, and
    // leftWord at column 0 does not go up. In a word, delWord also takes the spaces after it; at
    // spaces it takes just those. leftWord from column 10 skips the three spaces and stops at the
    // start of "bar".
    const Case cases[] = {
        { "delWord in a word", &QmlEdit::delWord, "foo bar baz", 0, 4, "foo baz", 0, 4 },
        { "delWord at spaces", &QmlEdit::delWord, "foo   bar", 0, 3, "foobar", 0, 3 },
        { "delWord on the last word", &QmlEdit::delWord, "a\nfoo bar", 1, 4, "a\nfoo ", 1, 4 },
        { "delWord at a line end", &QmlEdit::delWord, "foo\nbar", 0, 3, "foo\nbar", 0, 3 },
        { "leftWord over spaces", &QmlEdit::leftWord, "foo bar   baz", 0, 10, "foo bar   baz", 0, 4 },
        { "leftWord at the start", &QmlEdit::leftWord, "a\n  b", 1, 0, "a\n  b", 1, 0 },
        { "delLine", &QmlEdit::delLine, "a\nb\nc\nd", 1, 0, "a\nc\nd", 1, 1 },
        { "delLine on the first", &QmlEdit::delLine, "a\nb", 0, 1, "\nb", 1, 0 },
        { "rightWord", &QmlEdit::rightWord, "foo bar", 0, 1, "foo bar", 0, 4 },
        { "endOfLine", &QmlEdit::endOfLine, "foo\nbar", 0, 1, "foo\nbar", 0, 3 },
        { "end", &QmlEdit::end, "foo\nbar", 0, 1, "foo\nbar", 1, 3 },
        { "upLine", &QmlEdit::upLine, "foo\nbar", 1, 2, "foo\nbar", 0, 2 },
    };
    for (const Case& c : cases) {
        setText(c.text, c.line, c.column);
        (edit.get()->*c.slot)();
        EXPECT_EQ(edit->toPlainText(), c.after) << c.name;
        EXPECT_EQ(edit->textCursor().blockNumber(), c.afterLine) << c.name;
        EXPECT_EQ(edit->textCursor().positionInBlock(), c.afterColumn) << c.name;
    }

    // a line taken by delLine comes back above another with put
    setText("one\ntwo\nthree", 1, 2);
    edit->delLine();
    EXPECT_EQ(edit->pickBuffer(), "two");
    edit->put();
    EXPECT_EQ(edit->toPlainText(), "one\ntwo\nthree");
    EXPECT_EQ(edit->textCursor().blockNumber(), 1);
    EXPECT_EQ(edit->textCursor().positionInBlock(), 3);
    setText("x\ny", 0, 0);
    // pick fills the same buffer but leaves the line in place, so putting it above "y" yields a
    // second "x".
    edit->pick();
    edit->downLine();
    edit->put();
    EXPECT_EQ(edit->toPlainText(), "x\nx\ny");
    EXPECT_EQ(edit->textCursor().blockNumber(), 1);
}

}  // namespace tst_qmledit
