// Converted RTF as a Qt text document reads it, with the registry's classes as its style sheet.

#include <gtest/gtest.h>

#include <memory>

#include <QColor>
#include <QFont>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>
#include <QTextTable>

#include "rtfhtml.h"

namespace tst_rtfqtdocument {

// Converts RTF to HTML, loads it into a QTextDocument and checks the formats, blocks and table
// that Qt makes of it. The tests find their place by text: formatOf and blockOf return the first
// fragment or block that contains the given string, so each string sought must not occur earlier
// in the sample. The class rules come from a registry shared by the whole process, which readBack
// reads after the conversion has filled it.
std::unique_ptr<QTextDocument> readBack(const char* rtf)
{
    const QString html = Cv::rtf2html(rtf);
    auto doc = std::make_unique<QTextDocument>();
    // Must follow the conversion, which registers the classes, and precede setHtml, because Qt
    // applies a default style sheet only to HTML set afterwards.
    doc->setDefaultStyleSheet(QString::fromStdString(Cv::Rtf::formatting_options::get_styles()));
    doc->setHtml(html);
    return doc;
}

// The character format of the first fragment of the block that holds text.
QTextCharFormat formatOf(const QTextDocument& doc, const QString& text)
{
    // A fragment is a run of one character format, so a string that crosses a change of format is
    // not found.
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        for (auto it = b.begin(); !it.atEnd(); ++it) {
            if (it.fragment().text().contains(text)) {
                return it.fragment().charFormat();
            }
        }
    }
    ADD_FAILURE() << "no fragment " << qPrintable(text);
    return {};
}

// Cells of a table hold blocks as well, so their text is found too. Without a match the test is
// marked as failed but goes on with an invalid block.
QTextBlock blockOf(const QTextDocument& doc, const QString& text)
{
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next()) {
        if (b.text().contains(text)) {
            return b;
        }
    }
    ADD_FAILURE() << "no block " << qPrintable(text);
    return {};
}

TEST(RtfQtDocument, CharacterFormats)
{
    const auto doc = readBack("{\\rtf1{\\fonttbl{\\f0\\fmodern Courier New;}}{\\colortbl;\\red255\\green0\\blue0;}"
                              "{\\b Bold}{\\i Italic}{\\ul Under}{\\fs40 Big}{\\cf1 Red}{\\f0 Mono}"
                              "{\\b{\\i Both} Plain}\\par}");
    EXPECT_EQ(formatOf(*doc, "Bold").fontWeight(), QFont::Bold);
    EXPECT_TRUE(formatOf(*doc, "Italic").fontItalic());
    // The span of this word lies inside the bold one, so it is upright in weight only if its own
    // class sets the weight back to normal.
    EXPECT_FALSE(formatOf(*doc, "Italic").font().bold());
    EXPECT_TRUE(formatOf(*doc, "Under").fontUnderline());
    // The parameter counts half-points: 40 is 20 points.
    EXPECT_EQ(formatOf(*doc, "Big").fontPointSize(), 20.0);
    EXPECT_EQ(formatOf(*doc, "Red").foreground().color(), QColor(255, 0, 0));
    // The class lists a generic family after the font name, so the family is searched, not
    // compared.
    EXPECT_TRUE(formatOf(*doc, "Mono").fontFamily().contains("Courier New")) << qPrintable(formatOf(*doc, "Mono").fontFamily());
    EXPECT_TRUE(formatOf(*doc, "Both").fontItalic());
    EXPECT_EQ(formatOf(*doc, "Both").fontWeight(), QFont::Bold);
    EXPECT_EQ(formatOf(*doc, "Plain").fontWeight(), QFont::Bold);
    EXPECT_FALSE(formatOf(*doc, "Plain").fontItalic());
    EXPECT_EQ(formatOf(*doc, "Plain").verticalAlignment(), QTextCharFormat::AlignNormal);
}

TEST(RtfQtDocument, SuperscriptAndSubscript)
{
    const auto doc = readBack("x{\\super 2}y{\\sub i}\\par");
    EXPECT_EQ(formatOf(*doc, "2").verticalAlignment(), QTextCharFormat::AlignSuperScript);
    EXPECT_EQ(formatOf(*doc, "i").verticalAlignment(), QTextCharFormat::AlignSubScript);
    EXPECT_EQ(formatOf(*doc, "y").verticalAlignment(), QTextCharFormat::AlignNormal);
}

TEST(RtfQtDocument, ParagraphsAndAlignment)
{
    const auto doc = readBack("\\qc Centre\\par\\pard\\qr\\li720\\sb240 Right\\par\\pard Left\\line next\\par dropped");
    // The three blocks are the paragraphs ended by a paragraph mark; the line break inside the
    // third starts no block.
    EXPECT_EQ(doc->blockCount(), 3);
    // The mask leaves out any vertical flags stored in the same value.
    EXPECT_EQ(blockOf(*doc, "Centre").blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
    const QTextBlockFormat right = blockOf(*doc, "Right").blockFormat();
    EXPECT_EQ(right.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignRight);
    // margins are written in points, which the Qt reader does not take; they are not checked here
    const QTextBlockFormat left = blockOf(*doc, "Left").blockFormat();
    EXPECT_EQ(left.alignment() & Qt::AlignHorizontal_Mask, Qt::AlignLeft);
    EXPECT_TRUE(blockOf(*doc, "Left").text().contains(QChar::LineSeparator));
    EXPECT_FALSE(doc->toPlainText().contains("dropped"));
    // The converter puts a no-break space at the end of a paragraph, and Qt keeps it in the
    // block's text.
    EXPECT_EQ(blockOf(*doc, "Centre").text(), QString("Centre") + QChar::Nbsp);
}

TEST(RtfQtDocument, Table)
{
    const auto doc = readBack("before\\par\\trowd\\cellx1440\\cellx2880\\intbl A\\cell B\\cell\\row"
                              "\\trowd\\cellx1440\\cellx2880\\intbl C\\cell D\\cell\\row\\pard after\\par");
    QTextCursor cursor(doc.get());
    // The block after "before" is the first cell of the sizing row, which puts the cursor inside
    // the table.
    cursor.movePosition(QTextCursor::NextBlock);
    QTextTable* table = cursor.currentTable();
    ASSERT_NE(table, nullptr) << qPrintable(doc->toHtml());
    EXPECT_EQ(table->rows(), 3);   // the sizing row first
    EXPECT_EQ(table->columns(), 2);
    // Row 0 is the sizing row, so A is in row 1 and D in row 2. Each text is followed by a
    // no-break space, hence startsWith.
    EXPECT_TRUE(table->cellAt(1, 0).firstCursorPosition().block().text().startsWith("A"));
    EXPECT_TRUE(table->cellAt(2, 1).firstCursorPosition().block().text().startsWith("D"));
    EXPECT_TRUE(doc->toPlainText().contains("after"));
}

}  // namespace tst_rtfqtdocument
