// The scan for texts too long to read: markup of every kind around texts
// one unit within and one beyond a small limit, fed whole, byte by byte and
// in UTF-16 and UTF-32; then real documents, measured against Qt's XML
// reader.

#include <algorithm>

#include <gtest/gtest.h>

#include <QBuffer>
#include <QDir>
#include <QVector>
#include <QXmlStreamReader>

#include "file/xmltextcheck.h"
#include "testutil.h"

namespace tst_xmltextcheck {

using Cv::XmlTextCheck;

// Small enough to count by eye: 12345678 just passes and 123456789 is one too many.
constexpr int64_t limit = 8;

struct Case {
    const char* what;
    const char* document;
    const char* element;  // of the text too long, or null: none is
    // Line of the start tag's opening bracket, counted from 1; compared only when element is set.
    int line;
};

// What counts is the run of text between two tags. A child's tags end a run, so 12345 and 6789 on
// either side of one are runs of 5 and 4 and pass; around a comment or processing instruction they
// add up to 9 and are refused. CDATA content joins the text beside it, markup characters included:
// 4 + 3 + 2 = 9 in the case with text before and after it. Brackets count unless they belong to
// the closing ]]>, so 1]2]]3]]]]> holds exactly 8.
const Case cases[] = {
    { "text of the limit", "<a>12345678</a>", nullptr, 0 },
    { "one more", "<a>123456789</a>", "a", 1 },
    { "text of the parent after a child", "<r><a><b/>123456789</a></r>", "a", 1 },
    { "each side of a child", "<a>12345<b>x</b>6789</a>", nullptr, 0 },
    { "a comment inside", "<a>12345<!-- - -- x -->6789</a>", "a", 1 },
    { "a processing instruction inside", "<a>12345<?pi ?? x?>6789</a>", "a", 1 },
    { "a comment holding tags and text", "<a>x<!-- <b>123456789</b> --></a>", nullptr, 0 },
    { "CDATA", "<a><![CDATA[123456789]]></a>", "a", 1 },
    { "CDATA with brackets of the limit", "<a><![CDATA[1]2]]3]]]]></a>", nullptr, 0 },
    { "CDATA with brackets beyond", "<a><![CDATA[1]2]]3]]]4]]></a>", "a", 1 },
    { "CDATA and text", "<a>1234<![CDATA[<b>]]>67</a>", "a", 1 },
    { "quoted markup in attributes", "<a x=\"> 123456789 <\" y='\"/>123456789'/>", nullptr, 0 },
    { "after quoted markup", "<r><a x='>'>123456789</a></r>", "a", 1 },
    { "an empty element closes", "<r><a/>123456789</r>", "r", 1 },
    { "a declaration with an internal subset",
      "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"]><b>123456789</b>\"><!ELEMENT a ANY>]><a>x</a>", nullptr,
      0 },
    { "after a declaration", "<!DOCTYPE a [<!ENTITY e '>'>]>\n<a>123456789</a>", "a", 2 },
    { "outside the root: for the parser", "123456789<a/>123456789", nullptr, 0 },
    { "the line of the start tag", "<r>\n<long-name\n  x=\"1\">\n123456789</long-name></r>", "long-name", 2 },
    { "line ends in markup count", "<r\n><!--\n--><?p\n?><a\n/><b x='\n'>123456789</b></r>", "b", 5 },
    { "an empty element of attributes, a space before its end", "<r><a x=\"1\" y='/' />123456789</r>", "r", 1 },
    { "a slash among attributes", "<r><a x=\"1\" / y=\"2\">123456789</a></r>", "a", 1 },
    { "end tags with spaces and lines", "<r><a>1</a\n ><b\n>123456789</b ></r>", "b", 2 },
    { "a name with non-ASCII letters", "<r><n\xc3\xa4me>123456789</n\xc3\xa4me></r>", "n\xc3\xa4me", 1 },
    { "texts of the limit around a comment", "<a>12345678<!---->12345678</a>", "a", 1 },
    { "a long run in a tag, texts short", "<r><a x=\"123456789\">1</a></r>", nullptr, 0 },
    { "a comment before the root", "<!-- 123456789 --><a>12345678</a>", nullptr, 0 },
};

// The document in UTF-16 or UTF-32 of either byte order, with a byte order
// mark or without.
QByteArray encoded(const char* document, int unitSize, bool bigEndian, bool bom)
{
    QVector<uint> units;
    const QString text = QString::fromUtf8(document);
    if (unitSize == 2) {
        for (const QChar c : text) {
            units << c.unicode();
        }
    } else {
        units = text.toUcs4();
    }
    if (bom) {
        // Added as a unit, not as bytes, so the loop below gives the mark the document's own byte
        // order: ff fe for little-endian UTF-16, fe ff for big-endian.
        units.prepend(0xfeff);
    }
    QByteArray bytes;
    for (const uint u : units) {
        for (int i = 0; i < unitSize; ++i) {
            // Big-endian starts from the top byte: with four-byte units the shifts run 24, 16, 8,
            // 0, and in little-endian 0, 8, 16, 24.
            const int shift = 8 * (bigEndian ? unitSize - 1 - i : i);
            bytes += char((u >> shift) & 0xff);
        }
    }
    return bytes;
}

void expectCase(const Case& c, const XmlTextCheck& check)
{
    // ASSERT needs a void function and, when it fails, leaves only this one: the caller goes on
    // with its next way of feeding.
    ASSERT_EQ(check.refused(), c.element != nullptr) << check.element().toStdString();
    if (c.element) {
        EXPECT_EQ(check.element(), QString::fromUtf8(c.element));
        EXPECT_EQ(check.line(), c.line);
    }
}

TEST(XmlTextCheck, TextsBetweenTagsAgainstTheLimit)
{
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const QByteArray bytes(c.document);
        XmlTextCheck whole(limit);
        whole.add(bytes.constData(), bytes.size());
        expectCase(c, whole);
        XmlTextCheck bytewise(limit);
        // Byte by byte, each tag and each ]]> is split between calls, so the verdict holds only if
        // the check carries its state from one add to the next.
        for (const char b : bytes) {
            bytewise.add(&b, 1);
        }
        expectCase(c, bytewise);
        const QByteArray bom = "\xef\xbb\xbf" + bytes;
        XmlTextCheck marked(limit);
        marked.add(bom.constData(), bom.size());
        expectCase(c, marked);
        // the whole document at once, which may be told by its runs alone
        for (const QByteArray& doc : { bytes, bom }) {
            // The static form returns an empty string for a pass and otherwise the same message as
            // refusal(), with or without the mark.
            const QString message = XmlTextCheck::check(doc, limit);
            EXPECT_EQ(message.isEmpty(), c.element == nullptr) << message.toStdString();
            if (c.element) {
                EXPECT_EQ(message, whole.refusal());
            }
        }
    }
}

TEST(XmlTextCheck, SixteenAndThirtyTwoBitEncodings)
{
    // Nothing but the bytes tells the check the encoding, as its constructor takes just the limit.
    // The expected verdicts stay the same because the limit counts units here and not bytes:
    // 12345678 in UTF-16 is 16 bytes and still passes.
    for (const int unitSize : { 2, 4 }) {
        for (const bool bigEndian : { false, true }) {
            for (const bool bom : { false, true }) {
                for (const Case& c : cases) {
                    SCOPED_TRACE(QString("UTF-%1%2%3: %4").arg(8 * unitSize).arg(bigEndian ? "BE" : "LE")
                                 .arg(bom ? " with BOM" : "", c.what).toStdString());
                    const QByteArray doc = encoded(c.document, unitSize, bigEndian, bom);
                    XmlTextCheck whole(limit);
                    whole.add(doc.constData(), doc.size());
                    expectCase(c, whole);
                    XmlTextCheck bytewise(limit);
                    for (const char b : doc) {
                        bytewise.add(&b, 1);
                    }
                    expectCase(c, bytewise);
                }
            }
        }
    }
}

// A device is read to its end from where it stands, and left there.
TEST(XmlTextCheck, DeviceIsReadFromItsPositionAndLeftThere)
{
    const QByteArray text(XmlTextCheck::maxText + 1, 'x');
    // The first element is one byte over the built-in limit and the second exactly at it, so the
    // verdict depends on where reading starts.
    QByteArray data = "<a>" + text + "</a><b>" + text.left(XmlTextCheck::maxText) + "</b>";
    QBuffer b(&data);
    ASSERT_TRUE(b.open(QIODevice::ReadOnly));
    EXPECT_EQ(XmlTextCheck::check(&b), "The text in \"a\" at line 1 is longer than 1 MB, the limit for one text.");
    EXPECT_EQ(b.pos(), 0);
    const qint64 second = data.indexOf("<b>");
    ASSERT_TRUE(b.seek(second));
    EXPECT_EQ(XmlTextCheck::check(&b), QString());
    EXPECT_EQ(b.pos(), second);
    EXPECT_EQ(XmlTextCheck::check(data.mid(second)), QString());
}

// The longest text between two tags, in UTF-16 units, as Qt's reader
// finds it: -1 when it cannot tell (an error, an entity it leaves).
int64_t longestText(const QByteArray& document)
{
    QXmlStreamReader r(document);
    int64_t longest = 0;
    int64_t run = 0;
    while (!r.atEnd()) {
        switch (r.readNext()) {
        case QXmlStreamReader::StartElement:
        case QXmlStreamReader::EndElement:
            // Tags end a run, while comments and processing instructions fall to the default
            // branch and let it go on, as in the cases above.
            run = 0;
            break;
        case QXmlStreamReader::Characters:
            run += r.text().size();
            longest = std::max(longest, run);
            break;
        case QXmlStreamReader::EntityReference:
            return -1;
        default:
            break;
        }
    }
    // atEnd() is also true after an error, so the loop may have stopped early with a longest that
    // is too small.
    return r.hasError() ? -1 : longest;
}

// Every real document passes; at one less than its longest text, as Qt's
// reader measures it (the bytes of a text are never fewer), each is refused.
TEST(XmlTextCheck, RealDocumentsPassAndTheirLongestTextIsFound)
{
    QStringList files;
    for (const QString& name : QDir(CvTest::dataPath(".")).entryList({ "*.cvcx" }, QDir::Files)) {
        files << CvTest::dataPath(name);
    }
    const QDir suite(MUSICXML_TESTSUITE_DIR);
    for (const QString& name : suite.entryList({ "*.xml", "*.musicxml" }, QDir::Files)) {
        files << suite.filePath(name);
    }
    // A wrong or missing directory gives an empty list, and the loop would then pass without
    // testing anything.
    ASSERT_GE(files.size(), 100);
    int measured = 0;
    for (const QString& file : files) {
        SCOPED_TRACE(file.toStdString());
        QFile f(file);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly));
        EXPECT_EQ(XmlTextCheck::check(&f), QString());
        // Reads the whole file, since the check has put the device back at its start.
        const QByteArray document = f.readAll();
        const int64_t longest = longestText(document);
        // Skips what cannot be told, -1, and documents without text, for which the limit would
        // become -1.
        if (longest <= 0) {
            continue;
        }
        ++measured;
        // With a longest of 40 units the limit is 39, and that text takes at least 40 bytes; an
        // ampersand entity, for one, is five bytes for one unit. Which element is refused is left
        // open, since another text with more bytes may come first.
        XmlTextCheck check(longest - 1);
        check.add(document.constData(), document.size());
        EXPECT_TRUE(check.refused()) << longest;
    }
    EXPECT_GE(measured, 100);
}

}  // namespace tst_xmltextcheck
